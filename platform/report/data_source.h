#pragma once
// The rows a detail band walks. A forward cursor that can step back one row:
// the engine looks at the next row to know whether a group ends, then prints
// the group's footer on the row it belongs to.

#include <QString>
#include <QVariant>

namespace tavolin::report {

class DataSource {
public:
    virtual ~DataSource() = default;

    virtual int rowCount() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    // Also from past the last row back onto it.
    virtual void prior() = 0;
    virtual bool eof() const = 0;

    // Field look-ups ignore case.
    virtual QVariant value(const QString &field) const = 0;
    virtual QString text(const QString &field) const = 0;
};

} // namespace tavolin::report
