#include "amounts.h"

#include <QStringList>

#include <cstdlib>

namespace tavolin::purchasing {

qint64 centavos(const db::Value &valor)
{
    if (valor.isNull())
        return 0;
    const QString texto = valor.convertedTo(db::DataType::Numeric).toString();
    const bool negativo = texto.startsWith('-');
    const QStringList partes = texto.mid(negativo ? 1 : 0).split('.');
    const QString fracao = (partes.value(1) + QStringLiteral("000")).left(3);
    const qint64 c = partes[0].toLongLong() * 100 + fracao.left(2).toLongLong() + (fracao[2] >= '5' ? 1 : 0);
    return negativo ? -c : c;
}

db::Value valorDeCentavos(qint64 centavos)
{
    return db::Value::numeric(QStringLiteral("%1%2.%3")
                                  .arg(centavos < 0 ? "-" : "")
                                  .arg(std::llabs(centavos) / 100)
                                  .arg(std::llabs(centavos) % 100, 2, 10, QLatin1Char('0')));
}

int casasDaMoeda(const QString &descricaoMoeda)
{
    return descricaoMoeda.trimmed().compare(QLatin1String("GUARANI"), Qt::CaseInsensitive) == 0 ? 0 : 2;
}

} // namespace tavolin::purchasing
