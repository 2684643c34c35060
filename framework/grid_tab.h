#pragma once
// A table view whose Tab moves cell by cell and, at the grid's last cell (or
// Shift+Tab at its first), leaves the grid for the next control as it leaves
// any other control, instead of starting over at the other end. Where the
// grid selects whole rows, the cell that Space and F2 act on is still marked.
// Every grid of the module is one.

#include <QTableView>

class GridTableView : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

    // Whether Tab (next) or Shift+Tab (previous) leaves the grid from its current cell.
    bool tabLeaves(bool next) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    int endColumn(bool first) const;
    int endRow(bool first) const;
};
