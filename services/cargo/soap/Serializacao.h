#pragma once
// The arrays of plain items in the serialization-arrays namespace, which
// every platform service's contracts use alike: lists of int, string and
// anyType values.

#include "services/cargo/soap/Declaracoes.h"

namespace tavolin::soap::serializacao {

extern const Arranjo ArrayOfint, ArrayOfstring, ArrayOfanyType;

} // namespace tavolin::soap::serializacao
