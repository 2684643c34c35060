#pragma once
// How a query's cached changes are written: one statement per kind of
// change, run once per changed record. ":FIELD" is the record's value now,
// ":OLD_FIELD" its value as read. A statement of only comments writes
// nothing, for records kept in memory alone.

#include <QMap>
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

// The statements of a dataset that writes one table, from the table, its key
// and the columns each kind of change writes. A column takes the value of the
// field of its name unless `values` gives it another (":OTHER_FIELD", or an
// expression the server works out). The modify and the delete find the row by
// the key's values as read and go through the stale-row check on that table
// and key, so the dataset reads the row version; a declaration that only
// inserts needs none. A dataset kept in memory, read only or written through a
// server routine sets its UpdateSql by hand instead.
//
// The application's logins hold no right to delete from a table (it would let
// them lock it whole): a row read is deleted by the table's owner-rights
// routine, called with the key as read and the version read, which answers
// whether it deleted the row; a row another user changed since is left, and
// the delete is refused as stale.
struct TableWrite {
    QString table;                      // schema-qualified
    QStringList keyFields;              // fields named as the table's key columns
    QStringList insertColumns = {};     // none: rows are not added here
    QStringList modifyColumns = {};     // none: rows are not changed here
    QString deleteRoutine = {};         // schema-qualified; none: rows are not deleted here
    QMap<QString, QString> values = {}; // column -> value, where not ":COLUMN"
    QString tag = {};                   // a comment every statement carries, "/*...*/"

    UpdateSql statements() const;
};

// The name itself, when it is a plain (optionally schema-qualified) SQL name;
// names reach statements as text, so anything else is refused.
const QString &plainSqlName(const QString &name);

} // namespace tavolin::db
