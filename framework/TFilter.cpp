#include "framework/TFilter.h"

#include "framework/EnterAsTab.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/ui/guard.h"

#include <QToolButton>

TFilter::TFilter(QWidget *parent)
    : QDialog(parent), Panel_ToolBar(new ToolBarFrame(this, QSize(70, 25))), body_(layOutForm(this, Panel_ToolBar))
{
    setObjectName("Filter");
    setWindowTitle("Filter");
    setWindowButtons(this);
    setSizeable(this, false);
    B_OK = Panel_ToolBar->addButton("B_OK", "&OK", {});
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", "&Cancela", {});
    tavolin::ui::onSignal(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    tavolin::ui::onSignal(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    new EnterAsTab(this, MemoEnter::KeepsEnter);
}

void TFilter::B_OKClick()
{
    close();
}

void TFilter::B_CancelaClick()
{
    close();
}
