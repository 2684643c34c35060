#pragma once
// A contract unit at run time: the classes, arrays, enumerations, simple
// types and interfaces that its declaration tables describe, each with its
// own identity (two units that carry one wire type have two classes of it),
// the unit's guarded initialisation and its registration with the registries.

#include "services/cargo/soap/Declaracoes.h"
#include "services/cargo/soap/Registros.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace tavolin::soap {

class Unidade;
class Tipo;
class Classe;
class TipoArranjo;
class TipoEnumeracao;
class ConstrutorUnidade;

// A declaration that does not hold together (a type named but not declared
// in the unit, a name taken twice): found when the unit is first used.
class ErroDeclaracao : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The type of a field, parameter, result or array item, resolved in its unit.
struct TipoValor {
    Genero genero = Genero::Texto;
    const Tipo *tipo = nullptr;        // the unit's class, array, enumeration or simple type
    const Escalar *escalar = nullptr;  // a built-in type, or the base of a simple type

    const Classe *classe() const;
    const TipoArranjo *arranjo() const;
    const TipoEnumeracao *enumeracao() const;
    QString descricao() const;  // for messages
};

class Tipo {
public:
    Tipo(const Unidade &unidade, const char *nome, const char *nomeXml, const Namespace &ns);
    virtual ~Tipo() = default;
    Tipo(const Tipo &) = delete;
    Tipo &operator=(const Tipo &) = delete;

    const Unidade &unidade() const { return unidade_; }
    const QString &nome() const { return nome_; }
    const QString &nomeXml() const { return nomeXml_; }
    QString ns() const { return ns_.uri(); }
    // The external name it is registered with: the XML name where the own name differs.
    QString nomeExterno() const { return nomeXml_ == nome_ ? QString() : nomeXml_; }

private:
    const Unidade &unidade_;
    QString nome_;
    QString nomeXml_;
    Namespace ns_;
};

class TipoEnumeracao final : public Tipo {
public:
    TipoEnumeracao(const Unidade &unidade, const char *nome, const Enumeracao &declaracao);

    const Enumeracao &declaracao() const { return declaracao_; }
    int quantidade() const { return int(valores_.size()); }
    const QString &valor(int ordinal) const { return valores_.at(ordinal); }
    int ordinal(QStringView valor) const;  // -1 when no value has that name

private:
    const Enumeracao &declaracao_;
    std::vector<QString> valores_;
};

class TipoArranjo final : public Tipo {
public:
    TipoArranjo(const Unidade &unidade, const char *nome, const Arranjo &declaracao);

    const Arranjo &declaracao() const { return declaracao_; }
    const TipoValor &item() const { return item_; }

private:
    friend class ConstrutorUnidade;
    const Arranjo &declaracao_;
    TipoValor item_;
};

class TipoSimples final : public Tipo {
public:
    TipoSimples(const Unidade &unidade, const char *nome, const Simples &declaracao);

    const Escalar &base() const { return *declaracao_.base; }

private:
    const Simples &declaracao_;
};

struct CampoClasse {
    QString nome;
    TipoValor tipo;
    Ocorrencia ocorrencia;
    QString item;             // item name registered for an array field
    bool registraItem = false;

    bool opcional() const { return ocorrencia.tem(opt); }
    bool nillable() const { return ocorrencia.tem(req_nil); }
};

class Classe final : public Tipo {
public:
    Classe(const Unidade &unidade, const char *nome, const Contrato &contrato, const Classe *base);

    const Contrato &contrato() const { return contrato_; }
    // An element class or a derived class: the class it derives from.
    const Classe *base() const { return base_; }
    const Classe &tipoClasse() const { return base_ ? base_->tipoClasse() : *this; }
    bool derivaDe(const Classe &outra) const { return this == &outra || (base_ && base_->derivaDe(outra)); }
    // Fields in declaration order; a derived class has those of its type class.
    const std::vector<CampoClasse> &campos() const { return tipoClasse().campos_; }
    int indice(QStringView campo) const;  // -1 when the class has no such field

private:
    friend class ConstrutorUnidade;
    const Contrato &contrato_;
    const Classe *base_;
    std::vector<CampoClasse> campos_;
};

struct ParametroSoap {
    QString nome;
    TipoValor tipo;
    const Parametro *declaracao;
};

struct OperacaoSoap {
    QString nome;
    std::vector<ParametroSoap> parametros;
    bool temResultado = false;
    TipoValor resultado;
    const Operacao *declaracao;
};

class InterfaceSoap {
public:
    InterfaceSoap(const Unidade &unidade, const Interface &declaracao);
    InterfaceSoap(const InterfaceSoap &) = delete;
    InterfaceSoap &operator=(const InterfaceSoap &) = delete;

    const Unidade &unidade() const { return unidade_; }
    const Interface &declaracao() const { return declaracao_; }
    const QString &nome() const { return nome_; }
    const std::vector<OperacaoSoap> &operacoes() const { return operacoes_; }
    const OperacaoSoap *operacao(QStringView nome) const;

private:
    friend class ConstrutorUnidade;
    const Unidade &unidade_;
    const Interface &declaracao_;
    QString nome_;
    std::vector<OperacaoSoap> operacoes_;
};

// A field whose contract the unit does not declare (yet): named by adiante,
// left out of its class and listed here instead.
struct Pendencia {
    QString classe;  // the type class
    QString campo;
    QString ns;
    QString nome;    // the XML name of the contract the field names
};

// One contract unit. Its types are built from the tables on first use; its
// registrations run once per load, guarded by the unit's counter.
class Unidade {
public:
    // Constant: a unit is a constinit global with no code run at load.
    explicit constexpr Unidade(const DeclaracaoUnidade &declaracao) : declaracao_(declaracao) {}
    ~Unidade();
    Unidade(const Unidade &) = delete;
    Unidade &operator=(const Unidade &) = delete;

    QString nome() const { return QString::fromUtf8(declaracao_.nome); }

    // The counter starts at 0; initialising takes 1 and registers only when it
    // was 0 before; finalising gives it back. Nothing is ever unregistered.
    void Inicializa(Registros registros = Registros::globais());
    void Finaliza();
    // The unit's registrations, unguarded: its interfaces with their
    // operations, then its types in declaration order.
    void Registra(Registros registros) const;

    // Types in declaration order (an element class right after its type class).
    const std::vector<std::unique_ptr<Tipo>> &tipos() const;
    const std::vector<std::unique_ptr<InterfaceSoap>> &interfaces() const;
    const Tipo *tipo(QStringView nome) const;            // by own name
    const Classe &classe(QStringView nome) const;        // throws ErroDeclaracao
    const InterfaceSoap &interface(QStringView nome) const;  // throws ErroDeclaracao
    // The fields left out of their classes, in declaration order.
    const std::vector<Pendencia> &pendentes() const;

    struct Construida;

private:
    struct Apaga {
        void operator()(Construida *construida) const;
    };
    const Construida &construida() const;

    const DeclaracaoUnidade &declaracao_;
    std::atomic<int> contador_{0};
    mutable std::once_flag uma_vez_;
    mutable std::unique_ptr<Construida, Apaga> construida_;
};

} // namespace tavolin::soap
