#include "db_fixture.h"

namespace tavolin::db::test {
namespace {

// Ends the session from another one, as an administrator or a network failure
// would, and waits until it is gone.
void terminate(tavolin::test::TestDatabase &database, PGconn *session)
{
    PGconn *other = database.connect();
    tavolin::test::exec(other, "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(session)) + ", 5000)");
    PQfinish(other);
}

int insertedRows(PGconn *session)
{
    return std::stoi(tavolin::test::scalar(session, "SELECT count(*) FROM t"));
}

TEST_F(DbTest, ConnectionsAreFoundByNameIgnoringCase)
{
    EXPECT_EQ(Connection::find(QStringLiteral("data_BASE")), &connection);
    EXPECT_EQ(Connection::find(QStringLiteral("dbAnexo")), nullptr);
    Connection anexo(QStringLiteral("dbAnexo"));
    EXPECT_EQ(&Connection::byName(QStringLiteral("DBANEXO")), &anexo);
    EXPECT_THROW(Connection(QStringLiteral("DATA_BASE")), DatabaseError);
}

TEST_F(DbTest, BorrowedSessionIsNeverSetUpOrClosed)
{
    bool setUp = false;
    PGconn *own = database.connect();
    {
        Connection borrowed(QStringLiteral("Borrowed"));
        borrowed.setAfterConnect([&](Connection &) { setUp = true; });
        borrowed.adopt(own);
        EXPECT_EQ(borrowed.detach(), own);
        borrowed.adopt(own);
        Query q(QStringLiteral("borrowed"));
        q.sql().setText(QStringLiteral("SELECT 1 AS one"));
        q.open();
        borrowed.disconnect();
        EXPECT_FALSE(q.isOpen());
        borrowed.adopt(own);
    } // destroyed while holding it
    EXPECT_FALSE(setUp);
    EXPECT_EQ(PQstatus(own), CONNECTION_OK);
    EXPECT_EQ(tavolin::test::scalar(own, "SELECT 7"), "7");
    PQfinish(own);
}

TEST_F(DbTest, ConnectLogsInWithParameterLinesAndSetsTheSessionUp)
{
    Connection anexo(QStringLiteral("dbAnexo"));
    anexo.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo()),
                     QStringLiteral("USER NAME=postgres"), QStringLiteral("application_name=it's a \\ test"),
                     QStringLiteral("DEFAULT COMPANY=12")});
    QString companyAtSetUp;
    anexo.setAfterConnect([&](Connection &c) {
        companyAtSetUp = c.param(QStringLiteral("default company"));
        c.execute(QStringLiteral("SET application_name TO 'set up'"));
    });
    anexo.connect();
    EXPECT_EQ(companyAtSetUp, QStringLiteral("12"));
    Query q(QStringLiteral("dbanexo"));
    q.sql().setText(QStringLiteral("SELECT current_database() AS db, current_setting('application_name') AS app"));
    q.open();
    EXPECT_EQ(rowText(q), QString::fromStdString(database.name()) + QStringLiteral("|set up"));

    anexo.setAfterConnect({});
    anexo.connect();
    q.open();
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("it's a \\ test"));
}

TEST_F(DbTest, FailedLoginReportsTheServersMessage)
{
    Connection anexo(QStringLiteral("dbAnexo"));
    anexo.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.conninfo()),
                     QStringLiteral("USER NAME=nobody_here")});
    try {
        anexo.connect();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("nobody_here"))) << e.what();
    }
    EXPECT_FALSE(anexo.isConnected());
}

TEST_F(DbTest, FailedStatementLeavesTheTransactionUsable)
{
    exec("CREATE TABLE t (id int PRIMARY KEY)");
    Query insert(QStringLiteral("Data_Base"));
    insert.sql().setText(QStringLiteral("INSERT INTO t VALUES (:id)"));
    connection.startTransaction();
    EXPECT_THROW(connection.startTransaction(), DatabaseError);
    insert.paramByName(QStringLiteral("id")).setValue(Value(1));
    EXPECT_EQ(insert.execSQL(), 1);
    try {
        insert.execSQL();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        EXPECT_FALSE(e.detail().isEmpty());
    }
    // The failed statement's savepoint is gone with it: nothing is left nested.
    std::unique_ptr<PGresult, decltype(&PQclear)> leftover(
        PQexec(session, "SAVEPOINT probe; RELEASE SAVEPOINT tavolin_statement"), &PQclear);
    EXPECT_EQ(PQresultStatus(leftover.get()), PGRES_FATAL_ERROR);
    PQclear(PQexec(session, "ROLLBACK TO SAVEPOINT probe"));
    insert.paramByName(QStringLiteral("id")).setValue(Value(2));
    EXPECT_EQ(insert.execSQL(), 1);
    EXPECT_TRUE(connection.inTransaction());
    connection.commit();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(insertedRows(session), 2);
}

TEST_F(DbTest, TransactionStateIsReadFromTheSession)
{
    exec("CREATE TABLE t (id int)");
    connection.startTransaction();
    exec("INSERT INTO t VALUES (1)");
    connection.execute(QStringLiteral("COMMIT")); // as server code may do
    EXPECT_FALSE(connection.inTransaction());
    connection.startTransaction();
    connection.rollback();
    EXPECT_EQ(insertedRows(session), 1);

    // A transaction the session aborted (the host shares it) cannot be
    // committed: the server rolls it back, and that must not pass for a commit.
    connection.startTransaction();
    exec("INSERT INTO t VALUES (2)");
    PQclear(PQexec(session, "SELECT 1/0"));
    EXPECT_THROW(connection.commit(), DatabaseError);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(insertedRows(session), 1);
}

TEST_F(DbTest, TransactionGuardOwnsOnlyATransactionItStarted)
{
    exec("CREATE TABLE t (n int)");
    const struct {
        const char *what;
        bool callerHolds, fails;
        int rowsAfterGuard;
    } cases[] = {
        {"own, committed", false, false, 1},
        {"own, exception", false, true, 0},
        {"joined, committed", true, false, 1},
        {"joined, exception", true, true, 1}, // the caller's transaction goes on
    };
    for (const auto &c : cases) {
        exec("DELETE FROM t");
        if (c.callerHolds)
            connection.startTransaction();
        try {
            TransactionGuard transaction(connection);
            EXPECT_EQ(transaction.owns(), !c.callerHolds) << c.what;
            connection.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
            if (c.fails)
                throw std::runtime_error("refused");
            transaction.commit();
        } catch (const std::runtime_error &) {
        }
        EXPECT_EQ(connection.inTransaction(), c.callerHolds) << c.what;
        EXPECT_EQ(insertedRows(session), c.rowsAfterGuard) << c.what;
        if (c.callerHolds)
            connection.rollback();
    }
}

TEST_F(DbTest, DroppedConnectionIsAClearError)
{
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT 1 AS one"));
    PGconn *other = database.connect();
    tavolin::test::exec(other, "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(session)) + ")");
    PQfinish(other);
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("the connection to the database was lost"))) << e.what();
        EXPECT_FALSE(e.sqlState().isEmpty());
    }
}

// The next statement after a lost session logs in again on the same handle
// and sets the new session up before it runs.
TEST_F(DbTest, LostSessionIsReestablishedAndSetUpBeforeTheNextStatement)
{
    int setUps = 0;
    connection.setAfterReconnect([&](Connection &c) {
        ++setUps;
        c.execute(QStringLiteral("SET application_name TO 'restored'"));
    });
    const int before = PQbackendPID(session);
    terminate(database, session);
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT current_setting('application_name') AS app"));
    try {
        q.open();
        ADD_FAILURE() << "a lost session passed unnoticed";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.what();
    }
    EXPECT_EQ(setUps, 0);
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("restored"));
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(connection.handle(), session);
    EXPECT_NE(PQbackendPID(session), before);
    q.open();
    EXPECT_EQ(setUps, 1);
}

// A unit of work that lost its session writes nothing on the new one: its
// later statements fail too, even when one failure is swallowed, and the
// session comes back only when the unit has ended.
TEST_F(DbTest, UnitOfWorkThatLostItsSessionWritesNothingAfterwards)
{
    exec("CREATE TABLE t (v integer)");
    auto insert = [](int v) {
        Query q(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("INSERT INTO t VALUES (:v)"));
        q.paramByName(QStringLiteral("v")).setValue(Value(v));
        q.execSQL();
    };
    try {
        TransactionGuard unit(connection);
        insert(1);
        terminate(database, session);
        try {
            insert(2);
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.what();
        }
        insert(3);
        unit.commit();
        ADD_FAILURE() << "the unit went on on a new session";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.what();
    }
    insert(4);
    EXPECT_EQ(scalar("SELECT string_agg(v::text, ',') FROM t"), "4");
}

} // namespace
} // namespace tavolin::db::test
