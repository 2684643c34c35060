// What the quotation map shows is what the server holds: an item's total by
// the one rounding rule the orders use, "Valor Ideal" to the cent, a post
// the server refuses (a value its rules do not take; another buyer's
// changes are in quotation_rules_test) shown as stored and named to the
// buyer, a post that
// lost the connection posted again only when the buyer repeats it, and the
// price cells unlocked by the row the buyer is on. Each test builds a process
// of its own on the demo database and shows the map for it.
#include "form_controls.h"
#include "module_test.h"
#include "price_fixture.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "platform/ui/translation.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace price_fixture;
using tavolin::test::control;

namespace {

class MapaVerdadeiro : public Precos {
protected:
    // The dollar at 5.5385 on the process's opening day.
    void dolar()
    {
        executa("INSERT INTO norva_fin.indice_valor VALUES (2, current_date, 5.5385) "
                "ON CONFLICT (codigo_indice, data) DO UPDATE SET valor = excluded.valor");
    }
    // The cell of a field in the row of a material, as the grid shows it.
    QString celula(int material, const char *campo)
    {
        linha(material);
        return mapa->materiais().index(materiais().recNo(), mapa->materiais().column(campo)).data().toString();
    }
    static qint64 centavos(const QString &mostrado)
    {
        QString t = mostrado;
        t.remove('.');
        t.replace(',', '.');
        return qRound64(t.toDouble() * 100);
    }
    MaterialsView &grade(int n)
    {
        ParticipantColumn *c = mapa->coluna(n);
        EXPECT_NE(c, nullptr) << n;
        return c ? *c->cxGridFor : *control<MaterialsView>(*mapa, "cxGridDBTableView5");
    }
    QModelIndex indice(int material, const QString &campo)
    {
        linha(material);
        return mapa->materiais().index(materiais().recNo(), mapa->materiais().column(campo));
    }
};

} // namespace

// An item's total: the goods (quantity times unit price), each tax and each
// amount to the cent on its own, then added; the same parts a purchase order
// adds up. Worked out by hand.
TEST_F(MapaVerdadeiro, AnItemsTotalIsItsPartsEachToTheCent)
{
    cria({5005}, {{16, 2}});
    executa("UPDATE norva_mat.solicitacao_compra SET quantidade = 120 WHERE codigo_material = 5005 AND "
            "numero_processo = (SELECT numero_processo FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
            cotacao + ")");
    executa("UPDATE norva_mat.cotacao_compra_material SET quantidade = 120, quantidade_compra = 120 WHERE "
            "id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + ")");
    abre();
    const struct {
        db::Value tipo;
        const char *unitario, *icms, *ipi, *desconto;
        const char *total;
    } casos[] = {
        // 120 x 4.0907 = 490.884 -> 490.88; IPI 5 % of 490.884 = 24.5442 -> 24.54
        {db::Value("%"), "4.0907", "0", "5", "0", "515.42"},
        // 120 x 0.1 = 12.00; taxes as amounts, 0.125 -> 0.13 each
        {db::Value("$"), "0.1", "0.125", "0.125", "0", "12.26"},
        // 120 x 0.5 = 60.00; ICMS 0.004 -> 0.00, IPI 0.004 -> 0.00; discount 0.125 -> 0.13
        {db::Value("$"), "0.5", "0.004", "0.004", "0.125", "59.87"},
        // 120 x 1.00375 = 120.45; ICMS 7 % of 120.45 = 8.4315 -> 8.43; IPI 2.5 % = 3.01125 -> 3.01
        {db::Value("%"), "1.00375", "7", "2.5", "0", "131.89"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        digita(5005, {{"TIPO_IMPOSTO_1", c.tipo},
                      {"VALOR_UNITARIO_1", db::Value::numeric(c.unitario)},
                      {"PERCENTUAL_ICMS_1", db::Value::numeric(c.icms)},
                      {"VALOR_IMPOSTO_1", db::Value::numeric(c.ipi)},
                      {"VALOR_DESCONTO_1", db::Value::numeric(c.desconto)}});
        ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
        EXPECT_TRUE(mesmo(campo("VALOR_TOTAL_1"), c.total)) << campo("VALOR_TOTAL_1");
        EXPECT_TRUE(mesmo(item(1, 5005, "valor_total"), c.total)) << item(1, 5005, "valor_total");
        EXPECT_TRUE(mesmo(participante(1, "valor_total"), c.total)) << participante(1, "valor_total");
    }

    // Its order, the sole winner's, totals what the map shows for it.
    digita(5005, {{"TIPO_IMPOSTO_1", db::Value("%")},
                  {"VALOR_UNITARIO_1", db::Value::numeric("4.0907")},
                  {"PERCENTUAL_ICMS_1", db::Value::numeric("0")},
                  {"VALOR_IMPOSTO_1", db::Value::numeric("5")},
                  {"VALOR_DESCONTO_1", db::Value::numeric("0")}});
    ASSERT_TRUE(posta());
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1, desconto = 3, tipo_desconto = 'P' "
            "WHERE id_cotacao_compra = " + cotacao);
    // 515.42 less 3 % (15.4626 -> 15.46)
    EXPECT_TRUE(mesmo(participante(1, "valor_total"), "499.96")) << participante(1, "valor_total");
    executa("SELECT pkg_cotacao_compra.apurar_vencedor(" + cotacao + ", current_date, 'N')");
    executa("SELECT pkg_cotacao_compra.gerar_ordem_compra(ano_processo, numero_processo) FROM "
            "norva_mat.cotacao_compra WHERE id_cotacao_compra = " + cotacao);
    EXPECT_EQ(sql("SELECT o.valor_total FROM norva_mat.ordem_compra o JOIN norva_mat.cotacao_compra c USING "
                  "(ano_processo, numero_processo) WHERE c.id_cotacao_compra = " + cotacao),
              "499.96");
}

// The demo follows the rule: every item's total is its parts each to the
// cent, and each order of a process's sole winner totals its column.
TEST_F(MapaVerdadeiro, TheDemoTotalsFollowTheRule)
{
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.cotacao_compra_material WHERE valor_total <> "
                  "norva_mat.total_item(quantidade_compra, valor_unitario, tipo_imposto, percentual_icms, "
                  "valor_imposto, valor_icms_st, valor_desconto, valor_acrescimo)"),
              "0");
    EXPECT_EQ(sql("SELECT count(*) FILTER (WHERE o.valor_total <> cf.valor_total) || ' of ' || "
                  "sign(count(*)) FROM norva_mat.ordem_compra o "
                  "JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo) "
                  "JOIN norva_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra "
                  "AND cf.codigo_fornecedor = o.codigo_fornecedor "
                  "WHERE NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material cm "
                  "                   JOIN norva_mat.cotacao_compra_fornecedor x USING (id_cotacao_compra_fornecedor) "
                  "                  WHERE x.id_cotacao_compra = c.id_cotacao_compra AND cm.valor_total > 0 "
                  "                    AND (cm.vencedor = 1) <> (x.id_cotacao_compra_fornecedor = "
                  "                                               cf.id_cotacao_compra_fornecedor))"),
              "0 of 1");
}

// "Valor Ideal" is the sum of its cells as they read, to the cent, with a
// participant in dollars: four rows at US$ 1.00 (R$ 5.5385 each, shown
// 5,54) read 22,16, not the 22,15 of the unrounded sum; it stays when the
// materials are read again with no price changed.
TEST_F(MapaVerdadeiro, ValorIdealIsTheSumOfItsCells)
{
    dolar();
    cria({5004, 5005, 5006, 5008}, {{13}, {16, 2}});
    TF_CotacaoCompraDetalhe &m = abre();
    for (int material : {5004, 5005, 5006, 5008}) {
        digita(material, {{"TIPO_IMPOSTO_1", db::Value("$")},
                          {"VALOR_UNITARIO_1", db::Value::numeric("1")},
                          {"TIPO_IMPOSTO_2", db::Value("$")},
                          {"VALOR_UNITARIO_2", db::Value::numeric("0.1")}});
        ASSERT_TRUE(posta()) << mensagens().join(" | ").toStdString();
        EXPECT_EQ(celula(material, "MENOR_VALOR"), "5,54");
    }
    QLabel *rodape = control<QLabel>(m, "cxGrid5Footer");
    qint64 soma = 0;
    for (int material : {5004, 5005, 5006, 5008})
        soma += centavos(celula(material, "MENOR_VALOR"));
    EXPECT_EQ(soma, 2216);
    EXPECT_EQ(rodape->text(), "22,16");
    m.B_LocalizaClick();
    EXPECT_EQ(rodape->text(), "22,16");
    EXPECT_EQ(celula(5004, "MENOR_VALOR"), "5,54");
}

// A value the server's rules refuse (a negative unit price): in a Spanish
// session the buyer reads in Spanish which values were not saved; the grid
// and "Valor Ideal" show what is stored, and no later click raises it again.
TEST_F(MapaVerdadeiro, AValueTheServerRefusesIsNamedAndNotShown)
{
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Spanish);
    struct Portugues {
        ~Portugues() { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }
    } depois;
    cria({5004, 5008}, {{13}});
    TF_CotacaoCompraDetalhe &m = abre();
    digita(5008, {{"TIPO_IMPOSTO_1", db::Value("$")}, {"VALOR_UNITARIO_1", db::Value::numeric("2")}});
    ASSERT_TRUE(posta());
    const std::string antes = itens();
    digita(5004, {{"VALOR_UNITARIO_1", db::Value::numeric("-1050")}});
    try {
        materiais().post();
        ADD_FAILURE() << "a negative price was taken";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), "23514") << e.what();
        EXPECT_EQ(e.userNote(), "No grabado: 1 - SERRA VERDE: Unitário -1.050,00000; Total -10.500,00. La fila "
                                "muestra lo que está grabado.");
    }
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(materiais().state(), db::Query::State::Browse);
    EXPECT_EQ(celula(5004, "VALOR_UNITARIO_1"), "0,00000");
    EXPECT_EQ(celula(5004, "MENOR_VALOR"), "0,00");
    EXPECT_EQ(control<QLabel>(m, "cxGrid5Footer")->text(), "20,00");
    ASSERT_TRUE(ui::guarded([&] { linha(5008); }));
    ASSERT_TRUE(ui::guarded([&] { m.AtualizaDadosMateriais(); }));
    EXPECT_EQ(mensagens(), QStringList{});
}

// The connection drops under a price typed in the grid and the buyer
// presses Down: the error says the connection was lost and nothing is
// saved, not even when its window takes the focus from the grid and gives
// it back; the typed price stays on screen, and Down again saves it.
TEST_F(MapaVerdadeiro, APriceThatLostTheConnectionIsSavedOnlyWhenTheBuyerRepeats)
{
    cria({5004, 5008}, {{13}});
    TF_CotacaoCompraDetalhe &m = abre();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    const std::string antes = itens();
    // The error comes up in a window of its own that takes the focus, as
    // the desktop gives it, and the buyer closes it.
    int perdidas = 0;
    bool tomouFoco = false;
    const test::ExceptionHandlerScope erros([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const db::DatabaseError &erro) {
            perdidas += erro.isConnectionLost() ? 1 : 0;
        } catch (...) {
        }
        QDialog janela;
        QPushButton ok(QStringLiteral("OK"), &janela);
        QTimer::singleShot(0, &janela, [&] {
            janela.activateWindow();
            for (int i = 0; i < 20 && !tomouFoco; ++i) {
                QApplication::processEvents();
                tomouFoco = QApplication::focusWidget() == &ok;
            }
            janela.accept();
        });
        janela.exec();
    });
    MaterialsView &g = grade(1);
    const QModelIndex unitario = indice(5004, "VALOR_UNITARIO_1");
    g.setFocus();
    g.setCurrentIndex(unitario);
    g.edit(unitario);
    auto *editor = qobject_cast<QLineEdit *>(g.indexWidget(unitario));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "24,5");
    executa("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 5000)");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(perdidas, 1);
    EXPECT_TRUE(tomouFoco);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(itens(), antes);
    EXPECT_EQ(materiais().state(), db::Query::State::Edit);
    EXPECT_TRUE(mesmo(campo("VALOR_UNITARIO_1"), "24.5"));
    // The grid stands, and shows it stands, on the row not saved.
    EXPECT_EQ(g.currentIndex().row(), materiais().currentRow());
    EXPECT_TRUE(g.selectionModel()->isRowSelected(materiais().currentRow(), QModelIndex()));

    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_TRUE(mesmo(item(1, 5004, "valor_unitario"), "24.5"));
    EXPECT_EQ(perdidas, 1);
}

// The price cells lock by the participant's state in the row the buyer is
// on: participant 2 has no item row for the first material, so its cells
// are locked there, and open on the row where it has one, entered by a
// click or a key, in any column, "Tipo" included.
TEST_F(MapaVerdadeiro, PriceCellsFollowTheRowTheBuyerIsOn)
{
    cria({5004, 5008}, {{13}, {19}});
    executa("DELETE FROM norva_mat.cotacao_compra_material WHERE codigo_material = 5004 AND "
            "id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + " AND ordem = 2)");
    TF_CotacaoCompraDetalhe &m = abre();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    const auto editavel = [&](const char *f) { return !materiais().fieldByName(f).isReadOnly(); };
    ASSERT_EQ(materiais().fieldByName("CODIGO_MATERIAL").asInteger(), 5004);
    EXPECT_FALSE(editavel("VALOR_UNITARIO_2"));

    MaterialsView &g = grade(2);
    g.setFocus();
    for (const char *coluna : {"TIPO_IMPOSTO_2", "VALOR_UNITARIO_2"}) {
        SCOPED_TRACE(coluna);
        g.setCurrentIndex(indice(5004, coluna));
        EXPECT_FALSE(editavel(coluna));
        g.setCurrentIndex(indice(5008, coluna));
        EXPECT_TRUE(editavel(coluna));
        g.setCurrentIndex(indice(5004, coluna));
        EXPECT_FALSE(editavel(coluna));
    }
    // Locked by hand on the row that has its item, a key typed opens it.
    for (const QString &f : lockableFields(2))
        materiais().fieldByName(f).setReadOnly(true);
    const QModelIndex unitario = indice(5008, "VALOR_UNITARIO_2");
    g.setCurrentIndex(unitario);
    for (const QString &f : lockableFields(2))
        materiais().fieldByName(f).setReadOnly(true);
    QTest::keyClick(&g, Qt::Key_7);
    EXPECT_TRUE(editavel("VALOR_UNITARIO_2"));
    auto *editor = qobject_cast<QLineEdit *>(g.indexWidget(unitario));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "7");
}
