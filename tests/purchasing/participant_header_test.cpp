// A participant's header on the demo database: look-ups, the total, the
// send-format codes and the save with its refusals and the orders'
// adjustment.
#include "map_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"

using namespace tavolin;
using purchasing::ParticipantHeaderData;
using purchasing::ProcessoMapa;

namespace {

// Two participants, suppliers 12 and 13, share a quotation of two materials, and the tests edit
// the header of the first. The query's hooks run the header's save code before and after each
// post, as the map would, so a test changes fields, posts and then compares the query with the
// table. A refused post has to leave the typed values in the query and the table untouched. The
// look-up and total functions are called directly on the query in edit and save nothing.
class Cabecalho : public MapaBanco {
protected:
    purchasing::ParticipantsData participantes;
    ProcessoMapa p = processo(1, {5001, 5002});
    db::Query fornecedor{runtime::kDataBase};
    // Combo index handed to the save hook. The hook reads it at the moment of the post, so a test
    // sets it before grava().
    int formato = 1;
    // What the last save answered about converting the materials: "S" when the two participants'
    // currencies differ, "N" when they match.
    QString converter;

    Cabecalho()
    {
        // Has to run before the inserts. Afterwards it would also date the new participants'
        // validity to yesterday, and the closing test expects that column to be null.
        executa("UPDATE norva_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1 "
                "WHERE codigo_fornecedor IN (12, 13)");
        // The order of these two calls decides the ordem: 12 gets 1, which gravado() reads, and 13
        // gets 2, which the winner test relies on.
        participantes.InsereFornecedor(p, db::Value(5001), 12);
        participantes.InsereFornecedor(p, db::Value(5001), 13);
        // Items worth 200 for the first participant.
        executa("UPDATE norva_mat.cotacao_compra_material SET valor_total = 100 WHERE id_cotacao_compra_fornecedor = "
                "(SELECT id_cotacao_compra_fornecedor FROM norva_mat.cotacao_compra_fornecedor "
                "WHERE id_cotacao_compra = 9001 AND ordem = 1)");
        participante(fornecedor, p, 1);
        fornecedor.events.beforePost = [this](db::Query &q) {
            converter = ParticipantHeaderData::antesDeGravar(q, formato, p);
        };
        fornecedor.events.afterPost = [this](db::Query &q) { ParticipantHeaderData::aposGravar(q, p); };
    }

    // Needed for the first change after a load or a successful post, which leaves the query in
    // Browse. Further fields of the same edit are set directly.
    void muda(const char *campo, const db::Value &v)
    {
        fornecedor.edit();
        fornecedor.fieldByName(campo).setValue(v);
    }
    // The text goes into the SELECT as it is, so an expression such as concat_ws(...) works as
    // well as a column name.
    std::string gravado(const char *coluna)
    {
        return valor(std::string("SELECT ") + coluna +
                     " FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 9001 AND ordem = 1");
    }
    // Posts as the map does when the header panel is left.
    bool grava()
    {
        // False means the save was refused and its message is in prompts. Tests that examine the
        // exception call post() themselves.
        return ui::guarded([&] { fornecedor.post(); });
    }
};

} // namespace

TEST(FormatoEnvio, CodesAndComboItems)
{
    EXPECT_EQ(ParticipantHeaderData::CarregaFormatosEnvio(false), (QStringList{"Impresso", "E-Mail"}));
    EXPECT_EQ(ParticipantHeaderData::CarregaFormatosEnvio(true), (QStringList{"Impresso", "E-Mail", "Web"}));
    // Index -1, with nothing chosen in the combo, is stored as "W", the same as index 2.
    const struct {
        int indice;
        const char *codigo;
    } gravados[] = {{0, "I"}, {1, "E"}, {2, "W"}, {-1, "W"}};
    for (const auto &g : gravados)
        EXPECT_EQ(ParticipantHeaderData::formatoEnvio(g.indice), g.codigo) << g.indice;
    // Without the Web item the list ends at index 1, so "W" shows as E-Mail there. A code with no
    // item, such as "F" or an empty one, gives -1 and selects nothing.
    const struct {
        const char *codigo;
        bool web;
        int indice;
    } exibidos[] = {{"E", true, 1},    {"I", true, 0},  {"W", true, 2}, {"W", false, 1},
                    {"Exx", false, 1}, {"F", true, -1}, {"", true, -1}};
    for (const auto &e : exibidos)
        EXPECT_EQ(ParticipantHeaderData::indiceFormatoEnvio(e.codigo, e.web), e.indice) << e.codigo << " " << e.web;
}

TEST_F(Cabecalho, TotalIsItemsPlusFreightAndSurchargeLessDiscount)
{
    // Two materials at 100 make 200. In the first case 10 % takes 20 off the items and the freight
    // comes on top: 200 - 20 + 15 = 195. Taking the percentage after the freight would give 193.5.
    // Empty texts become null and count as zero.
    const struct {
        const char *desconto, *tipoDesconto, *acrescimo, *tipoAcrescimo, *frete;
        const char *total;
    } casos[] = {
        {"10", "%", "0", "$", "15", "195"},   {"10", "$", "0", "$", "15", "205"}, {"0", "%", "5", "%", "0", "210"},
        {"0", "%", "5", "$", "2.5", "207.5"}, {"", "%", "", "", "", "200"},       {"1.5", "%", "3", "$", "0", "200"},
    };
    for (const auto &c : casos) {
        // Each case sets all five inputs, because the row keeps the values of the case before.
        muda("DESCONTO", *c.desconto ? db::Value(c.desconto) : db::Value());
        fornecedor.fieldByName("DESCRICAO_TIPO_DESCONTO").setValue(c.tipoDesconto);
        fornecedor.fieldByName("ACRESCIMO").setValue(*c.acrescimo ? db::Value(c.acrescimo) : db::Value());
        fornecedor.fieldByName("DESCRICAO_TIPO_ACRESCIMO").setValue(c.tipoAcrescimo);
        fornecedor.fieldByName("VALOR_FRETE").setValue(*c.frete ? db::Value(c.frete) : db::Value());
        ParticipantHeaderData::ValorTotalFornecedor(fornecedor);
        // Compared exactly, which works because these totals, 207.5 included, have an exact binary
        // form. A case ending in .10 might need a tolerance.
        EXPECT_EQ(fornecedor.fieldByName("VALOR_TOTAL").asFloat(), QString(c.total).toDouble())
            << c.desconto << c.tipoDesconto << " " << c.acrescimo << c.tipoAcrescimo << " " << c.frete;
        EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    }
}

TEST_F(Cabecalho, PaymentConditionWithADiscountSetsThePercentAndTheTotal)
{
    muda("VALOR_FRETE", db::Value(15));
    fornecedor.fieldByName("DESCONTO").setValue(db::Value(0));
    // "A VISTA" (global) gives 2 %.
    fornecedor.fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").setValue(db::Value(1));
    // The second argument is the condition before the change. Null against the new 1 counts as a
    // change, so the condition's discount is applied.
    ParticipantHeaderData::condicaoPagamentoAlterada(fornecedor, db::Value());
    EXPECT_EQ(fornecedor.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").asString(), "A VISTA");
    EXPECT_EQ(fornecedor.fieldByName("DESCONTO").asFloat(), 2);
    EXPECT_EQ(fornecedor.fieldByName("DESCRICAO_TIPO_DESCONTO").asString(), "%");
    // The total is recalculated in the same call: 200 less 2 % (4) plus 15 freight.
    EXPECT_EQ(fornecedor.fieldByName("VALOR_TOTAL").asFloat(), 211);
    // Leaving the combo again without a new condition keeps a discount typed since.
    fornecedor.fieldByName("DESCONTO").setValue(db::Value(7));
    // Previous and current condition are both 1, so nothing is applied and the 7 stays.
    ParticipantHeaderData::condicaoPagamentoAlterada(fornecedor, db::Value(1));
    EXPECT_EQ(fornecedor.fieldByName("DESCONTO").asFloat(), 7);
    // A condition without a discount leaves it alone.
    fornecedor.fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").setValue(db::Value(2));
    ParticipantHeaderData::condicaoPagamentoAlterada(fornecedor, db::Value(1));
    EXPECT_EQ(fornecedor.fieldByName("DESCONTO").asFloat(), 7);
    EXPECT_EQ(fornecedor.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").asString(), "30 DIAS");
    // Supplier 13's own condition is not offered to supplier 12.
    fornecedor.fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").setValue(db::Value(6));
    EXPECT_FALSE(ui::guarded([&] { ParticipantHeaderData::condicaoPagamentoAlterada(fornecedor, db::Value(2)); }));
    EXPECT_EQ(prompts->texts(), QStringList{"Prazo Pagamento não localizado para o Fornecedor!"});
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    // No condition: no description.
    fornecedor.fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").clear();
    ParticipantHeaderData::condicaoPagamentoAlterada(fornecedor, db::Value(6));
    EXPECT_TRUE(fornecedor.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").isNull());
}

TEST_F(Cabecalho, CurrencyAndDeliveryPlaceDescriptions)
{
    muda("CODIGO_MOEDA", db::Value(2));
    ParticipantHeaderData::moedaAlterada(fornecedor);
    EXPECT_EQ(fornecedor.fieldByName("DESCRICAO_MOEDA").asString(), "DOLAR");
    EXPECT_EQ(fornecedor.fieldByName("CIFRA_MOEDA").asString(), "US$");
    fornecedor.fieldByName("CODIGO_MOEDA").setValue(db::Value(99));
    // An unknown currency is refused with a message, whereas the unknown delivery place below only
    // empties its description.
    EXPECT_FALSE(ui::guarded([&] { ParticipantHeaderData::moedaAlterada(fornecedor); }));
    EXPECT_EQ(prompts->texts(), QStringList{"Moeda não localizada!"});

    fornecedor.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").setValue(db::Value(2));
    ParticipantHeaderData::localEntregaAlterado(fornecedor);
    EXPECT_EQ(fornecedor.fieldByName("DESCRICAO_LOCAL").asString(), "FABRICA 2 - MARCENARIA");
    fornecedor.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").setValue(db::Value(77));
    ParticipantHeaderData::localEntregaAlterado(fornecedor);
    EXPECT_EQ(fornecedor.fieldByName("DESCRICAO_LOCAL").asString(), "");
}

TEST_F(Cabecalho, SavingCommitsTheHeaderWithItsCodes)
{
    formato = 0;
    muda("VALOR_FRETE", db::Value(15));
    fornecedor.fieldByName("DESCRICAO_TIPO_DESCONTO").setValue("$");
    fornecedor.fieldByName("OBSERVACAO_FORNECEDOR").setValue("ENTREGA PARCIAL");
    ASSERT_TRUE(grava());
    EXPECT_EQ(fornecedor.state(), db::Query::State::Browse);
    EXPECT_FALSE(fornecedor.updatesPending());
    // The save commits by itself; no caller has to end a transaction after post().
    EXPECT_FALSE(connection.inTransaction());
    // Index 0 is stored as "I" and the "$" discount type as "V". concat_ws drops nulls, so a
    // column left null would shorten this text and fail the comparison.
    EXPECT_EQ(gravado("concat_ws('|', valor_frete, formato_envio, tipo_desconto, tipo_acrescimo, "
                      "observacao_fornecedor)"),
              "15.00|I|V|V|ENTREGA PARCIAL");
    EXPECT_EQ(converter, "N");
    // Another currency than the other participant's: the materials convert.
    formato = -1;
    muda("CODIGO_MOEDA", db::Value(2));
    ASSERT_TRUE(grava());
    EXPECT_EQ(converter, "S");
    EXPECT_EQ(gravado("concat_ws('|', codigo_moeda, formato_envio)"), "2|W");
}

TEST_F(Cabecalho, AFailedSaveKeepsWhatWasTypedInEdit)
{
    muda("VALOR_FRETE", db::Value(-5));
    // The database refuses the negative freight. post() is called directly to see the exception
    // type, which grava() would turn into a message.
    EXPECT_THROW(fornecedor.post(), db::DatabaseError);
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    EXPECT_EQ(fornecedor.fieldByName("VALOR_FRETE").asFloat(), -5);
    // PostgreSQL rejects further statements in a failed transaction, so a refused save has to roll
    // back before the user can correct the value and try again.
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(gravado("valor_frete"), "0.00");

    // Another buyer saved this participant meanwhile: refused, nothing of his undone.
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET prazo_entrega = 9 WHERE id_cotacao_compra = 9001 AND "
            "ordem = 1");
    // The query is still in edit after the refused post, so no new edit() is needed. The value is
    // valid this time, which leaves the other buyer's change as the only reason to refuse.
    fornecedor.fieldByName("VALOR_FRETE").setValue(db::Value(3));
    // A plain try block, because the test has to ask the exception whether the row was stale, not
    // merely see that one was thrown.
    try {
        fornecedor.post();
        FAIL() << "saved over another user's change";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow()) << e.message().toStdString();
    }
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    EXPECT_EQ(gravado("concat_ws('|', valor_frete, prazo_entrega)"), "0.00|9");
}

TEST_F(Cabecalho, ClosingWithAnExpiredValidityIsRefused)
{
    muda("DATA_VALIDADE", db::Value(QDate::currentDate().addDays(-1)));
    fornecedor.fieldByName("ENCERRADA").setValue(db::Value(1));
    EXPECT_FALSE(grava());
    EXPECT_EQ(prompts->texts(), QStringList{"A Data de Validade deve ser maior ou igual a data atual! "});
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    // The refusal also takes the closing mark back in the query, which is why it is set to 1 again
    // before the second attempt.
    EXPECT_EQ(fornecedor.fieldByName("ENCERRADA").asInteger(), 0);
    // Both columns are still null. Without coalesce a single null would make the whole ||
    // expression null.
    EXPECT_EQ(gravado("coalesce(encerrada::text, '-') || coalesce(data_validade::text, '-')"), "--");
    // Valid until today: closed.
    fornecedor.fieldByName("DATA_VALIDADE").setValue(db::Value(QDate::currentDate()));
    fornecedor.fieldByName("ENCERRADA").setValue(db::Value(1));
    // The limit is inclusive: a validity of today is accepted, yesterday's was not.
    ASSERT_TRUE(grava());
    EXPECT_EQ(gravado("encerrada"), "1");
}

TEST_F(Cabecalho, NoChangeOnceTheQuotationHasAWinner)
{
    // The winner is the other participant, ordem 2, yet the first one's header is locked as well:
    // a single winning material closes the whole quotation.
    executa("UPDATE norva_mat.cotacao_compra_material SET vencedor = 1 WHERE codigo_material = 5001 AND "
            "id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 9001 AND ordem = 2)");
    muda("VALOR_FRETE", db::Value(15));
    EXPECT_FALSE(grava());
    // Stops the test here if nothing was asked, since the lines below read the first entry.
    ASSERT_EQ(prompts->asked().size(), 1u);
    EXPECT_EQ(prompts->asked()[0].text, "Não é possível alterar os dados, a cotação está encerrada!");
    EXPECT_EQ(prompts->asked()[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(gravado("valor_frete"), "0.00");
}

TEST_F(Cabecalho, DeliveryOrConditionChangesAdjustTheOrdersInTheSaveTransaction)
{
    // The adjustment is counted; the process has an order.
    executa(
        "CREATE TABLE public.ajustes (ano integer, numero integer); GRANT ALL ON public.ajustes TO norva_user; "
        "ALTER FUNCTION pkg_cotacao_compra.alterar_ordem_compra(numeric, numeric) RENAME TO alterar_real; "
        "CREATE FUNCTION pkg_cotacao_compra.alterar_ordem_compra(a numeric, n numeric) RETURNS void "
        "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.ajustes VALUES (a, n); "
        "IF EXISTS (SELECT 1 FROM public.ajustes WHERE ano = 0) THEN RAISE EXCEPTION 'ajuste recusado'; END IF; "
        "END $$; GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.alterar_ordem_compra(numeric, numeric) TO norva_user");
    // The replaced function adds one row per call, so this count is the number of adjustments so
    // far. Rows with year 0 are left out, as one of them serves below to make the function fail.
    const auto ajustes = [this] { return valor("SELECT count(*) FROM public.ajustes WHERE ano = 2031"); };

    muda("PRAZO_ENTREGA", db::Value(12));
    ASSERT_TRUE(grava());
    EXPECT_EQ(ajustes(), "0") << "no orders, nothing to adjust";

    // An order of supplier 12 for process 2031/1, which gives the later saves something to adjust.
    executa("INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, "
            "numero_processo, codigo_fornecedor, codigo_empresa, codigo_indice) VALUES (2031, 1, 2031, 1, 12, 1, 1)");
    muda("VALOR_FRETE", db::Value(15));
    ASSERT_TRUE(grava());
    EXPECT_EQ(ajustes(), "0") << "freight alone";
    muda("PRAZO_ENTREGA", db::Value(20));
    ASSERT_TRUE(grava());
    // Counts add up over the test: freight left it at 0, the delivery term makes it 1 and the
    // payment condition 2.
    EXPECT_EQ(ajustes(), "1");
    muda("ID_CONDICAO_PAGAMENTO_COMPRA", db::Value(2));
    ASSERT_TRUE(grava());
    EXPECT_EQ(ajustes(), "2");

    // A refused adjustment leaves the header unsaved and in edit.
    executa("INSERT INTO public.ajustes VALUES (0, 0)");
    muda("PRAZO_ENTREGA", db::Value(30));
    // The function raises its error inside the save, so the exception reaches the caller of
    // post().
    EXPECT_THROW(fornecedor.post(), db::DatabaseError);
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    EXPECT_EQ(fornecedor.fieldByName("PRAZO_ENTREGA").asInteger(), 30);
    EXPECT_EQ(gravado("prazo_entrega"), "20");
    // The function inserts its row before it raises. The count staying at 2 shows that row was
    // rolled back with the header, so both belong to one transaction.
    EXPECT_EQ(ajustes(), "2");
}

TEST_F(Cabecalho, ThePrintedProposalMarksTheSupplier)
{
    // Writes to the supplier's own row, not to a participant of the quotation, and needs no post.
    ParticipantHeaderData::AtualizaTipoEnvioFornecedor("F", 12);
    EXPECT_EQ(valor("SELECT forma_envio_cotacao FROM norva_mat.fornecedor WHERE codigo_fornecedor = 12"), "F");
}
