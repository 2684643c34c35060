#include "value.h"

#include "database_error.h"

#include <QLocale>

namespace tavolin::db {

namespace {

const QString isoDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Digits with an optional sign and decimal point, as the server writes a
// numeric; scanned by hand since every numeric cell read passes here.
bool isCanonicalNumber(const QString &text)
{
    if (text == QLatin1String("NaN") || text == QLatin1String("Infinity") || text == QLatin1String("-Infinity"))
        return true;
    qsizetype i = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c.unicode() >= '0' && c.unicode() <= '9')
            digits = true;
        else
            return false;
    }
    return digits;
}

QDateTime parseIsoDateTime(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('T'), QLatin1Char(' '));
    for (const QString &format : {isoDateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

QString typeName(DataType type)
{
    static const char *names[] = {"null", "text",     "integer", "float",  "numeric",
                                  "date", "datetime", "bytes",   "boolean"};
    return QString::fromLatin1(names[static_cast<int>(type)]);
}

Value::Value(const QString &text) : data_(text) {}
Value::Value(const char *text) : data_(QString::fromUtf8(text)) {}
Value::Value(int number) : data_(qint64(number)) {}
Value::Value(qint64 number) : data_(number) {}
Value::Value(double number) : data_(number) {}
Value::Value(const QDate &date)
{
    if (date.isValid())
        data_ = date;
}
Value::Value(const QDateTime &dateTime)
{
    if (dateTime.isValid())
        data_ = dateTime;
}
Value::Value(bool flag) : data_(flag) {}

Value Value::bytes(const QByteArray &data)
{
    Value v;
    v.data_ = Blob{data};
    return v;
}

Value Value::numeric(const QString &canonical)
{
    QString text = canonical.trimmed();
    if (!isCanonicalNumber(text))
        throw DatabaseError(QStringLiteral("'%1' is not a valid number").arg(canonical));
    Value v;
    v.data_ = Decimal{text};
    return v;
}

Value Value::serverNumeric(const QString &canonical)
{
    Value v;
    v.data_ = Decimal{canonical};
    return v;
}

Value Value::numeric(double number)
{
    Value v;
    v.data_ = Decimal{QString::number(number, 'f', QLocale::FloatingPointShortest)};
    return v;
}

void Value::notConvertible(DataType target) const
{
    throw DatabaseError(QStringLiteral("'%1' is not a valid %2 value").arg(toString(), typeName(target)));
}

QString Value::toString() const
{
    switch (type()) {
    case DataType::Null:
        return {};
    case DataType::Text:
        return std::get<QString>(data_);
    case DataType::Integer:
        return QString::number(std::get<qint64>(data_));
    case DataType::Float:
        return QString::number(std::get<double>(data_), 'g', QLocale::FloatingPointShortest);
    case DataType::Numeric:
        return std::get<Decimal>(data_).text;
    case DataType::Date:
        return std::get<QDate>(data_).toString(Qt::ISODate);
    case DataType::DateTime:
        return std::get<QDateTime>(data_).toString(isoDateTime);
    case DataType::Bytes:
        return QString::fromUtf8(std::get<Blob>(data_).data);
    case DataType::Boolean:
        return std::get<bool>(data_) ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

qint64 Value::toInteger() const
{
    switch (type()) {
    case DataType::Integer:
        return std::get<qint64>(data_);
    case DataType::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case DataType::Text: {
        bool ok = false;
        qint64 n = toString().trimmed().toLongLong(&ok);
        if (!ok)
            notConvertible(DataType::Integer);
        return n;
    }
    case DataType::Float:
    case DataType::Numeric: {
        double d = toDouble();
        if (d != qint64(d))
            notConvertible(DataType::Integer);
        return qint64(d);
    }
    default:
        notConvertible(DataType::Integer);
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case DataType::Float:
        return std::get<double>(data_);
    case DataType::Integer:
        return double(std::get<qint64>(data_));
    case DataType::Numeric:
    case DataType::Text: {
        bool ok = false;
        double d = toString().trimmed().toDouble(&ok);
        if (!ok)
            notConvertible(DataType::Float);
        return d;
    }
    default:
        notConvertible(DataType::Float);
    }
}

QDateTime Value::dateTimeAs(DataType target) const
{
    switch (type()) {
    case DataType::DateTime:
        return std::get<QDateTime>(data_);
    case DataType::Date:
        return std::get<QDate>(data_).startOfDay();
    case DataType::Text: {
        QDateTime dt = parseIsoDateTime(toString());
        if (!dt.isValid())
            notConvertible(target);
        return dt;
    }
    default:
        notConvertible(target);
    }
}

QDate Value::toDate() const
{
    // Not through a local date and time: that asks the time zone database.
    if (type() == DataType::Date)
        return std::get<QDate>(data_);
    return dateTimeAs(DataType::Date).date();
}

QDateTime Value::toDateTime() const
{
    return dateTimeAs(DataType::DateTime);
}

QByteArray Value::toBytes() const
{
    switch (type()) {
    case DataType::Bytes:
        return std::get<Blob>(data_).data;
    case DataType::Null:
        return {};
    default:
        return toString().toUtf8();
    }
}

bool Value::toBool() const
{
    switch (type()) {
    case DataType::Boolean:
        return std::get<bool>(data_);
    case DataType::Integer:
        return std::get<qint64>(data_) != 0;
    case DataType::Text: {
        const QString t = toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("0"))
            return false;
        notConvertible(DataType::Boolean);
    }
    default:
        notConvertible(DataType::Boolean);
    }
}

Value Value::convertedTo(DataType target) const
{
    if (isNull() || type() == target)
        return *this;
    switch (target) {
    case DataType::Null:
        return {};
    case DataType::Text:
        return toString();
    case DataType::Integer:
        return toInteger();
    case DataType::Float:
        return toDouble();
    case DataType::Numeric:
        if (type() == DataType::Float)
            return numeric(toDouble());
        if (type() == DataType::Boolean || type() == DataType::Integer)
            return numeric(QString::number(toInteger()));
        if (type() != DataType::Text)
            notConvertible(target);
        if (!isCanonicalNumber(toString().trimmed()))
            notConvertible(target);
        return numeric(toString());
    case DataType::Date:
        return toDate();
    case DataType::DateTime:
        return toDateTime();
    case DataType::Bytes:
        return bytes(toBytes());
    case DataType::Boolean:
        return toBool();
    }
    return {};
}

} // namespace tavolin::db
