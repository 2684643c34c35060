// The slips as a person gets them: PDF files read back with poppler's tools
// and a barcode reader, the preview, the printer and the pictures.
#include "titulos_boleto.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "deDadideImpressao.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "platform/ui/prompt.h"

namespace dedadide::teste {
namespace {

const QDateTime kAgora(QDate(2025, 3, 1), QTime(10, 20, 30));

QString Executar(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    EXPECT_TRUE(processo.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(processo.exitCode(), 0) << programa.toStdString() << ": "
                                      << processo.readAllStandardError().toStdString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// What a barcode reader finds in the picture (interleaved 2 of 5 only).
std::string LerCodigoDeBarras(const QString &imagem)
{
    return Executar("zbarimg", {"-q", "--raw", "-Sdisable", "-Si25.enable", imagem}).trimmed().toStdString();
}

int Paginas(const QString &pdf)
{
    const QString info = Executar("pdfinfo", {pdf});
    const qsizetype i = info.indexOf(QLatin1String("Pages:"));
    return info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// A page of the PDF as a person would look at it: a 150 dpi picture.
QString PaginaComoImagem(const QString &pdf, int pagina, const QTemporaryDir &pasta)
{
    const QString base = pasta.filePath(QStringLiteral("pagina%1").arg(pagina));
    Executar("pdftoppm", {"-r", "150", "-gray", "-png", "-singlefile", "-f", QString::number(pagina), "-l",
                          QString::number(pagina), pdf, base});
    return base + ".png";
}

// The print dialog answered by sending the slip to a PDF file.
class ImpressaoEmArquivo : public tavolin::ui::ScriptedPrompts {
public:
    explicit ImpressaoEmArquivo(QString arquivo) : arquivo_(std::move(arquivo)) {}
    bool printDialog(QPrinter &printer) override
    {
        ++impressoes;
        impressora = printer.printerName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo_);
        return true;
    }
    int impressoes = 0;
    QString impressora;

private:
    QString arquivo_;
};

class Saida : public ComBancos {
protected:
    void SetUp() override
    {
        anterior_ = DefinirRelogioBoleto([this] { return agora_; });
        auto *prompts = new ImpressaoEmArquivo(pasta_.filePath("impresso.pdf"));
        prompts_ = prompts;
        promptsAnteriores_ = tavolin::ui::setPromptBackend(std::unique_ptr<tavolin::ui::PromptBackend>(prompts));
    }
    void TearDown() override
    {
        DefinirRelogioBoleto(anterior_);
        tavolin::ui::setPromptBackend(std::move(promptsAnteriores_));
    }

    // The preview the next modal run shows: its page count, closed at once.
    void FecharVisualizacao(int *paginas)
    {
        QTimer::singleShot(0, [paginas] {
            if (auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget())) {
                *paginas = preview->ppViewer1->pageCount();
                preview->close();
            }
        });
    }

    QDateTime agora_ = kAgora;
    QTemporaryDir pasta_;
    ImpressaoEmArquivo *prompts_ = nullptr;

private:
    TRelogioBoleto anterior_;
    std::unique_ptr<tavolin::ui::PromptBackend> promptsAnteriores_;
};

TgbTitulo TituloItauCompleto()
{
    TgbTitulo t = TituloItau();
    const TgbTitulo modelo = TituloDoBanco("341");
    t.Cedente.Nome = modelo.Cedente.Nome;
    t.Cedente.CodigoCedente = modelo.Cedente.CodigoCedente;
    t.Sacado = modelo.Sacado;
    t.NumeroDocumento = "NF-4711";
    return t;
}

TgbTitulo TituloSemRegistro()
{
    TgbTitulo t = TituloDoBanco("399");
    t.CobrancaRegistrada = 0;
    t.Cedente.CodigoCedente = "1234567";
    t.NossoNumero = "1234567890123";
    return t;
}

// One slip per form, read back: the barcode decodes to the title's 44
// digits and the typeable line is there as text.
TEST_F(Saida, PdfDeCadaFormularioLidoDeVolta)
{
    TgbTitulo caixa = TituloDoBanco("104");
    caixa.NossoNumero = "14000000000000123";
    caixa.ImprimeComprovanteEntrega = aSim;
    TgbTitulo itau = TituloItauCompleto();
    itau.ImprimeFichaRegistro = tSim;
    std::vector<TgbTitulo> titulos = {itau, caixa, TituloDoBanco("021"), TituloSemRegistro()};
    for (TgbTitulo &t : titulos) {
        std::vector<std::string> mensagens;
        const QString pdf = QString::fromStdString(GerarPDF(t, "", "A", mensagens));
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        const int paginas = Paginas(pdf);
        EXPECT_EQ(paginas, 1) << pdf.toStdString();
        const TgbCobCodBar codigo = t.CodigoBarra();
        EXPECT_EQ(LerCodigoDeBarras(PaginaComoImagem(pdf, paginas, pasta_)), codigo.Codigo()) << pdf.toStdString();
        EXPECT_TRUE(Executar("pdftotext", {pdf, "-"}).contains(QString::fromStdString(codigo.LinhaDigitavel())))
            << pdf.toStdString();
    }
    EXPECT_EQ(TituloItauCompleto().CodigoBarra().Codigo(), "34199959100000123451091234567800057123457000");
}

// The four parts of the general slip do not fit one page: the
// compensation slip, and its barcode, go to the second.
TEST_F(Saida, QuatroPartesEmDuasPaginas)
{
    TgbTitulo t = TituloItauCompleto();
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    std::vector<std::string> mensagens;
    const QString pdf = QString::fromStdString(GerarPDF(t, "", "A", mensagens));
    ASSERT_EQ(Paginas(pdf), 2);
    EXPECT_EQ(LerCodigoDeBarras(PaginaComoImagem(pdf, 2, pasta_)), t.CodigoBarra().Codigo());
    EXPECT_EQ(Executar("pdfinfo", {pdf}).contains("595 x 842 pts (A4)"), true);
}

// What follows the PDF: "I" prints, "V" previews, only in upper case; the
// file is written first.
TEST_F(Saida, OperacaoDepoisDoPdf)
{
    TgbTitulo t = TituloDoBanco("237");
    std::vector<std::string> mensagens;
    const QDir pasta = QFileInfo(QString::fromStdString(GerarPDF(t, "", "A", mensagens))).dir();
    struct Caso {
        const char *operacao;
        bool visualiza, imprime;
    };
    const Caso casos[] = {{"V", true, false},  {"Visualizar", true, false}, {"I", false, true}, {"i", false, false},
                          {"v", false, false}, {"X", false, false},         {"", false, false}};
    for (const Caso &c : casos) {
        agora_ = agora_.addSecs(1);
        const auto arquivos = pasta.entryList(QDir::Files).size();
        int paginasVisualizadas = 0;
        bool pdfAntes = false;
        QTimer::singleShot(0, [&] {
            if (auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget())) {
                paginasVisualizadas = preview->ppViewer1->pageCount();
                pdfAntes = pasta.entryList(QDir::Files).size() == arquivos + 1;
                preview->close();
            }
        });
        const int impressoes = prompts_->impressoes;
        QFile::remove(pasta_.filePath("impresso.pdf"));
        const std::string caminho = GerarPDF(t, c.operacao, "A", mensagens);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(caminho))) << c.operacao;
        EXPECT_EQ(paginasVisualizadas, c.visualiza ? 1 : 0) << c.operacao;
        EXPECT_EQ(pdfAntes, c.visualiza) << c.operacao;
        EXPECT_EQ(prompts_->impressoes - impressoes, c.imprime ? 1 : 0) << c.operacao;
        EXPECT_EQ(QFileInfo::exists(pasta_.filePath("impresso.pdf")), c.imprime) << c.operacao;
    }
}

TEST_F(Saida, MensagemInstrucaoRecebeAsLinhasDoRecibo)
{
    TgbTitulo t = TituloDoBanco("237");
    t.Instrucoes = {"Não receber após 30 dias", "Multa de 2%"};
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = Dia(2025, 4, 1);
    std::vector<std::string> mensagens = {"linha antiga", "outra"};
    GerarPDF(t, "", "A", mensagens);
    EXPECT_EQ(mensagens,
              (std::vector<std::string>{"Protestar em 01/04/2025", "Não receber após 30 dias", "Multa de 2%"}));
}

// The file goes into a folder of the user alone; its name is "Tit", the
// nosso número, the document number and the date and time, never with a
// path separator; a second file in the same second keeps the first.
TEST_F(Saida, ArquivoNaPastaPrivadaSemSobrescrever)
{
    TgbTitulo t = TituloDoBanco("237");
    t.NumeroDocumento = "NF/47\\11";
    std::vector<std::string> mensagens;
    const QFileInfo primeiro(QString::fromStdString(GerarPDF(t, "", "A", mensagens)));
    const QFileInfo segundo(QString::fromStdString(GerarPDF(t, "", "A", mensagens)));
    EXPECT_EQ(primeiro.fileName(), "Tit1234NF_47_1101032025102030.pdf");
    EXPECT_EQ(segundo.fileName(), "Tit1234NF_47_1101032025102030-2.pdf");
    EXPECT_TRUE(primeiro.exists() && segundo.exists());
    EXPECT_GT(primeiro.size(), 1000);
    EXPECT_EQ(primeiro.dir(), segundo.dir());
    const QFileInfo pasta(primeiro.absolutePath());
    EXPECT_TRUE(pasta.absoluteFilePath().startsWith(QDir::tempPath()));
    EXPECT_EQ(pasta.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

// A title the fill refuses leaves no file.
TEST_F(Saida, TituloRecusadoNaoDeixaArquivo)
{
    TgbTitulo t = TituloDoBanco("237");
    std::vector<std::string> mensagens = {"antiga"};
    const QDir pasta = QFileInfo(QString::fromStdString(GerarPDF(t, "", "A", mensagens))).dir();
    const auto arquivos = pasta.entryList(QDir::Files);
    t.NossoNumero.clear();
    agora_ = agora_.addSecs(1);
    EXPECT_EQ(MensagemDeErro([&] { GerarPDF(t, "V", "A", mensagens); }), "Nosso Número em branco ou Inválido ()!");
    EXPECT_EQ(pasta.entryList(QDir::Files), arquivos);
}

TEST_F(Saida, ImpressoraPdfEscolhidaPeloNome)
{
    struct Caso {
        QStringList impressoras;
        QString atual, escolhida;
    };
    const Caso casos[] = {
        {{"HP LaserJet", "Microsoft Print to PDF", "Outro PDF"}, "", "Microsoft Print to PDF"},
        {{"laser", "cups-pdf"}, "laser", "cups-pdf"},
        {{"laser", "matricial"}, "laser", "laser"},
        {{}, "", ""},
    };
    for (const Caso &c : casos) {
        TgbTitulo t = TituloDoBanco("237");
        TRelatorioBoleto relatorio(FormBoletoPreenchido(t));
        relatorio.Impressora = c.atual;
        SelecionarImpressoraPDF(relatorio, c.impressoras);
        EXPECT_EQ(relatorio.Impressora, c.escolhida) << c.impressoras.join(", ").toStdString();
    }
    // Without a PDF printer installed the file is still written.
    TgbTitulo t = TituloDoBanco("237");
    std::vector<std::string> mensagens;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(GerarPDF(t, "", "X", mensagens))));
}

TEST_F(Saida, VisualizarEImprimir)
{
    TgbTitulo t = TituloDoBanco("104");
    int paginas = 0;
    FecharVisualizacao(&paginas);
    Visualizar(t);
    EXPECT_EQ(paginas, 1);

    Imprimir(t);
    EXPECT_EQ(prompts_->impressoes, 1);
    const QString impresso = pasta_.filePath("impresso.pdf");
    EXPECT_TRUE(
        Executar("pdftotext", {impresso, "-"}).contains(QString::fromStdString(t.CodigoBarra().LinhaDigitavel())));
    EXPECT_EQ(LerCodigoDeBarras(PaginaComoImagem(impresso, 1, pasta_)), t.CodigoBarra().Codigo());
}

TEST_F(Saida, ImagemDoBoletoGeralEmUmBit)
{
    TgbTitulo caixa = TituloDoBanco("104");
    const QImage imagem = ImagemBoleto(caixa);
    EXPECT_EQ(imagem.size(), QSize(794, 1123));
    EXPECT_EQ(imagem.depth(), 1);
    EXPECT_EQ(imagem.format(), QImage::Format_Mono);
    // Whatever the bank, the general form.
    TFormBoleto geral(TModeloBoleto::Boleto);
    PreencherBoleto(caixa, geral);
    TRelatorioBoleto relatorio(std::move(geral));
    EXPECT_EQ(imagem, ImagemPagina(relatorio.Paginas().at(0)));
    TRelatorioBoleto proprio(FormBoletoPreenchido(caixa));
    EXPECT_NE(imagem, ImagemPagina(proprio.Paginas().at(0)));
}

// The compensation slip is cut out wherever the parts above leave it, from
// five units above it to the foot of its page.
TEST_F(Saida, FichaDeCompensacaoRecortadaOndeEstiver)
{
    struct Caso {
        bool entrega, ficha;
        int altura;
    };
    const Caso casos[] = {{false, false, 1123 - 381 + 1}, {false, true, 1123 - 720 + 1}, {true, true, 1123 - 14 + 1}};
    for (const Caso &c : casos) {
        TgbTitulo t = TituloItauCompleto();
        t.ImprimeComprovanteEntrega = c.entrega ? aSim : aNao;
        t.ImprimeFichaRegistro = c.ficha ? tSim : tNao;
        const QImage ficha = ImagemFichaCompensacao(t);
        EXPECT_EQ(ficha.size(), QSize(794, c.altura)) << c.entrega << c.ficha;
        EXPECT_EQ(ficha.depth(), 1);
        const QString arquivo = pasta_.filePath("ficha.png");
        ASSERT_TRUE(ficha.save(arquivo));
        EXPECT_EQ(LerCodigoDeBarras(arquivo), t.CodigoBarra().Codigo()) << c.entrega << c.ficha;
    }
}

TEST_F(Saida, ModuloHsbcSomaTresNumeros)
{
    const std::tuple<const char *, const char *, const char *, const char *> casos[] = {
        {"1", "2", "3", "6"},       {"1,5", "2", "0", "3,5"},   {" 10 ", "-4", "0,25", "6,25"},
        {"0,1", "0,2", "0", "0,3"}, {"1E20", "0", "0", "1E20"}, {"123456789012", "1", "0", "123456789013"},
    };
    for (const auto &[a, b, c, soma] : casos)
        EXPECT_EQ(ModuloHsbc(a, b, c), soma) << a << " " << b << " " << c;
    for (const char *invalido : {"abc", "", "1.5", "1,2,3"})
        EXPECT_EQ(MensagemDeErro([&] { ModuloHsbc(invalido, "1", "1"); }),
                  std::string("'") + invalido + "' não é um valor de ponto flutuante válido")
            << invalido;
}

} // namespace
} // namespace dedadide::teste
