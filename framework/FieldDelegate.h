#pragma once
// The cell editor of every grid: a line edit that takes only what the
// cell's field can hold (a number; a date in its mask). A date that does not
// exist is refused in the session's language when the cell is left by Tab
// or Enter, and the editor stays open on it; a date emptied writes no date.

#include <QStyledItemDelegate>

class FieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    bool refusing_ = false; // the refusal's message has the focus
};
