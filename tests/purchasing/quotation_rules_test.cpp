// Two buyers on one quotation: the buyer at the map (the host's session)
// and another buyer's session sending the statements its screens send.
// Whatever the other did since the map was read, the server keeps the
// quotation's rules: stored totals follow the stored items, a participant
// closed meanwhile takes no price, settled winners freeze prices, headers
// and participants, the same supplier is not added twice, and removing a
// requisition decides under the purchase's lock.
#include "price_fixture.h"

#include "purchasing/justification/JustificationData.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/quotation_map/flows/QuotationRequisitionsData.h"
#include "purchasing/several_winners/SeveralWinnersData.h"
#include "runtime/U_NORVA.h"

#include <chrono>
#include <thread>

using namespace price_fixture;

namespace {

const QString kEncerradaPorOutro = QStringLiteral("Cotação já encerrada por Outro Usuário! Por favor, saia e entre "
                                                  "novamente neste Processo de Compra para Atualizar a sua tela! ");
const QString kCotacaoEncerrada = QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!");

class RegrasCotacao : public Precos {
protected:
    tavolin::test::Conn outro{db.connect("comprador"), &PQfinish};

    RegrasCotacao() { exec(outro.get(), "SELECT pkg_norva.set_empresa(1)"); }

    // The other buyer's statements, committed.
    void outroComprador(const std::string &sql) { exec(outro.get(), "BEGIN; " + sql + "; COMMIT"); }

    std::string idParticipante(int n) { return participante(n, "id_cotacao_compra_fornecedor"); }

    // The other buyer settles a winner for participant n's row of a
    // material and holds the purchase until the map's session waits for
    // it; then commits. Runs beside the map's own action.
    std::thread vencedorEnquantoEspera(int n, int material)
    {
        exec(outro.get(), "BEGIN; SELECT pkg_cotacao_compra.trava_cotacao(" + cotacao +
                              "); UPDATE norva_mat.cotacao_compra_material SET vencedor = 1 "
                              "WHERE id_cotacao_compra_fornecedor = " +
                              idParticipante(n) + " AND codigo_material = " + std::to_string(material));
        const std::string espera = "SELECT coalesce(wait_event_type, '') FROM pg_stat_activity WHERE pid = " +
                                   std::to_string(PQbackendPID(host.get()));
        return std::thread([this, espera] {
            tavolin::test::Conn monitor{db.connect(), &PQfinish};
            for (int i = 0; i < 100 && scalar(monitor.get(), espera) != "Lock"; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            exec(outro.get(), "COMMIT");
        });
    }

    tavolin::purchasing::ProcessoMapa processoMapa()
    {
        return {std::stoi(sql("SELECT ano_processo FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                              cotacao)),
                std::stoi(sql("SELECT numero_processo FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                              cotacao)),
                std::stoi(cotacao), 1};
    }

    // Posts the row being typed expecting the server to refuse it: the buyer
    // reads which values were not saved, and the row leaves edit showing
    // what is stored; moving on posts nothing again.
    void postaRecusado(const QString &mensagem, const QString &naoGravado)
    {
        try {
            materiais().post();
            ADD_FAILURE() << "the post was accepted";
        } catch (const db::DatabaseError &e) {
            EXPECT_EQ(e.message(), mensagem);
            EXPECT_EQ(e.userNote(), naoGravado);
        }
        EXPECT_EQ(mensagens(), QStringList{});
        EXPECT_EQ(materiais().state(), db::Query::State::Browse);
        EXPECT_FALSE(materiais().updatesPending());
        const int material = int(materiais().fieldByName("CODIGO_MATERIAL").asInteger());
        for (int n = 1; materiais().findField(QStringLiteral("VALOR_UNITARIO_%1").arg(n)); ++n)
            EXPECT_TRUE(mesmo(item(n, material, "valor_unitario"),
                              campo(QStringLiteral("VALOR_UNITARIO_%1").arg(n).toUtf8().constData()).c_str()))
                << n;
        EXPECT_TRUE(ui::guarded([&] {
            materiais().last();
            materiais().first();
        }));
        EXPECT_EQ(mensagens(), QStringList{});
    }
};

// The other buyer changed the header's freight and priced another material
// after the map was read; the map's post leaves the stored total as the
// stored items with the stored freight.
TEST_F(RegrasCotacao, StoredTotalIsTheStoredItemsWhateverTheOtherBuyerDidToTheHeader)
{
    cria({5004, 5008}, {{13}});
    abre();
    outroComprador("UPDATE norva_mat.cotacao_compra_fornecedor SET valor_frete = 20, tipo_frete = 'F' "
                   "WHERE id_cotacao_compra_fornecedor = " +
                   idParticipante(1) +
                   "; UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 5, valor_total = 50 "
                   "WHERE codigo_material = 5008 AND id_cotacao_compra_fornecedor = " +
                   idParticipante(1));
    digita(5004, {{"TIPO_IMPOSTO_1", db::Value("$")}, {"VALOR_UNITARIO_1", db::Value::numeric("4")}});
    ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
    EXPECT_EQ(participante(1, "valor_total"), "110.00"); // 40 + 50 + 20
    // The header the other buyer changed keeps what the map read: its save
    // is refused as stale, and the stored total stays right.
    EXPECT_EQ(cabecalho(1).state(), db::Query::State::Browse);
}

TEST_F(RegrasCotacao, APriceForAParticipantTheOtherBuyerClosedIsRefused)
{
    cria({5004}, {{13}, {19}});
    abre();
    const std::string antes = itens();
    outroComprador("SELECT pkg_cotacao_compra.trava_cotacao(" + cotacao +
                   "); UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 "
                   "WHERE id_cotacao_compra_fornecedor = " +
                   idParticipante(1));
    digita(5004, {{"TIPO_IMPOSTO_1", db::Value("$")}, {"VALOR_UNITARIO_1", db::Value::numeric("0.45")}});
    postaRecusado(kEncerradaPorOutro, "Não gravado: 1 - SERRA VERDE: Unitário 0,45000; Tipo $; Total 4,50. A linha "
                                      "mostra o que está gravado.");
    EXPECT_EQ(campo("ENCERRADA_1"), "1");
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(participante(1, "valor_total"), "0.00");
}

// The map read no winner; the other buyer settles one while the post waits
// for the purchase: the post is refused and writes nothing.
TEST_F(RegrasCotacao, APostWaitingWhileTheOtherBuyerSettlesAWinnerIsRefused)
{
    cria({5004, 5008}, {{13}, {19}});
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 1, valor_total = 10");
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE ordem = 1 AND id_cotacao_compra = " +
            cotacao);
    abre();
    digita(5004, {{"TIPO_IMPOSTO_2", db::Value("$")}, {"VALOR_UNITARIO_2", db::Value::numeric("4")}});
    std::thread outroBuyer = vencedorEnquantoEspera(1, 5008);
    postaRecusado(kCotacaoEncerrada, "Não gravado: 2 - ELETROSUL: Unitário 4,00000; Tipo $; Total 40,00. A linha "
                                     "mostra o que está gravado.");
    outroBuyer.join();
    EXPECT_EQ(item(2, 5004, "valor_unitario || '/' || cm.valor_total"), "1.000000/10.00");
}

// Reopening a participant while the other buyer settles the winners: the
// reopening waits for the purchase and is refused.
TEST_F(RegrasCotacao, ReopeningWhileTheOtherBuyerSettlesAWinnerIsRefused)
{
    cria({5004}, {{13, 1, "1"}, {19, 1, "1"}});
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 1, valor_total = 10");
    abre();
    db::Query &c = cabecalho(2);
    c.edit();
    c.fieldByName("ENCERRADA").setValue(db::Value(0));
    std::thread outroBuyer = vencedorEnquantoEspera(1, 5004);
    try {
        c.post();
        ADD_FAILURE() << "reopened after the winners were settled";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.message(), kCotacaoEncerrada);
    }
    outroBuyer.join();
    EXPECT_EQ(participante(2, "encerrada"), "1");
}

TEST_F(RegrasCotacao, NoParticipantIsRemovedOrAddedOnceTheOtherBuyerSettledAWinner)
{
    cria({5004}, {{13, 1, "1"}, {19, 1, "1"}});
    outroComprador("SELECT pkg_cotacao_compra.trava_cotacao(" + cotacao +
                   "); UPDATE norva_mat.cotacao_compra_material SET vencedor = 1, valor_total = 10 "
                   "WHERE id_cotacao_compra_fornecedor = " +
                   idParticipante(1));
    tavolin::purchasing::ParticipantsData dados;
    const tavolin::purchasing::ProcessoMapa p = processoMapa();
    const std::string id = idParticipante(2);
    for (const auto &acao : std::initializer_list<std::function<void()>>{
             [&] {
                 dados.ExcluiParticipante(p, std::stoi(id),
                                          QString::fromStdString(sql("SELECT cast(xmin as text) FROM "
                                                                     "norva_mat.cotacao_compra_fornecedor WHERE "
                                                                     "id_cotacao_compra_fornecedor = " +
                                                                     id)));
             },
             [&] { dados.InsereFornecedor(p, db::Value(5004), 17); }}) {
        try {
            acao();
            ADD_FAILURE() << "changed the participants after the winners were settled";
        } catch (const db::DatabaseError &e) {
            EXPECT_EQ(e.message(), kCotacaoEncerrada);
        }
    }
    EXPECT_EQ(sql("SELECT string_agg(codigo_fornecedor || ':' || ordem, ' ' ORDER BY ordem) FROM "
                  "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                  cotacao),
              "13:1 19:2");
}

// Both buyers add supplier 17: the second is told it already takes part.
TEST_F(RegrasCotacao, TheSameSupplierAddedByTheOtherBuyerMeanwhileIsNamed)
{
    cria({5004}, {{13}});
    exec(outro.get(), "BEGIN; SELECT pkg_cotacao_compra.trava_cotacao(" + cotacao +
                          "); INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, "
                          "ordem) VALUES (" +
                          cotacao + ", 17, 2)");
    const std::string espera = "SELECT coalesce(wait_event_type, '') FROM pg_stat_activity WHERE pid = " +
                               std::to_string(PQbackendPID(host.get()));
    std::thread outroBuyer([this, espera] {
        tavolin::test::Conn monitor{db.connect(), &PQfinish};
        for (int i = 0; i < 100 && scalar(monitor.get(), espera) != "Lock"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        exec(outro.get(), "COMMIT");
    });
    try {
        tavolin::purchasing::ParticipantsData().InsereFornecedor(processoMapa(), db::Value(5004), 17);
        ADD_FAILURE() << "the supplier was added twice";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.message(), "O fornecedor 17 já participa desta cotação (incluído por outro usuário)! Por favor, "
                               "saia e entre novamente neste Processo de Compra para Atualizar a sua tela! ");
    }
    outroBuyer.join();
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + cotacao),
              "2");
}

// A new participant's stored total counts its freight and the contract
// price of its first item, in the transaction that adds it.
TEST_F(RegrasCotacao, ANewParticipantsTotalIsItsItemsAndFreight)
{
    cria({5004}, {});
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1 "
            "WHERE codigo_fornecedor = 17");
    executa("INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, "
            "data_validade, valor_frete, tipo_frete) SELECT id_cotacao_compra, 17, 99, current_date + 30, 180, 'F' "
            "FROM norva_mat.cotacao_compra WHERE id_cotacao_compra <> " +
            cotacao + " LIMIT 1");
    tavolin::purchasing::ParticipantsData().InsereFornecedor(processoMapa(), db::Value(5004), 17);
    EXPECT_EQ(participante(1, "valor_frete || '/' || valor_total"), "180.00/180.00");
}

// The map offered the choice of one of two requisitions; the other buyer
// removed the other one meanwhile: the chosen one was the last, and the
// material leaves the quotation with its item rows.
TEST_F(RegrasCotacao, RemovingARequisitionDecidesUnderTheLock)
{
    cria({5004, 5008}, {{13}});
    executa("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
            "codigo_material, quantidade, codigo_unidade_medida, aprovado, codigo_funcionario, ano_processo, "
            "numero_processo) SELECT ano_solicitacao, nextval('norva_mat.sq_solicitacao_compra'), 1, 5004, 5, "
            "codigo_unidade_medida, 'S', 2, ano_processo, numero_processo FROM norva_mat.solicitacao_compra "
            "WHERE codigo_material = 5004 AND (ano_processo, numero_processo) = (SELECT ano_processo, numero_processo "
            "FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
            cotacao + ")");
    const tavolin::purchasing::ProcessoMapa p = processoMapa();
    ASSERT_TRUE(tavolin::purchasing::QuotationRequisitionsData::variasSolicitacoes(p, db::Value(5004)));
    const std::string daCotacao = " WHERE codigo_material = 5004 AND ano_processo = " +
                                  std::to_string(p.anoProcesso) +
                                  " AND numero_processo = " + std::to_string(p.numeroProcesso);
    const int escolhida = std::stoi(sql("SELECT min(numero_solicitacao) FROM norva_mat.solicitacao_compra" + daCotacao));
    outroComprador("UPDATE norva_mat.solicitacao_compra SET ano_processo = NULL, numero_processo = NULL" + daCotacao +
                   " AND numero_solicitacao <> " + std::to_string(escolhida));
    tavolin::purchasing::QuotationRequisitionsData::desvinculaSolicitacao(p, db::Value(5004), p.anoProcesso, escolhida);
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.solicitacao_compra" + daCotacao), "0");
    EXPECT_EQ(sql("SELECT string_agg(DISTINCT cm.codigo_material::text, ' ') FROM norva_mat.cotacao_compra_material "
                  "cm JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
                  "WHERE cf.id_cotacao_compra = " +
                  cotacao),
              "5008");
}

// The map offers to change a winner only once winners are settled; the
// other buyer reopened a participant meanwhile (before any settling): the
// change is refused, so no open participant holds a winner.
TEST_F(RegrasCotacao, AWinnerIsNotChangedWhileAParticipantIsOpen)
{
    cria({5004}, {{13, 1, "1"}, {19}});
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 1, valor_total = 10");
    try {
        tavolin::purchasing::JustificationData::mudaVencedor(
            db::Value(std::stoi(cotacao)), db::Value(std::stoi(idParticipante(2))), db::Value(5004),
            QStringLiteral("O OUTRO ENTREGA ANTES"), QStringLiteral("auditoria"));
        ADD_FAILURE() << "an open participant became the winner";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith("Os participantes (")) << e.message().toStdString();
    }
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.cotacao_compra_material WHERE vencedor = 1 AND "
                  "id_cotacao_compra_fornecedor = " +
                  idParticipante(2)),
              "0");
}

// The several-winners dialog read a quantity the other buyer changed since:
// its write is refused and the other buyer's quantity stays.
TEST_F(RegrasCotacao, SeveralWinnersQuantityChangedByTheOtherBuyerIsRefused)
{
    cria({5004}, {{13, 1, "1"}, {19, 1, "1"}});
    outroComprador("UPDATE norva_mat.cotacao_compra_material SET quantidade = 20 WHERE id_cotacao_compra_fornecedor = " +
                   idParticipante(1));
    try {
        tavolin::purchasing::SeveralWinnersData::gravaQuantidade(
            db::Value(std::stoi(cotacao)), db::Value::numeric("15"), db::Value::numeric("10"),
            db::Value(std::stoi(idParticipante(1))), db::Value(5004));
        ADD_FAILURE() << "the other buyer's quantity was overwritten";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow()) << e.message().toStdString();
    }
    EXPECT_EQ(item(1, 5004, "quantidade"), "20.0000");
}

// The dialog's OK is one transaction: when the quantity justification
// cannot be stored, the winners it added are not stored either.
TEST_F(RegrasCotacao, SeveralWinnersOkIsOneTransaction)
{
    cria({5004}, {{13, 1, "1"}, {19, 1, "1"}});
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 1, valor_total = 10");
    executa("UPDATE norva_mat.parametro_materiais SET permite_varios_vencedores = 1 WHERE codigo_empresa = 1");
    for (int chave : {runtime::kInVencedores, runtime::kInMaterialVencedores})
        runtime::LimpaClausulaIn(chave);
    for (int n : {1, 2})
        runtime::InsereClausulaIn(runtime::kInVencedores, db::Value(std::stoi(idParticipante(n))));
    runtime::InsereClausulaIn(runtime::kInMaterialVencedores, db::Value(5004));
    executa("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'justification refused'; END $$");
    executa("CREATE TRIGGER recusa BEFORE UPDATE OF justificativa_quantidade ON norva_mat.cotacao_compra_material "
            "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");
    const tavolin::purchasing::SeveralWinnersData::Confirmacao c{
        db::Value(std::stoi(cotacao)), db::Value(5004), QStringLiteral("DOIS FORNECEDORES ENTREGAM"),
        QStringLiteral("auditoria"), QStringLiteral("QUANTIDADE MAIOR")};
    EXPECT_THROW(tavolin::purchasing::SeveralWinnersData::confirma(c), db::DatabaseError);
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor "
                  "cf USING (id_cotacao_compra_fornecedor) WHERE cm.vencedor = 1 AND cf.id_cotacao_compra = " +
                  cotacao),
              "0");
    executa("DROP TRIGGER recusa ON norva_mat.cotacao_compra_material");
    tavolin::purchasing::SeveralWinnersData::confirma(c);
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor "
                  "cf USING (id_cotacao_compra_fornecedor) WHERE cm.vencedor = 1 AND cf.id_cotacao_compra = " +
                  cotacao),
              "2");
}

// A buyer waiting longer than the setting for a purchase another holds is
// told to try again, in the session's language.
TEST_F(RegrasCotacao, ALockWaitThatRunsOutSaysTheProcessIsInUse)
{
    cria({5004}, {{13}});
    exec(outro.get(), "BEGIN; SELECT pkg_cotacao_compra.trava_cotacao(" + cotacao + ")");
    tavolin::test::Conn terceiro{db.connect("comprador"), &PQfinish};
    // A server that never gives up waiting fails here instead of hanging.
    exec(terceiro.get(), "SET statement_timeout = '5s'; SET norva.espera_trava_processo = '100ms'");
    PGresult *r = PQexec(terceiro.get(), ("SELECT pkg_cotacao_compra.trava_cotacao(" + cotacao + ")").c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    const tavolin::purchasing::ProcessoMapa p = processoMapa();
    EXPECT_EQ(std::string(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)),
              "O Processo de Compra " + std::to_string(p.anoProcesso) + "/" + std::to_string(p.numeroProcesso) +
                  " está sendo alterado por outro usuário! Por favor, tente novamente.");
    PQclear(r);
    exec(outro.get(), "ROLLBACK");
}

} // namespace
