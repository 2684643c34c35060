#pragma once
// Money on the credit screens, added and compared exactly: in cents, never
// through a binary fraction; and how many decimals a currency's amounts show.

#include "platform/db/value.h"

#include <QtGlobal>

namespace tavolin::purchasing {

// The amount rounded to the cent, half away from zero; Null is 0.
qint64 centavos(const db::Value &valor);
// The cents as a numeric value ("1234.50").
db::Value valorDeCentavos(qint64 centavos);

// Decimals an amount in a currency is shown with, by the currency's name
// (NORVA_FIN.INDICE.DESCRICAO): the Guarani has no cents, every other
// currency two.
int casasDaMoeda(const QString &descricaoMoeda);

} // namespace tavolin::purchasing
