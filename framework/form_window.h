#pragma once
// What the framework's base forms set up on their windows: border, title-bar
// buttons and the form's context menu.

#include <QKeySequence>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QToolButton;
class QWidget;

// Title with the system menu and close button, plus the buttons given
// (Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint).
void setWindowButtons(QDialog *form, Qt::WindowFlags buttons = {});
// A title and no buttons: the form closes only through its own buttons.
void setNoWindowButtons(QDialog *form);

void paintWhite(QWidget *w);

// A fixed border takes the size the form's contents ask for.
void setSizeable(QDialog *form, bool sizeable);

// The form is at least as wide as its title bar needs to show the whole
// title (with the application's name the title bar adds) and its buttons.
void fitTitle(QDialog *form);

// The menu pops up on a right click anywhere on the form that no control
// claims; its items' shortcuts work while the form is active.
QMenu *addContextMenu(QWidget *form, const char *name);
QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut);

// The form's layout: the widget on top (its toolbar frame), and below it the
// returned body where descendants place their controls.
QWidget *layOutForm(QDialog *form, QWidget *top);

// The list forms' context menu, "PopupMenu1": each item clicks its toolbar
// button. The list forms inherit its items as their own.
struct ListMenu {
    QMenu *PopupMenu1;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1;
};
struct ListButtons {
    QToolButton *novo, *altera, *exclui, *filtro, *print, *sair;
};
ListMenu addListMenu(QWidget *form, const ListButtons &buttons);
