// Remittance and return files of 100,000 titles, CNAB 400 (bank 341) and
// CNAB 240 (bank 104), through the collection and the disk. A CNAB 240
// batch numbers its records with five digits, so its 100,000 titles are
// written as four files of 25,000.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gbCobranca.h"
#include "bench/load_average.h"

namespace {

using namespace dedadide;

constexpr int kTitulos = 100'000;

std::string Temporario(const std::string &nome)
{
    return (std::filesystem::temp_directory_path() / (nome + "-" + std::to_string(::getpid()))).string();
}

TgbCobranca Cobranca(const char *banco, TLayoutArquivo layout, int titulos)
{
    TgbCobranca c;
    c.LayoutArquivo = layout;
    c.NumeroArquivo = 1;
    c.DataArquivo = {Data(std::chrono::year(2025) / 3 / 15), {}};
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.ContaBancaria.DigitoConta = "6";
    t.Cedente.Nome = "Empresa Exemplo Ltda";
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000190";
    t.Cedente.CodigoCedente = "123456";
    t.Carteira = "14";
    t.Sacado.Nome = "José da Silva";
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Cidade = "São Paulo";
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "01001000";
    t.DataDocumento = Data(std::chrono::year(2025) / 3 / 1);
    t.DataVencimento = Data(std::chrono::year(2025) / 4 / 1);
    for (int i = 0; i < titulos; ++i) {
        t.NossoNumero = std::to_string(i + 1);
        t.SeuNumero = "P" + std::to_string(i);
        t.ValorDocumento = Moeda::DeCentavos(100 + i);
        c.Titulos.Add(t);
    }
    return c;
}

void Gerar(benchmark::State &state, const char *banco, TLayoutArquivo layout, int arquivos)
{
    RegistraBancos();
    TgbCobranca c = Cobranca(banco, layout, kTitulos / arquivos);
    c.NomeArquivo = Temporario("remessa");
    for (auto _ : state)
        for (int i = 0; i < arquivos; ++i)
            benchmark::DoNotOptimize(c.GerarRemessa());
    std::filesystem::remove(c.NomeArquivo);
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// A return of kTitulos titles: the sample file's detail records repeated.
std::string Retorno(const char *amostra, std::size_t registrosPorTitulo)
{
    std::ifstream f(std::filesystem::path(TAVOLIN_RETORNOS_DIR) / amostra, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> linhas;
    for (std::size_t i = 0, fim; (fim = bytes.find("\r\n", i)) != std::string::npos; i = fim + 2)
        linhas.push_back(bytes.substr(i, fim - i + 2));
    const std::size_t cabecalhos = registrosPorTitulo == 2 ? 2 : 1, rodapes = registrosPorTitulo == 2 ? 2 : 1;
    std::string arquivo;
    for (std::size_t i = 0; i < cabecalhos; ++i)
        arquivo += linhas[i];
    for (int t = 0; t < kTitulos; ++t)
        for (std::size_t r = 0; r < registrosPorTitulo; ++r)
            arquivo += linhas[cabecalhos + r];
    for (std::size_t i = linhas.size() - rodapes; i < linhas.size(); ++i)
        arquivo += linhas[i];
    return arquivo;
}

// A return file of kTitulos titles, removed when the benchmark ends.
struct ArquivoRetorno {
    ArquivoRetorno(const char *amostra, std::size_t registrosPorTitulo) : nome(Temporario("retorno"))
    {
        std::ofstream(nome, std::ios::binary) << Retorno(amostra, registrosPorTitulo);
    }
    ~ArquivoRetorno() { std::filesystem::remove(nome); }
    const std::string nome;
};

// The return read into a new collection each time, released at the end of
// the iteration, as a program that reads one file does: the titles' memory
// is taken fresh. This is the read a user waits for.
void Ler(benchmark::State &state, const char *amostra, std::size_t registrosPorTitulo)
{
    RegistraBancos();
    const ArquivoRetorno arquivo(amostra, registrosPorTitulo);
    int titulos = 0;
    for (auto _ : state) {
        TgbCobranca c;
        c.NomeArquivo = arquivo.nome;
        benchmark::DoNotOptimize(c.LerRetorno());
        titulos = c.Titulos.Count();
    }
    if (titulos != kTitulos)
        state.SkipWithError("o retorno não deu um título por registro");
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["load"] = tavolin::bench::loadAverage();
}

// The same return read again into the collection that holds the previous
// read's titles (their places are reused). Not a user's case: kept beside
// Ler to show what the fresh memory costs.
void Reler(benchmark::State &state, const char *amostra, std::size_t registrosPorTitulo)
{
    RegistraBancos();
    const ArquivoRetorno arquivo(amostra, registrosPorTitulo);
    TgbCobranca c;
    c.NomeArquivo = arquivo.nome;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.LerRetorno());
    if (c.Titulos.Count() != kTitulos)
        state.SkipWithError("o retorno não deu um título por registro");
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["load"] = tavolin::bench::loadAverage();
}

// The floor under Ler: the file's bytes read and kTitulos empty titles
// taken into a new collection and released, with no field parsed.
void PisoLer(benchmark::State &state, const char *amostra, std::size_t registrosPorTitulo)
{
    const ArquivoRetorno arquivo(amostra, registrosPorTitulo);
    for (auto _ : state) {
        std::ifstream f(arquivo.nome, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(f.tellg()), '\0');
        f.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
        TgbCobranca c;
        c.Titulos.Reserve(kTitulos);
        for (int i = 0; i < kTitulos; ++i)
            c.Titulos.Insert(i, std::make_unique<TgbTitulo>());
        benchmark::DoNotOptimize(c.Titulos.Count());
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["load"] = tavolin::bench::loadAverage();
}

BENCHMARK_CAPTURE(Gerar, Cnab400Itau, "341", laCNAB400, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gerar, Cnab240Caixa, "104", laCNAB240, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ler, Cnab400Itau, "itau400.ret", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ler, Cnab240Caixa, "caixa240.ret", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PisoLer, Cnab400Itau, "itau400.ret", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PisoLer, Cnab240Caixa, "caixa240.ret", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reler, Cnab400Itau, "itau400.ret", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reler, Cnab240Caixa, "caixa240.ret", 2)->Unit(benchmark::kMillisecond);

} // namespace
