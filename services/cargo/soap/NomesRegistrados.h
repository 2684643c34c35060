#pragma once
// What the writer and the reader take from the registries: the element names
// and namespaces of a class's fields and of their array items, and those of
// an operation's parameters and result. Looked up once per class or
// operation for one message.

#include "services/cargo/soap/Mensagens.h"

#include <unordered_map>
#include <vector>

namespace tavolin::soap {

// Where a value stands on the wire.
struct Lugar {
    QString ns;
    QString nome;
    Ocorrencia ocorrencia;
    QString itemNs;    // arrays wrapped in the element: their items
    QString itemNome;
    QString onde;      // the contract and field, or operation and parameter, for messages
};

struct NomesClasse {
    QString ns;
    QString nomeXml;
    std::vector<Lugar> campos;
};

struct NomesOperacao {
    QString ns;            // of the interface
    QString nomeExterno;   // the operation's name on the wire
    QString acaoSoap;
    std::vector<Lugar> parametros;  // one per parameter of the operation
    Lugar resultado;
};

class NomesRegistrados {
public:
    explicit NomesRegistrados(Registros registros) : registros_(registros) {}

    const NomesClasse &classe(const Classe &classe);
    NomesOperacao operacao(const InterfaceSoap &interface, const OperacaoSoap &operacao) const;

private:
    QString nsArranjo(const TipoArranjo &arranjo) const;
    QString nomeItemRegistrado(const Classe &classe, const QString &campo) const;
    void completaItem(Lugar &lugar, const TipoValor &tipo, const QString &opcoes) const;

    Registros registros_;
    // Element references stay valid as the map grows: callers hold them
    // while they descend into nested records.
    std::unordered_map<const Classe *, NomesClasse> classes_;
};

// The XML name that an array item takes when no item name is registered.
QString nomeXmlPadrao(const TipoValor &tipo);

} // namespace tavolin::soap
