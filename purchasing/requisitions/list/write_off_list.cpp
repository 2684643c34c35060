#include "purchasing/requisitions/list/write_off_list.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace tavolin::purchasing {

namespace {

bool soDigitos(const QString &item)
{
    return !item.isEmpty() && std::all_of(item.begin(), item.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::vector<int>> leListaSolicitacoes(const QString &texto)
{
    std::vector<int> numeros;
    for (const QString &parte : texto.split(QLatin1Char(','))) {
        const QString item = parte.trimmed();
        if (!soDigitos(item))
            return std::nullopt;
        bool ok = false;
        const qlonglong n = item.toLongLong(&ok);
        if (!ok || n > std::numeric_limits<int>::max())
            return std::nullopt;
        if (std::find(numeros.begin(), numeros.end(), int(n)) == numeros.end())
            numeros.push_back(int(n));
    }
    return numeros;
}

} // namespace tavolin::purchasing
