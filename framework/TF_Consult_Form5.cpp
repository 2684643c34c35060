#include "framework/TF_Consult_Form5.h"

#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/ui/guard.h"

#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setWindowButtons(this, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip("Fechar a janela");
    B_Sair->setStatusTip("Fechar a janela");
    Panel_ToolBar->addDivider();
    B_Localiza = Panel_ToolBar->addButton("B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = Panel_ToolBar->addButton("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = Panel_ToolBar->addButton("b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = Panel_ToolBar->addButton("b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
    Panel_ToolBar->setButtonVisible(b_grafico, false);
    tavolin::ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
}
