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

// The server memory the statement is read with (work_mem, set for its
// transaction only). Its rows are sorted by material name with every
// participant's values already beside them: about 100 bytes a participant
// per material, 6 MB at 30 participants x 2,000 materials, past the
// server's default of 4 MB, which would write the sort to disk. 32 MB holds
// 30 participants x 10,000 materials; the statement's hash tables take what
// their rows need, well under it.
inline constexpr char kMaterialsWorkMem[] = "32MB";

// The fields a buyer types into for participant N, in the grid's order of
// locking: read-only while the participant is closed.
QStringList priceFields(int n);

} // namespace quotation_map
