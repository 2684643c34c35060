#pragma once
// An outside NF-e data service: an invoice's data and a month's listing, as texts.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade InvoiceCareServices1;

} // namespace tavolin::documents
