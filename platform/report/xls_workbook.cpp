/*
 * Turns sheets of cells into the bytes of an .xls workbook. The sheet's setters validate values
 * and store them in ordered maps; xlsWorkbook then encodes each sheet as BIFF8 records, writes the
 * workbook's own records in front and wraps the stream in a compound file. Sheets are encoded
 * first, although they stand last, because encoding them fills the string table that the leading
 * part must contain. Cells refer to strings and cell formats by index, so the tables must be
 * written in the order the indexes were given out. Sheet positions are patched in last.
 */
#include "platform/report/xls_workbook.h"

#include "platform/report/compound_file.h"
#include "platform/report/little_endian.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavolin::report {

QString leftOnCharacter(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // Cutting between two surrogates would leave half a character, so the cut moves back one unit:
    // a limit of 3 on "ab" plus an emoji (4 units) keeps 2. text[length] exists because the text
    // is longer than the limit.
    if (length > 0 && text[length - 1].isHighSurrogate() && text[length].isLowSurrogate())
        --length;
    return text.left(length);
}

XlsSheet::XlsSheet(const QString &name)
{
    // The name is cut before replacing, and each replacement is one unit for one, so the result
    // stays within the limit; sheetEntry relies on that for its one-byte length.
    for (QChar c : leftOnCharacter(name, kMaxNameLength))
        name_ += QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 0x20 ? QChar(u'_') : c;
    if (name_.trimmed().isEmpty())
        name_ = QStringLiteral("Planilha1");
}

void XlsSheet::set(int row, int column, Value value)
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        throw std::out_of_range("cell outside the sheet");
    // A second value for the same cell replaces the first. The map's order, by row and then by
    // column, is the order in which sheetStream writes the cells.
    cells_[{row, column}] = std::move(value);
}

void XlsSheet::setText(int row, int column, const QString &text)
{
    set(row, column, leftOnCharacter(text, kMaxTextLength));
}

void XlsSheet::setNumber(int row, int column, double value, const QString &format)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("a cell holds finite numbers only");
    set(row, column, Number{value, format});
}

void XlsSheet::setDate(int row, int column, const QDateTime &when, const QString &format)
{
    if (!when.isValid() || !holdsDate(when.date()))
        throw std::invalid_argument("a date cell holds days from 1900-03-01 to 9999-12-31");
    // Day 0 is 1899-12-30, which makes 1900-03-01 day 61, the number the format gives it. The time
    // is added as a fraction of the day, so noon on that date is stored as 61.5.
    const double days = double(QDate(1899, 12, 30).daysTo(when.date()));
    set(row, column, Number{days + when.time().msecsSinceStartOfDay() / 86'400'000.0, format});
}

void XlsSheet::setColumnWidth(int column, double characters)
{
    if (column < 0 || column >= kMaxColumns)
        throw std::out_of_range("column outside the sheet");
    if (!std::isfinite(characters))
        throw std::invalid_argument("a column width is a finite number");
    // The range is not checked here: sheetStream clamps the width to between 1 and 255 characters
    // when it writes it.
    widths_[column] = characters;
}

namespace {

// Record types.
enum : quint16 {
    kEof = 0x000A,
    kDateMode = 0x0022,
    kWindow1 = 0x003D,
    kCodePage = 0x0042,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kFont = 0x0031,
    kFormat = 0x041E,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kContinue = 0x003C,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kWindow2 = 0x023E,
    kStyle = 0x0293,
    kBof = 0x0809,
};

// Limits a record's data without its four-byte header; SstWriter splits the string table to keep
// to it.
constexpr int kMaxRecordData = 8224;
// These indexes are positions among the XF records, so they hold only while xlsWorkbook writes
// fifteen style formats, then the plain one, the wrapped one and the number formats.
constexpr quint16 kXfCell = 15;       // the cells' format: general
constexpr quint16 kXfWrapped = 16;    // the same, wrapping its text
constexpr quint16 kXfFormatted = 17;  // the first of the number formats' own
constexpr quint16 kFirstFormat = 164; // below are the built-in formats
constexpr int kMaxFormatLength = 255;
constexpr int kMaxXf = 4050; // cell formats a workbook may hold

// The length field has 16 bits and leaves out the header; callers must keep the data within
// kMaxRecordData.
void record(QByteArray &out, quint16 type, const QByteArray &data)
{
    le::append<quint16>(out, type);
    le::append<quint16>(out, quint16(data.size()));
    out += data;
}

QByteArray bof(quint16 kind)
{
    QByteArray d;
    le::append<quint16>(d, 0x0600); // BIFF8
    le::append<quint16>(d, kind);
    le::append<quint16>(d, 0x0DBB);
    le::append<quint16>(d, 0x07CC);
    le::append<quint32>(d, 0);
    le::append<quint32>(d, 6);
    return d;
}

QByteArray u16(quint16 v)
{
    QByteArray d;
    le::append<quint16>(d, v);
    return d;
}

QByteArray font()
{
    QByteArray d;
    le::append<quint16>(d, 200);    // 10 points, in twips
    le::append<quint16>(d, 0);      // no italics or strike-out
    le::append<quint16>(d, 0x7FFF); // automatic colour
    le::append<quint16>(d, 400);    // normal weight
    le::append<quint16>(d, 0);
    d += QByteArray(4, '\0');
    const QByteArray name("Arial");
    d += char(name.size());
    d += char(0); // 8-bit characters
    d += name;
    return d;
}

// Fifteen style formats (the first is "Normal") and the cells' own; a cell
// format with a number format other than "General" (0) says it sets it.
QByteArray xf(bool style, quint16 fontIndex, bool wrap, quint16 numberFormat = 0)
{
    QByteArray d;
    le::append<quint16>(d, fontIndex);
    le::append<quint16>(d, numberFormat);
    le::append<quint16>(d, style ? 0xFFF5 : 0x0001); // locked; a style has no parent
    d += char(0x20 | (wrap ? 0x08 : 0));             // bottom-aligned
    d += char(0);
    d += char(0);
    // The | binds tighter than ?:, so its two sides concern cell formats only: wrapping gives
    // 0x10, a number format 0x04, neither 0x00. A style gets 0x00 with font 0 and 0xF4 with
    // another font.
    d += char(style ? (fontIndex ? 0xF4 : 0x00) : (wrap ? 0x10 : 0x00) | (numberFormat ? 0x04 : 0x00));
    d += QByteArray(8, '\0');
    le::append<quint16>(d, 0x20C0); // pattern colours: system window colours
    return d;
}

QByteArray window1()
{
    QByteArray d;
    for (quint16 v : {0x01E0, 0x005A, 0x3FCF, 0x2A4E, 0x0038, 0x0000, 0x0000, 0x0001, 0x0258})
        le::append<quint16>(d, v);
    return d;
}

QByteArray window2()
{
    QByteArray d;
    le::append<quint16>(d, 0x06B6); // grid, headers, zeros, selected tab
    le::append<quint16>(d, 0);
    le::append<quint16>(d, 0);
    le::append<quint16>(d, 0x40);
    le::append<quint16>(d, 0);
    le::append<quint16>(d, 0);
    le::append<quint16>(d, 0);
    le::append<quint32>(d, 0);
    return d;
}

// The shared string table: each distinct text once, in order of first use.
struct StringTable {
    std::vector<QString> texts;
    QHash<QString, quint32> index;
    quint32 references = 0;

    quint32 add(const QString &text)
    {
        // Repeats count too, since the SST record states both totals: adding A, B, A returns 0, 1,
        // 0 and leaves 3 references to 2 texts.
        ++references;
        auto it = index.constFind(text);
        if (it != index.constEnd())
            return *it;
        texts.push_back(text);
        return index[text] = quint32(texts.size() - 1);
    }
};

// Writes the table as SST and CONTINUE records from stream offset `at`,
// then the EXTSST index of every `perBucket`-th string. A string's header
// never splits across records; its characters may, and the continuation
// begins with the characters' flag byte again.
class SstWriter {
public:
    SstWriter(QByteArray &out, const StringTable &table) : out_(out), table_(table) {}

    void write()
    {
        QByteArray first;
        le::append<quint32>(first, table_.references);
        le::append<quint32>(first, quint32(table_.texts.size()));
        begin(kSst, first);
        // Rounding up keeps the index to about 128 entries at most, so it fits one record: 1,000
        // texts give 8 per bucket and 125 entries, 2,000 texts give 16 and again 125.
        const quint16 perBucket = quint16(std::max<size_t>(8, (table_.texts.size() + 127) / 128));
        for (size_t i = 0; i < table_.texts.size(); ++i) {
            // Asks for the three header bytes and one character, so a header is never parted from
            // its first character.
            if (room() < 3 + 2)
                begin(kContinue, {});
            // Must follow the room check, which may move the string to a new record. The pending
            // record is not in out_ yet, so it will start at out_.size(), with 4 bytes of header
            // before its data. The first number counts from the start of the stream, and is right
            // only while out_ holds the stream from its first byte; the second counts from the
            // start of the record.
            if (i % perBucket == 0)
                buckets_.push_back({quint32(out_.size() + 4 + data_.size()), quint16(4 + data_.size())});
            string(table_.texts[i]);
        }
        end();
        QByteArray ext;
        le::append<quint16>(ext, perBucket);
        for (const auto &[position, offset] : buckets_) {
            le::append<quint32>(ext, position);
            le::append<quint16>(ext, offset);
            le::append<quint16>(ext, 0);
        }
        record(out_, kExtSst, ext);
    }

private:
    QByteArray &out_;
    const StringTable &table_;
    QByteArray data_;
    quint16 type_ = kSst;
    std::vector<std::pair<quint32, quint16>> buckets_;

    int room() const { return kMaxRecordData - int(data_.size()); }
    void begin(quint16 type, const QByteArray &data)
    {
        // The first call finds the initial kSst with no data and writes nothing; later ones flush
        // the pending record before starting another.
        if (!data_.isEmpty() || type_ != type)
            end();
        type_ = type;
        data_ = data;
    }
    void end()
    {
        if (type_ == kSst || !data_.isEmpty())
            record(out_, type_, data_);
        data_.clear();
    }
    void string(const QString &text)
    {
        le::append<quint16>(data_, quint16(text.size()));
        data_ += char(0x01); // UTF-16 characters
        for (qsizetype done = 0; done < text.size();) {
            // Only whole UTF-16 units are written, so an odd last byte stays unused. A first text
            // of 5,000 units starts after the 8 bytes of totals and its own 3-byte header: 8,213
            // bytes are left, which take 4,106 units. The one byte remaining forces a CONTINUE
            // record, whose flag byte is followed by the other 894 units.
            if (room() < 2) {
                end();
                type_ = kContinue;
                data_ += char(0x01);
            }
            const qsizetype n = std::min<qsizetype>(text.size() - done, room() / 2);
            for (qsizetype k = 0; k < n; ++k)
                le::append<quint16>(data_, text[done + k].unicode());
            done += n;
        }
    }
};

// The number formats the cells use, each once, in order of first use, with
// the cell format that carries it.
struct NumberFormats {
    std::vector<QString> codes;
    QHash<QString, quint16> xfs;

    explicit NumberFormats(const std::vector<XlsSheet> &sheets)
    {
        // Every sheet is scanned before the first is encoded, because a number cell is written
        // with the index of its cell format.
        for (const XlsSheet &sheet : sheets)
            for (const auto &[at, value] : sheet.cells())
                if (const auto *n = std::get_if<XlsSheet::Number>(&value);
                    n && !n->format.isEmpty() && !xfs.contains(n->format)) {
                    // Computed before the code is appended, so code number n, from 0, gets XF 17 +
                    // n. That pairs it with number format 164 + n in write() and xlsWorkbook.
                    xfs.insert(n->format, quint16(kXfFormatted + codes.size()));
                    codes.push_back(n->format);
                }
        // Seventeen cell formats are fixed, which leaves 4,033 for number formats.
        if (codes.size() > size_t(kMaxXf - kXfFormatted))
            throw std::length_error("too many number formats for a workbook");
    }
    // A code the constructor did not meet would give 0, the index of a style, so ask only about
    // cells of the sheets passed there.
    quint16 xfOf(const QString &code) const { return code.isEmpty() ? kXfCell : xfs.value(code); }

    void write(QByteArray &out) const
    {
        for (size_t i = 0; i < codes.size(); ++i) {
            // The code is cut only on writing. The lookup keeps the whole code as its key, so
            // cells with a long one still find their format.
            const QString code = leftOnCharacter(codes[i], kMaxFormatLength);
            QByteArray d;
            le::append<quint16>(d, quint16(kFirstFormat + i));
            le::append<quint16>(d, quint16(code.size()));
            d += char(0x01); // UTF-16 characters
            for (QChar c : code)
                le::append<quint16>(d, c.unicode());
            record(out, kFormat, d);
        }
    }
};

QByteArray sheetStream(const XlsSheet &sheet, StringTable &strings, const NumberFormats &formats)
{
    QByteArray out;
    record(out, kBof, bof(0x0010));
    for (const auto &[column, characters] : sheet.columnWidths()) {
        QByteArray d;
        le::append<quint16>(d, quint16(column));
        le::append<quint16>(d, quint16(column));
        // Widths are stored in 1/256 of a character: 10.5 becomes 2,688, and 0 is raised to 256.
        // The upper bound, 65,280, still fits the 16-bit field.
        le::append<quint16>(d, quint16(std::clamp(characters * 256.0, 256.0, 255.0 * 256)));
        le::append<quint16>(d, kXfCell);
        le::append<quint16>(d, 0);
        le::append<quint16>(d, 0);
        record(out, kColInfo, d);
    }
    // The record holds one past the last row and column used, so a last row 9 and last column 3
    // give 10 and 4. Starting at -1 makes both 0 for a sheet without cells.
    int lastRow = -1;
    int lastColumn = -1;
    for (const auto &[at, value] : sheet.cells()) {
        lastRow = std::max(lastRow, at.first);
        lastColumn = std::max(lastColumn, at.second);
    }
    QByteArray dim;
    le::append<quint32>(dim, 0);
    le::append<quint32>(dim, quint32(lastRow + 1));
    le::append<quint16>(dim, 0);
    le::append<quint16>(dim, quint16(lastColumn + 1));
    le::append<quint16>(dim, 0);
    record(out, kDimensions, dim);
    for (const auto &[at, value] : sheet.cells()) {
        QByteArray d;
        le::append<quint16>(d, quint16(at.first));
        le::append<quint16>(d, quint16(at.second));
        if (const auto *text = std::get_if<QString>(&value)) {
            le::append<quint16>(d, text->contains(u'\n') ? kXfWrapped : kXfCell);
            le::append<quint32>(d, strings.add(*text));
            record(out, kLabelSst, d);
        } else {
            const auto &number = std::get<XlsSheet::Number>(value);
            le::append<quint16>(d, formats.xfOf(number.format));
            le::appendDouble(d, number.value);
            record(out, kNumber, d);
        }
    }
    record(out, kWindow2, window2());
    record(out, kEof, {});
    return out;
}

QByteArray sheetEntry(const XlsSheet &sheet)
{
    QByteArray d;
    // Must stay the first field, because xlsWorkbook overwrites these four bytes.
    le::append<quint32>(d, 0); // the sheet's position, set once known
    d += char(0);              // visible
    d += char(0);              // worksheet
    d += char(sheet.name().size());
    d += char(0x01);
    for (QChar c : sheet.name())
        le::append<quint16>(d, c.unicode());
    return d;
}

} // namespace

QByteArray xlsWorkbook(const std::vector<XlsSheet> &sheets)
{
    if (sheets.empty())
        throw std::invalid_argument("a workbook needs a sheet");
    StringTable strings;
    const NumberFormats formats(sheets);
    std::vector<QByteArray> streams;
    for (const XlsSheet &sheet : sheets)
        streams.push_back(sheetStream(sheet, strings, formats));

    QByteArray out;
    record(out, kBof, bof(0x0005));
    record(out, kCodePage, u16(1200)); // UTF-16
    record(out, kWindow1, window1());
    record(out, kDateMode, u16(0));
    for (int i = 0; i < 4; ++i)
        record(out, kFont, font());
    formats.write(out);
    for (int i = 0; i < 15; ++i)
        record(out, kXf, xf(true, i == 0 ? 0 : 1, false));
    record(out, kXf, xf(false, 0, false));
    record(out, kXf, xf(false, 0, true));
    for (size_t i = 0; i < formats.codes.size(); ++i)
        record(out, kXf, xf(false, 0, false, quint16(kFirstFormat + i)));
    record(out, kStyle, QByteArray::fromHex("008000FF")); // "Normal" is XF 0
    std::vector<qsizetype> positions;
    for (const XlsSheet &sheet : sheets) {
        // Skips the record's type and length to reach the position field at the start of the
        // entry's data.
        positions.push_back(out.size() + 4);
        record(out, kBoundSheet, sheetEntry(sheet));
    }
    SstWriter(out, strings).write();
    record(out, kEof, {});
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The sheet's stream will start where out ends now, so the position is stored before the
        // stream is appended.
        le::put<quint32>(out, positions[i], quint32(out.size()));
        out += streams[i];
    }
    // Spreadsheet programs read up to the last EOF and ignore what follows.
    if (out.size() < kCompoundMiniStreamCutoff)
        out += QByteArray(kCompoundMiniStreamCutoff - out.size(), '\0');
    // The padding matters to the container: the compound file format keeps streams below the
    // cutoff in a separate mini stream, and this one always reaches the cutoff.
    return compoundFile(QStringLiteral("Workbook"), out);
}

} // namespace tavolin::report
