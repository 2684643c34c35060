#include "framework/CheckBoxDelegate.h"

#include <QEvent>

namespace {

bool marcada(const QModelIndex &index)
{
    return index.data().toString() == QLatin1String("1");
}

} // namespace

void CheckBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = marcada(index) ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}

bool CheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !(index.flags() & Qt::ItemIsEditable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    return model->setData(index, marcada(index) ? QStringLiteral("0") : QStringLiteral("1"), Qt::EditRole);
}
