#include "framework/QueryDataSource.h"

#include "platform/db/query.h"

int QueryDataSource::rowCount() const
{
    return query_.isOpen() ? query_.recordCount() : 0;
}

QString QueryDataSource::text(const QString &field) const
{
    query_.moveTo(row_);
    return query_.fieldByName(field).displayText();
}
