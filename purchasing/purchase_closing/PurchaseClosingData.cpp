/*
 * Runs the server routines that create, release and delete a process's orders, and loads one order
 * with its items and instalments for display and editing. The order is opened first, because its
 * currency decides the decimals of the other two datasets. An edited instalment passes through a
 * before-post hook that measures its due date against the expected one and then moves it to a
 * valid day. The process and parameter rows are borrowed through pointers, so setProcessos must
 * come before any server routine and both setters before a due date is changed.
 */
#include "PurchaseClosingData.h"

#include "purchasing/amounts.h"

#include "platform/db/connection.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <cmath>

namespace tavolin::purchasing {

namespace {

// The left joins keep the order when its quotation, payment condition or parameters are missing,
// and a blank delivery method counts as 'E', which shows the forecast date. Item values are
// rounded one by one before they are summed: two items of 10.004 give 20.00, not 20.01. Example of
// total_ordem: subtotal 1000 + IPI 50 + ICMS 180 + ST 20 + freight 30 - discount 40 + surcharge 10
// = 1250. The sums take in all the order's items, while materiaisSql lists those with aprovado =
// 1.
QString ordemSql()
{
    return QStringLiteral(
        "SELECT /*PRG# 7131*/ OC.ano_ordem_compra || '/' || OC.numero_ordem_compra oc,\n"
        "       OC.ano_ordem_compra, OC.numero_ordem_compra,\n"
        "       OC.ano_processo || ' / ' || OC.numero_processo processo,\n"
        "       OC.codigo_fornecedor || ' - ' || F.razao_social fornecedor, OC.codigo_fornecedor,\n"
        "       I.descricao,\n"
        "       CASE OC.tipo_frete WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE 'A Retirar' END tipo_frete,\n"
        "       OC.data_emissao, OC.prazo_entrega || ' Dia(s)' previsao,\n"
        "       CASE coalesce(nullif(btrim(PM.metodo_calc_prazo_entrega_oc), ''), 'E')\n"
        "            WHEN 'E' THEN to_char(OC.previsao_entrega, 'DD/MM/YYYY')\n"
        "            WHEN 'A' THEN OC.prazo_entrega || ' dias a contar da Data Aprovação da O.C.'\n"
        "            WHEN 'V' THEN OC.prazo_entrega || ' dias a contar da Data Envio da O.C.'\n"
        "            ELSE OC.prazo_entrega || 'dias' END descricao_previsao_entrega,\n"
        "       OC.observacao, substr(CP.descricao, 1, 100) condicao_pagamento,\n"
        "       coalesce(T.subtotal, 0) subtotal, OC.ipi valor_ipi, coalesce(T.icms, 0) total_icms,\n"
        "       coalesce(T.st, 0) total_st, OC.frete valor_frete, OC.valor_descontos valor_desconto,\n"
        "       OC.valor_acrescimos valor_acrescimo,\n"
        "       round(coalesce(T.subtotal, 0) + OC.ipi + coalesce(T.icms, 0) + coalesce(T.st, 0) + OC.frete\n"
        "             - OC.valor_descontos + OC.valor_acrescimos, 2) total_ordem\n"
        "  FROM norva_mat.ordem_compra OC\n"
        "  JOIN norva_mat.fornecedor F ON F.codigo_fornecedor = OC.codigo_fornecedor\n"
        "  JOIN norva_fin.indice I ON I.codigo_indice = OC.codigo_indice\n"
        "  LEFT JOIN norva_mat.parametro_materiais PM ON PM.codigo_empresa = OC.codigo_empresa\n"
        "  LEFT JOIN norva_mat.cotacao_compra C\n"
        "    ON C.ano_processo = OC.ano_processo AND C.numero_processo = OC.numero_processo\n"
        "  LEFT JOIN norva_mat.cotacao_compra_fornecedor CF\n"
        "    ON CF.id_cotacao_compra = C.id_cotacao_compra AND CF.codigo_fornecedor = OC.codigo_fornecedor\n"
        "  LEFT JOIN norva_mat.condicao_pagamento_compra CP\n"
        "    ON CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
        "  LEFT JOIN LATERAL (\n"
        "       SELECT sum(round(IC.valor_total, 2)) subtotal,\n"
        "              sum(round(IC.quantidade * IC.valor_unitario * IC.percentual_icms / 100, 2)) icms,\n"
        "              sum(coalesce(IC.valor_icms_st, 0)) st\n"
        "         FROM norva_mat.item_compra IC\n"
        "        WHERE IC.ano_ordem_compra = OC.ano_ordem_compra\n"
        "          AND IC.numero_ordem_compra = OC.numero_ordem_compra) T ON true\n"
        " WHERE OC.ano_ordem_compra = :ano_ordem_compra::integer\n"
        "   AND OC.numero_ordem_compra = :numero_ordem_compra::integer");
}

// The name from nome_material for this supplier wins, and the material's own name fills in when
// that is null. valor adds the taxes to the line's total: 10 units at 5.00 with valor_total 50,
// IPI 10 %, ICMS 18 % and no ST give 50 + 5 + 9 + 0 = 64.
QString materiaisSql()
{
    return QStringLiteral(
        "SELECT /*PRG# 7131*/ IC.codigo_material,\n"
        "       substr(coalesce(norva_mat.nome_material(IC.codigo_material, OC.codigo_fornecedor), M.nome), 1, 100)"
        " material,\n"
        "       IC.marca, IC.quantidade, IC.codigo_unidade_medida unidade_medida, IC.valor_unitario,\n"
        "       IC.percentual_icms, IC.percentual_ipi, IC.valor_icms_st,\n"
        "       IC.valor_total + round(IC.quantidade * IC.valor_unitario * IC.percentual_ipi / 100, 2)\n"
        "         + round(IC.quantidade * IC.valor_unitario * IC.percentual_icms / 100, 2)\n"
        "         + coalesce(IC.valor_icms_st, 0) valor\n"
        "  FROM norva_mat.item_compra IC\n"
        "  JOIN norva_mat.ordem_compra OC\n"
        "    ON OC.ano_ordem_compra = IC.ano_ordem_compra AND OC.numero_ordem_compra = IC.numero_ordem_compra\n"
        "  JOIN norva_mat.material M ON M.codigo_material = IC.codigo_material\n"
        " WHERE IC.ano_ordem_compra = :ano_ordem_compra::integer\n"
        "   AND IC.numero_ordem_compra = :numero_ordem_compra::integer\n"
        "   AND IC.aprovado = 1\n"
        " ORDER BY IC.codigo_material");
}

// Instalments belong to the process and supplier, not to an order number, so the order serves only
// to find them. media repeats the average of all rows' days on each row: 30, 60 and 90 days give
// 60 everywhere. The before-post check takes it as the base of a percentage tolerance. A missing
// payment form counts as 0 days and lowers that average.
QString parcelasSql()
{
    return QStringLiteral(
        "SELECT /*PRG# 7131*/ PC.*, cast(PC.xmin as text) as row_version, FP.descricao descricao_pagamento, coalesce(FP.dias, 0) dias,\n"
        "       avg(coalesce(FP.dias, 0)) OVER () media\n"
        "  FROM norva_mat.pagamento_compra PC\n"
        "  JOIN norva_mat.ordem_compra OC\n"
        "    ON OC.ano_processo = PC.ano_processo AND OC.numero_processo = PC.numero_processo\n"
        "   AND OC.codigo_fornecedor = PC.codigo_fornecedor\n"
        "  LEFT JOIN norva_mat.forma_pagamento FP ON FP.codigo_forma_pagamento = PC.codigo_forma_pagamento\n"
        " WHERE OC.ano_ordem_compra = :ano_ordem_compra::integer\n"
        "   AND OC.numero_ordem_compra = :numero_ordem_compra::integer\n"
        " ORDER BY PC.data_vencimento");
}

// updCondicaoPagamento: the row is found by its old key, and refused when
// another buyer changed it since it was read.
db::UpdateSql updCondicaoPagamento()
{
    // Only the due date and the value reach the table; the payment form is part of the key, and
    // the joined columns are for display.
    return db::TableWrite{
        .table = "norva_mat.pagamento_compra",
        .keyFields = {"ANO_PROCESSO", "NUMERO_PROCESSO", "CODIGO_FORMA_PAGAMENTO", "CODIGO_FORNECEDOR"},
        .modifyColumns = {"DATA_VENCIMENTO", "VALOR_PARCELA"},
        .tag = "/*PRG# 7131*/"}
        .statements();
}

// The query is returned closed; its parameters are still unset until atualizaDados fills them.
std::unique_ptr<db::Query> consulta(const QString &sql)
{
    auto q = std::make_unique<db::Query>(runtime::kDataBase);
    q->sql().setText(sql);
    return q;
}

} // namespace

// The handlers set here capture this and hang on queries the object itself owns, so they go away
// together with it. They have to be in place before atualizaDados first opens the queries, or the
// first order would show without its formats.
PurchaseClosingData::PurchaseClosingData()
    : ordem_(consulta(ordemSql())), materiais_(consulta(materiaisSql())), parcelas_(consulta(parcelasSql()))
{
    parcelas_->setUpdateSql(updCondicaoPagamento());
    parcelas_->events.beforePost = [this](db::Query &q) { Q_CondicaoPagamentoBeforePost(q); };
    // Amounts with the decimals of the order's currency (the Guarani has
    // none); the order opens before its items and instalments.
    ordem_->events.afterOpen = [this](db::Query &q) {
        for (const char *f : {"SUBTOTAL", "VALOR_IPI", "TOTAL_ICMS", "TOTAL_ST", "VALOR_FRETE", "VALOR_DESCONTO",
                              "VALOR_ACRESCIMO", "TOTAL_ORDEM"})
            q.fieldByName(QLatin1String(f)).setDisplayFormat(casasDaOrdem(), true);
    };
    // Quantities and percentages keep two decimals whatever the currency; only the money columns
    // follow the order's currency.
    materiais_->events.afterOpen = [this](db::Query &q) {
        for (const char *f : {"QUANTIDADE", "PERCENTUAL_ICMS", "PERCENTUAL_IPI"})
            q.fieldByName(QLatin1String(f)).setDisplayFormat(2, true);
        for (const char *f : {"VALOR_ICMS_ST", "VALOR"})
            q.fieldByName(QLatin1String(f)).setDisplayFormat(casasDaOrdem(), true);
        // Five decimals, so that a unit price such as 0.01234 is not shown as 0.01.
        q.fieldByName(QStringLiteral("VALOR_UNITARIO")).setDisplayFormat(5, true);
    };
    parcelas_->events.afterOpen = [this](db::Query &q) {
        q.fieldByName(QStringLiteral("VALOR_PARCELA")).setDisplayFormat(casasDaOrdem(), true);
    };
}

// The currency is recognised by its description in norva_fin.indice, not by its code. Without an
// open order, or when none was found, the answer is 2.
int PurchaseClosingData::casasDaOrdem() const
{
    return ordem_->isOpen() && !ordem_->isEmpty()
               ? tavolin::purchasing::casasDaMoeda(ordem_->fieldByName(QStringLiteral("DESCRICAO")).asString())
               : 2;
}

PurchaseClosingData::~PurchaseClosingData() = default;

// The caption needs a four-digit year and one separator: "2024/153" gives 2024 from the first four
// characters and 153 from the sixth on. Text that is not a number becomes 0.
void PurchaseClosingData::atualizaDados(const QString &ordem)
{
    const db::Value ano(ordem.left(4).toInt());
    const db::Value numero(ordem.mid(5).toInt());
    // The order of this list matters: the after-open handlers of the items and instalments ask
    // casasDaOrdem, which would still answer 2 if the order were closed. Each query is closed
    // first so that it opens with the new parameters.
    for (db::Query *q : {ordem_.get(), materiais_.get(), parcelas_.get()}) {
        q->close();
        q->paramByName(QStringLiteral("ano_ordem_compra")).setValue(ano);
        q->paramByName(QStringLiteral("numero_ordem_compra")).setValue(numero);
        q->open();
    }
    // The figures' display formats are set once the order is open, after its
    // labels first showed it: they show the row again, formatted.
    if (!ordem_->isEmpty()) {
        // The record is filled in field order from the row already loaded, so the same values go
        // back and only their display changes.
        db::Record linha;
        for (int c = 0; c < ordem_->fieldCount(); ++c)
            linha.push_back(ordem_->field(c).value());
        ordem_->refreshRow(linha);
    }
}

// Calls a server function through a SELECT, hence open() although the result is not used. The text
// passed in must contain both :ano_processo and :numero_processo. No transaction is started here;
// the callers hold one on the connection of the same name.
void PurchaseClosingData::noProcesso(const QString &chamada)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(chamada);
    q.paramByName(QStringLiteral("ano_processo")).setValue(processos_->fieldByName(QStringLiteral("ANO_PROCESSO")).value());
    q.paramByName(QStringLiteral("numero_processo"))
        .setValue(processos_->fieldByName(QStringLiteral("NUMERO_PROCESSO")).value());
    q.open();
}

// Like the release and delete calls below, this is only the bare routine; the public methods wrap
// it in their transaction.
void PurchaseClosingData::gerarOrdemCompra()
{
    noProcesso(QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(:ano_processo::integer, "
                              ":numero_processo::integer)"));
}

void PurchaseClosingData::liberarOrdemCompra()
{
    noProcesso(QStringLiteral("SELECT pkg_cotacao_compra.liberar_ordem_compra(:ano_processo::integer, "
                              ":numero_processo::integer)"));
}

void PurchaseClosingData::excluirOrdemCompra()
{
    noProcesso(QStringLiteral("SELECT pkg_cotacao_compra.excluir_ordem_compra(:ano_processo::integer, "
                              ":numero_processo::integer)"));
}

// The commit is reached only if the routine returns; an exception leaves the guard uncommitted.
// The process row the map holds is not read again here, which is why the map reopens it after
// closing.
void PurchaseClosingData::fecharCompra()
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    gerarOrdemCompra();
    transacao.commit();
}

void PurchaseClosingData::liberarParaAprovacao()
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    liberarOrdemCompra();
    transacao.commit();
}

// The orders are deleted first, so the materials read afterwards reflect the reopened process.
void PurchaseClosingData::desfazerFechamento(db::Query &materiais, const QString &auditoria)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    excluirOrdemCompra();
    runtime::GravaLogAuditoria(auditoria, QStringLiteral("UPDATE"), QStringLiteral("F_CotacaoCompraDetalhe"));
    // Read again before the commit: if this read fails, the commit is not reached and the deletion
    // does not stand.
    materiais.close();
    materiais.open();
    transacao.commit();
}

// Sums what is stored in the table, so an instalment still being edited counts with its old value.
// The process and supplier come from the first instalment, and the dataset's cursor is left on
// that row. Without instalments the total is 0. Example: 333.33 + 333.33 + 333.34 = 1000.00.
double PurchaseClosingData::totalParcelas()
{
    db::Query &p = *parcelas_;
    if (p.isEmpty())
        return 0;
    p.first();
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral("SELECT /*PRG# 7131*/ round(coalesce(sum(valor_parcela), 0), 2)\n"
                                   "  FROM norva_mat.pagamento_compra\n"
                                   " WHERE numero_processo = :numero_processo::integer\n"
                                   "   AND ano_processo = :ano_processo::integer\n"
                                   "   AND codigo_fornecedor = :codigo_fornecedor::integer"));
    // The parameters bear the field names in lower case, so one list serves both sides.
    for (const char *f : {"NUMERO_PROCESSO", "ANO_PROCESSO", "CODIGO_FORNECEDOR"})
        q.paramByName(QString::fromLatin1(f).toLower()).setValue(p.fieldByName(QLatin1String(f)).value());
    q.open();
    return q.field(0).asFloat();
}

// Counts from the issue date plus the days until delivery: issued on 1 March with delivery
// forecast for 11 March and 30 days to pay, the date is 1 March + 30 + 10 = 10 April, which the
// server function may still move. Needs the order open, as year and number come from its row.
QDate PurchaseClosingData::vencimentoEsperado(int dias)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral(
        "SELECT  pkg_financeiro.vencimento_prorrogado( oc.codigo_empresa ,  oc.data_emissao + :dias_pagto::integer + "
        "(oc.previsao_entrega - oc.data_emissao) ) data_vencimento\n"
        "  FROM norva_mat.ordem_compra oc\n"
        " WHERE oc.ano_ordem_compra = :ano_ordem_compra::integer\n"
        "   AND oc.numero_ordem_compra = :numero_ordem_compra::integer"));
    q.paramByName(QStringLiteral("dias_pagto")).setValue(db::Value(dias));
    for (const char *f : {"ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA"})
        q.paramByName(QString::fromLatin1(f).toLower()).setValue(ordem_->fieldByName(QLatin1String(f)).value());
    q.open();
    return q.field(0).asDate();
}

// Takes the company from the process row, whereas vencimentoEsperado takes it from the order, so
// this one works without an open order but not without setProcessos.
QDate PurchaseClosingData::vencimentoProrrogado(const QDate &data)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral("SELECT  pkg_financeiro.vencimento_prorrogado( :codigo_empresa::integer ,  "
                                   ":data_vencimento::date ) data_vencimento"));
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(processos_->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    q.paramByName(QStringLiteral("data_vencimento")).setValue(db::DataType::Date, db::Value(data));
    q.open();
    return q.field(0).asDate();
}

// An unchanged due date returns at once, so editing only the value costs no query and meets no
// tolerance check. This relies on vDataOld being set when the editor opens; nothing here sets it,
// and a date left from another row would be compared instead.
void PurchaseClosingData::Q_CondicaoPagamentoBeforePost(db::Query &q)
{
    const QDate digitada = q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDate();
    if (digitada == vDataOld)
        return;
    const QDate esperada = vencimentoEsperado(int(q.fieldByName(QStringLiteral("DIAS")).asInteger()));
    // The distance counts in both directions: with 10 April expected, 7 April and 13 April both
    // deviate by 3 days.
    const int desvio = int(std::abs(esperada.daysTo(digitada)));
    const QString tipo = parametros_->fieldByName(QStringLiteral("TIPO_TOLERANCIA_PRAZO_PAGTO")).asString();
    const double tolerancia = parametros_->fieldByName(QStringLiteral("VALOR_TOLERANCIA_PRAZO_PAGTO")).asFloat();
    if (const auto recusa =
            foraDaTolerancia(tipo, tolerancia, q.fieldByName(QStringLiteral("MEDIA")).asFloat(), desvio))
        ui::refuse(*recusa, ui::MessageKind::Warning);
    // Done last, so the tolerance is measured on the date the buyer typed and the moved date is
    // the one that gets posted.
    q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(db::Value(vencimentoProrrogado(digitada)));
}

// Only "D" means days; any other type, an empty one included, makes the value a percentage of the
// average days. With 10 % and an average of 60 the limit is 6 days: a deviation of 6 passes and 7
// is refused. A tolerance of 0 accepts just the expected date.
std::optional<QString> PurchaseClosingData::foraDaTolerancia(const QString &tipo, double valor, double mediaDias,
                                                             int desvioDias)
{
    const bool emDias = tipo == QLatin1String("D");
    const double tolerancia = emDias ? valor : valor * mediaDias / 100;
    if (tolerancia >= desvioDias)
        return std::nullopt;
    // The message quotes the configured figure, "10 %" in that example, not the 6 days worked out
    // from it.
    return QStringLiteral("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância "
                          "parametrizado (") +
           QString::number(valor) + (emDias ? QStringLiteral(" dias") : QStringLiteral(" %")) +
           QStringLiteral(") nos parâmetros de Compra.");
}

} // namespace tavolin::purchasing
