// A grid listing of N rows written to PDF: time per run, pages, and how far
// the resident memory grows while the pages are produced (pages are painted
// as they are laid out, so it should not grow with N).

#include "platform/report/output.h"
#include "tests/report/material_listing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void BM_ListingToPdf(benchmark::State &state)
{
    const int rows = int(state.range(0));
    MaterialListing grid(rows);
    tavolin::report::Report &report = grid.listing.report();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listagem.pdf"));

    int pages = 0;
    long growth = 0;
    for (auto _ : state) {
        const long before = residentKb();
        report.progress = [&](const tavolin::report::Progress &) { growth = std::max(growth, residentKb() - before); };
        pages = tavolin::report::writePdf(report, file);
    }
    state.SetComplexityN(rows);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["rss_growth_kB"] = double(growth);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ListingToPdf)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
