#pragma once
// The statement behind every grid of the quotation map: one row per material
// of the process, with each participant's values in fields ending in "_N"
// (N = its column, 1 .. participants), the lowest converted value of the
// row and the column of its winner.
//
// Parameters: ano_processo, numero_processo; with participants also
// data_base (the process's opening date, the day of the currency values) and
// converter ("N" when every participant quotes in one currency, else "S").

#include <QString>
#include <QStringList>

namespace quotation_map {

QString materialsStatement(int participants);

// The fields a buyer types into for participant N, in the grid's order of
// locking: read-only while the participant is closed.
QStringList priceFields(int n);

} // namespace quotation_map
