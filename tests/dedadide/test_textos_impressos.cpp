// Each bank's fixed texts as they come out on paper: the PDF of the slip read
// back with poppler's pdftotext, not the form's boxes before printing.
#include "titulos_boleto.h"

#include <QFileInfo>
#include <QProcess>

#include <map>

namespace dedadide::teste {
namespace {

// The PDF's text line by line, each line's white space made single blanks.
QStringList LinhasDoPdf(const QString &pdf)
{
    QProcess processo;
    processo.start("pdftotext", {pdf, "-"});
    EXPECT_TRUE(processo.waitForFinished(60000));
    QStringList linhas;
    for (const QString &l : QString::fromUtf8(processo.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (const QString s = l.simplified(); !s.isEmpty())
            linhas << s;
    return linhas;
}

// The PDF's text with every run of white space made one blank.
QString TextoDoPdf(const QString &pdf)
{
    return LinhasDoPdf(pdf).join(QLatin1Char(' '));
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
        if (*c.nome) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.nome))) << c.banco;
        }
        for (const char *fixo : {"Vencimento", "Nosso Número", "Valor do Documento", "Beneficiário"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(fixo), Qt::CaseInsensitive)) << c.banco << ": " << fixo;
    }
}

// What every one of the 27 banks prints of its own on the slip of a title
// with the usual settings (payer's receipt and compensation slip): its code
// with check digit on both parts, the payment-place caption as a line of its
// own, and the bank's name where no logo covers it. The caption of the
// general slip ends with the name as the header left it, so a bank whose
// logo shows ends it at "Agência )". Then the fixed texts of the bank's own
// form.
TEST_F(TextosImpressos, TextosFixosDosVinteESeteBancos)
{
    const char *const agencia = "Local de Pagamento (Pagável preferencialmente em qualquer Agência ";
    const QString comLogo = Q(agencia) + ")";
    const auto semLogo = [&](const char *nome) { return Q(agencia) + Q(nome) + ")"; };
    struct Caso {
        const char *banco, *codigo;
        QString legenda;
        const char *nome; // "" when a logo shows instead
    };
    const Caso casos[] = {
        {"001", "001-9", Q("Local de Pagamento"), "Banco do Brasil SA"},
        {"004", "004-3", semLogo("BANCO DO NORDESTE"), "BANCO DO NORDESTE"},
        {"021", "021-3", Q("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"), ""},
        {"033", "033-7", comLogo, ""},
        {"104", "104-0", Q("Local de Pagamento"), ""},
        {"212", "212-7", comLogo, ""},
        {"224", "224-0", comLogo, ""},
        {"237", "237-2", semLogo("BRADESCO S.A."), "BRADESCO S.A."},
        {"246", "246-1", comLogo, ""},
        {"275", "275-5", semLogo("Banco Real S.A."), "Banco Real S.A."},
        {"329", "329-8", Q("Local de Pagamento"), ""},
        {"341", "341-7", Q("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"), ""},
        {"347", "347-6", semLogo("SUDAMERIS"), "SUDAMERIS"},
        {"356", "356-5", semLogo("Banco Real ABN AMRO"), "Banco Real ABN AMRO"},
        {"399", "399-9", Q("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"), "HSBC"},
        {"409", "409-0", Q("Local de Pagamento: Até o vencimento pagável em qualquer Banco."), "UNIBANCO"},
        {"422", "422-7", semLogo("Banco Safra"), "Banco Safra"},
        {"453", "453-7", semLogo("BANCO RURAL"), "BANCO RURAL"},
        {"457", "457-0", comLogo, ""},
        {"479", "479-0", semLogo("Bank Boston"), "Bank Boston"},
        {"604", "604-1", comLogo, ""},
        {"643", "643-2", comLogo, ""},
        {"653", "653-0", comLogo, ""},
        {"707", "707-2", comLogo, ""},
        {"745", "745-5", semLogo("CITIBANK"), "CITIBANK"},
        {"748", "748-X", comLogo, ""},
        {"756", "756-0", comLogo, ""},
    };
    const QStringList geral{Q("Recibo do Pagador"), Q("Autenticação mecânica - Ficha de Compensação"),
                            Q("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade "
                              "do beneficiário.)"),
                            Q("(-) Outras Deduções"), Q("(+) Outros Acréscimos")};
    const std::map<std::string, QStringList> doFormulario{
        {"104",
         {Q("Recibo do Pagador"), Q("Instruções (Texto de Responsabilidade do Beneficiário)"), Q("Espécie Moeda"),
          Q("(-) Desconto"), Q("(-) Outras Deduções/Abatimentos"), Q("(+) Mora/Multa/Juros"),
          Q("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
          Q("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"), Q("Ouvidoria: 0800 725 7474")}},
        {"021", geral.mid(0, 3) << Q("CHAVE ASBACE:")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        TgbTitulo t = TituloDoBanco(c.banco);
        std::vector<std::string> mensagens;
        const QString pdf = QString::fromStdString(GerarPDF(t, "", "A", mensagens));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QStringList linhas = LinhasDoPdf(pdf);
        const QString texto = linhas.join(QLatin1Char(' '));
        EXPECT_EQ(linhas.filter(Q(c.codigo)).size(), 2) << linhas.join(" | ").toStdString();
        EXPECT_EQ(linhas.count(c.legenda), 2) << c.legenda.toStdString() << "\n" << linhas.join(" | ").toStdString();
        if (*c.nome) {
            EXPECT_TRUE(texto.contains(Q(c.nome))) << c.nome;
        }
        const auto proprio = doFormulario.find(c.banco);
        for (const QString &fixo : proprio == doFormulario.end() ? geral : proprio->second)
            EXPECT_TRUE(texto.contains(fixo)) << fixo.toStdString();
    }
}

} // namespace
} // namespace dedadide::teste
