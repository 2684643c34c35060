#pragma once
// How a query's cached changes are written: one statement per kind of
// change, run once per changed record. ":FIELD" is the record's value now,
// ":OLD_FIELD" its value as read. A statement of only comments writes
// nothing, for records kept in memory alone.

#include <QString>

namespace tavolin::db {

struct UpdateSql {
    QString insertSql;
    QString modifySql;
    QString deleteSql;
};

} // namespace tavolin::db
