#pragma once
// The SOAP runtime's two registries: TInvokableClassRegistry for interfaces
// with their methods and parameters, TRemotableTypeRegistry for record
// classes, arrays, enumerations and simple types. The contract units fill the
// process-wide pair at load; tests make their own. Each registry serialises
// its own operations; look-ups answer with copies.

#include "services/cargo/soap/Declaracoes.h"

#include <QList>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace tavolin::soap {

class Tipo;
class Classe;
class InterfaceSoap;

// ---------------------------------------------------------------- options text

struct ItemOpcao {
    QString chave;
    QString valor;
};

// [Key="value", Key2="value2"]
QString textoOpcoes(const QList<ItemOpcao> &itens);
// The value of one key of an options text; empty when absent.
QString valorOpcao(const QString &opcoes, QStringView chave);
bool ehTextoOpcoes(const QString &texto);
// The SOAP action of one call: the template with %operationName% replaced.
QString expandeAcaoSoap(const QString &modelo, const QString &operacao);

// ---------------------------------------------------------------- interfaces

using OpcoesInvocacao = std::uint16_t;  // a set of TIntfInvokeOption
constexpr OpcoesInvocacao opcaoInvocacao(TIntfInvokeOption opcao) { return OpcoesInvocacao(1u << opcao); }

struct InfoParametro {
    QString nome;
    QString nomeExterno;
    QString opcoes;
    std::uint8_t bits = 0;
};

struct InfoMetodo {
    QString nome;
    QString nomeExterno;
    QString opcoes;
    std::uint8_t bits = 0;
    std::vector<InfoParametro> parametros;

    const InfoParametro *parametro(const QString &nome) const;  // ignoring case
};

struct InfoInterface {
    const InterfaceSoap *tipo = nullptr;
    QString nome;
    QString unidade;
    QString ns;
    QString codificacao;
    QString documentacao;
    QString nomeExterno;
    QString acaoSoapPadrao;
    OpcoesInvocacao opcoes = 0;
    std::vector<InfoMetodo> metodos;

    bool tem(TIntfInvokeOption opcao) const { return opcoes & opcaoInvocacao(opcao); }
    const InfoMetodo *metodo(const QString &nome) const;  // ignoring case
};

class TInvokableClassRegistry {
public:
    void RegisterInterface(const InterfaceSoap &tipo, const QString &ns, const QString &codificacao,
                           const QString &documentacao, const QString &nomeExterno);
    void RegisterDefaultSOAPAction(const InterfaceSoap &tipo, const QString &acao);
    void RegisterInvokeOptions(const InterfaceSoap &tipo, TIntfInvokeOption opcao);
    void RegisterMethodInfo(const InterfaceSoap &tipo, const QString &metodo, const QString &nomeExterno,
                            const QString &opcoes, std::uint8_t bits);
    void RegisterParamInfo(const InterfaceSoap &tipo, const QString &metodo, const QString &parametro,
                           const QString &nomeExterno, const QString &opcoes, std::uint8_t bits);

    std::optional<InfoInterface> interfaceInfo(const InterfaceSoap &tipo) const;
    qsizetype quantidade() const;
    // Every interface in registration order.
    std::vector<InfoInterface> entradas() const;

private:
    InfoInterface *entrada(const InterfaceSoap &tipo);
    InfoMetodo *metodo(InfoInterface &interface, const QString &nome);

    mutable std::mutex trava_;
    std::vector<InfoInterface> entradas_;
};

// ---------------------------------------------------------------- types

struct NomeExternoPropriedade {
    QString interno;
    QString externo;  // an external name or an options text
};

struct InfoTipo {
    const Tipo *tipo = nullptr;
    bool classe = false;  // registered by RegisterXSClass
    QString ns;
    QString nomeInterno;
    QString nomeExterno;
    bool escalar = false;
    TObjMultiOptions multiRef = ocDefault;
    std::vector<NomeExternoPropriedade> propriedades;

    const QString &nomeXml() const { return nomeExterno.isEmpty() ? nomeInterno : nomeExterno; }
};

class TRemotableTypeRegistry {
public:
    void RegisterXSInfo(const Tipo &tipo, const QString &ns, const QString &nomeInterno, const QString &nomeExterno);
    void RegisterXSClass(const Classe &classe, const QString &ns, const QString &nomeInterno,
                         const QString &nomeExterno, bool escalar, TObjMultiOptions multiRef);
    void RegisterExternalPropName(const Tipo &tipo, const QString &interno, const QString &externo);

    // The first entry of a class, array or enumeration.
    std::optional<InfoTipo> info(const Tipo &tipo) const;
    // The class of the first class entry with this namespace and XML name.
    const Classe *URIToClass(const QString &ns, const QString &nomeXml) const;
    // The external name or options text registered for a property of a type.
    QString GetExternalPropName(const Tipo &tipo, const QString &interno) const;
    std::vector<InfoTipo> entradas() const;

private:
    void acrescenta(InfoTipo entrada);

    mutable std::mutex trava_;
    std::vector<InfoTipo> entradas_;
};

// ---------------------------------------------------------------- the pair

struct Registros {
    TInvokableClassRegistry &interfaces;
    TRemotableTypeRegistry &tipos;

    // The process-wide pair that the library fills at load.
    static Registros globais();
};

TInvokableClassRegistry &InvRegistry();
TRemotableTypeRegistry &RemTypeRegistry();

} // namespace tavolin::soap
