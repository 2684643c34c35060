#pragma once
// A statement kept as lines, because the screens edit their SQL by line:
// they find the last line with a marker comment and replace what follows.
// Every change is reported, so that the owning query closes and re-reads
// its parameters.

#include <QString>
#include <QStringList>

#include <functional>

namespace tavolin::db {

class SqlLines {
public:
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    void setText(const QString &text);
    const QStringList &lines() const { return lines_; }
    int count() const { return int(lines_.size()); }
    const QString &line(int index) const { return lines_.at(index); }

    void add(const QString &line);
    void insert(int index, const QString &line);
    void remove(int index);
    void clear();
    // The index of the last line holding the marker, or -1.
    int lastIndexOf(const QString &marker) const;

    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    QStringList lines_;
    std::function<void()> onChange_;

    void changed();
};

} // namespace tavolin::db
