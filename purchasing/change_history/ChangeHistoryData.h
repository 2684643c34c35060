#pragma once
// The data of "Histórico de Alterações Efetuadas": the recorded changes of a
// process's quotation, newest first. The rows are written outside the
// module; here they are only read. A value is shown as a number, blank as 0;
// a stored value that is no number is kept as its text beside it, so one odd
// row never keeps the others from showing.

#include "platform/db/query.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

class ChangeHistoryData {
public:
    ChangeHistoryData();

    tavolin::db::Query Q_Historico{tavolin::runtime::kDataBase};

    void abre(const tavolin::db::Value &idCotacaoCompra);
    // The stored text of the value shown in `campoNumero` ("VALOR_ANTERIOR",
    // "VALOR_ATUAL") of row `linha` when it is no number; empty otherwise.
    QString textoNaoNumerico(int linha, const QString &campoNumero);
};

} // namespace tavolin::purchasing
