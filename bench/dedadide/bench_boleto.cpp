// Barcode and typeable line of 1,000,000 slips spread over the 27 banks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "gbCobranca.h"
#include "titulos_bench.h"

namespace {

using namespace dedadide;

constexpr int kModelos = 1000;
constexpr int kBoletos = 1'000'000;

std::vector<TgbTitulo> Titulos()
{
    std::vector<TgbTitulo> titulos;
    titulos.reserve(kModelos);
    for (int i = 0; i < kModelos; ++i)
        titulos.push_back(bench::TituloMisto(i));
    return titulos;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State &state)
{
    RegistraBancos();
    std::vector<TgbTitulo> titulos = Titulos();
    for (auto _ : state) {
        for (int i = 0; i < kBoletos; ++i) {
            const TgbCobCodBar codigo = titulos[static_cast<std::size_t>(i % kModelos)].CodigoBarra();
            benchmark::DoNotOptimize(codigo.LinhaDigitavel());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBoletos);
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
