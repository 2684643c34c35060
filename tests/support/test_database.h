#pragma once

#include <libpq-fe.h>

#include <string>

namespace tavolin::test {

// A database of its own for one test, copied from a template loaded by the
// test run's fixture, dropped again when the object goes.
class TestDatabase {
public:
    enum class Content { Schema, Demo };

    explicit TestDatabase(Content content = Content::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const std::string &name() const { return name_; }
    // libpq conninfo; user defaults to the superuser "postgres".
    std::string conninfo(const std::string &user = "postgres") const;
    // A new connection the caller owns (PQfinish); throws when it fails.
    PGconn *connect(const std::string &user = "postgres") const;

    static std::string socketDir();

private:
    std::string name_;
    // Kept from construction: a database held by a static object is dropped
    // during static destruction, when the socket folder's own static may
    // already be gone.
    std::string adminConninfo_;
};

// Runs a statement on a connection and throws with the server's message on failure.
void exec(PGconn *conn, const std::string &sql);
// The first column of the first row as text ("" for NULL or no row).
std::string scalar(PGconn *conn, const std::string &sql);
// Switches the row-level security of every table with a policy on or off
// (an administrator's connection): benchmarks measure what the policies cost.
void setRowSecurity(PGconn *admin, bool on);
// A whole file (an SQL fixture) as text; throws when it cannot be read.
std::string readFile(const std::string &path);

} // namespace tavolin::test
