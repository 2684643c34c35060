#pragma once
// The transport document (CT-e) as the platform's services exchange it, with
// the documents it carries and the earlier transport documents with their
// invoices. Every date of these records is the service's text.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace webservice_cte {
extern const Contrato CTeAnteriorNota, CTeAnterior, DocumentosCTe, CTe;
extern const Arranjo ArrayOfCTeAnteriorNota, ArrayOfCTe, ArrayOfCTeAnterior, ArrayOfDocumentosCTe;
} // namespace webservice_cte

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposCTeWebService;

} // namespace tavolin::cargo
