#pragma once
// The declaration tables of the SOAP contracts. A contract unit writes its
// contracts, arrays, enumerations and interfaces down as constant tables of
// these types; they are initialised at compile time (no code runs at load to
// build them) and may name one another across files through `extern const`.
//
// A contract, array or enumeration declared here is a wire type (namespace,
// XML name, fields): units that carry the same wire type share one
// declaration and give it their own class names in their type lists
// (TipoDaUnidade). services/README.md shows how to declare and register one.

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace tavolin::soap {

// ---------------------------------------------------------------- namespaces

// A namespace URI: a fixed text, or read from a setting where the provider's
// host is one.
struct Namespace {
    const char *prefixo = "";
    const char *nome = "";
    QString (*configurado)() = nullptr;

    QString uri() const;
};

constexpr Namespace uri(const char *texto) { return {texto, ""}; }
// The WCF data-contract namespace of a CLR namespace ("Dominio.Enumeradores").
constexpr Namespace contrato_wcf(const char *clr) { return {"http://schemas.datacontract.org/2004/07/", clr}; }
constexpr Namespace configurado(QString (*leitura)()) { return {"", "", leitura}; }

namespace ns {
inline constexpr Namespace wcf_padrao = uri("http://tempuri.org/");
inline constexpr Namespace arrays = uri("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline constexpr Namespace mensagem = uri("http://schemas.microsoft.com/Message");
inline constexpr char xsd[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char xsi[] = "http://www.w3.org/2001/XMLSchema-instance";
} // namespace ns

// ---------------------------------------------------------------- occurrence

// The occurrence bits of a field, parameter or result. The codes combine with |
// as the contract tables write them ("opt, unqualified" is opt | unqualified).
struct Ocorrencia {
    std::uint8_t bits = 0;

    constexpr Ocorrencia operator|(Ocorrencia outra) const { return {std::uint8_t(bits | outra.bits)}; }
    constexpr bool tem(Ocorrencia bit) const { return (bits & bit.bits) == bit.bits && bit.bits != 0; }
    constexpr bool operator==(const Ocorrencia &) const = default;
};

inline constexpr Ocorrencia req{0};          // required, never nil
inline constexpr Ocorrencia opt{1};          // optional: specified flag, setter, stored-test
inline constexpr Ocorrencia unbounded{2};    // an array written as repeated elements of the field's name
inline constexpr Ocorrencia req_nil{4};      // nillable
inline constexpr Ocorrencia opt_nil{5};      // optional and nillable
inline constexpr Ocorrencia unqualified{8};  // element name without namespace
inline constexpr Ocorrencia qualquer{0x40};  // any one element (xs:any): an XML-document field
inline constexpr Ocorrencia ref{0x80};       // reference to a global element

// ---------------------------------------------------------------- scalar types

// What a value is in memory; fixes how it is held, set and written.
enum class Genero : std::uint8_t {
    Texto,
    Inteiro8,
    Inteiro8SemSinal,
    Inteiro16,
    Inteiro16SemSinal,
    Inteiro32,
    Inteiro32SemSinal,
    Inteiro64,
    Logico,
    Real32,
    Real64,
    Decimal,
    DataHora,
    Variante,
    Enumeracao,
    Arranjo,
    Registro,
    DocumentoXml,
};

// A built-in type of the XML Schema namespace.
struct Escalar {
    Genero genero;
    const char *nome;
};

namespace xs {
inline constexpr Escalar string{Genero::Texto, "string"};
inline constexpr Escalar byte{Genero::Inteiro8, "byte"};
inline constexpr Escalar unsignedByte{Genero::Inteiro8SemSinal, "unsignedByte"};
inline constexpr Escalar short_{Genero::Inteiro16, "short"};
inline constexpr Escalar unsignedShort{Genero::Inteiro16SemSinal, "unsignedShort"};
inline constexpr Escalar int_{Genero::Inteiro32, "int"};
inline constexpr Escalar unsignedInt{Genero::Inteiro32SemSinal, "unsignedInt"};
inline constexpr Escalar long_{Genero::Inteiro64, "long"};
inline constexpr Escalar boolean{Genero::Logico, "boolean"};
inline constexpr Escalar float_{Genero::Real32, "float"};
inline constexpr Escalar double_{Genero::Real64, "double"};
inline constexpr Escalar decimal{Genero::Decimal, "decimal"};
inline constexpr Escalar dateTime{Genero::DataHora, "dateTime"};
inline constexpr Escalar anyType{Genero::Variante, "anyType"};
} // namespace xs

// A parsed XML document held by reference (the dataset schema of a record).
inline constexpr Escalar documento_xml{Genero::DocumentoXml, "anyType"};

// ---------------------------------------------------------------- type references

struct Contrato;
struct Arranjo;
struct Enumeracao;
struct Simples;

// A wire type named by its namespace and XML name.
struct NomeXml {
    const Namespace *ns;
    const char *nome;
};

// The type of a field, parameter, result or array item: a scalar or a
// declaration, or a type of the declaring unit named by its own name
// (proprio), where the unit has two classes or arrays of one wire type, or by
// its wire name (adiante), where the unit declares it in a table of its own
// that may not be there yet.
class TipoRef {
public:
    enum class Tag : std::uint8_t { Nenhum, Escalar, Contrato, Arranjo, Enumeracao, Simples, Proprio, Adiante };

    constexpr TipoRef() = default;
    constexpr TipoRef(const soap::Escalar &escalar) : tag_(Tag::Escalar), escalar_(&escalar) {}
    constexpr TipoRef(const soap::Contrato &contrato) : tag_(Tag::Contrato), contrato_(&contrato) {}
    constexpr TipoRef(const soap::Arranjo &arranjo) : tag_(Tag::Arranjo), arranjo_(&arranjo) {}
    constexpr TipoRef(const soap::Enumeracao &enumeracao) : tag_(Tag::Enumeracao), enumeracao_(&enumeracao) {}
    constexpr TipoRef(const soap::Simples &simples) : tag_(Tag::Simples), simples_(&simples) {}

    static constexpr TipoRef proprio(const char *nome)
    {
        TipoRef ref;
        ref.tag_ = Tag::Proprio;
        ref.proprio_ = nome;
        return ref;
    }

    static constexpr TipoRef adiante(const Namespace &ns, const char *nome) { return TipoRef(NomeXml{&ns, nome}); }

    constexpr Tag tag() const { return tag_; }
    constexpr bool vazio() const { return tag_ == Tag::Nenhum; }
    const soap::Escalar *escalar() const { return tag_ == Tag::Escalar ? escalar_ : nullptr; }
    const soap::Contrato *contrato() const { return tag_ == Tag::Contrato ? contrato_ : nullptr; }
    const soap::Arranjo *arranjo() const { return tag_ == Tag::Arranjo ? arranjo_ : nullptr; }
    const soap::Enumeracao *enumeracao() const { return tag_ == Tag::Enumeracao ? enumeracao_ : nullptr; }
    const soap::Simples *simples() const { return tag_ == Tag::Simples ? simples_ : nullptr; }
    const char *proprio() const { return tag_ == Tag::Proprio ? proprio_ : nullptr; }
    const NomeXml *adiante() const { return tag_ == Tag::Adiante ? &adiante_ : nullptr; }

private:
    constexpr explicit TipoRef(NomeXml nome) : tag_(Tag::Adiante), adiante_(nome) {}

    Tag tag_ = Tag::Nenhum;
    union {
        const void *nada_ = nullptr;
        const soap::Escalar *escalar_;
        const soap::Contrato *contrato_;
        const soap::Arranjo *arranjo_;
        const soap::Enumeracao *enumeracao_;
        const soap::Simples *simples_;
        const char *proprio_;
        NomeXml adiante_;
    };
};

constexpr TipoRef proprio(const char *nome) { return TipoRef::proprio(nome); }
// A field's contract that another table of the unit declares, named by its
// namespace and XML name. It resolves to the unit's first type of that wire
// type; while the unit declares none, the field is pending
// (Unidade::pendentes) and its class goes without it.
constexpr TipoRef adiante(const Namespace &ns, const char *nome) { return TipoRef::adiante(ns, nome); }

// ---------------------------------------------------------------- wire types

// The item name of an array field that registers none (the item type's XML
// name is then used on the wire).
inline constexpr char sem_item[] = "";

struct Campo {
    const char *nome;
    TipoRef tipo;
    Ocorrencia ocorrencia = req;
    // Array fields: the item element's name, registered after the type class;
    // nullptr registers the item type's XML name; sem_item registers none.
    const char *item = nullptr;
};

// A data contract: its fields in declaration order (the element order).
struct Contrato {
    Namespace ns;
    const char *nome;
    std::initializer_list<Campo> campos;
};

// An array type: one element type, registered under its own XML name.
struct Arranjo {
    Namespace ns;
    const char *nome;
    TipoRef item;
};

// An enumeration: its value names from ordinal 0, as they go on the wire.
struct Enumeracao {
    Namespace ns;
    const char *nome;
    std::initializer_list<const char *> valores;
};

// A named simple type over a built-in one (a result that is a text).
struct Simples {
    Namespace ns;
    const char *nome;
    const Escalar *base;
};

// ---------------------------------------------------------------- interfaces

enum TIntfInvokeOption : std::uint8_t {
    ioDefault,
    ioDocument,
    ioLiteral,
    ioHasDefaultSOAPAction,
    ioHasReturnParamNames,
    ioHasNamespace,
    ioIsAppServerSOAP,
    ioHasUDDIInfo,
    ioHasAllSOAPActions,
    ioSOAP12,
};

enum TObjMultiOptions : std::uint8_t { ocDefault, ocMultiRef, ocNoMultiRef };

enum class Direcao : std::uint8_t { entrada, var, saida };

// Parameter options: the Namespace option holds the namespace of the type.
inline constexpr bool com_ns = true;

struct Parametro {
    const char *nome;
    TipoRef tipo;
    Ocorrencia ocorrencia = req;
    bool comNamespace = false;
    const char *item = nullptr;  // ArrayItemName option
    Direcao direcao = Direcao::entrada;
};

// A parameter that the operation sends and receives back, or only receives.
constexpr Parametro var(const char *nome, TipoRef tipo) { return {nome, tipo, req, false, nullptr, Direcao::var}; }
constexpr Parametro saida(const char *nome, TipoRef tipo) { return {nome, tipo, req, false, nullptr, Direcao::saida}; }

// How an operation's result is registered, for interfaces that register
// their own (RegistroOperacoes::proprio).
struct RetornoOperacao {
    const char *nome = nullptr;  // ReturnName and the result element's name
    Ocorrencia metodo;           // bits of the method info
    Ocorrencia ocorrencia;       // bits of the result's parameter info
    bool comNamespace = false;
    const char *item = nullptr;
};

struct Operacao {
    const char *nome;
    std::initializer_list<Parametro> parametros;
    TipoRef resultado = {};  // empty: the operation returns nothing
    RetornoOperacao retorno = {};
};

// Which method and parameter information an interface registers:
//   nenhuma  none (every element takes the defaults);
//   wcf      the platform services' form: method info [ReturnName="<op>Result"]
//            optional and nillable, the parameters that have bits or options,
//            then the result element nillable with its type's Namespace;
//   proprio  the method info and result of each operation's RetornoOperacao.
enum class RegistroOperacoes : std::uint8_t { nenhuma, wcf, proprio };

struct Interface {
    const char *nome;
    const char *guid;
    Namespace ns;
    const char *codificacao;  // WSDL encoding; "" registers none
    const char *acaoSoap;     // default SOAP action after the namespace; nullptr: registered empty
    std::initializer_list<TIntfInvokeOption> opcoes;
    RegistroOperacoes registro;
    std::initializer_list<Operacao> operacoes;
};

// ---------------------------------------------------------------- units

// One type that a unit declares, in its declaration order: a record class
// (a contract under the unit's class name, with its element class when
// `elemento` names one), an array, an enumeration or a simple type.
struct TipoDaUnidade {
    const char *nome;
    TipoRef declaracao;
    const char *elemento = nullptr;  // registered right after its type class
    bool derivada = false;           // a class derived from the type class named by declaracao
};

// A class derived from another class of the unit, registered on its own
// (an element class that does not stand right after its type class).
constexpr TipoDaUnidade derivada(const char *nome, const char *base) { return {nome, proprio(base), nullptr, true}; }

using ListaDeTipos = std::initializer_list<TipoDaUnidade>;

struct DeclaracaoUnidade {
    const char *nome;
    std::initializer_list<const Interface *> interfaces;
    std::initializer_list<const ListaDeTipos *> tipos;  // registered in this order
};

} // namespace tavolin::soap
