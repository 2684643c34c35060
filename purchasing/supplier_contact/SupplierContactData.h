#pragma once
// A participant's supplier as its contact data is corrected from the map:
// the supplier row, whose saved change goes to the business entity and to
// every register that stands for it (customer, representative, supplier,
// carrier, employee) in one server call, inside the editor's transaction.
// A supplier another user changed since it was read is refused with the
// stale-row error, and nothing is written.

#include "platform/db/query.h"

namespace tavolin::purchasing {

class SupplierContactData {
public:
    SupplierContactData();

    tavolin::db::Query Q_Fornecedor;

    void abre(const tavolin::db::Value &codigoFornecedor);
};

} // namespace tavolin::purchasing
