#include "framework/TF_PesquisaGlobal2.h"

#include "framework/TDBGrid.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TF_PesquisaCampo(parent, "F_PesquisaGlobal2",
                       {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}, "&Pesquisar"),
      B_Pesquisa(new QToolButton(Panel1))
{
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setText("&Pesquisar");
    linhaPesquisa()->addWidget(B_Pesquisa);
    setAreaLocalizar(Panel1);
    tavolin::ui::onSignal(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    tavolin::ui::onSignal(Pesquisar1, &QAction::triggered, this, [this](bool) { B_PesquisaClick(); });
}

tavolin::db::Value TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                            pgStyle Style)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    pesquisa();
}

void TF_PesquisaGlobal2::mostraBotaoPesquisa(bool visivel)
{
    B_Pesquisa->setVisible(visivel);
}

void TF_PesquisaGlobal2::focaAoMostrar(pgStyle)
{
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::Localizar()
{
    B_PesquisaClick();
    DBGrid1->setFocus();
}
