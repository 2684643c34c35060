#include "framework/FieldDelegate.h"

#include "framework/typed_input.h"
#include "platform/db/dataset_model.h"
#include "platform/db/value.h"
#include "platform/ui/prompt.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool leavesCell(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The date editor holding a text that is no date.
QLineEdit *impossibleDate(QObject *editor)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || !typed_input::isDateEdit(edit) || typed_input::blankDate(edit->text()) ||
        typed_input::date(edit->text()))
        return nullptr;
    return edit;
}

} // namespace

QWidget *FieldDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant type = index.data(tavolin::db::DatasetModel::FieldTypeRole);
    if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && type.isValid())
        typed_input::forField(edit, tavolin::db::DataType(type.toInt()));
    return editor;
}

// A date that does not exist is not written (the editor closed by a click
// elsewhere drops it).
void FieldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || !typed_input::isDateEdit(edit)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (typed_input::blankDate(edit->text()))
        model->setData(index, QString());
    else if (typed_input::date(edit->text()))
        model->setData(index, edit->text());
}

bool FieldDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && refusing_)
        return true;
    if (event->type() == QEvent::KeyPress && leavesCell(static_cast<QKeyEvent *>(event)))
        if (QLineEdit *edit = impossibleDate(editor)) {
            refusing_ = true;
            tavolin::ui::showMessage(typed_input::notADate(edit->text()), tavolin::ui::MessageKind::Warning);
            refusing_ = false;
            edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return QStyledItemDelegate::eventFilter(editor, event);
}
