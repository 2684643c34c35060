/*
 * Opens the libpq session, sets it up, and writes numbered rows into norva.norva_session. prepare
 * and writeParameters send their statements through run, which turns a refused one into a
 * HostError with exit code 1. A login password is kept at connect time and, unless empty, becomes
 * the last row.
 */
#include "host_session.h"

#include <memory>

HostSession::HostSession(const QByteArray &conninfo)
{
    conn_ = PQconnectdb(conninfo.constData());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the text. The handle is closed here because a
        // throwing constructor never reaches the destructor.
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw HostError("Could not connect to the database: " + message, 1);
    }
    if (PQconnectionUsedPassword(conn_))
        password_ = PQpass(conn_);
}

HostSession::~HostSession()
{
    PQfinish(conn_);
}

namespace {

// A conninfo value in quotes, with quotes and backslashes escaped.
QByteArray quoted(const char *value)
{
    QByteArray v(value);
    // Backslashes go first, or those added before quotes would be doubled: a'b becomes 'a\'b'.
    v.replace('\\', "\\\\").replace('\'', "\\'");
    return "'" + v + "'";
}

} // namespace

QByteArray HostSession::serverName() const
{
    // What the module needs to open a second session to the same database.
    QByteArray s = "dbname=" + quoted(PQdb(conn_));
    if (const char *host = PQhost(conn_); host && *host)
        s += " host=" + quoted(host);
    if (const char *port = PQport(conn_); port && *port)
        s += " port=" + quoted(port);
    return s;
}

void HostSession::run(const char *sql, const std::vector<QByteArray> &params, const char *failure)
{
    // These pointers borrow the bytes in params, which outlive the call. Without lengths or
    // formats, libpq reads each value as zero-terminated text.
    std::vector<const char *> values;
    for (const QByteArray &p : params)
        values.push_back(p.constData());
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexecParams(conn_, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0), &PQclear);
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw HostError(std::string(failure) + ": " + PQresultErrorMessage(r.get()), 1);
}

void HostSession::insert(const char *name, const QByteArray &value, int order)
{
    run("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)",
        {QByteArray("*BDE*") + name, value, QByteArray::number(order)}, "Could not write the session parameters");
}

void HostSession::prepare(int company)
{
    // What the ERP does for its own session before any module runs.
    const char *failure = "Could not prepare the session";
    // The role comes first, so the next two statements run with its rights.
    run("SET ROLE norva_user", {}, failure);
    run("SELECT norva.set_nls_parameters()", {}, failure);
    run("SELECT pkg_norva.set_empresa($1)", {QByteArray::number(company)}, failure);
}

void HostSession::writeParameters(int language, int company)
{
    // Pre-incremented, so the rows are numbered from 1: four without a password, five with one.
    int order = 0;
    insert("LANGUAGE", QByteArray::number(language), ++order);
    insert("DEFAULT COMPANY", QByteArray::number(company), ++order);
    insert("SERVER NAME", serverName(), ++order);
    insert("USER NAME", PQuser(conn_), ++order);
    if (!password_.isEmpty())
        insert("PASSWORD", password_, ++order);
}
