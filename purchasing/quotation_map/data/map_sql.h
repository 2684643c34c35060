#pragma once
// The smaller statements of the quotation map (the materials statement has
// its own file). Every value travels as a parameter.

#include "platform/db/update_sql.h"

#include <QString>

namespace quotation_map::sql {

// One participant of the process by its column (ordem, ano_processo,
// numero_processo), with its descriptions, shown name, seller, credits,
// send format and the row version of the stale-row check.
QString participante();
// Writes the participant's header; participants are added and removed by
// the server routines, never by this update.
tavolin::db::UpdateSql atualizaParticipante();
// Payment conditions offered to a supplier: the global ones and its own.
QString prazosPagamento();

QString totalFornecedores(); // ano_processo, numero_processo
QString verificaConversao(); // id_cotacao_compra
QString parametros();        // codigo_empresa
QString existeOrdemCompra(); // ano_processo, numero_processo
QString existeVencedor();    // id_cotacao_compra
QString dadosEmpresa();      // codigo_empresa
QString permiteProrrogar();  // USERNAME
QString solicitanteMaterial(); // ano_processo, numero_processo, codigo_material

} // namespace quotation_map::sql
