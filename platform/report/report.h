#pragma once
// A report: bands over a data source, laid out on A4 pages.
//
// On each page: the page header, the title (first page only), the column
// header, then the body, and the page footer at the foot. The body walks the
// rows: group headers where a group's field changes (a group may start a new
// page), the detail band, the sub-details re-queried for that row, and group
// footers where the group ends; the summary follows the last row. A report
// without a data source prints its body once.

#include "platform/report/printables.h"

#include <QMarginsF>
#include <QPageLayout>

#include <functional>

namespace tavolin::report {

class DataSource;

struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm

    QSizeF paperSize() const;     // A4 as oriented, mm
    qreal printableWidth() const; // between the side margins
    static qreal printableWidth(QPageLayout::Orientation orientation, const QMarginsF &margins);
};

struct Group {
    QString field;
    bool newPage = false;
    Band header;
    Band footer;
};

struct SubDetail {
    DataSource *source = nullptr;
    // Re-reads `source` for the master row being printed.
    std::function<void()> requery;
    bool printIfEmpty = false;
    Band header;
    Band detail;
    Band footer;
};

// Which band of the report a printing is.
enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, SubDetailHeader, SubDetail,
                      SubDetailFooter, GroupFooter, Summary, PageFooter };

// Told of every band as it is printed, with the rows it printed from, for
// outputs that keep the report's rows rather than its pages (a spreadsheet).
class BandSink {
public:
    virtual ~BandSink() = default;
    virtual void addBand(BandKind kind, const Band &band, const PlaceContext &context) = 0;
};

struct Progress {
    int pages = 0;
    int rows = 0;
    int rowCount = 0;
};

class Report {
public:
    QString name; // document title of the PDF file, print job and preview
    PageSetup page;
    DataSource *source = nullptr;
    bool printIfEmpty = false;
    bool showPrintDialog = true;

    Band title;
    Band pageHeader;
    Band columnHeader;
    std::vector<Group> groups; // outermost first
    Band detail;
    std::vector<SubDetail> subDetails;
    Band summary;
    Band pageFooter;

    // Called once at the start of every run, before anything is laid out.
    std::function<void()> beforePrint;
    // Told after every finished page.
    std::function<void(const Progress &)> progress;

    // Lays the report out, handing each page to `sink` as soon as it is done,
    // and each band printed to `bands` when given.
    void generate(PageSink &sink, BandSink *bands = nullptr);
    std::vector<Page> pages();
};

} // namespace tavolin::report
