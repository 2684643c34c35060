#include "framework/grid_tab.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFocusRect>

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
    const bool leaves = (next || hint == QAbstractItemDelegate::EditPreviousItem) && tabLeaves(next);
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
