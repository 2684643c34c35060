// The consumption-history report on a fixture of three requisitions: one
// page each, the six newest months and their average, the stock figures,
// the three last purchases and the four latest open requisitions or orders.
#include "../framework/test_app.h"
#include "framework/ReportViewer.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Preview.h"
#include "form_controls.h"
#include "modal_wait.h"
#include "purchasing/consumption_history/ConsumptionHistoryData.h"
#include "purchasing/consumption_history/TF_Historico_Consumo_Compras.h"
#include "purchasing/consumption_history/TF_Rel_Historico_Consumo_Compras.h"
#include "requisition_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <fstream>
#include <sstream>

using namespace tavolin;
using tavolin::purchasing::ConsumptionHistoryData;
using tavolin::purchasing::FiltroHistorico;
using tavolin::purchasing::sequencialSolicitacao;
using tavolin::test::control;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the consumption script runs again
// before every test body below that uses this class.
class ConsumptionHistory : public RequisitionDb {
protected:
    ConsumptionHistory()
    {
        testApp();
        std::ifstream arquivo(TAVOLIN_CONSUMPTION_FIXTURE);
        std::stringstream texto;
        texto << arquivo.rdbuf();
        sql(texto.str());
    }

    // Keys come back in the order given, which the page-order check relies on. The year is fixed
    // at 2020, so 700002 becomes 2020700002.
    static std::vector<qint64> chaves(std::initializer_list<int> numeros)
    {
        std::vector<qint64> c;
        for (int n : numeros)
            c.push_back(sequencialSolicitacao(2020, n));
        return c;
    }
    // The texts of a page that stand after `from` and before `to`.
    static QStringList entre(const report::Page &page, const QString &from, const QString &to)
    {
        const QStringList t = page.texts();
        // Both marks must equal a whole text of the page, not part of one. The end mark is
        // searched from a + 1, so an earlier copy of it is passed over.
        const qsizetype a = t.indexOf(from), b = t.indexOf(to, a + 1);
        // With the marks at 4 and 7 this is mid(5, 2), entries 5 and 6. A missing start mark gives
        // an empty list; a missing end mark takes the rest of the page.
        return a < 0 ? QStringList() : t.mid(a + 1, (b < 0 ? t.size() : b) - a - 1);
    }
};

} // namespace

TEST(ConsumptionHistoryKey, YearDigitsThenNumberDigits)
{
    EXPECT_EQ(sequencialSolicitacao(2007, 32657), 200732657);
    EXPECT_EQ(sequencialSolicitacao(2008, 1), 20081);
    // The number is not padded, so 2008/1 gives 20081, which sorts below 2007/100 with 2007100. A
    // key range follows that joined value and not the year.
    EXPECT_LT(sequencialSolicitacao(2008, 1), sequencialSolicitacao(2007, 100)) << "compared as the joined number";
}

TEST_F(ConsumptionHistory, SelectionByPeriodMaterialKeyRangeAndCompany)
{
    ConsumptionHistoryData d;
    // The zero material and zero company leave those two filters open; the steps below set them
    // one at a time.
    FiltroHistorico f{QDate(2024, 1, 1),
                      QDate(2024, 12, 31),
                      0,
                      sequencialSolicitacao(2020, 700001),
                      sequencialSolicitacao(2020, 700003),
                      0};
    // The lambda holds f by reference, so each call selects again with the filter as it then
    // stands. Changes add up unless they are undone.
    auto numeros = [&] {
        d.seleciona(f);
        QStringList n;
        for (d.Q_Solicitacao.first(); !d.Q_Solicitacao.eof(); d.Q_Solicitacao.next())
            n << d.Q_Solicitacao.fieldByName("NUMERO_SOLICITACAO").asString();
        return n.join(',');
    };
    EXPECT_EQ(numeros(), "700001,700002,700003");
    f.material = 7002;
    EXPECT_EQ(numeros(), "700002");
    // Material is opened again first, so that the shorter period alone accounts for 700003
    // dropping out.
    f.material = 0;
    f.dataFinal = QDate(2024, 8, 20);
    EXPECT_EQ(numeros(), "700001,700002") << "the final date counts whole";
    f.empresa = 2;
    EXPECT_EQ(numeros(), "");
    // Checked after the empty selection: the seven columns must be there even without rows.
    EXPECT_EQ(d.Q_Solicitacao.fieldCount(), 7);
}

TEST_F(ConsumptionHistory, OnePagePerRequisitionWithItsFigures)
{
    TF_Rel_Historico_Consumo_Compras relatorio;
    relatorio.setLogoSource({});
    // The keys are deliberately out of numeric order, so sorted pages would fail the checks below.
    relatorio.abre(chaves({700002, 700001, 700003}));
    const std::vector<report::Page> paginas = relatorio.report().pages();
    // Must be an ASSERT, since the code below indexes pages 0 to 2.
    ASSERT_EQ(paginas.size(), 3u);

    // In the order chosen: the short history first.
    const report::Page &curto = paginas[0];
    EXPECT_TRUE(curto.find("Solicitação de Compras"));
    EXPECT_TRUE(curto.find("2020/700002"));
    EXPECT_TRUE(curto.find("(01) TAVOLIN INDUSTRIA DE MOVEIS LTDA"));
    EXPECT_TRUE(curto.find("AGO/2024: 40,00 - JUL/2024: 20,00 - ")) << curto.texts().join('|').toStdString();
    // (40 + 20) / 2 = 30; dividing by six months would give 10,00.
    EXPECT_EQ(entre(curto, "Média de Consumo:", "Est. Mínimo:"), QStringList{"30,00"})
        << "a short history averages over its months";
    EXPECT_EQ(entre(curto, "Est. Mínimo:", "Qtd Estoque:"), QStringList{"0,00"});
    EXPECT_EQ(entre(curto, "Qtd Estoque:", "Lead Time:"), QStringList{"7,00"});

    const report::Page &longo = paginas[1];
    EXPECT_TRUE(longo.find("2020/700001"));
    EXPECT_TRUE(longo.find("12,50"));
    EXPECT_TRUE(longo.find("PARA A LINHA 2"));
    const QString consumo = longo.texts().filter("AGO/2024").join(' ');
    EXPECT_TRUE(consumo.startsWith("AGO/2024: 80,00 - JUL/2024: 70,00 - JUN/2024: 60,00 - MAI/2024: 50,00 - "))
        << consumo.toStdString();
    // Counting back from August, the sixth month is March, so February is the first one left out.
    EXPECT_FALSE(longo.texts().join(' ').contains("FEV/2024")) << "six months only";
    // The four months checked above sum to 260; an average of 55 over six months needs 330, so
    // April and March supply the other 70.
    EXPECT_EQ(entre(longo, "Média de Consumo:", "Est. Mínimo:"), QStringList{"55,00"});
    EXPECT_EQ(entre(longo, "Est. Mínimo:", "Qtd Estoque:"), QStringList{"50,00"});
    EXPECT_EQ(entre(longo, "Qtd Estoque:", "Lead Time:"), QStringList{"500,00"});
    // The last three receipts, newest first.
    const QStringList compras = entre(longo, "Valor", "4 Últimas Solicitações");
    // The filter matches "/2024" anywhere in a text, so dates pass while order numbers such as
    // 2020/9004 do not.
    EXPECT_EQ(compras.filter("/2024").mid(0, 3), (QStringList{"10/04/2024", "20/04/2024", "10/03/2024"}));
    // Six amounts, two for each of the three purchases.
    EXPECT_EQ(compras.filter(",00"), (QStringList{"10,00", "4,00", "10,00", "3,00", "10,00", "2,00"}));
    EXPECT_TRUE(compras.contains("2020/9004"));
    EXPECT_FALSE(compras.contains("2020/9001"));
    // The four latest of the open requisitions and undelivered orders.
    const QStringList pedidos = entre(longo, "Situação", "Tavolin");
    // Each row is three texts: date, quantity and situation. Comparing all twelve also proves
    // there is no fifth row, and that orders and requisitions are merged by date, newest first.
    EXPECT_EQ(pedidos, (QStringList{"01/06/2024", "7,00", "ORDEM_COMPRA NÃO ENTREGUE, Nº:2020/9006", "01/05/2024",
                                    "12,50", "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2020/700001", "01/04/2024", "4,00",
                                    "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2020/700014", "01/03/2024", "3,00",
                                    "PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2020/700013"}));

    const report::Page &sem = paginas[2];
    EXPECT_TRUE(sem.find("2020/700003"));
    // Without consumption the average prints as zero and the page is still produced.
    EXPECT_EQ(entre(sem, "Média de Consumo:", "Est. Mínimo:"), QStringList{"0,00"});
    EXPECT_TRUE(sem.find("3 Últimas Compras")) << "the headings print without receipts";
    EXPECT_TRUE(sem.find("4 Últimas Solicitações"));
    EXPECT_TRUE(sem.find("PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2020/700003"));
}

TEST_F(ConsumptionHistory, TheSelectionScreenRunsChoosesAndPreviews)
{
    TF_Historico_Consumo_Compras f;
    f.show();
    ui::guarded([&] { f.SpeedButton2Click(); });
    EXPECT_EQ(prompts->texts(), QStringList{"Data Inicial ou Data Final não pode ser nula !"});
    control<QLineEdit>(f, "DateEdit1")->setText("01/12/2024");
    control<QLineEdit>(f, "DateEdit2")->setText("01/01/2024");
    // Prompts pile up in the list, so it is emptied before each step that compares it whole.
    prompts->clear();
    ui::guarded([&] { f.SpeedButton2Click(); });
    EXPECT_EQ(prompts->texts(), QStringList{"Data Inicial não pode ser maior que Data Final !"});

    control<QLineEdit>(f, "DateEdit1")->setText("01/01/2024");
    control<QLineEdit>(f, "DateEdit2")->setText("31/12/2024");
    control<QSpinBox>(f, "Edit_Ano_Sol_Inicial")->setValue(2020);
    control<QSpinBox>(f, "Edit_Numero_Sol_Inicial")->setValue(700001);
    control<QSpinBox>(f, "Edit_Ano_Sol_Final")->setValue(2020);
    control<QSpinBox>(f, "Edit_Numero_Sol_Final")->setValue(700003);
    control<QLineEdit>(f, "Edit2")->setText("1");
    // Setting the text from code does not make the field lose focus, so the exit handler that
    // fills the name label is called by hand.
    f.Edit2Exit();
    EXPECT_EQ(control<QLabel>(f, "Label8")->text(), "TAVOLIN INDUSTRIA DE MOVEIS LTDA");
    f.Edit1Exit();
    EXPECT_EQ(control<QLabel>(f, "Label4")->text(), "< Todos >");
    f.SpeedButton2Click();
    db::Query *solicitacoes = control<TDBGrid>(f, "DBGrid1")->dataSet();
    ASSERT_NE(solicitacoes, nullptr);
    EXPECT_EQ(solicitacoes->recordCount(), 3);
    EXPECT_TRUE(control<QPushButton>(f, "Button1")->isEnabled());

    prompts->clear();
    // The query has rows by now, but none is chosen until Button1 is clicked, so the preview is
    // refused.
    ui::guarded([&] { f.Imprime_Relatorio(false); });
    EXPECT_EQ(prompts->texts(), QStringList{"É necessário selecionar as solicitações !"});

    control<QPushButton>(f, "Button1")->click();
    int paginas = 0;
    // Set up before the call that opens the preview, because a modal dialog holds that call until
    // it closes. If the callback never runs, paginas stays 0 and the count below fails.
    noModal([&](QDialog *d) {
        auto *preview = qobject_cast<TF_Preview *>(d);
        ASSERT_NE(preview, nullptr);
        paginas = preview->ppViewer1->pageCount();
        // The report opens at 80 %: an A4 page 168 mm wide on the screen.
        EXPECT_EQ(preview->AdrockComboBox1->currentText(), "80%");
        // 210 mm at 80% is 168 mm; at 96 dpi that is about 635 pixels. The tolerance of 1 absorbs
        // rounding to whole pixels.
        EXPECT_NEAR(preview->ppViewer1->pageRect().width(), 168 * preview->ppViewer1->logicalDpiX() / 25.4, 1);
    });
    f.Imprime_Relatorio(false);
    EXPECT_EQ(paginas, 3);

    prompts->clear();
    // The refusal has to be in place before the call, which asks for the printer when its argument
    // is true and previews when false.
    prompts->answerPrint(false);
    f.Imprime_Relatorio(true);
    EXPECT_EQ(prompts->texts(), QStringList{"print"}) << "a cancelled printer dialog prints nothing";
}
