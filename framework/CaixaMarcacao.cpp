#include "framework/CaixaMarcacao.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool marcado(const QModelIndex &index)
{
    return index.data().toString() == QLatin1String("1");
}

} // namespace

void CaixaMarcacao::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = marcado(index) ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}

bool CaixaMarcacao::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    const auto *grade = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!(index.flags() & Qt::ItemIsEditable) || (grade && grade->editTriggers() == QAbstractItemView::NoEditTriggers))
        return false;
    const bool clique = event->type() == QEvent::MouseButtonRelease &&
                        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
                        option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool espaco = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (event->type() == QEvent::MouseButtonDblClick)
        return true; // no text editor for a check box
    if (!clique && !espaco)
        return false;
    return model->setData(index, marcado(index) ? QStringLiteral("0") : QStringLiteral("1"));
}
