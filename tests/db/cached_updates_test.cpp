#include "db_fixture.h"

namespace tavolin::db::test {
namespace {

class CachedUpdatesTest : public QueryTest {
protected:
    CachedUpdatesTest()
    {
        exec("CREATE TABLE item (id int PRIMARY KEY, name text NOT NULL, price numeric(10,2));"
             "INSERT INTO item VALUES (1, 'one', 1.10), (2, 'two', 2.20), (3, 'three', NULL)");
        q.sql().setText(QStringLiteral("SELECT id, name, price FROM item ORDER BY id"));
        q.setUpdateSql({QStringLiteral("INSERT INTO item (id, name, price) VALUES (:id, :name, :price)"),
                        QStringLiteral("UPDATE item SET id = :id, name = :name, price = :price\n"
                                       "WHERE id = :OLD_id AND name = :OLD_name"),
                        QStringLiteral("DELETE FROM item WHERE id = :old_id")});
        q.open();
    }

    std::string table()
    {
        return scalar("SELECT string_agg(concat_ws(':', id, name, price), ' ' ORDER BY id) FROM item");
    }

    void setRecord(int id, const char *name, const Value &price)
    {
        q.fieldByName(QStringLiteral("ID")).setValue(Value(id));
        q.fieldByName(QStringLiteral("name")).setValue(Value(name));
        q.fieldByName(QStringLiteral("price")).setValue(price);
        q.post();
    }

    // Changes one record, deletes another and inserts a third.
    void changeThree(int insertedId)
    {
        q.edit();
        setRecord(1, "uno", Value::numeric(QStringLiteral("1.15")));
        q.next();
        q.remove();
        q.append();
        setRecord(insertedId, "four", Value());
    }

    void saveInTransaction()
    {
        connection.startTransaction();
        try {
            q.applyUpdates();
            connection.commit();
        } catch (...) {
            connection.rollback();
            throw;
        }
        q.commitUpdates();
    }
};

TEST_F(CachedUpdatesTest, ChangesAreWrittenInOneTransaction)
{
    changeThree(4);
    EXPECT_EQ(table(), "1:one:1.10 2:two:2.20 3:three");
    EXPECT_TRUE(q.updatesPending());
    saveInTransaction();
    EXPECT_EQ(table(), "1:uno:1.15 3:three 4:four");
    EXPECT_FALSE(q.updatesPending());
    q.first();
    EXPECT_EQ(q.fieldByName(QStringLiteral("name")).oldValue(), Value("uno"));
}

TEST_F(CachedUpdatesTest, FailedSaveIsRolledBackAndCanBeRetried)
{
    changeThree(3); // the key is taken
    try {
        saveInTransaction();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
    }
    EXPECT_EQ(table(), "1:one:1.10 2:two:2.20 3:three");
    ASSERT_TRUE(q.locate(QStringLiteral("name"), {Value("four")}));
    q.edit();
    q.fieldByName(QStringLiteral("id")).setValue(Value(4));
    q.post();
    saveInTransaction();
    EXPECT_EQ(table(), "1:uno:1.15 3:three 4:four");
}

TEST_F(CachedUpdatesTest, ApplyOutsideATransactionIsAllOrNothing)
{
    changeThree(3);
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(table(), "1:one:1.10 2:two:2.20 3:three");
}

struct ConcurrentCase {
    const char *otherSession;
    bool deleteHere; // else change here
};

class ConcurrentChangeTest : public CachedUpdatesTest, public ::testing::WithParamInterface<ConcurrentCase> {};

TEST_P(ConcurrentChangeTest, IsReportedNotSilentlyIgnored)
{
    PGconn *other = database.connect();
    tavolin::test::exec(other, GetParam().otherSession);
    PQfinish(other);
    if (GetParam().deleteHere) {
        q.remove();
    } else {
        q.edit();
        q.fieldByName(QStringLiteral("price")).setValue(Value(9));
        q.post();
    }
    try {
        saveInTransaction();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("the record was changed or deleted by another user"));
    }
    EXPECT_TRUE(q.updatesPending());
}

INSTANTIATE_TEST_SUITE_P(Cases, ConcurrentChangeTest,
                         ::testing::Values(ConcurrentCase{"UPDATE item SET name = 'uno' WHERE id = 1", false},
                                           ConcurrentCase{"DELETE FROM item WHERE id = 1", false},
                                           ConcurrentCase{"DELETE FROM item WHERE id = 1", true}));

TEST_F(CachedUpdatesTest, CancelRestoresRecordsAndOrder)
{
    q.last();
    q.insert(); // before "three"
    setRecord(9, "nine", Value());
    q.first();
    changeThree(4);
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << rowText(q);
    EXPECT_EQ(rows, QStringList({"1|one|1.10", "2|two|2.20", "3|three|"}));
}

TEST_F(CachedUpdatesTest, RefreshedRecordIsNotAChange)
{
    q.next();
    q.refreshRow({Value(2), Value("two, read again"), Value(QStringLiteral("2.25"))});
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Unmodified);
    q.cancelUpdates();
    EXPECT_EQ(rowText(q), QStringLiteral("2|two, read again|2.25"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("price")).type(), DataType::Numeric);

    // A record still being inserted into an empty query has nothing to refresh.
    Query empty(QStringLiteral("Data_Base"));
    empty.sql().setText(QStringLiteral("SELECT id, name, price FROM item WHERE false"));
    empty.open();
    empty.append();
    EXPECT_THROW(empty.refreshRow({Value(9), Value("nine"), Value()}), DatabaseError);
    EXPECT_EQ(empty.recordCount(), 0);
}

TEST_F(DbTest, UpdateStatementsOfOnlyCommentsKeepRecordsInMemory)
{
    Query criteria(QStringLiteral("Data_Base"));
    criteria.sql().setText(
        QStringLiteral("SELECT CAST(NULL AS varchar(2)) AS conector, CAST(NULL AS varchar(30)) AS campo\n"
                       "WHERE 1 = 0"));
    criteria.setUpdateSql({QStringLiteral("/* inserido para permitir inserir */"),
                           QStringLiteral("/* inserido para permitir alterar */"),
                           QStringLiteral("/* inserido para permitir excluir */")});
    criteria.open();
    EXPECT_TRUE(criteria.fieldByName(QStringLiteral("campo")).isNull());
    EXPECT_EQ(criteria.fieldByName(QStringLiteral("campo")).displayWidth(), 30);
    criteria.append();
    criteria.fieldByName(QStringLiteral("conector")).setValue(Value("E"));
    criteria.fieldByName(QStringLiteral("campo")).setValue(Value("nome"));
    criteria.post();
    criteria.edit(); // nothing changes: not a change to write
    criteria.post();
    criteria.applyUpdates();
    EXPECT_EQ(criteria.recordCount(), 1);
    EXPECT_EQ(rowText(criteria), QStringLiteral("E|nome"));
}

} // namespace
} // namespace tavolin::db::test
