#include "CreditIdentificationData.h"

#include "platform/db/statement.h"
#include "platform/ui/prompt.h"
#include "purchasing/amounts.h"
#include "purchasing/credit_title_payment/TitlePaymentData.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

const QString sqlPagamentos = QStringLiteral(
    "SELECT /*PRG # 7155*/ r.sequencial_titulo_pagar, t.numero_titulo, e.codigo_especie, r.valor_bruto,\n"
    "       r.acrescimo1 + r.acrescimo2 AS acrescimos, r.desconto1 + r.desconto2 AS descontos, r.valor_liquido,\n"
    "       t.valor, t.data_vencimento,\n"
    "       CAST(0 AS numeric) AS valor_aberto, CAST(NULL AS date) AS data_dia, CAST(NULL AS date) AS data_base,\n"
    "       CAST(0 AS numeric) AS valor_aberto_dia,\n"
    "       ca1.conta AS conta_ca1, ca2.conta AS conta_ca2, cd1.conta AS conta_cd1, cd2.conta AS conta_cd2,\n"
    "       ca1.descricao AS descricao_conta_ca1, ca2.descricao AS descricao_conta_ca2,\n"
    "       cd1.descricao AS descricao_conta_cd1, cd2.descricao AS descricao_conta_cd2,\n"
    "       r.id_pagamento_fatura, r.codigo_tipo_baixa, r.data, r.acrescimo1, r.acrescimo2, r.desconto1,\n"
    "       r.desconto2, r.conta_acrescimo1, r.conta_acrescimo2, r.conta_desconto1, r.conta_desconto2,\n"
    "       cast(r.xmin as text) AS row_version\n"
    "  FROM norva_fin.credito_pagar_identificado ci\n"
    "  JOIN norva_fin.pagamento_fatura r ON r.id_pagamento_fatura = ci.id_pagamento_fatura\n"
    "  JOIN norva_fin.titulo_pagar t ON t.sequencial_titulo_pagar = r.sequencial_titulo_pagar\n"
    "  JOIN norva_fin.especie_titulo e ON e.id_especie_titulo = t.id_especie_titulo\n"
    "  LEFT JOIN norva_fis.conta_contabil ca1 ON ca1.codigo_conta_contabil = r.conta_acrescimo1\n"
    "  LEFT JOIN norva_fis.conta_contabil ca2 ON ca2.codigo_conta_contabil = r.conta_acrescimo2\n"
    "  LEFT JOIN norva_fis.conta_contabil cd1 ON cd1.codigo_conta_contabil = r.conta_desconto1\n"
    "  LEFT JOIN norva_fis.conta_contabil cd2 ON cd2.codigo_conta_contabil = r.conta_desconto2\n"
    " WHERE ci.id_credito_pagar = :id_credito_pagar\n"
    " ORDER BY r.id_pagamento_fatura");

// A stored payment changes only its accounts. Its links to the credit go
// with it when it is deleted (see the link's key).
db::UpdateSql gravacao()
{
    return db::TableWrite{
        .table = "norva_fin.pagamento_fatura",
        .keyFields = {"ID_PAGAMENTO_FATURA"},
        .insertColumns = {"ID_PAGAMENTO_FATURA", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_TIPO_BAIXA", "DATA", "VALOR_BRUTO",
                          "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "VALOR_LIQUIDO", "CONTA_ACRESCIMO1",
                          "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"},
        .modifyColumns = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"},
        .deleteRoutine = "norva_fin.exclui_pagamento_fatura",
        .tag = "/*PRG # 7155*/"}
        .statements();
}

const QString sqlTotal =
    QStringLiteral("SELECT /*PRG # 7155*/ coalesce(sum(r.valor_liquido), 0) AS valor_total\n"
                   "  FROM norva_fin.credito_pagar_identificado ci\n"
                   "  JOIN norva_fin.pagamento_fatura r ON r.id_pagamento_fatura = ci.id_pagamento_fatura\n"
                   " WHERE ci.id_credito_pagar = :id_credito_pagar");

const QString sqlIdentificacao = QStringLiteral(
    "UPDATE /*PRG # 7155*/ norva_fin.credito_pagar c\n"
    "   SET (data_identificacao, usuario_identificacao) =\n"
    "       (SELECT CASE WHEN s.igual THEN current_date END, CASE WHEN s.igual THEN norva.usuario_atual() END\n"
    "          FROM (SELECT round(c.valor, 2) = round(coalesce(sum(r.valor_liquido), 0), 2) AS igual\n"
    "                  FROM norva_fin.credito_pagar_identificado ci\n"
    "                  JOIN norva_fin.pagamento_fatura r ON r.id_pagamento_fatura = ci.id_pagamento_fatura\n"
    "                 WHERE ci.id_credito_pagar = c.id_credito_pagar) s)\n"
    " WHERE c.id_credito_pagar = :id_credito_pagar");

const QString sqlBloqueiaCredito =
    QStringLiteral("SELECT /*PRG # 7155*/ 1 FROM norva_fin.credito_pagar WHERE id_credito_pagar = :id_credito_pagar "
                   "FOR UPDATE");

const QString sqlUltrapassa = QStringLiteral(
    "SELECT /*PRG # 7155*/ round(coalesce(sum(r.valor_liquido), 0), 2) > round(min(c.valor), 2) AS ultrapassa\n"
    "  FROM norva_fin.credito_pagar c\n"
    "  LEFT JOIN norva_fin.credito_pagar_identificado ci ON ci.id_credito_pagar = c.id_credito_pagar\n"
    "  LEFT JOIN norva_fin.pagamento_fatura r ON r.id_pagamento_fatura = ci.id_pagamento_fatura\n"
    " WHERE c.id_credito_pagar = :id_credito_pagar");

const QString sqlTituloAberto =
    QStringLiteral("SELECT /*PRG # 7155*/ sequencial_titulo_pagar, codigo_indice, codigo_fornecedor\n"
                   "  FROM norva_fin.titulo_pagar\n"
                   " WHERE data_baixa IS NULL\n"
                   "   AND codigo_empresa_local = :codigo_empresa\n"
                   "   AND codigo_empresa IN (SELECT codigo_empresa FROM norva.empresas_permitidas)\n");

const char *const condicaoTitulo[] = {"   AND sequencial_titulo_pagar = :titulo", "   AND numero_titulo = :titulo",
                                      "   AND numero_titulo_banco = :titulo"};

// The selected title at the credit's date (its open value, and its fine,
// interest and discounts in the national currency), then the payment the
// company's parameters make of it at the time given: each amount rounded
// to the cent, the net value from the rounded amounts, and the default
// account of each amount that is not 0.
const QString sqlCalculo = QStringLiteral(
    "WITH s AS (\n"
    "  SELECT /*PRG # 7155*/ v.sequencial_titulo_pagar, v.data_desconto, v.valor, e.codigo_especie, v.numero_titulo,\n"
    "         v.data_vencimento, v.data_vencimento_original, v.desconto, v.tipo_desconto,\n"
    "         CAST(:data_base AS date) AS data_base, CAST(CAST(:agora AS timestamp) AS date) AS data_dia,\n"
    "         pkg_titulo_pagar.valor_aberto(v.sequencial_titulo_pagar, CAST(:data_base AS date), m.converte)\n"
    "           AS valor_aberto,\n"
    "         pkg_titulo_pagar.valor_aberto(v.sequencial_titulo_pagar, CAST(CAST(:agora AS timestamp) AS date), "
    "m.converte)\n"
    "           AS valor_aberto_dia,\n"
    "         v.despesas * m.fator AS despesas, coalesce(v.valor_juros, 0) * m.fator AS valor_juros,\n"
    "         v.multa * m.fator AS multa, coalesce(v.abatimento, 0) * m.fator AS abatimento,\n"
    "         coalesce(v.desconto_diario, 0) * m.fator AS desconto_diario,\n"
    "         d.dias AS dias_atraso, d.dias * v.mora_diaria * m.fator AS valor_mora\n"
    "    FROM norva_fin.titulo_pagar v\n"
    "    JOIN norva_fin.especie_titulo e ON e.id_especie_titulo = v.id_especie_titulo\n"
    "    CROSS JOIN LATERAL (\n"
    "      SELECT CASE WHEN c.moeda_estrangeira1 IS NULL THEN 1 ELSE 0 END AS converte,\n"
    "             CASE WHEN v.codigo_indice IN (coalesce(c.moeda_nacional, 0), coalesce(c.moeda_estrangeira1, 0))\n"
    "                  THEN 1 ELSE norva_fin.valor_indice(v.codigo_indice, CAST(:data_base AS date)) END AS fator\n"
    "        FROM (SELECT 1) um LEFT JOIN norva.config_norva c ON true LIMIT 1) m\n"
    "    CROSS JOIN LATERAL (\n"
    "      -- On a Monday a due date of the weekend counts from that Monday.\n"
    "      SELECT coalesce(CAST(CAST(:agora AS timestamp) AS date) - (v.data_vencimento_original\n"
    "               + CASE WHEN extract(isodow FROM CAST(CAST(:agora AS timestamp) AS date)) = 1\n"
    "                      THEN CASE extract(isodow FROM v.data_vencimento_original) WHEN 6 THEN 2 WHEN 7 THEN 1\n"
    "                           ELSE 0 END\n"
    "                      ELSE 0 END), 0) AS dias) d\n"
    "   WHERE v.sequencial_titulo_pagar = :sequencial_titulo_pagar),\n"
    "a AS (\n"
    "  SELECT s.*, p.*, round(s.valor_aberto, 2) AS valor_bruto,\n"
    "         CASE WHEN s.despesas <> 0 OR s.valor_juros <> 0 THEN s.despesas + s.valor_juros ELSE 0 END AS outros,\n"
    "         CASE WHEN s.dias_atraso > 0 THEN s.multa ELSE 0 END AS multa_devida,\n"
    "         CASE WHEN s.dias_atraso > 0 THEN s.valor_mora ELSE 0 END AS mora_devida,\n"
    "         CASE WHEN s.abatimento > 0 THEN s.abatimento ELSE 0 END AS abatimento_devido,\n"
    "         CASE WHEN CAST(:agora AS timestamp) <= s.data_desconto\n"
    "              THEN CASE WHEN s.tipo_desconto = 'P' THEN s.desconto / 100 * round(s.valor_aberto, 2)\n"
    "                        ELSE s.desconto END\n"
    "              ELSE 0 END AS desconto_ate,\n"
    "         CASE WHEN CAST(:agora AS timestamp) <= s.data_vencimento_original AND s.desconto_diario > 0\n"
    "              THEN extract(epoch FROM (s.data_vencimento_original - CAST(:agora AS timestamp))) / 86400\n"
    "                   * s.desconto_diario\n"
    "              ELSE 0 END AS desconto_dia\n"
    "    FROM s JOIN norva_fin.parametros p ON p.codigo_empresa = :codigo_empresa),\n"
    "r AS (\n"
    "  SELECT a.*,\n"
    "         round(outros * pag_acrescimo1_outros + multa_devida * pag_acrescimo1_multa\n"
    "               + mora_devida * pag_acrescimo1_mora, 2) AS acrescimo1,\n"
    "         round(outros * pag_acrescimo2_outros + multa_devida * pag_acrescimo2_multa\n"
    "               + mora_devida * pag_acrescimo2_mora, 2) AS acrescimo2,\n"
    "         round(abatimento_devido * pag_desconto1_abatimento + desconto_ate * pag_desconto1_desconto_ate\n"
    "               + desconto_dia * pag_desconto1_desconto_diario, 2) AS desconto1,\n"
    "         round(abatimento_devido * pag_desconto2_abatimento + desconto_ate * pag_desconto2_desconto_ate\n"
    "               + desconto_dia * pag_desconto2_desconto_diario, 2) AS desconto2\n"
    "    FROM a)\n"
    "SELECT r.sequencial_titulo_pagar, r.codigo_especie, r.numero_titulo, r.data_vencimento, r.valor_aberto, r.valor,\n"
    "       r.data_dia, r.valor_aberto_dia, r.data_base, r.dias_atraso, r.valor_bruto, r.acrescimo1, r.acrescimo2,\n"
    "       r.desconto1, r.desconto2,\n"
    "       r.valor_bruto + r.acrescimo1 + r.acrescimo2 - r.desconto1 - r.desconto2 AS valor_liquido,\n"
    "       r.acrescimo1 + r.acrescimo2 AS acrescimos, r.desconto1 + r.desconto2 AS descontos,\n"
    "       CASE WHEN r.acrescimo1 <> 0 THEN ca1.conta END AS conta_ca1,\n"
    "       CASE WHEN r.acrescimo2 <> 0 THEN ca2.conta END AS conta_ca2,\n"
    "       CASE WHEN r.desconto1 <> 0 THEN cd1.conta END AS conta_cd1,\n"
    "       CASE WHEN r.desconto2 <> 0 THEN cd2.conta END AS conta_cd2,\n"
    "       CASE WHEN r.acrescimo1 <> 0 THEN ca1.descricao END AS descricao_conta_ca1,\n"
    "       CASE WHEN r.acrescimo2 <> 0 THEN ca2.descricao END AS descricao_conta_ca2,\n"
    "       CASE WHEN r.desconto1 <> 0 THEN cd1.descricao END AS descricao_conta_cd1,\n"
    "       CASE WHEN r.desconto2 <> 0 THEN cd2.descricao END AS descricao_conta_cd2\n"
    "  FROM r\n"
    "  LEFT JOIN norva_fis.conta_contabil ca1 ON ca1.codigo_conta_contabil = r.pag_acrescimo1\n"
    "  LEFT JOIN norva_fis.conta_contabil ca2 ON ca2.codigo_conta_contabil = r.pag_acrescimo2\n"
    "  LEFT JOIN norva_fis.conta_contabil cd1 ON cd1.codigo_conta_contabil = r.pag_desconto1\n"
    "  LEFT JOIN norva_fis.conta_contabil cd2 ON cd2.codigo_conta_contabil = r.pag_desconto2");

void porCredito(db::Query &q, const db::Value &id)
{
    q.paramByName(QStringLiteral("id_credito_pagar")).setValue(db::DataType::Integer, id);
}

// False also when the statement returns no row.
bool primeiroVerdadeiro(db::Statement &q)
{
    const db::Value v = q.first();
    return !v.isNull() && v.toBool();
}

[[noreturn]] void recusaTitulo(const QString &mensagem)
{
    ui::refuse(mensagem, ui::MessageKind::Error);
}

} // namespace

CreditIdentificationData::CreditIdentificationData()
    : relogio([] { return runtime::DataHoraServidor(); }), pagamentos_(std::make_unique<db::Query>(runtime::kDataBase))
{
    pagamentos_->sql().setText(sqlPagamentos);
    pagamentos_->setUpdateSql(gravacao());
    pagamentos_->events.onNewRecord = [this](db::Query &) { preencheNovo(); };
}

db::Value CreditIdentificationData::credito(const char *campo)
{
    return creditos_->fieldByName(QLatin1String(campo)).value();
}

void CreditIdentificationData::abrePagamentos()
{
    pagamentos_->close();
    porCredito(*pagamentos_, credito("ID_CREDITO_PAGAR"));
    pagamentos_->open();
}

db::Value CreditIdentificationData::total()
{
    db::Statement q(runtime::kDataBase, sqlTotal);
    porCredito(q.query(), credito("ID_CREDITO_PAGAR"));
    return q.first();
}

void CreditIdentificationData::AtualizaTotal()
{
    if (creditos_->isEmpty())
        return;
    const qint64 pendente = purchasing::centavos(credito("VALOR")) - purchasing::centavos(total());
    db::Record linha;
    for (int i = 0; i < creditos_->fieldCount(); ++i)
        linha.push_back(creditos_->field(i).value());
    linha[size_t(creditos_->fieldByName(QStringLiteral("VALOR_PENDENTE")).index())] =
        purchasing::valorDeCentavos(pendente);
    creditos_->refreshRow(linha);
}

void CreditIdentificationData::AtualizaDataIdentificacao()
{
    db::Statement q(runtime::kDataBase, sqlIdentificacao);
    porCredito(q.query(), credito("ID_CREDITO_PAGAR"));
    q.exec();
}

void CreditIdentificationData::verificaSaldo()
{
    db::Statement bloqueio(runtime::kDataBase, sqlBloqueiaCredito);
    porCredito(bloqueio.query(), credito("ID_CREDITO_PAGAR"));
    bloqueio.open();
    if (totalUltrapassa())
        ui::refuse("O valor líquido do título ultrapassa o valor pendente do crédito! "
                   "Use \"Baixar(Detalhes)\" para informar o valor a baixar.",
                   ui::MessageKind::Error);
}

bool CreditIdentificationData::totalUltrapassa()
{
    db::Statement q(runtime::kDataBase, sqlUltrapassa);
    porCredito(q.query(), credito("ID_CREDITO_PAGAR"));
    return primeiroVerdadeiro(q);
}

db::Value CreditIdentificationData::localizaTitulo(Criterio criterio, const QString &texto)
{
    db::Statement q(runtime::kDataBase, sqlTituloAberto + QLatin1String(condicaoTitulo[int(criterio)]));
    q->paramByName(QStringLiteral("codigo_empresa")).setValue(db::DataType::Integer, credito("CODIGO_EMPRESA"));
    if (criterio == Criterio::Chave) {
        bool numero = false;
        const qint64 chave = texto.trimmed().toLongLong(&numero);
        if (!numero)
            recusaTitulo("\"" + texto.trimmed() + "\" não é um número válido.");
        q->paramByName(QStringLiteral("titulo")).setValue(db::Value(chave));
    } else {
        q->paramByName(QStringLiteral("titulo")).setValue(db::Value(texto.trimmed()));
    }
    if (!q.open())
        recusaTitulo("Título pagar inexistente nesta empresa!");
    if (!(q.value(QStringLiteral("codigo_indice")).toString() == credito("CODIGO_INDICE").toString()))
        recusaTitulo("Título pagar de moeda diferente do crédito !");
    if (!(q.value(QStringLiteral("codigo_fornecedor")).toString() == credito("CODIGO_FORNECEDOR").toString()))
        recusaTitulo("Este título não pertence ao fornecedor do crédito !");
    return q.value(QStringLiteral("sequencial_titulo_pagar"));
}

CreditIdentificationData::Pagamento CreditIdentificationData::calculaPagamento(const db::Value &sequencial)
{
    TitlePaymentData parametros;
    if (!parametros.abreParametros(credito("CODIGO_EMPRESA")))
        recusaTitulo("Parâmetros Financeiros inexistente nesta empresa!");
    return calculaPagamento(sequencial, credito("DATA").toDate(), credito("CODIGO_EMPRESA"), relogio());
}

CreditIdentificationData::Pagamento CreditIdentificationData::calculaPagamento(const db::Value &sequencial,
                                                                               const QDate &dataBase,
                                                                               const db::Value &empresa,
                                                                               const QDateTime &agora)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(sqlCalculo);
    q.paramByName(QStringLiteral("sequencial_titulo_pagar")).setValue(db::DataType::Integer, sequencial);
    q.paramByName(QStringLiteral("data_base")).setValue(db::Value(dataBase));
    q.paramByName(QStringLiteral("agora")).setValue(db::Value(agora));
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(db::DataType::Integer, empresa);
    q.open();
    Pagamento p;
    if (!q.isEmpty())
        for (int i = 0; i < q.fieldCount(); ++i)
            p[q.field(i).name().toUpper()] = q.field(i).value();
    return p;
}

void CreditIdentificationData::preencheNovo()
{
    if (!proximo_)
        return;
    const Pagamento pagamento = std::move(*proximo_);
    proximo_.reset();
    for (const auto &[nome, valor] : pagamento)
        if (db::Field *f = pagamentos_->findField(nome))
            f->setValue(valor);
    pagamentos_->fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).setValue(credito("CODIGO_TIPO_BAIXA"));
    pagamentos_->fieldByName(QStringLiteral("DATA")).setValue(credito("DATA"));
    pagamentos_->fieldByName(QStringLiteral("ID_PAGAMENTO_FATURA"))
        .setValue(db::Value(qint64(runtime::ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_PAGAMENTO_FATURA")))));
}

QString CreditIdentificationData::sqlPesquisaTitulos()
{
    // The credit's codes come from the database as numbers.
    return QStringLiteral("select sequencial_titulo_pagar as \"Chave\", numero_titulo as \"Número Título\",\n"
                          "       numero_titulo_banco as \"Número Título Banco\", valor as \"Valor\",\n"
                          "       pkg_titulo_pagar.valor_aberto(sequencial_titulo_pagar) as \"Valor Aberto\",\n"
                          "       data_emissao as \"Data Emissão\", data_vencimento as \"Data Vencimento\",\n"
                          "       data_vencimento_original as \"Vencimento Original\"\n"
                          "  from norva_fin.titulo_pagar\n"
                          " where data_baixa is null and codigo_fornecedor = %1 and codigo_indice = %2\n"
                          "   and codigo_empresa_local = %3")
        .arg(credito("CODIGO_FORNECEDOR").toInteger())
        .arg(credito("CODIGO_INDICE").toInteger())
        .arg(credito("CODIGO_EMPRESA").toInteger());
}

} // namespace tavolin::purchasing
