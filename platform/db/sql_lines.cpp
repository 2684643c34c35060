#include "sql_lines.h"

#include "database_error.h"

namespace tavolin::db {

void SqlLines::setText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    lines_ = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    changed();
}

void SqlLines::add(const QString &line)
{
    lines_.append(line);
    changed();
}

void SqlLines::insert(int index, const QString &line)
{
    if (index < 0 || index > count())
        throw DatabaseError(QStringLiteral("SQL line %1 out of range (%2 lines)").arg(index).arg(count()));
    lines_.insert(index, line);
    changed();
}

void SqlLines::remove(int index)
{
    if (index < 0 || index >= count())
        throw DatabaseError(QStringLiteral("SQL line %1 out of range (%2 lines)").arg(index).arg(count()));
    lines_.removeAt(index);
    changed();
}

void SqlLines::clear()
{
    lines_.clear();
    changed();
}

int SqlLines::lastIndexOf(const QString &marker) const
{
    for (int i = count() - 1; i >= 0; --i)
        if (lines_[i].contains(marker))
            return i;
    return -1;
}

void SqlLines::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace tavolin::db
