#pragma once
// The fleet: vehicles (tractors and trailers, trailers nested to any depth)
// with their owners, brands, models, equipment and tracking devices.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_frota {
extern const Contrato Proprietario, TipoComunicacaoRastreador, Marca, SegmentoVeiculo, TecnologiaRastreador,
    Equipamento, Modelo, Veiculo;
extern const Arranjo ArrayOfEquipamento, ArrayOfVeiculo;
} // namespace embarcador_frota

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposFrota;

} // namespace tavolin::cargo
