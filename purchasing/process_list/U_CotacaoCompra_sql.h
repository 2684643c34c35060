#pragma once
// The statements of the purchase-process list.

#include "platform/db/update_sql.h"

#include <QString>

namespace cotacao_compra_sql {

// The processes of a company opened between two dates, with the situation
// their orders give them, kept when the situation is in the situations' IN-list.
QString listaProcessos();
// The modify statement writes every column it knows: the stale-row check
// keeps it from undoing another user's change.
tavolin::db::UpdateSql atualizaProcessos();
// The companies the user may work in.
QString empresasPermitidas();
// The quotation of a process, when it has none yet.
QString criaCotacao();
QString idCotacao();
// The delivery place a new process starts with.
QString localEntregaPadrao();
// The purchasing settings of a company (Q_Parametros): the web portal's and
// the link-token service's addresses among them.
QString parametros();

} // namespace cotacao_compra_sql
