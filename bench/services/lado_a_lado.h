#pragma once
// The SOAP reader's benchmarks beside their floor: a bare QXmlStreamReader
// pass over the same bytes, which only walks the tokens.

#include <QByteArray>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace bench_soap {

// The thread's CPU time, in seconds: the machine's other work stays out.
inline double cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline void passagem(const QByteArray &bytes)
{
    QXmlStreamReader x(bytes);
    while (!x.atEnd())
        x.readNext();
    if (x.hasError())
        throw std::runtime_error(x.errorString().toStdString());
}

// The bare pass and `leitura` over the same bytes in each iteration, best of
// each; the time reported is the reading's. Counters: "leitor_ms",
// "passagem_ms", their ratio "x_passagem" and the message's "MB".
inline void ladoALado(benchmark::State &state, const QByteArray &xml, const std::function<void()> &leitura)
{
    double leitor = 1e9;
    double simples = 1e9;
    for (auto _ : state) {
        const double t0 = cpu();
        passagem(xml);
        const double t1 = cpu();
        leitura();
        const double t2 = cpu();
        simples = std::min(simples, t1 - t0);
        leitor = std::min(leitor, t2 - t1);
        state.SetIterationTime(t2 - t1);
    }
    state.counters["x_passagem"] = leitor / simples;
    state.counters["leitor_ms"] = leitor * 1e3;
    state.counters["passagem_ms"] = simples * 1e3;
    state.counters["MB"] = double(xml.size()) / 1e6;
}

} // namespace bench_soap
