#pragma once
// The received-invoice look-up of the ERP's own SOAP application server
// (RPC style: declared and registered only).

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade WS_MDE;

} // namespace tavolin::documents
