#include "purchasing/requisitions/codes.h"

#include <QString>

namespace tavolin::purchasing {

db::Value codigoOuZero(const db::Value &codigo)
{
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return db::Value(0);
    return codigo;
}

bool preenchido(const db::Value &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

} // namespace tavolin::purchasing
