#include "purchasing/requisitions/codes.h"

#include "runtime/U_NORVA.h"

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

int inteiro(const db::Value &v)
{
    return v.isNull() ? 0 : int(v.toInteger());
}

QString nomeEmpresa(const db::Value &codigo)
{
    return runtime::BuscaValor("NORVA_FIS.EMPRESA", "razao_social", "codigo_empresa", codigo).toString();
}

} // namespace tavolin::purchasing
