#include "ObservationsData.h"

#include "platform/db/transaction_guard.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// The change log of a participant's item values. A note is read whole, so a
// long one is never cut short when it is edited and written back.
QString historico()
{
    return QStringLiteral(
        "select /*PRG#7131*/ M.nome nome_material, L.data_alteracao,\n"
        "       case when L.usuario = 'NORVA_WEB' then 'Fornecedor' else L.usuario end usuario,\n"
        "       L.nome_campo, L.valor_anterior, L.valor_atual, L.observacao,\n"
        "       L.id_cotacao_compra_material_log, CM.id_cotacao_compra_fornecedor,\n"
        "       cast(L.xmin as text) row_version\n"
        "  from norva_mat.cotacao_compra_material_log L\n"
        "  join norva_mat.cotacao_compra_material CM on CM.id_cotacao_compra_material = L.id_cotacao_compra_material\n"
        "  join norva_mat.material M on M.codigo_material = CM.codigo_material\n"
        " where CM.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
        " order by M.nome, L.data_alteracao, L.id_cotacao_compra_material_log");
}

// The history's rows are written elsewhere; only the buyer's note is ours.
db::UpdateSql observacaoDoHistorico()
{
    return db::TableWrite{.table = "norva_mat.cotacao_compra_material_log",
                          .keyFields = {"ID_COTACAO_COMPRA_MATERIAL_LOG"},
                          .modifyColumns = {"OBSERVACAO"},
                          .tag = "/*PRG#7131*/"}
        .statements();
}

// QUEBRA 1: the log; 2: the proposal observation; 3: the supplier's.
QString relatorio()
{
    return QStringLiteral(
        "select /*PRG#7131*/ * from (\n"
        "  select 1 quebra, M.nome nome_material, L.id_cotacao_compra_material_log, L.data_alteracao,\n"
        "         case when L.usuario = 'NORVA_WEB' then 'Fornecedor' else L.usuario end usuario,\n"
        "         L.nome_campo, L.valor_anterior, L.valor_atual, L.observacao\n"
        "    from norva_mat.cotacao_compra_material_log L\n"
        "    join norva_mat.cotacao_compra_material CM\n"
        "      on CM.id_cotacao_compra_material = L.id_cotacao_compra_material\n"
        "    join norva_mat.material M on M.codigo_material = CM.codigo_material\n"
        "   where CM.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
        "  union all\n"
        "  select 2, null, 0, localtimestamp(0), null, null, null, null, CF.observacao\n"
        "    from norva_mat.cotacao_compra_fornecedor CF\n"
        "   where CF.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
        "  union all\n"
        "  select 3, null, 0, localtimestamp(0), null, null, null, null, CF.observacao_fornecedor\n"
        "    from norva_mat.cotacao_compra_fornecedor CF\n"
        "   where CF.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer) R\n"
        " order by quebra, nome_material, data_alteracao, id_cotacao_compra_material_log");
}

void abre(db::Query &q, const db::Value &idCotacaoCompraFornecedor)
{
    q.close();
    q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setValue(idCotacaoCompraFornecedor);
    q.open();
}

} // namespace

ObservationsData::ObservationsData() : Q_Historico(runtime::kDataBase), Q_Relatorio(runtime::kDataBase)
{
    Q_Historico.sql().setText(historico());
    Q_Historico.setUpdateSql(observacaoDoHistorico());
    // The history takes no new rows: one started is dropped at once.
    Q_Historico.events.onNewRecord = [](db::Query &q) { q.cancel(); };
    // A note typed against a change is stored as its row is posted.
    Q_Historico.events.afterPost = [this](db::Query &) { gravaHistorico(); };
    Q_Relatorio.sql().setText(relatorio());
}

void ObservationsData::abreHistorico(const db::Value &idCotacaoCompraFornecedor)
{
    abre(Q_Historico, idCotacaoCompraFornecedor);
}

void ObservationsData::abreRelatorio(const db::Value &idCotacaoCompraFornecedor)
{
    abre(Q_Relatorio, idCotacaoCompraFornecedor);
}

void ObservationsData::gravaHistorico()
{
    Q_Historico.applyUpdates();
    Q_Historico.commitUpdates();
}

} // namespace tavolin::purchasing
