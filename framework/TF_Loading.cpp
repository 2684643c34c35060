#include "framework/TF_Loading.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// A turning arc; it runs until the overlay goes.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget *parent) : QWidget(parent), turn_(new QVariantAnimation(this))
    {
        setObjectName("imgLoading");
        setAccessibleName("por favor aguarde");
        setFixedHeight(48);
        turn_->setStartValue(0);
        turn_->setEndValue(360);
        turn_->setDuration(1000);
        turn_->setLoopCount(-1);
        QObject::connect(turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    void start() { turn_->start(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        const QRect circle(width() / 2 - 18, 6, 36, 36);
        p.drawArc(circle, -turn_->currentValue().toInt() * 16, 270 * 16);
    }

private:
    QVariantAnimation *turn_;
};

} // namespace

TF_Loading::TF_Loading() : pnlMsg(new QLabel(this)), imgLoading(new Spinner(pnlMsg))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowOpacity(200 / 255.0);
    pnlMsg->setObjectName("pnlMsg");
    pnlMsg->setText("Por favor aguarde. Processanando as informações...");
    pnlMsg->setAlignment(Qt::AlignCenter);
    pnlMsg->setWordWrap(true);
    pnlMsg->setAutoFillBackground(true);
    QPalette p = pnlMsg->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    pnlMsg->setPalette(p);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlMsg);
}

void TF_Loading::ExecutaLoading(QWidget *AOwner, const QString &AMensagem, int ATransparencia, const QColor &ACorFundo)
{
    setWindowOpacity(ATransparencia / 255.0);
    pnlMsg->setText(AMensagem);
    QPalette p = pnlMsg->palette();
    p.setColor(QPalette::Window, ACorFundo);
    pnlMsg->setPalette(p);
    setGeometry(AOwner->frameGeometry());
    imgLoading->setGeometry(0, pnlMsg->font().pointSize() + height() / 2, width(), imgLoading->height());
    show();
    repaint();
    static_cast<Spinner *>(imgLoading)->start();
}
