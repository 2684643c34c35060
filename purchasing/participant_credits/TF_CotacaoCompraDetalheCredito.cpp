#include "TF_CotacaoCompraDetalheCredito.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/grid_columns.h"
#include "platform/ui/guard.h"
#include "purchasing/credit_identification/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "purchasing/supplier_credits/TF_IdentificacaoCreditoPagar.h"
#include "runtime/HabilitaControles.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

TF_CotacaoCompraDetalheCredito *F_CotacaoCompraDetalheCredito = nullptr;

namespace {

const QString sqlCreditos = QStringLiteral(
    "SELECT C.id_credito_pagar, C.codigo_fornecedor, C.codigo_tipo_baixa, C.id_nota_devolucao, C.data, C.valor,\n"
    "       C.data_identificacao, C.usuario_identificacao,\n"
    "       F.razao_social AS razao_social_fornecedor, D.numero_nota_saida AS documento,\n"
    "       I.codigo_indice, I.cifra AS cifra_indice,\n"
    "       C.valor - coalesce((SELECT sum(P.valor_liquido)\n"
    "                             FROM norva_fin.credito_pagar_identificado CI\n"
    "                             JOIN norva_fin.pagamento_fatura P ON P.id_pagamento_fatura = CI.id_pagamento_fatura\n"
    "                            WHERE CI.id_credito_pagar = C.id_credito_pagar), 0) AS valor_pendente,\n"
    "       N.codigo_empresa\n"
    "  FROM norva_mat.fornecedor F\n"
    "  JOIN norva_fin.credito_pagar C ON C.codigo_fornecedor = F.codigo_fornecedor\n"
    "  JOIN norva_mat.nota_devolucao D ON D.id_nota_devolucao = C.id_nota_devolucao\n"
    "  JOIN norva_mat.nota_saida N ON N.sequencial_nota_saida = D.sequencial_nota_saida\n"
    "  JOIN norva_fin.indice I ON I.codigo_indice = N.codigo_indice\n"
    " WHERE C.data_identificacao IS NULL\n"
    "   AND C.codigo_fornecedor = :codigo_fornecedor\n"
    "   AND N.codigo_empresa IN (SELECT codigo_empresa FROM norva.empresas_permitidas)\n"
    " ORDER BY F.codigo_fornecedor, C.data, D.numero_nota_saida");

} // namespace

TF_CotacaoCompraDetalheCredito::TF_CotacaoCompraDetalheCredito(QWidget *parent)
    : TF_Single_Form(parent), DBGrid1(new TDBGrid)
{
    setObjectName("F_CotacaoCompraDetalheCredito");
    setWindowTitle("Detalhes Créditos");
    Q_Credito.sql().setText(sqlCreditos);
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
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this,
                 [this](const QModelIndex &) { b_detalhes->click(); });
}

void TF_CotacaoCompraDetalheCredito::b_detalhesClick()
{
    if (!Q_Credito.isOpen() || Q_Credito.isEmpty())
        return;
    std::unique_ptr<TF_IdentificacaoCreditoPagar> lista(new TF_IdentificacaoCreditoPagar(this));
    F_IdentificacaoCreditoPagar = lista.get();
    const auto esquece = qScopeGuard([] { F_IdentificacaoCreditoPagar = nullptr; });
    const QDate data = Q_Credito.fieldByName("DATA").asDate();
    lista->dados().setFiltro(Q_Credito.fieldByName("CODIGO_FORNECEDOR").value(), data, data,
                             Q_Credito.fieldByName("ID_CREDITO_PAGAR").value());
    frame::AlternaBlocosSQL(lista->Q_Credito(), {"PENDENTE", "IDENTIFICADO"}, false);
    lista->Q_Credito().open();
    TF_IdentificacaoCreditoPagarDetalhe &editor = *lista->editor();
    frame::HabilitaControles(&editor, false);
    editor.MainTable = &lista->Q_Credito();
    editor.B_Sair->setEnabled(true);
    editor.Novo1->setVisible(false);
    editor.Grava1->setVisible(false);
    editor.B_Grava->setEnabled(false);
    editor.exec();
}

void MostraCreditosFornecedor(QWidget *mapa, const db::Value &codigoFornecedor)
{
    std::unique_ptr<TF_CotacaoCompraDetalheCredito> dialogo(new TF_CotacaoCompraDetalheCredito(mapa));
    F_CotacaoCompraDetalheCredito = dialogo.get();
    const auto esquece = qScopeGuard([] { F_CotacaoCompraDetalheCredito = nullptr; });
    dialogo->Q_Credito.close();
    dialogo->Q_Credito.paramByName(QStringLiteral("codigo_fornecedor"))
        .setValue(db::DataType::Integer, codigoFornecedor);
    dialogo->Q_Credito.open();
    dialogo->exec();
}
