#pragma once
// The platform's NF-e service: the interface INFe, through which a client
// attaches invoices to loads and orders, sends invoice files and delivery
// receipts, queries and confirms them, and removes or cancels them; and the
// contracts its messages carry, most of them its own copies of the cargo
// service's. Registered at load in the unit's declaration order.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern const soap::DeclaracaoUnidade kWSNFe;
extern soap::Unidade WSNFe;

} // namespace tavolin::documents
