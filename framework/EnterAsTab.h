#pragma once
// Enter as Tab on a form: the form sees Enter before its controls. In a grid
// Enter moves to the next column of the same row, from the last back to the
// first; on any other control it moves the focus on. Push buttons keep Enter
// (it clicks them), and so do memos where the form says so.

#include <QObject>

class QWidget;

enum class MemoEnter { MovesOn, KeepsEnter };

class EnterAsTab : public QObject {
public:
    EnterAsTab(QWidget *form, MemoEnter memo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *form_;
    MemoEnter memo_;

    bool keepsEnter(QWidget *w) const;
};
