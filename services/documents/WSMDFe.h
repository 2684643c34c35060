#pragma once
// The platform's MDF-e service: the interface IMDFe, through which a client
// lists and fetches cargo manifests, asks for a manifest to be issued or
// closed, asks for its state, sends a manifest's XML and sends and updates
// waterway manifests; and the contracts its messages carry, most of them its
// own copies of the cargo service's. Registered at load in the unit's
// declaration order.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern const soap::DeclaracaoUnidade kWSMDFe;
extern soap::Unidade WSMDFe;

} // namespace tavolin::documents
