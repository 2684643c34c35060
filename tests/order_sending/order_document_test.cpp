// The purchase-order document on the report engine's pages, over the real
// server: items, requisitions, instalments, totals and their currency
// captions, approval, conditions of supply, language, the company's country
// and currency, and one look at the text of its PDF.
#include "../notify/queue_fixture.h"
#include "order_fixture.h"

#include "platform/report/output.h"
#include "purchasing/order_sending/OrderDocument.h"

#include <QProcess>

using namespace tavolin;

namespace {

class Documento : public Fila {
protected:
    OrderDocument doc;
    std::vector<qint64> impressas;

    Documento()
    {
        test::exec(session, pedidosDeTeste);
        doc.AfterPrintOrdem = [this](db::Query &q) {
            impressas.push_back(q.fieldByName("NUMERO_ORDEM_COMPRA").asInteger());
        };
    }
    ~Documento() override { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }

    // The pages of the orders put under IN-list key 1.
    std::vector<report::Page> paginas(std::initializer_list<int> ordens, qint64 numero = 0)
    {
        test::exec(session, "SELECT norva.exclui_clausula_in(1)");
        for (int o : ordens)
            test::exec(session, "INSERT INTO norva.clausula_in (chave, numero) VALUES (1, " + std::to_string(o) + ")");
        doc.abre(1, numero, 2030);
        return doc.ppReport1.pages();
    }

    // The first page of those orders; an empty page (and a failure) when none was drawn.
    report::Page primeira(std::initializer_list<int> ordens)
    {
        auto pages = paginas(ordens);
        if (pages.empty()) {
            ADD_FAILURE() << "no page was drawn";
            return {};
        }
        return pages.front();
    }

    static QStringList textos(const std::vector<report::Page> &pages)
    {
        QStringList t;
        for (const auto &p : pages)
            t << p.texts();
        return t;
    }
};

} // namespace

TEST_F(Documento, EachOrderOnItsOwnPagesWithItemsAndTotals)
{
    const auto pages = paginas({801, 802});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(impressas, (std::vector<qint64>{801, 802}));

    const QStringList p1 = pages[0].texts();
    for (const char *t : {"Ordem de Compra Nº", "2030/801", "10/01/2030", "17 - OFFICE WORLD COMERCIO DE SUPRIMENTOS LTDA",
                          "77.888.999/0001-27", "07.345.128/0001-90", "CIF", "15 Dia(s) (25/01/2030)", "REAL",
                          "2030/9001", "SEDE - ALMOXARIFADO CENTRAL", "ENTREGAR NO PORTAO 2", "30/60/90 DIAS",
                          // items in material order, numbered; the unapproved item is left out
                          "1", "10", "RS", "1001", "PAPEL A4 CHAMEX 75G", "CHAMEX", "2,50000", "10,00", "1,50",
                          "18,00", "33,50", "2", "3,5", "100,12345", "392,48",
                          // totals: items, freight, the order's IPI, ST, ICMS, discounts, surcharges, total
                          "Sub Total:", "375,43", "15,00", "2,50", "46,55", "5,00", "2,00", "Total:", "437,98"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(p1.contains("1003"));
    EXPECT_FALSE(p1.contains("REPROVADO"));
    EXPECT_TRUE(pages[1].texts().contains("13 - MADEIREIRA SERRA VERDE S/A"));
    EXPECT_TRUE(pages[1].texts().contains("FOB"));
    // The company's data lead the page, the totals come after the items.
    const report::PageItem *empresa = pages[0].find("Faturar para:");
    const report::PageItem *item = pages[0].find("PAPEL A4 CHAMEX 75G");
    const report::PageItem *total = pages[0].find("437,98");
    ASSERT_TRUE(empresa && item && total);
    EXPECT_LT(empresa->rect.top(), item->rect.top());
    EXPECT_LT(item->rect.top(), total->rect.top());
}

namespace {

// The text printed to the right of the caption's last occurrence on the page
// (the totals close the order; "Frete:" also heads it), or "(no caption)".
QString valorAoLado(const report::Page &page, const QString &legenda)
{
    const report::PageItem *rotulo = nullptr;
    for (const auto &i : page.items)
        if (i.kind == report::PageItem::Kind::Text && i.text == legenda)
            rotulo = &i;
    if (!rotulo)
        return QStringLiteral("(no caption)");
    for (const auto &i : page.items)
        if (i.kind == report::PageItem::Kind::Text && &i != rotulo && i.rect.left() >= rotulo->rect.right() - 0.5 &&
            qAbs(i.rect.top() - rotulo->rect.top()) < 1 && i.rect.left() - rotulo->rect.right() < 40)
            return i.text;
    return QStringLiteral("(nothing beside it)");
}

} // namespace

TEST_F(Documento, EachTotalStandsBesideItsOwnCaption)
{
    const report::Page pagina = primeira({801});
    const struct {
        const char *legenda, *valor;
    } casos[] = {{"Sub Total:", "375,43"}, {"Frete:", "15,00"},     {"IPI:", "2,50"},        {"ST:", "1,50"},
                 {"ICMS:", "46,55"},       {"Descontos:", "5,00"}, {"Acréscimos:", "2,00"}, {"Total:", "437,98"}};
    for (const auto &c : casos)
        EXPECT_EQ(valorAoLado(pagina, QString::fromUtf8(c.legenda)), c.valor) << c.legenda;
}

// Each tax, the freight, the discount and the surcharge alone on an order
// whose items sum 375,43: the order total is the items plus that one part.
TEST_F(Documento, EachPartOfTheOrderTotalAlone)
{
    const std::string nada = "UPDATE norva_mat.ordem_compra SET frete = 0, ipi = 0, valor_descontos = 0, "
                             "valor_acrescimos = 0 WHERE numero_ordem_compra = 801;"
                             "UPDATE norva_mat.item_compra SET percentual_icms = 0, valor_icms_st = 0 "
                             "WHERE numero_ordem_compra = 801;";
    const struct {
        const char *parte, *sql, *legenda, *valor, *total;
    } casos[] = {
        {"nothing", "", "Sub Total:", "375,43", "375,43"},
        {"freight", "UPDATE norva_mat.ordem_compra SET frete = 7.25 WHERE numero_ordem_compra = 801", "Frete:",
         "7,25", "382,68"},
        {"IPI", "UPDATE norva_mat.ordem_compra SET ipi = 3.10 WHERE numero_ordem_compra = 801", "IPI:", "3,10",
         "378,53"},
        {"ST", "UPDATE norva_mat.item_compra SET valor_icms_st = 0.8 WHERE id_item_compra = 90002", "ST:", "0,80",
         "376,23"},
        // 12 % of 350,43 = 42,0516
        {"ICMS", "UPDATE norva_mat.item_compra SET percentual_icms = 12 WHERE id_item_compra = 90002", "ICMS:",
         "42,05", "417,48"},
        {"discount", "UPDATE norva_mat.ordem_compra SET valor_descontos = 10.40 WHERE numero_ordem_compra = 801",
         "Descontos:", "10,40", "365,03"},
        {"surcharge", "UPDATE norva_mat.ordem_compra SET valor_acrescimos = 4.60 WHERE numero_ordem_compra = 801",
         "Acréscimos:", "4,60", "380,03"},
    };
    for (const auto &c : casos) {
        test::exec(session, nada + c.sql);
        const auto pages = paginas({801});
        ASSERT_FALSE(pages.empty()) << c.parte;
        EXPECT_EQ(valorAoLado(pages[0], QString::fromUtf8(c.legenda)), c.valor) << c.parte;
        EXPECT_EQ(valorAoLado(pages[0], "Total:"), c.total) << c.parte;
    }
}

TEST_F(Documento, OneNumberOfTheKeyOnly)
{
    const auto pages = paginas({801, 802}, 802);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].texts().contains("2030/802"));
    EXPECT_EQ(impressas, (std::vector<qint64>{802}));
}

TEST_F(Documento, RequisitionsUnderTheirItem)
{
    const QStringList t = primeira({801}).texts();
    EXPECT_TRUE(t.contains("2030 / 901"));
    EXPECT_TRUE(t.contains("2030 / 902"));
    EXPECT_TRUE(t.contains("10 - ADMINISTRACAO"));
    EXPECT_TRUE(t.contains("3101 - MATERIAL DE ESCRITORIO"));
    EXPECT_TRUE(t.contains("Empenho:"));
    EXPECT_TRUE(t.contains("BRUNO SOLICITANTE"));
    // Only the requisition with an observation has the line, and only the one
    // authorised by someone else names its approver.
    EXPECT_EQ(t.count("Observação:"), 2); // the order's and one requisition's
    EXPECT_TRUE(t.contains("PARA O RH"));
    EXPECT_EQ(t.count("Aprovado Eletronicamente por:"), 1);
    EXPECT_TRUE(t.contains("DIRETOR"));

    test::exec(session, "UPDATE norva.config_norva SET plano_contas_unificado = 1");
    EXPECT_TRUE(primeira({801}).texts().contains("Conta Contábil:"));
}

TEST_F(Documento, Country5860PrintsNoRequisitions)
{
    test::exec(session, "UPDATE norva.config_norva SET codigo_pais_empresa = 5860");
    const QStringList t = primeira({801}).texts();
    EXPECT_FALSE(t.contains("Solicitação:"));
    EXPECT_FALSE(t.contains("2030 / 901"));
    EXPECT_TRUE(t.contains("PAPEL A4 CHAMEX 75G"));
}

TEST_F(Documento, InstalmentsByDateOrByDays)
{
    QStringList t = primeira({801}).texts();
    for (const char *s : {"Data Vencimento", "24/02/2030", "26/03/2030", "200,00", "237,98"})
        EXPECT_TRUE(t.contains(s)) << s;
    doc.usaDiasVencimento(true);
    t = primeira({801}).texts();
    for (const char *s : {"Dias Vencimento", "30", "60", "200,00"})
        EXPECT_TRUE(t.contains(s)) << s;
    EXPECT_FALSE(t.contains("24/02/2030"));
}

TEST_F(Documento, TheTotalCaptionFollowsEachOrdersCurrency)
{
    test::exec(session, "INSERT INTO norva_fin.indice VALUES (9, 'GUARANI', 'Gs')");
    const struct {
        int indice;
        const char *legenda;
    } casos[] = {{2, "Total USD:"}, {9, "Total GS:"}, {3, "Total:"}, {1, "Total:"}};
    for (const auto &c : casos) {
        test::exec(session, "UPDATE norva_mat.ordem_compra SET codigo_indice = " + std::to_string(c.indice) +
                                " WHERE numero_ordem_compra = 802");
        const auto pages = paginas({801, 802});
        ASSERT_EQ(pages.size(), 2u) << c.legenda;
        EXPECT_TRUE(pages[0].texts().contains("Total:")) << c.legenda;
        EXPECT_TRUE(pages[1].texts().contains(c.legenda)) << c.legenda;
    }
}

TEST_F(Documento, ElectronicApprovalReplacesTheSignatureLines)
{
    const auto pages = paginas({801, 802});
    ASSERT_EQ(pages.size(), 2u);
    const QStringList eletronica = pages[0].texts();
    EXPECT_TRUE(eletronica.contains("Ordem de Compra Aprovada Eletronicamente por: "));
    EXPECT_TRUE(eletronica.contains("ANA BEATRIZ COMPRADORA (COMPRADOR) - 11/01/2030 14:10"));
    EXPECT_TRUE(eletronica.contains("Comprador(a):"));
    EXPECT_FALSE(eletronica.contains("Gerente"));
    const QStringList manual = pages[1].texts();
    for (const char *s : {"Data", "Gerente", "Aprovação", "       /       /           "})
        EXPECT_TRUE(manual.contains(s)) << s;
    EXPECT_FALSE(manual.contains("Comprador(a):"));
}

TEST_F(Documento, SpecialConditionsReplaceTheGeneralOnes)
{
    const auto pages = paginas({801, 802});
    ASSERT_EQ(pages.size(), 2u);
    const QString geral = pages[0].texts().join('\n');
    EXPECT_TRUE(geral.contains("1 - A NOTA FISCAL DEVE CITAR O NUMERO DA ORDEM DE COMPRA."));
    EXPECT_TRUE(geral.contains("3 - MATERIAIS FORA DA ESPECIFICACAO SERAO DEVOLVIDOS."));
    EXPECT_FALSE(geral.contains("MADEIRA COM CERTIFICADO"));
    const QString especial = pages[1].texts().join('\n');
    EXPECT_TRUE(especial.contains("4 - MADEIRA COM CERTIFICADO DE ORIGEM FLORESTAL."));
    EXPECT_FALSE(especial.contains("1 - A NOTA FISCAL"));
    EXPECT_TRUE(especial.contains("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"));
}

// The tax captions are the company's country's in every language: a
// Brazilian company's "CNPJ" and "I.E." in Spanish and English too, and a
// Paraguayan one's "RUC" (without state registration or postcode) in
// Portuguese too.
TEST_F(Documento, TaxCaptionsFollowTheCompanysCountryNotTheLanguage)
{
    const struct {
        ui::Language idioma;
        const char *fornecedor;
        const char *pais; // the company's own; NULL: the installation's (Brazil)
        bool brasil;
    } casos[] = {{ui::Language::Portuguese, "Fornecedor:", "NULL", true},
                 {ui::Language::Spanish, "Proveedor:", "NULL", true},
                 {ui::Language::English, "Supplier:", "1058", true},
                 {ui::Language::Portuguese, "Fornecedor:", "5860", false},
                 {ui::Language::Spanish, "Proveedor:", "5860", false},
                 {ui::Language::English, "Supplier:", "5860", false}};
    // The company register is kept by an administrator, not by the buyer.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> admin{database.connect(), &PQfinish};
    for (const auto &c : casos) {
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        test::exec(admin.get(), std::string("UPDATE norva_fis.empresa SET codigo_pais = ") + c.pais +
                                    " WHERE codigo_empresa = 1");
        const QStringList t = primeira({801}).texts();
        const std::string caso = std::string(c.fornecedor) + " " + c.pais;
        EXPECT_TRUE(t.contains(c.fornecedor)) << caso;
        EXPECT_EQ(t.count("CNPJ:"), c.brasil ? 2 : 0) << caso;
        EXPECT_EQ(t.count("RUC:"), c.brasil ? 0 : 2) << caso;
        EXPECT_EQ(t.contains("I.E.:"), c.brasil) << caso;
        EXPECT_EQ(t.contains("Cep:"), c.brasil) << caso;
        EXPECT_EQ(t.contains("9087654321"), c.brasil) << caso;
        EXPECT_EQ(t.contains("2030 / 901"), c.brasil) << caso << ": requisitions";
        EXPECT_FALSE(t.contains("Tax ID:")) << caso;
    }
}

// What the server words ("Dia(s)") and the page footer's closing line are in
// the document's language like its captions.
TEST_F(Documento, DeliveryDaysAndFooterInTheDocumentsLanguage)
{
    const struct {
        ui::Language idioma;
        const char *previsao, *rodape;
    } casos[] = {
        {ui::Language::Portuguese, "15 Dia(s) (25/01/2030)", "Tavolin - Compra de Suprimentos"},
        {ui::Language::Spanish, "15 Día(s) (25/01/2030)", "Tavolin - Compra de Suministros"},
        {ui::Language::English, "15 Day(s) (25/01/2030)", "Tavolin - Supplies Purchasing"},
    };
    for (const auto &c : casos) {
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        const report::Page pagina = primeira({801});
        EXPECT_TRUE(pagina.texts().contains(QString::fromUtf8(c.previsao))) << c.previsao;
        EXPECT_TRUE(pagina.texts().contains(QString::fromUtf8(c.rodape))) << c.rodape;
    }
    // An order without a delivery date says nothing of days.
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::English);
    for (const QString &t : primeira({802}).texts())
        EXPECT_FALSE(t.contains("Day(s)")) << t.toStdString();
}

// An order in Guarani shows its amounts without decimals (the instalments
// too); the unit price keeps its five and the percentages their two. The
// other order of the same document stays in cents.
TEST_F(Documento, GuaraniAmountsWithoutDecimals)
{
    test::exec(session, "INSERT INTO norva_fin.indice VALUES (9, 'GUARANI', 'Gs');"
                        "UPDATE norva_mat.ordem_compra SET codigo_indice = 9 WHERE numero_ordem_compra = 801;"
                        "UPDATE norva_mat.ordem_compra SET frete = 1234.5 WHERE numero_ordem_compra = 802");
    const auto pages = paginas({801, 802});
    ASSERT_EQ(pages.size(), 2u);
    const struct {
        const char *legenda, *valor;
    } guarani[] = {{"Sub Total:", "375"},  {"Frete:", "15"},       {"IPI:", "3"},         {"ST:", "2"},
                   {"ICMS:", "47"},        {"Descontos:", "5"},    {"Acréscimos:", "2"},  {"Total GS:", "438"}};
    for (const auto &c : guarani)
        EXPECT_EQ(valorAoLado(pages[0], QString::fromUtf8(c.legenda)), c.valor) << c.legenda;
    const QStringList t = pages[0].texts();
    for (const char *s : {"200", "238", "2,50000", "100,12345", "18,00", "10,00", "34", "392"})
        EXPECT_TRUE(t.contains(s)) << s;
    for (const char *s : {"437,98", "237,98", "33,50"})
        EXPECT_FALSE(t.contains(s)) << s;
    EXPECT_EQ(valorAoLado(pages[1], "Frete:"), "1.234,50");
}

TEST_F(Documento, ThePdfCarriesTheOrder)
{
    paginas({801});
    const QString pdf = pasta.filePath("ORDEM_COMPRA.PDF");
    ASSERT_EQ(report::writePdf(doc.ppReport1, pdf), 1);
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char *s : {"Ordem de Compra Nº", "2030/801", "PAPEL A4 CHAMEX 75G", "437,98"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}
