#pragma once
// How the map's grids react to the buyer, apart from the rules: the cell
// editors report each key typed before it is taken (so that a closed
// participant's prices lock at once), the materials grid's button column
// opens a material's details, and the hint over a material.

#include "framework/FieldDelegate.h"

#include <QStyledItemDelegate>

#include <functional>

namespace quotation_map {

class PriceCellDelegate : public FieldDelegate {
public:
    // aoDigitar runs with the grid before a key typed in one of its cell
    // editors is taken; a cell no longer editable afterwards keeps the key
    // out and closes its editor.
    PriceCellDelegate(std::function<void(QAbstractItemView *grade)> aoDigitar, QObject *parent);

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    std::function<void(QAbstractItemView *)> aoDigitar_;
};

// The ellipsis button of each row of a column.
class DetailsButtonDelegate : public QStyledItemDelegate {
public:
    DetailsButtonDelegate(std::function<void(const QModelIndex &)> aoClicar, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    std::function<void(const QModelIndex &)> aoClicar_;
};

// The hint over a material of the materials grid.
QString hintMaterial(const QString &codigo, const QString &nome, const QString &solicitante, const QString &marca);

} // namespace quotation_map
