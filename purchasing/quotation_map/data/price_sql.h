#pragma once
// The statements of a participant's prices in the quotation map: the item
// arithmetic of a row, its write with the stale-row check and the lookups
// the price rules make. Every value travels as a parameter.

#include <QString>

#include <vector>

namespace quotation_map {

// A participant's total from its stored item totals, freight, surcharge and
// discount (a "%" one a percentage of the items). Parameters:
// id_cotacao_compra_fornecedor, valor_frete, desconto, tipo_desconto,
// acrescimo, tipo_acrescimo ("%" or "$").
QString totalFornecedorSql();

namespace sql {

// The item arithmetic of every participant of the row: item total (taxes in
// percent of the line for "%", as amounts otherwise), converted total, the
// lowest non-zero converted total (the one read before when all are zero)
// and each participant's distance to it, in percent.
QString recalculoPrecos(int participantes);
// Every open participant's item row of the material, in one statement, each
// only while it still has the version read (refused whole otherwise).
QString gravacaoPrecos(const std::vector<int> &participantes);
QString cabecalhosGravados(); // ids
QString travaPrecos();        // id_cotacao_compra, ids
// A unit the material converts from (codigo_material, unidade_medida).
QString unidadeConvertida();
// Whether the offered quantity, in the requisition's unit, is the requested
// one (codigo_material, unidade_medida, quantidade, quantidade_solicitacao).
QString quantidadeSolicitada();
// A contract of the company under which the supplier quotes the material
// (codigo_empresa, codigo_material, codigo_fornecedor).
QString precoDeContrato();

} // namespace sql

} // namespace quotation_map
