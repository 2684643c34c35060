#pragma once
// The footer row of a grid: each of its labels stands under one column of
// the grid and follows it when the column is resized, moved or scrolled.

#include <QWidget>

#include <vector>

class QLabel;
class QTableView;

class GridFooter : public QWidget {
    Q_OBJECT

public:
    explicit GridFooter(QTableView *grid, QWidget *parent = nullptr);

    // Puts the label (a child of the footer) under the grid's column of that
    // logical index; -1, or a hidden column, hides it.
    void place(QLabel *label, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableView *grid_;
    std::vector<std::pair<QLabel *, int>> cells_;

    void relayout();
};
