// Winner determination and order generation on a large quotation: 30
// participants, 500 to 2,000 materials. Each run happens in a transaction
// that is rolled back outside the measured time, so every run starts from
// the same state.
#include "test_database.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace tavolin::test;

namespace {

constexpr int kParticipants = 30;

std::string fixture()
{
    return tavolin::test::readFile(TAVOLIN_PURCHASING_FIXTURE);
}

// Process 2026/1 (quotation 1): one requisition per material, 30 closed
// participants (every third quoting in dollars), every item priced, the
// winners determined.
std::string quotation(int materials)
{
    std::ostringstream sql;
    sql << "INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)"
           " SELECT m, 'MATERIAL ' || m, 'UN', 1, 1 FROM generate_series(1001, "
        << 1000 + materials
        << ") m;"
           "INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social)"
           " SELECT f, 'FORNECEDOR ' || f FROM generate_series(101, "
        << 100 + kParticipants
        << ") f;"
           "SELECT teste.processo(1);"
           "SELECT teste.requisicao(1, m, 10 + m % 7) FROM generate_series(1001, "
        << 1000 + materials
        << ") m;"
           "SELECT teste.participante(1, f, CASE WHEN f % 3 = 0 THEN 2 ELSE 1 END, 1, f % 20)"
           " FROM generate_series(101, "
        << 100 + kParticipants
        << ") f ORDER BY f;"
           "UPDATE norva_mat.cotacao_compra_material cm"
           "   SET valor_unitario = 1 + (cm.codigo_material * 7 + cf.codigo_fornecedor * 13) % 97 / 10.0,"
           "       valor_imposto = 5, percentual_icms = 12, prazo_entrega = cm.codigo_material % 15,"
           "       valor_total = cm.quantidade_compra * (1 + (cm.codigo_material * 7 + cf.codigo_fornecedor * 13) % 97 "
           "/ 10.0) * 1.17"
           "  FROM norva_mat.cotacao_compra_fornecedor cf"
           " WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor;"
           "SELECT teste.encerra(1);"
           "SELECT pkg_cotacao_compra.apurar_vencedor(1, DATE '2026-03-02', 'S');";
    return sql.str();
}

struct Quotation {
    explicit Quotation(int materials)
    {
        exec(conn.get(), fixture());
        exec(conn.get(), quotation(materials));
        exec(conn.get(), "VACUUM ANALYZE");
    }
    TestDatabase db;
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn{db.connect(), &PQfinish};
};

PGconn *quotationOf(int materials)
{
    static std::map<int, std::unique_ptr<Quotation>> built;
    auto &q = built[materials];
    if (!q)
        q = std::make_unique<Quotation>(materials);
    return q->conn.get();
}

void run(benchmark::State &state, const char *sql)
{
    PGconn *conn = quotationOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        exec(conn, "BEGIN");
        exec(conn, sql);
        state.PauseTiming();
        exec(conn, "ROLLBACK");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["item_rows"] = static_cast<double>(state.range(0) * kParticipants);
}

void BM_ApurarVencedor(benchmark::State &state)
{
    run(state, "SELECT pkg_cotacao_compra.apurar_vencedor(1, DATE '2026-03-02', 'S')");
}

void BM_GerarOrdemCompra(benchmark::State &state)
{
    run(state, "SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 1)");
}

} // namespace

BENCHMARK(BM_ApurarVencedor)
    ->DenseRange(500, 2000, 500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_GerarOrdemCompra)
    ->DenseRange(500, 2000, 500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
