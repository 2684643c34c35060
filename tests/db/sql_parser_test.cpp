// Each statement is parsed and then run, so a case passes only when the
// server agrees with where the parameters are.
#include "db_fixture.h"

namespace tavolin::db::test {
namespace {

struct ParseCase {
    const char *sql;
    QStringList names;
    const char *row; // each parameter bound to its own name
};

const ParseCase parseCases[] = {
    {"SELECT :a AS x", {"a"}, "a"},
    {"SELECT ':a' AS x, :b AS y", {"b"}, ":a|b"},
    {"SELECT 'it''s :a' AS x, :b AS y", {"b"}, "it's :a|b"},
    {"SELECT E'it\\'s :a' AS x, e'\\\\' AS y, :b AS z", {"b"}, "it's :a|\\|b"},
    {"SELECT $$ :a $$ AS x, $t$ :b $$ :c $t$ AS y, :d AS z", {"d"}, " :a | :b $$ :c |d"},
    {"SELECT 1 AS \":a\"\"\", :b AS y", {"b"}, "1|b"},
    {"SELECT :a -- :b\n AS x", {"a"}, "a"},
    {"SELECT /* :a /* :b */ :c */ :d AS x", {"d"}, "d"},
    {"SELECT :a::text AS x, '1'::int + 1 AS y", {"a"}, "a|2"},
    {"SELECT :Id AS x, :ID || :id AS y", {"Id"}, "Id|IdId"},
    {"SELECT :a AS x, :b AS y, :a AS z", {"a", "b"}, "a|b|a"},
    {"SELECT (ARRAY[1,2,3])[1:2]::text AS x", {}, "{1,2}"},
    {"SELECT :1 AS x, :2 || :1 AS y", {"1", "2"}, "1|21"},
    {"SELECT :1::text || (:2)::text AS x", {"1", "2"}, "12"},
    {"SELECT :a_1 AS x, :a AS y", {"a_1", "a"}, "a_1|a"},
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.sql;
}

class SqlParserTest : public DbTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(SqlParserTest, FindsTheParametersTheServerSees)
{
    const ParseCase &c = GetParam();
    Query q(QStringLiteral("DATA_BASE"));
    q.sql().setText(QString::fromUtf8(c.sql));
    ASSERT_EQ(parseSql(QString::fromUtf8(c.sql)).names, c.names);
    for (int i = 0; i < q.params().count(); ++i)
        q.params().at(i).setValue(q.params().at(i).name());
    q.open();
    EXPECT_EQ(rowText(q), QString::fromUtf8(c.row));
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlParserTest, ::testing::ValuesIn(parseCases));

TEST_F(DbTest, StatementOfOnlyCommentsDoesNothingAndSucceeds)
{
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("/* inserido para permitir alterar */\n-- :nada\n"));
    EXPECT_TRUE(parseSql(q.sql().text()).onlyComments);
    EXPECT_EQ(q.params().count(), 0);
    EXPECT_EQ(q.execSQL(), 0);
    q.open();
    EXPECT_EQ(q.fieldCount(), 0);
    EXPECT_TRUE(q.isEmpty());
}

} // namespace
} // namespace tavolin::db::test
