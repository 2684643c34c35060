#include "host_session.h"

#include <memory>

HostSession::HostSession(const QByteArray &conninfo)
{
    conn_ = PQconnectdb(conninfo.constData());
    if (PQstatus(conn_) != CONNECTION_OK)
        throw HostError("Could not connect to the database: " + std::string(PQerrorMessage(conn_)), 1);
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

void HostSession::insert(const char *name, const QByteArray &value, int order)
{
    const QByteArray fullName = QByteArray("*BDE*") + name;
    const QByteArray n = QByteArray::number(order);
    const char *values[] = {fullName.constData(), value.constData(), n.constData()};
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexecParams(conn_, "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ($1, $2, $3)", 3, nullptr,
                     values, nullptr, nullptr, 0),
        &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw HostError("Could not write the session parameters: " + std::string(PQresultErrorMessage(r.get())), 1);
}

void HostSession::run(const char *sql, const QByteArray &param)
{
    const char *values[] = {param.constData()};
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexecParams(conn_, sql, param.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0), &PQclear);
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw HostError("Could not prepare the session: " + std::string(PQresultErrorMessage(r.get())), 1);
}

void HostSession::prepare(int company)
{
    // What the ERP does for its own session before any module runs.
    run("SET ROLE norva_user");
    run("SELECT norva.set_nls_parameters()");
    run("SELECT pkg_norva.set_empresa($1)", QByteArray::number(company));
}

void HostSession::writeParameters(int language, int company)
{
    int order = 0;
    insert("LANGUAGE", QByteArray::number(language), ++order);
    insert("DEFAULT COMPANY", QByteArray::number(company), ++order);
    insert("SERVER NAME", serverName(), ++order);
    insert("USER NAME", PQuser(conn_), ++order);
    if (!password_.isEmpty())
        insert("PASSWORD", password_, ++order);
}
