#pragma once
// A statement of one routine: its values bound by name, run once, freed when
// the routine leaves (also on failure). Every value travels as a parameter.

#include "platform/db/query.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace tavolin::purchasing {

class Consulta {
public:
    using Valores = std::initializer_list<std::pair<const char *, db::Value>>;

    explicit Consulta(const QString &sql, Valores valores = {});

    db::Query &query() { return q_; }
    db::Query *operator->() { return &q_; }

    // Opens the statement; true when it returned a row.
    bool abre();
    // The first row's field (Null when there is no row).
    db::Value valor(const QString &campo);
    // Rows the statement changed.
    int executa();

private:
    db::Query q_;
};

// A code of the record as a number, 0 when it is empty: the statements take
// "none" as 0.
db::Value codigoOuZero(const db::Value &codigo);
// A value other than Null and blanks.
bool preenchido(const db::Value &v);

} // namespace tavolin::purchasing
