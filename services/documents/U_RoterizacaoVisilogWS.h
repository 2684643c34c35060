#pragma once
// An outside route-planning service: routes of a batch, and removal of a batch's orders.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade U_RoterizacaoVisilogWS;

} // namespace tavolin::documents
