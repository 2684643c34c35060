#pragma once
// Money added and compared exactly: in cents (or the units of the decimals
// shown), never through a binary fraction; and how many decimals a
// currency's amounts show.

#include "platform/db/value.h"

#include <QtGlobal>

namespace tavolin::purchasing {

// The amount rounded to the cent, half away from zero; Null is 0.
qint64 centavos(const db::Value &valor);
// The cents as a numeric value ("1234.50").
db::Value valorDeCentavos(qint64 centavos);
// The amount in units of its last shown decimal (cents for 2, whole for 0),
// rounded half away from zero; Null is 0. And back to a numeric value.
qint64 emCasas(const db::Value &valor, int casas);
db::Value deCasas(qint64 unidades, int casas);

// Decimals an amount in a currency is shown with, by the currency's name
// (NORVA_FIN.INDICE.DESCRICAO): the Guarani has no cents, every other
// currency two.
int casasDaMoeda(const QString &descricaoMoeda);

} // namespace tavolin::purchasing
