#pragma once
// How a query's cached changes are written: one statement per kind of
// change, run once per changed record. ":FIELD" is the record's value now,
// ":OLD_FIELD" its value as read. A statement of only comments writes
// nothing, for records kept in memory alone.

#include <QString>
#include <QStringList>

#include <optional>

namespace tavolin::db {

// The stale-row check: no write may undo a change another session made
// after the record was read. The query reads the written table's row
// version ("cast(t.xmin as text) as row_version"); before a cached record
// is changed or deleted, its row is locked and must still have the version
// read, or the write is refused with the stale-row error. After each write
// the record takes the row's new version, so it can be saved again.
struct StaleRowCheck {
    QString table;         // schema-qualified name of the written table
    QStringList keyFields; // fields named as the table's key columns
    QString versionField = QStringLiteral("ROW_VERSION");
};

struct UpdateSql {
    QString insertSql;
    QString modifySql;
    QString deleteSql;
    std::optional<StaleRowCheck> staleCheck = std::nullopt;
};

} // namespace tavolin::db
