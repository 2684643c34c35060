#pragma once
// The white strip on top of the framework's screens: a band for the
// descendants' own controls, the button bar, and a line along the bottom.

#include <QFrame>
#include <QSize>

class QToolBar;
class QToolButton;

class ToolBarFrame : public QFrame {
public:
    ToolBarFrame(QWidget *parent, QSize buttonSize);

    QWidget *Panel_TopToolBar;
    QToolBar *ToolBar1;
    QFrame *Bevel_Panel;

    QToolButton *addButton(const char *name, const QString &caption, const QString &hint);
    void addDivider();
    // Buttons on a toolbar are shown and hidden through the bar.
    void setButtonVisible(QToolButton *button, bool visible);

private:
    QSize buttonSize_;
};
