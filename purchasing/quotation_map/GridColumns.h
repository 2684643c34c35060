#pragma once
// The columns a grid of the map's dialogs shows: the fields named, in the
// statement's order, with their captions; every other field stays hidden.

#include <initializer_list>

namespace tavolin::db {
class Query;
}

namespace quotation_map {

struct GridColumn {
    const char *field;
    const char *caption;
    bool readOnly = true;
};

// Call after every opening: the fields are made anew.
void showColumns(tavolin::db::Query &query, std::initializer_list<GridColumn> columns);

} // namespace quotation_map
