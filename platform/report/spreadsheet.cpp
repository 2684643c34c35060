#include "platform/report/spreadsheet.h"

#include "platform/report/data_source.h"
#include "platform/report/xls_workbook.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavolin::report {

namespace {

// Printables whose tops differ by less than this stand on one line.
constexpr qreal kSameLine = 2.0;
// Left edges closer than this share a column.
constexpr qreal kSameColumn = 1.0;
// Width in millimetres of the digit "0" of the sheet's default font.
constexpr qreal kMmPerCharacter = 1.9;

struct Cell {
    qreal top;
    qreal left;
    qreal right;
    QVariant value; // a QString or a double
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

// What a printable shows, whole: a field's value, a label's caption, a
// memo's text; page numbers and dates as printed. Empty for what shows no
// text (lines, shapes, pictures).
QVariant cellValue(const Printable &p, const PlaceContext &ctx)
{
    if (const auto *f = dynamic_cast<const FieldText *>(&p)) {
        const DataSource *source = f->source ? f->source : ctx.source;
        if (!source)
            return {};
        const QVariant v = source->value(f->field);
        return isNumber(v) ? QVariant(v.toDouble()) : QVariant(source->text(f->field));
    }
    if (const auto *l = dynamic_cast<const Label *>(&p))
        return l->caption;
    if (const auto *m = dynamic_cast<const Memo *>(&p)) {
        const DataSource *source = m->source ? m->source : ctx.source;
        return m->field.isEmpty() ? m->text : source ? source->text(m->field) : QString();
    }
    std::vector<PageItem> items;
    p.place(ctx, items);
    QStringList texts;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            texts << item.text;
    return texts.join(u'\n');
}

// The band's cells, line after line, each line from left to right.
std::vector<Row> bandRows(const Band &band, const PlaceContext &ctx)
{
    Row cells;
    for (const auto &p : band.items()) {
        if (!p->visible)
            continue;
        QVariant v = cellValue(*p, ctx);
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            continue;
        if (v.isValid())
            cells.push_back({p->rect.top(), p->rect.left(), p->rect.right(), std::move(v)});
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

QString joined(const QVariant &a, const QVariant &b)
{
    return a.toString() + u' ' + b.toString();
}

XlsSheet sheetOf(const QString &name, const std::vector<Row> &rows)
{
    XlsSheet sheet(name);
    const std::vector<qreal> starts = columnStarts(rows);
    if (int(starts.size()) > XlsSheet::kMaxColumns)
        throw std::runtime_error("O relatório tem mais colunas do que cabem em uma planilha.");
    if (int(rows.size()) > XlsSheet::kMaxRows)
        throw std::runtime_error("O relatório tem mais linhas do que cabem em uma planilha (65.536).");
    std::vector<qreal> rights(starts.size(), 0);
    for (int r = 0; r < int(rows.size()); ++r) {
        int last = -1;
        QVariant previous;
        for (const Cell &c : rows[r]) {
            const int col = columnOf(starts, c.left);
            rights[col] = std::max(rights[col], c.right);
            // Printables that overlap in one column share its cell.
            QVariant value = col == last ? QVariant(joined(previous, c.value)) : c.value;
            if (value.typeId() == QMetaType::Double)
                sheet.setNumber(r, col, value.toDouble());
            else
                sheet.setText(r, col, value.toString());
            last = col;
            previous = value;
        }
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        const qreal end = i + 1 < starts.size() ? starts[i + 1] : rights[i];
        sheet.setColumnWidth(int(i), std::max<qreal>(1, (end - starts[i]) / kMmPerCharacter));
    }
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
        throw std::runtime_error(
            QStringLiteral("A planilha não pôde ser gravada em %1.").arg(fileName).toStdString());
    return int(rows.size());
}

} // namespace tavolin::report
