#include "framework/form_window.h"

#include "platform/ui/guard.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

void setWindowButtons(QDialog *form, Qt::WindowFlags buttons)
{
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | buttons);
}

void setNoWindowButtons(QDialog *form)
{
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void paintWhite(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

void setSizeable(QDialog *form, bool sizeable)
{
    form->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !sizeable);
    form->layout()->setSizeConstraint(sizeable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
}

void fitTitle(QDialog *form)
{
    QFont font = form->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    QString title = form->windowTitle();
    if (const QString app = QGuiApplication::applicationDisplayName(); !app.isEmpty())
        title += QStringLiteral(" — ") + app;
    // The window manager's title font is larger than the form's; the icon
    // and the three buttons are each about as wide as the bar is high.
    const int needed = metrics.horizontalAdvance(title) * 13 / 10 + 8 * metrics.height();
    // Through the top widget, so that a form whose layout fixes its size
    // takes it too.
    QLayout *layout = form->layout();
    QWidget *top = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
    if (!top) {
        form->setMinimumWidth(std::max(form->minimumWidth(), needed));
        return;
    }
    const QMargins margins = layout->contentsMargins();
    top->setMinimumWidth(std::max(top->minimumWidth(), needed - margins.left() - margins.right()));
}

QMenu *addContextMenu(QWidget *form, const char *name)
{
    auto *menu = new QMenu(form);
    menu->setObjectName(name);
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, menu,
                     [form, menu](const QPoint &pos) { menu->popup(form->mapToGlobal(pos)); });
    return menu;
}

QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    menu->parentWidget()->addAction(item);
    return item;
}

QWidget *layOutForm(QDialog *form, QWidget *top)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *body = new QWidget(form);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    return body;
}

namespace {

// A dialog closes on Esc by itself; a list window closes only by its "&Sair"
// and Alt+F4, so that Esc typed once too often does not leave the module.
class EscapeKeepsOpen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    }
};

} // namespace

ListMenu addListMenu(QWidget *form, const ListButtons &buttons)
{
    form->installEventFilter(new EscapeKeepsOpen(form));
    ListMenu m;
    m.PopupMenu1 = addContextMenu(form, "PopupMenu1");
    m.Novo1 = addMenuItem(m.PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    m.Altera1 = addMenuItem(m.PopupMenu1, "Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return));
    m.Exclui1 = addMenuItem(m.PopupMenu1, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m.Filtro1 = addMenuItem(m.PopupMenu1, "Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F));
    m.Imprime1 = addMenuItem(m.PopupMenu1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    m.Sair1 = addMenuItem(m.PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4));
    const std::pair<QAction *, QToolButton *> itens[] = {{m.Novo1, buttons.novo},     {m.Altera1, buttons.altera},
                                                         {m.Exclui1, buttons.exclui}, {m.Filtro1, buttons.filtro},
                                                         {m.Imprime1, buttons.print}, {m.Sair1, buttons.sair}};
    for (const auto &[item, botao] : itens)
        tavolin::ui::onSignal(item, &QAction::triggered, botao, [botao](bool) { botao->click(); });
    return m;
}
