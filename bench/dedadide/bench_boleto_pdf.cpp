// 1,000 slips of mixed banks written to one PDF file: forms filled, laid out
// and painted one after the other, as a caller printing a collection would.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include "deDadideImpressao.h"
#include "gbCobBoleto.h"
#include "gbCobranca.h"
#include "titulos_bench.h"

namespace {

using namespace dedadide;

constexpr int kBoletos = 1000;

// The mix of banks with a payer and instructions; some titles print the
// delivery receipt or the registration slip too, and every tenth title is
// unregistered (bank 399's then take the unregistered form).
std::vector<TgbTitulo> Titulos()
{
    std::vector<TgbTitulo> titulos;
    titulos.reserve(kBoletos);
    for (int i = 0; i < kBoletos; ++i) {
        TgbTitulo &t = titulos.emplace_back(bench::TituloMisto(i));
        t.Cedente.Nome = "Comércio de Peças Ltda";
        t.Cedente.EnderecoCedente = "Rua das Flores, 100 - Centro - São Paulo/SP";
        t.NumeroDocumento = "NF-" + std::to_string(4000 + i);
        t.DataJuliana = "0104";
        t.CobrancaRegistrada = i % 10 == 0 ? 0 : 1;
        t.ImprimeComprovanteEntrega = i % 7 == 0 ? aSim : aNao;
        t.ImprimeFichaRegistro = i % 5 == 0 ? tSim : tNao;
        t.DataDocumento = Data(std::chrono::year(2025) / 2 / 1);
        t.Sacado.Nome = "Cliente " + std::to_string(i);
        t.Sacado.NumeroCPFCGC = "12345678909";
        t.Sacado.Endereco = {"Av. Brasil", std::to_string(i), "", "Jardins", "São Paulo", "SP", "01430001", ""};
        t.Instrucoes = {"Não receber após 30 dias do vencimento.", "Multa de 2% após o vencimento."};
    }
    return titulos;
}

void BM_BoletosEmUmPdf(benchmark::State &state)
{
    RegistraBancos();
    std::vector<TgbTitulo> titulos = Titulos();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("boletos.pdf");
    int paginas = 0;
    for (auto _ : state) {
        QPdfWriter pdf(arquivo);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&pdf);
        tavolin::report::GlyphCache glifos;
        paginas = 0;
        for (TgbTitulo &t : titulos) {
            TRelatorioBoleto relatorio(FormBoletoPreenchido(t));
            for (const tavolin::report::Page &pagina : relatorio.Paginas()) {
                if (paginas++)
                    pdf.newPage();
                tavolin::report::paintPage(painter, pagina, &glifos);
            }
        }
        painter.end();
    }
    state.counters["pages"] = paginas;
    state.counters["slips_per_s"] = benchmark::Counter(kBoletos, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_slip"] = double(QFileInfo(arquivo).size()) / kBoletos;
}
BENCHMARK(BM_BoletosEmUmPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
