#include "GridColumns.h"

#include "platform/db/query.h"

namespace quotation_map {

void showColumns(tavolin::db::Query &query, std::initializer_list<GridColumn> columns)
{
    for (int i = 0; i < query.fieldCount(); ++i)
        query.field(i).setVisible(false);
    for (const GridColumn &c : columns) {
        tavolin::db::Field &f = query.fieldByName(QLatin1String(c.field));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromUtf8(c.caption));
        f.setReadOnly(c.readOnly);
    }
}

} // namespace quotation_map
