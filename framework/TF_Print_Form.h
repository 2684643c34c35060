#pragma once
// Report-parameter screen: preview and print buttons. Descendants put their
// report in B_VisualizaClick and B_ImprimeClick; the base runs them one at a
// time, so a double click or a click during a preview does nothing.

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QToolButton;
class ToolBarFrame;

class TF_Print_Form : public QDialog {
public:
    explicit TF_Print_Form(QWidget *parent = nullptr);
    ~TF_Print_Form() override;

    ToolBarFrame *Panel_ToolBar;
    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Visualiza1;
    QAction *Imprime1;
    QAction *Sair1;
    // The printer chosen in B_ConfiguraClick's dialog.
    std::unique_ptr<QPrinter> Printer;
    // A preview or print is running.
    bool BotaoClicado = false;

    QWidget *body() const { return body_; }

    void B_SairClick();
    // For descendants that add a "B_Configura" button.
    void B_ConfiguraClick();
    void VisualizaFilho();
    void ImprimeFilho();

protected:
    void showEvent(QShowEvent *event) override;
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}

private:
    QWidget *body_;

    void runOnce(void (TF_Print_Form::*handler)());
};
