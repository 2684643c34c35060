#pragma once
// Root of the first-generation screens: the common white toolbar frame.

#include <QDialog>

class QAction;
class QMenu;
class QToolButton;
class ToolBarFrame;
enum class MemoEnter;

class TF_Global_Form : public QDialog {
public:
    explicit TF_Global_Form(QWidget *parent = nullptr);

    ToolBarFrame *Panel_ToolBar;

    // Where descendants place their controls, below the toolbar.
    QWidget *body() const { return body_; }

    void B_SairClick();

protected:
    struct SingleWindow {
        QToolButton *B_Sair;
        QMenu *PopupMenu3;
        QAction *Sair1;
    };
    // What the single-window screens add: a sizeable window with minimise,
    // "&Sair" on the toolbar and in the context menu (Esc), Enter as Tab.
    SingleWindow makeSingleWindow(const QString &exitHint, const QString &exitItemCaption, MemoEnter memo);

private:
    QWidget *body_;
};
