#include "framework/EnterAsTab.h"

#include "platform/ui/guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The grid the widget is, or whose cell editor it is.
QTableView *gridOf(QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto *grid = qobject_cast<QTableView *>(w))
            return grid;
    return nullptr;
}

// Changing the current cell also commits an open cell editor.
void nextColumn(QTableView *grid)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const QHeaderView *header = grid->horizontalHeader();
    const int count = header->count();
    const int visual = header->visualIndex(current.column());
    for (int step = 1; step <= count; ++step) {
        const int logical = header->logicalIndex((visual + step) % count);
        if (!header->isSectionHidden(logical)) {
            grid->setCurrentIndex(current.sibling(current.row(), logical));
            return;
        }
    }
}

bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    return w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

void focusNext(QWidget *from)
{
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (takesTabFocus(w, from->window())) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

const char *const kKeepsEnter = "keepsEnter";

} // namespace

void keepEnter(QWidget *control)
{
    control->setProperty(kKeepsEnter, true);
}

EnterAsTab::EnterAsTab(QWidget *form, MemoEnter memo, GridEnter grid)
    : QObject(form), form_(form), memo_(memo), grid_(grid)
{
    qApp->installEventFilter(this);
}

bool EnterAsTab::keepsEnter(QWidget *w) const
{
    if (qobject_cast<QPushButton *>(w) || w->property(kKeepsEnter).toBool())
        return true;
    return memo_ == MemoEnter::KeepsEnter && (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w));
}

// Key events travel up to the parents when not accepted; only the control
// that has the focus (the first to get the event) is acted on.
bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != form_ || w->focusPolicy() == Qt::NoFocus || keepsEnter(w))
        return false;
    tavolin::ui::guarded([this, w] {
        QTableView *grid = gridOf(w);
        if (grid && grid_ == GridEnter::NextColumn)
            nextColumn(grid);
        else
            focusNext(grid ? grid : w);
    });
    return true;
}
