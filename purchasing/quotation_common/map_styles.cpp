#include "map_styles.h"

namespace quotation_map {

namespace {

bool odd(int n)
{
    return n % 2 != 0;
}

const QColor AzulClaro(0xD7, 0xFF, 0xFF);
const QColor AmereloClaro(0xFF, 0xFF, 0xCE);
const QColor AzulVencedor(0x00, 0xFF, 0xFF);
const QColor AmareloVencedor(0xFF, 0xFF, 0x80);

bool isOne(const tavolin::db::Value &v)
{
    return !v.isNull() && v.toInteger() == 1;
}

} // namespace

QColor panelColour(int n)
{
    return odd(n) ? AzulClaro : AmereloClaro;
}

QColor headerColour(int n)
{
    return odd(n) ? QColor(0, 255, 255) : QColor(255, 255, 0);
}

CellStyle cxGridForStylesGetContentStyle(int n, bool severalWinners, const tavolin::db::Value &vencedorN,
                                         const tavolin::db::Value &vencedorLinha)
{
    const bool wins = severalWinners ? isOne(vencedorN) : !vencedorLinha.isNull() && vencedorLinha.toInteger() == n;
    if (!wins)
        return {panelColour(n), false, {}};
    return {odd(n) ? AzulVencedor : AmareloVencedor, true, QColor(Qt::blue)};
}

bool participantOpen(const tavolin::db::Value &encerrada)
{
    return !encerrada.isNull() && encerrada.toDouble() <= 0;
}

QString SufixoNomeComponente(const QString &name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? name : name.mid(at);
}

int columnNumber(const QString &name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    if (at < 0)
        return 0;
    bool ok = false;
    const int n = name.mid(at + 1).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace quotation_map
