/*
 * Detaches purchase requisitions from a process and brings the quotation's item rows into line
 * with what is left. The screen first asks whether several requisitions hold the material: if so,
 * one is picked from the search text and its number parsed back into year and sequence; if not,
 * the whole material is removed. Those answers are read outside the lock, so both removals lock
 * the quotation, check for a winner and count again before they commit. The class keeps no state:
 * everything comes in through the process and material codes, and a count that no longer fits what
 * the buyer saw ends in a stale-row error.
 */
#include "QuotationRequisitionsData.h"

#include "platform/db/statement.h"
#include "runtime/module_names.h"

#include "platform/db/transaction_guard.h"
#include "platform/ui/prompt.h"

#include <QRegularExpression>

namespace tavolin::purchasing {

namespace {

// An aggregate without grouping returns one row even when nothing matches, so the count reads as 0
// and the result is never empty.
const QString kContaSolicitacoes = QStringLiteral("select /*PRG#7131*/ count(*)\n"
                                                   "  from norva_mat.solicitacao_compra\n"
                                                   " where ano_processo = :ano_processo::integer\n"
                                                   "   and numero_processo = :numero_processo::integer\n"
                                                   "   and codigo_material = :codigo_material::integer");

// Selected for the function's effect: the statement is opened and its result is not read.
const QString kTravaCotacao = QStringLiteral("select pkg_cotacao_compra.trava_cotacao(:id_cotacao_compra::integer)");

// The boolean becomes 1 or 0 to be read as an integer. A null answer falls to the else branch and
// counts as no winner.
const QString kPossuiVencedor = QStringLiteral(
    "select case when pkg_cotacao_compra.possui_vencedor(:id_cotacao_compra::integer) then 1 else 0 end");

// Only while it still belongs to this process.
const QString kDesvinculaSolicitacao = QStringLiteral("update /*PRG#7131*/ norva_mat.solicitacao_compra\n"
                                                      "   set ano_processo = null, numero_processo = null\n"
                                                      " where ano_solicitacao = :ano_solicitacao::integer\n"
                                                      "   and numero_solicitacao = :numero_solicitacao::integer\n"
                                                      "   and ano_processo = :ano_processo::integer\n"
                                                      "   and numero_processo = :numero_processo::integer");

// The requested quantities of the item rows follow the requisitions left.
const QString kGeraCotacao = QStringLiteral(
    "select /*PRG#7131*/ pkg_cotacao_compra_material.gera_cotacao_material(:id_cotacao_compra::integer, 'M',\n"
    "  :codigo_material::integer)");

// Keyed by process and material instead of by requisition, so one statement detaches all that hold
// the material.
const QString kDesvinculaMaterial = QStringLiteral("update /*PRG#7131*/ norva_mat.solicitacao_compra\n"
                                                   "   set ano_processo = null, numero_processo = null\n"
                                                   " where ano_processo = :ano_processo::integer\n"
                                                   "   and numero_processo = :numero_processo::integer\n"
                                                   "   and codigo_material = :codigo_material::integer");

const QString kExcluiItens =
    QStringLiteral("select /*PRG#7131*/ norva_mat.exclui_material_cotacao(:id_cotacao_compra::integer,\n"
                   "                                                      :codigo_material::integer)");

// Under the process lock, and never once the quotation has a winner.
void travaSemVencedor(const ProcessoMapa &processo)
{
    // The lock comes before the winner check; checked first, a winner could be settled between the
    // answer and the removal. Callers must already have their transaction open.
    db::Statement(runtime::kDataBase, kTravaCotacao, {{"id_cotacao_compra", db::Value(processo.idCotacaoCompra)}}).open();
    // Callers get no result to test and go straight on to write, so the refusal has to leave by
    // exception, which also skips their commit.
    if (db::Statement(runtime::kDataBase, kPossuiVencedor, {{"id_cotacao_compra", db::Value(processo.idCotacaoCompra)}})
            .first()
            .toInteger() == 1)
        ui::refuse(QStringLiteral("A cotação já possui vencedor: cancele a apuração antes de excluir solicitações."),
                   ui::MessageKind::Error);
}

qint64 solicitacoes(const ProcessoMapa &processo, const db::Value &codigoMaterial)
{
    // Called without the lock for the screen's choice and again under it by both removals; the
    // count taken under the lock decides.
    return db::Statement(runtime::kDataBase, kContaSolicitacoes,
                         {{"ano_processo", db::Value(processo.anoProcesso)},
                          {"numero_processo", db::Value(processo.numeroProcesso)},
                          {"codigo_material", codigoMaterial}})
        .first()
        .toInteger();
}

// Every participant's item row of the material; the server then takes their
// totals off the participants' totals.
void excluiItens(const ProcessoMapa &processo, const db::Value &codigoMaterial)
{
    db::Statement(runtime::kDataBase, kExcluiItens,
                  {{"codigo_material", codigoMaterial}, {"id_cotacao_compra", db::Value(processo.idCotacaoCompra)}})
        .exec();
}

} // namespace

bool QuotationRequisitionsData::variasSolicitacoes(const ProcessoMapa &processo, const db::Value &codigoMaterial)
{
    // A count of 0 or 1 gives false and leads the screen to excluiMaterial; from 2 on it offers
    // the search.
    return solicitacoes(processo, codigoMaterial) > 1;
}

QString QuotationRequisitionsData::pesquisaSolicitacoes(const ProcessoMapa &processo, qint64 codigoMaterial)
{
    // The search takes finished text, so the codes go in as digits made by QString::number and no
    // quoting is needed. In PostgreSQL, to_char with '0000' keeps a leading blank for the sign, so
    // year 2024 and number 15 come out as " 2024/15".
    return QStringLiteral("SELECT /*PRG#7131*/ substr(to_char(S.ano_solicitacao, '0000') || '/' || "
                          "S.numero_solicitacao, 1, 20) \"Número\",\n"
                          "       S.data \"Data\", S.quantidade \"Quantidade\"\n"
                          "  FROM norva_mat.solicitacao_compra S\n"
                          "  LEFT JOIN norva_rh.funcionario F ON F.codigo_funcionario = S.codigo_funcionario\n"
                          " WHERE S.codigo_material = %1\n"
                          "   AND S.ano_processo = %2\n"
                          "   AND S.numero_processo = %3")
        .arg(QString::number(codigoMaterial), QString::number(processo.anoProcesso),
             QString::number(processo.numeroProcesso));
}

bool QuotationRequisitionsData::numeroSolicitacao(const QString &numero, int &ano, int &sequencial)
{
    // The outer blanks are allowed because the search's own text starts with one: " 2024/15" gives
    // year 2024 and number 15.
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,4})/(\\d+)\\s*$"));
    const QRegularExpressionMatch m = formato.match(numero);
    bool anoOk = false;
    bool numeroOk = false;
    if (m.hasMatch()) {
        ano = m.captured(1).toInt(&anoOk);
        // The pattern does not limit the digits of the number, so toInt can still fail:
        // "2024/99999999999" matches but overflows an int, and the result is false with ano
        // already written. Without a match neither output is touched. Callers must test the result
        // before using them.
        sequencial = m.captured(2).toInt(&numeroOk);
    }
    return anoOk && numeroOk;
}

void QuotationRequisitionsData::desvinculaSolicitacao(const ProcessoMapa &processo, const db::Value &codigoMaterial,
                                                      int anoSolicitacao, int numeroSolicitacao)
{
    // The guard and the statements name the same database. Detaching comes before counting, so the
    // count covers what remains: of two requisitions, taking one out leaves 1 and the item rows
    // are generated again, while 0 left deletes them.
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    travaSemVencedor(processo);
    // Another buyer took it out since the search read it.
    if (db::Statement(runtime::kDataBase, kDesvinculaSolicitacao,
                      {{"ano_solicitacao", db::Value(anoSolicitacao)},
                       {"numero_solicitacao", db::Value(numeroSolicitacao)},
                       {"ano_processo", db::Value(processo.anoProcesso)},
                       {"numero_processo", db::Value(processo.numeroProcesso)}})
            .exec() == 0)
        throw db::DatabaseError::staleRow();
    // Decided here, under the lock: when another buyer took the material's
    // other requisitions out meanwhile, this was its last one and the
    // material leaves the quotation.
    if (solicitacoes(processo, codigoMaterial) > 0)
        db::Statement(runtime::kDataBase, kGeraCotacao,
                      {{"id_cotacao_compra", db::Value(processo.idCotacaoCompra)}, {"codigo_material", codigoMaterial}})
            .open();
    else
        excluiItens(processo, codigoMaterial);
    // Reached after every step has succeeded; an exception on the way skips it, so the detachment
    // is not committed without the matching change to the item rows.
    transacao.commit();
}

void QuotationRequisitionsData::excluiMaterial(const ProcessoMapa &processo, const db::Value &codigoMaterial)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    travaSemVencedor(processo);
    // The buyer saw one requisition: one another buyer added since is not
    // taken out unseen.
    if (solicitacoes(processo, codigoMaterial) > 1)
        throw db::DatabaseError::staleRow();
    // The number of rows changed is not checked. If another buyer already took the last
    // requisition out, the count is 0, this changes nothing and the item rows are still deleted
    // below.
    db::Statement(runtime::kDataBase, kDesvinculaMaterial,
                  {{"ano_processo", db::Value(processo.anoProcesso)},
                   {"numero_processo", db::Value(processo.numeroProcesso)},
                   {"codigo_material", codigoMaterial}})
        .exec();
    excluiItens(processo, codigoMaterial);
    transacao.commit();
}

} // namespace tavolin::purchasing
