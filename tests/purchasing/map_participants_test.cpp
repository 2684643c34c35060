// Participants in the quotation map as a buyer meets them, through the
// exports on the demo processes: adding from the picker, removing, a
// header's payment condition and total, the document, "Redespacho".
#include "form_controls.h"
#include "map_module_fixture.h"

#include "../framework2/modal.h"
#include "../report/qt_print.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "platform/files/files.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/participant_credits/TF_CotacaoCompraDetalheCredito.h"
#include "purchasing/payment_conditions/TF_CondicaoPagamentoCompra.h"
#include "purchasing/participant_picker/TF_CotacaoCompraDetalheParticipante.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

using tavolin::test::control;

namespace {

// Drives the participant columns of the quotation map by clicks, keys and focus moves, and
// compares what the form shows with what the database holds. The tests open a process with inMap
// and script the answer to a dialog before the click or key that opens it, since a modal dialog
// holds that call until it ends. Checks inside the lambda look at the live form; those after it
// read the stored rows over the admin connection once the map has been left. Moving the focus
// matters as much as typing: leaving a field can recompute the total, and leaving the header saves
// it.
const char *const kEscritorio = "MATERIAL DE ESCRITORIO - REPOSICAO MENSAL"; // no participant yet

class MapParticipants : public QuotationMap {
protected:
    // Moves the focus and lets the map see it leave a header panel.
    static void foca(QWidget *w)
    {
        // A widget gets the keyboard focus only in the active window, and a dialog that has just
        // closed may have left the map inactive.
        if (!w->window()->isActiveWindow()) {
            w->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        }
        w->setFocus();
        // Two passes, so that work queued while the first one handles the focus change is also
        // done before the caller checks anything.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Joins one value per participant, in column order, with spaces between them. The argument is
    // pasted in as an SQL expression, so it may combine several columns, but it must yield text
    // because string_agg is given a text separator; hence the casts in the calls. A NULL value is
    // skipped and leaves no gap.
    std::string coluna(const char *processo, const char *column)
    {
        return scalar(admin.get(), std::string("SELECT string_agg(") + column +
                                       ", ' ' ORDER BY cf.ordem) FROM norva_mat.cotacao_compra_fornecedor cf "
                                       "JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra) JOIN "
                                       "norva_mat.processo_compra p USING (ano_processo, numero_processo) "
                                       "WHERE p.descricao = '" +
                                       processo + "'");
    }
};

} // namespace

TEST_F(MapParticipants, AddingFromThePickerAddsAColumnPerSupplierWithItsDefaults)
{
    list();
    inMap(kEscritorio, [&](TF_CotacaoCompraDetalhe &m) {
        EXPECT_EQ(shownColumns(m), 0);
        // Supplier 10 is picked before 17, yet 17 becomes column 1: the order of the list decides,
        // not the order of picking.
        escolheNoSeletor(true, {10, 17});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        // The picker is gone.
        EXPECT_EQ(m.findChild<QWidget *>("F_CotacaoCompraDetalheParticipante"), nullptr);
        EXPECT_FALSE(overlayShown());
        // An assertion that stops the lambda, since the labels below are looked up in columns 1
        // and 2.
        ASSERT_EQ(shownColumns(m), 2);
        // In the list's order: by company name.
        EXPECT_EQ(control<QLabel>(m, "txtRazaoFornecedor", 1)->text(), "OFFICE WORLD");
        EXPECT_EQ(control<QLabel>(m, "txtRazaoFornecedor", 2)->text(), "PAPELARIA CENTRAL");
        EXPECT_EQ(control<QLabel>(m, "txtMoeda", 1)->text(), "REAL");
        ASSERT_NE(m.coluna(2), nullptr);
        EXPECT_EQ(m.coluna(2)->ComboProposta->currentText(), "Web");
        // A participant just added is still open: its quotation can be ended, but it cannot be
        // made the winner yet.
        EXPECT_TRUE(m.coluna(2)->btnEncerrarCotacao->isEnabled());
        EXPECT_FALSE(m.coluna(2)->btnVencedor->isEnabled());
        // The materials carry the new columns.
        EXPECT_NE(m.dados().Q_Material().findField("VALOR_UNITARIO_2"), nullptr);
        // Participants add fields to the materials, with the column number as suffix, and not
        // rows, so the four materials stay four.
        EXPECT_EQ(m.dados().Q_Material().recordCount(), 4);
    });
    // The stored order agrees with the columns shown: supplier 17 in place 1 and supplier 10 in
    // place 2.
    EXPECT_EQ(coluna(kEscritorio, "cf.codigo_fornecedor || ':' || cf.ordem"), "17:1 10:2");
}

// A contract applies to a participant added on its last day, and not the day
// after: supplier 10's contract ends today, supplier 17's ended yesterday,
// both with a price for the material of the row the buyer stands on (neither
// has a proposal still valid). Both are picked together, 17 added first: the
// second takes that row's material as well.
TEST_F(MapParticipants, AContractEndingTodayAppliesToAParticipantAddedToday)
{
    // Ends the earlier proposals of both suppliers yesterday, so that the values found later can
    // come only from a contract or from the plain defaults.
    exec(admin.get(), "UPDATE norva_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1 WHERE "
                      "codigo_fornecedor IN (10, 17)");
    // The two contracts differ in their values, 7 days against 20, so data taken from the expired
    // one would be recognised in the results.
    exec(admin.get(), "INSERT INTO norva_mat.contrato_fornecedor VALUES (10, 10, 1, current_date, 'F', 7, 3, 1), "
                      "(11, 17, 1, current_date - 1, 'F', 20, 3, 1)");
    // The same holds for the items: 2.5 with tax 4 comes from the contract ending today, 9.99 with
    // tax 6 from the expired one.
    exec(admin.get(), "INSERT INTO norva_mat.contrato_fornecedor_item VALUES (10, 10, 1001, 2.5, 4), "
                      "(11, 11, 1001, 9.99, 6)");
    list();
    inMap(kEscritorio, [&](TF_CotacaoCompraDetalhe &m) {
        // The buyer stands on the row of 1001 in the materials grid.
        auto *grade = control<quotation_map::MaterialsView>(m, "cxGridDBTableView5");
        grade->setFocus();
        // cell() also moves the dataset to the row of 1001, and the grid's current index follows
        // it. The next line checks that the dataset really stands there, because the picker's
        // outcome depends on that row.
        grade->setCurrentIndex(cell(m, 1001, "CODIGO_MATERIAL"));
        ASSERT_EQ(m.dados().Q_Material().fieldByName("CODIGO_MATERIAL").asInteger(), 1001);
        escolheNoSeletor(true, {10, 17});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), 2);
        ASSERT_EQ(control<QLabel>(m, "txtRazaoFornecedor", 2)->text(), "PAPELARIA CENTRAL");
        // Supplier 10 sits in column 2, so its contract price appears in the field with suffix 2,
        // shown with a decimal comma and five places.
        EXPECT_EQ(cell(m, 1001, "VALOR_UNITARIO_2").data().toString(), "2,50000");
    });
    // freight|delivery|condition|place|days of validity left, and the row of
    // 1001: unit price|total (50 x 2,50)|tax|delivery|from a contract.
    const struct {
        // The supplier expected to own the two strings that follow, the header values and the
        // values of the item for material 1001.
        int fornecedor;
        const char *cabecalho, *item;
    } casos[] = {
        {10, "F|7|3|1|0", "2.5|125|4|7|S"},
        {17, "C|0|-|-|-", "0|0|0|-|N"},
    };
    for (const auto &c : casos) {
        // The tail shared by both queries below: the first selects from it directly, the second
        // uses it as a subquery to find the participant's item.
        const std::string participante =
            "FROM norva_mat.cotacao_compra_fornecedor cf JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra) "
            "JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) WHERE p.descricao = '" +
            std::string(kEscritorio) + "' AND cf.codigo_fornecedor = " + std::to_string(c.fornecedor);
        // NULLs become '-' because concat_ws leaves them out, which would shift the later values.
        // For supplier 10 the last value is 0, as the validity equals today; for supplier 17 it is
        // '-', as no date is set.
        EXPECT_EQ(scalar(admin.get(), "SELECT concat_ws('|', cf.tipo_frete, cf.prazo_entrega, "
                                      "coalesce(cf.id_condicao_pagamento_compra::text, '-'), "
                                      "coalesce(cf.sequencial_local_entrega::text, '-'), "
                                      "coalesce((cf.data_validade - current_date)::text, '-')) " +
                                          participante),
                  c.cabecalho)
            << c.fornecedor;
        // Price, total and tax turn NULL into 0, so an unpriced item reads 0|0|0 whether it holds
        // NULL or zero. The final letter is S when the item refers to a contract item and N when
        // it does not.
        EXPECT_EQ(scalar(admin.get(), "SELECT concat_ws('|', coalesce(cm.valor_unitario::float8, 0), "
                                      "coalesce(cm.valor_total::float8, 0), coalesce(cm.valor_imposto::float8, 0), "
                                      "coalesce(cm.prazo_entrega::text, '-'), CASE WHEN "
                                      "cm.id_contrato_fornecedor_item IS NULL THEN 'N' ELSE 'S' END) FROM "
                                      "norva_mat.cotacao_compra_material cm JOIN (SELECT cf.id_cotacao_compra_fornecedor " +
                                          participante +
                                          ") x USING (id_cotacao_compra_fornecedor) WHERE cm.codigo_material = 1001"),
                  c.item)
            << c.fornecedor;
    }
}

TEST_F(MapParticipants, WithBrcASupplierWithoutHomologationIsRefusedInThePicker)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // The process must contain tracked items for this case; the lambda stops here if the demo
        // data has none.
        ASSERT_GT(m.FItensRastreados, 0);
        // Written out instead of using escolheNoSeletor, because the picker has to be examined
        // after OK is clicked.
        noModal([](QDialog *d) {
            auto *seletor = dynamic_cast<TF_CotacaoCompraDetalheParticipante *>(d);
            ASSERT_NE(seletor, nullptr);
            TDBGrid *grid = control<TDBGrid>(*seletor, "DBGrid2");
            db::Query &todos = *grid->dataSet();
            ASSERT_TRUE(todos.locate("Fornecedor", {db::Value(12)}));
            grid->selectionModel()->select(grid->model()->index(todos.currentRow(), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            seletor->B_OK->click();
            // The refusal leaves the picker open, so the buyer can choose another supplier.
            EXPECT_TRUE(seletor->isVisible());
        });
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        EXPECT_EQ(shownColumns(m), 3);
    });
    EXPECT_EQ(tavolin::test::messagesShown(*prompts),
              QStringList{"ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."});
    // Nothing was stored for supplier 12, and the three earlier participants keep their order.
    EXPECT_EQ(coluna(kLimpeza, "cf.codigo_fornecedor::text"), "11 10 17");
}

TEST_F(MapParticipants, RemovingAsksRemovesAndClosesTheGap)
{
    list();
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        int n = 1;
        // Looks for the first column whose participant may be removed. It stops before column 5,
        // because the test needs a neighbour on the right to see it move into the gap.
        while (n < 5 && !control<QToolButton>(m, "btnExcluiFornecedor", n)->isEnabled())
            ++n;
        ASSERT_LT(n, 5) << "no open participant before the last column";
        const QString nome = control<QLabel>(m, "txtRazaoFornecedor", n)->text();
        const QString seguinte = control<QLabel>(m, "txtRazaoFornecedor", n + 1)->text();
        prompts->answer(ui::Answer::No);
        control<QToolButton>(m, "btnExcluiFornecedor", n)->click();
        // Answering No leaves all five columns, and the question carries the name of the
        // participant in the clicked column.
        EXPECT_EQ(shownColumns(m), 5);
        ASSERT_EQ(prompts->asked().size(), 1u);
        EXPECT_EQ(prompts->asked()[0].text, "Deseja excluir o participante " + nome + " ?");

        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "btnExcluiFornecedor", n)->click();
        EXPECT_EQ(shownColumns(m), 4);
        ASSERT_NE(m.coluna(5), nullptr);
        // The column object of place 5 remains after the removal and is only hidden, so a test for
        // a null column would not tell that the place is empty.
        EXPECT_TRUE(m.coluna(5)->pnlFornecedor->isHidden());
        // The right-hand neighbour has moved into the freed place. With n = 2, the supplier of
        // column 3 is now in column 2.
        EXPECT_EQ(control<QLabel>(m, "txtRazaoFornecedor", n)->text(), seguinte);
        EXPECT_FALSE(overlayShown());
    });
    // The stored places are renumbered without a gap. With n = 2, what was left as 1 3 4 5 becomes
    // 1 2 3 4.
    EXPECT_EQ(coluna(kDormitorios, "cf.ordem::text"), "1 2 3 4");
}

TEST_F(MapParticipants, AConditionWithADiscountRecomputesTheTotalSavedWhenThePanelIsLeft)
{
    list();
    // Supplier 19 joins with the defaults of no proposal: no payment condition.
    exec(admin.get(), "UPDATE norva_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1 "
                      "WHERE codigo_fornecedor = 19");
    inMap(kEscritorio, [&](TF_CotacaoCompraDetalhe &m) {
        escolheNoSeletor(false, {19});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), 1);
        ASSERT_NE(m.coluna(1), nullptr);
        ParticipantColumn &c = *m.coluna(1);
        // Items worth 200 for the new participant: its stored total follows,
        // and the map reads the header again.
        exec(admin.get(), "UPDATE norva_mat.cotacao_compra_material cm SET valor_total = 50 FROM "
                          "norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = "
                          "cm.id_cotacao_compra_fornecedor AND cf.codigo_fornecedor = 19");
        // The items were changed over another connection, so the header must be read again before
        // the form can show 4 x 50 = 200.
        m.OpenQueryFornecedor();
        EXPECT_EQ(control<QLabel>(c, "txtValorTotal")->text(), "200,00");
        control<quotation_map::RadioGroup>(c, "rdgFretePorConta")
            ->group()
            ->button(1)
            ->click(); // "Destinatário" pays the freight
        // The freight value can be typed once the recipient pays, which the click above has just
        // chosen.
        ASSERT_TRUE(control<TDBEdit>(c, "edtValorFrete")->isEnabled());
        foca(control<TDBEdit>(c, "edtValorFrete"));
        control<TDBEdit>(c, "edtValorFrete")->selectAll();
        QTest::keyClicks(control<TDBEdit>(c, "edtValorFrete"), "15");
        // The total follows when the freight field is left, not while typing: 200 + 15 = 215.
        foca(control<QComboBox>(c, "cmbPrazoPagamento"));
        EXPECT_EQ(control<QLabel>(c, "txtValorTotal")->text(), "215,00");
        const int aVista = control<QComboBox>(c, "cmbPrazoPagamento")->findText("A VISTA");
        ASSERT_GE(aVista, 0);
        control<QComboBox>(c, "cmbPrazoPagamento")->setCurrentIndex(aVista);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the
        // user, so the test emits it to have the condition applied.
        emit control<QComboBox>(c, "cmbPrazoPagamento")->activated(aVista);
        foca(control<QPlainTextEdit>(c, "edtObservacao"));
        // The discount was not typed; it arrives with the chosen condition, both the 2 and its
        // percent type.
        EXPECT_EQ(control<TDBEdit>(c, "edtDesconto")->text(), "2,00");
        EXPECT_EQ(control<QComboBox>(c, "edtTipoDesconto")->currentText(), "%");
        // The discount is taken from the items alone and the freight is added after it: 200 - 2% =
        // 196, and 196 + 15 = 211. Taken from 215 it would give 210,70.
        EXPECT_EQ(control<QLabel>(c, "txtValorTotal")->text(), "211,00");
        // Moving between fields of the same header keeps the edit open; only leaving the panel
        // posts it.
        EXPECT_EQ(c.Q_Fornecedor().state(), db::Query::State::Edit);
        // Leaving the header saves it.
        foca(control<quotation_map::MaterialsView>(m, "cxGridDBTableView5"));
        EXPECT_EQ(c.Q_Fornecedor().state(), db::Query::State::Browse);
    });
    // One participant, so the joined string is a single group: freight type and value, condition,
    // discount with its type, and the total of 211.
    EXPECT_EQ(coluna(kEscritorio, "concat_ws('|', cf.tipo_frete, cf.valor_frete, cf.id_condicao_pagamento_compra, "
                                  "cf.desconto::float8, cf.tipo_desconto, cf.valor_total)"),
              "F|15.00|1|2|P|211.00");
}

// Merely passing through the discount or the surcharge brings the header's
// total up to date with the stored items, though nothing was typed there.
// The items are changed with the server's triggers off, so that the header
// row itself stays as the map read it and only the shown total is behind.
TEST_F(MapParticipants, LeavingDiscountOrSurchargeRecomputesAnUntouchedHeader)
{
    list();
    inMap(kEscritorio, [&](TF_CotacaoCompraDetalhe &m) {
        escolheNoSeletor(false, {19});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), 1);
        ASSERT_NE(m.coluna(1), nullptr);
        ParticipantColumn &c = *m.coluna(1);
        // Supplier 19 joins with the 2% discount of its last proposal: 4 items less 2%.
        const struct {
            // The field that is only entered and left; the two cases show that discount and
            // surcharge behave alike.
            TDBEdit *campo;
            const char *item; // each of the 4 items' stored total
            // The expected total after the 2% discount: 4 x 50 = 200 gives 196,00, and 4 x 60 =
            // 240 gives 235,20.
            const char *total;
        } casos[] = {{control<TDBEdit>(c, "edtDesconto"), "50", "196,00"},
                     {control<TDBEdit>(c, "edtAcrescimo"), "60", "235,20"}};
        for (const auto &caso : casos) {
            // Goes back to the materials first, so that the second case starts from a header
            // already saved by leaving it, and not from an edit still open from the first.
            foca(control<quotation_map::MaterialsView>(m, "cxGridDBTableView5"));
            ASSERT_EQ(c.Q_Fornecedor().state(), db::Query::State::Browse);
            // With the replica role, ordinary triggers do not fire. SET LOCAL ends with the
            // transaction, so later statements on the admin connection run with triggers again.
            exec(admin.get(), std::string("BEGIN; SET LOCAL session_replication_role = replica; UPDATE "
                                          "norva_mat.cotacao_compra_material cm SET valor_total = ") +
                                  caso.item +
                                  " FROM norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor "
                                  "= cm.id_cotacao_compra_fornecedor AND cf.codigo_fornecedor = 19; COMMIT");
            foca(caso.campo);
            foca(control<QPlainTextEdit>(c, "edtObservacao"));
            EXPECT_EQ(control<QLabel>(c, "txtValorTotal")->text().toStdString(), caso.total)
                << caso.campo->objectName().toStdString();
        }
        // Leaves the header one last time so that the total of the second case is saved; the check
        // after the map reads 235.20 from the table.
        foca(control<quotation_map::MaterialsView>(m, "cxGridDBTableView5"));
    });
    EXPECT_EQ(coluna(kEscritorio, "cf.valor_total::text"), "235.20");
}

TEST_F(MapParticipants, ADocumentIsAttachedOpenedAndRemoved)
{
    QTemporaryDir pasta;
    const QString proposta = pasta.filePath("proposta.pdf");
    {
        // The inner block closes the file, and so flushes it, before the map reads it as an
        // attachment.
        QFile f(proposta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 proposta");
    }
    QStringList abertos;
    // Replaces the opener for the whole process, so that a click records the path instead of
    // starting a viewer. The function refers to the local list and must not outlive this test.
    files::setOpener([&](const QUrl &url) {
        abertos << url.toLocalFile();
        return true;
    });
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(2), nullptr);
        ParticipantColumn &c = *m.coluna(2);
        ASSERT_TRUE(control<QToolButton>(c, "btnAdicDocumento")->isEnabled());
        // The answer to the file dialog is queued before the click that asks for it.
        prompts->answerFile(proposta);
        control<QToolButton>(c, "btnAdicDocumento")->click();
        EXPECT_EQ(control<QLabel>(c, "txtAnexo")->text(), "proposta.pdf");
        QTest::mouseClick(control<QLabel>(c, "txtAnexo"), Qt::LeftButton);
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "proposta.pdf");
        // What gets opened lies in the working folder under the attachment's name, and is not the
        // file the buyer picked in the temporary folder.
        EXPECT_TRUE(abertos[0].startsWith(files::workingFolder()));
        control<QToolButton>(c, "btnExcDocumento")->click();
        EXPECT_EQ(control<QLabel>(c, "txtAnexo")->text(), "Nenhum");
    });
    // A failed assertion inside the lambda leaves only the lambda, so this line is still reached
    // and the opener goes back before the list is destroyed.
    files::resetOpener();
    // Removing the document stores the name "Nenhum" and sets the content to NULL. participantRow
    // puts "cf." before the first name only, so the rest of the expression stands as written.
    EXPECT_EQ(participantRow(kLimpeza, 2, "nome_anexo || '|' || (anexo IS NULL)"), "Nenhum|true");
}

TEST_F(MapParticipants, RedespachoShowsTheDestination)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        EXPECT_TRUE(control<QLabel>(m, "lbDestino")->isHidden());
        control<QCheckBox>(m, "DBCkB_Redespacho")->click();
        EXPECT_FALSE(control<QLabel>(m, "lbDestino")->isHidden());
        EXPECT_FALSE(control<QLabel>(m, "DBT_Destino")->text().isEmpty());
        // The second click restores the first state, and the destination has to disappear again.
        control<QCheckBox>(m, "DBCkB_Redespacho")->click();
        EXPECT_TRUE(control<QLabel>(m, "DBT_Destino")->isHidden());
    });
    EXPECT_TRUE(tavolin::test::messagesShown(*prompts).isEmpty());
}

// Runs the steps in the next modal dialog of type T and closes it; the map
// itself is modal too, so any modal dialog will not do.
template <typename T> void noDialogo(std::function<void(T &)> passos, int tentativas = 500)
{
    // Polls every 10 ms and starts itself again while the active modal is missing or of another
    // type, such as the map. With 500 repeats left at the start it gives up after about 5 seconds
    // and records a failure. The steps are moved from one timer to the next, which is why the
    // lambda is mutable.
    QTimer::singleShot(10, [passos = std::move(passos), tentativas]() mutable {
        auto *dialogo = dynamic_cast<T *>(QApplication::activeModalWidget());
        if (!dialogo) {
            if (tentativas > 0)
                noDialogo<T>(std::move(passos), tentativas - 1);
            else
                ADD_FAILURE() << "no such modal dialog";
            return;
        }
        // The steps may refer to the caller's locals, because the caller is still held in the
        // click that opened this dialog.
        passos(*dialogo);
        static_cast<QDialog *>(dialogo)->done(QDialog::Rejected);
    });
}

// The column's condition button opens the condition register, and its
// credits notice the participant's own pending credits.
TEST_F(MapParticipants, TheColumnOpensTheConditionRegisterAndTheSuppliersCredits)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(2), nullptr);
        ParticipantColumn &c = *m.coluna(2);
        QString titulo;
        // Only the title is noted here; noDialogo closes the register afterwards, and the click
        // below then returns.
        noDialogo<TF_CondicaoPagamentoCompra>([&](TF_CondicaoPagamentoCompra &d) { titulo = d.windowTitle(); });
        c.btnCadastroPrazoPagamento->click();
        EXPECT_EQ(titulo, QStringLiteral("Condições Pagamento"));

        // Taken from the column's own header row, to be compared with the supplier the credits
        // dialog was opened for.
        const db::Value fornecedor = c.Q_Fornecedor().fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value();
        db::Value vinculado;
        noDialogo<TF_CotacaoCompraDetalheCredito>([&](TF_CotacaoCompraDetalheCredito &d) {
            titulo = d.windowTitle();
            // The value bound to the credits query shows whose credits are listed, even when the
            // supplier has none.
            vinculado = d.dados().Q_Credito.paramByName(QStringLiteral("codigo_fornecedor")).value();
        });
        QTest::mouseClick(control<QLabel>(c, "lblCreditoFornecedor"), Qt::LeftButton);
        EXPECT_EQ(titulo, QStringLiteral("Detalhes Créditos"));
        EXPECT_EQ(vinculado.toString(), fornecedor.toString());
    });
    EXPECT_TRUE(tavolin::test::messagesShown(*prompts).isEmpty());
}

// F3 in a delivery place's code searches the places as its button does,
// the participant's and the process's alike; with the button disabled F3
// opens nothing.
TEST_F(MapParticipants, F3InAPlaceCodeSearchesThePlacesWhileItsButtonIsEnabled)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(2), nullptr);
        ParticipantColumn &c = *m.coluna(2);
        // One place code with its button and description, so that the participant's field and the
        // process's field go through the same steps.
        struct Caso {
            const char *onde;
            TDBEdit *codigo;
            QToolButton *botao;
            QLabel *descricao;
        };
        const Caso casos[] = {
            {"participant", control<TDBEdit>(c, "edtLocalEntrega"), control<QToolButton>(c, "btnLocalEntrega"),
             control<QLabel>(c, "txtLocalEntrega")},
            {"process", control<TDBEdit>(m, "DBEdit3"), control<QToolButton>(m, "b_Local"),
             control<QLabel>(m, "DBTxtDescricaoLocal")},
        };
        for (const Caso &k : casos) {
            SCOPED_TRACE(k.onde);
            foca(k.codigo);
            // Chooses place 3 in the search; its description must then appear beside the code that
            // had the focus.
            noModal([](QDialog *d) {
                auto *pesquisa = dynamic_cast<TF_PesquisaGlobal2 *>(d);
                ASSERT_NE(pesquisa, nullptr);
                ASSERT_TRUE(pesquisa->Query.locate("Código", {db::Value(3)}));
                pesquisa->B_OK->click();
            });
            QTest::keyClick(k.codigo, Qt::Key_F3);
            EXPECT_EQ(k.descricao->text(), "DEPOSITO NORDESTE");

            k.botao->setEnabled(false);
            bool abriu = false;
            // If the search did open, the key press would be held by its modal loop. The timer
            // must therefore run before the key is sent: it fires inside that loop, notes the
            // dialog and closes it, so the test fails instead of hanging.
            QTimer vigia;
            vigia.setInterval(5);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (auto *pesquisa = dynamic_cast<TF_PesquisaGlobal2 *>(QApplication::activeModalWidget())) {
                    abriu = true;
                    pesquisa->done(QDialog::Rejected);
                }
            });
            vigia.start();
            QTest::keyClick(k.codigo, Qt::Key_F3);
            // Gives a search that opens with a delay 50 ms, about ten ticks of the timer, to be
            // noticed.
            QTest::qWait(50);
            vigia.stop();
            EXPECT_FALSE(abriu);
            k.botao->setEnabled(true);
        }
        // The chosen places left edits in the participant's header and in the process; both are
        // dropped before the map is left.
        c.Q_Fornecedor().cancel();
        m.MainTable->cancel();
    });
    EXPECT_TRUE(tavolin::test::messagesShown(*prompts).isEmpty());
}

TEST_F(MapParticipants, F3SearchesTheCurrencyAndAnUnknownCodeIsRefused)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(2), nullptr);
        ParticipantColumn &c = *m.coluna(2);
        foca(control<TDBEdit>(c, "edtMoeda"));
        noModal([](QDialog *d) {
            auto *pesquisa = dynamic_cast<TF_PesquisaGlobal2 *>(d);
            ASSERT_NE(pesquisa, nullptr);
            ASSERT_TRUE(pesquisa->Query.locate("Código", {db::Value(2)}));
            pesquisa->B_OK->click();
        });
        QTest::keyClick(control<TDBEdit>(c, "edtMoeda"), Qt::Key_F3);
        // Choosing currency 2 fills in both the name and the symbol beside the code.
        EXPECT_EQ(control<QLabel>(c, "txtMoeda")->text(), "DOLAR");
        EXPECT_EQ(control<QLabel>(c, "txtCifraMoeda")->text(), "US$");

        // Selects the present code, so that typing 99 replaces it and is not added to it.
        control<TDBEdit>(c, "edtMoeda")->selectAll();
        QTest::keyClicks(control<TDBEdit>(c, "edtMoeda"), "99");
        // The code is checked when the field is left, so the focus has to move before the message
        // can appear.
        foca(control<QPlainTextEdit>(c, "edtObservacao"));
        EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList{"Moeda não localizada!"});
        // The refused code brings the focus back to its field, although the test had moved it to
        // the notes.
        EXPECT_TRUE(control<TDBEdit>(c, "edtMoeda")->hasFocus());
        c.Q_Fornecedor().cancel();
    });
    // Still currency 1: neither the chosen 2 nor the refused 99 was saved, since the edit was
    // cancelled before the map was left.
    EXPECT_EQ(participantRow(kLimpeza, 2, "codigo_moeda"), "1");
}
