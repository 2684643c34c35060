#pragma once
// The platform's CT-e service: the interface ICTe, through which a client
// fetches issued transport documents with their files (by protocol, load,
// occurrence, bank slip, period or key), handles complementary documents,
// correction letters, payments, cancellations, invoices and titles, sends a
// document's XML, annuls documents and sends previous documents, insurance and
// merchant-marine data; and the contracts its messages carry, most of them its
// own copies of the cargo service's. Registered at load in the unit's
// declaration order.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern const soap::DeclaracaoUnidade kWSCTe;
extern soap::Unidade WSCTe;

} // namespace tavolin::documents
