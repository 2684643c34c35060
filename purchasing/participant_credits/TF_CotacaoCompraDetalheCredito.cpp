/*
 * Lists one supplier's credits in a read-only grid and opens the current one in the credit editor.
 * MostraCreditosFornecedor drives the form: it builds the dialog, has its data object read the
 * credits, then runs it modally. That order matters, because the constructor installs the
 * afterOpen handler that sets the column titles and formats, so the query has to be opened after
 * it. Each global form pointer is set here for as long as its dialog lives.
 */
#include "TF_CotacaoCompraDetalheCredito.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/grid_columns.h"
#include "platform/ui/guard.h"
#include "purchasing/supplier_credits/TF_IdentificacaoCreditoPagar.h"

#include <QAction>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

TF_CotacaoCompraDetalheCredito *F_CotacaoCompraDetalheCredito = nullptr;

TF_CotacaoCompraDetalheCredito::TF_CotacaoCompraDetalheCredito(QWidget *parent)
    : TF_Single_Form(parent), Q_Credito(dados_.Q_Credito), DBGrid1(new TDBGrid)
{
    setObjectName("F_CotacaoCompraDetalheCredito");
    setWindowTitle("Detalhes Créditos");
    Q_Credito.events.afterOpen = [](db::Query &q) {
        framework::mostraColunas(q, {{"DATA", "Data"},
                                     {"DOCUMENTO", "Documento"},
                                     {"CIFRA_INDICE", "Moeda"},
                                     {"VALOR", "Valor"},
                                     {"VALOR_PENDENTE", "Pendente"}});
        framework::formataValores(q, {"VALOR", "VALOR_PENDENTE"});
    };
    b_detalhes = Panel_ToolBar->addButton("b_detalhes", "&Detalhes", "Exibir detalhes do titulo");
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSet(Q_Credito);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumnOrder({"DATA", "DOCUMENTO", "CIFRA_INDICE", "VALOR", "VALOR_PENDENTE"});
    DBGrid1->setMinimumSize(520, 220);
    (new QVBoxLayout(body()))->addWidget(DBGrid1);
    ui::onSignal(b_detalhes, &QToolButton::clicked, this, [this](bool) { b_detalhesClick(); });
    // A double click goes through the button, so both gestures share one path, and Qt ignores
    // click() while the button is disabled.
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this,
                 [this](const QModelIndex &) { b_detalhes->click(); });
}

void TF_CotacaoCompraDetalheCredito::b_detalhesClick()
{
    // A closed or empty list has no current credit to read the three fields from.
    if (!Q_Credito.isOpen() || Q_Credito.isEmpty())
        return;
    std::unique_ptr<TF_IdentificacaoCreditoPagar> lista(new TF_IdentificacaoCreditoPagar(this));
    F_IdentificacaoCreditoPagar = lista.get();
    // Declared after the dialog's owner, so it runs first on leaving, by exception too: the global
    // is cleared before the form is destroyed.
    const auto esquece = qScopeGuard([] { F_IdentificacaoCreditoPagar = nullptr; });
    lista->ConsultaCredito(Q_Credito.fieldByName("CODIGO_FORNECEDOR").value(), Q_Credito.fieldByName("DATA").asDate(),
                           Q_Credito.fieldByName("ID_CREDITO_PAGAR").value());
}

void MostraCreditosFornecedor(QWidget *mapa, const db::Value &codigoFornecedor)
{
    std::unique_ptr<TF_CotacaoCompraDetalheCredito> dialogo(new TF_CotacaoCompraDetalheCredito(mapa));
    F_CotacaoCompraDetalheCredito = dialogo.get();
    const auto esquece = qScopeGuard([] { F_CotacaoCompraDetalheCredito = nullptr; });
    dialogo->dados().abre(codigoFornecedor);
    dialogo->exec();
}
