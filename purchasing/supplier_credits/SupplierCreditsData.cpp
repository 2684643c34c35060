#include "SupplierCreditsData.h"

#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

const QString credito = QStringLiteral(
    "SELECT C.id_credito_pagar, C.codigo_fornecedor, C.codigo_tipo_baixa, C.id_nota_devolucao, C.data, C.valor,\n"
    "       C.data_identificacao, C.usuario_identificacao,\n"
    "       F.razao_social AS razao_social_fornecedor, T.descricao AS descricao_tipo_baixa,\n"
    "       D.numero_nota_saida AS documento, I.codigo_indice, I.cifra AS cifra_indice,\n"
    "       C.valor - coalesce((SELECT sum(P.valor_liquido)\n"
    "                             FROM norva_fin.credito_pagar_identificado CI\n"
    "                             JOIN norva_fin.pagamento_fatura P ON P.id_pagamento_fatura = CI.id_pagamento_fatura\n"
    "                            WHERE CI.id_credito_pagar = C.id_credito_pagar), 0) AS valor_pendente,\n"
    "       N.codigo_empresa,\n"
    "       CASE WHEN C.data_identificacao IS NULL THEN 'Pendente' ELSE 'Identificado' END AS situacao,\n"
    "       CASE WHEN C.data_identificacao IS NOT NULL\n"
    "            THEN to_char(C.data_identificacao, 'DD/MM/YYYY') || ' - ' || C.usuario_identificacao\n"
    "       END AS data_usuario_identificacao\n"
    "  FROM norva_mat.fornecedor F\n"
    "  JOIN norva_fin.credito_pagar C ON C.codigo_fornecedor = F.codigo_fornecedor\n"
    "  JOIN norva_fin.tipo_baixa T ON T.codigo_tipo_baixa = C.codigo_tipo_baixa\n"
    "  JOIN norva_mat.nota_devolucao D ON D.id_nota_devolucao = C.id_nota_devolucao\n"
    "  JOIN norva_mat.nota_saida N ON N.sequencial_nota_saida = D.sequencial_nota_saida\n"
    "  JOIN norva_fin.indice I ON I.codigo_indice = N.codigo_indice\n"
    " WHERE C.data BETWEEN :data_inicial AND :data_final\n"
    "   AND (C.codigo_fornecedor = :codigo_fornecedor OR :codigo_fornecedor = 0)\n"
    "   /*PENDENTE(I)*/ AND (C.data_identificacao IS NULL) /*PENDENTE(F)*/\n"
    "   /*IDENTIFICADO(I)*/ AND (C.data_identificacao IS NOT NULL) /*IDENTIFICADO(F)*/\n"
    "   AND (C.id_credito_pagar = :chave OR :chave = 0)\n"
    "   AND N.codigo_empresa IN (SELECT codigo_empresa FROM norva.empresas_permitidas)\n"
    " ORDER BY F.razao_social, I.codigo_indice, C.data, D.numero_nota_saida");

const QString pendente = QStringLiteral("PENDENTE");
const QString identificado = QStringLiteral("IDENTIFICADO");

} // namespace

SupplierCreditsData::SupplierCreditsData()
    : creditos_(std::make_unique<db::Query>(runtime::kDataBase)),
      resumo_(std::make_unique<db::Query>(runtime::kDataBase))
{
    creditos_->sql().setText(credito);
    // Refreshed rows only: nothing of the list is ever written.
    creditos_->setUpdateSql({QStringLiteral("/* somente leitura */"), QStringLiteral("/* somente leitura */"),
                             QStringLiteral("/* somente leitura */")});
    setFiltro(db::Value(0), {}, {}, db::Value(0));
}

QString SupplierCreditsData::sqlCreditos()
{
    return credito;
}

void SupplierCreditsData::escolheSituacao(bool pendentes, bool identificados)
{
    runtime::AlternaBlocosSQL(*creditos_, {pendente}, pendentes && !identificados);
    runtime::AlternaBlocosSQL(*creditos_, {identificado}, identificados && !pendentes);
}

void SupplierCreditsData::setFiltro(const db::Value &fornecedor, const QDate &inicial, const QDate &final,
                                    const db::Value &chave)
{
    creditos_->paramByName(QStringLiteral("codigo_fornecedor")).setValue(db::DataType::Integer, fornecedor);
    creditos_->paramByName(QStringLiteral("data_inicial"))
        .setValue(db::DataType::Date, inicial.isValid() ? db::Value(inicial) : db::Value());
    creditos_->paramByName(QStringLiteral("data_final"))
        .setValue(db::DataType::Date, final.isValid() ? db::Value(final) : db::Value());
    creditos_->paramByName(QStringLiteral("chave")).setValue(db::DataType::Integer, chave);
}

void SupplierCreditsData::abreResumo(const db::TypedCriterion &condicao)
{
    resumo_->close();
    if (creditos_->carriesCriterion())
        resumo_->carryCriterion();
    resumo_->sql().setText("select v.cifra_indice, sum(v.valor) valor, sum(v.valor_pendente) valor_pendente FROM (" +
                           creditos_->sql().text() + "\n ) v " +
                           (condicao.isEmpty() ? QString() : " WHERE (" + resumo_->criterionSql(condicao) + ")") +
                           " GROUP BY v.cifra_indice");
    resumo_->params().restore(creditos_->params().save());
    resumo_->open();
}

QString SupplierCreditsData::nomeFornecedor(const db::Value &codigo)
{
    return runtime::BuscaValor(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                               QStringLiteral("CODIGO_FORNECEDOR"), codigo)
        .toString();
}

QString SupplierCreditsData::sqlPesquisaFornecedor()
{
    return QStringLiteral("select razao_social as \"Razão Social\", codigo_fornecedor as \"Código\",\n"
                          "       cgc as \"CGC\", nome_fantasia as \"Fantasia\"\n"
                          "  from norva_mat.fornecedor");
}

void SupplierCreditsData::defineCondicao(const QString &principal, const db::TypedCriterion &condicao)
{
    creditos_->close();
    creditos_->sql().setText(condicao.isEmpty() ? principal
                                                : "select * from ( " + principal + ") X " + " WHERE (" +
                                                      creditos_->criterionSql(condicao) + ")");
}

} // namespace tavolin::purchasing
