// libFuzzer target for the spreadsheet writer: any sequence of cells, widths,
// dates and sheet names, built from the bytes, ends in a workbook or in the
// writer's refusal, never in a crash, undefined behaviour or a text cut
// between the two halves of a character.
#include "platform/report/xls_workbook.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

using tavolin::report::XlsSheet;

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    template <class T> T take()
    {
        T v{};
        const std::size_t n = std::min(sizeof v, size_ - at_);
        std::memcpy(&v, data_ + at_, n);
        at_ += n;
        return v;
    }
    // UTF-16 units as they come, lone surrogates included; a run of one unit
    // repeated reaches the texts' length limit from a short input.
    QString text()
    {
        QString t;
        const int units = take<std::uint8_t>() % 32;
        for (int i = 0; i < units && !empty(); ++i)
            t += QChar(take<char16_t>());
        const int repeat = take<std::uint16_t>();
        if (repeat > 0xF000)
            t = QString(32767 - 0xFFFF + repeat, u'x') + t;
        return t;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool cutInsideACharacter(const QString &stored, const QString &given)
{
    return stored.size() < given.size() && !stored.isEmpty() && stored.back().isHighSurrogate() &&
           given[stored.size()].isLowSurrogate();
}

void step(Bytes &in, std::vector<XlsSheet> &sheets)
{
    const int op = in.take<std::uint8_t>() % 5;
    if (op == 4 || sheets.empty()) {
        sheets.emplace_back(in.text());
        if (sheets.back().name().size() > XlsSheet::kMaxNameLength)
            std::abort();
        return;
    }
    XlsSheet &sheet = sheets.back();
    const int row = int(in.take<std::uint16_t>()) + (in.take<std::uint8_t>() == 0xFF ? 0x10000 : 0) - 8;
    const int column = int(in.take<std::uint16_t>() % 300) - 8;
    switch (op) {
    case 0: {
        const QString text = in.text();
        sheet.setText(row, column, text);
        const QString &stored = std::get<QString>(sheet.cells().at({row, column}));
        if (stored.size() > XlsSheet::kMaxTextLength || !text.startsWith(stored) || cutInsideACharacter(stored, text))
            std::abort();
        break;
    }
    case 1:
        sheet.setNumber(row, column, in.take<double>(), in.text());
        break;
    case 2:
        sheet.setColumnWidth(column, in.take<double>());
        break;
    default:
        sheet.setDate(row, column, QDateTime::fromMSecsSinceEpoch(in.take<qint64>() % (400'000LL * 86'400'000)),
                      in.text());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    std::vector<XlsSheet> sheets;
    for (int steps = 0; !in.empty() && steps < 64; ++steps) {
        try {
            step(in, sheets);
        } catch (const std::out_of_range &) {
        } catch (const std::invalid_argument &) {
        }
    }
    if (sheets.empty())
        return 0;
    try {
        const QByteArray file = tavolin::report::xlsWorkbook(sheets);
        if (file.size() % 512 != 0 || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            std::abort();
    } catch (const std::length_error &) {
    }
    return 0;
}
