#include "framework/TF_Relatorio_Default.h"

#include "framework/TF_Preview.h"
#include "runtime/U_NORVA.h"

#include <QBuffer>

using namespace tavolin::report;

namespace {

constexpr qreal kHeaderHeight = 20;
constexpr qreal kFooterHeight = 8;

// The current company's logo as the header's picture takes it; none when
// the company has none.
QByteArray companyLogo()
{
    QByteArray png;
    if (const std::optional<QImage> logo = tavolin::runtime::LogotipoEmpresa()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo->save(&buffer, "PNG");
    }
    return png;
}

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default() : logoSource_(companyLogo)
{
    buildHeader();
    buildFooter();
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

tavolin::report::Report &TF_Relatorio_Default::report()
{
    report_.name = QRLabel1->caption;
    return report_;
}

void TF_Relatorio_Default::setSource(std::unique_ptr<DataSource> source)
{
    source_ = std::move(source);
    report_.source = source_.get();
}

void TF_Relatorio_Default::buildHeader()
{
    const qreal width = report_.page.printableWidth();
    report_.pageHeader.height = kHeaderHeight;
    QRImage1 = &report_.pageHeader.add<Image>({0, 0, 40, 15}, QStringLiteral("QRImage1"));
    QRLabel1 = &report_.pageHeader.addLabel({0, 3, width, 8}, QStringLiteral("Título do Relatório"),
                                            QStringLiteral("QRLabel1"));
    QRLabel1->style.font = Printable::defaultFont(14);
    QRLabel1->style.alignment = Qt::AlignRight | Qt::AlignTop;
    headerLine = &report_.pageHeader.add<Line>({}, QStringLiteral("headerLine"));
    headerLine->line = QLineF(0, 17, width, 17);
    report_.pageHeader.beforePrint = [this](Band &) { loadLogo(); };
}

void TF_Relatorio_Default::buildFooter()
{
    report_.pageFooter.height = kFooterHeight;
    footerLine = &report_.pageFooter.add<Line>({}, QStringLiteral("footerLine"));
    footerLine->line = QLineF(0, 1, report_.page.printableWidth(), 1);
    QRLabel4 = &report_.pageFooter.addLabel({0, 2.5, 80, 5}, QStringLiteral("Tavolin"), QStringLiteral("QRLabel4"));
    QRLabel5 = &report_.pageFooter.addLabel({100, 2.5, 14, 5}, QStringLiteral("Emissão:"), QStringLiteral("QRLabel5"));
    QRSysData1 = &report_.pageFooter.add<DateTimeText>({114, 2.5, 34, 5}, QStringLiteral("QRSysData1"));
    QRLabel6 = &report_.pageFooter.addLabel({160, 2.5, 14, 5}, QStringLiteral("Página:"), QStringLiteral("QRLabel6"));
    QRSysData2 = &report_.pageFooter.add<PageNumber>({174, 2.5, 16, 5}, QStringLiteral("QRSysData2"));
}

void TF_Relatorio_Default::loadLogo()
{
    if (logoLoaded_ || !QRImage1->visible || !logoSource_)
        return;
    logoLoaded_ = true;
    try {
        QRImage1->bytes = logoSource_();
    } catch (...) {
        // The listing prints without a logo.
    }
}

void TF_Relatorio_Default::turnLandscape()
{
    const QMarginsF &margins = report_.page.margins;
    const qreal gained = PageSetup::printableWidth(QPageLayout::Landscape, margins) -
                         PageSetup::printableWidth(QPageLayout::Portrait, margins);
    report_.page.orientation = QPageLayout::Landscape;
    for (Printable *p : {static_cast<Printable *>(QRLabel5), static_cast<Printable *>(QRSysData1),
                         static_cast<Printable *>(QRLabel6), static_cast<Printable *>(QRSysData2)})
        p->rect.translate(gained, 0);
    QRLabel1->rect.setWidth(report_.page.printableWidth());
    headerLine->line.setP2(QPointF(report_.page.printableWidth(), headerLine->line.y2()));
    footerLine->line.setP2(QPointF(report_.page.printableWidth(), footerLine->line.y2()));
}

// A listing opens zoomed to show its whole page.
void TF_Relatorio_Default::preview(QWidget *parent)
{
    TF_Preview window(parent);
    if (previewZoom_ > 0)
        window.setStartPercent(previewZoom_);
    else
        window.setStartZoom(TF_Preview::kPaginaInteira);
    window.Execute(report());
}
