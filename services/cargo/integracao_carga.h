#pragma once
// The load-integration request: one order of a load as a shipper's system
// hands it to the service (and the service hands loads back), with the small
// records that only it holds.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace webservice_carga {
extern const Contrato CargaIntegracao, DadosTransporteMaritimo, Despachante, Especie, InLand, NavioViagem, PortoViagem,
    ViaTransporte;
extern const Arranjo ArrayOfCargaIntegracao;
} // namespace webservice_carga

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposIntegracaoCarga;

} // namespace tavolin::cargo
