/*
 * Checks three routines that work on SQL as plain text: a search and replace, a switch that turns
 * marked blocks into SQL comments and back, and a check for table and column names. Each is called
 * directly with a table of inputs, so no database or application object is needed. The first two
 * return a new text, whereas the name check returns normally or throws std::invalid_argument.
 */
#include "runtime/sql_text.h"

#include <gtest/gtest.h>

using namespace tavolin;

// The search respects upper and lower case. An empty search text matches nothing and returns the
// input as it was.
TEST(SubstituiTexto, Cases)
{
    const struct {
        const char *text, *oldText, *newText, *expected;
    } cases[] = {
        {"a.b.c", ".", "::", "a::b::c"},
        {"aaa", "a", "aa", "aaaaaa"}, // the inserted text is not searched again
        {"Abc abc", "abc", "x", "Abc x"},
        {"abc", "", "x", "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(runtime::SubstituiTexto(c.text, c.oldText, c.newText), c.expected) << c.text;
}

TEST(AlternaBlocosSQL, Cases)
{
    const QString active = "select 1\n/*PENDENTE(I)*/ and x = :p /*PENDENTE(F)*/\n"
                           "/*PENDENTE(I)*/ and y = :q /*PENDENTE(F)*/";
    const QString removed = "select 1\n/*PENDENTE(R) and x = ::p PENDENTE(R)*/\n"
                            "/*PENDENTE(R) and y = ::q PENDENTE(R)*/";
    const struct {
        QString sql;
        QStringList names;
        bool activate;
        QString expected;
    } cases[] = {
        {active, {"PENDENTE"}, false, removed},           // both blocks of the name
        {removed, {"PENDENTE"}, true, active},            // and back
        {active, {"IDENTIFICADO"}, false, active},        // a name that does not occur
        {"a /*X(I)*/ :b", {"X"}, false, "a /*X(I)*/ :b"}, // end marker missing
        {"/*A(I)*/:a/*A(F)*/ /*B(I)*/:b/*B(F)*/", {"A", "B"}, false, "/*A(R)::aA(R)*/ /*B(R)::bB(R)*/"},
        {active, {"PENDENTE"}, true, active}, // already active
    };
    for (const auto &c : cases)
        EXPECT_EQ(runtime::AlternaBlocosSQLTexto(c.sql, c.names, c.activate), c.expected) << c.sql.toStdString();
}

TEST(CheckIdentifier, AcceptsNamesRefusesEverythingElse)
{
    for (const char *ok : {"NORVA.CONFIG_NORVA", "ativa_log_auditoria", "norva_mat.sq_numero_processo_compra", "a$b"})
        EXPECT_NO_THROW(runtime::checkIdentifier(ok, "table")) << ok;
    // A name has one or two non-empty parts, so "a.b.c", "a." and ".a" fail. The line-break cases
    // matter because a pattern ending in $ can accept a trailing newline.
    for (const char *bad : {"", "x; drop table t", "a.b.c", "1abc", "a b", "a--", "\"quoted\"", "a#b", "abc\n",
                            "norva.a\n", "a.#", "\nabc", "a.", ".a"})
        EXPECT_THROW(runtime::checkIdentifier(bad, "table"), std::invalid_argument) << bad;
}
