#include "test_database.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace tavolin::test {

namespace {

std::string readSocketFile()
{
    const char *file = std::getenv("TAVOLIN_PG_SOCKET_FILE");
    if (!file)
        throw std::runtime_error("TAVOLIN_PG_SOCKET_FILE is not set: run the tests through ctest");
    std::ifstream in(file);
    std::string dir;
    if (!std::getline(in, dir) || dir.empty())
        throw std::runtime_error(std::string("no database socket in ") + file + ": did the pg_start fixture run?");
    return dir;
}

PGconn *open(const std::string &conninfo)
{
    PGconn *c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("connection failed: " + msg);
    }
    return c;
}

std::string adminConninfo()
{
    return "host=" + TestDatabase::socketDir() + " dbname=postgres user=postgres";
}

} // namespace

std::string TestDatabase::socketDir()
{
    static const std::string dir = readSocketFile();
    return dir;
}

TestDatabase::TestDatabase(Content content) : adminConninfo_(adminConninfo())
{
    static std::atomic<int> counter{0};
    name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    const char *tmpl = content == Content::Demo ? "tavolin_demo_tmpl" : "tavolin_tmpl";
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(open(adminConninfo_), &PQfinish);
    exec(admin.get(), "CREATE DATABASE " + name_ + " TEMPLATE " + tmpl + " STRATEGY FILE_COPY");
    // A copy takes neither the template's privileges nor its settings: the
    // database's own defences are applied as the loader applies them.
    std::unique_ptr<PGconn, decltype(&PQfinish)> copy(open(conninfo()), &PQfinish);
    exec(copy.get(), "SELECT norva_privado.protege_banco()");
}

TestDatabase::~TestDatabase()
{
    try {
        std::unique_ptr<PGconn, decltype(&PQfinish)> admin(open(adminConninfo_), &PQfinish);
        exec(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
        // The cluster goes away with the test run anyway.
    }
}

std::string TestDatabase::conninfo(const std::string &user) const
{
    return "host=" + socketDir() + " dbname=" + name_ + " user=" + user;
}

PGconn *TestDatabase::connect(const std::string &user) const
{
    return open(conninfo(user));
}

void exec(PGconn *conn, const std::string &sql)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn, sql.c_str()), &PQclear);
    auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("statement failed: " + sql + ": " + PQresultErrorMessage(r.get()));
}

std::string scalar(PGconn *conn, const std::string &sql)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn, sql.c_str()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error("query failed: " + sql + ": " + PQresultErrorMessage(r.get()));
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return PQgetvalue(r.get(), 0, 0);
}

void setRowSecurity(PGconn *admin, bool on)
{
    exec(admin, std::string("DO $$ DECLARE t regclass; BEGIN"
                            " FOR t IN SELECT DISTINCT polrelid::regclass FROM pg_policy LOOP"
                            " EXECUTE format('ALTER TABLE %s ") +
                    (on ? "ENABLE" : "DISABLE") +
                    " ROW LEVEL SECURITY', t); END LOOP; END $$");
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tavolin::test
