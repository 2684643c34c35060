#include "format_settings.h"

#include <cmath>

namespace tavolin {

FormatSettings &FormatSettings::current()
{
    static FormatSettings settings;
    return settings;
}

QString FormatSettings::date(const QDate &d) const
{
    if (!d.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (shortDateFormat != QLatin1String("dd/MM/yyyy") || year < 1000 || year > 9999)
        return d.toString(shortDateFormat);
    // QDate::toString reads its format on every call and grids show many
    // dates: the usual format is written directly.
    char text[] = "00/00/0000";
    text[0] = char('0' + day / 10);
    text[1] = char('0' + day % 10);
    text[3] = char('0' + month / 10);
    text[4] = char('0' + month % 10);
    for (int i = 9; i >= 6; --i, year /= 10)
        text[i] = char('0' + year % 10);
    return QString::fromLatin1(text, 10);
}

QString FormatSettings::dateTime(const QDateTime &dt) const
{
    if (!dt.isValid())
        return {};
    return dt.time() == QTime(0, 0) ? date(dt.date()) : dt.toString(dateTimeFormat);
}

namespace {

// Adds one unit in the last place of a string of digits.
void incrementDigits(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
}

} // namespace

QString FormatSettings::decimal(const QString &canonical, int decimals, bool thousands) const
{
    QString s = canonical.trimmed();
    bool negative = s.startsWith(QLatin1Char('-'));
    if (negative || s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    decimals = std::max(decimals, 0);
    if (frac.size() > decimals) {
        // Half away from zero, on the exact digits.
        const bool up = frac[decimals] >= QLatin1Char('5');
        QString digits = intPart + frac.left(decimals);
        if (up)
            incrementDigits(digits);
        intPart = digits.left(digits.size() - decimals);
        frac = digits.right(decimals);
    }
    if (negative && (intPart + frac).count(QLatin1Char('0')) == intPart.size() + frac.size())
        negative = false; // never "-0,00"
    if (thousands)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, thousandSeparator);
    QString out = negative ? QStringLiteral("-") + intPart : intPart;
    if (decimals > 0)
        out += decimalSeparator + frac.leftJustified(decimals, QLatin1Char('0'));
    return out;
}

QString FormatSettings::number(double value, int decimals, bool thousands) const
{
    decimals = std::max(decimals, 0);
    return decimal(QString::number(value, 'f', decimals), decimals, thousands);
}

std::optional<QDate> FormatSettings::parseDate(const QString &text) const
{
    QDate d = QDate::fromString(text.trimmed(), shortDateFormat);
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QString> FormatSettings::canonicalNumber(const QString &text) const
{
    QString s = text.trimmed();
    s.remove(thousandSeparator);
    s.replace(decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = s.toDouble(&ok);
    // "nan" and "inf" read as doubles, but are no numbers a statement or a
    // numeric column takes.
    if (!ok || s.isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return s;
}

std::optional<double> FormatSettings::parseNumber(const QString &text) const
{
    auto c = canonicalNumber(text);
    if (!c)
        return std::nullopt;
    return c->toDouble();
}

} // namespace tavolin
