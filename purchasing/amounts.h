#pragma once
// Money on the credit screens, added and compared exactly: in cents, never
// through a binary fraction.

#include "platform/db/value.h"

#include <QtGlobal>

namespace tavolin::purchasing {

// The amount rounded to the cent, half away from zero; Null is 0.
qint64 centavos(const db::Value &valor);
// The cents as a numeric value ("1234.50").
db::Value valorDeCentavos(qint64 centavos);

} // namespace tavolin::purchasing
