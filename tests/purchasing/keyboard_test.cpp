// The buyer's keyboard: every window's Alt letters lead to one control each,
// in every language, and Tab leaves the grids at their ends so that every
// participant of the map is reached without a mouse.

#include "form_controls.h"
#include "map_module_fixture.h"
#include "framework/TDBEdit.h"
#include "framework/TF_FiltroGlobal.h"
#include "purchasing/quotation_map/MaterialsView.h"
#include "runtime/TDataModule_Library.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QSet>
#include <QTest>
#include <gmock/gmock.h>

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
            if (control<TDBEdit>(*c, "edtMoeda")->isEnabled())
                EXPECT_TRUE(reached.contains(control<TDBEdit>(*c, "edtMoeda")) &&
                            reached.contains(control<QComboBox>(*c, "cmbPrazoPagamento")));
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
