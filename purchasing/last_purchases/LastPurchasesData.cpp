/*
 * Holds the four queries behind the material details and opens them for a given material and
 * process. The constructor assigns the SQL and the display formats; abre then sets the parameters,
 * opens the three lists and remembers the process. abreFornecedor and reabreQtdeAjustada rely on
 * what abre left behind, so abre has to come first. The queries are public so that grids can bind
 * to them directly.
 */
#include "LastPurchasesData.h"

#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// The latest first; receipts of one day by their note number.
const QString kUltimasCompras = QStringLiteral(
    "select /*PRG#7131*/ N.data_emissao data, N.codigo_empresa, N.nota_entrada, I.quantidade_conversao,\n"
    "       I.codigo_unidade_medida,\n"
    "       I.valor_total / case when I.quantidade_conversao = 0 then 1 else I.quantidade_conversao end\n"
    "         valor_ultima_compra,\n"
    "       F.razao_social fornecedor_ultima_compra, I.sequencial_item_entrada\n"
    "  from norva_mat.item_entrada I\n"
    "  join norva_mat.nota_entrada N on N.sequencial_nota_entrada = I.sequencial_nota_entrada\n"
    "  join norva_mat.fornecedor F on F.codigo_fornecedor = N.codigo_fornecedor\n"
    " where I.codigo_material = :codigo_material::integer\n"
    " order by N.data_emissao desc, N.nota_entrada, I.sequencial_item_entrada\n"
    " limit 10");

// One row per warehouse that has a stock record of the material; the inner joins leave out
// warehouses without one. The quantity is computed by a database function for the present moment,
// to the whole second. The unit is returned as descricao, and the parameter is called MATERIAL,
// unlike in the other queries.
const QString kEstoque = QStringLiteral(
    "select /*PRG# 1733*/ A.codigo_empresa, A.codigo_almoxarifado, A.nome, M.codigo_unidade_medida descricao,\n"
    "       sum(norva_mat.estoque_atual_almoxarifado(E.codigo_material, E.codigo_almoxarifado,\n"
    "                                                localtimestamp(0))) quantidade_atual\n"
    "  from norva_mat.estoque E\n"
    "  join norva_mat.almoxarifado A on A.codigo_almoxarifado = E.codigo_almoxarifado\n"
    "  join norva_mat.material M on M.codigo_material = E.codigo_material\n"
    " where E.codigo_material = :MATERIAL::integer\n"
    " group by A.codigo_empresa, A.codigo_almoxarifado, A.nome, M.codigo_unidade_medida\n"
    " order by A.codigo_empresa, A.codigo_almoxarifado");

// Lists participants whose item has two different quantities: 10 in quantidade_compra and 8 in
// quantidade gives a row showing 8, while 10 and 10 gives none. A null on either side gives none
// as well, since the comparison is then not true. A trade name made of blanks is trimmed to '',
// turned into null, and replaced by the registered name.
const QString kQtdeAjustada =
    QStringLiteral("select /*PRG#7131*/ CF.codigo_fornecedor,\n"
                   "       coalesce(nullif(btrim(F.nome_fantasia), ''), F.razao_social) razao_social,\n"
                   "       CM.quantidade quantidade_ajustada, CM.codigo_unidade_medida, CM.justificativa_quantidade\n"
                   "  from norva_mat.cotacao_compra_material CM\n"
                   "  join norva_mat.cotacao_compra_fornecedor CF\n"
                   "    on CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
                   "  join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
                   "  join norva_mat.fornecedor F on F.codigo_fornecedor = CF.codigo_fornecedor\n"
                   " where C.ano_processo = :ano_processo::integer\n"
                   "   and C.numero_processo = :numero_processo::integer\n"
                   "   and CM.codigo_material = :codigo_material::integer\n"
                   "   and CM.quantidade_compra <> CM.quantidade\n"
                   " order by CF.codigo_fornecedor");

// The participant as the justification dialog takes it.
const QString kFornecedor =
    QStringLiteral("select /*PRG#7131*/ CF.*,\n"
                   "       I.descricao descricao_moeda,\n"
                   "       coalesce(nullif(btrim(F.nome_fantasia), ''), F.razao_social) razao_social_fornecedor,\n"
                   "       F.e_mail e_mail_fornecedor,\n"
                   "       I.cifra cifra_moeda,\n"
                   "       coalesce(nullif(btrim(F.forma_envio_cotacao), ''), 'W') tipo_envio_proposta,\n"
                   "       F.id_entidade\n"
                   "  from norva_mat.cotacao_compra_fornecedor CF\n"
                   "  join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
                   "  join norva_mat.fornecedor F on F.codigo_fornecedor = CF.codigo_fornecedor\n"
                   "  join norva_fin.indice I on I.codigo_indice = CF.codigo_moeda\n"
                   " where C.ano_processo = :ano_processo::integer\n"
                   "   and C.numero_processo = :numero_processo::integer\n"
                   "   and CF.codigo_fornecedor = :codigo_fornecedor::integer");

// Works on the fields of an open result, so it is called from the afterOpen handlers and applied
// anew at each opening.
void formata(db::Query &q, std::initializer_list<const char *> campos)
{
    for (const char *c : campos)
        q.fieldByName(QLatin1String(c)).setDisplayFormat(2, true);
}

} // namespace

// All four queries use the same database. Nothing is opened here, so a grid can be bound before
// there is a material.
LastPurchasesData::LastPurchasesData()
    : Q_UltimasCompras(runtime::kDataBase), Q_Estoque(runtime::kDataBase), Q_QtdeAjustada(runtime::kDataBase),
      Q_Fornecedor(runtime::kDataBase)
{
    // The unit value in this query is total over quantity, with a zero quantity replaced by 1 to
    // avoid a division by zero: a total of 90 gives 22.5 for a quantity of 4, and 90 for a
    // quantity of 0.
    Q_UltimasCompras.sql().setText(kUltimasCompras);
    Q_Estoque.sql().setText(kEstoque);
    Q_QtdeAjustada.sql().setText(kQtdeAjustada);
    // The currency is an inner join, so a participant whose codigo_moeda has no match in indice
    // yields no row. A blank forma_envio_cotacao comes back as 'W'.
    Q_Fornecedor.sql().setText(kFornecedor);
    Q_UltimasCompras.events.afterOpen = [](db::Query &q) {
        formata(q, {"VALOR_ULTIMA_COMPRA", "QUANTIDADE_CONVERSAO"});
    };
    Q_Estoque.events.afterOpen = [](db::Query &q) { formata(q, {"QUANTIDADE_ATUAL"}); };
    Q_QtdeAjustada.events.afterOpen = [](db::Query &q) { formata(q, {"QUANTIDADE_AJUSTADA"}); };
}

// Can be called again for another material: each query is closed, given its new parameters and
// reopened, so the lists never keep rows of the previous one.
void LastPurchasesData::abre(const db::Value &codigoMaterial, const db::Value &anoProcesso,
                             const db::Value &numeroProcesso)
{
    // Kept for abreFornecedor, whose caller passes just the supplier.
    anoProcesso_ = anoProcesso;
    numeroProcesso_ = numeroProcesso;
    Q_UltimasCompras.close();
    Q_UltimasCompras.paramByName(QStringLiteral("codigo_material")).setValue(codigoMaterial);
    Q_UltimasCompras.open();
    Q_Estoque.close();
    // The name must match the :MATERIAL placeholder of the stock SQL.
    Q_Estoque.paramByName(QStringLiteral("MATERIAL")).setValue(codigoMaterial);
    Q_Estoque.open();
    Q_QtdeAjustada.close();
    Q_QtdeAjustada.paramByName(QStringLiteral("ano_processo")).setValue(anoProcesso);
    Q_QtdeAjustada.paramByName(QStringLiteral("numero_processo")).setValue(numeroProcesso);
    Q_QtdeAjustada.paramByName(QStringLiteral("codigo_material")).setValue(codigoMaterial);
    Q_QtdeAjustada.open();
}

// Sets no parameters: the reopened query uses those of the last abre, so the list is for the same
// material and process with fresh quantities and justifications.
void LastPurchasesData::reabreQtdeAjustada()
{
    Q_QtdeAjustada.close();
    Q_QtdeAjustada.open();
}

// Looks the supplier up within the process of the last abre. The result can be empty, and the
// method does not report that.
void LastPurchasesData::abreFornecedor(const db::Value &codigoFornecedor)
{
    // Closing first makes the row come from the database again even when the same supplier is
    // asked for twice in a row.
    Q_Fornecedor.close();
    Q_Fornecedor.paramByName(QStringLiteral("ano_processo")).setValue(anoProcesso_);
    Q_Fornecedor.paramByName(QStringLiteral("numero_processo")).setValue(numeroProcesso_);
    Q_Fornecedor.paramByName(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    Q_Fornecedor.open();
}

} // namespace tavolin::purchasing
