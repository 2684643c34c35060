#pragma once
// The SOAP contract units, initialised at load in the library's unit order:
// the application server's postal-code unit, the trip-monitoring,
// traceability and freight-payment units, the cargo, NF-e, CT-e and MDF-e
// units, then the invoice-data, route-planning, insurance-endorsement and
// received-invoice units. Each registers once per load; at unload each only
// gives its counter back.

namespace tavolin::services {

void InicializaUnidades();
void FinalizaUnidades();

} // namespace tavolin::services
