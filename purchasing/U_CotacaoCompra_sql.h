#pragma once
// The statements of the purchase-process list.

#include "platform/db/update_sql.h"

#include <QString>

namespace cotacao_compra_sql {

// The processes of a company opened between two dates, with the situation
// their orders give them, kept when the situation is in IN-list 99.
QString listaProcessos();
tavolin::db::UpdateSql atualizaProcessos();
// The companies the user may work in.
QString empresasPermitidas();
// The quotation of a process, when it has none yet.
QString criaCotacao();
// What goes before a process: its change history, participants and quotation.
QStringList apagaCotacao();

} // namespace cotacao_compra_sql
