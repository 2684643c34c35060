#pragma once
// A table view whose Tab moves cell by cell and, at the grid's last cell (or
// Shift+Tab at its first), leaves the grid for the next control as it leaves
// any other control, instead of starting over at the other end. Ctrl+Tab and
// Ctrl+Shift+Tab leave it from any cell, forward and back, an open cell
// editor handed over as Tab would. Its cell editors take what their fields
// hold (FieldDelegate). Where the grid selects whole rows, the cell
// that Space and F2 act on is still marked. Every grid of the module is one.

#include <QTableView>

#include <memory>

class GridKeys;

class GridTableView : public QTableView {
    Q_OBJECT

public:
    explicit GridTableView(QWidget *parent = nullptr);

    // Whether Tab (next) or Shift+Tab (previous) leaves the grid from its current cell.
    bool tabLeaves(bool next) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridKeys;
    bool leaving_ = false;           // Ctrl+Tab hands the open editor over
    std::shared_ptr<GridKeys> keys_; // shared by the grids alive

    // Ctrl+Tab, seen before the cell editor and its delegate see it.
    bool gridKey(QKeyEvent *key);
    void leave(bool next);
    int endColumn(bool first) const;
    int endRow(bool first) const;
};
