#pragma once
// The data of "Detalhes Créditos": the credits of one supplier still not
// identified, with what is pending of each, of the companies the user may
// use.

#include "platform/db/query.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

class ParticipantCreditsData {
public:
    ParticipantCreditsData();

    tavolin::db::Query Q_Credito{tavolin::runtime::kDataBase};

    // The supplier's credits, read again.
    void abre(const tavolin::db::Value &codigoFornecedor);
};

} // namespace tavolin::purchasing
