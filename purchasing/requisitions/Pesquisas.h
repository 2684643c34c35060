#pragma once
// The look-ups of the requisition screens, each in a search dialog made for
// it and released afterwards: a value of the chosen row, Null on cancel.

#include "platform/db/value.h"

#include <QString>

#include <functional>

class QWidget;

namespace tavolin::db {
class Query;
}

namespace tavolin::purchasing {

// Field-operator-value search on a statement, in its word-search style.
db::Value pesquisaCampo(QWidget *pai, const QString &sql, int resultado, int campo);

// Word search: the statement takes the typed word as :WordSearch; `valores`
// binds its other parameters.
db::Value pesquisaPalavra(QWidget *pai, const QString &sql, int resultado,
                          const std::function<void(db::Query &)> &valores = {});

} // namespace tavolin::purchasing
