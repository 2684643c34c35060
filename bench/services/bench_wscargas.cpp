// The cargo unit at load and on the wire: building and registering the whole
// unit (its interface with 101 operations and 468 classes) into fresh
// registries, which the library does once at load (target: under 10 ms); and
// every class of the unit filled two levels deep, written, read and written
// again (target: under 1 s).

#include "services/cargo/WSCargas.h"
#include "services/cargo/soap/Mensagens.h"
#include "tests/services/preenche.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tavolin;

void BM_RegistraAUnidadeInteira(benchmark::State &state)
{
    for (auto _ : state) {
        soap::TInvokableClassRegistry interfaces;
        soap::TRemotableTypeRegistry tipos;
        soap::Unidade unidade(cargo::kWSCargas);
        unidade.Inicializa({interfaces, tipos});
        benchmark::DoNotOptimize(tipos.entradas().size());
    }
}
BENCHMARK(BM_RegistraAUnidadeInteira)->Unit(benchmark::kMillisecond);

void BM_IdaEVoltaDeTodasAsClasses(benchmark::State &state)
{
    soap::TInvokableClassRegistry interfaces;
    soap::TRemotableTypeRegistry tipos;
    const soap::Registros registros{interfaces, tipos};
    cargo::WSCargas.Registra(registros);
    teste::Preenche preenche;
    std::vector<std::unique_ptr<soap::TRemotable>> registrosPreenchidos;
    for (const auto &tipo : cargo::WSCargas.tipos())
        if (const auto *classe = dynamic_cast<const soap::Classe *>(tipo.get()))
            registrosPreenchidos.push_back(preenche.registro(*classe, 2));
    for (auto _ : state) {
        for (const auto &r : registrosPreenchidos) {
            const QByteArray escrito = soap::EscreveRegistro(*r, registros);
            const auto lido = soap::LeRegistro(escrito, r->classe(), registros);
            if (soap::EscreveRegistro(*lido, registros) != escrito)
                state.SkipWithError("a class came back otherwise");
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(registrosPreenchidos.size()));
}
BENCHMARK(BM_IdaEVoltaDeTodasAsClasses)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
