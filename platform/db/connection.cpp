#include "connection.h"

#include "database_error.h"
#include "params.h"
#include "query.h"
#include "sql_parser.h"

#include <algorithm>
#include <cstdlib>

namespace tavolin::db {

namespace {

std::vector<Connection *> &registry()
{
    static std::vector<Connection *> connections;
    return connections;
}

QString lostMessage(const QString &reason)
{
    return QStringLiteral("the connection to the database was lost: %1").arg(reason);
}

QString field(const PGresult *result, int code)
{
    return result ? QString::fromUtf8(PQresultErrorField(result, code)) : QString();
}

struct Keywords {
    std::vector<QByteArray> names;
    std::vector<QByteArray> values;

    void set(const QByteArray &name, const QByteArray &value)
    {
        names.push_back(name);
        values.push_back(value);
    }
    std::vector<const char *> pointers(const std::vector<QByteArray> &of) const
    {
        std::vector<const char *> p;
        for (const QByteArray &s : of)
            p.push_back(s.constData());
        p.push_back(nullptr);
        return p;
    }
};

bool isLibpqKeyword(const QByteArray &name)
{
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconndefaults(), &PQconninfoFree);
    for (const PQconninfoOption *o = options.get(); o && o->keyword; ++o)
        if (name == o->keyword)
            return true;
    return false;
}

// Keyword arrays rather than a conninfo string: no value needs quoting.
Keywords loginKeywords(const QStringList &lines)
{
    Keywords k;
    k.set("client_encoding", "UTF8");
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        const QByteArray value = line.section(QLatin1Char('='), 1).toUtf8();
        if (name == QLatin1String("SERVER NAME"))
            k.set("dbname", value);
        else if (name == QLatin1String("USER NAME"))
            k.set("user", value);
        else if (name == QLatin1String("PASSWORD"))
            k.set("password", value);
        else if (isLibpqKeyword(name.toLower().toUtf8()))
            k.set(name.toLower().toUtf8(), value);
    }
    return k;
}

} // namespace

Connection::Connection(const QString &databaseName) : databaseName_(databaseName)
{
    if (find(databaseName))
        throw DatabaseError(QStringLiteral("a connection named '%1' already exists").arg(databaseName));
    registry().push_back(this);
}

Connection::~Connection()
{
    disconnect();
    std::erase(registry(), this);
}

Connection *Connection::find(const QString &databaseName)
{
    for (Connection *c : registry())
        if (c->databaseName_.compare(databaseName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

Connection &Connection::byName(const QString &databaseName)
{
    if (Connection *c = find(databaseName))
        return *c;
    throw DatabaseError(QStringLiteral("no connection named '%1'").arg(databaseName));
}

PGconn *Connection::handle() const
{
    if (!handle_)
        throw DatabaseError(QStringLiteral("connection '%1' is not connected").arg(databaseName_));
    return handle_;
}

void Connection::adopt(PGconn *handle)
{
    disconnect();
    handle_ = handle;
    owned_ = false;
}

PGconn *Connection::detach()
{
    PGconn *h = handle_;
    handle_ = nullptr;
    owned_ = false;
    return h;
}

void Connection::connect()
{
    disconnect();
    const Keywords k = loginKeywords(params_);
    PGconn *h = PQconnectdbParams(k.pointers(k.names).data(), k.pointers(k.values).data(), 1);
    if (PQstatus(h) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(h)).trimmed();
        PQfinish(h);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    handle_ = h;
    owned_ = true;
    if (!afterConnect_)
        return;
    try {
        afterConnect_(*this);
    } catch (...) {
        disconnect();
        throw;
    }
}

void Connection::disconnect()
{
    closeDatasets();
    if (owned_ && handle_)
        PQfinish(handle_);
    detach();
}

QString Connection::param(const QString &name) const
{
    for (const QString &line : params_)
        if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1);
    return {};
}

void Connection::closeDatasets()
{
    const std::vector<Query *> open = openQueries_;
    for (Query *q : open)
        q->close();
}

void Connection::attach(Query *query)
{
    openQueries_.push_back(query);
}

void Connection::release(Query *query)
{
    std::erase(openQueries_, query);
}

bool Connection::inTransaction() const
{
    if (!handle_)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(handle_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Connection::startTransaction()
{
    if (inTransaction())
        throw DatabaseError(QStringLiteral("a transaction is already active on '%1'").arg(databaseName_));
    run("BEGIN");
}

// The server answers COMMIT of an aborted transaction by rolling it back,
// without an error: that must not pass for a commit.
void Connection::commit()
{
    const bool aborted = PQtransactionStatus(handle()) == PQTRANS_INERROR;
    run("COMMIT");
    if (aborted)
        throw DatabaseError(QStringLiteral("the transaction had failed and was rolled back"), QStringLiteral("25P02"));
}

void Connection::rollback()
{
    run("ROLLBACK");
}

void Connection::execute(const QString &sql)
{
    execute(parseSql(sql), BoundValues());
}

// A read-only statement runs in a read-only transaction of its own, or
// inside the caller's under a read-only savepoint, and is rolled back after:
// the caller's transaction goes on as it was, able to write again.
ResultPtr Connection::execute(const ParsedSql &sql, const BoundValues &values, Access access)
{
    if (sql.onlyComments)
        return {};
    try {
        return executeOnce(sql, values, access);
    } catch (const DatabaseError &e) {
        if (!e.isLockWait() || !endAbandonedLocks())
            throw;
    }
    return executeOnce(sql, values, access);
}

// A wait for a lock failed (the purchase's own lock, or any statement's lock
// time-out). A login may hold a lock for good (it may turn its own time-outs
// off): the server ends such holders past the database's limits, and the
// statement waits once more when it ended one. The call runs under the same
// savepoint rule as any statement, so it leaves the caller's transaction as
// it was.
bool Connection::endAbandonedLocks()
{
    static const ParsedSql watchdog = parseSql(QStringLiteral("select norva.encerra_travas_abandonadas()"));
    try {
        ResultPtr r = executeOnce(watchdog, BoundValues(), Access::ReadWrite);
        return std::atoi(PQgetvalue(r.get(), 0, 0)) > 0;
    } catch (const DatabaseError &) {
        return false; // the lock wait's own error is the one to report
    }
}

ResultPtr Connection::executeOnce(const ParsedSql &sql, const BoundValues &values, Access access)
{
    PGconn *h = session();
    const bool guarded = inTransaction();
    const bool readOnly = access == Access::ReadOnly;
    if (guarded)
        run(readOnly ? "SAVEPOINT tavolin_statement; SET LOCAL transaction_read_only = on"
                     : "SAVEPOINT tavolin_statement");
    else if (readOnly)
        run("BEGIN READ ONLY");
    const char *undo = guarded ? "ROLLBACK TO SAVEPOINT tavolin_statement; RELEASE SAVEPOINT tavolin_statement"
                               : "ROLLBACK";
    ResultPtr r(PQexecParams(h, sql.text.toUtf8().constData(), values.count(), values.types.data(),
                             values.values.data(), values.lengths.data(), values.formats.data(), 0));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // Released too, so that a long transaction with many refused
        // statements does not nest one savepoint deeper for each.
        if ((guarded || readOnly) && PQstatus(h) == CONNECTION_OK)
            PQclear(PQexec(h, undo));
        fail(r.get());
    }
    // A statement may have ended the transaction itself.
    if ((guarded || readOnly) && PQtransactionStatus(h) == PQTRANS_INTRANS)
        run(readOnly ? undo : "RELEASE SAVEPOINT tavolin_statement");
    return r;
}

PGconn *Connection::session()
{
    restoreLostSession();
    return handle();
}

// A session the server ended (a terminated backend, a network failure) is
// logged in again on the same handle with the same login (PQreset): the host,
// whose handle an adopted session is, gets its session back as well, and no
// password passes through the module. The new session is then set up as the
// lost one was. The lost session took its open transaction with it, so no
// statement of a unit of work that was open then may run on the new session
// (it would write half of that work): the session comes back once every such
// unit has ended, that is, before the user's next action.
void Connection::restoreLostSession()
{
    if (!handle_ || settingUp_)
        return;
    if (PQstatus(handle_) == CONNECTION_BAD) {
        if (openUnits_ > 0)
            return; // the statement fails as lost; the unit ends
        PQreset(handle_);
        if (PQstatus(handle_) != CONNECTION_OK)
            throw DatabaseError(lostMessage(QString::fromUtf8(PQerrorMessage(handle_)).trimmed()),
                                QStringLiteral("08006"));
        setUpPending_ = true;
    }
    if (!setUpPending_)
        return;
    // The set-up is transactional (SET ROLE, settings): never inside a unit.
    if (inTransaction())
        throw DatabaseError(lostMessage(QStringLiteral("the new session is not set up yet")), QStringLiteral("08006"));
    const auto &step = owned_ && !afterReconnect_ ? afterConnect_ : afterReconnect_;
    settingUp_ = true;
    try {
        if (step)
            step(*this);
    } catch (...) {
        settingUp_ = false;
        throw;
    }
    settingUp_ = false;
    setUpPending_ = false;
}

void Connection::run(const char *sql)
{
    ResultPtr r(PQexec(session(), sql));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(r.get());
}

void Connection::fail(const PGresult *result) const
{
    QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(handle_)).trimmed();
    QString sqlState = field(result, PG_DIAG_SQLSTATE);
    if (PQstatus(handle_) == CONNECTION_BAD) {
        message = lostMessage(message);
        if (sqlState.isEmpty())
            sqlState = QStringLiteral("08006");
    }
    throw DatabaseError(message, sqlState, field(result, PG_DIAG_MESSAGE_DETAIL));
}

} // namespace tavolin::db
