#pragma once
// The cargo service's interface: the operations through which a client
// creates, updates, closes, cancels and queries loads, orders, loadings,
// bookings, toll vouchers and documents, and confirms what it has taken in.
// Every operation answers with a result envelope.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

extern const Interface ICargas;

} // namespace tavolin::cargo
