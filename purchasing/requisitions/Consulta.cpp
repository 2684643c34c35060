#include "purchasing/requisitions/Consulta.h"

#include "runtime/module_names.h"

namespace tavolin::purchasing {

Consulta::Consulta(const QString &sql, Valores valores) : q_(frame::kDataBase)
{
    q_.sql().setText(sql);
    for (const auto &[nome, valor] : valores)
        q_.paramByName(QLatin1String(nome)).setValue(valor);
}

bool Consulta::abre()
{
    q_.close();
    q_.open();
    return !q_.isEmpty();
}

db::Value Consulta::valor(const QString &campo)
{
    if (!q_.isOpen())
        abre();
    return q_.isEmpty() ? db::Value() : q_.fieldByName(campo).value();
}

int Consulta::executa()
{
    return q_.execSQL();
}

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
