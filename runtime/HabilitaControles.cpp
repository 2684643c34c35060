#include "HabilitaControles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tavolin::runtime {

namespace {

// A plain line edit or the framework's data-aware edit (not another
// specialised edit such as the numeric edit): read-only, so that its text
// can still be selected and copied.
bool isPlainEdit(const QWidget *w)
{
    return w->metaObject() == &QLineEdit::staticMetaObject || w->inherits("TDBEdit");
}

bool isDisabledWhenLocked(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
           qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QAbstractItemView *>(w);
}

} // namespace

void HabilitaControles(QWidget *container, bool enable)
{
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Controls keep inner widgets of their own (a spin box's edit, a
        // view's scroll bars): only containers are walked into.
        const bool control = isPlainEdit(child) || isDisabledWhenLocked(child);
        if (!control && !child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(child, enable);
        if (isPlainEdit(child))
            static_cast<QLineEdit *>(child)->setReadOnly(!enable);
        else if (isDisabledWhenLocked(child))
            child->setEnabled(enable);
    }
}

} // namespace tavolin::runtime
