#pragma once
// Document/literal SOAP 1.1 messages of a registered interface, written and
// read from what the registries hold: namespaces and XML names of classes,
// arrays and interfaces, item names, SOAP actions, and the occurrence bits and
// options of operations and parameters. The records' own tables give only the
// fields, their order and their types. No transport: bytes in, bytes out.

#include "services/cargo/soap/Limites.h"
#include "services/cargo/soap/Registros.h"
#include "services/cargo/soap/TRemotable.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <stdexcept>

namespace tavolin::soap {

inline constexpr char ns_envelope[] = "http://schemas.xmlsoap.org/soap/envelope/";

// A message that cannot be written or read, with the reason.
class ErroSoap : public std::runtime_error {
public:
    explicit ErroSoap(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// The service answered with a SOAP Fault.
class FalhaSoap : public ErroSoap {
public:
    FalhaSoap(const QString &codigo, const QString &texto)
        : ErroSoap(QStringLiteral("SOAP Fault %1: %2").arg(codigo, texto)), codigo_(codigo), texto_(texto)
    {
    }
    const QString &codigo() const { return codigo_; }
    const QString &texto() const { return texto_; }

private:
    QString codigo_;
    QString texto_;
};

struct Requisicao {
    QString acaoSoap;
    QByteArray envelope;
};

// The request for one operation: one argument per parameter that is sent
// (the parameters in and var), in their order; std::monostate leaves out an
// optional one. The arguments stay the caller's.
Requisicao EscreveRequisicao(const InterfaceSoap &interface, QStringView operacao, std::span<const Valor> argumentos,
                             Registros registros = Registros::globais());

// The operation's result from a response envelope (std::monostate for an
// operation without one; for a nil one, its nil value). A Fault is thrown as
// FalhaSoap. A message larger than the limits is refused before it is parsed.
Valor LeResposta(const InterfaceSoap &interface, QStringView operacao, const QByteArray &envelope,
                 Registros registros = Registros::globais(), const LimitesLeitura &limites = limitesLeitura());

// A record alone, as the global element of its class's XML name.
QByteArray EscreveRegistro(const TRemotable &registro, Registros registros = Registros::globais());
std::unique_ptr<TRemotable> LeRegistro(const QByteArray &xml, const Classe &classe,
                                       Registros registros = Registros::globais(),
                                       const LimitesLeitura &limites = limitesLeitura());

// Elements nest at most this deep in a message that is read.
inline constexpr int profundidade_maxima = 64;

} // namespace tavolin::soap
