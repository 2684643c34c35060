#include "framework/TF_Print_Form.h"

#include "framework/EnterAsTab.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrinter>
#include <QToolButton>

TF_Print_Form::TF_Print_Form(QWidget *parent)
    : QDialog(parent), Panel_ToolBar(new ToolBarFrame(this, QSize(87, 26))), Printer(std::make_unique<QPrinter>()),
      body_(layOutForm(this, Panel_ToolBar))
{
    setWindowTitle("Relatorio");
    setWindowButtons(this);
    setSizeable(this, false);
    B_Visualiza = Panel_ToolBar->addButton("B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo");
    B_Imprime = Panel_ToolBar->addButton("B_Imprime", "&Imprime", "Imprime o relatório");
    Panel_ToolBar->addDivider();
    B_Sair = Panel_ToolBar->addButton("B_Sair", "&Sair", "Fecha a tela");
    // The items carry shortcuts only; descendants that want them bind them.
    PopupMenu1 = addContextMenu(this, "PopupMenu1");
    Visualiza1 = addMenuItem(PopupMenu1, "Visualiza1", "&Visualiza", QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = addMenuItem(PopupMenu1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = addMenuItem(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    tavolin::ui::onSignal(B_Visualiza, &QToolButton::clicked, this, [this](bool) { VisualizaFilho(); });
    tavolin::ui::onSignal(B_Imprime, &QToolButton::clicked, this, [this](bool) { ImprimeFilho(); });
    tavolin::ui::onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    new EnterAsTab(this, MemoEnter::MovesOn);
    QCoreApplication::processEvents();
}

TF_Print_Form::~TF_Print_Form() = default;

// Both buttons stand on the print permission of this form.
void TF_Print_Form::showEvent(QShowEvent *event)
{
    tavolin::ui::guarded([this] {
        const bool allowed = tavolin::runtime::TemPermissao("print", objectName());
        B_Imprime->setEnabled(allowed);
        B_Visualiza->setEnabled(allowed);
    });
    QDialog::showEvent(event);
}

void TF_Print_Form::B_SairClick()
{
    close();
}

void TF_Print_Form::B_ConfiguraClick()
{
    tavolin::ui::prompts().printDialog(*Printer);
}

void TF_Print_Form::VisualizaFilho()
{
    runOnce(&TF_Print_Form::B_VisualizaClick);
}

void TF_Print_Form::ImprimeFilho()
{
    runOnce(&TF_Print_Form::B_ImprimeClick);
}

void TF_Print_Form::runOnce(void (TF_Print_Form::*handler)())
{
    // The parameter still being typed is taken over before the report runs.
    if (QWidget *w = focusWidget())
        w->clearFocus();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{BotaoClicado};
    (this->*handler)();
}
