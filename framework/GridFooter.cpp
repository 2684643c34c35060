#include "framework/GridFooter.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

GridFooter::GridFooter(QTableView *grid, QWidget *parent) : QWidget(parent), grid_(grid)
{
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridFooter::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooter::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::relayout);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooter::relayout);
}

void GridFooter::place(QLabel *label, int column)
{
    label->setParent(this);
    for (auto &cell : cells_)
        if (cell.first == label) {
            cell.second = column;
            relayout();
            return;
        }
    cells_.emplace_back(label, column);
    relayout();
}

void GridFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// The viewport's left edge, in the footer's coordinates, plus where the
// column starts in the viewport.
void GridFooter::relayout()
{
    const QHeaderView *header = grid_->horizontalHeader();
    const int viewportLeft = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (const auto &[label, column] : cells_) {
        const bool shown = column >= 0 && column < header->count() && !header->isSectionHidden(column);
        label->setVisible(shown);
        if (shown)
            label->setGeometry(viewportLeft + header->sectionViewportPosition(column), 0,
                               header->sectionSize(column), height());
    }
}
