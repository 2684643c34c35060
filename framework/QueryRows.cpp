#include "framework/QueryRows.h"

#include "platform/db/query.h"

namespace tavolin::framework {

int QueryRows::rowCount() const
{
    return query_.isOpen() ? query_.recordCount() : 0;
}

QString QueryRows::text(const QString &field) const
{
    query_.moveTo(row_);
    return query_.fieldByName(field).displayText();
}

} // namespace tavolin::framework
