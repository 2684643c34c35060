#include "purchasing/requisitions/codes.h"

#include <QString>

namespace tavolin::purchasing {

bool preenchido(const db::Value &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

db::Value codigoOuZero(const db::Value &codigo)
{
    return preenchido(codigo) ? codigo : db::Value(0);
}

} // namespace tavolin::purchasing
