#include "amounts.h"

#include <QStringList>

#include <cstdlib>

namespace tavolin::purchasing {

namespace {

// The units of the last of so many decimals in one whole (100 for cents).
qint64 escalaDe(int casas)
{
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    return escala;
}

} // namespace

qint64 centavos(const db::Value &valor)
{
    return emCasas(valor, 2);
}

db::Value valorDeCentavos(qint64 centavos)
{
    return deCasas(centavos, 2);
}

qint64 emCasas(const db::Value &valor, int casas)
{
    if (valor.isNull())
        return 0;
    const QString texto = valor.convertedTo(db::DataType::Numeric).toString();
    const bool negativo = texto.startsWith('-');
    const QStringList partes = texto.mid(negativo ? 1 : 0).split('.');
    const QString fracao = (partes.value(1) + QString(casas + 1, QLatin1Char('0'))).left(casas + 1);
    const qint64 u =
        partes[0].toLongLong() * escalaDe(casas) + fracao.left(casas).toLongLong() + (fracao[casas] >= '5' ? 1 : 0);
    return negativo ? -u : u;
}

db::Value deCasas(qint64 unidades, int casas)
{
    const qint64 escala = escalaDe(casas);
    const QString inteiro = QStringLiteral("%1%2").arg(unidades < 0 ? "-" : "").arg(std::llabs(unidades) / escala);
    if (casas == 0)
        return db::Value::numeric(inteiro);
    return db::Value::numeric(inteiro + QLatin1Char('.') +
                              QStringLiteral("%1").arg(std::llabs(unidades) % escala, casas, 10, QLatin1Char('0')));
}

int casasDaMoeda(const QString &descricaoMoeda)
{
    return descricaoMoeda.trimmed().compare(QLatin1String("GUARANI"), Qt::CaseInsensitive) == 0 ? 0 : 2;
}

} // namespace tavolin::purchasing
