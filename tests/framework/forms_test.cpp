// The base forms: Enter as Tab, the report-parameter guard, the overlay.
#include "test_app.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Loading.h"
#include "framework/TF_Print_Form.h"
#include "framework/TF_Single_Form.h"
#include "framework/TF_Single_Form5.h"
#include "framework/TFilter.h"
#include "framework/TNumEdit.h"
#include "platform/db/sql_lines.h"
#include "platform/ui/guard.h"
#include "runtime/HabilitaControles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The layout on the form's body makes the three widgets children of the form, so the raw pointers
// own nothing and stay valid only while form lives.
struct Controls {
    std::unique_ptr<QDialog> form;
    QLineEdit *edit;
    QPlainTextEdit *memo;
    QTableView *grid;
};

// Puts an edit, a memo and a grid on the form's body. The order in which they are added is the
// order in which Tab visits them, and PerBaseForm expects exactly that order.
template <class Form> Controls formWithControls()
{
    testApp();
    auto form = std::make_unique<Form>();
    auto *layout = new QVBoxLayout(form->body());
    Controls c{nullptr, new QLineEdit, new QPlainTextEdit, new QTableView};
    layout->addWidget(c.edit);
    layout->addWidget(c.memo);
    layout->addWidget(c.grid);
    // setModel takes no ownership, so the grid is made the model's parent. Three columns leave
    // room to step from 1 to 2 and then wrap to 0; two rows let the test see that the row stays
    // the same.
    auto *model = new QStandardItemModel(2, 3, c.grid);
    c.grid->setModel(model);
    form->show();
    c.form = std::move(form);
    return c;
}

// The key goes straight to w, and keyClick returns only after press and release have been handled,
// so the caller can check the focus on the next line.
void pressEnter(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}

} // namespace

// Each case builds a fresh form and presses Enter in the edit, then the memo, then the grid. The
// edit moves on in all five forms; only the memo's behaviour differs between them.
TEST(EnterAsTab, PerBaseForm)
{
    const struct {
        const char *form;
        std::function<Controls()> make;
        // True when Enter in the memo types a line break and the focus stays there; false when it
        // moves on to the grid and leaves the memo empty.
        bool memoKeepsEnter;
    } cases[] = {
        {"TF_Single_Form", formWithControls<TF_Single_Form>, false},
        {"TF_Single_Form5", formWithControls<TF_Single_Form5>, true},
        {"TF_Consult_Form5", formWithControls<TF_Consult_Form5>, true},
        {"TFilter", formWithControls<TFilter>, true},
        {"TF_Print_Form", formWithControls<TF_Print_Form>, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        Controls f = c.make();

        pressEnter(f.edit);
        EXPECT_EQ(f.form->focusWidget(), f.memo);

        pressEnter(f.memo);
        // The cast gives both arms of the conditional one type, since a memo pointer and a grid
        // pointer have no common type of their own.
        EXPECT_EQ(f.form->focusWidget(), c.memoKeepsEnter ? static_cast<QWidget *>(f.memo) : f.grid);
        EXPECT_EQ(f.memo->toPlainText(), c.memoKeepsEnter ? "\n" : "");

        // In the grid Enter walks the columns of the row and wraps to the first.
        f.grid->setCurrentIndex(f.grid->model()->index(1, 1));
        // pressEnter focuses the grid itself, so these steps work whether or not the memo let the
        // focus go.
        pressEnter(f.grid);
        EXPECT_EQ(f.grid->currentIndex(), f.grid->model()->index(1, 2));
        // From column 2, the last of three, the cursor returns to column 0 of row 1: it neither
        // drops a row nor leaves the grid.
        pressEnter(f.grid);
        EXPECT_EQ(f.grid->currentIndex(), f.grid->model()->index(1, 0));
        EXPECT_EQ(f.form->focusWidget(), f.grid);
    }
}

namespace {

// A preview that is clicked again while it runs, and may fail.
class Relatorio : public TF_Print_Form {
public:
    int previews = 0;
    bool fail = false;

protected:
    // Clicks its own button while the first click is still being handled. Unless the form ignores
    // that inner click, this would recurse without end. The count is raised before the throw, so a
    // failed preview counts too.
    void B_VisualizaClick() override
    {
        ++previews;
        B_Visualiza->click();
        if (fail)
            throw std::runtime_error("falhou");
    }
};

} // namespace

TEST(TF_Print_Form, OnePreviewAtATimeAndAgainAfterAFailure)
{
    testApp();
    QStringList errors;
    // The handler writes to the local errors by reference, so the previous one has to be put back
    // before the test returns.
    auto previous =
        tavolin::ui::setExceptionHandler([&](std::exception_ptr e) { errors << tavolin::ui::exceptionText(e); });
    Relatorio form;

    form.B_Visualiza->click();
    EXPECT_EQ(form.previews, 1);

    form.fail = true;
    form.B_Visualiza->click();
    form.fail = false;
    form.B_Visualiza->click();
    // One normal run, one that fails and one after the failure make three; the inner clicks add
    // none. A busy flag left set by the exception would have swallowed the last click and given
    // two.
    EXPECT_EQ(form.previews, 3);
    EXPECT_EQ(errors, QStringList{"falhou"});
    EXPECT_FALSE(form.BotaoClicado);
    tavolin::ui::setExceptionHandler(std::move(previous));
}

TEST(TF_Loading, CoversItsOwnerExactly)
{
    testApp();
    TF_Single_Form owner;
    owner.setGeometry(130, 90, 640, 420);
    owner.show();
    TF_Loading loading;

    loading.ExecutaLoading(&owner, "Carregando dados. Por favor aguarde...", 170, Qt::black);

    // The frame geometry includes the title bar and borders, so the overlay has to cover those as
    // well as the client area.
    EXPECT_EQ(loading.geometry(), owner.frameGeometry());
    EXPECT_TRUE(loading.isVisible());
    // The image spans the owner's full width and starts a font size below its middle: with a frame
    // 420 high and a 9-point font, y is 9 + 210 = 219.
    EXPECT_EQ(loading.imgLoading->geometry(),
              QRect(0, loading.pnlMsg->font().pointSize() + owner.frameGeometry().height() / 2,
                    owner.frameGeometry().width(), loading.imgLoading->height()));
}

TEST(TF_Consult_Form5, TitleSortRewritesWhatFollowsTheLastOrderByMarker)
{
    const QString where = "/* Clausula WHERE */", orderBy = "/* Clausula ORDER BY */";
    const struct {
        const char *what;
        QStringList sql;
        // The bare column name; the function adds the quotes, so a"b ends up as "a""b".
        QString field;
        QStringList expected;
    } cases[] = {
        {"no marker: both markers are added",
         {"select codigo, nome", "from t"},
         "nome",
         {"select codigo, nome", "from t", where, orderBy, "ORDER BY \"nome\""}},
        {"a second click replaces the sort",
         {"select codigo, nome", "from t", where, orderBy, "ORDER BY \"nome\""},
         "codigo",
         {"select codigo, nome", "from t", where, orderBy, "ORDER BY \"codigo\""}},
        {"only the last marker counts",
         {"select * from (select a from t", orderBy, "order by a) x", where, orderBy, "ORDER BY \"a\" DESC"},
         "a",
         {"select * from (select a from t", orderBy, "order by a) x", where, orderBy, "ORDER BY \"a\""}},
        {"a marker on the first line is not one",
         {"select a from t " + orderBy},
         "a",
         {"select a from t " + orderBy, where, orderBy, "ORDER BY \"a\""}},
        {"quotes in a field name are doubled",
         {"select 1 as \"a\"\"b\""},
         "a\"b",
         {"select 1 as \"a\"\"b\"", where, orderBy, "ORDER BY \"a\"\"b\""}},
    };
    // Only what follows the last marker line is replaced. In the subquery case the inner "order by
    // a" survives while the outer DESC sort goes, and where no marker line counts, both are
    // appended before the new sort.
    for (const auto &c : cases) {
        tavolin::db::SqlLines sql;
        sql.setText(c.sql.join('\n'));
        TF_Consult_Form5::ordenaPorCampo(sql, c.field);
        EXPECT_EQ(sql.lines(), c.expected) << c.what;
    }
}

// Locking a form's controls: edits become read-only, so their text can still
// be selected and copied; other controls are disabled; containers and labels
// stay as they were, at any depth. Unlocking undoes it.
TEST(HabilitaControles, EditsReadOnlyOtherControlsDisabledContainersUntouched)
{
    testApp();
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *group = new QGroupBox("Grupo");
    auto *inner = new QVBoxLayout(group);
    auto *edit = new QLineEdit;
    auto *dataEdit = new TDBEdit;
    auto *nestedDataEdit = new TDBEdit;
    auto *memo = new QPlainTextEdit;
    auto *number = new TNumEdit;
    auto *check = new QCheckBox("x");
    auto *button = new QToolButton;
    auto *label = new QLabel("rótulo");
    for (QWidget *w : std::initializer_list<QWidget *>{edit, dataEdit, memo, number, check, button, label, group})
        layout->addWidget(w);
    inner->addWidget(nestedDataEdit);

    const struct {
        QWidget *widget;
        // True for edits that must stay enabled and turn read-only; false for widgets that are
        // disabled outright, which here include the memo and the number edit.
        bool readOnlyWhenLocked;
    } editsAndControls[] = {
        {edit, true},    {dataEdit, true},  {nestedDataEdit, true}, {memo, false},
        {number, false}, {check, false},    {button, false},
    };
    // Locks first and then unlocks the same form, so the second pass shows that the lock is really
    // undone.
    for (const bool enable : {false, true}) {
        tavolin::runtime::HabilitaControles(&form, enable);
        for (const auto &c : editsAndControls) {
            // Null for a widget that is not a line edit, so it is used only in the read-only
            // branch, whose rows must all be line edits.
            const auto *line = qobject_cast<QLineEdit *>(c.widget);
            if (c.readOnlyWhenLocked) {
                EXPECT_TRUE(c.widget->isEnabled()) << c.widget->metaObject()->className();
                EXPECT_EQ(line->isReadOnly(), !enable) << c.widget->metaObject()->className();
            } else {
                EXPECT_EQ(c.widget->isEnabled(), enable) << c.widget->metaObject()->className();
            }
        }
        EXPECT_TRUE(label->isEnabled());
        // A disabled group would disable the edit nested in it as well, and that edit has to stay
        // enabled for its text to be selected.
        EXPECT_TRUE(group->isEnabled());
    }
}
