// Requisitions in the quotation map as a buyer meets them, through the
// exports on the demo processes: "Incluir Solicitação" lists the pending
// requisitions and adds the chosen ones to every participant's column;
// "Excluir Solicitação" takes them out again.
#include "form_controls.h"
#include "map_module_fixture.h"

#include "../framework2/modal.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_Preview.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/observations/Observations.h"
#include "purchasing/requisition_picker/RequisitionPicker.h"
#include "purchasing/supplier_contact/SupplierContact.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

using tavolin::test::control;

namespace {

// The helpers look at two sides of the same data: SQL through admin reads what was stored, and
// campo reads the query the open map works on. The tests compare both, since a change can reach
// one and miss the other.
class MapRequisitions : public QuotationMap {
protected:
    // A subquery in parentheses, to be spliced into SQL wherever the quotation's id is needed. It
    // finds the process by its description, so no id is fixed here, and it must give a single row
    // because it is compared with "=".
    const std::string dormitorios = "(SELECT c.id_cotacao_compra FROM norva_mat.cotacao_compra c JOIN "
                                    "norva_mat.processo_compra p USING (ano_processo, numero_processo) WHERE "
                                    "p.descricao = 'FERRAGENS E ACESSORIOS - LINHA DE DORMITORIOS')";

    std::string valor(const std::string &sql) { return scalar(admin.get(), sql); }

    // How many participants have an item row of the material.
    std::string linhas(int material)
    {
        // Counts rows across the quotation's participants, with one item row for each that has the
        // material: "5" when all five have it, "0" when it was taken out of every column.
        return valor("SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN "
                     "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) WHERE "
                     "cf.id_cotacao_compra = " +
                     dormitorios + " AND cm.codigo_material = " + std::to_string(material));
    }

    // Participants whose stored total is not what their item rows, freight
    // and discount make.
    std::string totaisErrados()
    {
        // Recomputes each total from the item rows, takes off the discount when its type is 'P',
        // then adds the freight and rounds to two decimals. Items of 1000 with a 10 percent
        // discount and 50 of freight must be stored as 950. Freight is added after the discount
        // and is not reduced by it.
        return valor(
            "SELECT count(*) FROM norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = " + dormitorios +
            " AND cf.valor_total <> round((SELECT coalesce(sum(valor_total), 0) FROM "
            "norva_mat.cotacao_compra_material cm WHERE cm.id_cotacao_compra_fornecedor = "
            "cf.id_cotacao_compra_fornecedor) * (1 - CASE WHEN cf.tipo_desconto = 'P' THEN "
            "coalesce(cf.desconto, 0) / 100 ELSE 0 END) + coalesce(cf.valor_frete, 0), 2)");
    }

    static double campo(TF_CotacaoCompraDetalhe &m, int material, const QString &nome)
    {
        db::Query &q = m.dados().Q_Material();
        // The search also moves the map's current row to this material, and whatever the test does
        // next starts from there. It is an EXPECT because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(material)})) << material;
        return q.fieldByName(nome).asFloat();
    }
};

} // namespace

TEST_F(MapRequisitions, RequisitionsAreAddedToEveryParticipantAndTakenOutAgain)
{
    // With the stored totals set to zero, correct totals after the change show that adding the
    // requisitions computed them.
    exec(admin.get(),
         "UPDATE norva_mat.cotacao_compra_fornecedor SET valor_total = 0 WHERE id_cotacao_compra = " + dormitorios);
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        db::Query &materiais = m.dados().Q_Material();
        // Taken before anything is added; the later counts are relative to it, so the test does
        // not depend on how many materials the demo process has.
        const int antes = materiais.recordCount();
        EXPECT_TRUE(control<QToolButton>(m, "b_AdicionaSolicitacao")->isEnabled());

        // The two pending requisitions of chipboard and edge tape: one a new
        // material, one more of a material already quoted.
        noModal([](QDialog *d) {
            auto *s = dynamic_cast<TF_CotacaoCompraDetalheSolicitacao *>(d);
            ASSERT_NE(s, nullptr);
            // Moving to family 4, group 1 decides which pending requisitions the other grid lists.
            ASSERT_TRUE(control<TDBGrid>(*s, "DBGrid3")->dataSet()->locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(4), db::Value(1)}));
            EXPECT_EQ(control<TDBGrid>(*s, "DBGrid1")->dataSet()->recordCount(), 2);
            control<TDBGrid>(*s, "DBGrid1")->selectAll();
            s->B_OK->click();
            // Requisitions that were added are no longer pending, so the list is empty while the
            // dialog is still open.
            EXPECT_EQ(control<TDBGrid>(*s, "DBGrid1")->dataSet()->recordCount(), 0);
        });
        control<QToolButton>(m, "b_AdicionaSolicitacao")->click();
        EXPECT_FALSE(m.FLoading);
        // Two requisitions came in but one row was added: 4003 is new, and 4005 was already quoted
        // and just grows.
        EXPECT_EQ(materiais.recordCount(), antes + 1);
        // The closed participants get a row for the new material as well.
        EXPECT_EQ(linhas(4003), "5");
        // The 300 already asked for plus the 500 of the added requisition.
        EXPECT_EQ(campo(m, 4005, "QUANTIDADE_SOLICITACAO"), 800);
        EXPECT_EQ(totaisErrados(), "0");

        // The new material held by one requisition goes with every participant's row.
        exec(admin.get(),
             "UPDATE norva_mat.cotacao_compra_fornecedor SET valor_total = 0 WHERE id_cotacao_compra = " + dormitorios);
        control<QToolButton>(m, "B_Localiza")->click();
        // The removal acts on the current row, so the material is located right before the button
        // is used.
        ASSERT_TRUE(materiais.locate("CODIGO_MATERIAL", {db::Value(4003)}));
        // Queued before the click, which asks for confirmation before it returns.
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_ExcluiSolicitacao")->click();
        EXPECT_EQ(materiais.recordCount(), antes);
        EXPECT_FALSE(materiais.locate("CODIGO_MATERIAL", {db::Value(4003)}));
        EXPECT_EQ(linhas(4003), "0");
        // The requisition itself is kept. It loses its process and is pending again, ready for
        // another quotation.
        EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE codigo_material = 4003 AND "
                        "ano_processo IS NULL"),
                  "1");
        EXPECT_EQ(totaisErrados(), "0");

        // Edge tape is held by two requisitions: the one chosen goes; the open
        // participants offer what is left, the closed keep their offers.
        exec(admin.get(), "UPDATE norva_mat.cotacao_compra_material cm SET quantidade_compra = 800 FROM "
                          "norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = "
                          "cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = " +
                              dormitorios + " AND cm.codigo_material = 4005");
        control<QToolButton>(m, "B_Localiza")->click();
        // The picker is searched by its displayed text, so the key is built in the same form.
        // to_char with '0000' leaves a blank for the sign, as in " 2031/7", and that blank is part
        // of the match.
        const QString nova = QString::fromStdString(
            valor("SELECT to_char(ano_solicitacao, '0000') || '/' || numero_solicitacao FROM "
                  "norva_mat.solicitacao_compra WHERE codigo_material = 4005 AND quantidade = 500"));
        ASSERT_TRUE(materiais.locate("CODIGO_MATERIAL", {db::Value(4005)}));
        // With two requisitions behind the material the map asks which one to take out. The
        // removal of 4003 above, held by one, had no such step.
        noModal([&](QDialog *d) {
            auto *pesquisa = dynamic_cast<TF_PesquisaGlobal2 *>(d);
            ASSERT_NE(pesquisa, nullptr);
            EXPECT_EQ(pesquisa->Query.recordCount(), 2);
            ASSERT_TRUE(pesquisa->Query.locate("Número", {db::Value(nova)})) << nova.toStdString();
            pesquisa->B_OK->click();
        });
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_ExcluiSolicitacao")->click();
        // The row stays, because another requisition still needs the material.
        EXPECT_EQ(materiais.recordCount(), antes);
        // 800 less the 500 that was taken out.
        EXPECT_EQ(campo(m, 4005, "QUANTIDADE_SOLICITACAO"), 300);
        // Columns 1 and 2 are closed; 3, 4 and 5 are open.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(campo(m, 4005, QString("QUANTIDADE_COMPRA_%1").arg(n)), n <= 2 ? 800 : 300) << n;
        // The stored rows must agree with the columns just checked, in the same order. The cast to
        // float8 drops trailing zeros, so a quantity reads as 800 whatever its scale.
        EXPECT_EQ(valor("SELECT string_agg(cm.quantidade_compra::float8::text, ' ' ORDER BY cf.ordem) FROM "
                        "norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor cf USING "
                        "(id_cotacao_compra_fornecedor) WHERE cf.id_cotacao_compra = " +
                        dormitorios + " AND cm.codigo_material = 4005"),
                  "800 800 300 300 300");
        // The requisition taken out is pending again, and the one that stayed keeps its process.
        EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE codigo_material = 4005 AND "
                        "ano_processo IS NULL"),
                  "1");
        EXPECT_EQ(totaisErrados(), "0");
        EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList());
    });
}

// Taking out a priced material changes the participants' stored totals on the
// server: the headers are read again before their totals are saved, so no
// stale row is written back.
TEST_F(MapRequisitions, TakingOutAPricedMaterialSavesNoStaleHeader)
{
    // Picks the lowest material code that has a price and is held by exactly one requisition. The
    // price makes the removal change the totals, and the single requisition means that no choice
    // is asked and the whole row goes.
    const std::string material = valor(
        "SELECT min(cm.codigo_material) FROM norva_mat.cotacao_compra_material cm JOIN "
        "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) WHERE cf.id_cotacao_compra = " +
        dormitorios +
        " AND cm.valor_total > 0 AND (SELECT count(*) FROM norva_mat.solicitacao_compra s JOIN "
        "norva_mat.cotacao_compra c USING (ano_processo, numero_processo) WHERE c.id_cotacao_compra = " +
        dormitorios + " AND s.codigo_material = cm.codigo_material) = 1");
    // Without such a material the text is empty, and std::stoi below would throw instead of
    // reporting a failed test.
    ASSERT_FALSE(material.empty());
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        db::Query &materiais = m.dados().Q_Material();
        ASSERT_TRUE(materiais.locate("CODIGO_MATERIAL", {db::Value(std::stoi(material))}));
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_ExcluiSolicitacao")->click();
        EXPECT_FALSE(materiais.locate("CODIGO_MATERIAL", {db::Value(std::stoi(material))}));
    });
    EXPECT_EQ(linhas(std::stoi(material)), "0");
    // The totals were not set to zero first here, so this compares the real ones after the priced
    // row has gone.
    EXPECT_EQ(totaisErrados(), "0");
    EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList());
}

// A participant's name opens its supplier's contact data; its observations
// button opens its observations and history.
TEST_F(MapRequisitions, AColumnOpensItsSupplierContactAndItsObservations)
{
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(2), nullptr);
        ParticipantColumn &c = *m.coluna(2);
        // Set up before the label is clicked, as the contact dialog holds the click until it is
        // closed.
        noModal([&](QDialog *d) {
            auto *f = dynamic_cast<TF_CotacaoCompraDetalheFornecedor *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(control<QLabel>(*f, "DBTextCodigo")->text().toStdString(),
                      participantRow(kLimpeza, 2, "codigo_fornecedor"));
            TDBEdit *vendedor = control<TDBEdit>(*f, "DBEdit5");
            vendedor->setText("NOVO VENDEDOR");
            // Setting the text from code leaves a Qt line edit marked as unmodified. The mark is
            // set by hand so that UpdateRecord takes the text as typed by the buyer.
            vendedor->setModified(true);
            vendedor->UpdateRecord();
            f->B_Grava->click();
        });
        // The name is a label with no click method of its own, so a real mouse event is sent to
        // it.
        QTest::mouseClick(control<QLabel>(c, "txtRazaoFornecedor"), Qt::LeftButton);
        // The column shows the new contact at once, without the map being opened again. Just the
        // start is compared, which allows for further text after the name.
        EXPECT_TRUE(control<QLabel>(c, "txtVendedorFornecedor")->text().startsWith("NOVO VENDEDOR"))
            << control<QLabel>(c, "txtVendedorFornecedor")->text().toStdString();

        noModal([&](QDialog *d) {
            EXPECT_EQ(d->objectName(), "F_CotacaoCompraObservacao");
            // The title ends with the supplier's name, which ties the dialog to this column and
            // not to another one.
            EXPECT_TRUE(
                d->windowTitle().endsWith(control<QLabel>(c, "txtRazaoFornecedor")->text()));
        });
        control<QToolButton>(c, "btnObservacao")->click();
    });
}

namespace {

// Runs passos on the dialog of that type once it is shown, and closes it
// unless passos did.
template <class Janela> void quandoAbrir(std::function<void(Janela &)> passos)
{
    // Allocated on the heap because this function returns before the dialog opens. The lambda
    // keeps its own copy of passos for the same reason, and the timer is released once the dialog
    // was found.
    auto *espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, [espera, passos] {
        // The check on the type lets waits be nested: each one ignores a dialog meant for another
        // and looks again at its next tick.
        auto *janela = dynamic_cast<Janela *>(QApplication::activeModalWidget());
        if (!janela || !janela->isVisible())
            return;
        // Stopped before the steps run, since they can open a further dialog whose event loop
        // would fire this timer again and repeat them.
        espera->stop();
        // The timer is still emitting its signal here, so it is deleted later by the event loop
        // and not at once.
        espera->deleteLater();
        passos(*janela);
        if (janela->isVisible())
            janela->close();
    });
    espera->start(10);
}

} // namespace

// "Detalhes" of a material: its last purchases and stock, and the
// justification of an adjusted quantity edited through the justification
// dialog, which refuses a short text.
TEST_F(MapRequisitions, DetailsOfAMaterialAndAnAdjustedQuantity)
{
    // Gives supplier 13 less than the 300 asked for, with a reason, so the list of adjusted
    // quantities has exactly one row to edit.
    exec(admin.get(), "UPDATE norva_mat.cotacao_compra_material cm SET quantidade_compra = 250, "
                      "justificativa_quantidade = 'FORNECEDOR SO TEM 250 METROS', data_justificativa_qtd = "
                      "current_date, usuario_justificativa_qtd = 'COMPRADOR' FROM "
                      "norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = "
                      "cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = " +
                          dormitorios + " AND cf.codigo_fornecedor = 13 AND cm.codigo_material = 4005");
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(4005)}));
        quandoAbrir<TF_CotacaoCompraUltimasCompras>([&](auto &d) {
            // Finds the dataset by grid name on each use, so the checks after the edit read the
            // grid as it is then.
            const auto lista = [&d](const char *grade) { return control<TDBGrid>(d, grade)->dataSet(); };
            EXPECT_EQ(control<QLabel>(d, "DBTextMaterial")->text(), "4005");
            EXPECT_EQ(control<QLabel>(d, "lbnTextQtde")->text(), "300,0000 M"); // as the materials grid shows it
            EXPECT_EQ(lista("DBGridUltimasCompras")->recordCount(), 2);
            EXPECT_GE(lista("DBGridEstoque")->recordCount(), 1);
            // The edit below needs a row, so the steps end here if there is none.
            ASSERT_EQ(lista("DBGridQtdeAjustada")->recordCount(), 1);
            // Tabs count from 0, so this is the third page.
            control<QTabWidget>(d, "PageControl1")->setCurrentIndex(2);
            // The second wait starts inside the first dialog and before the click on btnAlterar,
            // which blocks until the justification is closed.
            quandoAbrir<TF_CotacaoCompraDetalheJustificativa>([&](auto &j) {
                EXPECT_EQ(control<QPlainTextEdit>(j, "Memo1")->toPlainText(), "FORNECEDOR SO TEM 250 METROS");
                // 16 characters with the blanks but 12 without them. The minimum is 15, so the
                // refusal shows that blanks at the ends do not count.
                control<QPlainTextEdit>(j, "Memo1")->setPlainText("  CURTO DEMAIS  ");
                j.B_OK->click();
                // A refused text leaves the dialog open, so the buyer can correct it and press OK
                // again.
                EXPECT_TRUE(j.isVisible());
                control<QPlainTextEdit>(j, "Memo1")->setPlainText("ESTOQUE DO FORNECEDOR SE ESGOTOU");
                j.B_OK->click();
                EXPECT_FALSE(j.isVisible());
            });
            control<QToolButton>(d, "btnAlterar")->click();
            // The grid behind shows the accepted text, and the short one was not kept.
            EXPECT_EQ(lista("DBGridQtdeAjustada")->fieldByName("JUSTIFICATIVA_QUANTIDADE").asString(),
                      "ESTOQUE DO FORNECEDOR SE ESGOTOU");
        });
        // Calls the handler of the grid's button directly, after the waits are in place, because
        // it returns when the details dialog is closed.
        m.cxGridDBTableView5Column4PropertiesButtonClick();
    });
    // One message for two presses of OK: the first was refused and the second accepted.
    EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList{"A justificativa deve ter no mínimo 15 caracteres"});
}

// A supplier with a contract for a requisition's material joins the
// quotation as a participant, with the contract's price.
TEST_F(MapRequisitions, AContractSupplierJoinsWithItsPrice)
{
    inMap("MATERIAL DE ESCRITORIO - REPOSICAO MENSAL", [&](TF_CotacaoCompraDetalhe &m) {
        // The quotation starts without participants, so the column found later can come only from
        // the contract.
        EXPECT_EQ(shownColumns(m), 0);
        noModal([](QDialog *d) {
            auto *s = dynamic_cast<TF_CotacaoCompraDetalheSolicitacao *>(d);
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(control<TDBGrid>(*s, "DBGrid3")->dataSet()->locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(1), db::Value(2)}));
            ASSERT_TRUE(control<TDBGrid>(*s, "DBGrid1")->dataSet()->locate("CODIGO_MATERIAL", {db::Value(1008)}));
            // Locating a row does not select it. Just this requisition is selected, so others in
            // the list stay pending.
            control<TDBGrid>(*s, "DBGrid1")->selectRow(control<TDBGrid>(*s, "DBGrid1")->dataSet()->currentRow());
            s->B_OK->click();
        });
        control<QToolButton>(m, "b_AdicionaSolicitacao")->click();
        EXPECT_EQ(shownColumns(m), 1);
        EXPECT_EQ(control<QLabel>(m, "txtRazaoFornecedor", 1)->text(), "PAPELARIA CENTRAL");
        EXPECT_EQ(campo(m, 1008, "VALOR_UNITARIO_1"), 0.6);
        // 144 units at the contract price of 0.6 make 86.4.
        EXPECT_EQ(campo(m, 1008, "VALOR_TOTAL_1"), 86.4);
    });
    // The buyer is told that the supplier joins by itself; no question is asked.
    EXPECT_EQ(tavolin::test::messagesShown(*prompts),
              QStringList{"Existe fornecedor com contrato para esse material. Será incluso automaticamente."});
    // The participant's stored total follows from its single item, so it was saved along with the
    // new column.
    EXPECT_EQ(participantRow("MATERIAL DE ESCRITORIO - REPOSICAO MENSAL", 1, "valor_total"), "86.40");
}

// "Últimas Compras" of the picker asks the consumption-history screen for
// the pending requisition's material over the six months before it, and
// that screen shows its own preview.
TEST_F(MapRequisitions, LastPurchasesOfAPendingRequisitionArePreviewed)
{
    // Stays empty unless the preview was reached, so the comparison at the end also proves that it
    // opened.
    QString previa;
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        noModal([&](QDialog *d) {
            auto *s = dynamic_cast<TF_CotacaoCompraDetalheSolicitacao *>(d);
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(control<TDBGrid>(*s, "DBGrid3")->dataSet()->locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(4), db::Value(1)}));
            ASSERT_TRUE(control<TDBGrid>(*s, "DBGrid1")->dataSet()->locate("CODIGO_MATERIAL", {db::Value(4003)}));
            // The preview comes up over the picker, which stays modal below it.
            std::function<void()> espera = [&, s] {
                // Looks at the topmost modal window. While that is still the picker, it tries
                // again in 10 ms; on the preview it reads the text and closes it; on anything else
                // it stops waiting.
                auto *janela = QApplication::activeModalWidget();
                if (janela == s) {
                    // The timer gets a copy, but the copy refers back to the local espera. That is
                    // valid because the click below returns after the preview is closed, so these
                    // steps are still running at each retry.
                    QTimer::singleShot(10, espera);
                    return;
                }
                if (auto *p = dynamic_cast<TF_Preview *>(janela)) {
                    previa = p->windowTitle() + " | " + p->L_Status->text();
                    // Closing the preview gives control back to the click that opened it, and with
                    // it to the picker.
                    p->close();
                }
            };
            // Started before the click, which does not return while the preview is open.
            QTimer::singleShot(10, espera);
            control<QToolButton>(*s, "b_UltimaCompra")->click();
        });
        control<QToolButton>(m, "b_AdicionaSolicitacao")->click();
    });
    EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList());
    EXPECT_EQ(previa, QStringLiteral("Visualização | Página 1 de 1"));
}
