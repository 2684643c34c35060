/*
 * Runs the dialog's SQL as static functions that hold no state of their own. ligaVencedores
 * prepares the caller's query so that each post goes through Q_VencedoresAfterPost to
 * gravaQuantidade, which compares the quantity read with the one stored. confirma comes later and
 * works on the session's IN-lists, so the caller has to fill those before calling it. Both writers
 * open a transaction, call trava before anything else and commit last.
 */
#include "SeveralWinnersData.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction_guard.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// Multiplies by the purchase factor unless it is 1, then rounds to two decimals: 3 units at factor
// 2.5 give 7.50, and 10 at factor 1 stay 10.00.
QString conversaoSql()
{
    return QStringLiteral("SELECT /*PRG#8006*/ ROUND( CASE norva_mat.F_Fator_Conversao_Compra(:codigo_material,"
                          ":unidade_medida) WHEN 1 THEN :quantidade::numeric ELSE (:quantidade::numeric * "
                          "norva_mat.F_Fator_Conversao_Compra(:codigo_material,:unidade_medida)) END ,2)  "
                          "quantidade_convertida");
}

// The purchase first, as every write on a quotation.
void trava(const db::Value &idCotacao)
{
    // The server function is called through a SELECT, hence open() and not exec(). It belongs
    // inside the caller's transaction, ahead of the first write.
    db::Statement(runtime::kDataBase,
                  QStringLiteral("select pkg_cotacao_compra.trava_cotacao(:id_cotacao_compra::integer)"),
                  {{"id_cotacao_compra", idCotacao}})
        .open();
}

} // namespace

QString SeveralWinnersData::vencedoresSql()
{
    // The test on quantidade leaves out zero and null quantities, so a row the buyer sets to 0 is
    // gone at the next open. The legal name stands in only when the trade name is null; an empty
    // trade name is shown as it is.
    return QStringLiteral(
        "SELECT /*PRG# 8006*/ CM.codigo_material, CM.codigo_unidade_medida unidade_compra, CF.ordem,\n"
        "       CF.codigo_fornecedor, coalesce(F.nome_fantasia, F.razao_social) nome_fantasia,\n"
        "       CM.quantidade, CM.quantidade_compra, CM.vencedor, CM.id_cotacao_compra_fornecedor\n"
        "  FROM norva_mat.cotacao_compra_material CM\n"
        "  JOIN norva_mat.cotacao_compra_fornecedor CF\n"
        "    ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
        "  JOIN norva_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
        "  JOIN norva_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor\n"
        " WHERE C.ano_processo = :ano_processo::integer\n"
        "   AND C.numero_processo = :numero_processo::integer\n"
        "   AND CM.codigo_material = :codigo_material::integer\n"
        "   AND CM.quantidade > 0\n"
        " ORDER BY CF.ordem");
}

void SeveralWinnersData::ligaVencedores(db::Query &vencedores, std::function<db::Value()> idCotacao)
{
    vencedores.sql().setText(vencedoresSql());
    // The dataset's own update statements are mere SQL comments and change nothing; the write is
    // left to afterPost. idCotacao is called at each post, so it gives the quotation current at
    // that moment, not at binding.
    const QString nada = QStringLiteral("/* stored after each post */");
    vencedores.setUpdateSql({nada, nada, nada});
    vencedores.events.afterPost = [idCotacao = std::move(idCotacao)](db::Query &q) {
        Q_VencedoresAfterPost(q, idCotacao());
    };
}

void SeveralWinnersData::Q_VencedoresAfterPost(db::Query &q, const db::Value &idCotacao)
{
    const db::Field &quantidade = q.fieldByName(QStringLiteral("QUANTIDADE"));
    // oldValue, the quantity before the edit, serves as the stale check. On failure the cached
    // change is dropped before the error goes on, so the grid does not keep a refused quantity. A
    // post that only changes VENCEDOR also comes here and rewrites the same quantity.
    try {
        gravaQuantidade(idCotacao, quantidade.value(), quantidade.oldValue(),
                        q.fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value(),
                        q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value());
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
}

void SeveralWinnersData::gravaQuantidade(const db::Value &idCotacao, const db::Value &quantidade,
                                         const db::Value &quantidadeLida, const db::Value &idFornecedor,
                                         const db::Value &material)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    trava(idCotacao);
    // The last condition ties the update to the quantity read: if 10 was read and another buyer
    // stored 12 meanwhile, writing 8 matches no row. IS NOT DISTINCT FROM also matches null with
    // null, which = would not.
    db::Statement grava(runtime::kDataBase,
                        QStringLiteral("UPDATE /*PRG# 8006*/ norva_mat.cotacao_compra_material\n"
                                       "   SET quantidade = :quantidade::numeric\n"
                                       " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
                                       "   AND codigo_material = :codigo_material::integer\n"
                                       "   AND quantidade IS NOT DISTINCT FROM :quantidade_lida::numeric"),
                        {{"quantidade", quantidade},
                         {"quantidade_lida", quantidadeLida},
                         {"id_cotacao_compra_fornecedor", idFornecedor},
                         {"codigo_material", material}});
    // No row updated means a changed quantity or a missing row; the throw leaves before the
    // commit.
    if (grava.exec() == 0)
        throw db::DatabaseError::staleRow();
    transacao.commit();
}

double SeveralWinnersData::quantidadeConvertida(const db::Value &material, const db::Value &unidade,
                                                const db::Value &quantidade)
{
    return db::Statement(runtime::kDataBase, conversaoSql(),
                         {{"codigo_material", material}, {"unidade_medida", unidade}, {"quantidade", quantidade}})
        .first()
        .toDouble();
}

// Either part is skipped when its optional is empty; auditoria is used only together with
// justificativaVencedores.
void SeveralWinnersData::confirma(const Confirmacao &c)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    trava(c.idCotacao);
    if (c.justificativaVencedores) {
        db::Statement(runtime::kDataBase,
                      QStringLiteral("SELECT /*PRG# 8007*/ pkg_cotacao_compra_material.adicionar_vencedor("
                                     ":id_cotacao_compra::integer, :codigo_material::integer, :justificativa)"),
                      {{"id_cotacao_compra", c.idCotacao},
                       {"codigo_material", c.material},
                       {"justificativa", db::Value(*c.justificativaVencedores)}})
            .open();
        runtime::GravaLogAuditoria(c.auditoria, QStringLiteral("UPDATE"),
                                   QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
    }
    if (c.justificativaQuantidade) {
        // Reaches the rows whose participant is in the winners list and whose material is in the
        // material list; with either list empty it updates no row.
        db::Statement(
            runtime::kDataBase,
            QStringLiteral("UPDATE /*PRG# 8007*/ norva_mat.cotacao_compra_material\n"
                           "   SET justificativa_quantidade = :justificativa, data_justificativa_qtd = current_date,\n"
                           "       usuario_justificativa_qtd = btrim(norva.usuario_atual())\n"
                           " WHERE id_cotacao_compra_fornecedor IN (SELECT numero FROM norva.clausula_in WHERE chave = "
                           ":chave_vencedores::integer)\n"
                           "   AND codigo_material IN (SELECT numero FROM norva.clausula_in WHERE chave = "
                           ":chave_material::integer)"),
            {{"chave_vencedores", db::Value(runtime::kInVencedores)},
             {"chave_material", db::Value(runtime::kInMaterialVencedores)},
             {"justificativa", db::Value(*c.justificativaQuantidade)}})
            .exec();
    }
    transacao.commit();
}

} // namespace tavolin::purchasing
