#pragma once
// How the requisition screens read the codes of a record.

#include "platform/db/value.h"

namespace tavolin::purchasing {

// A code of the record as a number, 0 when it is empty: the statements take
// "none" as 0.
db::Value codigoOuZero(const db::Value &codigo);
// A value other than Null and blanks.
bool preenchido(const db::Value &v);
// A whole number of a row, Null as 0.
int inteiro(const db::Value &v);
// Any company's name, also one the user may not use; empty when there is none.
QString nomeEmpresa(const db::Value &codigo);

} // namespace tavolin::purchasing
