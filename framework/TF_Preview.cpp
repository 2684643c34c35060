#include "framework/TF_Preview.h"

#include "framework/ReportViewer.h"
#include "framework/TNumEdit.h"
#include "platform/report/output.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using tavolin::ui::onSignal;

namespace {

constexpr int kPageStepLines = 10;

// Zoom list items in their order: the two fitted modes, then percentages
// ("Tamanho Normal" is 100 %), from the fourth entry on.
constexpr int kFirstPercent = 3;

const QStringList &zoomItems()
{
    static const QStringList items = {QStringLiteral("Largura da Página"),
                                      QStringLiteral("Página Inteira"),
                                      QStringLiteral("Tamanho Normal"),
                                      QStringLiteral("10%"),
                                      QStringLiteral("25%"),
                                      QStringLiteral("50%"),
                                      QStringLiteral("75%"),
                                      QStringLiteral("100%"),
                                      QStringLiteral("150%")};
    return items;
}

QToolButton *toolButton(QWidget *parent, const QString &text, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TF_Preview::TF_Preview(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Visualização"));
    ppViewer1 = new ReportViewer(this);
    L_Status = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);
    buildMenu();
    onSignal(ppViewer1, &ReportViewer::pageChanged, this, [this](int page) { NumEdit1->setValue(page); });
    onSignal(ppViewer1, &ReportViewer::statusChanged, this, [this](const QString &text) { L_Status->setText(text); });
}

QWidget *TF_Preview::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    B_Sair = toolButton(bar, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime =
        toolButton(bar, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), QStyle::SP_FileIcon);
    onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { close(); });
    onSignal(B_Imprime, &QToolButton::clicked, this, [this](bool) { print(); });
    row->addWidget(B_Sair);
    row->addWidget(B_Imprime);
    row->addWidget(buildPaging());
    row->addWidget(buildZoom());
    row->addStretch(1);
    return bar;
}

QWidget *TF_Preview::buildPaging()
{
    auto *group = new QGroupBox(QStringLiteral("Paginação"), this);
    auto *row = new QHBoxLayout(group);
    auto *first = toolButton(group, {}, QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    auto *prior = toolButton(group, {}, QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    auto *next = toolButton(group, {}, QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    auto *last = toolButton(group, {}, QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    NumEdit1 = new TNumEdit(group);
    NumEdit1->setDecimals(0);
    NumEdit1->setTextAlignment(Qt::AlignCenter);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setMaximumWidth(70);
    NumEdit1->installEventFilter(this);
    onSignal(first, &QToolButton::clicked, this, [this](bool) { ppViewer1->firstPage(); });
    onSignal(prior, &QToolButton::clicked, this, [this](bool) { ppViewer1->priorPage(); });
    onSignal(next, &QToolButton::clicked, this, [this](bool) { ppViewer1->nextPage(); });
    onSignal(last, &QToolButton::clicked, this, [this](bool) { ppViewer1->lastPage(); });
    onSignal(NumEdit1, &TNumEdit::exited, this, [this] { gotoTypedPage(); });
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(prior), static_cast<QWidget *>(NumEdit1),
                       static_cast<QWidget *>(next), static_cast<QWidget *>(last)})
        row->addWidget(w);
    return group;
}

QWidget *TF_Preview::buildZoom()
{
    auto *group = new QGroupBox(QStringLiteral("Zoom"), this);
    auto *row = new QHBoxLayout(group);
    AdrockComboBox1 = new QComboBox(group);
    AdrockComboBox1->addItems(zoomItems());
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    onSignal(AdrockComboBox1, &QComboBox::activated, this, [this](int index) { zoomChosen(index); });
    row->addWidget(AdrockComboBox1);
    return group;
}

void TF_Preview::buildMenu()
{
    auto action = [this](const QString &text, const QKeySequence &keys, auto fn) {
        auto *a = new QAction(text, this);
        a->setShortcut(keys);
        onSignal(a, &QAction::triggered, this, [fn](bool) { fn(); });
        addAction(a);
    };
    auto separator = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        addAction(s);
    };
    action(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Imprime->click(); });
    separator();
    action(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    action(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AdrockComboBox1->setFocus(); });
    separator();
    action(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_Sair->click(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TF_Preview::setReport(tavolin::report::Report &report)
{
    report_ = &report;
}

void TF_Preview::setStartZoom(int index)
{
    startZoom_ = index;
    applyZoom(index);
}

void TF_Preview::setStartPercent(int percent)
{
    const QString item = QString::number(percent) + u'%';
    int index = AdrockComboBox1->findText(item);
    if (index < 0) {
        index = kFirstPercent;
        while (index < AdrockComboBox1->count() && AdrockComboBox1->itemText(index).chopped(1).toInt() < percent)
            ++index;
        AdrockComboBox1->insertItem(index, item);
    }
    setStartZoom(index);
}

void TF_Preview::Execute(tavolin::report::Report &report)
{
    setReport(report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

// Every showing lays the report out anew, so a preview shown twice shows
// the report as it is now. Restoring a minimised window is no new showing.
void TF_Preview::showEvent(QShowEvent *event)
{
    tavolin::ui::guarded([&] {
        QDialog::showEvent(event);
        if (event->spontaneous())
            return;
        AdrockComboBox1->setCurrentIndex(startZoom_);
        if (report_)
            ppViewer1->setPages(report_->pages());
    });
}

void TF_Preview::print()
{
    if (!report_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    tavolin::report::print(ppViewer1->pages(), *report_, printer);
}

void TF_Preview::zoomChosen(int index)
{
    applyZoom(index);
    NumEdit1->setFocus();
}

void TF_Preview::applyZoom(int index)
{
    if (index == kLarguraDaPagina)
        ppViewer1->setZoom(ReportViewer::Zoom::PageWidth);
    else if (index == kPaginaInteira)
        ppViewer1->setZoom(ReportViewer::Zoom::WholePage);
    else if (index == 2)
        ppViewer1->setZoom(ReportViewer::Zoom::Percent, 100);
    else
        ppViewer1->setZoom(ReportViewer::Zoom::Percent, AdrockComboBox1->itemText(index).chopped(1).toInt());
}

void TF_Preview::gotoTypedPage()
{
    ppViewer1->gotoPage(int(NumEdit1->value()));
    NumEdit1->setValue(ppViewer1->pageNo());
}

// Page Up and Page Down scroll within the page and cross to the neighbour
// page once the top or the bottom is reached.
bool TF_Preview::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    QScrollBar *v = ppViewer1->verticalScrollBar();
    QScrollBar *h = ppViewer1->horizontalScrollBar();
    const bool ctrlAlone = modifiers == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        gotoTypedPage();
        return true;
    case Qt::Key_PageUp:
        if (v->value() > v->minimum()) {
            v->setValue(v->value() - kPageStepLines * v->singleStep());
        } else {
            ppViewer1->priorPage();
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (v->value() < v->maximum()) {
            v->setValue(v->value() + kPageStepLines * v->singleStep());
        } else {
            ppViewer1->nextPage();
            v->setValue(v->minimum());
        }
        return true;
    case Qt::Key_End:
        ctrlAlone ? ppViewer1->lastPage() : v->setValue(v->maximum());
        return false;
    case Qt::Key_Home:
        ctrlAlone ? ppViewer1->firstPage() : v->setValue(v->minimum());
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
        h->setValue(h->value() + (key == Qt::Key_Left ? -1 : 1) * h->singleStep());
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        v->setValue(v->value() + (key == Qt::Key_Up ? -1 : 1) * v->singleStep());
        return false;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    bool consumed = false;
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        tavolin::ui::guarded([&] { consumed = pageKey(key->key(), key->modifiers()); });
    }
    // The window's menu keys come before the edit's own (Ctrl+Z is its undo).
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence typed(static_cast<QKeyEvent *>(event)->keyCombination());
        const QList<QAction *> menu = actions();
        consumed = std::any_of(menu.begin(), menu.end(), [&](const QAction *a) { return a->shortcut() == typed; });
    }
    return consumed || QDialog::eventFilter(watched, event);
}
