#include "platform/db/criterion.h"

#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <algorithm>
#include <atomic>

namespace tavolin::db {

namespace {

std::atomic<long long> timeoutMs{kDefaultCriterionTimeout.count()};

} // namespace

void setCriterionTimeout(std::chrono::milliseconds timeout)
{
    timeoutMs = (timeout.count() > 0 ? timeout : kDefaultCriterionTimeout).count();
}

std::chrono::milliseconds criterionTimeout()
{
    return std::chrono::milliseconds(timeoutMs.load());
}

QString Query::criterionSql(const TypedCriterion &criterion)
{
    carryCriterion();
    return criterion.text_.trimmed();
}

// The time-out is a session setting for the length of the statement: a
// transaction-local one would not outlive the read-only transaction that
// opens inside execute, nor reach it. Session advisory locks survive the
// rollback that ends a read-only statement, so they are released after it.
//
// A wait for a lock ends before the statement's time-out, at half of it (or
// the session's own lock time-out, when shorter), as a lock time-out: execute
// then ends an abandoned holder, as for any statement, and waits once more.
ResultPtr Connection::executeCriterion(const ParsedSql &sql, const BoundValues &values)
{
    if (sql.onlyComments)
        return {};
    const long long limit = criterionTimeout().count();
    execute(QStringLiteral("SET statement_timeout = %1").arg(limit));
    execute(QStringLiteral("SELECT set_config('lock_timeout', (extract(epoch FROM least(\n"
                           "         nullif(current_setting('lock_timeout')::interval, interval '0'),\n"
                           "         interval '%1 ms')) * 1000)::bigint::text, false)")
                .arg(std::max(limit / 2, 1LL)));
    auto restore = [this] {
        if (PQstatus(handle()) == CONNECTION_OK)
            PQclear(PQexec(handle(), "RESET statement_timeout; RESET lock_timeout; SELECT pg_advisory_unlock_all()"));
    };
    try {
        ResultPtr r = execute(sql, values, Access::ReadOnly);
        restore();
        return r;
    } catch (...) {
        restore();
        throw;
    }
}

} // namespace tavolin::db
