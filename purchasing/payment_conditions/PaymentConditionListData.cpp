/*
 * Equips the list's query with its SELECT, its write statements and two event handlers, and keeps
 * a second query for the groups. A new record gets its key and discount when it is started, and
 * its supplier is checked before each post. Setting the group only changes a parameter, so the
 * caller has to reopen the conditions afterwards.
 */
#include "PaymentConditionListData.h"

#include "platform/ui/prompt.h"
#include "purchasing/payment_condition_editor/PaymentConditionEditorData.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// A condition without supplier counts as 0 and so falls in the global group, while one of supplier
// 57 shows only under 57. The LEFT JOIN keeps the conditions that have no supplier to join.
const QString listaCondicoes =
    QStringLiteral("SELECT * FROM ( /* PRG #7408 */\n"
                   "  SELECT c.id_condicao_pagamento_compra, c.descricao, c.desconto, c.codigo_fornecedor,\n"
                   "         f.razao_social AS razao_social_fornecedor, cast(c.xmin as text) AS row_version\n"
                   "    FROM norva_mat.condicao_pagamento_compra c\n"
                   "    LEFT JOIN norva_mat.fornecedor f ON f.codigo_fornecedor = c.codigo_fornecedor\n"
                   "   WHERE coalesce(c.codigo_fornecedor, 0) = :codigo_grupo) V\n"
                   "/* Clausula ORDER BY */\n"
                   "ORDER BY \"id_condicao_pagamento_compra\"");

// DISTINCT gives a supplier with several conditions one row. In the ordering, false sorts before
// true, so code 0 comes first and the suppliers follow by name.
const QString listaGrupos =
    QStringLiteral("SELECT codigo_grupo, descricao_grupo FROM ( /* PRG #7408 */\n"
                   "  SELECT 0 AS codigo_grupo, 'Globais' AS descricao_grupo\n"
                   "  UNION ALL\n"
                   "  SELECT DISTINCT f.codigo_fornecedor, f.razao_social\n"
                   "    FROM norva_mat.fornecedor f\n"
                   "    JOIN norva_mat.condicao_pagamento_compra c ON c.codigo_fornecedor = f.codigo_fornecedor) g\n"
                   " ORDER BY codigo_grupo <> 0, descricao_grupo");

// The supplier's name comes from a join and is left out of the written columns. Deleting goes
// through a database routine.
db::UpdateSql gravacao()
{
    const QStringList colunas{"ID_CONDICAO_PAGAMENTO_COMPRA", "DESCRICAO", "DESCONTO", "CODIGO_FORNECEDOR"};
    return db::TableWrite{.table = "norva_mat.condicao_pagamento_compra",
                          .keyFields = {"ID_CONDICAO_PAGAMENTO_COMPRA"},
                          .insertColumns = colunas,
                          .modifyColumns = colunas,
                          .deleteRoutine = "norva_mat.exclui_condicao_pagamento_compra"}
        .statements();
}

} // namespace

PaymentConditionListData::PaymentConditionListData(db::Query &condicoes)
    : condicoes_(condicoes), grupos_(std::make_unique<db::Query>(runtime::kDataBase))
{
    condicoes_.sql().setText(listaCondicoes);
    condicoes_.setUpdateSql(gravacao());
    condicoes_.paramByName(QStringLiteral("codigo_grupo")).setValue(db::Value(0));
    grupos_->sql().setText(listaGrupos);
    // Both handlers capture this object, so it must exist for as long as the query can fire them.
    condicoes_.events.onNewRecord = [this](db::Query &) { preencheNovo(); };
    condicoes_.events.beforePost = [this](db::Query &) { antesDeGravar(); };
}

void PaymentConditionListData::setGrupo(const db::Value &codigoGrupo)
{
    // The type is given explicitly because the group may arrive as text from the combo box.
    condicoes_.paramByName(QStringLiteral("codigo_grupo")).setValue(db::DataType::Integer, codigoGrupo);
}

db::Value PaymentConditionListData::releGrupos(const db::Value &codigoGrupo)
{
    grupos_->close();
    grupos_->open();
    // When supplier 57 has lost its last condition its group is gone, and the first row, code 0,
    // is chosen instead.
    if (codigoGrupo.isNull() || !grupos_->locate(QStringLiteral("codigo_grupo"), {codigoGrupo}))
        grupos_->first();
    return grupos_->fieldByName(QStringLiteral("codigo_grupo")).value();
}

// The key is drawn when the record is started, not when it is written, so a record given up leaves
// a gap in the sequence.
void PaymentConditionListData::preencheNovo()
{
    const double id = runtime::ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_CONDICAO_PAGAMENTO_COMPRA"));
    condicoes_.fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).setValue(db::Value(qint64(id)));
    condicoes_.fieldByName(QStringLiteral("DESCONTO")).setValue(db::Value(0));
}

void PaymentConditionListData::antesDeGravar()
{
    verificaFornecedorAtivo(condicoes_.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
}

} // namespace tavolin::purchasing
