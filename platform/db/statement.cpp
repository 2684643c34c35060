#include "platform/db/statement.h"

namespace tavolin::db {

Statement::Statement(const QString &databaseName, const QString &sql, Values values) : q_(databaseName)
{
    q_.sql().setText(sql);
    for (const auto &[name, value] : values)
        q_.paramByName(QLatin1String(name)).setValue(value);
}

bool Statement::open()
{
    q_.close();
    q_.open();
    return !q_.isEmpty();
}

bool Statement::hasRows()
{
    if (!q_.isOpen())
        open();
    return !q_.isEmpty();
}

Value Statement::value(const QString &field)
{
    return hasRows() ? q_.fieldByName(field).value() : Value();
}

Value Statement::first()
{
    return hasRows() ? q_.field(0).value() : Value();
}

int Statement::exec()
{
    return q_.execSQL();
}

} // namespace tavolin::db
