#include "db_fixture.h"

namespace tavolin::db::test {
namespace {

class NavigationTest : public QueryTest {
protected:
    NavigationTest()
    {
        q.sql().setText(QStringLiteral("SELECT g AS id, 'Item ' || g AS name, g * 1000.5 AS amount,\n"
                                       "       date '2024-01-30' + g AS day\n"
                                       "FROM generate_series(1, 5) g\n"
                                       "/* Clausula ORDER BY */\n"
                                       "ORDER BY g"));
        q.open();
    }

    qint64 id() { return q.fieldByName(QStringLiteral("ID")).asInteger(); }
};

TEST_F(NavigationTest, WalksBothWaysWithEofAndBof)
{
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_TRUE(q.bof());
    std::vector<qint64> seen;
    for (q.first(); !q.eof(); q.next())
        seen.push_back(id());
    EXPECT_EQ(seen, (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(q.recNo(), 4);
    seen.clear();
    for (q.last(); !q.bof(); q.prior())
        seen.push_back(id());
    EXPECT_EQ(seen, (std::vector<qint64>{5, 4, 3, 2, 1}));
}

TEST_F(NavigationTest, FieldsReadByNameWithTypesAndDisplayTexts)
{
    q.moveTo(1);
    Field &amount = q.fieldByName(QStringLiteral("Amount"));
    EXPECT_EQ(amount.type(), DataType::Numeric);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DAY")).type(), DataType::Date);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).type(), DataType::Integer);
    EXPECT_EQ(amount.displayText(), QStringLiteral("2001,0"));
    amount.setDisplayFormat(2, true);
    EXPECT_EQ(amount.displayText(), QStringLiteral("2.001,00"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("day")).displayText(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("day")).asDate(), QDate(2024, 2, 1));
    EXPECT_EQ(q.findField(QStringLiteral("nope")), nullptr);
    EXPECT_THROW(q.fieldByName(QStringLiteral("nope")), DatabaseError);
}

TEST_F(NavigationTest, LocateAndBookmarks)
{
    EXPECT_TRUE(q.locate(QStringLiteral("NAME"), {Value("item 3")}, {.caseInsensitive = true}));
    EXPECT_EQ(id(), 3);
    const Query::Bookmark third = q.bookmark();
    EXPECT_FALSE(q.locate(QStringLiteral("name"), {Value("item 4")}));
    EXPECT_EQ(id(), 3);
    EXPECT_TRUE(q.locate(QStringLiteral("id;name"), {Value(QStringLiteral("4")), Value("Item")}, {.partialKey = true}));
    EXPECT_EQ(id(), 4);
    q.first();
    q.remove();
    q.gotoBookmark(third);
    EXPECT_EQ(id(), 3);
    q.remove();
    EXPECT_FALSE(q.bookmarkValid(third));
    EXPECT_THROW(q.gotoBookmark(third), DatabaseError);
}

TEST_F(NavigationTest, EditingStatesEventsAndValues)
{
    std::vector<std::string> log;
    auto record = [&](const char *event) { return [&log, event](Query &) { log.push_back(event); }; };
    q.events.afterScroll = record("scroll");
    q.events.onNewRecord = [&](Query &query) {
        log.push_back("new");
        query.fieldByName(QStringLiteral("name")).setValue(Value("default"));
    };
    q.events.beforePost = [&](Query &query) {
        log.push_back("beforePost");
        if (query.fieldByName(QStringLiteral("id")).isNull())
            throw DatabaseError(QStringLiteral("id is required"));
    };
    q.events.afterPost = record("afterPost");
    q.events.beforeDelete = record("beforeDelete");
    q.events.afterDelete = record("afterDelete");
    q.events.onFieldChange = [&](Field &f) { log.push_back("change " + f.name().toStdString()); };

    q.edit();
    EXPECT_EQ(q.state(), Query::State::Edit);
    Field &name = q.fieldByName(QStringLiteral("name"));
    name.setValue(Value("changed"));
    EXPECT_EQ(name.oldValue(), Value("Item 1"));
    EXPECT_EQ(name.newValue(), Value("changed"));
    q.next(); // posts first
    EXPECT_EQ(q.state(), Query::State::Browse);
    q.insert();
    EXPECT_EQ(q.state(), Query::State::Insert);
    EXPECT_THROW(q.post(), DatabaseError);
    EXPECT_EQ(q.state(), Query::State::Insert);
    q.fieldByName(QStringLiteral("id")).setDisplayText(QStringLiteral("10"));
    q.post();
    q.remove();

    EXPECT_EQ(log, (std::vector<std::string>{"change name", "beforePost", "afterPost", "scroll", "new", "change name",
                                             "scroll", "beforePost", "change id", "beforePost", "afterPost",
                                             "beforeDelete", "afterDelete", "scroll"}));
    q.first();
    EXPECT_EQ(name.value(), Value("changed"));
    EXPECT_EQ(q.recordCount(), 5);
}

TEST_F(NavigationTest, BeforeOpenSetsParametersAndBeforeDeleteCanRefuse)
{
    Query p(QStringLiteral("Data_Base"));
    p.sql().setText(QStringLiteral("SELECT g AS id FROM generate_series(1, :n) g"));
    p.events.beforeOpen = [](Query &query) { query.paramByName(QStringLiteral("n")).setValue(Value(3)); };
    p.open();
    EXPECT_EQ(p.recordCount(), 3);
    p.events.beforeDelete = [](Query &) { throw DatabaseError(QStringLiteral("refused")); };
    EXPECT_THROW(p.remove(), DatabaseError);
    EXPECT_EQ(p.recordCount(), 3);
    EXPECT_FALSE(p.updatesPending());
}

TEST_F(NavigationTest, RefusedValuesNameTheField)
{
    Field &amount = q.fieldByName(QStringLiteral("amount"));
    EXPECT_THROW(amount.setValue(Value(1)), DatabaseError); // not editing
    q.edit();
    for (const Value &bad : {Value("abc"), Value(QDate(2024, 1, 1))}) {
        try {
            amount.setValue(bad);
            FAIL();
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("field 'amount'"))) << e.what();
        }
    }
    EXPECT_THROW(q.fieldByName(QStringLiteral("day")).setDisplayText(QStringLiteral("31/02/2024")), DatabaseError);
    amount.setDisplayText(QStringLiteral("1.234,5"));
    EXPECT_EQ(amount.value(), Value::numeric(QStringLiteral("1234.5")));
    EXPECT_THROW(q.fieldByName(QStringLiteral("name")).asInteger(), DatabaseError);
}

TEST_F(NavigationTest, SqlLinesEditByMarkerAndReopen)
{
    const int marker = q.sql().lastIndexOf(QStringLiteral("/* Clausula ORDER BY */"));
    ASSERT_EQ(marker, 3);
    while (q.sql().count() > marker + 1)
        q.sql().remove(marker + 1);
    EXPECT_FALSE(q.isOpen());
    q.sql().add(QStringLiteral("ORDER BY g DESC"));
    q.sql().insert(marker, QStringLiteral("WHERE g <= :top"));
    EXPECT_EQ(q.params().count(), 1);
    q.paramByName(QStringLiteral("TOP")).setValue(Value(2));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(id(), 2);
    EXPECT_TRUE(q.sql().text().endsWith(QLatin1String("WHERE g <= :top\n/* Clausula ORDER BY */\nORDER BY g DESC")));
}

} // namespace
} // namespace tavolin::db::test
