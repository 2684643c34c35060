#pragma once
// How the module shows and reads dates and numbers: "dd/mm/yyyy", decimal
// comma, thousands dot, whatever the host process's C locale says.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavolin {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');

    static FormatSettings &current();

    QString date(const QDate &d) const;
    // The time is shown only when it is not midnight.
    QString dateTime(const QDateTime &dt) const;
    // Fixed decimals; with thousands, groups of three before the separator.
    QString number(double value, int decimals, bool thousands = false) const;
    // Same for an exact decimal held as text with "." ("1234.50").
    QString decimal(const QString &canonical, int decimals, bool thousands = false) const;

    std::optional<QDate> parseDate(const QString &text) const;
    // Accepts the decimal separator and ignores thousands separators.
    std::optional<double> parseNumber(const QString &text) const;
    // The canonical form ("-1234.5") of a typed number, for SQL parameters.
    std::optional<QString> canonicalNumber(const QString &text) const;
};

} // namespace tavolin
