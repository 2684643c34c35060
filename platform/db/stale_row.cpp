// The stale-row check of a query's cached changes (see StaleRowCheck).
#include "query.h"

namespace tavolin::db {

namespace {

// "from T where k1 = :[OLD_]k1 and ..." over the check's key fields.
QString rowOf(const StaleRowCheck &check, const QString &prefix)
{
    QStringList keys;
    for (const QString &key : check.keyFields)
        keys << plainSqlName(key) + QStringLiteral(" = :") + prefix + key;
    if (keys.isEmpty())
        throw DatabaseError(QStringLiteral("stale-row check of %1 names no key").arg(check.table));
    return QStringLiteral(" from ") + plainSqlName(check.table) + QStringLiteral(" where ") +
           keys.join(QStringLiteral(" and "));
}

} // namespace

void Query::lockUnchangedRow(const RecordCache::Change &change)
{
    if (!updateSql_->staleCheck)
        return;
    const StaleRowCheck &check = *updateSql_->staleCheck;
    const ParsedSql sql = parseSql(QStringLiteral("select 1") + rowOf(check, QStringLiteral("OLD_")) +
                                   QStringLiteral(" and cast(xmin as text) = :OLD_") +
                                   plainSqlName(check.versionField) + QStringLiteral(" for update"));
    ResultPtr r = connection().execute(sql, bindRecord(sql, change));
    if (PQntuples(r.get()) == 0)
        throw DatabaseError::staleRow();
}

void Query::stampRowVersion(const RecordCache::Change &change)
{
    if (!updateSql_->staleCheck)
        return;
    const StaleRowCheck &check = *updateSql_->staleCheck;
    const ParsedSql sql = parseSql(QStringLiteral("select cast(xmin as text)") + rowOf(check, QString()));
    ResultPtr r = connection().execute(sql, bindRecord(sql, change));
    const Field &version = fieldByName(check.versionField);
    records_.stamp(change.id, version.index(),
                   PQntuples(r.get()) == 0 ? Value() : Value(QString::fromUtf8(PQgetvalue(r.get(), 0, 0))));
}

} // namespace tavolin::db
