// A grid listing of N rows written to PDF: time per run, pages, and how far
// the resident memory grows while the pages are produced (pages are painted
// as they are laid out, so it should not grow with N).
//
// The growth is measured in a fresh process per size: in the benchmark's own
// process a run reuses memory that earlier runs touched, and would hide it.

#include "platform/report/output.h"
#include "tests/report/material_listing.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

const char *const kGrowthOption = "--rss-growth";

// A "Vm…:" line of /proc/self/status, in kB.
long statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// In this (fresh) process: the peak resident size while one listing of rows
// is written, less the resident size before, once the grid is built.
long growthOfOneRun(int rows)
{
    MaterialListing grid(rows);
    QTemporaryDir dir;
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5"); // the peak starts again from the resident size
    clearRefs.close();
    const long before = statusKb("VmRSS:");
    tavolin::report::writePdf(grid.listing.report(), dir.filePath(QStringLiteral("listagem.pdf")));
    return statusKb("VmHWM:") - before;
}

long growthInFreshProcess(int rows)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kGrowthOption), QString::number(rows)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toLong();
}

void BM_ListingToPdf(benchmark::State &state)
{
    const int rows = int(state.range(0));
    MaterialListing grid(rows);
    tavolin::report::Report &report = grid.listing.report();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listagem.pdf"));

    int pages = 0;
    for (auto _ : state)
        pages = tavolin::report::writePdf(report, file);
    state.SetComplexityN(rows);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["rss_growth_kB"] = double(growthInFreshProcess(rows));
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
    if (argc == 3 && std::strcmp(argv[1], kGrowthOption) == 0) {
        std::printf("%ld\n", growthOfOneRun(std::atoi(argv[2])));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
