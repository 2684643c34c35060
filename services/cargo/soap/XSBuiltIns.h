#pragma once
// The XML Schema scalars: the two scalar classes that records hold by
// reference (decimal and dateTime, kept in their lexical form so that a value
// read goes out again letter for letter) and the lexical forms of the other
// built-in types.

#include "services/cargo/soap/Declaracoes.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tavolin::soap {

// A text that is not a lawful lexical form of its type.
class ErroLexico : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TXSDecimal {
public:
    TXSDecimal() = default;
    explicit TXSDecimal(const QString &lexico) { setDecimalString(lexico); }

    const QString &DecimalString() const { return lexico_; }
    void setDecimalString(const QString &lexico);  // throws ErroLexico
    double AsDouble() const { return lexico_.toDouble(); }

private:
    QString lexico_ = QStringLiteral("0");
};

class TXSDateTime {
public:
    TXSDateTime() = default;
    explicit TXSDateTime(const QDateTime &valor) { setAsDateTime(valor); }

    const QString &NativeToXS() const { return lexico_; }
    void XSToNative(const QString &lexico);  // throws ErroLexico
    QDateTime AsDateTime() const;
    // Local times without a zone are written without an offset.
    void setAsDateTime(const QDateTime &valor);

private:
    QString lexico_ = QStringLiteral("0001-01-01T00:00:00");
};

namespace lexico {

// The lexical forms of the integer, boolean and floating-point types. Reading
// collapses the surrounding white space as XML Schema does and refuses
// anything else, values out of the type's range included.
QString inteiro(qint64 valor);
std::optional<qint64> leInteiro(QStringView texto, Genero genero);
bool cabe(qint64 valor, Genero genero);
QString logico(bool valor);
std::optional<bool> leLogico(QStringView texto);
QString real(double valor, Genero genero);
std::optional<double> leReal(QStringView texto);
bool decimalValido(QStringView texto);
bool dataHoraValida(QStringView texto);

} // namespace lexico

} // namespace tavolin::soap
