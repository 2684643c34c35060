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

#include <chrono>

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

// Both on the same bytes in each iteration; the time is the reader's.
void BM_LeRespostaRelativa(benchmark::State &state)
{
    using Relogio = std::chrono::steady_clock;
    Resposta &r = resposta();
    double leitor = 0;
    double simples = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        passagem(r.envelope);
        const auto t1 = Relogio::now();
        benchmark::DoNotOptimize(soap::LeResposta(r.interface(), kOperacao, r.envelope, r.registros));
        const auto t2 = Relogio::now();
        simples += std::chrono::duration<double>(t1 - t0).count();
        leitor += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["x_passagem"] = leitor / simples;
    state.counters["MB"] = double(r.envelope.size()) / 1e6;
}
BENCHMARK(BM_LeRespostaRelativa)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
