#pragma once
// The invoice that travels with a load, with its packages, product batches,
// signed delivery stub and accounting data.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_nfe {
extern const Contrato Lote, Volume, NotaFiscalContabilizacao, Canhoto, NotaFiscal;
extern const Arranjo ArrayOfLote, ArrayOfVolume, ArrayOfNotaFiscal;
} // namespace embarcador_nfe

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposNFe;

} // namespace tavolin::cargo
