// Opening the quotation map: 10 participants x 500 materials, 30 x 2,000 and
// 30 x 5,000, generated (every third participant quoting in dollars, every item priced,
// one received invoice per material); and, on 30 x 2,000, settling the
// winners through to the closing form and back to the map.
//
// OpenMap is a buyer's first opening: a new map each run, built, shown for
// the process as the list opens it, laid out and painted, its participant
// columns built. ReopenMap shows the same map again for the process, its
// columns already built (they are kept between processes). Beside each, the
// materials statement alone, run and read in the same run (statement_s, the
// floor under any opening), and the one-minute load average (load); best_s
// is the fastest run. Prints the statement's plan for each size first.
//
// Run with QT_QPA_PLATFORM=offscreen and TAVOLIN_PG_SOCKET_FILE set (README).

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamento.h"
#include "purchasing/quotation_map/flows/ClosingFlow.h"
#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "purchasing/quotation_map/flows/WinnerActions.h"
#include "purchasing/quotation_map/data/materials_statement.h"
#include "runtime/module_names.h"
#include "bench/load_average.h"
#include "test_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

extern "C" void DBSync(void *, PGconn *, void *);

using namespace tavolin;

namespace {

std::string fixture()
{
    return tavolin::test::readFile(TAVOLIN_PURCHASING_FIXTURE);
}

// Process 2026/1 (quotation 1): one requisition per material and the given
// number of participants, open, with every item priced.
std::string quotation(int participants, int materials)
{
    const std::string lastMaterial = std::to_string(1000 + materials);
    const std::string lastSupplier = std::to_string(100 + participants);
    return "INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)"
           " SELECT m, 'MATERIAL ' || m, 'UN', 1, 1 FROM generate_series(1001, " +
           lastMaterial +
           ") m;"
           "INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social)"
           " SELECT f, 'FORNECEDOR ' || f FROM generate_series(101, " +
           lastSupplier +
           ") f;"
           "SELECT teste.processo(1);"
           "SELECT teste.requisicao(1, m, 10 + m % 7) FROM generate_series(1001, " +
           lastMaterial +
           ") m;"
           "SELECT teste.participante(1, f, CASE WHEN f % 3 = 0 THEN 2 ELSE 1 END, 1, f % 20)"
           " FROM generate_series(101, " +
           lastSupplier +
           ") f ORDER BY f;"
           "UPDATE norva_mat.cotacao_compra_material cm"
           "   SET valor_unitario = 1 + (cm.codigo_material * 7 + cf.codigo_fornecedor * 13) % 97 / 10.0,"
           "       valor_imposto = 5, percentual_icms = 12, prazo_entrega = cm.codigo_material % 15, marca = 'MARCA',"
           "       valor_total = round(cm.quantidade_compra * (1 + (cm.codigo_material * 7 + cf.codigo_fornecedor * 13)"
           " % 97 / 10.0) * 1.17, 2)"
           "  FROM norva_mat.cotacao_compra_fornecedor cf"
           " WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor;"
           "INSERT INTO norva_mat.nota_entrada"
           " SELECT f, 900000 + f, 1, f, DATE '2026-01-10', DATE '2026-01-12' FROM generate_series(101, " +
           lastSupplier +
           ") f;"
           "INSERT INTO norva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
           " codigo_unidade_medida, quantidade, valor_unitario, valor_total)"
           " SELECT m, 101 + m % " +
           std::to_string(participants) +
           ", m, 'UN', 10, 2.5, 25"
           " FROM generate_series(1001, " +
           lastMaterial + ") m;";
}

// The process as the list's dataset holds it.
const char *const kProcesso =
    "select p.*, p.ano_processo || '/' || p.numero_processo as processo_compra, c.id_cotacao_compra,\n"
    "       l.descricao_local, '' as ordem_compra, 1 as codigo_situacao_compra, 'Pendente' as situacao_compra\n"
    "  from norva_mat.processo_compra p\n"
    "  join norva_mat.cotacao_compra c using (ano_processo, numero_processo)\n"
    "  join norva_mat.local_entrega l using (sequencial_local_entrega)";

void bindMaterials(db::Query &q)
{
    q.paramByName(QStringLiteral("ano_processo")).setValue(2026);
    q.paramByName(QStringLiteral("numero_processo")).setValue(1);
    q.paramByName(QStringLiteral("data_base")).setValue(QDate(2026, 3, 2));
    q.paramByName(QStringLiteral("converter")).setValue(QStringLiteral("S"));
}

struct Quotation {
    Quotation(int participants, int materials) : participants(participants)
    {
        std::unique_ptr<PGconn, decltype(&PQfinish)> admin(db.connect(), &PQfinish);
        test::exec(admin.get(), fixture());
        test::exec(admin.get(), quotation(participants, materials));
        test::exec(admin.get(), "VACUUM ANALYZE");
        processo.sql().setText(QString::fromLatin1(kProcesso));
        // The list saves the process row; here what the closing sets stays in memory.
        const QString nada = QStringLiteral("/* the list saves the process */");
        processo.setUpdateSql({nada, nada, nada});
        use();
        printPlan(materials);
        map = std::make_unique<TF_CotacaoCompraDetalhe>();
        open();
    }

    // The module takes this quotation's session (which closes its datasets).
    // A failure ends the run with its text; no error form waits for a click.
    void use()
    {
        DBSync(nullptr, host.get(), nullptr);
        processo.open();
        ui::setExceptionHandler([](std::exception_ptr e) {
            std::fprintf(stderr, "%s\n", qPrintable(ui::exceptionText(e)));
            std::exit(1);
        });
    }

    // The plan as the map reads the statement; then the sorts of the plan
    // at the server's default memory, as the statement was read before.
    void printPlan(int materials)
    {
        db::Query plan(runtime::kDataBase);
        plan.sql().setText("EXPLAIN (ANALYZE, BUFFERS, COSTS OFF)\n" + quotation_map::materialsStatement(participants));
        bindMaterials(plan);
        purchasing::QuotationMapData::leMateriais(plan);
        std::printf("Plan of the materials statement, %d participants x %d materials:\n", participants, materials);
        for (plan.first(); !plan.eof(); plan.next())
            std::printf("  %s\n", qPrintable(plan.field(0).asString()));
        plan.close();
        plan.open();
        std::printf("Its sorts at the server's default work_mem:\n");
        for (plan.first(); !plan.eof(); plan.next())
            if (const QString line = plan.field(0).asString(); line.contains(QLatin1String("Sort Method")))
                std::printf("  %s\n", qPrintable(line.trimmed()));
    }

    // Shows the map for the process and lets it lay out and paint.
    void open()
    {
        map->MainTable = &processo;
        map->show();
        QApplication::processEvents();
        map->hide();
    }

    double statementSeconds()
    {
        db::Query q(runtime::kDataBase);
        q.sql().setText(quotation_map::materialsStatement(participants));
        bindMaterials(q);
        QElapsedTimer t;
        t.start();
        purchasing::QuotationMapData::leMateriais(q);
        q.last(); // every row read, as the grids read them
        return t.elapsed() / 1000.0;
    }

    int participants;
    test::TestDatabase db;
    std::unique_ptr<PGconn, decltype(&PQfinish)> host{db.connect("comprador"), &PQfinish};
    db::Query processo{runtime::kDataBase};
    std::unique_ptr<TF_CotacaoCompraDetalhe> map;
};

// Gone before the library's own objects at exit.
std::map<std::pair<int, int>, std::unique_ptr<Quotation>> &quotations()
{
    static std::map<std::pair<int, int>, std::unique_ptr<Quotation>> built;
    return built;
}

Quotation &quotationOf(int participants, int materials)
{
    auto &q = quotations()[{participants, materials}];
    if (!q)
        q = std::make_unique<Quotation>(participants, materials);
    q->use();
    return *q;
}

// Each run shows the map for the process; with freshMap a new map is built
// first (the former one is released before the clock starts). After each
// run, the statement alone.
void measureOpenings(benchmark::State &state, bool freshMap)
{
    Quotation &q = quotationOf(int(state.range(0)), int(state.range(1)));
    QElapsedTimer clock;
    qint64 total = 0;
    qint64 best = std::numeric_limits<qint64>::max();
    double statement = 0;
    for (auto _ : state) {
        if (freshMap) {
            state.PauseTiming();
            q.map.reset();
            state.ResumeTiming();
        }
        clock.start();
        if (freshMap)
            q.map = std::make_unique<TF_CotacaoCompraDetalhe>();
        q.open();
        const qint64 run = clock.elapsed();
        total += run;
        best = std::min(best, run);
        state.PauseTiming();
        statement += q.statementSeconds();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["opening_s"] = total / 1000.0 / runs;
    state.counters["best_s"] = best / 1000.0;
    state.counters["statement_s"] = statement / runs;
    state.counters["rows"] = q.map->dados().Q_Material().recordCount();
    state.counters["load"] = bench::loadAverage();
}

void BM_OpenMap(benchmark::State &state)
{
    measureOpenings(state, true);
}
BENCHMARK(BM_OpenMap)
    ->Args({10, 500})
    ->Args({30, 2000})
    ->Args({30, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// What the company policies cost the opening of 30 x 2,000: each run opens
// the map and reads the materials statement once with row-level security on
// and once off, so both are measured under the same load. Best of each.
void BM_OpenMapPolicies(benchmark::State &state)
{
    Quotation &q = quotationOf(30, 2000);
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(q.db.connect(), &PQfinish);
    constexpr double kNone = std::numeric_limits<double>::max();
    double opening[2] = {kNone, kNone}, statement[2] = {kNone, kNone};
    QElapsedTimer t;
    for (auto _ : state)
        for (int on : {1, 0}) {
            test::setRowSecurity(admin.get(), on);
            t.start();
            q.open();
            opening[on] = std::min(opening[on], t.elapsed() / 1000.0);
            statement[on] = std::min(statement[on], q.statementSeconds());
        }
    test::setRowSecurity(admin.get(), true);
    state.counters["opening_on_s"] = opening[1];
    state.counters["opening_off_s"] = opening[0];
    state.counters["statement_on_s"] = statement[1];
    state.counters["statement_off_s"] = statement[0];
    state.counters["statement_on_per_off"] = statement[1] / statement[0];
}
BENCHMARK(BM_OpenMapPolicies)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReopenMap(benchmark::State &state)
{
    measureOpenings(state, false);
}
BENCHMARK(BM_ReopenMap)->Args({30, 2000})->Unit(benchmark::kMillisecond)->Iterations(5);

// What the buyer waits for from "&Obter Vencedor" to the closing form, and
// from leaving that form to the map shown again: the winners settled, the
// orders generated and the first order loaded (to_closing_shown_s), then
// the process and the map's materials read again (after_closing_s); every
// question answered Yes. best_s is the fastest run of the two together.
// Between runs the orders and the winners are taken back.
void BM_WinnersToClosing(benchmark::State &state)
{
    Quotation &q = quotationOf(int(state.range(0)), int(state.range(1)));
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(q.db.connect(), &PQfinish);
    test::exec(admin.get(), "UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 1");
    auto respostas = std::make_unique<ui::ScriptedPrompts>();
    ui::ScriptedPrompts &prompts = *respostas;
    auto anterior = ui::setPromptBackend(std::move(respostas));
    q.open();
    TF_CotacaoCompraDetalhe &mapa = *q.map;
    QElapsedTimer tempo;
    QElapsedTimer depois;
    qint64 ate = 0;
    qint64 aposFechamento = 0;
    qint64 melhor = std::numeric_limits<qint64>::max();
    qint64 vencedores = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i)
            prompts.answer(ui::Answer::Yes);
        qint64 esta = 0;
        tempo.start();
        QTimer::singleShot(0, [&] {
            esta = tempo.elapsed();
            depois.start();
            mapa.fechamento().dialogo().close();
        });
        if (!ui::guarded([&] {
                mapa.vencedores().b_vencedorClick();
                vencedores += tempo.elapsed();
                mapa.fechamento().b_FecharCotacaoClick();
            }) ||
            !depois.isValid())
            state.SkipWithError("the closing did not open");
        const qint64 apos = depois.elapsed();
        depois.invalidate();
        ate += esta;
        aposFechamento += apos;
        melhor = std::min(melhor, esta + apos);
        state.PauseTiming();
        test::exec(admin.get(), "SELECT pkg_cotacao_compra.excluir_ordem_compra(2026, 1);"
                                "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(1)");
        q.open();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["waited_s"] = (ate + aposFechamento) / 1000.0 / runs;
    state.counters["best_s"] = melhor / 1000.0;
    state.counters["winners_settled_s"] = vencedores / 1000.0 / runs;
    state.counters["to_closing_shown_s"] = ate / 1000.0 / runs;
    state.counters["after_closing_s"] = aposFechamento / 1000.0 / runs;
    state.counters["statement_s"] = q.statementSeconds();
    state.counters["load"] = bench::loadAverage();
    ui::setPromptBackend(std::move(anterior));
}
BENCHMARK(BM_WinnersToClosing)->Args({30, 2000})->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    quotations().clear();
    return 0;
}
