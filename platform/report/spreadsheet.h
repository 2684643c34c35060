#pragma once
// A report as a spreadsheet: an Excel 97-2003 workbook of one sheet named
// after the report. Each printed band gives a row for each line of its
// printables, in the order printed; a printable's left edge chooses its
// column, so the detail band's columns stand aligned under their headers.
// Fields holding numbers are number cells in the format the page prints
// them with ("10,50": two decimals), fields holding dates and the printing's
// date are date cells, everything else text cells with the whole text (never
// cut to the printable's width). Columns are wide enough for their numbers
// and dates, and for as much of a text as the page shows where the next cell
// would cut it. The page header and column header appear once, at the top,
// and the last page footer at the end.

#include "platform/report/report.h"

namespace tavolin::report {

// Writes the workbook into `fileName`, replacing it; returns the rows
// written (a report without rows leaves no file). Throws with a message for
// the user when the file cannot be written or the rows do not fit a sheet,
// and then leaves no file.
int writeExcel(Report &report, const QString &fileName);

} // namespace tavolin::report
