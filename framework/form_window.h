#pragma once
// What the framework's base forms set up on their windows: border, title-bar
// buttons and the form's context menu.

#include <QKeySequence>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QWidget;

// Title with the system menu and close button, plus the buttons given
// (Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint).
void setWindowButtons(QDialog *form, Qt::WindowFlags buttons = {});

void paintWhite(QWidget *w);

// A fixed border takes the size the form's contents ask for.
void setSizeable(QDialog *form, bool sizeable);

// The menu pops up on a right click anywhere on the form that no control
// claims; its items' shortcuts work while the form is active.
QMenu *addContextMenu(QWidget *form, const char *name);
QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut);

// The form's layout: the widget on top (its toolbar frame), and below it the
// returned body where descendants place their controls.
QWidget *layOutForm(QDialog *form, QWidget *top);
