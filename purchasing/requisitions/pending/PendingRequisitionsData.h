#pragma once
// The data of "Solicitações Pendentes": the other requisitions of a
// material still pending on a date, with what each still asks for, and
// their sum.

#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QDate>

namespace tavolin::purchasing {

class PendingRequisitionsData {
public:
    PendingRequisitionsData();

    db::Query Q_SolicitacoesPendentes{runtime::kDataBase};

    // Company and warehouse 0 stand for any; the requisition being edited
    // is the one given by year and number.
    void abre(const db::Value &material, const db::Value &empresa, const db::Value &almoxarifado, const QDate &dataBase,
              const db::Value &ano, const db::Value &numero);
    // The sum of "Quantidade" of the rows read.
    double total() const;

    static QString statement();
};

} // namespace tavolin::purchasing
