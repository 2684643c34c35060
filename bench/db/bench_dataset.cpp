// What a grid of 100,000 records costs against libpq alone: the same rows
// are fetched bare and through the query (and its table model) in the same
// iteration, so the ratio holds whatever the machine.
//
//   tests/pg-fixture.sh start build/pgbench build/pgbench.socket
//   TAVOLIN_PG_SOCKET_FILE=build/pgbench.socket build/bin/bench_dataset
//   tests/pg-fixture.sh stop build/pgbench build/pgbench.socket

#include "platform/db/dataset_model.h"
#include "platform/db/query.h"
#include "test_database.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <functional>

namespace {

using namespace tavolin::db;
using Clock = std::chrono::steady_clock;

const char *const rowsSql = "SELECT g AS id, 'Material de consumo número ' || g AS description,\n"
                            "       (g % 1000) * 1.25 + 0.01 AS price, date '2024-01-01' + g % 365 AS due\n"
                            "FROM generate_series(1, :rows) g";
constexpr int rowCount = 100000;

double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

struct Session {
    Connection connection{QStringLiteral("Data_Base")};
    PGconn *handle;

    Session()
    {
        const std::string conninfo =
            "host=" + tavolin::test::TestDatabase::socketDir() + " dbname=postgres user=postgres";
        handle = PQconnectdb(conninfo.c_str());
        connection.adopt(handle);
    }
    ~Session()
    {
        connection.detach();
        PQfinish(handle);
    }
};

struct Fetched {
    size_t text = 0;        // bytes of the cells' text
    size_t resultBytes = 0; // what libpq holds for them
};

// Every cell touched, as a grid would.
Fetched bareFetch(PGconn *handle)
{
    const std::string rows = std::to_string(rowCount);
    const char *values[] = {rows.c_str()};
    const std::string sql =
        QString::fromUtf8(rowsSql).replace(QLatin1String(":rows"), QLatin1String("$1")).toStdString();
    PGresult *r = PQexecParams(handle, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
    Fetched f;
    for (int row = 0; row < PQntuples(r); ++row)
        for (int c = 0; c < PQnfields(r); ++c) {
            benchmark::DoNotOptimize(PQgetvalue(r, row, c));
            f.text += size_t(PQgetlength(r, row, c));
        }
    f.resultBytes = PQresultMemorySize(r);
    PQclear(r);
    return f;
}

void openRows(Query &q)
{
    q.close();
    q.sql().setText(QString::fromUtf8(rowsSql));
    q.paramByName(QStringLiteral("rows")).setValue(Value(rowCount));
    q.open();
}

void walkQuery(Query &q)
{
    for (q.first(); !q.eof(); q.next())
        for (int c = 0; c < q.fieldCount(); ++c)
            benchmark::DoNotOptimize(q.field(c).value());
}

void walkModel(const DatasetModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.data(model.index(row, c)));
}

// Runs the bare fetch and `work` in turn; the iteration's time is work's.
void compare(benchmark::State &state, Session &s, Query &q, const std::function<void()> &work)
{
    double bare = 0, ours = 0;
    Fetched fetched;
    for (auto _ : state) {
        bare += seconds([&] { fetched = bareFetch(s.handle); });
        q.close();
        const double t = seconds(work);
        ours += t;
        state.SetIterationTime(t);
    }
    q.close();
    const size_t before = heapInUse();
    openRows(q);
    const size_t held = heapInUse() - before;
    state.counters["ratio_to_bare"] = ours / bare;
    state.counters["bare_ms"] = bare * 1000 / double(state.iterations());
    const double text = double(fetched.text);
    state.counters["text_MB"] = text / 1e6;
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["memory_to_text"] = double(held) / text;
    state.counters["libpq_result_to_text"] = double(fetched.resultBytes) / text;
    state.counters["memory_to_libpq_result"] = double(held) / double(fetched.resultBytes);
}

void BM_QueryWalk(benchmark::State &state)
{
    Session s;
    Query q(QStringLiteral("Data_Base"));
    compare(state, s, q, [&] {
        openRows(q);
        walkQuery(q);
    });
}

void BM_ModelWalk(benchmark::State &state)
{
    Session s;
    Query q(QStringLiteral("Data_Base"));
    DatasetModel model(q);
    compare(state, s, q, [&] {
        openRows(q);
        walkModel(model);
    });
}

BENCHMARK(BM_QueryWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ModelWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
