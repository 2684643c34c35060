#include "framework/ToolBarFrame.h"

#include "framework/form_window.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ToolBarFrame::ToolBarFrame(QWidget *parent, QSize buttonSize)
    : QFrame(parent), Panel_TopToolBar(new QWidget(this)), ToolBar1(new QToolBar(this)), Bevel_Panel(new QFrame(this)),
      buttonSize_(buttonSize)
{
    setObjectName("Panel_ToolBar");
    Panel_TopToolBar->setObjectName("Panel_TopToolBar");
    ToolBar1->setObjectName("ToolBar1");
    Bevel_Panel->setObjectName("Bevel_Panel");
    paintWhite(this);
    paintWhite(Panel_TopToolBar);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_TopToolBar);
    layout->addWidget(ToolBar1);
    layout->addWidget(Bevel_Panel);
}

QToolButton *ToolBarFrame::addButton(const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setMinimumSize(buttonSize_);
    button->setMaximumWidth(buttonSize_.width());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The toolbar is worked with the mouse and shortcuts: Enter and Tab pass it
    // by, and the field being typed in keeps the focus when a button is used.
    button->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addWidget(button);
    return button;
}

void ToolBarFrame::addDivider()
{
    ToolBar1->addSeparator();
}

void ToolBarFrame::setButtonVisible(QToolButton *button, bool visible)
{
    for (QAction *action : ToolBar1->actions())
        if (ToolBar1->widgetForAction(action) == button)
            action->setVisible(visible);
}
