// Reading a 19.5 MB response of the cargo service (loads filled two levels
// deep) against a bare QXmlStreamReader pass over the same bytes, which only
// walks the tokens. Goal: the reader takes at most 1.2 times the bare pass
// (the counter "x_passagem" of BM_LeRespostaRelativa).

#include "services/cargo/WSCargas.h"
#include "services/cargo/envelopes.h"
#include "services/cargo/soap/Mensagens.h"
#include "tests/services/preenche.h"
#include "tests/services/resposta.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

using namespace tavolin;

const QString kOperacao = QStringLiteral("BuscarCargasPorTransportador");
constexpr qsizetype kTamanho = 19'500'000;

struct Resposta {
    soap::TInvokableClassRegistry interfaces;
    soap::TRemotableTypeRegistry tipos;
    soap::Registros registros{interfaces, tipos};
    QByteArray envelope;

    Resposta()
    {
        cargo::WSCargas.Registra(registros);
        envelope = escrita(cargas(1));
        const qsizetype umaCarga = escrita(cargas(2)).size() - envelope.size();
        envelope = escrita(cargas(1 + (kTamanho - envelope.size()) / umaCarga));
    }

    const soap::InterfaceSoap &interface() const { return cargo::WSCargas.interface(u"ICargas"); }

    std::unique_ptr<soap::TRemotable> cargas(qsizetype quantas) const
    {
        const soap::Classe &retorno = cargo::WSCargas.classe(u"RetornoOfArrayOfCargaVQbIXuKl2");
        const soap::Classe &carga = *retorno.campos()[retorno.indice(u"Objeto")].tipo.arranjo()->item().classe();
        teste::Preenche preenche;
        soap::Objetos itens;
        for (qsizetype i = 0; i < quantas; ++i)
            itens.push_back(preenche.registro(carga, 2));
        auto r = soap::TRemotable::cria(retorno);
        r->setObjetos(u"Objeto", std::move(itens));
        r->setLogico(u"Status", true);
        return r;
    }

    QByteArray escrita(std::unique_ptr<soap::TRemotable> retorno)
    {
        return teste::resposta(kOperacao, soap::EscreveRegistro(*retorno, registros));
    }
};

Resposta &resposta()
{
    static Resposta r;
    return r;
}

void passagem(const QByteArray &bytes)
{
    QXmlStreamReader x(bytes);
    while (!x.atEnd())
        x.readNext();
    if (x.hasError())
        throw std::runtime_error(x.errorString().toStdString());
}

void BM_PassagemSimples(benchmark::State &state)
{
    const QByteArray &bytes = resposta().envelope;
    for (auto _ : state)
        passagem(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PassagemSimples)->Unit(benchmark::kMillisecond);

void BM_LeResposta(benchmark::State &state)
{
    Resposta &r = resposta();
    for (auto _ : state)
        benchmark::DoNotOptimize(soap::LeResposta(r.interface(), kOperacao, r.envelope, r.registros));
    state.SetBytesProcessed(state.iterations() * r.envelope.size());
}
BENCHMARK(BM_LeResposta)->Unit(benchmark::kMillisecond);

// The thread's CPU time, in seconds: the machine's other work stays out.
double cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Both on the same bytes in each iteration, best of each; the time reported
// is the reader's, up to the records read (their release is the caller's,
// later).
void BM_LeRespostaRelativa(benchmark::State &state)
{
    Resposta &r = resposta();
    double leitor = 1e9;
    double simples = 1e9;
    for (auto _ : state) {
        const double t0 = cpu();
        passagem(r.envelope);
        const double t1 = cpu();
        const soap::Valor lido = soap::LeResposta(r.interface(), kOperacao, r.envelope, r.registros);
        const double t2 = cpu();  // the records read are released after, outside the reading
        benchmark::DoNotOptimize(lido);
        simples = std::min(simples, t1 - t0);
        leitor = std::min(leitor, t2 - t1);
        state.SetIterationTime(t2 - t1);
    }
    state.counters["x_passagem"] = leitor / simples;
    state.counters["leitor_ms"] = leitor * 1e3;
    state.counters["passagem_ms"] = simples * 1e3;
    state.counters["MB"] = double(r.envelope.size()) / 1e6;
}
BENCHMARK(BM_LeRespostaRelativa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

BENCHMARK_MAIN();
