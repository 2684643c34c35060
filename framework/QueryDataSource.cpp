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

QVariant QueryDataSource::value(const QString &field) const
{
    const tavolin::db::Field &f = current().fieldByName(field);
    const tavolin::db::Value v = f.value();
    switch (v.type()) {
    case tavolin::db::DataType::Null:
        return {};
    case tavolin::db::DataType::Integer:
        return v.toInteger();
    case tavolin::db::DataType::Float:
    case tavolin::db::DataType::Numeric:
        return v.toDouble();
    case tavolin::db::DataType::Date:
        return v.toDate();
    case tavolin::db::DataType::DateTime:
        return v.toDateTime();
    default:
        return f.displayText();
    }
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
