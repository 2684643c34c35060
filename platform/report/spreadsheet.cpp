#include "platform/report/spreadsheet.h"

#include "platform/report/data_source.h"
#include "platform/report/xls_workbook.h"

#include "platform/format/format_settings.h"

#include <QFile>
#include <QFontMetricsF>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace tavolin::report {

namespace {

// Printables whose tops differ by less than this stand on one line.
constexpr qreal kSameLine = 2.0;
// Left edges closer than this share a column.
constexpr qreal kSameColumn = 1.0;
// Width in millimetres of the digit "0" of the sheet's default font.
constexpr qreal kMmPerCharacter = 1.9;
// The widest column the format holds, in those widths.
constexpr double kMaxColumnWidth = 255;

struct Cell {
    qreal top;
    qreal left;
    qreal right;
    QVariant value;  // a QString, a double or a QDateTime
    QString format;  // of a number or a date
    QString printed; // as the page prints it, whole
    // Characters of the sheet's font the cell needs to show what the page
    // shows of it: a number or a date whole, a text as far as the page does
    // (a memo whole, its longest paragraph on one line).
    qreal needs = 0;
};
using Row = std::vector<Cell>;

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

// Width a column needs for a text in the sheet's default font (Arial 10, of
// which Liberation Sans has the metrics), in the format's unit: the digit
// width spreadsheet programs take for that font at 96 dpi, a whole 7 pixels
// (the real digit is wider), with the cell's 5 pixels of margin and one to
// spare.
qreal sheetCharacters(const QString &text)
{
    constexpr qreal kMeasuredPixels = 1000;         // measured large: no advance is rounded
    constexpr qreal kScreenPixels = 10.0 * 96 / 72; // Arial 10 at 96 dpi
    constexpr qreal kDigitPixels = 7;
    constexpr qreal kMarginPixels = 6;
    static const QFontMetricsF metrics = [] {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(int(kMeasuredPixels));
        f.setHintingPreference(QFont::PreferNoHinting);
        return QFontMetricsF(f);
    }();
    qreal widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return (widest * kScreenPixels / kMeasuredPixels + kMarginPixels) / kDigitPixels;
}

// The number format that shows `value` as `printed` ("1.234,50": "#,##0.00"),
// or "General" when the printed text is not the number in the module's
// conventions.
QString numberFormat(double value, const QString &printed)
{
    const FormatSettings &f = FormatSettings::current();
    const qsizetype point = printed.indexOf(f.decimalSeparator);
    const int decimals = point < 0 ? 0 : int(printed.size() - point - 1);
    const bool thousands = printed.left(point < 0 ? printed.size() : point).contains(f.thousandSeparator);
    if (decimals > 30 || f.number(value, decimals, thousands) != printed)
        return {};
    QString code = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        code += u'.' + QString(decimals, u'0');
    return code;
}

// A Qt date-time format in the spreadsheet's notation ("dd/MM/yyyy h:mm":
// "dd/mm/yyyy h:mm"); empty for what it has no notation for.
QString dateFormat(const QString &qt)
{
    QString code;
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt[i];
        qsizetype run = 1;
        while (i + run < qt.size() && qt[i + run] == c)
            ++run;
        if (c == u'\'') {
            const qsizetype close = qt.indexOf(u'\'', i + 1);
            if (close < 0)
                return {};
            code += u'"' + qt.mid(i + 1, close - i - 1) + u'"';
            i = close + 1;
            continue;
        }
        if (c == u'd' || c == u'y' || c == u's')
            code += QString(run, c);
        else if (c == u'M')
            code += QString(run, u'm');
        else if (c == u'h' || c == u'H')
            code += QString(run, u'h');
        else if (c == u'm' && run <= 2)
            code += QString(run, u'm');
        else if (c.isLetter() || c == u'"')
            return {};
        else
            code += QString(run, c);
        i += run;
    }
    return code;
}

// A date cell of `when` shown as `printed` through the Qt format `qt`; no
// cell when the format cannot show it the same.
std::optional<Cell> dateCell(const QDateTime &when, const QString &qt, const QString &printed)
{
    const QString code = dateFormat(qt);
    if (code.isEmpty() || !when.isValid() || !XlsSheet::holdsDate(when.date()) || when.toString(qt) != printed)
        return std::nullopt;
    return Cell{0, 0, 0, when, code, printed, sheetCharacters(printed)};
}

// The module's format for a date or a date and time, as it prints them.
QString moduleDateFormat(const QDateTime &when)
{
    const FormatSettings &f = FormatSettings::current();
    return when.time() == QTime(0, 0) ? f.shortDateFormat : f.dateTimeFormat;
}

std::optional<Cell> fieldCell(const DataSource &source, const QString &field)
{
    const QVariant v = source.value(field);
    const QString printed = source.text(field);
    if (isNumber(v)) {
        const double number = v.toDouble();
        return Cell{0, 0, 0, number, numberFormat(number, printed), printed, sheetCharacters(printed)};
    }
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDateTime when = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (auto cell = dateCell(when, moduleDateFormat(when), printed))
            return cell;
    }
    return std::nullopt;
}

// The texts a printable placed on the page, one line each.
QString placedText(const std::vector<PageItem> &items)
{
    QStringList texts;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            texts << item.text;
    return texts.join(u'\n');
}

// What a printable shows, whole: a field's value, a label's caption, a
// memo's text; page numbers and dates as printed (`placed`). Empty for what
// shows no text (lines, shapes, pictures).
QVariant cellText(const Printable &p, const PlaceContext &ctx, const QString &placed)
{
    if (const auto *f = dynamic_cast<const FieldText *>(&p)) {
        const DataSource *source = f->source ? f->source : ctx.source;
        return source ? QVariant(source->text(f->field)) : QVariant();
    }
    if (const auto *l = dynamic_cast<const Label *>(&p))
        return l->caption;
    if (const auto *m = dynamic_cast<const Memo *>(&p)) {
        const DataSource *source = m->source ? m->source : ctx.source;
        return m->field.isEmpty() ? m->text : source ? source->text(m->field) : QString();
    }
    return placed;
}

// A number or a date cell for fields holding one and for the printing's
// date, else the text; the text needs as much as the page shows of it.
std::optional<Cell> cellOf(const Printable &p, const PlaceContext &ctx)
{
    if (const auto *f = dynamic_cast<const FieldText *>(&p)) {
        const DataSource *source = f->source ? f->source : ctx.source;
        if (auto cell = source ? fieldCell(*source, f->field) : std::nullopt)
            return cell;
    }
    if (const auto *d = dynamic_cast<const DateTimeText *>(&p)) {
        const QString qt = d->format.isEmpty() ? moduleDateFormat(ctx.printedAt) : d->format;
        if (auto cell = dateCell(ctx.printedAt, qt, ctx.printedAt.toString(qt)))
            return cell;
    }
    std::vector<PageItem> items;
    p.place(ctx, items);
    const QString placed = placedText(items);
    const QVariant text = cellText(p, ctx, placed);
    if (!text.isValid() || text.toString().trimmed().isEmpty())
        return std::nullopt;
    // A memo shows its whole text, over as many lines as it takes; a line of
    // text shows what fits its width.
    const QString needed = dynamic_cast<const Memo *>(&p) ? text.toString() : placed;
    return Cell{0, 0, 0, text, {}, text.toString(), sheetCharacters(needed)};
}

// The band's cells, line after line, each line from left to right.
std::vector<Row> bandRows(const Band &band, const PlaceContext &ctx)
{
    Row cells;
    for (const auto &p : band.items()) {
        if (!p->visible)
            continue;
        std::optional<Cell> cell = cellOf(*p, ctx);
        if (!cell)
            continue;
        cell->top = p->rect.top();
        cell->left = p->rect.left();
        cell->right = p->rect.right();
        cells.push_back(std::move(*cell));
    }
    std::sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return a.top < b.top; });
    std::vector<Row> rows;
    for (Cell &c : cells) {
        if (rows.empty() || c.top >= rows.back().front().top + kSameLine)
            rows.emplace_back();
        rows.back().push_back(std::move(c));
    }
    for (Row &r : rows)
        std::stable_sort(r.begin(), r.end(), [](const Cell &a, const Cell &b) { return a.left < b.left; });
    return rows;
}

class RowCollector : public BandSink, public PageSink {
public:
    void addPage(Page &&) override {}
    void addBand(BandKind kind, const Band &band, const PlaceContext &ctx) override
    {
        const bool repeated = kind == BandKind::PageHeader || kind == BandKind::ColumnHeader;
        if (repeated && ctx.pageNumber > 1)
            return;
        std::vector<Row> rows = bandRows(band, ctx);
        if (kind == BandKind::PageFooter)
            footer_ = std::move(rows);
        else
            std::move(rows.begin(), rows.end(), std::back_inserter(rows_));
    }
    std::vector<Row> finish()
    {
        std::move(footer_.begin(), footer_.end(), std::back_inserter(rows_));
        return std::move(rows_);
    }

private:
    std::vector<Row> rows_;
    std::vector<Row> footer_;
};

// Column starts: the left edges of every cell, near ones taken as one.
std::vector<qreal> columnStarts(const std::vector<Row> &rows)
{
    std::vector<qreal> lefts;
    for (const Row &r : rows)
        for (const Cell &c : r)
            lefts.push_back(c.left);
    std::sort(lefts.begin(), lefts.end());
    std::vector<qreal> starts;
    for (qreal x : lefts)
        if (starts.empty() || x >= starts.back() + kSameColumn)
            starts.push_back(x);
    return starts;
}

int columnOf(const std::vector<qreal> &starts, qreal left)
{
    return int(std::upper_bound(starts.begin(), starts.end(), left) - starts.begin()) - 1;
}

// A row's cells by column; printables that overlap in one column share its
// cell, as one text.
std::map<int, Cell> cellsByColumn(const Row &row, const std::vector<qreal> &starts)
{
    std::map<int, Cell> cells;
    for (const Cell &c : row) {
        auto [at, added] = cells.try_emplace(columnOf(starts, c.left), c);
        if (added)
            continue;
        Cell &shared = at->second;
        shared.printed += u' ' + c.printed;
        shared.value = shared.printed;
        shared.format.clear();
        shared.right = std::max(shared.right, c.right);
        shared.needs += c.needs;
    }
    return cells;
}

void write(XlsSheet &sheet, int row, int column, const Cell &c)
{
    if (c.value.typeId() == QMetaType::Double)
        sheet.setNumber(row, column, c.value.toDouble(), c.format);
    else if (c.value.typeId() == QMetaType::QDateTime)
        sheet.setDate(row, column, c.value.toDateTime(), c.format);
    else
        sheet.setText(row, column, c.value.toString());
}

// Column widths: the gap to the next column's start at least, and enough for
// what the cells show. Numbers and dates do not spill into the next cell, so
// their own column holds them whole; a text spills over empty cells up to
// the next filled one (a wrapping text does not spill at all), so the columns
// up to there hold as much of it as the page shows.
std::vector<double> columnWidths(const std::vector<std::map<int, Cell>> &rows, const std::vector<qreal> &starts)
{
    std::vector<qreal> rights(starts.size(), 0);
    for (const auto &row : rows)
        for (const auto &[column, c] : row)
            rights[column] = std::max(rights[column], c.right);
    std::vector<double> widths(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        const qreal end = i + 1 < starts.size() ? starts[i + 1] : rights[i];
        widths[i] = std::max<qreal>(1, (end - starts[i]) / kMmPerCharacter);
    }
    for (const auto &row : rows)
        for (const auto &[column, c] : row)
            if (c.value.typeId() != QMetaType::QString)
                widths[column] = std::max(widths[column], c.needs);
    for (const auto &row : rows)
        for (auto it = row.begin(); it != row.end(); ++it) {
            const Cell &c = it->second;
            if (c.value.typeId() != QMetaType::QString)
                continue;
            const auto next = std::next(it);
            const int until = c.printed.contains(u'\n') ? it->first + 1 : next != row.end() ? next->first : -1;
            if (until < 0)
                continue;
            const double span = std::accumulate(widths.begin() + it->first, widths.begin() + until, 0.0);
            if (span < c.needs)
                widths[it->first] += c.needs - span;
        }
    for (double &w : widths)
        w = std::min(w, kMaxColumnWidth);
    return widths;
}

XlsSheet sheetOf(const QString &name, const std::vector<Row> &rows)
{
    XlsSheet sheet(name);
    const std::vector<qreal> starts = columnStarts(rows);
    if (int(starts.size()) > XlsSheet::kMaxColumns)
        throw std::runtime_error("O relatório tem mais colunas do que cabem em uma planilha.");
    if (int(rows.size()) > XlsSheet::kMaxRows)
        throw std::runtime_error("O relatório tem mais linhas do que cabem em uma planilha (65.536).");
    std::vector<std::map<int, Cell>> grid;
    grid.reserve(rows.size());
    for (const Row &row : rows)
        grid.push_back(cellsByColumn(row, starts));
    for (int r = 0; r < int(grid.size()); ++r)
        for (const auto &[column, c] : grid[r])
            write(sheet, r, column, c);
    const std::vector<double> widths = columnWidths(grid, starts);
    for (size_t i = 0; i < widths.size(); ++i)
        sheet.setColumnWidth(int(i), widths[i]);
    return sheet;
}

} // namespace

int writeExcel(Report &report, const QString &fileName)
{
    // No file stays behind that could pass for this report's output.
    QFile::remove(fileName);
    RowCollector collector;
    report.generate(collector, &collector);
    const std::vector<Row> rows = collector.finish();
    if (rows.empty())
        return 0;
    const QByteArray bytes = xlsWorkbook({sheetOf(report.name, rows)});
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("A planilha não pôde ser gravada em %1.").arg(fileName).toStdString());
    return int(rows.size());
}

} // namespace tavolin::report
