/*
 * Turns a participant's quotation from open to closed or back, with the direction taken from the
 * ENCERRADA value in the caller's dataset. EncerrarCotacao first checks that dataset, then
 * re-reads the flag from the table through the helpers below, and only posts when the two still
 * agree. The helpers query by participant id and never touch the dataset, except for
 * desatualizado, which cancels its edit and leaves.
 */
#include "ParticipantClosing.h"

#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "platform/db/statement.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/module_names.h"

using namespace tavolin;

namespace quotation_map {

namespace {

// Both callers' SQL must name its parameter Id_Cotacao_Compra_Fornecedor, the only one bound here.
// They read a null result as "nothing found".
db::Value primeiroValor(const QString &sql, const db::Value &idParticipante)
{
    return db::Statement(runtime::kDataBase, sql, {{"Id_Cotacao_Compra_Fornecedor", idParticipante}}).first();
}

// ENCERRADA as stored now: closed only when it is 1.
bool encerradaGravada(const db::Value &idParticipante)
{
    const db::Value v = primeiroValor(QStringLiteral(" select CF.Encerrada from norva_mat.cotacao_compra_fornecedor CF \n"
                                                     " where CF.Id_Cotacao_Compra_Fornecedor = "
                                                     ":Id_Cotacao_Compra_Fornecedor::integer "),
                                      idParticipante);
    return !v.isNull() && v.toInteger() == 1;
}

// Selects a constant with limit 1 because only the existence of a row matters: one match gives 1
// and so true, none gives null and so false. An item whose valor_total is null or 0 fails the
// comparison and does not count.
bool temItemPrecificado(const db::Value &idParticipante)
{
    return !primeiroValor(QStringLiteral("select /*PRG#7131*/ 1 from norva_mat.cotacao_compra_material\n"
                                         " where id_cotacao_compra_fornecedor = :Id_Cotacao_Compra_Fornecedor::integer\n"
                                         "   and valor_total > 0\n"
                                         " limit 1"),
                          idParticipante)
                .isNull();
}

// The screen read one state, another buyer stored the other: told to
// read the process again, the buyer's edit is dropped.
[[noreturn]] void desatualizado(db::Query &participante, const QString &mensagem)
{
    // Abort does not return, so the cancel has to come before it.
    ui::showMessage(mensagem, ui::MessageKind::Error);
    participante.cancel();
    ui::Abort();
}

} // namespace

// Reads the dataset, not the table, with the same "1 is closed, null is open" test as
// encerradaGravada, so that the two answers can be compared.
bool ParticipantClosing::encerrado(db::Query &participante)
{
    const db::Field &f = participante.fieldByName(QStringLiteral("ENCERRADA"));
    return !f.isNull() && f.asInteger() == 1;
}

void ParticipantClosing::EncerrarCotacao(db::Query &participante)
{
    const auto vazio = [&](const char *nome) { return participante.fieldByName(QLatin1String(nome)).isNull(); };
    if (vazio("ID_CONDICAO_PAGAMENTO_COMPRA") || vazio("PRAZO_ENTREGA"))
        ui::refuse(QStringLiteral("É necessário informar os Prazos! "), ui::MessageKind::Error);
    const db::Value id = participante.fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value();
    // The direction is fixed here, before the flag is written: an open header is to be closed, a
    // closed one reopened. Only closing asks for a priced item.
    const bool fechar = !encerrado(participante);
    if (fechar && !temItemPrecificado(id))
        ui::refuse(QStringLiteral("É necessário digitar os valores dos materiais !"), ui::MessageKind::Error);
    // A header already being edited keeps its pending changes, and the post below saves them with
    // the flag.
    if (participante.state() == db::Query::State::Browse)
        participante.edit();
    // Two screens may both show the participant open: once the first has stored 1, the second
    // arrives here with fechar true and gravado true and is turned away.
    const bool gravado = encerradaGravada(id);
    if (!fechar) {
        if (!gravado)
            desatualizado(participante, QStringLiteral("Cotação já Desfeita por Outro Usuário! Por favor, saia e entre "
                                                       "novamente neste Processo de Compra para Atualizar a sua tela! "));
        participante.fieldByName(QStringLiteral("ENCERRADA")).setValue(db::Value(0));
    } else {
        if (gravado)
            desatualizado(participante, QStringLiteral("Cotação já encerrada por Outro Usuário! Por favor, saia e "
                                                       "entre novamente neste Processo de Compra para Atualizar a sua "
                                                       "tela! "));
        // The total is settled before the flag so that the single post below carries both.
        purchasing::ParticipantHeaderData::ValorTotalFornecedor(participante);
        participante.fieldByName(QStringLiteral("ENCERRADA")).setValue(db::Value(1));
    }
    participante.post();
}

bool ParticipantClosing::vencedorLiberado(int comCabecalho, int encerrados)
{
    // Without the first test a map with no headers would pass, since 0 equals 0. With 3 headers, 3
    // closed gives true and 2 closed gives false.
    return comCabecalho > 0 && encerrados == comCabecalho;
}

} // namespace quotation_map
