#pragma once

#include "host_error.h"

#include <QByteArray>
#include <libpq-fe.h>

#include <vector>

// The host's own database session, handed to the module.
class HostSession {
public:
    explicit HostSession(const QByteArray &conninfo); // throws HostError (exit 1)
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    PGconn *handle() const { return conn_; }

    // Role, language settings and current company of the ERP's own session.
    void prepare(int company);

    // The hand-over rows: "*BDE*" + name, value, order. The password travels
    // only when the login used one; the module deletes the rows at once.
    void writeParameters(int language, int company);

private:
    void run(const char *sql, const std::vector<QByteArray> &params, const char *failure);
    void insert(const char *name, const QByteArray &value, int order);
    QByteArray serverName() const;

    PGconn *conn_ = nullptr;
    QByteArray password_;
};
