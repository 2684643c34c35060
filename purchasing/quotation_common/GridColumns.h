#pragma once
// The columns a grid of the map's dialogs shows: the fields named, in the
// statement's order, with their captions; every other field stays hidden.

#include <vector>

namespace tavolin::db {
class Query;
}

namespace quotation_map {

struct GridColumn {
    const char *field;
    const char *caption;
    bool readOnly = true;
};

// From the next opening on, after what the query already does when it
// opens: its fields are made anew each time.
void showColumnsOnOpen(tavolin::db::Query &query, std::vector<GridColumn> columns);

} // namespace quotation_map
