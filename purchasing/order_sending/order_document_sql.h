#pragma once
// The statements of the purchase-order document.

#include <QString>

namespace order_document_sql {

// One row per approved item of the orders of one year whose numbers are in
// IN-list :chave (only :numero unless it is 0), with the order, supplier,
// company and delivery data and the order's sums on every row.
QString relatorio();
// The requisitions the items of the same orders buy, by order and material.
QString solicitacao();
// The instalments of the purchase from one supplier in a process.
QString pagamentoCompra();
// The general conditions of supply of a company.
QString condicaoF();
// The special conditions of the groups of one order's materials.
QString condicaoFE();

} // namespace order_document_sql
