#pragma once
// The cargo unit registered into registries of the test's own (built once per
// run), its classes by kind, and the wire view of its records with the cargo
// service's namespaces shortened ("Embarcador.Carga:Tara=0").

#include "ambiente_teste.h"
#include "services/cargo/WSCargas.h"

#include <vector>

namespace teste {

inline Ambiente &cargas()
{
    static Ambiente ambiente(tavolin::cargo::kWSCargas);
    return ambiente;
}

// The data-contract namespace of a CLR namespace.
inline QString nsCargas(const char *clr)
{
    return contrato_wcf(clr).uri();
}

// The unit's type classes (element classes left out), in declaration order.
inline std::vector<const Classe *> classesDeTipo()
{
    std::vector<const Classe *> classes;
    for (const auto &tipo : cargas().unidade.tipos())
        if (const auto *classe = dynamic_cast<const Classe *>(tipo.get()); classe && !classe->base())
            classes.push_back(classe);
    return classes;
}

// The booking records: no optional field, the service's own field order.
inline bool ehReserva(const Classe &classe)
{
    static const QStringList nomes = {"Booking", "BookingContainer", "BookingContainerDetails", "BookingPortage",
                                      "BookingPortageCargoDetails", "BookingPortageFreight",
                                      "BookingPortageRoutingInformation", "BookingStatus", "BookingStatusAir",
                                      "BookingStatusMaritme"};
    return classe.ns() == nsCargas("Dominio.ObjetosDeValor.WebService.Carga") && nomes.contains(classe.nomeXml());
}

inline QStringList linhasCargas(const QByteArray &xml)
{
    QStringList linhas = elementos(xml);
    for (QString &linha : linhas) {
        linha.replace(QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor."), QString());
        linha.replace(QStringLiteral("http://schemas.datacontract.org/2004/07/"), QString());
    }
    return linhas;
}

inline QStringList linhasCargas(const TRemotable &registro)
{
    return linhasCargas(EscreveRegistro(registro, cargas().registros()));
}

} // namespace teste
