#include "platform/report/output.h"

#include "platform/ui/prompt.h"

#include <QFile>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <stdexcept>

namespace tavolin::report {

namespace {

QPageLayout paperLayout(const PageSetup &setup)
{
    // The engine places everything from the paper's corner; margins are its own.
    return QPageLayout(QPageSize(QPageSize::A4), setup.orientation, QMarginsF(0, 0, 0, 0));
}

// Paints each page on the device as the engine hands it over. Pages outside
// the device's page ranges (none: every page), as a print dialog chose
// them ("1,3" or "2-5"), are skipped.
class PainterSink : public PageSink {
public:
    explicit PainterSink(QPagedPaintDevice &device) : device_(device), ranges_(device.pageRanges()) {}

    void addPage(Page &&page) override
    {
        if (!ranges_.isEmpty() && !ranges_.contains(page.number))
            return;
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_))
                throw std::runtime_error("O relatório não pôde ser gerado no dispositivo de saída.");
        } else {
            device_.newPage();
        }
        paintPage(painter_, page, &glyphs_);
        ++painted_;
    }

    int finish()
    {
        if (painter_.isActive())
            painter_.end();
        return painted_;
    }

private:
    QPagedPaintDevice &device_;
    QPainter painter_;
    GlyphCache glyphs_;
    QPageRanges ranges_;
    int painted_ = 0;
};

bool preparePrinter(const Report &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(paperLayout(report.page));
    printer.setDocName(report.name);
    return !report.showPrintDialog || ui::prompts().printDialog(printer);
}

} // namespace

int writePdf(Report &report, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(paperLayout(report.page));
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("Tavolin"));
    PainterSink sink(writer);
    // No file stays behind that could pass for this report's output: not an
    // earlier one, nor the pages painted before a failure.
    try {
        report.generate(sink);
    } catch (...) {
        sink.finish();
        QFile::remove(fileName);
        throw;
    }
    const int pages = sink.finish();
    if (pages == 0)
        QFile::remove(fileName);
    return pages;
}

bool print(Report &report, QPrinter &printer)
{
    if (!preparePrinter(report, printer))
        return false;
    PainterSink sink(printer);
    report.generate(sink);
    sink.finish();
    return true;
}

bool print(const std::vector<Page> &pages, const Report &report, QPrinter &printer)
{
    if (!preparePrinter(report, printer))
        return false;
    PainterSink sink(printer);
    for (Page page : pages)
        sink.addPage(std::move(page));
    sink.finish();
    return true;
}

} // namespace tavolin::report
