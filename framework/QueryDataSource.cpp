#include "framework/QueryDataSource.h"

#include "platform/db/query.h"

void QueryDataSource::limita(int first, int end)
{
    first_ = first;
    end_ = end;
    row_ = 0;
}

int QueryDataSource::rowCount() const
{
    if (!query_.isOpen())
        return 0;
    return (end_ < 0 ? query_.recordCount() : end_) - first_;
}

QString QueryDataSource::text(const QString &field) const
{
    return current().fieldByName(field).displayText();
}

tavolin::db::Query &QueryDataSource::current() const
{
    query_.moveTo(first_ + row_);
    return query_;
}
