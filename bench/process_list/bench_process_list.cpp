// The purchase-process list over 100,000 and 1,000,000 processes: time from
// creating the screen to its first rows, with the default filter (the last
// 30 days, pending processes). Prints the plan of the list's statement first.
//
// Run with QT_QPA_PLATFORM=offscreen and TAVOLIN_PG_SOCKET_FILE set (README).

#include "platform/db/query.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "purchasing/process_list/U_CotacaoCompra_sql.h"
#include "runtime/TDataModule_Library.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"
#include "test_database.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

extern "C" void DBSync(void *, PGconn *, void *);

using namespace tavolin;

namespace {

// Processes spread over ten years, three participants each; one in ten has
// an order with an item, a third of those delivered.
void geraProcessos(PGconn *admin, int processos)
{
    const std::string quantos = std::to_string(processos);
    test::exec(
        admin,
        "DO $$ BEGIN "
        "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao, "
        "  codigo_usuario, codigo_empresa, sequencial_local_entrega) "
        "SELECT 1990, g, current_date - (g % 3650), 'PROCESSO ' || g, CASE WHEN g % 10 = 0 THEN 'E' ELSE 'D' END, "
        "  'COMPRADOR', 1 + (g % 7 = 0)::int, 1 FROM generate_series(1, " +
            quantos +
            ") g; "
            "INSERT INTO norva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo) "
            "SELECT 1000000 + g, 1990, g FROM generate_series(1, " +
            quantos +
            ") g; "
            "INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada) "
            "SELECT 1000000 + g, f.codigo_fornecedor, f.ordem, (g + f.ordem) % 2 FROM generate_series(1, " +
            quantos +
            ") g, "
            "  (SELECT codigo_fornecedor, row_number() OVER (ORDER BY codigo_fornecedor) AS ordem "
            "     FROM norva_mat.fornecedor ORDER BY codigo_fornecedor LIMIT 3) f; "
            "INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo, "
            "  codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega, aprovado, enviada, "
            "data_envio, previsao_entrega) "
            "SELECT 1990, g, 1990, g, (SELECT min(codigo_fornecedor) FROM norva_mat.fornecedor), 1, "
            "  (SELECT min(codigo_indice) FROM norva_fin.indice), 1, 'S', 1, current_date, current_date + 5 "
            "  FROM generate_series(10, " +
            quantos +
            ", 10) g; "
            "INSERT INTO norva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, "
            "codigo_unidade_medida, "
            "  quantidade, quantidade_recebida, valor_unitario, valor_total) "
            "SELECT 1990, g, m.codigo_material, m.codigo_unidade_medida, 10, CASE WHEN g % 30 = 0 THEN 10 ELSE 0 END, "
            "1, 10 "
            "  FROM generate_series(10, " +
            quantos +
            ", 10) g, "
            "  (SELECT codigo_material, codigo_unidade_medida FROM norva_mat.material ORDER BY 1 LIMIT 1) m; "
            "END $$");
    test::exec(admin, "ANALYZE");
}

void mostraPlano()
{
    runtime::LimpaClausulaIn(runtime::kInSituacoesCompra);
    runtime::InsereClausulaIn(runtime::kInSituacoesCompra, db::Value(1));
    db::Query plano(QStringLiteral("Data_Base"));
    plano.sql().setText("EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF)\n" + cotacao_compra_sql::listaProcessos());
    plano.paramByName(QStringLiteral("codigo_empresa")).setValue(db::Value(1.0));
    plano.paramByName(QStringLiteral("data_inicial")).setValue(db::Value(QDate::currentDate().addDays(-30)));
    plano.paramByName(QStringLiteral("data_final")).setValue(db::Value(QDate::currentDate()));
    plano.open();
    std::printf("Plan of the list with the default filter:\n");
    for (plano.first(); !plano.eof(); plano.next())
        std::printf("  %s\n", qPrintable(plano.field(0).asString()));
}

struct Ambiente {
    test::TestDatabase db{test::TestDatabase::Content::Demo};
    std::unique_ptr<PGconn, decltype(&PQfinish)> host{db.connect("comprador"), &PQfinish};

    explicit Ambiente(int processos)
    {
        std::unique_ptr<PGconn, decltype(&PQfinish)> admin(db.connect(), &PQfinish);
        geraProcessos(admin.get(), processos);
        test::exec(host.get(), "SELECT pkg_norva.set_empresa(1)");
        DBSync(nullptr, host.get(), nullptr);
        mostraPlano();
    }
};

void BM_ListaAbreComFiltroPadrao(benchmark::State &state)
{
    // One database per size, the screen connected to the one benchmarked.
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    const int processos = int(state.range(0));
    auto &ambiente = ambientes[processos];
    if (!ambiente)
        ambiente = std::make_unique<Ambiente>(processos);
    else
        DBSync(nullptr, ambiente->host.get(), nullptr);
    int linhas = 0;
    for (auto _ : state) {
        auto *lista = new TF_CotacaoCompra;
        lista->show(); // opens the list as the screen does when it appears
        linhas = lista->Q_Maintable->recordCount();
        state.PauseTiming();
        delete lista;
        state.ResumeTiming();
    }
    state.counters["rows"] = linhas;
    state.counters["processes"] = processos;
}
BENCHMARK(BM_ListaAbreComFiltroPadrao)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
