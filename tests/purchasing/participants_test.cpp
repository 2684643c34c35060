// Adding and removing participants of a quotation, and the BRC look-ups,
// against the demo database.
#include "map_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/quotation_common/Participants.h"

#include <chrono>
#include <thread>

using namespace tavolin;
using purchasing::ParticipantsData;
using purchasing::ProcessoMapa;

namespace {

// Exercises adding, removing and vetting the suppliers of a quotation through ParticipantsData,
// with PostgreSQL holding the state. The tests create processes with processo(), plant past
// proposals or contract situations, call the data class and read the rows back as short strings
// that are compared whole. The helpers splice their arguments straight into SQL, so they expect
// ready literals. Setup order matters: the demo's proposals are expired before new ones are
// planted, and a row's version is read before the change that should make it stale.
class Participantes : public MapaBanco {
protected:
    ParticipantsData dados;

    // Supplier f's past participation in another process's quotation, valid
    // for `dias` more days, with the given header values.
    void propostaAnterior(int numero, int fornecedor, int dias, const std::string &valores,
                          std::initializer_list<int> formas = {})
    {
        // Quotation ids here are 9000 plus the process number, so 2 writes to quotation 9002; the
        // test creates that process first.
        const std::string q = std::to_string(9000 + numero);
        const std::string f = std::to_string(fornecedor);
        // `valores` supplies eight SQL literals, from codigo_moeda to
        // id_condicao_pagamento_compra, in the column order of the INSERT. The aggregate has no
        // GROUP BY, so it yields one row even for an empty quotation, and the supplier then gets
        // ordem 1.
        executa("INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, "
                "data_validade, codigo_moeda, desconto, tipo_desconto, tipo_frete, valor_frete, prazo_entrega, "
                "sequencial_local_entrega, id_condicao_pagamento_compra) SELECT " +
                q + ", " + f + ", coalesce(max(ordem), 0) + 1, current_date + " + std::to_string(dias) + ", " +
                valores + " FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + q);
        // Accepted conditions hang on the participant's generated key, which is looked up again by
        // quotation and supplier.
        for (int c : formas)
            executa("INSERT INTO norva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, "
                    "id_condicao_pagamento_compra) SELECT id_cotacao_compra_fornecedor, " +
                    std::to_string(c) + " FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + q +
                    " AND codigo_fornecedor = " + f);
    }

    // The demo's proposals of these suppliers no longer valid.
    void semPropostasValidas(const std::string &fornecedores)
    {
        // Touches the rows that exist at this moment, so it has to run before propostaAnterior;
        // afterwards it would expire the planted proposals too.
        executa("UPDATE norva_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1 "
                "WHERE codigo_fornecedor IN (" +
                fornecedores + ")");
    }

    std::string cabecalho(const ProcessoMapa &p, int fornecedor)
    {
        // concat_ws skips NULL arguments together with their separator, so the nullable columns
        // become '-' to keep their position. The accepted conditions come last without that
        // replacement: a supplier with none gives ten fields, as in "1|0|P|C|0|0|-|-|-|-", and one
        // with some gives eleven.
        return valor("SELECT concat_ws('|', codigo_moeda, desconto::float8, tipo_desconto, tipo_frete, "
                     "valor_frete::float8, prazo_entrega, coalesce(sequencial_local_entrega::text, '-'), "
                     "coalesce(id_condicao_pagamento_compra::text, '-'), "
                     "coalesce((data_validade - current_date)::text, '-'), coalesce(encerrada::text, '-'), "
                     "(SELECT string_agg(id_condicao_pagamento_compra::text, ',' ORDER BY 1) "
                     "   FROM norva_mat.cotacao_compra_forma_pagar fp "
                     "  WHERE fp.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor)) "
                     "FROM norva_mat.cotacao_compra_fornecedor cf WHERE id_cotacao_compra = " +
                     std::to_string(p.idCotacaoCompra) + " AND codigo_fornecedor = " + std::to_string(fornecedor));
    }

    // material:unit price:total:contract item of each item row of the supplier.
    std::string itens(const ProcessoMapa &p, int fornecedor)
    {
        // The float8 casts drop trailing zeros, so "5001:0.055:0.55:1" reads as material 5001 at
        // 0.055 each, 0.55 in total, priced by contract item 1. A '-' at the end means no contract
        // item is linked.
        return valor(
            "SELECT string_agg(concat_ws(':', codigo_material, valor_unitario::float8, cm.valor_total::float8, "
            "coalesce(id_contrato_fornecedor_item::text, '-')), ' ' ORDER BY codigo_material) "
            "FROM norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor cf "
            "USING (id_cotacao_compra_fornecedor) WHERE cf.id_cotacao_compra = " +
            std::to_string(p.idCotacaoCompra) + " AND cf.codigo_fornecedor = " + std::to_string(fornecedor));
    }

    QString versao(int idParticipante)
    {
        // xmin is the PostgreSQL system column naming the transaction that wrote this row version.
        // An update by another transaction changes it, which makes it usable as the version that
        // ExcluiParticipante compares.
        return QString::fromStdString(
            valor("SELECT xmin FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = " +
                  std::to_string(idParticipante)));
    }
};

} // namespace

TEST_F(Participantes, NewParticipantTakesItsLastValidProposalOrItsContract)
{
    // Processes 2 and 4 exist to hold the past proposals; the participants themselves are added to
    // process 1.
    const ProcessoMapa p = processo(1, {5001, 5002});
    processo(2, {5001});
    processo(4, {5001});
    semPropostasValidas("13, 14, 19");
    // Supplier 13: two valid proposals, the later-ending one wins, with the
    // two payment conditions it accepted; the demo's expired ones count not.
    propostaAnterior(4, 13, 5, "1, 0, 'P', 'C', 0, 1, 1, 1", {1});
    // This proposal sits in the lower-numbered quotation but ends 40 days ahead instead of 5, so
    // choosing by quotation number would pick the wrong one.
    propostaAnterior(2, 13, 40, "2, 3, 'V', 'F', 25, 12, 2, 6", {2, 6});
    // Supplier 14 has a contract in force for 5001: its freight, delivery,
    // condition, place and validity replace the proposal's.
    propostaAnterior(2, 14, 20, "3, 2, 'P', 'F', 9, 3, 2, 2", {2});

    // Supplier 19 has no source and gets the defaults. Supplier 14 mixes two: currency 3, discount
    // 2, freight value 9 and accepted condition 2 match the proposal, while freight C, 10 days,
    // place 1, condition 3 and 180 days of validity stand where the proposal had F, 3, 2, 2 and
    // 20.
    const struct {
        int fornecedor;
        std::string cabecalho, itens;
    } casos[] = {
        {19, "1|0|P|C|0|0|-|-|-|-", "5001:0:0:- 5002:0:0:-"},
        {13, "2|3|V|F|25|12|2|6|40|-|2,6", "5001:0:0:- 5002:0:0:-"},
        {14, "3|2|P|C|9|10|1|3|180|-|2", "5001:0.055:0.55:1 5002:0:0:-"},
    };
    int coluna = 0;
    for (const auto &c : casos) {
        const purchasing::NovoParticipante novo = dados.InsereFornecedor(p, db::Value(5001), c.fornecedor);
        // Columns are numbered from 1 in the order of insertion, whatever the supplier's code.
        EXPECT_EQ(novo.ordem, ++coluna) << c.fornecedor;
        EXPECT_EQ(cabecalho(p, c.fornecedor), c.cabecalho) << c.fornecedor;
        EXPECT_EQ(itens(p, c.fornecedor), c.itens) << c.fornecedor;
    }
    EXPECT_EQ(colunas(p), "19:1 13:2 14:3");
}

TEST_F(Participantes, TheContractPricesOnlyTheMaterialOfTheCurrentRow)
{
    const ProcessoMapa p = processo(1, {5001, 5002});
    // The second argument is the material of the current row. Supplier 14 also has a contract item
    // for 5001, as the previous test shows, yet 5001 stays at zero here because 5002 is current.
    dados.InsereFornecedor(p, db::Value(5002), 14);
    EXPECT_EQ(itens(p, 14), "5001:0:0:- 5002:0.028:0.28:2");
    // The contract of supplier 12 has expired.
    const ProcessoMapa eletrica = processo(3, {3001});
    // With the demo's proposals expired as well, neither source is left, so the header must equal
    // the plain defaults.
    semPropostasValidas("12");
    dados.InsereFornecedor(eletrica, db::Value(3001), 12);
    EXPECT_EQ(cabecalho(eletrica, 12), "1|0|P|C|0|0|-|-|-|-");
    EXPECT_EQ(itens(eletrica, 12), "3001:0:0:-");
}

TEST_F(Participantes, AFailedItemGenerationLeavesNoParticipant)
{
    const ProcessoMapa p = processo(1, {5001});
    processo(2, {5001});
    // Gives supplier 13 two accepted conditions to copy, so the insert has more than the
    // participant row to write before it fails.
    propostaAnterior(2, 13, 40, "2, 3, 'V', 'F', 25, 12, 2, 6", {2, 6});
    // Supplier 14 goes in first because the winner mark below needs an existing item row.
    dados.InsereFornecedor(p, db::Value(5001), 14);
    // A winning item makes the database treat the quotation as closed, which is what refuses the
    // next supplier.
    executa("UPDATE norva_mat.cotacao_compra_material SET vencedor = 1 WHERE id_cotacao_compra_fornecedor IN "
            "(SELECT id_cotacao_compra_fornecedor FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra "
            "= 9001)");
    try {
        dados.InsereFornecedor(p, db::Value(5001), 13);
        FAIL() << "inserted into a quotation with a winner";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.message(), "Não é possível alterar os dados, a cotação está encerrada!");
    }
    EXPECT_EQ(colunas(p), "14:1");
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.cotacao_compra_forma_pagar fp JOIN "
                    "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
                    "WHERE cf.id_cotacao_compra = 9001 AND cf.codigo_fornecedor = 13"),
              "0");
    // A transaction left open after the error would swallow later work on this connection, so the
    // rollback must already have happened.
    EXPECT_FALSE(connection.inTransaction());
}

TEST_F(Participantes, TwoBuyersAddingAtOnceNeverShareAColumn)
{
    const ProcessoMapa p = processo(1, {5001});
    dados.InsereFornecedor(p, db::Value(5001), 10);
    // Another buyer holds the process while adding supplier 11 as column 2.
    Conn outro{db.connect("comprador"), &PQfinish};
    // The lock is taken inside an open transaction and therefore lasts until the COMMIT sent
    // further down.
    tavolin::test::exec(outro.get(), "BEGIN; SELECT pkg_cotacao_compra.trava_cotacao(9001)");

    std::string erro;
    purchasing::NovoParticipante nosso;
    // The insert blocks, so it needs its own thread. Exceptions are caught inside it because one
    // escaping a std::thread ends the program; the text is handed over in `erro`.
    std::thread buyer([&] {
        try {
            nosso = dados.InsereFornecedor(p, db::Value(5001), 12);
        } catch (const std::exception &e) {
            erro = e.what();
        }
    });
    const std::string espera =
        "SELECT wait_event_type FROM pg_stat_activity WHERE pid = " + std::to_string(PQbackendPID(sessao));
    // Polls for up to 400 times 10 ms, about four seconds, until the inserting backend is reported
    // as waiting for a lock.
    for (int i = 0; i < 400 && valor(espera) != "Lock"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A non-fatal check on purpose of flow: returning here would destroy a thread that is still
    // joinable, which terminates the program, and would skip the COMMIT that frees it.
    EXPECT_EQ(valor(espera), "Lock") << "the insert did not wait for the process";
    tavolin::test::exec(outro.get(),
                        "INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem) "
                        "SELECT 9001, 11, max(ordem) + 1 FROM norva_mat.cotacao_compra_fornecedor "
                        "WHERE id_cotacao_compra = 9001; COMMIT");
    // `erro` and `nosso` are written by the thread, so they may be read only after the join.
    buyer.join();
    EXPECT_EQ(erro, "");
    // Column 3 shows that the number was worked out after the wait. Had the maximum been read
    // before it, supplier 12 would have received 2, the same as supplier 11.
    EXPECT_EQ(nosso.ordem, 3);
    EXPECT_EQ(colunas(p), "10:1 11:2 12:3");
}

TEST_F(Participantes, RemovingOneClosesTheGapAndAFailureRemovesNothing)
{
    const ProcessoMapa p = processo(1, {5001, 5002});
    // Indexed by supplier code minus 10, so ids[1] is supplier 11 in column 2.
    int ids[4];
    for (int f : {10, 11, 12, 13})
        ids[f - 10] = dados.InsereFornecedor(p, db::Value(5001), f).idCotacaoCompraFornecedor;

    // Another user changed column 2 since it was read: refused, nothing moves.
    const QString lida = versao(ids[1]);
    // Writing the row gives it a new xmin, so the version kept in `lida` no longer matches.
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET prazo_entrega = 7 WHERE id_cotacao_compra_fornecedor = " +
            std::to_string(ids[1]));
    try {
        dados.ExcluiParticipante(p, ids[1], lida);
        FAIL() << "removed a participant changed by another user";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow()) << e.message().toStdString();
    }
    EXPECT_EQ(colunas(p), "10:1 11:2 12:3 13:4");

    // The renumbering fails after the delete: the whole removal is undone.
    executa("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'renumbering refused'; END $$");
    // The trigger fires on updates that set ordem, so the delete itself passes and the failure
    // comes in the renumbering after it.
    executa("CREATE TRIGGER recusa BEFORE UPDATE OF ordem ON norva_mat.cotacao_compra_fornecedor "
            "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");
    // The version is read afresh here; with the old one the stale-row check would raise the error
    // and the renumbering would never be reached.
    EXPECT_THROW(dados.ExcluiParticipante(p, ids[1], versao(ids[1])), db::DatabaseError);
    EXPECT_EQ(colunas(p), "10:1 11:2 12:3 13:4");
    EXPECT_FALSE(connection.inTransaction());
    executa("DROP TRIGGER recusa ON norva_mat.cotacao_compra_fornecedor");

    // With the trigger gone the same removal succeeds: supplier 12 moves from column 3 to 2 and
    // supplier 13 from 4 to 3.
    dados.ExcluiParticipante(p, ids[1], versao(ids[1]));
    EXPECT_EQ(colunas(p), "10:1 12:2 13:3");
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = " +
                    std::to_string(ids[1])),
              "0");
    // The next participant takes the column after the last one.
    EXPECT_EQ(dados.InsereFornecedor(p, db::Value(5001), 11).ordem, 4);
}

TEST_F(Participantes, HomologationInForce)
{
    // Supplier 11 is homologated until +65 days; supplier 10's homologation
    // has ended; supplier 17's newest homologation is suspended although an
    // older one would still be in force.
    executa(
        "INSERT INTO norva_mat.brc_homolog_fornecedor VALUES "
        "(3, 17, current_date - 100, current_date + 100, 'V'), (4, 17, current_date - 10, current_date + 200, 'S')");
    // Three outcomes are distinguished: -1 for a supplier code of zero or below, 0 when no
    // homologation is in force, 1 when one is. For supplier 17 the suspended row decides although
    // its end date is the later one.
    const struct {
        double fornecedor;
        int esperado;
    } casos[] = {{0, -1}, {-3, -1}, {15, 0}, {11, 1}, {10, 0}, {17, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(dados.VerificaHologBRCFornecedor(c.fornecedor), c.esperado) << c.fornecedor;

    const purchasing::HomologacaoTipoMaterial quimico = dados.TipoMaterialHomologBRC(2, 1);
    EXPECT_EQ(quimico.codigoFornecedor, "11");
    EXPECT_GT(quimico.idHomologFornecMaterial, 0);
    // For a type that is not homologated the key comes back as 0, but the supplier's code and name
    // are still filled in; the refusal message for such a type shows both.
    const purchasing::HomologacaoTipoMaterial embalagem = dados.TipoMaterialHomologBRC(1, 1);
    EXPECT_EQ(embalagem.codigoFornecedor, "11");
    EXPECT_EQ(embalagem.razaoSocial, "LIMPA BEM DISTRIBUIDORA LTDA");
    EXPECT_EQ(embalagem.idHomologFornecMaterial, 0);
}

TEST_F(Participantes, PickerChecksRefuseWithTheirMessages)
{
    // Stands in for the picker's list of materials. With :outro null the WHERE clause drops the
    // third row; with 1 it brings in a material whose type supplier 11 lacks.
    db::Query materiais(runtime::kDataBase);
    materiais.sql().setText(
        "SELECT * FROM (VALUES (2001, 2, 'PRODUTO QUIMICO'), (2002, 2, 'PRODUTO QUIMICO'), "
        "(9999, :outro::integer, 'EMBALAGEM EM CONTATO COM PRODUTO')) "
        "m(codigo_material, id_tipo_material_brc, desc_tipo_material_brc) WHERE id_tipo_material_brc "
        "IS NOT NULL");
    materiais.paramByName("outro").setValue(db::Value());
    materiais.open();
    // Every type homologated: accepted, and the walk ends on the last row.
    EXPECT_TRUE(ui::guarded([&] { dados.VerificaHomologacaoBRC(11, materiais); }));
    EXPECT_EQ(materiais.fieldByName("codigo_material").asInteger(), 2002);

    // Closed and opened again so that the new parameter value takes effect.
    materiais.close();
    materiais.paramByName("outro").setValue(db::Value(1));
    materiais.open();
    const struct {
        int fornecedor;
        QString mensagem;
    } casos[] = {
        {11, "ATENÇÃO! O Tipo de Material 1 - EMBALAGEM EM CONTATO COM PRODUTO não está homologado para o fornecedor "
             "11 - LIMPA BEM DISTRIBUIDORA LTDA. Por favor verifique."},
        {10, "ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."},
    };
    // The two refusals differ: supplier 11 fails on one material type, supplier 10 on having no
    // homologation in force at all. Clearing the prompts keeps each comparison to a single
    // message.
    for (const auto &c : casos) {
        prompts->clear();
        EXPECT_FALSE(ui::guarded([&] { dados.VerificaHomologacaoBRC(c.fornecedor, materiais); }));
        EXPECT_EQ(prompts->texts(), QStringList{c.mensagem});
    }

    executa("UPDATE norva_ven.entidade SET ativa = 0 WHERE id_entidade = 18");
    prompts->clear();
    EXPECT_TRUE(ui::guarded([&] { dados.VerificaEntidadeAtiva(17); }));
    EXPECT_FALSE(ui::guarded([&] { dados.VerificaEntidadeAtiva(18); }));
    // One message for two calls also proves that the active entity 17 passed silently.
    EXPECT_EQ(prompts->texts(), QStringList{"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                            "Cadastro de Entidades! "});
}
