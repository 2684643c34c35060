#include "services/cargo/soap/XSBuiltIns.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavolin::soap {

namespace {

// XML Schema collapses the white space around the lexical form of these types.
QByteArray recolhido(QStringView texto)
{
    return texto.trimmed().toLatin1();
}

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// [+-]?(d+(.d*)?|.d+): the lexical form of a decimal, by hand, as it is
// read for every value of a message.
bool formaDecimal(QStringView texto)
{
    qsizetype i = !texto.isEmpty() && (texto[0] == u'+' || texto[0] == u'-') ? 1 : 0;
    bool algarismo = false;
    bool ponto = false;
    for (; i < texto.size(); ++i) {
        if (digito(texto[i]))
            algarismo = true;
        else if (texto[i] == u'.' && !ponto)
            ponto = true;
        else
            return false;
    }
    return algarismo;
}

// A decimal, then ([eE][+-]?d+)?.
bool formaReal(QStringView texto)
{
    const qsizetype e = std::max(texto.indexOf(u'e'), texto.indexOf(u'E'));
    if (e < 0)
        return formaDecimal(texto);
    QStringView expoente = texto.mid(e + 1);
    if (!expoente.isEmpty() && (expoente[0] == u'+' || expoente[0] == u'-'))
        expoente = expoente.mid(1);
    return formaDecimal(texto.left(e)) && !expoente.isEmpty() && std::all_of(expoente.begin(), expoente.end(), digito);
}

const QRegularExpression &padraoDataHora()
{
    static const QRegularExpression padrao(QStringLiteral(
        R"(^(-?\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(\.\d+)?(Z|([+-])(\d\d):(\d\d))?$)"));
    return padrao;
}

bool bissexto(qint64 ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int diasDoMes(qint64 ano, int mes)
{
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && bissexto(ano) ? 29 : dias[mes - 1];
}

} // namespace

void TXSDecimal::setDecimalString(const QString &lexico)
{
    const QString texto = lexico.trimmed();
    if (!lexico::decimalValido(texto))
        throw ErroLexico("\"" + lexico.toStdString() + "\" is not a decimal");
    lexico_ = texto;
}

void TXSDateTime::XSToNative(const QString &lexico)
{
    const QString texto = lexico.trimmed();
    if (!lexico::dataHoraValida(texto))
        throw ErroLexico("\"" + lexico.toStdString() + "\" is not a dateTime");
    lexico_ = texto;
}

QDateTime TXSDateTime::AsDateTime() const
{
    const QRegularExpressionMatch m = padraoDataHora().match(lexico_);
    const QDate data(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int milissegundos = m.captured(7).isEmpty() ? 0 : m.captured(7).mid(1).leftJustified(3, u'0').left(3).toInt();
    QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), milissegundos);
    QDateTime valor;
    if (m.captured(4) == u"24") // 24:00:00 is midnight of the next day
        valor = QDateTime(data.addDays(1), QTime(0, 0));
    else
        valor = QDateTime(data, hora);
    if (m.captured(8) == u"Z")
        valor.setTimeZone(QTimeZone::utc());
    else if (!m.captured(8).isEmpty()) {
        const int sinal = m.captured(9) == u"-" ? -1 : 1;
        valor.setTimeZone(QTimeZone(sinal * (m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60)));
    }
    return valor;
}

void TXSDateTime::setAsDateTime(const QDateTime &valor)
{
    QString texto = valor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (valor.time().msec() != 0)
        texto += valor.toString(QStringLiteral(".zzz"));
    const bool utc = valor.timeSpec() == Qt::UTC
                     || (valor.timeSpec() == Qt::TimeZone && valor.timeZone() == QTimeZone::utc());
    if (utc) {
        texto += u'Z';
    } else if (valor.timeSpec() != Qt::LocalTime) {
        const int deslocamento = valor.offsetFromUtc();
        const int absoluto = std::abs(deslocamento);
        texto += QStringLiteral("%1%2:%3")
                     .arg(QChar(deslocamento < 0 ? u'-' : u'+'))
                     .arg(absoluto / 3600, 2, 10, QChar(u'0'))
                     .arg(absoluto % 3600 / 60, 2, 10, QChar(u'0'));
    }
    XSToNative(texto);
}

namespace lexico {

QString inteiro(qint64 valor)
{
    return QString::number(valor);
}

bool cabe(qint64 valor, Genero genero)
{
    auto entre = [valor](qint64 minimo, qint64 maximo) { return valor >= minimo && valor <= maximo; };
    switch (genero) {
    case Genero::Inteiro8: return entre(-128, 127);
    case Genero::Inteiro8SemSinal: return entre(0, 255);
    case Genero::Inteiro16: return entre(-32768, 32767);
    case Genero::Inteiro16SemSinal: return entre(0, 65535);
    case Genero::Inteiro32: return entre(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case Genero::Inteiro32SemSinal: return entre(0, std::numeric_limits<quint32>::max());
    case Genero::Enumeracao: return entre(0, 255);
    default: return true;
    }
}

std::optional<qint64> leInteiro(QStringView texto, Genero genero)
{
    QByteArray bytes = recolhido(texto);
    if (bytes.startsWith('+') && bytes.size() > 1 && bytes.at(1) != '-')
        bytes.remove(0, 1);
    qint64 valor = 0;
    const auto [fim, erro] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), valor);
    if (bytes.isEmpty() || erro != std::errc() || fim != bytes.constData() + bytes.size() || !cabe(valor, genero))
        return std::nullopt;
    return valor;
}

QString logico(bool valor)
{
    return valor ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<bool> leLogico(QStringView texto)
{
    const QStringView valor = texto.trimmed();
    if (valor == u"true" || valor == u"1")
        return true;
    if (valor == u"false" || valor == u"0")
        return false;
    return std::nullopt;
}

QString real(double valor, Genero genero)
{
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char texto[64];
    const auto resultado = genero == Genero::Real32
                               ? std::to_chars(texto, texto + sizeof texto, static_cast<float>(valor))
                               : std::to_chars(texto, texto + sizeof texto, valor);
    return QString::fromLatin1(texto, resultado.ptr - texto);
}

std::optional<double> leReal(QStringView texto)
{
    QByteArray bytes = recolhido(texto);
    if (bytes == "INF" || bytes == "+INF")
        return std::numeric_limits<double>::infinity();
    if (bytes == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (bytes == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (!formaReal(QString::fromLatin1(bytes)))
        return std::nullopt;
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double valor = 0;
    const auto [fim, erro] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), valor);
    if (erro != std::errc() || fim != bytes.constData() + bytes.size())
        return std::nullopt;
    return valor;
}

bool decimalValido(QStringView texto)
{
    return formaDecimal(texto);
}

bool dataHoraValida(QStringView texto)
{
    const QRegularExpressionMatch m = padraoDataHora().match(texto);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 ano = m.captured(1).toLongLong(&ok);
    const int mes = m.captured(2).toInt();
    const int dia = m.captured(3).toInt();
    const int hora = m.captured(4).toInt();
    const int minuto = m.captured(5).toInt();
    const int segundo = m.captured(6).toInt();
    const QString fracao = m.captured(7);
    const bool fracaoZero = fracao.mid(1).count(u'0') == fracao.size() - 1 || fracao.isEmpty();
    const bool meiaNoite = hora == 24 && minuto == 0 && segundo == 0 && fracaoZero;
    const bool zonaValida = m.captured(8).size() <= 1
                            || (m.captured(10).toInt() * 60 + m.captured(11).toInt() <= 14 * 60 && m.captured(11).toInt() < 60);
    return ok && ano != 0 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= diasDoMes(ano, mes)
           && (hora < 24 || meiaNoite) && minuto < 60 && segundo < 60 && zonaValida;
}

} // namespace lexico

} // namespace tavolin::soap
