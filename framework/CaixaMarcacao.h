#pragma once
// A 0/1 column of a grid shown as a check box. Where the cell may be edited
// (neither the grid nor the field is read-only), a click or the space bar
// ticks and unticks it, through the model, so the dataset posts it at once.

#include <QStyledItemDelegate>

class CaixaMarcacao : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
