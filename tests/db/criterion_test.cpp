// Statements that carry a typed criterion: read-only whatever their text
// becomes, stopped at the criterion time-out with a message in the session's
// language, and leaving no advisory lock behind; inside a caller's
// transaction as outside one.
#include "db_fixture.h"

#include "platform/db/criterion.h"

#include <chrono>

using namespace tavolin::db;
using namespace tavolin::db::test;

namespace {

class Criterion : public QueryTest {
protected:
    Criterion()
    {
        exec("CREATE SEQUENCE sq; CREATE TABLE t (n integer); INSERT INTO t VALUES (1)");
        setCriterionTimeout(std::chrono::milliseconds(300));
    }
    ~Criterion() override { setCriterionTimeout(kDefaultCriterionTimeout); }

    // The SQLSTATE the statement was refused with; "" when it ran.
    QString refusal(const QString &sql)
    {
        q.close();
        q.sql().setText(sql);
        try {
            q.open();
        } catch (const DatabaseError &e) {
            return e.sqlState();
        }
        return {};
    }
    std::string advisoryLocks()
    {
        return scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()");
    }
};

} // namespace

TEST_F(Criterion, WritesAreRefusedAndTimeAndLocksAreBounded)
{
    const struct {
        const char *sql;
        const char *state; // "" when it runs
    } cases[] = {
        {"select n from t where nextval('sq') > 0", "25006"},
        {"select n from t where setval('sq', 5) > 0", "25006"},
        {"select n from t where pg_sleep(5) is not null", "57014"},
        {"select pg_advisory_lock(42), pg_sleep(5)", "57014"},
        {"select pg_advisory_lock(43)", ""},
        {"select pg_try_advisory_lock(44)", ""},
        {"select n from t where pg_advisory_lock(45) is not null", ""},
    };
    q.carryCriterion();
    // The session's own time-outs (the database's defaults) come back after each.
    const std::string sessionTimeout = scalar("SHOW statement_timeout");
    const std::string sessionLockTimeout = scalar("SHOW lock_timeout");
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in the caller's transaction" : "on its own");
        if (inTransaction)
            connection.startTransaction();
        for (const auto &c : cases) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(refusal(c.sql), QString::fromLatin1(c.state)) << c.sql;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << c.sql;
            EXPECT_EQ(advisoryLocks(), "0") << c.sql;
            EXPECT_EQ(scalar("SHOW statement_timeout"), sessionTimeout) << c.sql;
            EXPECT_EQ(scalar("SHOW lock_timeout"), sessionLockTimeout) << c.sql;
        }
        if (inTransaction) {
            EXPECT_TRUE(connection.inTransaction());
            exec("INSERT INTO t VALUES (2)");
            connection.commit();
        }
    }
    EXPECT_EQ(scalar("SELECT is_called FROM sq"), "f");
    EXPECT_EQ(scalar("SELECT string_agg(n::text, ',' ORDER BY n) FROM t"), "1,2");
}

// Once a query held criterion text, every later statement of it is one, as
// execSQL is; other queries are not.
TEST_F(Criterion, AQueryThatHeldACriterionKeepsRunningThemReadOnly)
{
    EXPECT_FALSE(q.carriesCriterion());
    q.sql().setText("select n from t where " + q.criterionSql(TypedCriterion(" nextval('sq') > 0 ")));
    EXPECT_TRUE(q.carriesCriterion());
    EXPECT_EQ(q.sql().text(), "select n from t where nextval('sq') > 0");
    EXPECT_THROW(q.open(), DatabaseError);
    q.sql().setText("select nextval('sq')");
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_THROW(q.execSQL(), DatabaseError);
    EXPECT_EQ(scalar("SELECT is_called FROM sq"), "f");

    Query other(QStringLiteral("Data_Base"));
    other.sql().setText("select nextval('sq')");
    other.open();
    EXPECT_EQ(scalar("SELECT is_called FROM sq"), "t");
    EXPECT_TRUE(TypedCriterion("  \n").isEmpty());
}

// The time-out's message, in the session's language.
TEST_F(Criterion, TheTimeOutIsToldInTheSessionsLanguage)
{
    q.carryCriterion();
    q.sql().setText("select pg_sleep(5)");
    QString raw;
    try {
        q.open();
    } catch (const DatabaseError &e) {
        raw = "ERROR:  " + e.sqlState() + ": " + e.message();
    }
    ASSERT_FALSE(raw.isEmpty());
    const struct {
        const char *language;
        const char *text;
    } cases[] = {
        {nullptr, "A consulta passou do tempo limite e foi interrompida: restrinja o critério de seleção."},
        {"1", "A consulta passou do tempo limite e foi interrompida: restrinja o critério de seleção."},
        {"2", "La consulta superó el tiempo límite y fue interrumpida: restrinja el criterio de selección."},
        {"3", "The query ran past its time limit and was stopped: narrow the selection criterion."},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM norva.norva_session");
        if (c.language)
            exec(std::string("INSERT INTO norva.norva_session (name, c_value) VALUES ('*BDE*LANGUAGE', '") +
                 c.language + "')");
        Query text(QStringLiteral("Data_Base"));
        text.sql().setText("select pkg_erro.mensagem_erro(:m) as m");
        text.paramByName("m").setValue(DataType::Text, Value(raw));
        text.open();
        EXPECT_EQ(text.field(0).asString(), QString::fromUtf8(c.text)) << (c.language ? c.language : "none");
    }
}
