#include "Localizer.h"

#include <QFile>
#include <QTextStream>

namespace tavolin::runtime {

void Localizer::loadIfPresent(const QString &path, int languageIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    int section = -1;
    texts_.clear();
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            ++section;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (section == languageIndex && eq > 0)
            texts_.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    active_ = section >= languageIndex;
}

QString Localizer::text(const QString &key, const QString &builtIn) const
{
    if (!active_)
        return builtIn;
    return texts_.value(key, builtIn);
}

} // namespace tavolin::runtime
