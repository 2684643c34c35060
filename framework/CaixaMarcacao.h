#pragma once
// A 0/1 column of a grid shown as a check box. Where the grid lets the cell
// be edited, a click or the space bar ticks and unticks it (through the
// model, so the dataset posts the new value at once).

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
