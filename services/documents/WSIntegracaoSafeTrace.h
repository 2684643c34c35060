#pragma once
// The traceability service of an outside provider: one operation that takes an XML text.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade WSIntegracaoSafeTrace;

} // namespace tavolin::documents
