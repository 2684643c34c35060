#include "framework/QueryDataSource.h"

#include "platform/db/query.h"

int QueryDataSource::rowCount() const
{
    return query_.isOpen() ? query_.recordCount() : 0;
}

QString QueryDataSource::text(const QString &field) const
{
    return current().fieldByName(field).displayText();
}

tavolin::db::Query &QueryDataSource::current() const
{
    query_.moveTo(row_);
    return query_;
}
