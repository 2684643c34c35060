#pragma once
// The freight-payment card service: one generic transaction operation that
// takes a context and key/value pairs and answers with key/value pairs.

#include "services/cargo/soap/Unidade.h"

namespace tavolin::documents {

extern soap::Unidade WS_PamCard;

} // namespace tavolin::documents
