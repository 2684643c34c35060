#pragma once
// A one-off statement: written once, its values bound by name, run once
// and freed when the routine that made it leaves (also on failure). Every
// value travels as a parameter; the text never carries one.

#include "platform/db/query.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace tavolin::db {

class Statement {
public:
    using Values = std::initializer_list<std::pair<const char *, Value>>;

    // On the connection registered under this name.
    Statement(const QString &databaseName, const QString &sql, Values values = {});

    Query &query() { return q_; }
    Query *operator->() { return &q_; }

    // Runs the statement (again); true when it returned a row.
    bool open();
    // The first row's field, Null when there is no row; runs the statement
    // when it has not run yet.
    Value value(const QString &field);
    // The first row's first column, the same way.
    Value first();
    // Runs a statement that returns no rows; the rows it changed.
    int exec();

private:
    Query q_;

    // Whether it returned a row, running it when it has not run yet.
    bool hasRows();
};

} // namespace tavolin::db
