#pragma once
// The remotable record: one generic record that a class of a contract unit
// drives. Each field holds its value in memory as its type says (text,
// integer, Boolean, floating point, variant, enumeration ordinal, owned
// object, array), an optional field carries its specified flag, and the
// record owns the objects its fields hold. Object setters take ownership and
// hand back what they replace, so no object is freed twice or leaked, and a
// record can be held by one field only, never by itself or what it holds.

#include "services/cargo/soap/DocumentoXml.h"
#include "services/cargo/soap/Unidade.h"
#include "services/cargo/soap/XSBuiltIns.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace tavolin::soap {

class TRemotable;
struct Onde;

using Objetos = std::vector<std::unique_ptr<TRemotable>>;

// A value as a field, parameter or result holds it; which alternative a
// type uses follows from its Genero:
//   Texto                         QString
//   integers, Enumeracao          qint64 (an enumeration by its ordinal)
//   Logico                        bool
//   Real32, Real64                double
//   Variante                      QVariant (null: unassigned)
//   Decimal, DataHora, Registro   std::unique_ptr (null: none)
//   Arranjo                       Objetos for records, QByteArray for bytes,
//                                 else QVariantList (enumerations by ordinal)
//   DocumentoXml                  Documento
// A nil string, number, Boolean or array is std::monostate, so that it goes
// out nil again; the types held by pointer (and Variante) are nil when null.
using Valor = std::variant<std::monostate, QString, qint64, bool, double, QVariant, QVariantList, QByteArray,
                           std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDateTime>, std::unique_ptr<TRemotable>,
                           Objetos, Documento>;

// The default of a freshly built value of a type.
Valor valorPadrao(const TipoValor &tipo);
// A nil value of a type: std::monostate, or the null of a type held by pointer.
Valor valorNulo(const TipoValor &tipo);
bool ehNulo(const Valor &valor);

// A field that does not exist, or a value that its field cannot hold.
class ErroCampo : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class TRemotable {
public:
    explicit TRemotable(const Classe &classe);
    ~TRemotable();
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;

    static std::unique_ptr<TRemotable> cria(const Classe &classe) { return std::make_unique<TRemotable>(classe); }
    // Records alive in the process.
    static int vivos();

    const Classe &classe() const { return classe_; }
    // The record whose field holds this one, if any.
    const TRemotable *dono() const { return dono_; }

    // The stored-test: an optional field's specified flag; true for a required one.
    bool especificado(QStringView campo) const;
    // Nil: a null object, variant or document, or a nil text, number or
    // array. A nillable array that was never assigned is nil; the getters
    // give a nil field's empty value.
    bool nulo(QStringView campo) const;

    QString texto(QStringView campo) const;
    qint64 inteiro(QStringView campo) const;
    bool logico(QStringView campo) const;
    double real(QStringView campo) const;
    QVariant variante(QStringView campo) const;
    int ordinal(QStringView campo) const;
    QString enumeracao(QStringView campo) const;  // the value's name
    const TXSDecimal *decimal(QStringView campo) const;
    const TXSDateTime *dataHora(QStringView campo) const;
    TRemotable *objeto(QStringView campo) const;
    const Objetos &objetos(QStringView campo) const;
    QVariantList lista(QStringView campo) const;
    QByteArray bytes(QStringView campo) const;
    Documento documento(QStringView campo) const;

    // Setters store the value and mark an optional field specified; they never
    // clear the flag. A value that does not fit the field is refused.
    void setTexto(QStringView campo, const QString &valor);
    void setInteiro(QStringView campo, qint64 valor);
    void setLogico(QStringView campo, bool valor);
    void setReal(QStringView campo, double valor);
    void setVariante(QStringView campo, const QVariant &valor);
    void setOrdinal(QStringView campo, int ordinal);
    void setEnumeracao(QStringView campo, QStringView valor);
    // Object setters move the value in only when they accept it: a refused
    // value stays with the caller.
    std::unique_ptr<TXSDecimal> setDecimal(QStringView campo, std::unique_ptr<TXSDecimal> &&valor);
    std::unique_ptr<TXSDateTime> setDataHora(QStringView campo, std::unique_ptr<TXSDateTime> &&valor);
    std::unique_ptr<TRemotable> setObjeto(QStringView campo, std::unique_ptr<TRemotable> &&valor);
    Objetos setObjetos(QStringView campo, Objetos &&valor);
    void setLista(QStringView campo, const QVariantList &valor);
    void setBytes(QStringView campo, const QByteArray &valor);
    void setDocumento(QStringView campo, Documento valor);
    // Nil, for a nillable field only; marks an optional one specified.
    void setNulo(QStringView campo);

    // By field index, for the writer and reader: the value, the flag, and a
    // store of a value checked against the field's type, which hands back the
    // value it replaces (a refused value is left where it was).
    const Valor &valor(int indice) const { return valores_[indice]; }
    bool especificado(int indice) const;
    Valor troca(int indice, Valor &&valor);

private:
    int indice(QStringView campo) const;
    const CampoClasse &campo(int indice) const { return classe_.campos()[indice]; }
    template <class T> const T &le(QStringView campo) const;
    template <class T> T guarda(int indice, T &&valor);
    void podeGuardar(const TRemotable *filho, const Onde &onde) const;

    const Classe &classe_;
    const TRemotable *dono_ = nullptr;
    std::vector<Valor> valores_;
    std::vector<bool> especificados_;
};

// Where a value goes ("Pessoa.Codigo"), put into words only when the value
// is refused.
struct Onde {
    QStringView dono;
    QStringView campo;

    QString texto() const { return dono.toString() + u'.' + campo.toString(); }
};

// Makes a value fit a type in place, or refuses it (ErroCampo) leaving it
// as it was: integers in range, enumeration ordinals, list items converted to
// the item type, records of the type's contract.
void confere(const TipoValor &tipo, Valor &valor, const Onde &onde);

} // namespace tavolin::soap
