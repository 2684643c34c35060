#pragma once
// A database connection the module's queries find by its database name
// ("Data_Base", "dbAnexo"). It either owns a session it opened itself,
// after which the after-connect step sets the session up (role, language,
// company), or it borrows the host's session, which it never logs into,
// sets up or closes.

#include "pg_result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tavolin::db {

struct ParsedSql;
struct BoundValues;
class Query;

class Connection {
public:
    explicit Connection(const QString &databaseName);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Looked up ignoring case; find gives nullptr, byName throws.
    static Connection *find(const QString &databaseName);
    static Connection &byName(const QString &databaseName);

    const QString &databaseName() const { return databaseName_; }
    bool isConnected() const { return handle_ != nullptr; }
    // Throws when not connected.
    PGconn *handle() const;

    // Borrows a session: no login, no after-connect step.
    void adopt(PGconn *handle);
    // Gives a borrowed (or owned) session back without closing it.
    PGconn *detach();
    // Logs in with the parameter lines, then runs the after-connect step.
    void connect();
    // Closes the datasets, and the session when this connection opened it.
    void disconnect();

    // "NAME=value" lines. "SERVER NAME" (a database name, or a libpq
    // connection string or URI), "USER NAME" and "PASSWORD", and any libpq
    // keyword, are used to log in; the rest is for the after-connect step.
    const QStringList &params() const { return params_; }
    void setParams(const QStringList &lines) { params_ = lines; }
    // The value of the line with that name (ignoring case), or "".
    QString param(const QString &name) const;
    void setAfterConnect(std::function<void(Connection &)> step) { afterConnect_ = std::move(step); }
    // Sets a re-established session up as the lost one was (role, settings,
    // company); see restoreLostSession.
    void setAfterReconnect(std::function<void(Connection &)> step) { afterReconnect_ = std::move(step); }

    void closeDatasets();

    // Refused while a transaction is active.
    void startTransaction();
    void commit();
    void rollback();
    // Read from the session itself: server code may have ended the transaction.
    bool inTransaction() const;

    // ReadOnly: the server refuses any write the statement tries, and the
    // statement leaves nothing behind (SQL typed by a user runs so).
    enum class Access { ReadWrite, ReadOnly };
    // One statement; inside a transaction under a savepoint, so that a
    // failure leaves the transaction usable. Null for a statement of only
    // comments.
    ResultPtr execute(const ParsedSql &sql, const BoundValues &values, Access access = Access::ReadWrite);
    // A statement without parameters (session set-up, transaction control).
    void execute(const QString &sql);
    // A statement that carries a typed criterion: read-only, under the
    // criterion time-out, advisory locks released after (criterion.cpp).
    ResultPtr executeCriterion(const ParsedSql &sql, const BoundValues &values);

private:
    friend class Query;
    friend class TransactionGuard;
    void attach(Query *query);
    void release(Query *query);

    QString databaseName_;
    PGconn *handle_ = nullptr;
    bool owned_ = false;
    QStringList params_;
    std::function<void(Connection &)> afterConnect_;
    std::function<void(Connection &)> afterReconnect_;
    std::vector<Query *> openQueries_;
    // Units of work (transaction guards) alive on this connection.
    int openUnits_ = 0;
    // A re-established session whose set-up has not completed yet.
    bool setUpPending_ = false;
    bool settingUp_ = false;

    ResultPtr executeOnce(const ParsedSql &sql, const BoundValues &values, Access access);
    bool endAbandonedLocks();
    PGconn *session();
    void restoreLostSession();
    void run(const char *sql);
    [[noreturn]] void fail(const PGresult *result) const;
};

} // namespace tavolin::db
