/*
 * Adds the choice of visible columns to what a query already does on opening.
 */
#include "GridColumns.h"

#include "platform/db/query.h"

namespace quotation_map {

void showColumnsOnOpen(tavolin::db::Query &query, std::vector<GridColumn> columns)
{
    // The earlier handler is moved into the new one, so calls add up: after two calls on one query
    // both run in order, and the later columns win.
    query.events.afterOpen = [before = std::move(query.events.afterOpen),
                              columns = std::move(columns)](tavolin::db::Query &q) {
        if (before)
            before(q);
        // Hiding everything first keeps unlisted fields out of the grid.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.field(i).setVisible(false);
        for (const GridColumn &c : columns) {
            tavolin::db::Field &f = q.fieldByName(QLatin1String(c.field));
            f.setVisible(true);
            f.setDisplayLabel(QString::fromUtf8(c.caption));
            f.setReadOnly(c.readOnly);
        }
    };
}

} // namespace quotation_map
