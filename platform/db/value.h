#pragma once
// A typed value as parameters and fields carry it. Numbers keep their exact
// decimal text so that amounts never pass through a binary float, and the
// canonical text form (".", ISO dates) is what goes to the server.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <variant>

namespace tavolin::db {

enum class DataType { Null, Text, Integer, Float, Numeric, Date, DateTime, Bytes, Boolean };

QString typeName(DataType type);

class Value {
public:
    Value() = default; // Null
    Value(const QString &text);
    Value(const char *text);
    Value(int number);
    Value(qint64 number);
    Value(double number);
    Value(const QDate &date);
    Value(const QDateTime &dateTime);
    Value(bool flag);
    static Value bytes(const QByteArray &data);
    // From canonical decimal text ("-1234.50"); throws when it is no number.
    static Value numeric(const QString &canonical);
    static Value numeric(double number);
    // A numeric as the server writes it, which is canonical already: every
    // numeric cell read passes here, so it is not scanned again.
    static Value serverNumeric(const QString &canonical);

    DataType type() const { return static_cast<DataType>(data_.index()); }
    bool isNull() const { return type() == DataType::Null; }

    // Conversions throw DatabaseError when the value does not convert.
    QString toString() const; // canonical text; "" for Null
    qint64 toInteger() const;
    double toDouble() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;
    bool toBool() const;
    // The same value as another type (Null stays Null); throws when it does not convert.
    Value convertedTo(DataType type) const;

    bool operator==(const Value &other) const { return data_ == other.data_; }

private:
    struct Decimal {
        QString text;
        bool operator==(const Decimal &) const = default;
    };
    struct Blob {
        QByteArray data;
        bool operator==(const Blob &) const = default;
    };
    // Alternatives in the order of DataType.
    std::variant<std::monostate, QString, qint64, double, Decimal, QDate, QDateTime, Blob, bool> data_;

    [[noreturn]] void notConvertible(DataType target) const;
    // Dates and texts read as a date and time; the error names the target type.
    QDateTime dateTimeAs(DataType target) const;
};

} // namespace tavolin::db
