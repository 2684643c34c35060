#include "framework/grid_tab.h"

#include "framework/FieldDelegate.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

// Sees Ctrl+Tab before the focused control and its cell delegate do, when
// a grid or one of its cell editors has the focus. One for all the grids
// alive, not one each (every event of the application passes its filters),
// and gone with the last of them: never past the library.
class GridKeys : public QObject {
public:
    GridKeys() { qApp->installEventFilter(this); }

    static std::shared_ptr<GridKeys> shared()
    {
        static std::weak_ptr<GridKeys> current;
        std::shared_ptr<GridKeys> keys = current.lock();
        if (!keys) {
            keys = std::make_shared<GridKeys>();
            current = keys;
        }
        return keys;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Only as the focused control gets it, not again on its way up.
        QWidget *focus = QApplication::focusWidget();
        if (watched != focus)
            return false;
        GridTableView *grid = gridOf(focus);
        return grid && grid->gridKey(static_cast<QKeyEvent *>(event));
    }

private:
    // The grid that is the control, or whose cell editor it is.
    static GridTableView *gridOf(QWidget *focus)
    {
        for (QWidget *w = focus; w; w = w->parentWidget())
            if (auto *grid = qobject_cast<GridTableView *>(w);
                grid && (grid == focus || grid->viewport()->isAncestorOf(focus)))
                return grid;
        return nullptr;
    }
};

GridTableView::GridTableView(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new FieldDelegate(this));
    keys_ = GridKeys::shared();
}

bool GridTableView::gridKey(QKeyEvent *key)
{
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (key->type() != QEvent::KeyPress || !tab || !(key->modifiers() & Qt::ControlModifier))
        return false;
    const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    tavolin::ui::guarded([&] { leave(next); });
    return true;
}

// An open editor is handed over as by Tab (a value it refuses keeps it open
// and the grid with it); closing it leaves the grid.
void GridTableView::leave(bool next)
{
    QWidget *editor = QApplication::focusWidget();
    if (state() == EditingState && editor && viewport()->isAncestorOf(editor)) {
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        leaving_ = true;
        QApplication::sendEvent(editor, &tab);
        leaving_ = false;
        return;
    }
    QWidget::focusNextPrevChild(next);
}

// The logical column shown first (first) or last (!first), skipping hidden ones.
int GridTableView::endColumn(bool first) const
{
    const QHeaderView *header = horizontalHeader();
    const int count = header->count();
    for (int i = 0; i < count; ++i) {
        const int logical = header->logicalIndex(first ? i : count - 1 - i);
        if (!isColumnHidden(logical))
            return logical;
    }
    return -1;
}

int GridTableView::endRow(bool first) const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    for (int i = 0; i < count; ++i) {
        const int row = first ? i : count - 1 - i;
        if (!isRowHidden(row))
            return row;
    }
    return -1;
}

bool GridTableView::tabLeaves(bool next) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return true;
    return current.row() == endRow(!next) && current.column() == endColumn(!next);
}

bool GridTableView::focusNextPrevChild(bool next)
{
    if (tabLeaves(next))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

// Tab typed in a cell editor: the next cell, or out of the grid at its end.
void GridTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool leaves = (next || hint == QAbstractItemDelegate::EditPreviousItem) && (leaving_ || tabLeaves(next));
    QTableView::closeEditor(editor, leaves ? QAbstractItemDelegate::NoHint : hint);
    if (leaves)
        QWidget::focusNextPrevChild(next);
}

void GridTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() || selectionBehavior() != SelectRows || !currentIndex().isValid())
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = visualRect(currentIndex()).adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Highlight);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
