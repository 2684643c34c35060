#pragma once
// Enter as Tab on a form: the form sees Enter before its controls. In a grid
// Enter moves to the next column of the same row, from the last back to the
// first (unless the form says a grid is left like any control); on any other
// control it moves the focus on. Push buttons keep Enter (it clicks them),
// and so do memos where the form says so.

#include <QObject>

class QWidget;

enum class MemoEnter { MovesOn, KeepsEnter };

// A control that acts on Enter itself, as a push button does (a label that
// opens something when clicked, Enter or Space).
void keepEnter(QWidget *control);
enum class GridEnter { NextColumn, MovesOn };

class EnterAsTab : public QObject {
public:
    EnterAsTab(QWidget *form, MemoEnter memo, GridEnter grid = GridEnter::NextColumn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *form_;
    MemoEnter memo_;
    GridEnter grid_;

    bool keepsEnter(QWidget *w) const;
};
