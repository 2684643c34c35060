#include "purchasing/participant_credits/ParticipantCreditsData.h"

namespace tavolin::purchasing {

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

ParticipantCreditsData::ParticipantCreditsData()
{
    Q_Credito.sql().setText(sqlCreditos);
}

void ParticipantCreditsData::abre(const db::Value &codigoFornecedor)
{
    Q_Credito.close();
    Q_Credito.paramByName(QStringLiteral("codigo_fornecedor")).setValue(db::DataType::Integer, codigoFornecedor);
    Q_Credito.open();
}

} // namespace tavolin::purchasing
