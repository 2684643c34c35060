#pragma once
// An outside cargo-insurance endorsement service (RPC style: declared and registered only).

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade U_AverbacaoSeguroATM;

} // namespace tavolin::documents
