// Two sessions settling the same purchase: the second waits for the first
// and then finds what it committed.
#include "test_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace tavolin::test;

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::string fixture()
{
    return tavolin::test::readFile(TAVOLIN_PURCHASING_FIXTURE);
}

// Quotation 90: three materials, three closed participants, each cheapest
// on one material.
const char *const kQuotation = R"(
DO $$
BEGIN
  PERFORM teste.processo(90);
  PERFORM teste.requisicao(90, m, 1) FROM generate_series(101, 103) m;
  PERFORM teste.participante(90, f) FROM generate_series(10, 12) f;
  PERFORM teste.preco(90, f, m, 10 + (3 + (m - 101) - (f - 10)) % 3)
     FROM generate_series(10, 12) f, generate_series(101, 103) m;
  PERFORM teste.encerra(90);
END $$;)";

const char *const kApurar = "SELECT pkg_cotacao_compra.apurar_vencedor(90, DATE '2026-03-02', 'N')";
const char *const kGerar = "SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 90)";

class PurchasingConcurrency : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec(monitor.get(), fixture());
        exec(a.get(), kQuotation);
    }

    // Sends the statement on B and returns once B waits for a lock.
    void startBlocked(const char *sql)
    {
        ASSERT_EQ(PQsendQuery(b.get(), sql), 1) << PQerrorMessage(b.get());
        const std::string waiting =
            "SELECT wait_event_type FROM pg_stat_activity WHERE pid = " + std::to_string(PQbackendPID(b.get()));
        // Measured in time, not turns: on a loaded machine B may take seconds to get there.
        const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (scalar(monitor.get(), waiting) != "Lock" && std::chrono::steady_clock::now() < prazo)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_EQ(scalar(monitor.get(), waiting), "Lock");
        ASSERT_EQ(PQconsumeInput(b.get()), 1);
        ASSERT_EQ(PQisBusy(b.get()), 1) << "B finished while A held the purchase";
    }

    // B's outcome once A is done: "" on success, else the server's message.
    std::string finishB()
    {
        std::string error;
        while (PGresult *r = PQgetResult(b.get())) {
            Result res(r, &PQclear);
            if (PQresultStatus(r) == PGRES_FATAL_ERROR)
                error = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        }
        return error;
    }

    TestDatabase db;
    // Two buyers on the buyer's login, as the module runs; the monitor sees
    // every session.
    Conn a{db.connect("comprador"), &PQfinish};
    Conn b{db.connect("comprador"), &PQfinish};
    Conn monitor{db.connect(), &PQfinish};
};

} // namespace

TEST_F(PurchasingConcurrency, WinnersSettledTwiceAtOnceEqualOneRun)
{
    // A stale winner that the determination must replace.
    exec(a.get(), "UPDATE norva_mat.cotacao_compra_material SET vencedor = 1");
    exec(a.get(), "BEGIN");
    exec(a.get(), kApurar);
    const std::string oneRun = scalar(a.get(), "SELECT teste.vencedores(90)");
    ASSERT_EQ(oneRun, "101:10 102:11 103:12");

    startBlocked(kApurar);
    exec(a.get(), "COMMIT");
    EXPECT_EQ(finishB(), "");
    EXPECT_EQ(scalar(monitor.get(), "SELECT teste.vencedores(90)"), oneRun);
}

TEST_F(PurchasingConcurrency, SecondClosingWaitsAndIsRefused)
{
    exec(a.get(), kApurar);
    exec(a.get(), "BEGIN");
    exec(a.get(), kGerar);
    const std::string orders = scalar(a.get(), "SELECT pkg_cotacao_compra.concatena_ordem_compra(2026, 90)");

    startBlocked(kGerar);
    exec(a.get(), "COMMIT");
    EXPECT_EQ(finishB(), "A compra já possui ordens de compra.");
    EXPECT_EQ(scalar(monitor.get(), "SELECT pkg_cotacao_compra.concatena_ordem_compra(2026, 90)"), orders);
    EXPECT_EQ(scalar(monitor.get(), "SELECT count(*) FROM norva_mat.ordem_compra"), "3");
}

TEST_F(PurchasingConcurrency, AddedWinnersComeFromTheCallersOwnInList)
{
    exec(a.get(), kApurar);
    const std::string fill = "SELECT norva.exclui_clausula_in(0, 1); "
                             "INSERT INTO norva.clausula_in (chave, numero) "
                             "SELECT 0, teste.id_participante(90, %) UNION ALL SELECT 1, 101";
    auto filled = [&](int supplier) {
        std::string sql = fill;
        sql.replace(sql.find('%'), 1, std::to_string(supplier));
        return sql;
    };
    exec(a.get(), filled(11));
    exec(b.get(), filled(12));

    exec(a.get(), "SELECT pkg_cotacao_compra_material.adicionar_vencedor(90, 101, 'escolha do comprador A')");
    EXPECT_EQ(scalar(monitor.get(), "SELECT teste.vencedores(90)"), "101:11 102:11 103:12");
    exec(b.get(), "SELECT pkg_cotacao_compra_material.adicionar_vencedor(90, 101, 'escolha do comprador B')");
    EXPECT_EQ(scalar(monitor.get(), "SELECT teste.vencedores(90)"), "101:12 102:11 103:12");
}

TEST_F(PurchasingConcurrency, InnerStepsWaitForThePurchaseToo)
{
    exec(a.get(), kApurar);
    exec(a.get(), kGerar);
    const std::string order = scalar(a.get(), "SELECT ano_ordem_compra || ', ' || numero_ordem_compra "
                                              "FROM norva_mat.ordem_compra ORDER BY numero_ordem_compra LIMIT 1");

    // Instalments rebuilt while the closing is undone: they wait, then find
    // no order left and write nothing.
    exec(a.get(), "BEGIN");
    exec(a.get(), "SELECT pkg_cotacao_compra.excluir_ordem_compra(2026, 90)");
    startBlocked(("SELECT pkg_cotacao_compra.gerar_parcelas(" + order + ")").c_str());
    exec(a.get(), "COMMIT");
    EXPECT_NE(finishB(), "");
    EXPECT_EQ(scalar(monitor.get(), "SELECT count(*) FROM norva_mat.pagamento_compra"), "0");

    // Winners recorded by hand while the purchase is being closed: they
    // wait, then find the orders and change nothing.
    exec(a.get(), "BEGIN");
    exec(a.get(), kGerar);
    startBlocked("SELECT pkg_cotacao_compra_material.registra_vencedores("
                 "90, 101, ARRAY[teste.id_participante(90, 12)], 'escolha do comprador B')");
    exec(a.get(), "COMMIT");
    EXPECT_EQ(finishB(), "A compra já possui ordens de compra.");
    EXPECT_EQ(scalar(monitor.get(), "SELECT teste.vencedores(90)"), "101:10 102:11 103:12");
}
