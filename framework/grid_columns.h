#pragma once
// The columns a grid shows of its query: only the fields named, each under
// its title, and amounts with two decimals and thousands.

#include <initializer_list>
#include <utility>

namespace tavolin::db {
class Query;
}

namespace tavolin::framework {

// Field name and title, in UTF-8.
using ColunaGrade = std::pair<const char *, const char *>;

void mostraColunas(db::Query &query, std::initializer_list<ColunaGrade> colunas);
void formataValores(db::Query &query, std::initializer_list<const char *> campos);

} // namespace tavolin::framework
