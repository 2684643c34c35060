// Posting one price in the quotation map of 30 participants x 2,000
// materials (every third participant quoting in dollars, every item
// priced): the checks, the arithmetic of every participant, the write of
// every participant's item row of the material and each participant's new
// total. Each run types a new unit price for one participant in another
// row and posts it, as leaving the row does.
//
// Run with QT_QPA_PLATFORM=offscreen and TAVOLIN_PG_SOCKET_FILE set (README).

#include "platform/db/query.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "runtime/module_names.h"
#include "test_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

extern "C" void DBSync(void *, PGconn *, void *);

using namespace tavolin;

namespace {

constexpr int kParticipants = 30;
constexpr int kMaterials = 2000;

struct Map {
    Map()
    {
        std::unique_ptr<PGconn, decltype(&PQfinish)> admin(db.connect(), &PQfinish);
        test::exec(admin.get(), test::readFile(TAVOLIN_PURCHASING_FIXTURE));
        test::exec(admin.get(), "SELECT teste.cotacao_grande(" + std::to_string(kParticipants) + ", " +
                                    std::to_string(kMaterials) + ")");
        test::exec(admin.get(), "VACUUM ANALYZE");
        DBSync(nullptr, host.get(), nullptr);
        processo.sql().setText("select p.*, p.ano_processo || '/' || p.numero_processo as processo_compra,\n"
                               "       c.id_cotacao_compra, l.descricao_local, '' as ordem_compra\n"
                               "  from norva_mat.processo_compra p\n"
                               "  join norva_mat.cotacao_compra c using (ano_processo, numero_processo)\n"
                               "  join norva_mat.local_entrega l using (sequencial_local_entrega)");
        processo.open();
        map = std::make_unique<TF_CotacaoCompraDetalhe>();
        map->MainTable = &processo;
        map->show();
        QApplication::processEvents();
    }

    test::TestDatabase db;
    std::unique_ptr<PGconn, decltype(&PQfinish)> host{db.connect("comprador"), &PQfinish};
    db::Query processo{runtime::kDataBase};
    std::unique_ptr<TF_CotacaoCompraDetalhe> map;
};

// Built by the first run, gone before the application.
std::unique_ptr<Map> mapa;

void BM_PostOnePrice(benchmark::State &state)
{
    if (!mapa)
        mapa = std::make_unique<Map>();
    db::Query &q = mapa->map->dados().Q_Material();
    int run = 0;
    for (auto _ : state) {
        const int n = 1 + run % kParticipants;
        q.moveTo((run * 37) % q.recordCount());
        q.edit();
        q.fieldByName(QStringLiteral("VALOR_UNITARIO_%1").arg(n)).setValue(db::Value::numeric(2.5 + run % 11));
        q.post();
        ++run;
    }
    state.counters["participants"] = kParticipants;
    state.counters["rows"] = q.recordCount();
}
BENCHMARK(BM_PostOnePrice)->Unit(benchmark::kMillisecond)->Iterations(50);

// What the company policies cost a post: each run posts one price with
// row-level security on and another with it off, so both are measured under
// the same load. Best and median of each.
void BM_PostOnePricePolicies(benchmark::State &state)
{
    if (!mapa)
        mapa = std::make_unique<Map>();
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(mapa->db.connect(), &PQfinish);
    db::Query &q = mapa->map->dados().Q_Material();
    std::vector<double> times[2];
    QElapsedTimer t;
    int run = 0;
    for (auto _ : state)
        for (int on : {1, 0}) {
            test::setRowSecurity(admin.get(), on);
            const int n = 1 + run % kParticipants;
            q.moveTo((run * 37) % q.recordCount());
            t.start();
            q.edit();
            q.fieldByName(QStringLiteral("VALOR_UNITARIO_%1").arg(n)).setValue(db::Value::numeric(2.5 + run % 11));
            q.post();
            times[on].push_back(t.nsecsElapsed() / 1e6);
            ++run;
        }
    test::setRowSecurity(admin.get(), true);
    for (int on : {1, 0}) {
        std::sort(times[on].begin(), times[on].end());
        const std::string suffix = on ? "_on_ms" : "_off_ms";
        state.counters["best" + suffix] = times[on].front();
        state.counters["median" + suffix] = times[on][times[on].size() / 2];
    }
    state.counters["median_on_per_off"] = times[1][times[1].size() / 2] / times[0][times[0].size() / 2];
}
BENCHMARK(BM_PostOnePricePolicies)->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    mapa.reset();
    benchmark::Shutdown();
    return 0;
}
