#pragma once
// The trip-monitoring service (schedules, trips, people, drivers, customers,
// carriers, products, routes, and the results the provider returns), in its
// three bindings: SOAP, HTTP GET and HTTP POST.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade WSIntegracaoRavex;

} // namespace tavolin::documents
