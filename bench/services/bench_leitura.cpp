// Reading a 19.5 MB response of the cargo service (loads filled two levels
// deep), and releasing what was read, against a bare QXmlStreamReader pass
// over the same bytes, which only walks the tokens. Goal: the reader takes at
// most 1.2 times the bare pass (the counter "x_passagem" of
// BM_LeRespostaRelativa).

#include "bench/services/lado_a_lado.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/envelopes.h"
#include "services/cargo/soap/Mensagens.h"
#include "tests/services/preenche.h"
#include "tests/services/resposta.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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

void BM_PassagemSimples(benchmark::State &state)
{
    const QByteArray &bytes = resposta().envelope;
    for (auto _ : state)
        bench_soap::passagem(bytes);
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

// Both on the same bytes in each iteration, best of each; the time reported
// is all the caller waits for: the reading and the release of what was read
// (the release alone as the counter "liberacao_ms").
void BM_LeRespostaRelativa(benchmark::State &state)
{
    Resposta &r = resposta();
    double liberacao = 1e9;
    bench_soap::ladoALado(state, r.envelope, [&] {
        double lido = 0;
        {
            const soap::Valor valor = soap::LeResposta(r.interface(), kOperacao, r.envelope, r.registros);
            benchmark::DoNotOptimize(valor);
            lido = bench_soap::cpu();
        }
        liberacao = std::min(liberacao, bench_soap::cpu() - lido);
    });
    state.counters["liberacao_ms"] = liberacao * 1e3;
}
BENCHMARK(BM_LeRespostaRelativa)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

BENCHMARK_MAIN();
