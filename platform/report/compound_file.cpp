#include "platform/report/compound_file.h"

#include "platform/report/little_endian.h"

#include <stdexcept>

namespace tavolin::report {

namespace {

constexpr int kSector = 512;
constexpr quint32 kPerSector = kSector / 4; // sector numbers in a FAT sector
constexpr quint32 kHeaderDifat = 109;       // FAT sectors the header lists itself
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

quint32 sectorsFor(qsizetype bytes)
{
    return quint32((bytes + kSector - 1) / kSector);
}

// Where everything goes: the stream's sectors first, then the directory,
// the FAT and the DIFAT. The FAT maps every sector, its own included, so
// its size and the DIFAT's are found together.
struct Layout {
    quint32 stream = 0;
    quint32 fat = 1;
    quint32 difat = 0;

    explicit Layout(qsizetype streamBytes) : stream(sectorsFor(streamBytes))
    {
        for (;;) {
            const quint32 total = stream + 1 + fat + difat;
            const quint32 neededFat = (total + kPerSector - 1) / kPerSector;
            const quint32 neededDifat =
                neededFat > kHeaderDifat ? (neededFat - kHeaderDifat + kPerSector - 2) / (kPerSector - 1) : 0;
            if (neededFat == fat && neededDifat == difat)
                return;
            fat = neededFat;
            difat = neededDifat;
        }
    }
    quint32 directory() const { return stream; }
    quint32 firstFat() const { return stream + 1; }
    quint32 firstDifat() const { return stream + 1 + fat; }
};

void appendDirectoryEntry(QByteArray &out, const QString &name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray entry(128, '\0');
    for (int i = 0; i < name.size(); ++i)
        le::put<quint16>(entry, 2 * i, name[i].unicode());
    le::put<quint16>(entry, 64, name.isEmpty() ? 0 : quint16(2 * (name.size() + 1)));
    entry[66] = char(type);
    entry[67] = type ? 1 : 0; // black: a tree of one node
    le::put<quint32>(entry, 68, kNoStream);
    le::put<quint32>(entry, 72, kNoStream);
    le::put<quint32>(entry, 76, child);
    le::put<quint32>(entry, 116, start);
    le::put<quint32>(entry, 120, size);
    out += entry;
}

QByteArray header(const Layout &l)
{
    QByteArray h;
    h += QByteArray::fromHex("D0CF11E0A1B11AE1");
    h += QByteArray(16, '\0');
    le::append<quint16>(h, 0x003E);
    le::append<quint16>(h, 0x0003);
    le::append<quint16>(h, 0xFFFE);
    le::append<quint16>(h, 9); // 512-byte sectors
    le::append<quint16>(h, 6); // 64-byte mini sectors
    h += QByteArray(6, '\0');
    le::append<quint32>(h, 0);
    le::append<quint32>(h, l.fat);
    le::append<quint32>(h, l.directory());
    le::append<quint32>(h, 0);
    le::append<quint32>(h, kCompoundMiniStreamCutoff);
    le::append<quint32>(h, kEndOfChain); // no mini FAT
    le::append<quint32>(h, 0);
    le::append<quint32>(h, l.difat ? l.firstDifat() : kEndOfChain);
    le::append<quint32>(h, l.difat);
    for (quint32 i = 0; i < kHeaderDifat; ++i)
        le::append<quint32>(h, i < l.fat ? l.firstFat() + i : kFreeSect);
    return h;
}

QByteArray fat(const Layout &l)
{
    QByteArray out;
    for (quint32 s = 0; s + 1 < l.stream; ++s)
        le::append<quint32>(out, s + 1);
    le::append<quint32>(out, kEndOfChain); // the stream's last sector
    le::append<quint32>(out, kEndOfChain); // the directory
    for (quint32 i = 0; i < l.fat; ++i)
        le::append<quint32>(out, kFatSect);
    for (quint32 i = 0; i < l.difat; ++i)
        le::append<quint32>(out, kDifSect);
    while (out.size() < qsizetype(l.fat) * kSector)
        le::append<quint32>(out, kFreeSect);
    return out;
}

// The FAT sectors past the header's 109, 127 to a sector, each sector
// ending with the number of the next one.
QByteArray difat(const Layout &l)
{
    QByteArray out;
    quint32 fatSector = kHeaderDifat;
    for (quint32 d = 0; d < l.difat; ++d) {
        for (quint32 i = 0; i < kPerSector - 1; ++i, ++fatSector)
            le::append<quint32>(out, fatSector < l.fat ? l.firstFat() + fatSector : kFreeSect);
        le::append<quint32>(out, d + 1 < l.difat ? l.firstDifat() + d + 1 : kEndOfChain);
    }
    return out;
}

} // namespace

QByteArray compoundFile(const QString &streamName, const QByteArray &stream)
{
    if (stream.size() < kCompoundMiniStreamCutoff)
        throw std::invalid_argument("compound file stream shorter than the mini-stream cutoff");
    if (streamName.isEmpty() || streamName.size() > 31)
        throw std::invalid_argument("compound file stream name must have 1 to 31 characters");
    if (quint64(stream.size()) > 0xFFFFFFFFull)
        throw std::invalid_argument("compound file stream too large");

    const Layout l(stream.size());
    QByteArray out = header(l);
    out.reserve(qsizetype(l.stream + 1 + l.fat + l.difat + 1) * kSector);
    out += stream;
    out += QByteArray(qsizetype(l.stream) * kSector - stream.size(), '\0');
    appendDirectoryEntry(out, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    appendDirectoryEntry(out, streamName, 2, kNoStream, 0, quint32(stream.size()));
    appendDirectoryEntry(out, {}, 0, kNoStream, 0, 0);
    appendDirectoryEntry(out, {}, 0, kNoStream, 0, 0);
    out += fat(l);
    out += difat(l);
    return out;
}

} // namespace tavolin::report
