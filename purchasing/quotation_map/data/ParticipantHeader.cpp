/*
 * Looks up and computes the values of a participant's header and saves it. While the header is
 * edited, the field exits query the database and write descriptions, discount and total into the
 * same dataset. Saving has two halves around the dataset's post: the first fills the stored codes
 * and may refuse, the second writes the row and adjusts the orders in one transaction. The first
 * half also returns the converter flag that the materials are read with.
 */
#include "ParticipantHeader.h"

#include "price_sql.h"

#include "map_sql.h"
#include "QuotationMapData.h"
#include "platform/db/statement.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

using namespace tavolin;

namespace tavolin::purchasing {

namespace sql = quotation_map::sql;
using quotation_map::totalFornecedorSql;

namespace {

const QString kMoeda = QStringLiteral("select /*PRG#7131*/ descricao, cifra from norva_fin.indice\n"
                                      " where codigo_indice = :codigo_moeda::integer");

// A condition stored without supplier (NULL, or 0 as some editors write it) is global.
const QString kCondicaoPagamento =
    QStringLiteral("select /*PRG#7131*/ id_condicao_pagamento_compra, descricao, desconto\n"
                   "  from norva_mat.condicao_pagamento_compra\n"
                   " where id_condicao_pagamento_compra = :id_condicao_pagamento_compra::integer\n"
                   "   and (coalesce(codigo_fornecedor, 0) = 0 or codigo_fornecedor = :codigo_fornecedor::integer)");

// In numbers, so the amounts stay exact.
// "N" when every participant, this one with the currency being saved,
// quotes in one currency.
const QString kConverter =
    QStringLiteral("select /*PRG#7131*/ case count(distinct codigo_moeda) when 1 then 'N' else 'S' end converter\n"
                   "  from (select codigo_moeda from norva_mat.cotacao_compra_fornecedor\n"
                   "         where id_cotacao_compra = :id_cotacao_compra::integer\n"
                   "           and id_cotacao_compra_fornecedor <> :id_cotacao_compra_fornecedor::integer\n"
                   "        union all\n"
                   "        select :moeda_atual::integer) m");

// The purchase first, as every write on a quotation; then the server's rule
// that no header changes (no participant reopens) once there is a winner,
// read after the buyer before committed.
const QString kTravaCotacao =
    QStringLiteral("select pkg_cotacao_compra.trava_sem_vencedor(:id_cotacao_compra::integer)");

const QString kAlteraOrdemCompra =
    QStringLiteral("select pkg_cotacao_compra.alterar_ordem_compra(:ano_processo::integer, :numero_processo::integer)");

const QString kAtualizaTipoEnvio = QStringLiteral("UPDATE /*PRG#7131*/ norva_mat.fornecedor\n"
                                                  "   SET forma_envio_cotacao = :tipo \n"
                                                  " WHERE codigo_fornecedor = :codigo_fornecedor::integer ");

const QString kPesquisaMoedas = QStringLiteral("SELECT  /*PRG#7131*/ codigo_indice \"Código\", descricao \"Descrição\" FROM "
                                              "NORVA_FIN.INDICE");
const QString kPesquisaLocaisEntrega = QStringLiteral(
    "SELECT sequencial_local_entrega \"Código\", descricao_local \"Descrição\" FROM NORVA_MAT.LOCAL_ENTREGA ");
const QString kPesquisaLocalProcesso = QStringLiteral(
    "SELECT /*PRG#7131*/ SEQUENCIAL_LOCAL_ENTREGA \"Código\", DESCRICAO_LOCAL \"Descrição\" FROM "
    "NORVA_MAT.LOCAL_ENTREGA");

db::Field &campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome));
}

// Compares as text, so a field typed over with the same value counts as unchanged.
bool mudou(db::Query &q, const char *nome)
{
    const db::Field &f = campo(q, nome);
    return f.value().toString() != f.oldValue().toString();
}

// A description that starts with "%" gives "P"; anything else, an empty one included, gives "V".
QString tipo(db::Query &q, const char *descricao)
{
    return campo(q, descricao).asString().startsWith(QLatin1Char('%')) ? QStringLiteral("P") : QStringLiteral("V");
}

} // namespace

// The order is a contract with the two conversions below: item 0 is "I", item 1 is "E" and item 2
// is "W". A new format has to go at the end and into both of them.
QStringList ParticipantHeaderData::CarregaFormatosEnvio(bool utilizaProcessoWeb)
{
    QStringList formatos{QStringLiteral("Impresso"), QStringLiteral("E-Mail")};
    if (utilizaProcessoWeb)
        formatos << QStringLiteral("Web");
    return formatos;
}

QString ParticipantHeaderData::formatoEnvio(int indice)
{
    return indice == 0 ? QStringLiteral("I") : indice == 1 ? QStringLiteral("E") : QStringLiteral("W");
}

// Only the first character counts, and in upper case: "E" gives 1, while an empty code or an
// unknown letter gives -1.
int ParticipantHeaderData::indiceFormatoEnvio(const QString &codigo, bool utilizaProcessoWeb)
{
    const QChar primeiro = codigo.isEmpty() ? QChar() : codigo.front();
    switch (primeiro.unicode()) {
    case 'E':
        return 1;
    case 'I':
        return 0;
    case 'W':
        // Without the portal the list ends at item 1, so a stored "W" shows as E-Mail instead of
        // pointing past the end.
        return utilizaProcessoWeb ? 2 : 1;
    default:
        return -1;
    }
}

void ParticipantHeaderData::AtualizaTipoEnvioFornecedor(const QString &tipo, double codigoFornecedor)
{
    // Goes to the supplier's own row at once, apart from the participant's post and its
    // transaction.
    db::Statement(runtime::kDataBase, kAtualizaTipoEnvio,
                  {{"tipo", tipo}, {"codigo_fornecedor", db::Value(codigoFornecedor)}})
        .exec();
}

void ParticipantHeaderData::moedaAlterada(db::Query &participante)
{
    // Setting a field needs a dataset in edit; merely passing through the control must not start
    // one.
    if (participante.state() != db::Query::State::Edit)
        return;
    db::Statement c(runtime::kDataBase, kMoeda, {{"codigo_moeda", campo(participante, "CODIGO_MOEDA").value()}});
    c.open();
    db::Query &moeda = c.query();
    // The check comes before both assignments, so a refused currency leaves the old description
    // and symbol in place.
    if (moeda.isEmpty())
        ui::refuse(QStringLiteral("Moeda não localizada!"), ui::MessageKind::Error);
    campo(participante, "DESCRICAO_MOEDA").setValue(moeda.fieldByName(QStringLiteral("descricao")).value());
    campo(participante, "CIFRA_MOEDA").setValue(moeda.fieldByName(QStringLiteral("cifra")).value());
}

QString ParticipantHeaderData::DescricaoLocal(const db::Value &sequencialLocalEntrega)
{
    return runtime::BuscaValor(QStringLiteral("norva_mat.local_entrega"), QStringLiteral("descricao_local"),
                               QStringLiteral("sequencial_local_entrega"), sequencialLocalEntrega)
        .toString();
}

// Unlike the currency, a place is not refused here: the description simply takes the text the
// look-up gives.
void ParticipantHeaderData::localEntregaAlterado(db::Query &participante)
{
    if (participante.state() != db::Query::State::Edit)
        return;
    campo(participante, "DESCRICAO_LOCAL")
        .setValue(DescricaoLocal(campo(participante, "SEQUENCIAL_LOCAL_ENTREGA").value()));
}

void ParticipantHeaderData::condicaoPagamentoAlterada(db::Query &participante, const db::Value &anterior)
{
    if (participante.state() != db::Query::State::Edit)
        return;
    const db::Value condicao = campo(participante, "ID_CONDICAO_PAGAMENTO_COMPRA").value();
    // Zero means no condition, just as null does. Only the description is emptied; discount and
    // total stay as they are.
    if (condicao.isNull() || condicao.toDouble() == 0) {
        campo(participante, "DESCRICAO_CONDICAO_PAGAMENTO").clear();
        return;
    }
    db::Statement c(runtime::kDataBase, kCondicaoPagamento,
                    {{"id_condicao_pagamento_compra", condicao},
                     {"codigo_fornecedor", campo(participante, "CODIGO_FORNECEDOR").value()}});
    c.open();
    db::Query &q = c.query();
    if (q.isEmpty())
        ui::refuse(QStringLiteral("Prazo Pagamento não localizado para o Fornecedor!"), ui::MessageKind::Error);
    campo(participante, "DESCRICAO_CONDICAO_PAGAMENTO").setValue(q.fieldByName(QStringLiteral("descricao")).value());
    const db::Field &desconto = q.fieldByName(QStringLiteral("desconto"));
    // The discount is taken over only when the condition really changed, so leaving the combo
    // untouched keeps a discount the buyer typed. Going from condition 3 to 7, where 7 has a
    // discount of 5, sets 5 and "%"; entering and leaving on 7 sets nothing. A condition with no
    // discount leaves the present one alone.
    if (condicao.toString() != anterior.toString() && desconto.asFloat() > 0) {
        campo(participante, "DESCONTO").setValue(desconto.value());
        campo(participante, "DESCRICAO_TIPO_DESCONTO").setValue(QStringLiteral("%"));
    }
    // Has to follow the discount, because the total is computed from the values now in the
    // dataset.
    ValorTotalFornecedor(participante);
}

// The header's amounts are sent as parameters from the dataset, so freight, surcharge and discount
// count as typed, before they are saved. The database does the sum and the result goes back into
// the dataset.
void ParticipantHeaderData::ValorTotalFornecedor(db::Query &participante)
{
    // A row being inserted is left in that state; only a dataset in neither state is put in edit.
    if (!quotation_map::isEditing(participante))
        participante.edit();
    db::Statement c(runtime::kDataBase, totalFornecedorSql(),
                    {{"valor_frete", campo(participante, "VALOR_FRETE").value()},
                     {"acrescimo", campo(participante, "ACRESCIMO").value()},
                     {"tipo_acrescimo", campo(participante, "DESCRICAO_TIPO_ACRESCIMO").value()},
                     {"desconto", campo(participante, "DESCONTO").value()},
                     {"tipo_desconto", campo(participante, "DESCRICAO_TIPO_DESCONTO").value()},
                     {"id_cotacao_compra_fornecedor", campo(participante, "ID_COTACAO_COMPRA_FORNECEDOR").value()}});
    c.open();
    db::Query &total = c.query();
    campo(participante, "VALOR_TOTAL").setValue(total.field(0).value());
}

// Runs inside the dataset's beforePost, so an exception from here stops the post and the caller
// gets no converter.
QString ParticipantHeaderData::antesDeGravar(db::Query &participante, int indiceFormato, const ProcessoMapa &processo)
{
    // The currency comes from the dataset because the stored row may still hold the one before
    // this edit. If the others quote in 1 and this participant moves from 1 to 2, two distinct
    // currencies are counted and the answer is "S"; moving back to 1 gives "N".
    db::Statement c(runtime::kDataBase, kConverter,
                    {{"id_cotacao_compra", campo(participante, "ID_COTACAO_COMPRA").value()},
                     {"id_cotacao_compra_fornecedor", campo(participante, "ID_COTACAO_COMPRA_FORNECEDOR").value()},
                     {"moeda_atual", campo(participante, "CODIGO_MOEDA").value()}});
    const QString converter = c.first().toString();
    campo(participante, "FORMATO_ENVIO").setValue(formatoEnvio(indiceFormato));
    campo(participante, "TIPO_DESCONTO").setValue(tipo(participante, "DESCRICAO_TIPO_DESCONTO"));
    campo(participante, "TIPO_ACRESCIMO").setValue(tipo(participante, "DESCRICAO_TIPO_ACRESCIMO"));
    const db::Field &encerrada = campo(participante, "ENCERRADA");
    const db::Field &validade = campo(participante, "DATA_VALIDADE");
    // Applies only to a changed record marked as closed that has a validity date. The server's
    // date decides, not the workstation's, and a validity of today still passes.
    if (runtime::RegistroAlterado(&participante) && !encerrada.isNull() && encerrada.asInteger() == 1 &&
        !validade.isNull() && validade.asDate() < runtime::DataHoraServidor().date()) {
        ui::showMessage(QStringLiteral("A Data de Validade deve ser maior ou igual a data atual! "),
                        ui::MessageKind::Error);
        // Reopens the participant in the dataset before stopping, so the refused closing does not
        // stay behind on the header.
        campo(participante, "ENCERRADA").setValue(db::Value(0));
        ui::Abort();
    }
    // An early answer with a clear message; the locking call in aposGravar decides again inside
    // the transaction, in case a winner appears in between.
    VerificaCotacaoEncerrada(processo);
    return converter;
}

void ParticipantHeaderData::aposGravar(db::Query &participante, const ProcessoMapa &processo)
{
    // Taken before the updates are applied and committed, so the comparison does not depend on
    // what those do to the old values.
    const bool ajustaOrdens =
        mudou(participante, "PRAZO_ENTREGA") || mudou(participante, "ID_CONDICAO_PAGAMENTO_COMPRA");
    try {
        db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
        // Comes first, so an error raised here stops the save before the row or any order is
        // written.
        db::Statement(runtime::kDataBase, kTravaCotacao, {{"id_cotacao_compra", db::Value(processo.idCotacaoCompra)}})
            .open();
        participante.applyUpdates();
        const db::Value ano(processo.anoProcesso);
        const db::Value numero(processo.numeroProcesso);
        // The orders are looked for only when delivery days or condition changed; open() tells
        // whether a row came back.
        if (ajustaOrdens && db::Statement(runtime::kDataBase, sql::existeOrdemCompra(),
                                          {{"ano_processo", ano}, {"numero_processo", numero}})
                                .open())
            db::Statement(runtime::kDataBase, kAlteraOrdemCompra, {{"ano_processo", ano}, {"numero_processo", numero}})
                .open();
        transacao.commit();
    } catch (...) {
        // The guard belongs to the try block and is already gone here, so the dataset returns to
        // edit outside the transaction.
        participante.edit();
        throw;
    }
    // Reached only after the server has committed; settling the cached changes earlier would lose
    // them if the commit failed.
    participante.commitUpdates();
}

void ParticipantHeaderData::VerificaCotacaoEncerrada(const ProcessoMapa &processo)
{
    if (db::Statement(runtime::kDataBase, sql::existeVencedor(),
                      {{"id_cotacao_compra", db::Value(processo.idCotacaoCompra)}})
            .open())
        ui::refuse(QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"),
                   ui::MessageKind::Information);
}

QString ParticipantHeaderData::pesquisaMoedas()
{
    return kPesquisaMoedas;
}

QString ParticipantHeaderData::pesquisaLocaisEntrega()
{
    return kPesquisaLocaisEntrega;
}

QString ParticipantHeaderData::pesquisaLocalProcesso()
{
    return kPesquisaLocalProcesso;
}

} // namespace tavolin::purchasing
