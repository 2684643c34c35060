#pragma once
// A compound file (version 3, 512-byte sectors) holding one stream under the
// root storage: the container of Excel 97-2003 workbooks.

#include <QByteArray>
#include <QString>

namespace tavolin::report {

// Streams this short would belong in the mini stream, which is not written:
// callers pad their stream to this size when their format allows it.
constexpr int kCompoundMiniStreamCutoff = 4096;

// The file's bytes. Throws std::invalid_argument for a stream shorter than
// the cutoff or a name longer than 31 characters.
QByteArray compoundFile(const QString &streamName, const QByteArray &stream);

} // namespace tavolin::report
