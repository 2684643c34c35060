// Prices typed into the quotation map: the item arithmetic and the lowest
// value, what each refusal of a post shows and leaves (nothing written), the
// quantity justification, the price grid's locks, freight and hint, and
// closing and reopening a participant. Each test builds a process of its
// own on the demo database and shows the map for it, in the buyer's session.
#include "form_controls.h"
#include "module_test.h"
#include "price_fixture.h"
#include "frame/library.h"
#include "framework/TDBEdit.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "purchasing/quotation_map/prices/PriceGrid.h"
#include "purchasing/quotation_map/prices/PriceRules.h"
#include "purchasing/several_winners/SeveralWinnersDialog.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "runtime/module_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tavolin;
using namespace quotation_map;
using tavolin::test::control;
using tavolin::test::exec;
using tavolin::test::lastOf;
using tavolin::test::scalar;

using namespace price_fixture;

TEST(PriceRulesNumbers, SameNumberReadsDecimalsAsNumbers)
{
    const struct {
        db::Value a, b;
        bool same;
    } cases[] = {
        {db::Value::numeric("10.0000"), db::Value::numeric("10"), true},
        {db::Value::numeric("0.50"), db::Value::numeric("0.5"), true},
        {db::Value::numeric("-0.00"), db::Value::numeric("0"), true},
        {db::Value::numeric("100"), db::Value::numeric("10"), false},
        {db::Value::numeric("10.01"), db::Value::numeric("10.1"), false},
        {db::Value(12), db::Value::numeric("12.000"), true},
        {db::Value(), db::Value::numeric("0"), false},
        {db::Value(), db::Value(), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sameNumber(c.a, c.b), c.same) << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
}

// The arithmetic of an item: "%" taxes are percentages of the line, "$" (and
// no type) amounts for the whole line; the totals are stored with the type
// as a code, the participant's total follows, and reopening shows them.
TEST_F(Precos, ItemTotalsByTaxType)
{
    cria({5004}, {{13}, {19}});
    TF_CotacaoCompraDetalhe &m = abre();
    const struct {
        db::Value tipo;
        const char *unitario, *icms, *ipi, *st, *desconto, *acrescimo;
        const char *total, *tipoGravado;
    } cases[] = {
        {db::Value("%"), "5", "18", "5", "2", "1", "0", "62.5", "P"},
        {db::Value("$"), "5", "2", "3", "0", "0", "0", "55", "V"},
        {db::Value(), "5", "2", "3", "0", "0", "0", "55", "V"},
        {db::Value("%"), "2.5", "0", "10", "0", "0", "1.25", "28.75", "P"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.total);
        digita(5004, {{"TIPO_IMPOSTO_1", c.tipo},
                      {"VALOR_UNITARIO_1", db::Value::numeric(c.unitario)},
                      {"PERCENTUAL_ICMS_1", db::Value::numeric(c.icms)},
                      {"VALOR_IMPOSTO_1", db::Value::numeric(c.ipi)},
                      {"VALOR_ICMS_ST_1", db::Value::numeric(c.st)},
                      {"VALOR_DESCONTO_1", db::Value::numeric(c.desconto)},
                      {"VALOR_ACRESCIMO_1", db::Value::numeric(c.acrescimo)}});
        ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
        EXPECT_EQ(materiais().state(), db::Query::State::Browse);
        EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_1"), c.total)) << campo("VALOR_TOTAL_1");
        EXPECT_TRUE(mesmo(campo("MENOR_VALOR"), c.total)) << campo("MENOR_VALOR");
        EXPECT_TRUE(mesmo(item(1, 5004, "valor_total"), c.total)) << item(1, 5004, "valor_total");
        EXPECT_EQ(item(1, 5004, "tipo_imposto"), c.tipoGravado);
        // The participant's total is its stored items, stored with them.
        EXPECT_EQ(cabecalho(1).state(), db::Query::State::Browse);
        EXPECT_TRUE(mesmo(cabecalho(1).fieldByName("VALOR_TOTAL").asString().toStdString(), c.total));
        EXPECT_TRUE(mesmo(participante(1, "valor_total"), c.total)) << participante(1, "valor_total");
    }
    EXPECT_FALSE(materiais().updatesPending());
    // The materials take no new rows.
    const int linhas = materiais().recordCount();
    materiais().append();
    EXPECT_EQ(materiais().state(), db::Query::State::Browse);
    EXPECT_EQ(materiais().recordCount(), linhas);
    // Every participant's row was written, with the quotation's unit.
    EXPECT_EQ(item(2, 5004, "codigo_unidade_medida"), "UN");
    EXPECT_TRUE(mesmo(item(2, 5004, "valor_total"), "0"));

    // A header being typed in keeps what was typed and shows its total; the
    // stored total is the stored items with the stored freight until it is
    // saved.
    cabecalho(2).edit();
    cabecalho(2).fieldByName("VALOR_FRETE").setValue(db::Value(5));
    digita(5004, {{"TIPO_IMPOSTO_2", db::Value("$")}, {"VALOR_UNITARIO_2", db::Value::numeric("1")}});
    ASSERT_TRUE(posta());
    EXPECT_EQ(cabecalho(2).state(), db::Query::State::Edit);
    EXPECT_TRUE(mesmo(cabecalho(2).fieldByName("VALOR_FRETE").asString().toStdString(), "5"));
    EXPECT_TRUE(mesmo(cabecalho(2).fieldByName("VALOR_TOTAL").asString().toStdString(), "15"));
    EXPECT_TRUE(mesmo(participante(2, "valor_total"), "10"));
    // Posted again, the row counts at its new price alone.
    digita(5004, {{"VALOR_UNITARIO_2", db::Value::numeric("2")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(cabecalho(2).fieldByName("VALOR_TOTAL").asString().toStdString(), "25"));
    cabecalho(2).post();
    EXPECT_EQ(participante(2, "valor_total || '/' || valor_frete"), "25.00/5.00");

    m.B_LocalizaClick();
    EXPECT_TRUE(mesmo(cabecalho(1).fieldByName("VALOR_TOTAL").asString().toStdString(), "28.75"));
    linha(5004);
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_1"), "28.75"));
    EXPECT_EQ(campo("TIPO_IMPOSTO_1"), "%");
    EXPECT_EQ(m.materiais().index(materiais().recNo(), m.materiais().column("VALOR_TOTAL_1")).data().toString(),
              "28,75");
}

// Lowest value: the lowest non-zero converted total, each participant's
// distance to it in percent, none for one that did not price the row; when
// nobody priced it, the value read before stays.
TEST_F(Precos, LowestValueAndPercentages)
{
    cria({5004, 5008}, {{13}, {19}, {17}});
    TF_CotacaoCompraDetalhe &m = abre();
    digita(5004, {{"TIPO_IMPOSTO_1", db::Value("$")},
                  {"VALOR_UNITARIO_1", db::Value::numeric("10")},
                  {"TIPO_IMPOSTO_2", db::Value("$")},
                  {"VALOR_UNITARIO_2", db::Value::numeric("12")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(campo("MENOR_VALOR"), "100"));
    EXPECT_TRUE(mesmo(campo("TOTAL_MENOR_VALOR"), "100"));
    EXPECT_TRUE(mesmo(campo("PERCENTUAL_MENOR_VALOR_1"), "0"));
    EXPECT_TRUE(mesmo(campo("PERCENTUAL_MENOR_VALOR_2"), "20"));
    EXPECT_EQ(campo("PERCENTUAL_MENOR_VALOR_3"), "");

    // The row's own running total moves by its change; "Valor Ideal" sums the rows.
    digita(5008, {{"TIPO_IMPOSTO_3", db::Value("$")}, {"VALOR_UNITARIO_3", db::Value::numeric("5")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(campo("MENOR_VALOR"), "50"));
    EXPECT_TRUE(mesmo(campo("TOTAL_MENOR_VALOR"), "50"));
    EXPECT_EQ(control<QLabel>(m, "cxGrid5Footer")->text(), "150,00");
    digita(5008, {{"VALOR_UNITARIO_3", db::Value::numeric("0")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_3"), "0"));
    EXPECT_TRUE(mesmo(campo("MENOR_VALOR"), "50"));
    EXPECT_TRUE(mesmo(campo("TOTAL_MENOR_VALOR"), "50"));
    EXPECT_EQ(campo("PERCENTUAL_MENOR_VALOR_3"), "");
}

// Amounts in Guarani have no decimals: the item's total, the participant's
// total, and, while nothing is converted, the row's lowest value and "Valor
// Ideal"; the unit price keeps its five and a percentage its two. Beside a
// participant in reais the lowest value is converted and keeps two.
TEST_F(Precos, GuaraniAmountsWithoutDecimals)
{
    const struct {
        int outraMoeda;
        const char *menorValor;               // as the lowest value's cell and "Valor Ideal" read
    } casos[] = {{4, "13.025"}, {1, "9,38"}}; // 12,345.60 + 5.5 % IPI; that at 0.00072
    for (const auto &c : casos) {
        SCOPED_TRACE(c.outraMoeda);
        mapa.reset();
        cria({5004}, {{13, 4}, {19, c.outraMoeda}});
        TF_CotacaoCompraDetalhe &m = abre(); // the demo's Guarani is worth 0.00072
        digita(5004, {{"TIPO_IMPOSTO_1", db::Value("%")},
                      {"VALOR_UNITARIO_1", db::Value::numeric("1234.56")},
                      {"VALOR_IMPOSTO_1", db::Value::numeric("5.5")}});
        ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
        const auto celula = [&](const char *nome) {
            return m.materiais().index(materiais().recNo(), m.materiais().column(nome)).data().toString().toStdString();
        };
        EXPECT_EQ(celula("VALOR_UNITARIO_1"), "1.234,56000");
        EXPECT_EQ(celula("VALOR_IMPOSTO_1"), "5,50");
        EXPECT_EQ(celula("VALOR_TOTAL_1"), "13.025");
        EXPECT_EQ(control<QLabel>(m, "txtValorTotal", 1)->text().toStdString(), "13.025");
        EXPECT_EQ(celula("MENOR_VALOR"), c.menorValor);
        EXPECT_EQ(control<QLabel>(m, "cxGrid5Footer")->text().toStdString(), c.menorValor);
    }
}

// A participant quoting in dollars: its total converted at the process's
// opening date, to the cent as the materials read it, is what the lowest
// value compares.
TEST_F(Precos, ConvertedTotalsInAnotherCurrency)
{
    cria({5004}, {{13}, {16, 2}});
    abre();
    const std::string indice = sql("SELECT norva_fin.valor_indice(2, current_date)");
    digita(5004, {{"TIPO_IMPOSTO_1", db::Value("$")},
                  {"VALOR_UNITARIO_1", db::Value::numeric("100")},
                  {"TIPO_IMPOSTO_2", db::Value("$")},
                  {"VALOR_UNITARIO_2", db::Value::numeric("3")}});
    ASSERT_TRUE(posta());
    const std::string convertido = sql("SELECT round(30 * " + indice + ", 2)");
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_2"), "30"));
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_CONVERTIDO_2"), convertido.c_str())) << campo("VALOR_TOTAL_CONVERTIDO_2");
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_CONVERTIDO_1"), "1000"));
    EXPECT_TRUE(mesmo(campo("MENOR_VALOR"), convertido.c_str()));
    EXPECT_TRUE(mesmo(item(2, 5004, "valor_total"), "30")); // stored in its own currency
}

// On a process opened ten days ago, a price typed in dollars converts at the
// opening day's rate (5,25), not today's (6,10): 10 x 12,34 = 123,40 dollars
// are 647,85 reais, below the 700,00 in reais, and are stored as typed.
TEST_F(Precos, AnotherCurrencyPostedAtTheOpeningDaysRate)
{
    cria({5004}, {{13}, {16, 2}});
    executa("UPDATE norva_mat.processo_compra SET data_abertura = current_date - 10 WHERE (ano_processo, "
            "numero_processo) = (SELECT ano_processo, numero_processo FROM norva_mat.cotacao_compra WHERE "
            "id_cotacao_compra = " +
            cotacao + ")");
    executa("DELETE FROM norva_fin.indice_valor WHERE codigo_indice = 2");
    executa("INSERT INTO norva_fin.indice_valor (codigo_indice, data, valor) VALUES (2, current_date - 10, 5.25), "
            "(2, current_date, 6.10)");
    TF_CotacaoCompraDetalhe &m = abre();
    digita(5004, {{"TIPO_IMPOSTO_1", db::Value("$")},
                  {"VALOR_UNITARIO_1", db::Value::numeric("70")},
                  {"TIPO_IMPOSTO_2", db::Value("$")},
                  {"VALOR_UNITARIO_2", db::Value::numeric("12.34")}});
    ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_2"), "123.40")) << campo("VALOR_TOTAL_2");
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_CONVERTIDO_2"), "647.85")) << campo("VALOR_TOTAL_CONVERTIDO_2");
    EXPECT_TRUE(mesmo(campo("MENOR_VALOR"), "647.85")) << campo("MENOR_VALOR");
    EXPECT_EQ(control<QLabel>(m, "cxGrid5Footer")->text().toStdString(), "647,85");
    // (700,00 - 647,85) x 100 / 647,85 = 8,0497 % above the lowest.
    EXPECT_NEAR(numero("PERCENTUAL_MENOR_VALOR_1"), 8.0497, 0.00005);
    EXPECT_TRUE(mesmo(item(2, 5004, "valor_total"), "123.40")) << item(2, 5004, "valor_total");
    EXPECT_TRUE(mesmo(participante(2, "valor_total"), "123.40")) << participante(2, "valor_total");
}

// A header being typed in whose discount and surcharge are of different
// kinds: after a price post the total the column shows is the one the server
// stores for the same header. Items 10 x 20,00 = 200,00; discount 10 and
// surcharge 4, each once a percentage and once an amount.
TEST_F(Precos, TotalShownWithDiscountAndSurchargeOfDifferentKinds)
{
    const struct {
        const char *tipoDesconto, *tipoAcrescimo; // as stored
        const char *total, *mostrado;
    } casos[] = {
        {"P", "V", "184", "184,00"}, // 200 - 20 + 4
        {"V", "P", "198", "198,00"}, // 200 - 10 + 8
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        mapa.reset();
        cria({5004}, {{13}});
        executa(std::string("UPDATE norva_mat.cotacao_compra_fornecedor SET desconto = 10, tipo_desconto = '") +
                c.tipoDesconto + "', acrescimo = 4, tipo_acrescimo = '" + c.tipoAcrescimo +
                "' WHERE id_cotacao_compra = " + cotacao);
        TF_CotacaoCompraDetalhe &m = abre();
        cabecalho(1).edit();
        cabecalho(1).fieldByName("PRAZO_ENTREGA").setValue(db::Value(12));
        digita(5004, {{"TIPO_IMPOSTO_1", db::Value("$")}, {"VALOR_UNITARIO_1", db::Value::numeric("20")}});
        ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
        EXPECT_EQ(cabecalho(1).state(), db::Query::State::Edit);
        EXPECT_TRUE(mesmo(participante(1, "valor_total"), c.total)) << participante(1, "valor_total");
        EXPECT_TRUE(mesmo(cabecalho(1).fieldByName("VALOR_TOTAL").asString().toStdString(), c.total))
            << cabecalho(1).fieldByName("VALOR_TOTAL").asString().toStdString();
        EXPECT_EQ(control<QLabel>(m, "txtValorTotal", 1)->text().toStdString(), c.mostrado);
    }
}

// Each refusal shows its message, keeps what was typed in edit and writes
// nothing; the tax type is checked first, the closed quotation last.
TEST_F(Precos, RefusalsInOrderWriteNothing)
{
    cria({5004, 2005, 2001}, {{13}, {19}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_EQ(m.FItensRastreados, 1); // the company keeps BRC: 2001 is tracked
    const std::string antes = itens();
    const QString unidade = "A unidade de medida informada não está cadastrada para o material 5004!\nPor favor "
                            "informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba Compras , grupo "
                            "Conversão de Unidades!";
    const struct {
        const char *caso;
        int material;
        std::vector<std::pair<const char *, db::Value>> valores;
        QString mensagem;
    } cases[] = {
        {"tax type before all",
         2005,
         {{"TIPO_IMPOSTO_2", db::Value("X")}, {"VALOR_UNITARIO_1", db::Value::numeric("7")}},
         "Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"},
        {"unit not registered",
         5004,
         {{"UNIDADE_COMPRA_1", db::Value("GL")}, {"VALOR_UNITARIO_1", db::Value(7)}},
         unidade},
        {"untracked beside tracked",
         2005,
         {{"VALOR_UNITARIO_1", db::Value::numeric("7")}},
         "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor "
         "verifique."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        prompts->clear();
        linha(c.material);
        materiais().edit();
        for (const auto &[campo, v] : c.valores)
            materiais().fieldByName(campo).setValue(v);
        EXPECT_FALSE(posta());
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(materiais().state(), db::Query::State::Edit);
        EXPECT_EQ(materiais().fieldByName(c.valores.front().first).value(), c.valores.front().second);
        EXPECT_EQ(itens(), antes);
        materiais().cancel();
    }
    // A tracked row where no tracked one may be.
    prompts->clear();
    m.FItensRastreados = 0;
    digita(2001, {{"VALOR_UNITARIO_1", db::Value::numeric("7")}});
    EXPECT_FALSE(posta());
    EXPECT_EQ(mensagens(), QStringList{"ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um "
                                       "item rastreado. Por favor verifique."});
    materiais().cancel();
    m.FItensRastreados = 1;

    // Once a winner exists every post is refused after the other checks ran;
    // the quantity justification given on the way is not stored either.
    executa("UPDATE norva_mat.cotacao_compra_material cm SET vencedor = 1 FROM norva_mat.cotacao_compra_fornecedor cf "
            "WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = " +
            cotacao + " AND cf.ordem = 2 AND cm.codigo_material = 2001");
    const std::string comVencedor = itens();
    prompts->clear();
    prompts->answer(ui::Answer::Yes);
    quandoJustificar([](TF_CotacaoCompraDetalheJustificativa &d) {
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("PROPOSTA POR CAIXA FECHADA");
        d.B_OK->click();
    });
    digita(2001, {{"QUANTIDADE_COMPRA_1", db::Value::numeric("12")}, {"VALOR_UNITARIO_1", db::Value::numeric("7")}});
    EXPECT_FALSE(posta());
    EXPECT_EQ(mensagens(), QStringList{"Não é possível alterar os dados, a cotação está encerrada!"});
    EXPECT_EQ(prompts->asked().back().kind, ui::MessageKind::Information);
    EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_1"), "84")); // recomputed before the refusal
    EXPECT_EQ(itens(), comVencedor);
    EXPECT_EQ(item(1, 2001, "justificativa_quantidade"), "");
}

// An offered quantity other than the requested one needs a justification of
// at least 15 characters (blanks around it do not count, but are kept);
// without one the quantity goes back. The same quantity clears it again.
TEST_F(Precos, QuantityJustification)
{
    cria({5004}, {{13}, {19}});
    abre();

    // Too short, then long enough: stored as typed, with the day and the user.
    prompts->answer(ui::Answer::Yes);
    prompts->answer(ui::Answer::Yes);
    quandoJustificar([this](TF_CotacaoCompraDetalheJustificativa &d) {
        EXPECT_EQ(control<QLabel>(d, "Label1")->text(), "Digite a justificativa para informar quantidade diferente da solicitada");
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("   abcdefghijklmn   ");
        d.B_OK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(lastOf(mensagens()), "A justificativa deve ter no mínimo 15 caracteres");
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("   abcdefghijklmno   ");
        d.B_OK->click();
        EXPECT_TRUE(d.informouJustificativa());
    });
    digita(5004, {{"QUANTIDADE_COMPRA_1", db::Value::numeric("12")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(prompts->texts().contains(
        "Deseja realmente informar uma quantidade diferente da solicitada do material DOBRADICA CANECO 35MM RETA ?"));
    EXPECT_TRUE(mesmo(item(1, 5004, "quantidade_compra"), "12"));
    EXPECT_EQ(item(1, 5004, "justificativa_quantidade"), "   abcdefghijklmno   ");
    EXPECT_EQ(item(1, 5004, "data_justificativa_qtd = current_date"), "t");
    EXPECT_EQ(item(1, 5004, "usuario_justificativa_qtd"), "COMPRADOR");

    // No: nothing stored, the quantity goes back to what it was.
    prompts->answer(ui::Answer::No);
    quandoJustificar([](TF_CotacaoCompraDetalheJustificativa &d) {
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("OUTRA QUANTIDADE POR CAIXA");
        d.B_OK->click();
        EXPECT_FALSE(d.informouJustificativa());
    });
    digita(5004, {{"QUANTIDADE_COMPRA_1", db::Value::numeric("13")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(campo("QUANTIDADE_COMPRA_1"), "12"));
    EXPECT_TRUE(mesmo(item(1, 5004, "quantidade_compra"), "12"));
    EXPECT_EQ(item(1, 5004, "justificativa_quantidade"), "   abcdefghijklmno   ");

    // Leaving without storing, and an empty text refused.
    quandoJustificar([this](TF_CotacaoCompraDetalheJustificativa &d) {
        prompts->answer(ui::Answer::Yes);
        d.B_OK->click();
        EXPECT_EQ(lastOf(mensagens()), "É necessário informar a justificativa!");
        d.B_Cancela->click();
    });
    digita(5004, {{"QUANTIDADE_COMPRA_1", db::Value::numeric("14")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(campo("QUANTIDADE_COMPRA_1"), "12"));

    // The requested quantity again: the justification goes.
    digita(5004, {{"QUANTIDADE_COMPRA_1", db::Value::numeric("10.000")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(item(1, 5004, "quantidade_compra"), "10"));
    EXPECT_EQ(item(1, 5004, "justificativa_quantidade") + item(1, 5004, "data_justificativa_qtd") +
                  item(1, 5004, "usuario_justificativa_qtd"),
              "");
}

TEST_F(Precos, JustificationTextStopsAt500Characters)
{
    cria({5004}, {{13}});
    TF_CotacaoCompraDetalhe &m = abre();
    TF_CotacaoCompraDetalheJustificativa d(m);
    control<QPlainTextEdit>(d, "Memo1")->setPlainText(QString(600, 'x'));
    EXPECT_EQ(control<QPlainTextEdit>(d, "Memo1")->toPlainText().size(), 500);
    control<QPlainTextEdit>(d, "Memo1")->setPlainText(QString(500, 'y'));
    EXPECT_EQ(control<QPlainTextEdit>(d, "Memo1")->toPlainText().size(), 500);
}

// Edit mode stores the changed justification at once, without a question;
// winner mode moves the material's winner and reads the materials again,
// also when the buyer answers No.
TEST_F(Precos, JustificationEditAndWinnerModes)
{
    // Winners are changed once every participant is closed.
    cria({5004}, {{13, 1, "1"}, {19, 1, "1"}});
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_total = 10, valor_unitario = 1 "
            "WHERE codigo_material = 5004 AND id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor "
            "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + ")");
    TF_CotacaoCompraDetalhe &m = abre();
    linha(5004);
    {
        TF_CotacaoCompraDetalheJustificativa d(m);
        d.vencedor = false;
        d.alteracaoJustificativa = true;
        d.QueryFornecedor = &cabecalho(2);
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("JUSTIFICATIVA ALTERADA AQUI");
        d.B_OK->click();
        EXPECT_TRUE(prompts->asked().empty());
        EXPECT_TRUE(d.informouJustificativa());
        EXPECT_EQ(item(2, 5004, "justificativa_quantidade"), "JUSTIFICATIVA ALTERADA AQUI");
    }
    {
        TF_CotacaoCompraDetalheJustificativa d(m);
        EXPECT_FALSE(d.informouJustificativa());
        d.QueryFornecedor = &cabecalho(2);
        d.show();
        EXPECT_EQ(control<QLabel>(d, "Label1")->text(), "Digite a justificativa para mudar o vencedor da proposta de compra");
        d.B_OK->click(); // No
        EXPECT_TRUE(d.informouJustificativa());
        EXPECT_EQ(item(2, 5004, "vencedor"), "0");
        EXPECT_FALSE(d.isVisible());
    }
    {
        TF_CotacaoCompraDetalheJustificativa d(m);
        d.QueryFornecedor = &cabecalho(2);
        linha(5004);
        prompts->answer(ui::Answer::Yes);
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("curta");
        d.B_OK->click();
        EXPECT_EQ(lastOf(mensagens()), "A justificativa deve ter no minimo 15 caracteres");
        prompts->answer(ui::Answer::Yes);
        control<QPlainTextEdit>(d, "Memo1")->setPlainText("MELHOR PRAZO DE ENTREGA");
        d.B_OK->click();
        EXPECT_EQ(item(2, 5004, "vencedor"), "1");
        linha(5004);
        EXPECT_EQ(campo("VENCEDOR"), "2"); // read again
    }
}

// Closing a participant: refused without terms and without a priced item;
// refused, changing nothing, when another buyer already did it; closing the
// last open one stores its total and frees the winner button, reopening
// takes that back.
TEST_F(Precos, ClosingAndReopeningAParticipant)
{
    cria({5004}, {{13, 1, "1"}, {19, 1, "0"}, {17}});
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET prazo_entrega = NULL WHERE id_cotacao_compra = " + cotacao +
            " AND ordem = 2");
    TF_CotacaoCompraDetalhe &m = abre();
    EXPECT_FALSE(control<QToolButton>(m, "b_vencedor")->isEnabled());
    const auto fecha = [&](int n) {
        ParticipantColumn *c = m.coluna(n);
        EXPECT_NE(c, nullptr) << n;
        return c && ui::guarded([&] { c->closeOrReopen(); });
    };

    EXPECT_FALSE(fecha(2));
    EXPECT_EQ(lastOf(mensagens()), "É necessário informar os Prazos! ");
    EXPECT_EQ(participante(2, "encerrada"), "0");

    EXPECT_FALSE(fecha(3));
    EXPECT_EQ(lastOf(mensagens()), "É necessário digitar os valores dos materiais !");
    EXPECT_EQ(participante(3, "coalesce(encerrada::text, 'vazia')"), "vazia");

    // Another buyer closed it meanwhile.
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_total = 40, valor_unitario = 4 "
            "WHERE id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + " AND ordem = 3)");
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = " + cotacao +
            " AND ordem = 3");
    const std::string versao = participante(3, "xmin::text || valor_total");
    EXPECT_FALSE(fecha(3));
    EXPECT_EQ(lastOf(mensagens()), "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste "
                                  "Processo de Compra para Atualizar a sua tela! ");
    EXPECT_EQ(participante(3, "xmin::text || valor_total"), versao);
    EXPECT_EQ(cabecalho(3).state(), db::Query::State::Browse);
    EXPECT_TRUE(cabecalho(3).fieldByName("ENCERRADA").isNull());
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = NULL WHERE id_cotacao_compra = " + cotacao +
            " AND ordem = 3");

    // Another buyer opened column 1 again meanwhile.
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE id_cotacao_compra = " + cotacao +
            " AND ordem = 1");
    EXPECT_FALSE(fecha(1));
    EXPECT_EQ(lastOf(mensagens()), "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste "
                                  "Processo de Compra para Atualizar a sua tela! ");
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = " + cotacao +
            " AND ordem = 1");
    m.B_LocalizaClick();

    // Column 2 out of the way, column 3 is the last open one: closed with its total.
    executa("DELETE FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + cotacao + " AND ordem = 2");
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET ordem = 2 WHERE id_cotacao_compra = " + cotacao +
            " AND ordem = 3");
    m.B_LocalizaClick();
    m.HabilitaDesabilitaBotaoVencedor();
    EXPECT_TRUE(control<QToolButton>(m, "b_AdicionaSolicitacao")->isEnabled());
    EXPECT_TRUE(fecha(2)) << mensagens().join(" | ").toStdString();
    EXPECT_EQ(participante(2, "encerrada || '/' || valor_total"), "1/40.00");
    ASSERT_NE(m.coluna(2), nullptr);
    EXPECT_EQ(m.coluna(2)->btnEncerrarCotacao->text(), "Desfazer Encerramento Cotação");
    EXPECT_TRUE(control<QToolButton>(m, "b_vencedor")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(m, "b_AdicionaSolicitacao")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(m, "b_ExcluiSolicitacao")->isEnabled());
    // Its prices are locked now.
    EXPECT_TRUE(materiais().fieldByName("VALOR_UNITARIO_2").isReadOnly());

    EXPECT_TRUE(fecha(2));
    EXPECT_EQ(participante(2, "encerrada"), "0");
    EXPECT_EQ(m.coluna(2)->btnEncerrarCotacao->text(), "Encerrar Cotação");
    EXPECT_FALSE(control<QToolButton>(m, "b_vencedor")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(m, "b_AdicionaSolicitacao")->isEnabled());
    EXPECT_FALSE(materiais().fieldByName("VALOR_UNITARIO_2").isReadOnly());
}

// The price fields follow the participant's closed state as the buyer
// types: an empty ENCERRADA is open; a key typed into a closed
// participant's cell locks it and is kept out.
TEST_F(Precos, PriceFieldsLockWhileTyping)
{
    cria({5004}, {{13}, {19, 1, "0"}, {17, 1, "1"}});
    TF_CotacaoCompraDetalhe &m = abre();
    const auto editavel = [&](const char *f) { return !materiais().fieldByName(f).isReadOnly(); };
    EXPECT_TRUE(editavel("VALOR_UNITARIO_1"));
    EXPECT_TRUE(editavel("QUANTIDADE_COMPRA_2"));
    EXPECT_FALSE(editavel("VALOR_UNITARIO_3"));

    const auto foca = [&](int n, const QString &campo) {
        ASSERT_NE(m.coluna(n), nullptr) << n;
        MaterialsView &grade = *m.coluna(n)->cxGridFor;
        grade.setCurrentIndex(m.materiais().index(0, m.materiais().column(campo)));
        m.HabilitaDesabilitaGrid(&grade);
    };
    foca(1, "VALOR_UNITARIO_1");
    EXPECT_TRUE(editavel("MARCA_1"));
    foca(3, "VALOR_TOTAL_3"); // not a price field: nothing changes
    EXPECT_FALSE(editavel("MARCA_3"));

    // Entering its cell locks column 3; unlocked by mistake there, it locks
    // again at the first key typed.
    m.activateWindow();
    ASSERT_NE(m.coluna(3), nullptr);
    MaterialsView &grade = *m.coluna(3)->cxGridFor;
    const QModelIndex disp = m.materiais().index(0, m.materiais().column("QUANTIDADE_COMPRA_3"));
    grade.setFocus();
    grade.setCurrentIndex(disp);
    EXPECT_FALSE(editavel("QUANTIDADE_COMPRA_3"));
    for (const QString &f : lockableFields(3))
        materiais().fieldByName(f).setReadOnly(false);
    grade.edit(disp);
    QWidget *editor = grade.indexWidget(disp);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_7);
    for (const QString &f : lockableFields(3))
        EXPECT_TRUE(materiais().fieldByName(f).isReadOnly()) << f.toStdString();
    EXPECT_FALSE(grade.indexWidget(disp) && grade.indexWidget(disp)->isVisible());
    EXPECT_EQ(materiais().state(), db::Query::State::Browse);
}

// Enter in a cell moves to the next one; leaving the grid posts what was typed.
TEST_F(Precos, EnterMovesOnAndLeavingTheGridPosts)
{
    cria({5004}, {{13}, {19}});
    TF_CotacaoCompraDetalhe &m = abre();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    ASSERT_NE(m.coluna(1), nullptr);
    MaterialsView &grade = *m.coluna(1)->cxGridFor;
    const QModelIndex unitario = m.materiais().index(0, m.materiais().column("VALOR_UNITARIO_1"));
    grade.setFocus();
    grade.setCurrentIndex(unitario);
    grade.edit(unitario);
    auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(unitario));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grade.currentIndex().column(), m.materiais().column("PERCENTUAL_ICMS_1"));
    EXPECT_EQ(materiais().state(), db::Query::State::Edit); // kept for the row
    EXPECT_TRUE(mesmo(campo("VALOR_UNITARIO_1"), "3"));
    EXPECT_TRUE(mesmo(item(1, 5004, "valor_unitario"), "0"));

    control<TDBEdit>(m, "edtPrazoEntrega", 1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(materiais().state(), db::Query::State::Browse);
    EXPECT_TRUE(mesmo(item(1, 5004, "valor_unitario"), "3"));
}

// Moving to another row posts the one typed; refused, every grid stays on it.
TEST_F(Precos, ARefusedRowKeepsTheGridsOnIt)
{
    cria({5004, 5008}, {{13}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_NE(m.coluna(1), nullptr);
    MaterialsView &grade = *m.coluna(1)->cxGridFor;
    const int tipo = m.materiais().column("TIPO_IMPOSTO_1");
    grade.setCurrentIndex(m.materiais().index(0, tipo));
    ASSERT_TRUE(m.materiais().setData(m.materiais().index(0, tipo), QStringLiteral("X")));
    EXPECT_EQ(materiais().state(), db::Query::State::Edit);
    grade.setCurrentIndex(m.materiais().index(1, tipo));
    EXPECT_EQ(mensagens(), QStringList{"Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"});
    EXPECT_EQ(materiais().recNo(), 0);
    EXPECT_EQ(materiais().state(), db::Query::State::Edit);
    EXPECT_EQ(grade.currentIndex().row(), 0);
    EXPECT_EQ(control<quotation_map::MaterialsView>(m, "cxGridDBTableView5")->currentIndex().row(), 0);

    ASSERT_TRUE(m.materiais().setData(m.materiais().index(0, tipo), QStringLiteral("$")));
    grade.setCurrentIndex(m.materiais().index(1, tipo));
    EXPECT_EQ(materiais().recNo(), 1);
    EXPECT_EQ(item(1, materiais().rowValue(0, materiais().fieldByName("CODIGO_MATERIAL").index()).toInteger(),
                   "tipo_imposto"),
              "V");
}

// The unit price of a contract item goes back with a message; the rest of
// the post goes on (the quantity check included).
TEST_F(Precos, ContractPricesStay)
{
    cria({5001}, {{14}, {13}});
    executa("UPDATE norva_mat.cotacao_compra_material SET id_contrato_fornecedor_item = 1, valor_unitario = 0.055 "
            "WHERE codigo_material = 5001 AND id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor "
            "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + " AND ordem = 1)");
    abre();
    bool perguntou = false;
    quandoJustificar([&](TF_CotacaoCompraDetalheJustificativa &d) {
        perguntou = true;
        d.B_Cancela->click();
    });
    digita(5001, {{"VALOR_UNITARIO_1", db::Value::numeric("0.07")},
                  {"QUANTIDADE_COMPRA_1", db::Value::numeric("11")},
                  {"VALOR_UNITARIO_2", db::Value::numeric("0.08")}});
    ASSERT_TRUE(posta());
    EXPECT_EQ(mensagens(),
              QStringList{"Não é possivel alterar o valor do item, pois o mesmo é de origem de um contrato!"});
    EXPECT_TRUE(perguntou);
    EXPECT_TRUE(mesmo(campo("VALOR_UNITARIO_1"), "0.055"));
    EXPECT_TRUE(mesmo(item(1, 5001, "valor_unitario"), "0.055"));
    EXPECT_TRUE(mesmo(item(1, 5001, "quantidade_compra"), "10"));
    EXPECT_TRUE(mesmo(item(2, 5001, "valor_unitario"), "0.08"));
}

// A row another buyer changed since the map read it is not overwritten: the
// post is refused whole, the buyer reads which values were not saved, and
// the row shows what is stored, the other buyer's price included.
TEST_F(Precos, APostOverAnotherBuyersChangeIsRefused)
{
    cria({5004}, {{13}, {19}});
    abre();
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 9, valor_total = 90 "
            "WHERE codigo_material = 5004 AND id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor "
            "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + " AND ordem = 2)");
    const std::string antes = itens();
    digita(5004, {{"VALOR_UNITARIO_1", db::Value::numeric("4")}});
    try {
        materiais().post();
        ADD_FAILURE() << "written over the other buyer's price";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow()) << e.what();
        EXPECT_EQ(e.userNote(), "Não gravado: 1 - SERRA VERDE: Unitário 4,00000; Total 40,00. A linha mostra o "
                                "que está gravado.");
    }
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(materiais().state(), db::Query::State::Browse);
    EXPECT_TRUE(mesmo(campo("VALOR_UNITARIO_1"), "0"));
    EXPECT_TRUE(mesmo(campo("VALOR_UNITARIO_2"), "9"));
    EXPECT_FALSE(runtime::DataModule_Library->Database1.inTransaction());

    // Read again, the post goes through.
    mapa->B_LocalizaClick();
    digita(5004, {{"VALOR_UNITARIO_1", db::Value::numeric("4")}});
    ASSERT_TRUE(posta());
    EXPECT_TRUE(mesmo(item(1, 5004, "valor_unitario"), "4"));
    EXPECT_TRUE(mesmo(item(2, 5004, "valor_unitario"), "9"));
}

// The freight choice: only the receiver's freight is typed; another choice
// clears it and the participant's total follows.
TEST_F(Precos, FreightChoice)
{
    cria({5004}, {{13}});
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_total = 200 WHERE id_cotacao_compra_fornecedor = "
            "(SELECT id_cotacao_compra_fornecedor FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + ")");
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET tipo_frete = 'F', valor_frete = 15, desconto = 10, "
            "tipo_desconto = 'P' WHERE id_cotacao_compra = " +
            cotacao);
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_NE(m.coluna(1), nullptr);
    ParticipantColumn &c = *m.coluna(1);
    EXPECT_TRUE(control<TDBEdit>(c, "edtValorFrete")->isEnabled());
    control<quotation_map::RadioGroup>(c, "rdgFretePorConta")->group()->button(2)->click(); // "A Retirar"
    EXPECT_FALSE(control<TDBEdit>(c, "edtValorFrete")->isEnabled());
    EXPECT_TRUE(mesmo(cabecalho(1).fieldByName("VALOR_FRETE").asString().toStdString(), "0"));
    EXPECT_TRUE(mesmo(cabecalho(1).fieldByName("VALOR_TOTAL").asString().toStdString(), "180")); // 200 - 10%
    control<quotation_map::RadioGroup>(c, "rdgFretePorConta")->group()->button(1)->click();      // "Destinatário"
    EXPECT_TRUE(control<TDBEdit>(c, "edtValorFrete")->isEnabled());
    cabecalho(1).fieldByName("VALOR_FRETE").setValue(db::Value(15));
    cabecalho(1).fieldByName("DESCRICAO_TIPO_DESCONTO").setValue(db::Value("$"));
    purchasing::ParticipantHeaderData::ValorTotalFornecedor(cabecalho(1));
    EXPECT_TRUE(mesmo(cabecalho(1).fieldByName("VALOR_TOTAL").asString().toStdString(), "205")); // 200 + 15 - 10
}

// "Adicionar Vencedor" shows where the company allows several winners, as
// the map is opened, not as it paints.
TEST_F(Precos, SeveralWinnersButtonFollowsTheCompany)
{
    cria({5004}, {{13}, {19}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_NE(m.coluna(1), nullptr);
    ASSERT_NE(m.coluna(2), nullptr);
    EXPECT_FALSE(m.coluna(2)->btnAlteraVencedor->isHidden());
    executa("UPDATE norva_mat.parametro_materiais SET permite_varios_vencedores = 0 WHERE codigo_empresa = 1");
    m.hide();
    abre();
    EXPECT_TRUE(m.coluna(1)->btnAlteraVencedor->isHidden());
    EXPECT_TRUE(m.coluna(2)->btnAlteraVencedor->isHidden());
}

// The hint over a material names it, its requester and the brand asked for;
// the details button saves what was typed first.
TEST_F(Precos, MaterialHintAndDetails)
{
    cria({5004}, {{13}});
    executa("UPDATE norva_mat.solicitacao_compra SET marca = 'HAFELE' WHERE codigo_material = 5004 AND "
            "numero_processo = (SELECT numero_processo FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
            cotacao + ")");
    TF_CotacaoCompraDetalhe &m = abre();
    EXPECT_EQ(m.dados().solicitanteMaterial(db::Value(5004)), "2 - BRUNO SOLICITANTE");
    EXPECT_EQ(hintMaterial("5004", "DOBRADICA", "2 - BRUNO SOLICITANTE", "HAFELE"),
              "Código: 5004\nDescrição: DOBRADICA\n\nSolicitante: 2 - BRUNO SOLICITANTE\nMarca Solicitada: HAFELE");

    MaterialsView &materiaisGrade = *control<quotation_map::MaterialsView>(m, "cxGridDBTableView5");
    materiaisGrade.setCurrentIndex(m.materiais().index(0, m.materiais().column("NOME_MATERIAL")));
    const QPoint sobre =
        materiaisGrade.visualRect(m.materiais().index(0, m.materiais().column("NOME_MATERIAL"))).center();
    m.cxGridForMouseMove(&materiaisGrade, sobre);
    EXPECT_TRUE(m.FHintDisplayed);
    EXPECT_TRUE(control<QTimer>(m, "Timer1")->isActive());
    EXPECT_EQ(QToolTip::text(), "Código: 5004\nDescrição: DOBRADICA CANECO 35MM RETA\n\nSolicitante: 2 - BRUNO "
                                "SOLICITANTE\nMarca Solicitada: HAFELE");
    m.Timer1Timer();
    EXPECT_FALSE(m.FHintDisplayed);
    // Releasing the mouse button works as moving it: over the material the
    // hint comes back, over a participant's prices it goes.
    const auto solta = [](QWidget *viewport, const QPoint &ponto) {
        QMouseEvent solto(QEvent::MouseButtonRelease, ponto, viewport->mapToGlobal(ponto), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &solto);
    };
    solta(materiaisGrade.viewport(), sobre);
    EXPECT_TRUE(m.FHintDisplayed);
    ASSERT_NE(m.coluna(1), nullptr);
    MaterialsView &precos = *m.coluna(1)->cxGridFor;
    solta(precos.viewport(), precos.visualRect(m.materiais().index(0, m.materiais().column("VALOR_UNITARIO_1"))).center());
    EXPECT_FALSE(m.FHintDisplayed);
    m.Timer1Timer();

    digita(5004, {{"VALOR_UNITARIO_1", db::Value::numeric("2")}});
    // The details window shows the material, once the save before it is done.
    QString detalhe;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *detalhes = dynamic_cast<TF_CotacaoCompraUltimasCompras *>(QApplication::activeModalWidget());
        if (!detalhes || !detalhes->isVisible())
            return;
        detalhe = control<QLabel>(*detalhes, "DBTextMaterial")->text();
        detalhes->close();
        espera.stop();
    });
    espera.start(10);
    m.cxGridDBTableView5Column4PropertiesButtonClick();
    EXPECT_EQ(materiais().state(), db::Query::State::Browse);
    EXPECT_TRUE(mesmo(item(1, 5004, "valor_unitario"), "2"));
    EXPECT_EQ(detalhe, "5004");
}

// The host's session ends under a price post: the buyer reads what happened
// in the session's language, nothing is written, the typed price stays, and
// the next post runs on a session set up again (role, settings, company).
TEST_F(Precos, APostThatLosesTheSessionKeepsTheTypedPriceAndTheNextPostWorks)
{
    cria({5004}, {{13}});
    abre();
    const std::string antes = itens();
    QStringList mostrados;
    std::optional<test::ExceptionHandlerScope> erros;
    erros.emplace([&](std::exception_ptr e) {
        F_Erro->Translate(e);
        mostrados << F_Erro->Memo1->toPlainText();
    });
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (F_Erro && F_Erro->isVisible())
            F_Erro->accept();
    });
    fecha.start(0);
    digita(5004, {{"VALOR_UNITARIO_1", db::Value::numeric("4")}});
    executa("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 5000)");

    EXPECT_FALSE(posta());
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_TRUE(mostrados[0].startsWith("A conexão com o banco de dados foi perdida.")) << mostrados[0].toStdString();
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(materiais().state(), db::Query::State::Edit);
    EXPECT_TRUE(mesmo(campo("VALOR_UNITARIO_1"), "4"));

    EXPECT_TRUE(posta());
    EXPECT_TRUE(mesmo(item(1, 5004, "valor_unitario"), "4"));
    EXPECT_EQ(scalar(host.get(), "SELECT current_user || ' ' || pkg_norva.get_empresa() || ' ' || "
                                 "current_setting('DateStyle') || ' ' || current_setting('lc_numeric')"),
              "norva_user 1 ISO, DMY C");
    EXPECT_EQ(mostrados.size(), 1);
    erros.reset();
    // A form that was shown cannot outlive the application, as the library's
    // own forms do in a test: a fresh one takes its place.
    delete F_Erro;
    F_Erro = frame::LibraryApplication::instance().create<TF_Erro>();
}

// A price cell and a number field of the header take only what a number can
// be: letters and an exponent never get in, the separators and a minus do.
TEST_F(Precos, NumberCellsTakeOnlyWhatANumberCanBe)
{
    cria({5004}, {{13}});
    TF_CotacaoCompraDetalhe &m = abre();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    ASSERT_NE(m.coluna(1), nullptr);
    MaterialsView &grade = *m.coluna(1)->cxGridFor;
    const QModelIndex unitario = m.materiais().index(0, m.materiais().column("VALOR_UNITARIO_1"));
    const struct {
        const char *typed;
        const char *kept;
    } casos[] = {{"abc", ""}, {"1e308", "1308"}, {"12,5x", "12,5"}, {"-1.234,56", "-1.234,56"}, {"1,2,3", "1,23"}};
    for (const auto &c : casos) {
        grade.setFocus();
        grade.setCurrentIndex(unitario);
        grade.edit(unitario);
        auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(unitario));
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->clear();
        QTest::keyClicks(editor, c.typed);
        EXPECT_EQ(editor->text(), c.kept) << c.typed;
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    auto *frete = control<TDBEdit>(m, "edtDesconto", 1);
    frete->setFocus();
    frete->clear();
    QTest::keyClicks(frete, "2e3,5");
    EXPECT_EQ(frete->text(), "23,5");
}

// A map without participants shows its "Valor Ideal" as amounts, each row
// and the total.
TEST_F(Precos, ValorIdealWithoutParticipantsReadsAsAnAmount)
{
    cria({5004, 5005}, {});
    TF_CotacaoCompraDetalhe &m = abre();
    EXPECT_EQ(control<QLabel>(m, "cxGrid5Footer")->text(), "0,00");
    const QModelIndex menor = m.materiais().index(0, m.materiais().column("MENOR_VALOR"));
    EXPECT_EQ(menor.data().toString(), "0,00");
}

// A justification is closed through its own buttons: its window has a title
// and no buttons of the frame.
TEST_F(Precos, JustificationDialogsHaveNoFrameButtons)
{
    cria({5004}, {{13}});
    TF_CotacaoCompraDetalhe &m = abre();
    TF_CotacaoCompraDetalheJustificativa d(m);
    TF_CotacaoCompraDetalheVencedores vencedores(m);
    TF_CotacaoCompraDetalheVencedoresJustificativa v(vencedores);
    for (QDialog *dialogo : std::initializer_list<QDialog *>{&d, &v}) {
        const Qt::WindowFlags flags = dialogo->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << dialogo->objectName().toStdString();
        for (Qt::WindowType botao : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                     Qt::WindowMaximizeButtonHint})
            EXPECT_FALSE(flags & botao) << dialogo->objectName().toStdString() << " " << int(botao);
    }
}
