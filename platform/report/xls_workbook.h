#pragma once
// An Excel 97-2003 workbook (BIFF8 records in a compound file) of text and
// number cells: what spreadsheet programs open as ".xls". Texts are stored
// as UTF-16, so accents survive; a text with line breaks wraps in its cell.

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace tavolin::report {

class XlsSheet {
public:
    // The format's limits; beyond them a sheet cannot be written.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxTextLength = 32767;
    static constexpr int kMaxNameLength = 31;

    // Characters a sheet name may not hold are replaced by "_", and the
    // name is cut to its limit; an empty name becomes "Planilha1".
    explicit XlsSheet(const QString &name);

    // Row and column from 0. Throws std::out_of_range past the limits; a
    // text longer than its limit is cut.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    // In widths of the digit "0" of the default font.
    void setColumnWidth(int column, double characters);

    const QString &name() const { return name_; }

    using Value = std::variant<QString, double>;
    // Cells by (row, column): row after row.
    const std::map<std::pair<int, int>, Value> &cells() const { return cells_; }
    const std::map<int, double> &columnWidths() const { return widths_; }

private:
    QString name_;
    std::map<std::pair<int, int>, Value> cells_;
    std::map<int, double> widths_;

    void set(int row, int column, Value value);
};

// The workbook file's bytes; sheets in order, at least one.
QByteArray xlsWorkbook(const std::vector<XlsSheet> &sheets);

} // namespace tavolin::report
