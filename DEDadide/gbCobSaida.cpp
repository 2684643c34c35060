// The slip of a title printed, written as a PDF file and drawn as pictures.
#include "gbCobBoleto.h"

#include "deDadideImpressao.h"
#include "gbCobBanco.h"
#include "platform/format/format_settings.h"
#include "platform/report/output.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cmath>
#include <mutex>

namespace dedadide {

namespace {

constexpr qreal kPontosPorPolegada = 96;

// The user's folder of slip files: created once per process in the
// temporary folder, readable by the user alone, and kept, since the files
// are the callers' to use after the call.
QString PastaBoletos()
{
    static std::mutex mutex;
    static QString pasta;
    const std::lock_guard trava(mutex);
    if (pasta.isEmpty()) {
        QTemporaryDir criada(QDir::tempPath() + QStringLiteral("/tavolin-boletos-XXXXXX"));
        if (!criada.isValid())
            throw EgbCobranca(Mensagem("A pasta dos boletos não pôde ser criada em %s: %s",
                                       {QDir::tempPath().toStdString(), criada.errorString().toStdString()}));
        criada.setAutoRemove(false);
        pasta = criada.path();
    }
    return pasta;
}

// A text of the title as part of a file name: never a path separator.
QString ParteDoNome(const std::string &texto)
{
    QString parte = QString::fromStdString(texto);
    for (QChar &c : parte)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return parte;
}

// "Tit" + nosso número + document number + the digits of the date and time.
QString NomeArquivoPDF(const TgbTitulo &titulo)
{
    const QString agora = AgoraBoleto().toString(tavolin::FormatSettings::current().dateTimeFormat);
    QString digitos;
    for (const QChar c : agora)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return QStringLiteral("Tit") + ParteDoNome(titulo.NossoNumero) + ParteDoNome(titulo.NumeroDocumento) + digitos;
}

// A new file of that name in the folder, with "-2", "-3"... before ".pdf"
// when the name is taken: two slips of one title in the same second keep
// both files.
QString ReservarArquivo(const QString &pasta, const QString &nome)
{
    for (int vez = 1;; ++vez) {
        const QString caminho = pasta + QLatin1Char('/') + nome +
                                (vez > 1 ? QStringLiteral("-%1").arg(vez) : QString()) + QStringLiteral(".pdf");
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return caminho;
        if (!arquivo.exists())
            throw EgbCobranca(Mensagem("O arquivo %s não pôde ser criado: %s",
                                       {caminho.toStdString(), arquivo.errorString().toStdString()}));
    }
}

void GravarPDF(TRelatorioBoleto &relatorio, std::string_view origemGeracao, const QString &caminho)
{
    if (origemGeracao != "A")
        SelecionarImpressoraPDF(relatorio);
    if (tavolin::report::writePdf(relatorio.Relatorio(), caminho) == 0)
        throw EgbCobranca(Mensagem("O boleto não gerou páginas em %s", {caminho.toStdString()}));
}

// The general slip of any title, as the pictures show it.
std::vector<tavolin::report::Page> PaginasBoletoGeral(TgbTitulo &titulo, TPosicaoParte *compensacao = nullptr)
{
    TFormBoleto form(TModeloBoleto::Boleto);
    PreencherBoleto(titulo, form);
    TRelatorioBoleto relatorio(std::move(form));
    std::vector<tavolin::report::Page> paginas = relatorio.Paginas();
    if (compensacao)
        *compensacao = relatorio.Posicao(pbCompensacao);
    return paginas;
}

// A number as the module writes it: the decimal separator of its settings.
double LerNumero(std::string_view texto)
{
    const QChar separador = tavolin::FormatSettings::current().decimalSeparator;
    const QString original = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    QString t = original.trimmed();
    bool valido = !t.isEmpty() && (separador == QLatin1Char('.') || !t.contains(QLatin1Char('.')));
    for (const QChar c : t)
        valido = valido && (c.isDigit() || c == separador || QStringLiteral("+-eE").contains(c));
    t.replace(separador, QLatin1Char('.'));
    bool ok = false;
    const double valor = valido ? t.toDouble(&ok) : 0;
    if (!ok || !std::isfinite(valor))
        throw EgbCobranca(Mensagem("'%s' não é um valor de ponto flutuante válido", {std::string(texto)}));
    return valor;
}

// Up to 15 significant digits, no trailing zeros, an exponent only where
// the digits would not show the number.
std::string EscreverNumero(double valor)
{
    QString t = QString::number(valor, 'g', 15);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString expoente = t.mid(e + 1);
        const bool negativo = expoente.startsWith(QLatin1Char('-'));
        expoente.remove(0, 1);
        while (expoente.size() > 1 && expoente.startsWith(QLatin1Char('0')))
            expoente.remove(0, 1);
        t = t.left(e) + (negativo ? QStringLiteral("E-") : QStringLiteral("E")) + expoente;
    }
    t.replace(QLatin1Char('.'), tavolin::FormatSettings::current().decimalSeparator);
    return t.toStdString();
}

} // namespace

void SelecionarImpressoraPDF(TRelatorioBoleto &relatorio, const QStringList &impressoras)
{
    for (const QString &nome : impressoras) {
        if (nome.toUpper().contains(QLatin1String("PDF"))) {
            relatorio.Impressora = nome;
            return;
        }
    }
}

void SelecionarImpressoraPDF(TRelatorioBoleto &relatorio)
{
    SelecionarImpressoraPDF(relatorio, QPrinterInfo::availablePrinterNames());
}

void Imprimir(TRelatorioBoleto &relatorio)
{
    QPrinter impressora(QPrinter::HighResolution);
    if (!relatorio.Impressora.isEmpty())
        impressora.setPrinterName(relatorio.Impressora);
    impressora.setCopyCount(1);
    impressora.setDuplex(QPrinter::DuplexNone);
    tavolin::report::print(relatorio.Relatorio(), impressora);
}

void Imprimir(TgbTitulo &titulo)
{
    TRelatorioBoleto relatorio(FormBoletoPreenchido(titulo));
    Imprimir(relatorio);
}

void Visualizar(TgbTitulo &titulo)
{
    TRelatorioBoleto relatorio(FormBoletoPreenchido(titulo));
    Visualizar(relatorio);
}

std::string GerarPDF(TgbTitulo &titulo, std::string_view Operacao, std::string_view OrigemGeracao,
                     std::vector<std::string> &MensagemInstrucao)
{
    const QString nome = NomeArquivoPDF(titulo);
    TRelatorioBoleto relatorio(FormBoletoPreenchido(titulo));
    MensagemInstrucao.clear();
    for (const QString &linha : relatorio.Form()["txtInstrucoes"].Linhas)
        MensagemInstrucao.push_back(linha.toStdString());
    const QString caminho = ReservarArquivo(PastaBoletos(), nome);
    GravarPDF(relatorio, OrigemGeracao, caminho);
    if (Operacao.starts_with('I'))
        Imprimir(relatorio);
    else if (Operacao.starts_with('V'))
        Visualizar(relatorio);
    return caminho.toStdString();
}

namespace {

QSize TamanhoEmPixels(const tavolin::report::Page &pagina)
{
    return {qRound(pagina.size.width() * kPontosPorPolegada / 25.4),
            qRound(pagina.size.height() * kPontosPorPolegada / 25.4)};
}

// The part of the page in `recorte` (pixels of the page's picture) drawn
// over a picture of `tamanho`, in black and white.
QImage Desenhar(const tavolin::report::Page &pagina, const QRectF &recorte, QSize tamanho)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.setDotsPerMeterX(qRound(kPontosPorPolegada / 0.0254));
    imagem.setDotsPerMeterY(qRound(kPontosPorPolegada / 0.0254));
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.scale(tamanho.width() / recorte.width(), tamanho.height() / recorte.height());
    painter.translate(-recorte.topLeft());
    tavolin::report::paintPage(painter, pagina);
    painter.end();
    return imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace

QImage ImagemPagina(const tavolin::report::Page &pagina)
{
    const QSize tamanho = TamanhoEmPixels(pagina);
    return Desenhar(pagina, QRectF(QPointF(0, 0), tamanho), tamanho);
}

QImage ImagemBoleto(TgbTitulo &titulo)
{
    return ImagemPagina(PaginasBoletoGeral(titulo).at(0));
}

// From just above the part, over the band's width and a little more, to the
// foot of its page, stretched to the page's width; drawn at that scale
// rather than stretched from the page's picture, so that the bars stay
// readable.
QImage ImagemFichaCompensacao(TgbTitulo &titulo)
{
    TPosicaoParte compensacao;
    const std::vector<tavolin::report::Page> paginas = PaginasBoletoGeral(titulo, &compensacao);
    const tavolin::report::Page &pagina = paginas.at(static_cast<std::size_t>(compensacao.pagina - 1));
    const QSize tamanhoPagina = TamanhoEmPixels(pagina);
    const int topo = qRound(compensacao.canto.y()) - 5;
    const QRectF recorte(35, topo, 762 - 35, tamanhoPagina.height() - topo);
    return Desenhar(pagina, recorte, QSize(tamanhoPagina.width(), tamanhoPagina.height() - topo + 1));
}

std::string ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3)
{
    return EscreverNumero(LerNumero(Valor1) + LerNumero(Valor2) + LerNumero(Valor3));
}

} // namespace dedadide
