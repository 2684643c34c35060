#pragma once
// Little-endian integers appended to or written into a byte array, for the
// binary file formats the report engine writes.

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace tavolin::report::le {

template <class T> void append(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

template <class T> void put(QByteArray &out, qsizetype at, T value)
{
    qToLittleEndian(value, out.data() + at);
}

inline void appendDouble(QByteArray &out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    append<quint64>(out, bits);
}

} // namespace tavolin::report::le
