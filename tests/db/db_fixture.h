#pragma once
// Each test gets a database of its own and the connection "Data_Base" on a
// session the test owns, as the module borrows the host's session.

#include "platform/db/query.h"
#include "test_database.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tavolin::db::test {

class DbTest : public ::testing::Test {
protected:
    tavolin::test::TestDatabase database;
    PGconn *session = database.connect();
    Connection connection{QStringLiteral("Data_Base")};

    DbTest() { connection.adopt(session); }
    ~DbTest() override
    {
        connection.detach();
        PQfinish(session);
    }

    void exec(const std::string &sql) { tavolin::test::exec(session, sql); }
    std::string scalar(const std::string &sql) { return tavolin::test::scalar(session, sql); }

    // Writes the cached changes and forgets them, as a save does.
    static void save(Query &q)
    {
        q.applyUpdates();
        q.commitUpdates();
    }

    // Writing the cached change must be refused: the row changed meanwhile.
    static void expectStaleRowRefused(Query &q, const char *what)
    {
        try {
            q.applyUpdates();
            ADD_FAILURE() << what << " over a stale row was written";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.isStaleRow()) << what << ": " << e.message().toStdString();
        }
    }
};

// A query on "Data_Base" for the test to fill.
class QueryTest : public DbTest {
protected:
    Query q{QStringLiteral("Data_Base")};
};

// The values of the current record, "|" between them, as a test reads them.
inline QString rowText(Query &q)
{
    QStringList parts;
    for (int i = 0; i < q.fieldCount(); ++i)
        parts << q.field(i).asString();
    return parts.join(QLatin1Char('|'));
}

} // namespace tavolin::db::test
