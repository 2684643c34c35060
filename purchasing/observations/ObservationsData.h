#pragma once
// The observations and history of one participant: the change log of its
// item values, where the buyer notes why a value changed (the note alone is
// written, at once, refused when another user changed the note since it was
// read), and the rows of the printed report: the log, then the participant's
// proposal observation, then the supplier's.

#include "platform/db/query.h"

namespace tavolin::purchasing {

class ObservationsData {
public:
    ObservationsData();

    tavolin::db::Query Q_Historico;
    tavolin::db::Query Q_Relatorio;

    void abreHistorico(const tavolin::db::Value &idCotacaoCompraFornecedor);
    void abreRelatorio(const tavolin::db::Value &idCotacaoCompraFornecedor);
    // Writes the note of a posted log row and clears the cache.
    void gravaHistorico();
};

} // namespace tavolin::purchasing
