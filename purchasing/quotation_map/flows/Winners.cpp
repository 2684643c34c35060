/*
 * Refuses or carries out the settling of a quotation's winners. Two of the checks hand their
 * finding back to the caller, as a text or a material name, while the minimum-participants check
 * throws with the message for the buyer. Determining and cancelling differ only in the server
 * function called, its parameters and an optional last check, so both go through emTransacao. The
 * class keeps no state: what must outlive a call is in the database or in the QuotationMapData
 * passed in.
 */
#include "Winners.h"

#include "purchasing/quotation_map/data/QuotationMapData.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction_guard.h"
#include "runtime/module_names.h"

#include <functional>
#include <stdexcept>

using namespace tavolin;

namespace quotation_map {

namespace {

QString materialSemValorSql()
{
    // Sums each material's total over all participants, so one price is enough to clear it: totals
    // of 0 and 0 report the material, 0 and 12.50 do not. The coalesce makes a material whose
    // totals are all null count as 0. Grouping by code as well as name keeps two materials with
    // the same name apart.
    return QStringLiteral("SELECT /*PRG# 7131*/ M.nome\n"
                          "  FROM norva_mat.cotacao_compra_material CM\n"
                          "  JOIN norva_mat.cotacao_compra_fornecedor CF\n"
                          "    ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
                          "  JOIN norva_mat.material M ON M.codigo_material = CM.codigo_material\n"
                          " WHERE CF.id_cotacao_compra = :id_cotacao_compra::integer\n"
                          " GROUP BY CM.codigo_material, M.nome\n"
                          "HAVING coalesce(sum(CM.valor_total), 0) = 0\n"
                          " ORDER BY CM.codigo_material\n"
                          " LIMIT 1");
}

// The minimum counts only participants that quoted. The server keeps every
// participant's total, 0 (or its freight) before any price, so a quoting
// participant is one with an item of some value, as a material with a value
// is one whose items add up to more than nothing.
QString participantesExigidosSql()
{
    // The highest participant total picks the range, both ends included; where ranges overlap, the
    // one with the lowest valor_inicial wins.
    return QStringLiteral(
        "SELECT /*PRG# 7131*/ P.quantidade_participante,\n"
        "       (SELECT count(*) FROM norva_mat.cotacao_compra_fornecedor CF\n"
        "         WHERE CF.id_cotacao_compra = :id_cotacao_compra::integer\n"
        "           AND EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material CM\n"
        "                        WHERE CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor\n"
        "                          AND CM.valor_total <> 0)) participantes\n"
        "  FROM norva_mat.parametro_cotacao_participante P\n"
        " WHERE P.id_parametro_materiais = :id_parametro_materiais::integer\n"
        "   AND (SELECT coalesce(max(valor_total), 0) FROM norva_mat.cotacao_compra_fornecedor\n"
        "         WHERE id_cotacao_compra = :id_cotacao_compra::integer)\n"
        "       BETWEEN P.valor_inicial AND P.valor_final\n"
        " ORDER BY P.valor_inicial\n"
        " LIMIT 1");
}

// Runs the server's work and reads the materials again in one transaction
// on the main connection; verifica may still refuse before the commit.
void emTransacao(purchasing::QuotationMapData &dados, int participantes, const QString &chamada,
                 const std::function<void(db::Query &)> &parametros, const std::function<void()> &verifica)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    db::Statement trabalho(runtime::kDataBase, chamada);
    parametros(trabalho.query());
    trabalho.open();
    // Read after the server's work and before the commit, so that verifica examines the winners
    // just determined.
    dados.MontaConsultaMateriais(participantes);
    // An exception thrown here skips the commit below. An empty function means there is nothing to
    // check.
    if (verifica)
        verifica();
    transacao.commit();
}

// The first material the determination left without a winner.
void verificaRastreados(purchasing::QuotationMapData &dados)
{
    db::Query &m = dados.Q_Material();
    // Moves the dataset's own cursor, and stops at the first row whose VENCEDOR is 0 or less.
    for (m.first(); !m.eof(); m.next())
        if (m.fieldByName(QStringLiteral("VENCEDOR")).asInteger() <= 0)
            throw std::runtime_error(
                (QStringLiteral("ATENÇÃO. Não foi possível obter o Vendedor para o Material (") +
                 m.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asString() + QLatin1Char('-') +
                 m.fieldByName(QStringLiteral("NOME_MATERIAL")).asString() +
                 QStringLiteral(", não há fornecedor(es) informado(s) com homologação BRC Vigente."))
                    .toStdString());
    m.first();
}

} // namespace

QString Winners::participantesAbertos(const QStringList &razoesSociais)
{
    if (razoesSociais.isEmpty())
        return {};
    // Only the joined names are put in upper case: "Alfa" and "Beta" give "ALFA; BETA" inside the
    // unchanged sentence.
    return QStringLiteral("Os participantes (") + razoesSociais.join(QStringLiteral("; ")).toUpper() +
           QStringLiteral(") ainda não encerraram a cotação !");
}

std::optional<QString> Winners::materialSemValor(const db::Value &idCotacao)
{
    db::Statement q(runtime::kDataBase, materialSemValorSql(), {{"id_cotacao_compra", idCotacao}});
    // No row means that no material adds up to 0, which the caller can tell apart from a material
    // with an empty name.
    if (!q.open())
        return std::nullopt;
    return q.first().toString();
}

void Winners::verificaMinimoParticipantes(const db::Value &idParametroMateriais, const db::Value &idCotacao)
{
    db::Statement participantes(runtime::kDataBase, participantesExigidosSql(),
                                {{"id_cotacao_compra", idCotacao}, {"id_parametro_materiais", idParametroMateriais}});
    // Without a range that holds the highest total there is no minimum to enforce, and the check
    // passes.
    if (!participantes.open())
        return;
    db::Query &q = participantes.query();
    const qint64 exigidos = q.field(0).asInteger();
    // With a range of 1000 to 5000 asking for 3 and a highest total of 1200, two quoting
    // participants are refused and three pass.
    if (q.field(1).asInteger() < exigidos)
        throw std::runtime_error(QStringLiteral("ATENÇÃO. De acordo com o valor das cotações deste processo será "
                                                "necessário haver %1 fornecedores participantes. Por favor, adicione "
                                                "mais participantes ao processo para prosseguir")
                                     .arg(exigidos)
                                     .toStdString());
}

void Winners::apura(purchasing::QuotationMapData &dados, int participantes)
{
    // The winners compare what the stored currencies ask for, whatever the
    // materials on screen were opened with.
    dados.verificaConversao();
    emTransacao(
        dados, participantes,
        QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(:id_cotacao_compra::integer, :data_base::date, "
                       ":converter)"),
        [&](db::Query &q) {
            q.paramByName(QStringLiteral("id_cotacao_compra")).setValue(dados.idCotacao());
            // The base date is the opening date in the current row of the process dataset, so that
            // row must be the quotation being settled.
            q.paramByName(QStringLiteral("data_base"))
                .setValue(db::DataType::Date, dados.processos().fieldByName(QStringLiteral("DATA_ABERTURA")).value());
            q.paramByName(QStringLiteral("converter")).setValue(db::Value(dados.converter()));
        },
        [&] {
            // The tracked items are counted only where the standard is in use.
            if (dados.usaNormativaBrc() && dados.itensRastreados() > 0)
                verificaRastreados(dados);
        });
}

void Winners::cancela(purchasing::QuotationMapData &dados, int participantes)
{
    // The empty last argument leaves out the final check: cancelling commits once the materials
    // are read again.
    emTransacao(
        dados, participantes,
        QStringLiteral("SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(:id_cotacao_compra::integer)"),
        [&](db::Query &q) { q.paramByName(QStringLiteral("id_cotacao_compra")).setValue(dados.idCotacao()); }, {});
}

} // namespace quotation_map
