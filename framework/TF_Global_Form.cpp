/*
 * Builds the common dialog frame, with a toolbar above a body and a fixed size. Screens that stand
 * as windows of their own call makeSingleWindow to add the exit controls and make the frame
 * sizeable.
 */
#include "framework/TF_Global_Form.h"

#include "framework/EnterAsTab.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

// Panel_ToolBar must stay declared before body_, because members are initialised in that order and
// layOutForm uses the toolbar.
TF_Global_Form::TF_Global_Form(QWidget *parent)
    : QDialog(parent), Panel_ToolBar(new ToolBarFrame(this, QSize(70, 26))), body_(layOutForm(this, Panel_ToolBar))
{
    setWindowTitle("<Inserir um Título>");
    setWindowButtons(this);
    setSizeable(this, false);
}

void TF_Global_Form::B_SairClick()
{
    close();
}

TF_Global_Form::SingleWindow TF_Global_Form::makeSingleWindow(const QString &exitHint, const QString &exitItemCaption,
                                                              MemoEnter memo)
{
    SingleWindow w;
    w.B_Sair = Panel_ToolBar->addButton("B_Sair", "&Sair", exitHint);
    w.PopupMenu3 = addContextMenu(this, "PopupMenu3");
    w.Sair1 = addMenuItem(w.PopupMenu3, "Sair1", exitItemCaption, QKeySequence(Qt::Key_Escape));
    tavolin::ui::onSignal(w.B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    // Esc clicks the button instead of closing directly, so it does nothing while B_Sair is
    // disabled.
    tavolin::ui::onSignal(w.Sair1, &QAction::triggered, this, [button = w.B_Sair](bool) { button->click(); });
    setWindowButtons(this, Qt::WindowMinimizeButtonHint);
    setSizeable(this, true);
    new EnterAsTab(this, memo);
    // The screen repaints before the descendant builds its own part.
    QCoreApplication::processEvents();
    return w;
}
