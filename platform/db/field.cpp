/*
 * Converts between the values a query holds and the text a user sees or types. A field stores only
 * its settings: each read or write goes back to the query by column index, and number and date
 * formats are taken from the current settings at each call. Typed text is parsed, then converted
 * to the field's type, then handed to the query. For a grid row the server's own text is used
 * where it can be, and otherwise the row's value is formatted.
 */
#include "field.h"

#include "database_error.h"
#include "query.h"

#include "platform/format/format_settings.h"

#include <QLocale>

namespace tavolin::db {

Field::Field(Query &query, int index, const QString &name, DataType type, int displayWidth)
    : query_(query), index_(index), name_(name), type_(type), label_(name), width_(displayWidth)
{
}

// Runs the conversion and rethrows a DatabaseError with the field's name in front; other
// exceptions pass through as they are.
template <typename F> auto Field::named(F convert) const
{
    try {
        return convert();
    } catch (const DatabaseError &e) {
        throw DatabaseError(QStringLiteral("field '%1': %2").arg(name_, e.message()));
    }
}

Value Field::value() const
{
    return query_.currentValue(index_);
}

Value Field::oldValue() const
{
    return query_.currentOriginal(index_);
}

qint64 Field::asInteger() const
{
    return named([this] { return value().toInteger(); });
}

double Field::asFloat() const
{
    return named([this] { return value().toDouble(); });
}

QDate Field::asDate() const
{
    return named([this] { return value().toDate(); });
}

QDateTime Field::asDateTime() const
{
    return named([this] { return value().toDateTime(); });
}

// The conversion finishes before the query is touched, so a value that does not fit leaves the
// record as it was. Only the conversion runs inside named: what setFieldValue throws gets no field
// prefix.
void Field::setValue(const Value &value)
{
    if (readOnly_)
        throw DatabaseError(QStringLiteral("field '%1' cannot be modified").arg(name_));
    query_.setFieldValue(index_, named([&] { return value.convertedTo(type_); }));
}

void Field::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    // Models have one column per visible field, so a change here alters their column count and
    // needs a full reset.
    query_.notify([](DatasetObserver *o) { o->datasetReset(); });
}

void Field::setDisplayFormat(int decimals, bool thousands)
{
    decimals_ = decimals;
    thousands_ = thousands;
}

QString Field::numberText(const Value &value) const
{
    const FormatSettings &fs = FormatSettings::current();
    // A number read or typed is rounded on its exact digits, half away from
    // zero, as amounts are everywhere; a float only has its binary digits.
    if (decimals_ >= 0)
        return value.type() == DataType::Float ? fs.number(value.toDouble(), decimals_, thousands_)
                                               : fs.decimal(value.toString(), decimals_, thousands_);
    // A float is written without an exponent, in the fewest digits that read back as the same
    // double.
    QString canonical = value.type() == DataType::Float
                            ? QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
                            : value.toString();
    if (!thousands_) // a grid shows many: only the decimal point changes
        return canonical.replace(QLatin1Char('.'), fs.decimalSeparator);
    // Grouping must not change the decimals, so they are counted from the text: "1234.50" has its
    // point at 4 and size 7, giving 7 - 4 - 1 = 2.
    const qsizetype point = canonical.indexOf(QLatin1Char('.'));
    return fs.decimal(canonical, point < 0 ? 0 : int(canonical.size() - point - 1), thousands_);
}

QString Field::displayText(const Value &value) const
{
    // The value's own type decides, not the field's.
    switch (value.type()) {
    case DataType::Null:
        return {};
    case DataType::Integer:
    case DataType::Float:
    case DataType::Numeric:
        return numberText(value);
    case DataType::Date:
        return FormatSettings::current().date(value.toDate());
    case DataType::DateTime:
        return FormatSettings::current().dateTime(value.toDateTime());
    case DataType::Bytes:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

QString Field::rowDisplayText(int row) const
{
    // Texts, and integers and numerics shown as they stand, are the server's
    // text itself (the decimal point aside), and dates are read straight
    // from it: a grid shows them without a value read and written back.
    const bool number = (type_ == DataType::Integer || type_ == DataType::Numeric) && decimals_ < 0 && !thousands_;
    // When rowServerText has nothing to give, as for a Null cell, control falls through to the
    // value path at the end.
    if (type_ == DataType::Text || type_ == DataType::Date || number)
        if (const auto text = query_.rowServerText(row, index_)) {
            const auto size = qsizetype(text->size());
            if (type_ == DataType::Text)
                return QString::fromUtf8(text->data(), size);
            if (type_ == DataType::Date)
                return FormatSettings::current().date(parseDate(text->data(), int(size)));
            QString canonical = QString::fromLatin1(text->data(), size);
            return type_ == DataType::Integer
                       ? canonical
                       : canonical.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator);
        }
    return displayText(query_.rowValue(row, index_));
}

Value Field::parseDisplayText(const QString &text) const
{
    const FormatSettings &fs = FormatSettings::current();
    // Text is kept exactly as typed, blanks included; for the types below, blank text means Null.
    if (type_ == DataType::Text || type_ == DataType::Bytes)
        return text;
    if (text.trimmed().isEmpty())
        return {};
    if (type_ == DataType::Integer || type_ == DataType::Float || type_ == DataType::Numeric) {
        if (auto canonical = fs.canonicalNumber(text))
            return Value::numeric(*canonical);
    } else if (type_ == DataType::Date || type_ == DataType::DateTime) {
        // Both date types try the full date and time first, then a date alone; setValue converts
        // the result to the field's own type.
        QDateTime dt = QDateTime::fromString(text.trimmed(), fs.dateTimeFormat);
        if (dt.isValid())
            return dt;
        if (auto d = fs.parseDate(text))
            return *d;
    } else {
        return text;
    }
    throw DatabaseError(QStringLiteral("field '%1': '%2' is not a valid %3 value").arg(name_, text, typeName(type_)));
}

void Field::setDisplayText(const QString &text)
{
    setValue(parseDisplayText(text));
}

} // namespace tavolin::db
