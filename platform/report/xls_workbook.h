#pragma once
// An Excel 97-2003 workbook (BIFF8 records in a compound file) of text,
// number and date cells: what spreadsheet programs open as ".xls". Texts are
// stored as UTF-16, so accents survive; a text with line breaks wraps in its
// cell. Numbers and dates carry a number format code in the format's own
// notation ("#,##0.00", "dd/mm/yyyy"), which each program shows in its
// user's conventions.

#include <QByteArray>
#include <QDateTime>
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
    // text longer than its limit is cut, never inside a character.
    void setText(int row, int column, const QString &text);
    // An empty format is "General". Throws std::invalid_argument for a value
    // that is no finite number: the format holds none.
    void setNumber(int row, int column, double value, const QString &format = {});
    // A date cell: the day count the format uses, shown through `format`.
    // Throws std::invalid_argument for a day it does not hold.
    void setDate(int row, int column, const QDateTime &when, const QString &format);
    // In widths of the digit "0" of the default font; throws
    // std::invalid_argument for a width that is no finite number.
    void setColumnWidth(int column, double characters);

    // The days the format counts from 1900-03-01 on (earlier ones it
    // counts with a day that never was) up to the last it shows.
    static bool holdsDate(const QDate &day) { return day >= QDate(1900, 3, 1) && day <= QDate(9999, 12, 31); }

    const QString &name() const { return name_; }

    struct Number {
        double value;
        QString format;
        bool operator==(const Number &) const = default;
    };
    using Value = std::variant<QString, Number>;
    // Cells by (row, column): row after row.
    const std::map<std::pair<int, int>, Value> &cells() const { return cells_; }
    const std::map<int, double> &columnWidths() const { return widths_; }

private:
    QString name_;
    std::map<std::pair<int, int>, Value> cells_;
    std::map<int, double> widths_;

    void set(int row, int column, Value value);
};

// The longest start of `text` of at most `length` UTF-16 units that does not
// end between the two halves of a character.
QString leftOnCharacter(const QString &text, qsizetype length);

// The workbook file's bytes; sheets in order, at least one.
QByteArray xlsWorkbook(const std::vector<XlsSheet> &sheets);

} // namespace tavolin::report
