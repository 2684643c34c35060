// The buyer's keyboard: every window's Alt letters lead to one control each,
// in every language, and Tab leaves the grids at their ends so that every
// participant of the map is reached without a mouse.

#include "form_controls.h"
#include "map_module_fixture.h"
#include "framework/TDBEdit.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/grid_tab.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "runtime/TDataModule_Library.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QSet>
#include <QTest>
#include <gmock/gmock.h>

#include <algorithm>
#include <typeinfo>

using tavolin::test::control;

namespace {

using ::testing::HasSubstr;

// The Alt letter of a caption ("Send P.&O." gives 'O'); none for "&&" or no '&'.
QChar accelerator(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') {
            if (caption[i + 1] != '&')
                return caption[i + 1].toUpper();
            ++i;
        }
    return {};
}

// The captions of the window's shown buttons that share their Alt letter
// with another; a disabled button counts, since it is enabled on another row.
QStringList sharedAccelerators(QWidget &window)
{
    QMultiHash<QChar, QString> byLetter;
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (b->window() == &window && b->isVisibleTo(&window) && !accelerator(b->text()).isNull())
            byLetter.insert(accelerator(b->text()), b->text());
    QStringList shared;
    for (QChar letter : byLetter.uniqueKeys())
        if (byLetter.count(letter) > 1)
            shared << QStringList(byLetter.values(letter)).join(QStringLiteral(" / "));
    return shared;
}

class Keyboard : public QuotationMap {
protected:
    void inLanguage(ui::Language language) { runtime::DataModule_Library->siLangDispatcher_Main.setLanguage(language); }
    void TearDown() override
    {
        inLanguage(ui::Language::Portuguese);
        QuotationMap::TearDown();
    }
};

TEST_F(Keyboard, EachAltLetterLeadsToOneControlInEveryLanguage)
{
    TF_CotacaoCompra &f = list();
    for (ui::Language l : {ui::Language::Portuguese, ui::Language::Spanish, ui::Language::English}) {
        inLanguage(l);
        SCOPED_TRACE(int(l));
        EXPECT_EQ(sharedAccelerators(f), QStringList{});
        inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) { EXPECT_EQ(sharedAccelerators(m), QStringList{}); });
    }
}

// Tab from the description goes through the materials and every open
// participant's prices, currency and conditions, each grid left at its end.
TEST_F(Keyboard, TabReachesEveryParticipantsPricesAndConditions)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        control<TDBEdit>(m, "DBEdit2")->setFocus();
        QSet<QWidget *> reached;
        for (int i = 0; i < 3000 && QApplication::focusWidget(); ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_TRUE(reached.contains(control<quotation_map::MaterialsView>(m, "cxGridDBTableView5")));
        for (int n = 1; n <= m.TotalFornecedores(); ++n) {
            ParticipantColumn *c = m.coluna(n);
            ASSERT_NE(c, nullptr);
            SCOPED_TRACE(n);
            EXPECT_TRUE(reached.contains(c->cxGridFor));
            if (control<TDBEdit>(*c, "edtMoeda")->isEnabled()) {
                EXPECT_TRUE(reached.contains(control<TDBEdit>(*c, "edtMoeda")) &&
                            reached.contains(control<QComboBox>(*c, "cmbPrazoPagamento")));
            }
        }
    });
}

// Shift+Tab at a grid's first cell leaves it backwards; Tab in the middle stays.
TEST_F(Keyboard, TabLeavesAGridOnlyAtItsEnds)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        ASSERT_NE(m.coluna(1), nullptr);
        MaterialsView *grid = m.coluna(1)->cxGridFor;
        QAbstractItemModel *model = grid->model();
        grid->setFocus();
        grid->setCurrentIndex(model->index(0, grid->horizontalHeader()->logicalIndex(0)));
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), grid);
    });
}

// The class of the dialog the key opens on the control; the dialog is closed
// as soon as it runs (it may process events while it is built).
std::string opensWith(QWidget *control, Qt::Key key)
{
    std::string opened;
    QWidget *before = QApplication::activeModalWidget();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *d = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(d);
        if (d == before || !dialog)
            return;
        opened = typeid(*d).name(); // a mangled name holds the class's own
        dialog->done(QDialog::Rejected);
    });
    watch.start(20);
    control->setFocus();
    QTest::keyClick(control, key);
    return opened;
}

// What a click opens, Enter and Space open too: the supplier's name, its
// credits notice and a material's "..." button.
TEST_F(Keyboard, ClickableControlsTakeEnterAndSpace)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        ParticipantColumn *c = m.coluna(1);
        ASSERT_NE(c, nullptr);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
            EXPECT_THAT(opensWith(control<QLabel>(*c, "txtRazaoFornecedor"), key),
                        HasSubstr("TF_CotacaoCompraDetalheFornecedor"))
                << key;
        MaterialsView *materiais = control<quotation_map::MaterialsView>(m, "cxGridDBTableView5");
        materiais->setFocus();
        materiais->setCurrentIndex(
            materiais->model()->index(0, materiais->modelColumn(QStringLiteral("cxGridDBTableView5Column4"))));
        EXPECT_THAT(opensWith(materiais, Qt::Key_Space), HasSubstr("TF_CotacaoCompraUltimasCompras"));
    });
}

// Tab in the filter's criterion moves on instead of typing a tab character.
TEST_F(Keyboard, TabLeavesTheFilterCriterion)
{
    TF_CotacaoCompra &f = list();
    bool checked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *filtro = dynamic_cast<TF_FiltroGlobal *>(QApplication::activeModalWidget());
        if (!filtro || checked)
            return;
        checked = true;
        filtro->MemoWhere->setFocus();
        QTest::keyClicks(filtro->MemoWhere, QStringLiteral("1 = 1"));
        QTest::keyClick(filtro->MemoWhere, Qt::Key_Tab);
        EXPECT_EQ(filtro->MemoWhere->toPlainText(), "1 = 1");
        EXPECT_NE(QApplication::focusWidget(), filtro->MemoWhere);
        filtro->done(QDialog::Rejected);
    });
    watch.start(20);
    f.B_Filtro->click();
    EXPECT_TRUE(checked);
}

// Esc in the list does not close the module; "&Sair" does.
TEST_F(Keyboard, EscapeLeavesTheListOpen)
{
    TF_CotacaoCompra &f = list();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    f.B_Sair->click();
    EXPECT_FALSE(f.isVisible());
}

} // namespace

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The grid the focused control is, or whose cell editor it is.
GridTableView *focusedGrid()
{
    for (QWidget *w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *grid = qobject_cast<GridTableView *>(w))
            return grid;
    return nullptr;
}

// The controls the focus stops at from the one focused, each once, in the
// order reached: Tab on controls, Ctrl+Tab in grids, until the focus comes
// back to where it started.
std::vector<QWidget *> stops()
{
    QWidget *start = QApplication::focusWidget();
    std::vector<QWidget *> reached{start};
    for (int i = 0; i < 400; ++i) {
        press(Qt::Key_Tab, focusedGrid() ? Qt::ControlModifier : Qt::NoModifier);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        if (std::find(reached.begin(), reached.end(), now) == reached.end())
            reached.push_back(now);
    }
    return reached;
}

qsizetype positionOf(const std::vector<QWidget *> &order, QWidget *w)
{
    const auto it = std::find(order.begin(), order.end(), w);
    return it == order.end() ? -1 : it - order.begin();
}

// The first open participant's "Unitário" of the first row, being typed in.
struct PriceBeingTyped {
    MaterialsView *grid = nullptr;
    QModelIndex cell;
    QLineEdit *editor = nullptr;
};

// Its editor is null when no participant is open or no editor came up.
PriceBeingTyped typesFirstPrice(TF_CotacaoCompraDetalhe &m)
{
    ParticipantColumn *open = nullptr;
    for (int n = 1; n <= m.TotalFornecedores() && !open; ++n)
        if (m.coluna(n) && control<TDBEdit>(*m.coluna(n), "edtMoeda")->isEnabled())
            open = m.coluna(n);
    if (!open)
        return {};
    PriceBeingTyped typed{open->cxGridFor,
                          m.materiais().index(0, m.materiais().column(
                                                     QStringLiteral("VALOR_UNITARIO_%1").arg(open->number())))};
    typed.grid->setFocus();
    typed.grid->setCurrentIndex(typed.cell);
    typed.grid->edit(typed.cell);
    typed.editor = qobject_cast<QLineEdit *>(typed.grid->indexWidget(typed.cell));
    return typed;
}

} // namespace

// From the description the keys go through the process's header, the
// materials, each participant in its order and then "Valor Ideal"; nothing
// hidden or empty takes a stop.
TEST_F(Keyboard, TabOrderRunsFromTheDescriptionThroughTheParticipantsToValorIdeal)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        control<TDBEdit>(m, "DBEdit2")->setFocus();
        const std::vector<QWidget *> order = stops();
        std::vector<QWidget *> expected{control<TDBEdit>(m, "DBEdit2"),
                                        control<quotation_map::MaterialsView>(m, "cxGridDBTableView5")};
        ASSERT_EQ(m.TotalFornecedores(), 3);
        for (int n = 1; n <= 3; ++n) {
            ParticipantColumn *c = m.coluna(n);
            ASSERT_NE(c, nullptr);
            expected.push_back(c->cxGridFor);
            if (control<TDBEdit>(*c, "edtMoeda")->isEnabled())
                expected.push_back(control<TDBEdit>(*c, "edtMoeda"));
            expected.push_back(c->btnEncerrarCotacao);
        }
        expected.push_back(control<quotation_map::MaterialsView>(m, "cxGrid5"));
        qsizetype last = -1;
        for (QWidget *w : expected) {
            const qsizetype at = positionOf(order, w);
            EXPECT_GT(at, last) << w->objectName().toStdString() << " out of order or not reached";
            last = std::max(last, at);
        }
        for (QWidget *w : order) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            // An area holding controls is no stop of its own.
            EXPECT_EQ(qobject_cast<QScrollArea *>(w), nullptr) << w->objectName().toStdString();
            if (auto *label = qobject_cast<QLabel *>(w)) {
                EXPECT_FALSE(label->text().isEmpty()) << w->objectName().toStdString();
            }
        }
    });
}

// Ctrl+Tab and Ctrl+Shift+Tab leave every grid of the map and of the list
// from any cell, an open editor's value handed over; Tab keeps its moves.
TEST_F(Keyboard, CtrlTabLeavesEveryGridForwardAndBack)
{
    TF_CotacaoCompra &f = list();
    const auto leaves = [](GridTableView *grid, Qt::KeyboardModifiers modifiers) {
        grid->setFocus();
        const int column = grid->horizontalHeader()->logicalIndex(0);
        grid->setCurrentIndex(grid->model()->index(0, column));
        QTest::keyClick(grid, Qt::Key_Tab, Qt::NoModifier);
        EXPECT_EQ(focusedGrid(), grid) << grid->objectName().toStdString() << ": Tab left the grid";
        QTest::keyClick(grid, modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        EXPECT_NE(focusedGrid(), grid) << grid->objectName().toStdString();
        EXPECT_NE(QApplication::focusWidget(), nullptr);
    };
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        for (GridTableView *grid : m.findChildren<GridTableView *>())
            if (grid->isVisible())
                for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                                   Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
                    leaves(grid, mods);

        // A price being typed goes with the grid.
        const PriceBeingTyped typed = typesFirstPrice(m);
        ASSERT_NE(typed.editor, nullptr);
        typed.editor->selectAll();
        QTest::keyClicks(typed.editor, "7");
        QTest::keyClick(typed.editor, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_NE(focusedGrid(), typed.grid);
        EXPECT_EQ(m.materiais().index(0, typed.cell.column()).data().toString(), "7,00000");
    });
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    leaves(control<TDBGrid>(f, "cxGrid3"), Qt::ControlModifier);
}

// Esc in a price being typed takes back that price only; Esc outside an
// editor is still "Sair".
TEST_F(Keyboard, EscapeInAnOpenEditorCancelsThatEdit)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        const PriceBeingTyped typed = typesFirstPrice(m);
        ASSERT_NE(typed.editor, nullptr);
        MaterialsView *grid = typed.grid;
        const QModelIndex unitario = typed.cell;
        const QString before = unitario.data().toString();
        auto *editor = typed.editor;
        editor->selectAll();
        QTest::keyClicks(editor, "99");
        // The open editor claims Esc before the form's "Sair" shortcut can.
        QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &claim);
        EXPECT_TRUE(claim.isAccepted());
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(prompts->texts(), QStringList{});
        EXPECT_FALSE(grid->indexWidget(unitario) && grid->indexWidget(unitario)->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(m.materiais().index(0, unitario.column()).data().toString(), before);
        press(Qt::Key_Escape);
        EXPECT_FALSE(m.isVisible());
    });
}

// Back from the map the buyer is on the list's grid, on the process left.
TEST_F(Keyboard, LeavingTheMapReturnsToTheListsGridOnTheProcess)
{
    TF_CotacaoCompra &f = list();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QApplication::processEvents();
    // The list's own focus: what has the keys once the list is active again.
    EXPECT_EQ(f.focusWidget(), control<TDBGrid>(f, "cxGrid3"))
        << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
    EXPECT_EQ(f.Q_Maintable->fieldByName("DESCRICAO").asString(), kLimpeza);
    EXPECT_EQ(control<TDBGrid>(f, "cxGrid3")->currentIndex().row(), f.Q_Maintable->currentRow());
}

// A validity that does not exist is refused in the session's language,
// nothing is stored and the buyer stays on it; its mask takes the digits.
TEST_F(Keyboard, AnImpossibleValidityIsRefusedAndKeepsTheFocus)
{
    list();
    inLanguage(ui::Language::Spanish);
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        m.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        ParticipantColumn *open = nullptr;
        for (int n = 1; n <= m.TotalFornecedores() && !open; ++n)
            if (m.coluna(n) && control<TDBEdit>(*m.coluna(n), "edtMoeda")->isEnabled())
                open = m.coluna(n);
        ASSERT_NE(open, nullptr);
        auto *validade = control<QLineEdit>(*open, "edtValidade");
        const db::Value stored = open->Q_Fornecedor().fieldByName("DATA_VALIDADE").value();
        validade->setFocus();
        validade->selectAll();
        QTest::keyClicks(validade, "31022027");
        EXPECT_EQ(validade->text(), "31/02/2027");
        press(Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(prompts->texts(), QStringList{"\"31/02/2027\" no es una fecha válida. Escriba una fecha que exista, "
                                                "como dd/mm/aaaa."});
        EXPECT_EQ(QApplication::focusWidget(), validade);
        EXPECT_EQ(validade->text(), "31/02/2027");
        EXPECT_EQ(open->Q_Fornecedor().fieldByName("DATA_VALIDADE").value().toString(), stored.toString());

        prompts->clear();
        validade->selectAll();
        QTest::keyClicks(validade, "28022027");
        press(Qt::Key_Tab);
        EXPECT_EQ(prompts->texts(), QStringList{});
        EXPECT_EQ(open->Q_Fornecedor().fieldByName("DATA_VALIDADE").asDate(), QDate(2027, 2, 28));
    });
}
