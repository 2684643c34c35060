#include "db_fixture.h"

#include <chrono>
#include <functional>
#include <thread>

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

// Two sessions read the same rows; each writes only what it changed, and a
// write over a row the other changed since it was read is refused.
class StaleRowTest : public DbTest {
protected:
    PGconn *otherSession = database.connect();
    Connection other{QStringLiteral("Other")};
    Query mine{QStringLiteral("Data_Base")};
    Query theirs{QStringLiteral("Other")};

    StaleRowTest()
    {
        other.adopt(otherSession);
        exec("CREATE TABLE item (id int PRIMARY KEY, name text NOT NULL, flag int NOT NULL DEFAULT 0);"
             "INSERT INTO item VALUES (1, 'one', 0), (2, 'two', 0)");
        for (Query *q : {&mine, &theirs}) {
            q->sql().setText(QStringLiteral("SELECT id, name, flag, cast(xmin as text) AS row_version FROM item "
                                            "ORDER BY id"));
            // Every column from the old copy, matched on the key only: without
            // the check this would undo the other session's change.
            q->setUpdateSql({QStringLiteral("INSERT INTO item (id, name, flag) VALUES (:id, :name, :flag)"),
                             QStringLiteral("UPDATE item SET name = :name, flag = :flag WHERE id = :OLD_id"),
                             QStringLiteral("DELETE FROM item WHERE id = :OLD_id"),
                             StaleRowCheck{QStringLiteral("public.item"), {QStringLiteral("id")}}});
            q->open();
        }
    }
    ~StaleRowTest() override
    {
        other.detach();
        PQfinish(otherSession);
    }

    static void set(Query &q, const char *field, const Value &value)
    {
        q.edit();
        q.fieldByName(QLatin1String(field)).setValue(value);
        q.post();
    }
    std::string table()
    {
        return scalar("SELECT string_agg(concat_ws(':', id, name, flag), ' ' ORDER BY id) FROM item");
    }
};

TEST_F(StaleRowTest, AStaleSaveIsRefusedAndNothingIsLost)
{
    set(theirs, "flag", Value(1));
    save(theirs);
    ASSERT_EQ(table(), "1:one:1 2:two:0");

    const struct {
        const char *what;
        std::function<void(Query &)> change;
    } cases[] = {
        {"modify", [](Query &q) { set(q, "name", Value("uno")); }},
        {"delete", [](Query &q) { q.remove(); }},
    };
    for (const auto &c : cases) {
        mine.first();
        c.change(mine);
        expectStaleRowRefused(mine, c.what);
        EXPECT_FALSE(connection.inTransaction()) << c.what;
        EXPECT_EQ(table(), "1:one:1 2:two:0") << c.what;
        EXPECT_TRUE(mine.updatesPending()) << c.what;
        mine.cancelUpdates();
    }

    // Read again, the same change goes through and keeps the other's tick.
    mine.close();
    mine.open();
    set(mine, "name", Value("uno"));
    save(mine);
    EXPECT_EQ(table(), "1:uno:1 2:two:0");
}

TEST_F(StaleRowTest, ARecordSavedOrInsertedHereCanBeSavedAgain)
{
    set(mine, "name", Value("uno"));
    save(mine);
    set(mine, "name", Value("um"));
    save(mine);
    mine.append();
    mine.fieldByName(QStringLiteral("id")).setValue(Value(3));
    mine.fieldByName(QStringLiteral("name")).setValue(Value("three"));
    mine.fieldByName(QStringLiteral("flag")).setValue(Value(0));
    mine.post();
    save(mine);
    set(mine, "flag", Value(1));
    save(mine);
    EXPECT_EQ(table(), "1:um:0 2:two:0 3:three:1");
    // The other session's copy of row 1 is stale now; row 2 is not.
    theirs.moveTo(1);
    set(theirs, "flag", Value(1));
    save(theirs);
    theirs.first();
    theirs.remove();
    EXPECT_THROW(theirs.applyUpdates(), DatabaseError);
    EXPECT_EQ(table(), "1:um:0 2:two:1 3:three:1");
}

TEST_F(StaleRowTest, AWriterStillInItsTransactionIsWaitedForThenSeen)
{
    tavolin::test::exec(otherSession, "BEGIN; UPDATE item SET flag = 1 WHERE id = 1");
    set(mine, "name", Value("uno"));
    // The writer commits only once this session is seen waiting for its
    // row lock (pg_locks is read live, unlike pg_stat_activity inside a
    // transaction), so a save that did not wait is caught.
    const std::string myPid = scalar("SELECT pg_backend_pid()");
    bool waited = false;
    std::thread commitLater([this, &myPid, &waited] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!waited && std::chrono::steady_clock::now() < giveUp) {
            waited = tavolin::test::scalar(otherSession, "SELECT count(*) FROM pg_locks WHERE NOT granted AND pid = " +
                                                             myPid) != "0";
            if (!waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        tavolin::test::exec(otherSession, "COMMIT");
    });
    EXPECT_THROW(mine.applyUpdates(), DatabaseError);
    commitLater.join();
    EXPECT_TRUE(waited);
    EXPECT_EQ(table(), "1:one:1 2:two:0");
}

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
