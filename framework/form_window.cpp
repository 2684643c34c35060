#include "framework/form_window.h"

#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QVBoxLayout>

void setWindowButtons(QDialog *form, Qt::WindowFlags buttons)
{
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | buttons);
}

void paintWhite(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

void setSizeable(QDialog *form, bool sizeable)
{
    form->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !sizeable);
    form->layout()->setSizeConstraint(sizeable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
}

QMenu *addContextMenu(QWidget *form, const char *name)
{
    auto *menu = new QMenu(form);
    menu->setObjectName(name);
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, menu,
                     [form, menu](const QPoint &pos) { menu->popup(form->mapToGlobal(pos)); });
    return menu;
}

QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    menu->parentWidget()->addAction(item);
    return item;
}

QWidget *layOutForm(QDialog *form, QWidget *top)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *body = new QWidget(form);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    return body;
}
