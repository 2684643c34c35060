#pragma once
// The cargo service's contract unit: the interface ICargas with its
// operations, and the enumerations, records and arrays that the cargo
// service's messages carry, registered at load in the unit's declaration order.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::cargo {

extern const soap::DeclaracaoUnidade kWSCargas;
extern soap::Unidade WSCargas;

} // namespace tavolin::cargo
