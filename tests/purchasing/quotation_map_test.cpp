// The quotation map opened from "Compra de Suprimentos" through the exports,
// on the demo processes: open for quotation, winners settled, purchase
// closed into orders, and the five participants of the dormitory fittings.
#include "form_controls.h"
#include "map_module_fixture.h"
#include "module_test.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "purchasing/quotation_common/map_styles.h"
#include "purchasing/quotation_map/data/materials_statement.h"
#include "runtime/TDataModule_Library.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace tavolin;
using namespace quotation_map;
using tavolin::test::control;
using tavolin::test::exec;
using tavolin::test::scalar;

TEST_F(QuotationMap, EachDemoStateOpensThroughTheExports)
{
    // One row for each stage of a purchase. The texts matter as much as the switches, because the
    // same button offers to obtain or to clear the winner, and another to close or to reopen the
    // purchase. The field convites is checked on two buttons, sending invitations and adding a
    // supplier.
    const struct {
        const char *processo;
        int participantes, materiais;
        const char *vencedor;
        bool vencedorHabilitado;
        const char *fechar;
        bool fecharHabilitado, convites, encerrar, alterarVencedor, ordens;
    } states[] = {
        {kLimpeza, 3, 4, "&Obter Vencedor", false, "&Fechar Compra", false, true, true, false, false},
        {kCozinhas, 2, 3, "Limpar Venced&or", true, "&Fechar Compra", true, false, false, true, false},
        {kLampadas, 2, 2, "Limpar Venced&or", false, "&Reabrir Compra", true, false, false, false, true},
    };
    for (const auto &s : states) {
        // The checks run inside a lambda while the map is open. A failed ASSERT leaves only that
        // lambda, so the remaining states are still tried, and the trace tells which process
        // failed.
        inMap(s.processo, [&](TF_CotacaoCompraDetalhe &m) {
            SCOPED_TRACE(s.processo);
            EXPECT_EQ(m.windowTitle(), "Detalhes Compra de Suprimentos");
            EXPECT_EQ(control<TDBEdit>(m, "DBEdit2")->text(), s.processo);
            EXPECT_EQ(m.dados().Q_Material().recordCount(), s.materiais);
            EXPECT_EQ(shownColumns(m), s.participantes);
            EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->text(), s.vencedor);
            EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->isEnabled(), s.vencedorHabilitado);
            EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->text(), s.fechar);
            EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->isEnabled(), s.fecharHabilitado);
            EXPECT_EQ(control<QToolButton>(m, "b_EnviarConvite")->isEnabled(), s.convites);
            EXPECT_EQ(control<QToolButton>(m, "btnAdicionaFornecedor")->isEnabled(), s.convites);
            ASSERT_NE(m.coluna(1), nullptr);
            EXPECT_EQ(m.coluna(1)->btnEncerrarCotacao->isEnabled(), s.encerrar);
            EXPECT_EQ(m.coluna(1)->btnVencedor->isEnabled(), s.alterarVencedor);
            // isHidden tells whether the label itself was hidden, whatever the state of its
            // parents, which isVisible would mix in.
            EXPECT_EQ(control<QLabel>(m, "lbOrdemCompra")->isHidden(), !s.ordens);
            // The slash between year and number shows that a real order number was filled in,
            // without fixing which one.
            EXPECT_EQ(control<QLabel>(m, "DBTxtOrdemCompra")->text().contains('/'), s.ordens);
            EXPECT_EQ(control<QCheckBox>(m, "DBCkB_Redespacho")->isEnabled(), !s.ordens);
            // Loading state and overlay are checked after every opening, since a map left in
            // either would look busy for good.
            EXPECT_FALSE(m.FLoading);
            EXPECT_FALSE(overlayShown());
            for (int n = 1; n <= s.participantes; ++n)
                EXPECT_FALSE(control<QLabel>(m, "txtRazaoFornecedor", n)->text().isEmpty()) << n;
            // "Valor Ideal" sums the rows' lowest values.
            EXPECT_FALSE(control<QLabel>(m, "cxGrid5Footer")->text().isEmpty());
        });
    }
}

TEST_F(QuotationMap, WinnersAreStrongAndTheirPricesLocked)
{
    inMap(kCozinhas, [&](TF_CotacaoCompraDetalhe &m) {
        db::Query &q = m.dados().Q_Material();
        int strong = 0;
        for (int row = 0; row < q.recordCount(); ++row) {
            for (int n = 1; n <= 2; ++n) {
                const QModelIndex total =
                    m.materiais().index(row, m.materiais().column(QString("VALOR_TOTAL_%1").arg(n)));
                // rowValue reads the given row without moving the dataset's current record, so the
                // loop does not disturb the grids that follow it.
                const bool wins =
                    q.rowValue(row, q.fieldByName(QString("VENCEDOR_%1").arg(n)).index()).toInteger() == 1;
                EXPECT_EQ(total.data(Qt::FontRole).value<QFont>().bold(), wins) << row << " " << n;
                strong += wins;
                // Both participants are closed.
                EXPECT_FALSE(m.materiais().flags(
                                 m.materiais().index(row, m.materiais().column(QString("VALOR_UNITARIO_%1").arg(n)))) &
                             Qt::ItemIsEditable);
            }
        }
        // One winner for each material: with 3 materials and 2 participants, six totals are looked
        // at and three of them must be bold. A material with two winners, or with none, would
        // upset the sum.
        EXPECT_EQ(strong, q.recordCount());
    });
}

// Opening a process with three participants after one with five shows
// columns 1-3 side by side and keeps 4 and 5, hidden: nothing is rebuilt.
TEST_F(QuotationMap, ColumnsAreNamedPlacedAndKept)
{
    // Kept outside both lambdas so that the columns of the second opening can be compared by
    // address with those of the first.
    std::vector<ParticipantColumn *> built;
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        EXPECT_EQ(m.colunas().lastBuilt(), 5);
        EXPECT_EQ(shownColumns(m), 5);
        for (int n = 1; n <= 5; ++n)
            built.push_back(m.coluna(n));
    });
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        EXPECT_EQ(m.colunas().lastBuilt(), 5);
        for (int n = 1; n <= 5; ++n) {
            ParticipantColumn *c = m.coluna(n);
            ASSERT_NE(c, nullptr) << n;
            ASSERT_EQ(c, built[size_t(n - 1)]) << "column " << n << " was rebuilt";
            EXPECT_EQ(c->pnlFornecedor->isHidden(), n > 3) << n;
            if (n <= 3) {
                // Columns stand at multiples of one width: column 1 at 0, column 2 at kWidth,
                // column 3 at twice that.
                EXPECT_EQ(c->pnlFornecedor->x(), (n - 1) * ColumnLayout::kWidth) << n;
            }
        }
        // Building a column that exists changes nothing.
        m.colunas().CriaColunaFornecedor(2);
        // The same address and an unchanged lastBuilt show that asking again for column 2 neither
        // replaced it nor added another.
        EXPECT_EQ(m.coluna(2), built[1]);
        EXPECT_EQ(m.colunas().lastBuilt(), 5);

        // Every part of a column is found by its name with the column's suffix.
        ASSERT_NE(m.coluna(3), nullptr);
        ParticipantColumn &c3 = *m.coluna(3);
        EXPECT_EQ(m.BuscaComponenteFornecedor("btnEncerrarCotacao_3"), c3.btnEncerrarCotacao);
        EXPECT_EQ(m.BuscaComponenteFornecedor("pnlFornecedor_3"), c3.pnlFornecedor);
        EXPECT_EQ(m.BuscaComponenteFornecedor("cxGridFor_3"), c3.cxGridFor);
        for (const char *name : {"edtMoeda_3", "cmbPrazoPagamento_3", "rdgFretePorConta_3", "ComboProposta_3",
                                 "txtAnexo_3", "lblCreditoFornecedor_3", "btnAlteraVencedor_3", "pnlLinha_3"})
            EXPECT_NE(m.BuscaComponenteFornecedor(name), nullptr) << name;
        // The participant's query is found by name through a wrapper component, hence the cast.
        // Comparing addresses proves that the name leads to the very query the column uses, not to
        // a second one on the same data.
        auto *dataset = dynamic_cast<DatasetComponent *>(m.BuscaComponenteFornecedor("Q_Fornecedor_2"));
        ASSERT_NE(dataset, nullptr);
        ASSERT_NE(m.coluna(2), nullptr);
        EXPECT_EQ(&dataset->query, &m.coluna(2)->Q_Fornecedor());
        EXPECT_EQ(SufixoNomeComponente(c3.btnEncerrarCotacao->objectName()), "_3");

        // The grid of column 3 shows the fields ending in "_3", in the grid's order.
        MaterialsView &grid = *c3.cxGridFor;
        // A grid column's name is the grid's own name followed by the field's name, without a
        // separator. Fields that belong to no participant, such as VENCEDOR, follow the same rule.
        const int unitario = grid.modelColumn("cxGridFor_3VALOR_UNITARIO_3");
        EXPECT_EQ(unitario, m.materiais().column("VALOR_UNITARIO_3"));
        EXPECT_EQ(grid.columnName(m.materiais().column("VENCEDOR")), "cxGridFor_3VENCEDOR");
        QStringList captions;
        // Sections are walked by their position on screen and translated to model columns, since a
        // header may show them in another order. Hidden ones are skipped, which leaves what the
        // buyer sees from left to right.
        QHeaderView *h = grid.horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                captions << m.materiais().headerData(h->logicalIndex(v), Qt::Horizontal).toString();
        EXPECT_EQ(captions,
                  (QStringList{"Disp.", "Unitário", "%ICMS", "IPI", "ST", "Tipo", "Acresc", "Desc", "Total", "Marca"}));

        // "Tipo" is typed by choosing, in the column the field has since this opening.
        const int tipo = m.materiais().column("TIPO_IMPOSTO_3");
        // The model's column is looked up by field name after this opening. The earlier process
        // had five participants, so a delegate still tied to a position from that time could sit
        // on the wrong field.
        ASSERT_NE(grid.itemDelegateForColumn(tipo), nullptr);
        QWidget *editor = grid.itemDelegateForColumn(tipo)->createEditor(&grid, {}, m.materiais().index(0, tipo));
        auto *combo = qobject_cast<QComboBox *>(editor);
        ASSERT_NE(combo, nullptr);
        // The two choices joined into one text: a percentage first, then an amount in money.
        EXPECT_EQ(combo->itemText(0) + combo->itemText(1), "%$");
        // The editor was created by the test with the grid as its parent, so it would otherwise
        // stay there as a child for as long as the grid lives.
        delete editor;
        // The choice list belongs to the "Tipo" column only; the total has no delegate of its own.
        EXPECT_EQ(grid.itemDelegateForColumn(m.materiais().column("VALOR_TOTAL_3")), nullptr);

        // Odd columns blue-toned, even ones yellow-toned.
        for (int n = 1; n <= 3; ++n) {
            ASSERT_NE(m.coluna(n), nullptr) << n;
            ParticipantColumn &c = *m.coluna(n);
            // Panel, header and price cells are compared with the same two colour functions, so a
            // column has to keep one tone from its heading down to its rows.
            EXPECT_EQ(c.pnlFornecedor->palette().color(QPalette::Window), panelColour(n)) << n;
            EXPECT_EQ(control<QFrame>(c, "PanelFornecedor")->palette().color(QPalette::Window), headerColour(n)) << n;
            const QModelIndex price = m.materiais().index(0, m.materiais().column(QString("VALOR_TOTAL_%1").arg(n)));
            EXPECT_EQ(price.data(Qt::BackgroundRole).value<QBrush>().color(), panelColour(n)) << n;
        }

        // One current row for every grid.
        ASSERT_NE(m.coluna(1), nullptr);
        ASSERT_NE(m.coluna(2), nullptr);
        // Choosing a cell in one participant's grid has to move the dataset, and through it the
        // other grids. Records count from 0 here, like the model's rows, so row 2 is record 2.
        m.coluna(2)->cxGridFor->setCurrentIndex(m.materiais().index(2, m.materiais().column("VALOR_TOTAL_2")));
        EXPECT_EQ(m.dados().Q_Material().recNo(), 2);
        EXPECT_EQ(control<quotation_map::MaterialsView>(m, "cxGridDBTableView5")->currentIndex().row(), 2);
        EXPECT_EQ(m.coluna(1)->cxGridFor->currentIndex().row(), 2);
    });
}

TEST_F(QuotationMap, ClosedParticipantsReadOnlyOpenOnesTyped)
{
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        const struct {
            int n;
            bool open;
            const char *closeCaption, *picture;
        } columns[] = {
            {1, false, "Desfazer Encerramento Cotação", "Cotação encerrada"},
            {2, false, "Desfazer Encerramento Cotação", "Cotação encerrada"},
            {3, true, "Encerrar Cotação", "Liberado para digitação de preços"},
            {5, true, "Encerrar Cotação", "Liberado para digitação de preços"}, // ENCERRADA empty: open
        };
        for (const auto &c : columns) {
            SCOPED_TRACE(c.n);
            ASSERT_NE(m.coluna(c.n), nullptr) << c.n;
            ParticipantColumn &col = *m.coluna(c.n);
            // The lock is checked in two places, on the dataset's field and on the model's flags,
            // because the grid asks the model while other code may write through the field.
            for (const QString &f : priceFields(c.n)) {
                EXPECT_EQ(m.dados().Q_Material().fieldByName(f).isReadOnly(), !c.open) << f.toStdString();
                EXPECT_EQ(
                    bool(m.materiais().flags(m.materiais().index(0, m.materiais().column(f))) & Qt::ItemIsEditable),
                    c.open)
                    << f.toStdString();
            }
            // The total and the other fields are never typed.
            EXPECT_FALSE(
                m.materiais().flags(m.materiais().index(0, m.materiais().column(QString("VALOR_TOTAL_%1").arg(c.n)))) &
                Qt::ItemIsEditable);
            // The casts give the list one common element type; the controls are of different
            // classes, from which the compiler could not deduce it.
            for (QWidget *w : {static_cast<QWidget *>(control<TDBEdit>(col, "edtMoeda")),
                               static_cast<QWidget *>(control<TDBEdit>(col, "edtValidade")),
                               static_cast<QWidget *>(control<quotation_map::RadioGroup>(col, "rdgFretePorConta")),
                               static_cast<QWidget *>(col.btnEnviarProposta),
                               static_cast<QWidget *>(control<QToolButton>(col, "btnAdicDocumento"))})
                EXPECT_EQ(w->isEnabled(), c.open) << w->objectName().toStdString();
            // The buyer may extend the terms of a closed participant.
            EXPECT_TRUE(control<TDBEdit>(col, "edtPrazoEntrega")->isEnabled());
            EXPECT_TRUE(control<QComboBox>(col, "cmbPrazoPagamento")->isEnabled());
            EXPECT_EQ(col.btnEncerrarCotacao->text(), c.closeCaption);
            EXPECT_EQ(col.imgFornecedor->toolTip(), c.picture);
        }
        // A closed participant's field must also look locked, so its background may not be plain
        // white.
        EXPECT_FALSE(control<TDBEdit>(m, "edtMoeda", 1)->palette().color(QPalette::Base) == QColor(Qt::white));
        // Freight is typed only when the receiver pays it.
        EXPECT_FALSE(control<TDBEdit>(m, "edtValorFrete", 3)->isEnabled());
        ASSERT_NE(m.coluna(5), nullptr);
        EXPECT_EQ(m.coluna(5)->ComboProposta->currentText(), "Web"); // empty send format: the web portal
        EXPECT_EQ(control<QLabel>(m, "txtMoeda", 2)->text(), "DOLAR");
        // Quoted in dollars at the day's rate when the demo was loaded.
        EXPECT_EQ(control<QLabel>(m, "txtValorTotal", 2)->text(),
                  FormatSettings::current().decimal(
                      QString::fromStdString(participantRow(kDormitorios, 2, "valor_total")), 2, true));
        // The database's plain number is shown with two decimals and the decimal comma.
        EXPECT_EQ(control<TDBEdit>(m, "edtDesconto", 4)->text(), "2,00");
        EXPECT_EQ(control<QComboBox>(m, "cmbPrazoPagamento", 1)->currentText(), "30/60/90 DIAS");
    });
}

// A dollar quotation converts at the rate of the process's opening day, not
// today's: 123,40 dollars at 5,25 are 647,85 reais; the header keeps the
// participant's own currency.
TEST_F(QuotationMap, DollarItemsConvertAtTheOpeningDayRate)
{
    // A row of year and number found by the description, so the statements below can compare both
    // key columns at once without knowing the numbers the demo was loaded with.
    const std::string processo = std::string("(SELECT ano_processo, numero_processo FROM "
                                             "norva_mat.processo_compra WHERE descricao = '") +
                                 kDormitorios + "')";
    // Moves the opening ten days back; as long as the process opened today, the opening day's rate
    // and today's would be the same and the test could not tell them apart.
    exec(admin.get(), "UPDATE norva_mat.processo_compra SET data_abertura = current_date - 10 WHERE descricao = '" +
                          std::string(kDormitorios) + "'");
    // Rates up to the opening day become 5.25 and later ones 6.10. A conversion at today's rate
    // would show 752,74 instead of the expected 647,85.
    exec(admin.get(), "UPDATE norva_fin.indice_valor SET valor = CASE WHEN data <= current_date - 10 THEN 5.25 "
                      "ELSE 6.10 END WHERE codigo_indice = 2");
    // The lowest material code of participant 2 picks one item in a repeatable way, whatever the
    // order in which the server returns the rows.
    const std::string item = "(SELECT min(cm.codigo_material) FROM norva_mat.cotacao_compra_material cm JOIN "
                             "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) JOIN "
                             "norva_mat.cotacao_compra c USING (id_cotacao_compra) WHERE cf.ordem = 2 AND "
                             "(c.ano_processo, c.numero_processo) = " +
                             processo + ")";
    const int material = std::stoi(scalar(admin.get(), "SELECT " + item));
    exec(admin.get(), "UPDATE norva_mat.cotacao_compra_material cm SET valor_total = 123.40 FROM "
                      "norva_mat.cotacao_compra_fornecedor cf JOIN norva_mat.cotacao_compra c USING "
                      "(id_cotacao_compra) WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor "
                      "AND cf.ordem = 2 AND cm.codigo_material = " +
                          std::to_string(material) + " AND (c.ano_processo, c.numero_processo) = " + processo);
    // The currency code has to be the index whose values were just changed, otherwise the new
    // rates would not concern this participant.
    ASSERT_EQ(participantRow(kDormitorios, 2, "codigo_moeda::text"), "2");
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        // Moves the current record to the prepared item, because the field texts below belong to
        // whichever record is current.
        ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(material)}));
        EXPECT_EQ(m.dados().Q_Material().fieldByName("VALOR_TOTAL_2").displayText().toStdString(), "123,40");
        EXPECT_EQ(m.dados().Q_Material().fieldByName("VALOR_TOTAL_CONVERTIDO_2").displayText().toStdString(), "647,85");
    });
}

// Counterpart of the test above, where the same two fields of closed participant 1 are enabled.
// Taking the user name off the employee row leaves v_permiteAlterar at 0, which locks the terms of
// a closed participant but not those of open participant 3.
TEST_F(QuotationMap, WithoutAnEmployeeRowClosedTermsAreLocked)
{
    exec(admin.get(), "UPDATE norva_rh.funcionario SET username = NULL WHERE username = 'COMPRADOR'");
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        EXPECT_EQ(m.v_permiteAlterar, 0);
        EXPECT_FALSE(control<TDBEdit>(m, "edtPrazoEntrega", 1)->isEnabled());
        EXPECT_FALSE(control<QComboBox>(m, "cmbPrazoPagamento", 1)->isEnabled());
        EXPECT_TRUE(control<TDBEdit>(m, "edtPrazoEntrega", 3)->isEnabled());
    });
}

TEST_F(QuotationMap, TheOverlayGoesWhenOpeningOrRefreshingFails)
{
    // The list is opened while the function still has its name, so the one error collected
    // afterwards comes from opening the map.
    list();
    exec(admin.get(), "ALTER FUNCTION norva_fin.valor_indice(numeric, date) RENAME TO valor_indice_fora");
    CapturedErrors errors;
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // A failure during opening is reported as a message and the map still appears, so the
        // checks can run on it. Calling B_LocalizaClick directly, as below, lets the exception
        // through to the caller. The loading state has to be cleared on both ways.
        ASSERT_EQ(errors.messages().size(), 1);
        EXPECT_TRUE(errors.messages().front().contains("valor_indice")) << errors.messages().front().toStdString();
        EXPECT_FALSE(m.FLoading);
        EXPECT_FALSE(overlayShown());
        EXPECT_THROW(m.B_LocalizaClick(), db::DatabaseError);
        EXPECT_FALSE(m.FLoading);
        EXPECT_FALSE(overlayShown());
        exec(admin.get(), "ALTER FUNCTION norva_fin.valor_indice_fora(numeric, date) RENAME TO valor_indice");
        // With the function back under its name, the same map reads its four materials, so a
        // failed opening or refresh does not leave it unusable.
        m.B_LocalizaClick();
        EXPECT_EQ(m.dados().Q_Material().recordCount(), 4);
    });
}

// The materials are read with room for their sort, which would otherwise
// go to disk on a large quotation; the session's own setting stays as it was.
TEST_F(QuotationMap, MaterialsAreReadWithRoomForTheirSort)
{
    // Puts a probe in the place of a function that the materials statement calls: it raises an
    // error unless work_mem has the expected value at that very moment, and otherwise passes the
    // call on to the renamed original. A wrong setting therefore shows up as a captured error.
    exec(admin.get(), std::string("ALTER FUNCTION norva_fin.valor_indice(numeric, date) RENAME TO valor_indice_lido;"
                                  "CREATE FUNCTION norva_fin.valor_indice(p_codigo numeric, p_data date) "
                                  "RETURNS numeric LANGUAGE plpgsql STABLE AS $$ BEGIN "
                                  "IF current_setting('work_mem') <> '") +
                          kMaterialsWorkMem +
                          "' THEN RAISE EXCEPTION 'materials read with work_mem %', current_setting('work_mem'); "
                          "END IF; RETURN norva_fin.valor_indice_lido(p_codigo, p_data); END $$");
    CapturedErrors errors;
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        // The message is built only when the check fails, so front is not called on an empty list.
        EXPECT_TRUE(errors.messages().empty()) << errors.messages().front().toStdString();
        EXPECT_GT(m.dados().Q_Material().recordCount(), 0);
        // A second query on the same connection sees the session's setting. Finding 4MB again
        // shows that the larger value applied only while the materials were read.
        db::Query sessao(runtime::kDataBase);
        sessao.sql().setText(QStringLiteral("select current_setting('work_mem')"));
        sessao.open();
        EXPECT_EQ(sessao.field(0).asString().toStdString(), "4MB");
    });
}

TEST_F(QuotationMap, LocalizaReadsTheQuotationAgain)
{
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // Written through the admin connection, behind the open map, so the new values can appear
        // only if B_LocalizaClick reads the database again. The price is low enough to become the
        // row's lowest value as well, so MENOR_VALOR has to follow.
        exec(admin.get(), "UPDATE norva_mat.cotacao_compra_material cm SET valor_total = 1.5 "
                          "FROM norva_mat.cotacao_compra_fornecedor cf JOIN norva_mat.cotacao_compra c USING "
                          "(id_cotacao_compra) JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) "
                          "WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor AND cf.ordem = 2 "
                          "AND p.descricao = 'MATERIAL DE LIMPEZA - TRIMESTRE' AND cm.codigo_material = 2001");
        // Changes what the header shows, so both parts, the materials and the participants, are
        // proved to be read again.
        exec(admin.get(), "UPDATE norva_mat.fornecedor SET nome_fantasia = 'NOVO NOME' WHERE codigo_fornecedor = 10");
        m.B_LocalizaClick();
        EXPECT_FALSE(m.FLoading);
        EXPECT_EQ(cell(m, 2001, "VALOR_TOTAL_2").data().toString(), "1,50");
        EXPECT_EQ(cell(m, 2001, "MENOR_VALOR").data().toString(), "1,50");
        EXPECT_EQ(control<QLabel>(m, "txtRazaoFornecedor", 2)->text(), "NOVO NOME");
    });
}

// Leaving writes a pending header; a refusal keeps the map open with what
// was typed and the list as it was; the list is read again when it closes.
TEST_F(QuotationMap, LeavingSavesPendingHeadersOrStaysOpenOnARefusal)
{
    TF_CotacaoCompra &f = list();
    CapturedErrors errors;
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // A marker on another process: the list can find the new description only after reading
        // its rows again, which makes visible whether and when that happened.
        exec(admin.get(), "UPDATE norva_mat.processo_compra SET descricao = 'ESCRITORIO - LIDO DE NOVO' "
                          "WHERE descricao = 'MATERIAL DE ESCRITORIO - REPOSICAO MENSAL'");
        ASSERT_NE(m.coluna(2), nullptr);
        db::Query &q = m.coluna(2)->Q_Fornecedor();
        q.edit();
        // A valid change next to a refused one. After the refusal the stored term must still be
        // 10, so the record is written whole or not at all.
        q.fieldByName("PRAZO_ENTREGA").setValue(db::Value(21));
        q.fieldByName("VALOR_FRETE").setValue(db::Value(-5)); // the server refuses a negative freight
        m.B_Sair->click();
        EXPECT_TRUE(m.isVisible());
        ASSERT_EQ(errors.messages().size(), 1);
        // The record stays in editing with the typed 21, so the buyer can correct the freight
        // without typing the rest again.
        EXPECT_EQ(q.state(), db::Query::State::Edit);
        EXPECT_EQ(q.fieldByName("PRAZO_ENTREGA").asInteger(), 21);
        EXPECT_EQ(participantRow(kLimpeza, 2, "prazo_entrega"), "10");
        EXPECT_FALSE(f.Q_Maintable->locate("DESCRICAO", {db::Value("ESCRITORIO - LIDO DE NOVO")}));
        // A refused write must not leave a transaction open, which would hold its locks and get in
        // the way of the next save.
        EXPECT_FALSE(runtime::DataModule_Library->Database1.inTransaction());

        // Correcting only the freight is enough: the next click saves both values and closes the
        // map.
        q.fieldByName("VALOR_FRETE").setValue(db::Value(7));
        m.B_Sair->click();
        EXPECT_FALSE(m.isVisible());
    });
    EXPECT_EQ(participantRow(kLimpeza, 2, "prazo_entrega || '/' || valor_frete"), "21/7.00");
    EXPECT_TRUE(f.Q_Maintable->locate("DESCRICAO", {db::Value("ESCRITORIO - LIDO DE NOVO")}));

    // With a winner the header is left as it is stored.
    inMap(kCozinhas, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(1), nullptr);
        db::Query &q = m.coluna(1)->Q_Fornecedor();
        // The edit is left pending on purpose. With the winners settled it must be dropped when
        // the map is left, so the stored 12 remains and not 99.
        q.edit();
        q.fieldByName("PRAZO_ENTREGA").setValue(db::Value(99));
    });
    EXPECT_EQ(participantRow(kCozinhas, 1, "prazo_entrega"), "12");
}

// A header another buyer saved since the map read it is not overwritten.
TEST_F(QuotationMap, AHeaderChangedByAnotherBuyerIsNotOverwritten)
{
    list();
    CapturedErrors errors;
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // Runs after the map has read participant 2, so the stored row no longer matches the one
        // the buyer is looking at.
        exec(admin.get(), "UPDATE norva_mat.cotacao_compra_fornecedor cf SET prazo_entrega = 33 "
                          "FROM norva_mat.cotacao_compra c JOIN norva_mat.processo_compra p USING (ano_processo, "
                          "numero_processo) WHERE c.id_cotacao_compra = cf.id_cotacao_compra AND cf.ordem = 2 "
                          "AND p.descricao = 'MATERIAL DE LIMPEZA - TRIMESTRE'");
        ASSERT_NE(m.coluna(2), nullptr);
        db::Query &q = m.coluna(2)->Q_Fornecedor();
        q.edit();
        // The buyer changes a different field from the one changed meanwhile, and the save is
        // still refused: the row read counts as a whole, not only the column being written.
        q.fieldByName("VALOR_FRETE").setValue(db::Value(9));
        m.B_Sair->click();
        EXPECT_TRUE(m.isVisible());
        ASSERT_EQ(errors.messages().size(), 1);
        // Both calls are needed to let the map close: the first gives up the edit, the second
        // discards the change still held back, which would otherwise be tried and refused again.
        q.cancel();
        q.cancelUpdates();
    });
    EXPECT_EQ(participantRow(kLimpeza, 2, "prazo_entrega || '/' || valor_frete"), "33/0.00");
}

// Without the update right the map is only looked at: no price, header field,
// participant or process action can be changed.
TEST_F(QuotationMap, WithoutTheUpdateRightNothingCanBeChanged)
{
    // Set before the map is opened, as the map is checked in the state in which it opens. The
    // process chosen is one whose invitations are enabled for a buyer with the right, so finding
    // them disabled here is due to the missing right.
    exec(host.get(), "SELECT pkg_norva.set_direitos(0, 1, 0)");
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(m.coluna(n), nullptr) << n;
            ParticipantColumn &c = *m.coluna(n);
            for (const QString &f : priceFields(n))
                EXPECT_FALSE(m.materiais().flags(m.materiais().index(0, m.materiais().column(f))) & Qt::ItemIsEditable)
                    << f.toStdString();
            // The header is locked at the dataset's field too, so a control bound to it cannot
            // write even if it were left enabled.
            EXPECT_TRUE(c.Q_Fornecedor().fieldByName("DATA_VALIDADE").isReadOnly());
            // Edit fields are tested for being read-only, while combo boxes and buttons are tested
            // for being disabled.
            for (TDBEdit *e : {control<TDBEdit>(c, "edtMoeda"), control<TDBEdit>(c, "edtValidade"),
                               control<TDBEdit>(c, "edtPrazoEntrega")})
                EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            for (QWidget *w :
                 std::initializer_list<QWidget *>{control<QComboBox>(c, "cmbPrazoPagamento"), c.btnEncerrarCotacao,
                                                  control<QToolButton>(c, "btnExcluiFornecedor"),
                                                  control<QToolButton>(c, "btnAdicDocumento"), c.btnEnviarProposta})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        // The actions on the whole process are checked once, outside the loop over the
        // participants.
        for (QWidget *w : std::initializer_list<QWidget *>{control<QToolButton>(m, "btnAdicionaFornecedor"), control<QToolButton>(m, "b_EnviarConvite"), control<QToolButton>(m, "b_vencedor"),
                                                           control<QToolButton>(m, "b_AdicionaSolicitacao"), control<QCheckBox>(m, "DBCkB_Redespacho")})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    });
}

// The description is typed in capitals and still saved, whether the map is
// left by "Grava" or by "Sair".
TEST_F(QuotationMap, ADescriptionTypedInCapitalsIsSaved)
{
    list();
    for (const char *saida : {"B_Grava", "B_Sair"}) {
        SCOPED_TRACE(saida);
        inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
            m.activateWindow();
            // Typed keys go to the focused control, and the focus is reliable only once the window
            // is active, so the test waits for that before setting it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
            control<TDBEdit>(m, "DBEdit2")->setFocus();
            EXPECT_EQ(m.focusWidget(), control<TDBEdit>(m, "DBEdit2"));
            // Selects the old description so that the keys replace it instead of being added to
            // it.
            control<TDBEdit>(m, "DBEdit2")->selectAll();
            const QString nome = QString::fromLatin1(saida);
            QTest::keyClicks(control<TDBEdit>(m, "DBEdit2"), QStringLiteral("limpeza ") + nome);
            EXPECT_EQ(control<TDBEdit>(m, "DBEdit2")->text(), QStringLiteral("LIMPEZA ") + nome.toUpper());
            QToolButton *botao = m.findChild<QToolButton *>(QLatin1String(saida));
            ASSERT_NE(botao, nullptr);
            prompts->clear();
            // The answer is queued before the click, because the question comes up while the click
            // is still being handled. Clearing first keeps the texts of the previous round out of
            // the comparison.
            prompts->answer(ui::Answer::Yes);
            botao->click();
            // Only leaving asks whether to save what was typed.
            EXPECT_EQ(prompts->texts(),
                      nome == "B_Sair" ? QStringList{"Dados alterados. Deseja gravar o registro?"} : QStringList{});
            EXPECT_FALSE(m.isVisible());
        });
        // Counted through a separate connection, so exactly one row with the capital text proves
        // that it was stored and not merely shown in the field.
        EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva_mat.processo_compra WHERE descricao = 'LIMPEZA " +
                                          QString::fromLatin1(saida).toUpper().toStdString() + "'"),
                  "1");
        // Gives the process its old description back, because kLimpeza finds it by that text in
        // the next round. The underscore in the pattern matches any single character, the real
        // underscore of the button names included.
        exec(admin.get(), "UPDATE norva_mat.processo_compra SET descricao = 'MATERIAL DE LIMPEZA - TRIMESTRE' "
                          "WHERE descricao LIKE 'LIMPEZA B_%'");
        // The list still holds the description just replaced, so it is read again before the
        // process is looked for once more.
        list().B_LocalizaClick();
    }
}
