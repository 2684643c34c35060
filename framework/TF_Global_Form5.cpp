/*
 * Adds a white strip, 4 pixels high, directly after the buttons in the toolbar frame.
 */
#include "framework/TF_Global_Form5.h"

#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"

#include <QBoxLayout>
#include <QToolBar>

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : TF_Global_Form(parent), Panel_Separator_1(new QWidget(Panel_ToolBar))
{
    Panel_Separator_1->setObjectName("Panel_Separator_1");
    paintWhite(Panel_Separator_1);
    Panel_Separator_1->setFixedHeight(4);
    // The cast is unchecked: the frame's layout must be a QBoxLayout for insertWidget to work.
    auto *layout = static_cast<QBoxLayout *>(Panel_ToolBar->layout());
    layout->insertWidget(layout->indexOf(Panel_ToolBar->ToolBar1) + 1, Panel_Separator_1);
}
