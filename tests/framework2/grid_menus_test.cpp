// What the record editors offer their descendants' detail grids: the keys of
// the grid menu in each generation, and the order a title click writes under
// the marker lines by the rule of each grid base (the record editor's marks a
// WHERE place only when it found no ORDER BY marker, where a marker on the
// statement's first line counts as none; the list's marks it only when the
// statement has none).
#include "../framework/test_app.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_DetailGrid5.h"
#include "framework/filter2_sql.h"
#include "platform/db/sql_lines.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace tavolin;
using namespace tavolin::framework;

TEST(TitleSort, MarkerLinesByTheRuleOfEachBase)
{
    const QString w = "/* Clausula WHERE */", o = "/* Clausula ORDER BY */";
    const struct {
        const char *caso;
        QString antes;
        MarcaWhere regra;
        QString depois;
    } casos[] = {
        {"editor, no marker", "SELECT a FROM t", MarcaWhere::SemOrderBy,
         "SELECT a FROM t\n" + w + "\n" + o + "\nORDER BY \"a\""},
        {"editor, marker on the first line", "SELECT a FROM t " + o, MarcaWhere::SemOrderBy,
         "SELECT a FROM t " + o + "\n" + w + "\n" + o + "\nORDER BY \"a\""},
        {"editor, marker below", "SELECT a FROM t\n" + o + "\nORDER BY b", MarcaWhere::SemOrderBy,
         "SELECT a FROM t\n" + o + "\nORDER BY \"a\""},
        {"editor, both markers", "SELECT a FROM t\n" + w + "\n" + o + "\nORDER BY b", MarcaWhere::SemOrderBy,
         "SELECT a FROM t\n" + w + "\n" + o + "\nORDER BY \"a\""},
        {"list, no WHERE marker", "SELECT a FROM t\n" + o + "\nORDER BY b", MarcaWhere::SemWhere,
         "SELECT a FROM t\n" + w + "\n" + o + "\nORDER BY \"a\""},
        {"list, WHERE marker", "SELECT a FROM t\n" + w + "\n" + o + "\nORDER BY b", MarcaWhere::SemWhere,
         "SELECT a FROM t\n" + w + "\n" + o + "\nORDER BY \"a\""},
    };
    for (const auto &c : casos) {
        db::SqlLines sql;
        sql.setText(c.antes);
        ordenaPorMarcador(sql, "a", {}, c.regra);
        EXPECT_EQ(sql.text().toStdString(), c.depois.toStdString()) << c.caso;
    }
}

// The second generation modifies a detail row on Enter, the first on
// Alt+Enter (its Enter moves between the grid's columns).
TEST(DetailGridMenu, KeysOfEachGeneration)
{
    testApp();
    TF_DetailGrid2 primeira;
    TF_DetailGrid5 segunda;
    EXPECT_EQ(primeira.Modifica1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(segunda.Modifica1->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_FALSE(segunda.actions().contains(segunda.Modifica1))
        << "the grid menu's keys work only where a descendant puts them, not in every field";
    EXPECT_EQ(segunda.Adiciona1->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(segunda.Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}
