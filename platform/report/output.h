#pragma once
// Where a report's pages go besides the preview: a printer or a PDF file.
// Pages are painted one by one as they are laid out, never all held at once.

#include "platform/report/report.h"

class QPrinter;

namespace tavolin::report {

// Writes the report into `fileName`, replacing it; returns the page count (a
// report without pages leaves no file). Throws when the file cannot be
// written or the report fails, and then leaves no file either.
int writePdf(Report &report, const QString &fileName);

// Prints the report; when the report asks for it, the print dialog comes
// first. Returns false when the dialog was cancelled.
bool print(Report &report, QPrinter &printer);
// The same for pages already laid out (the preview's).
bool print(const std::vector<Page> &pages, const Report &report, QPrinter &printer);

} // namespace tavolin::report
