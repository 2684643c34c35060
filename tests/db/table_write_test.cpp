#include "db_fixture.h"

#include "platform/db/update_sql.h"

#include <functional>

namespace tavolin::db::test {
namespace {

// The note is read as REMARK; who added a row is the server's to say and is
// never changed afterwards.
TableWrite itemWrite()
{
    return TableWrite{.table = QStringLiteral("public.item"),
                      .keyFields = {QStringLiteral("ID")},
                      .insertColumns = {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("NOTE"),
                                        QStringLiteral("ADDED_BY")},
                      .modifyColumns = {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("NOTE")},
                      .deleteRoutine = QStringLiteral("public.exclui_item"),
                      .values = {{QStringLiteral("NOTE"), QStringLiteral(":REMARK")},
                                 {QStringLiteral("ADDED_BY"), QStringLiteral("session_user")}},
                      .tag = QStringLiteral("/*T# 1*/")};
}

class TableWriteTest : public DbTest {
protected:
    Query mine{QStringLiteral("Data_Base")};

    TableWriteTest()
    {
        exec("CREATE TABLE item (id int PRIMARY KEY, name text NOT NULL, flag int NOT NULL DEFAULT 0, note text,"
             "                   added_by text);"
             "INSERT INTO item VALUES (1, 'one', 0, 'n1', 'seed'), (2, 'two', 0, NULL, 'seed');"
             // The delete of a row read, as the module's tables have one.
             "CREATE FUNCTION exclui_item(p_id int, p_versao text) RETURNS boolean LANGUAGE sql AS"
             " $$ WITH a AS (DELETE FROM item WHERE id = p_id AND xmin::text = p_versao RETURNING 1)"
             "    SELECT EXISTS (SELECT 1 FROM a) $$");
        open(mine, itemWrite());
    }

    static void open(Query &q, const TableWrite &write)
    {
        q.sql().setText(QStringLiteral("SELECT id, name, flag, note AS remark, cast(xmin as text) AS row_version\n"
                                       "  FROM item ORDER BY id"));
        q.setUpdateSql(write.statements());
        q.open();
    }

    static void set(Query &q, std::initializer_list<std::pair<const char *, Value>> values)
    {
        for (const auto &[field, value] : values)
            q.fieldByName(QLatin1String(field)).setValue(value);
        q.post();
    }

    // "id:name:flag:note:added_by", "me" for this session's user.
    std::string table()
    {
        return scalar("SELECT string_agg(concat_ws(':', id, name, flag, note,"
                      "       CASE WHEN added_by = session_user THEN 'me' ELSE added_by END), ' ' ORDER BY id)"
                      "  FROM item");
    }
};

TEST_F(TableWriteTest, InsertsModifiesWithAKeyChangeAndDeletes)
{
    mine.append();
    set(mine, {{"id", Value(3)}, {"name", Value("three")}, {"flag", Value(7)}, {"remark", Value("r3")}});
    save(mine);
    EXPECT_EQ(table(), "1:one:0:n1:seed 2:two:0:seed 3:three:0:r3:me");

    mine.first();
    mine.edit();
    set(mine, {{"id", Value(10)}, {"name", Value("ten")}, {"flag", Value(7)}, {"remark", Value("r10")}});
    mine.next();
    mine.remove();
    save(mine);
    EXPECT_EQ(table(), "3:three:0:r3:me 10:ten:0:r10:seed");

    // Saved here under its new key, the row can be saved again.
    mine.first();
    ASSERT_EQ(mine.fieldByName(QStringLiteral("id")).value(), Value(10));
    mine.edit();
    set(mine, {{"name", Value("dez")}});
    save(mine);
    EXPECT_EQ(table(), "3:three:0:r3:me 10:dez:0:r10:seed");
}

TEST_F(TableWriteTest, AWriteOverARowAnotherSessionChangedIsRefused)
{
    const struct {
        const char *what;
        std::function<void(Query &)> change;
    } cases[] = {
        {"modify",
         [](Query &q) {
             q.edit(), set(q, {{"name", Value("uno")}});
         }},
        {"key change",
         [](Query &q) {
             q.edit(), set(q, {{"id", Value(5)}});
         }},
        {"delete", [](Query &q) { q.remove(); }},
    };
    PGconn *other = database.connect();
    tavolin::test::exec(other, "UPDATE item SET flag = 1 WHERE id = 1");
    PQfinish(other);
    for (const auto &c : cases) {
        mine.first();
        c.change(mine);
        expectStaleRowRefused(mine, c.what);
        EXPECT_EQ(table(), "1:one:1:n1:seed 2:two:0:seed") << c.what;
        mine.cancelUpdates();
    }
}

TEST_F(TableWriteTest, WhatTheDeclarationDoesNotWriteStaysInMemory)
{
    Query names{QStringLiteral("Data_Base")};
    open(names, TableWrite{.table = QStringLiteral("public.item"),
                           .keyFields = {QStringLiteral("ID")},
                           .modifyColumns = {QStringLiteral("NAME")}});
    names.edit();
    set(names, {{"name", Value("uno")}, {"flag", Value(5)}, {"remark", Value("x")}});
    names.next();
    names.remove();
    names.append();
    set(names, {{"id", Value(4)}, {"name", Value("four")}});
    save(names);
    EXPECT_EQ(table(), "1:uno:0:n1:seed 2:two:0:seed");
}

// A declaration that only inserts needs no row version in what it reads.
TEST_F(TableWriteTest, AnInsertOnlyDeclarationNeedsNoRowVersion)
{
    Query adds{QStringLiteral("Data_Base")};
    adds.sql().setText(QStringLiteral("SELECT id, name FROM item WHERE id = 0"));
    adds.setUpdateSql(TableWrite{.table = QStringLiteral("public.item"),
                                 .keyFields = {QStringLiteral("ID")},
                                 .insertColumns = {QStringLiteral("ID"), QStringLiteral("NAME")}}
                          .statements());
    adds.open();
    adds.append();
    set(adds, {{"id", Value(5)}, {"name", Value("five")}});
    save(adds);
    EXPECT_EQ(table(), "1:one:0:n1:seed 2:two:0:seed 5:five:0");
}

TEST(TableWriteDeclaration, NamesThatAreNotPlainAndStrayValuesAreRefused)
{
    const struct {
        const char *what;
        std::function<void(TableWrite &)> spoil;
    } cases[] = {
        {"table", [](TableWrite &w) { w.table = QStringLiteral("item; drop table item"); }},
        {"key", [](TableWrite &w) { w.keyFields = {QStringLiteral("id or true")}; }},
        {"no key", [](TableWrite &w) { w.keyFields.clear(); }},
        {"column", [](TableWrite &w) { w.modifyColumns << QStringLiteral("flag = 1, name"); }},
        {"tag", [](TableWrite &w) { w.tag = QStringLiteral("/* a */ delete from item; /* b */"); }},
        {"delete routine",
         [](TableWrite &w) { w.deleteRoutine = QStringLiteral("exclui_item(1, '1'); delete from item; --"); }},
        {"value of a column not written", [](TableWrite &w) { w.values[QStringLiteral("FLAG")] = "1"; }},
    };
    for (const auto &c : cases) {
        TableWrite w = itemWrite();
        c.spoil(w);
        EXPECT_THROW(w.statements(), DatabaseError) << c.what;
    }
}

} // namespace
} // namespace tavolin::db::test
