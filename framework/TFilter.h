#pragma once
// Dialog base with OK and cancel. Both close the dialog the same way (the
// result is Rejected); a descendant that must tell them apart records the
// choice before it calls the base's handler.

#include <QDialog>

class QToolButton;
class ToolBarFrame;

class TFilter : public QDialog {
public:
    explicit TFilter(QWidget *parent = nullptr);

    ToolBarFrame *Panel_ToolBar;
    QToolButton *B_OK;
    QToolButton *B_Cancela;

    QWidget *body() const { return body_; }

    virtual void B_OKClick();
    virtual void B_CancelaClick();

private:
    QWidget *body_;
};
