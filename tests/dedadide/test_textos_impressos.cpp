// Each bank's fixed texts as they come out on paper: the PDF of the slip read
// back with poppler's pdftotext, not the form's boxes before printing.
#include "titulos_boleto.h"

#include <QFileInfo>
#include <QProcess>

namespace dedadide::teste {
namespace {

// The PDF's text with every run of white space made one blank.
QString TextoDoPdf(const QString &pdf)
{
    QProcess processo;
    processo.start("pdftotext", {pdf, "-"});
    EXPECT_TRUE(processo.waitForFinished(60000));
    return QString::fromUtf8(processo.readAllStandardOutput()).simplified();
}

class TextosImpressos : public ComBancos {};

TEST_F(TextosImpressos, CodigoLegendaENomeDeCadaBanco)
{
    struct Caso {
        const char *banco, *correspondente, *codigo, *legenda, *nome;
    };
    const Caso casos[] = {
        {"341", "", "341-7", "ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU", ""},
        {"399", "", "399-9", "Pagar preferencialmente em agência do HSBC", "HSBC"},
        {"409", "", "409-0", "Até o vencimento pagável em qualquer Banco.", ""},
        {"237", "", "237-2", "Pagável preferencialmente em qualquer Agência BRADESCO S.A.", "BRADESCO S.A."},
        {"237", "707", "237-4", "Local de Pagamento", ""},
        {"004", "", "004-3", "Local de Pagamento", "BANCO DO NORDESTE"},
        {"104", "", "104-0", "Local de Pagamento", ""},
        {"021", "", "021-3", "Local de Pagamento", ""},
    };
    for (const Caso &c : casos) {
        TgbTitulo t = TituloDoBanco(c.banco);
        t.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        std::vector<std::string> mensagens;
        const QString pdf = QString::fromStdString(GerarPDF(t, "", "A", mensagens));
        ASSERT_TRUE(QFileInfo::exists(pdf)) << c.banco;
        const QString texto = TextoDoPdf(pdf);
        // The bank's code heads the receipt and the compensation slip.
        EXPECT_GE(texto.count(QString::fromUtf8(c.codigo)), 2) << c.banco << "/" << c.correspondente;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.legenda))) << c.banco << "/" << c.correspondente;
        if (*c.nome)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.nome))) << c.banco;
        for (const char *fixo : {"Vencimento", "Nosso Número", "Valor do Documento", "Beneficiário"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(fixo), Qt::CaseInsensitive)) << c.banco << ": " << fixo;
    }
}

} // namespace
} // namespace dedadide::teste
