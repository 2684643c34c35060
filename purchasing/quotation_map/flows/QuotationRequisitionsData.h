#pragma once
// The requisitions of a process as the quotation map removes them. Each
// removal runs in one transaction under the process lock: a requisition
// detached while others still hold its material leaves the material's item
// rows asking for what the rest request; the last one of a material takes
// the material's item rows of every participant with it. Neither runs once
// the quotation has a winner.

#include "purchasing/quotation_common/Participants.h"

#include "platform/db/value.h"

#include <QString>

namespace tavolin::purchasing {

class QuotationRequisitionsData {
public:
    // More than one requisition of the process holds the material: what the
    // screen offers; the removals decide again under the lock.
    static bool variasSolicitacoes(const ProcessoMapa &processo, const tavolin::db::Value &codigoMaterial);
    // The search over the process's requisitions of the material: "Número"
    // (year, "/", number), "Data", "Quantidade". The codes are written into
    // the statement as integers.
    static QString pesquisaSolicitacoes(const ProcessoMapa &processo, qint64 codigoMaterial);
    // The year and number of a "Número" the search returned; false when it is none.
    static bool numeroSolicitacao(const QString &numero, int &ano, int &sequencial);

    // Takes one requisition out of the process; when it was the material's
    // last one (another buyer removed the others), the material goes too.
    static void desvinculaSolicitacao(const ProcessoMapa &processo, const tavolin::db::Value &codigoMaterial,
                                      int anoSolicitacao, int numeroSolicitacao);
    // Takes every requisition of the material out of the process and deletes
    // the material's item rows of every participant; refused as stale when
    // more than one requisition holds it now.
    static void excluiMaterial(const ProcessoMapa &processo, const tavolin::db::Value &codigoMaterial);
};

} // namespace tavolin::purchasing
