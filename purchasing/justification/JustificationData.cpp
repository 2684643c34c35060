/*
 * Checks a buyer's justification and writes it to the database, either on a participant's item row
 * or as the reason for a new winner. The writes do not check the text themselves, so the caller
 * runs valida first. Both prepare their statement, open a transaction guard, run their steps and
 * commit last, so an exception in between never reaches the commit.
 */
#include "JustificationData.h"

#include "platform/db/statement.h"

#include "platform/db/query.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

// Returns no result, and its callers go straight on to store the text, so they count on a refusal
// not coming back here.
void JustificationData::valida(const QString &texto, const QString &mensagemCurta)
{
    // Length is measured without the outer blanks: "  preço melhor  " has 16 characters typed but
    // 12 after trimming, so it is refused. Exactly 15 passes.
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        ui::refuse(QStringLiteral("É necessário informar a justificativa!"), ui::MessageKind::Error);
    if (aparado.size() < 15)
        ui::refuse(mensagemCurta, ui::MessageKind::Error);
}

void JustificationData::gravaQuantidade(const db::Value &idCotacaoCompraFornecedor, const db::Value &codigoMaterial,
                                        const QString &texto)
{
    // Prepared here but run by exec() further down, after the quotation's lock call. Date and user
    // come from the database session, not from this program.
    db::Statement c(runtime::kDataBase,
                    QStringLiteral("update /*PRG#7126*/ norva_mat.cotacao_compra_material\n"
                                   "   set justificativa_quantidade = :justificativa,\n"
                                   "       data_justificativa_qtd = current_date,\n"
                                   "       usuario_justificativa_qtd = btrim(norva.usuario_atual())\n"
                                   " where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
                                   "   and codigo_material = :codigo_material::integer"),
                    {{"justificativa", db::Value(texto)},
                     {"id_cotacao_compra_fornecedor", idCotacaoCompraFornecedor},
                     {"codigo_material", codigoMaterial}});
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    // The caller knows the participant row, not its quotation, so the select finds the quotation's
    // id and hands it to trava_cotacao. This must stay inside the transaction and ahead of the
    // update.
    db::Statement(runtime::kDataBase,
                  QStringLiteral("select pkg_cotacao_compra.trava_cotacao(id_cotacao_compra)\n"
                                 "  from norva_mat.cotacao_compra_fornecedor\n"
                                 " where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer"),
                  {{"id_cotacao_compra_fornecedor", idCotacaoCompraFornecedor}})
        .open();
    c.exec();
    transacao.commit();
}

void JustificationData::mudaVencedor(const db::Value &idCotacaoCompra, const db::Value &idCotacaoCompraFornecedor,
                                     const db::Value &codigoMaterial, const QString &texto,
                                     const QString &textoAuditoria)
{
    // The change is made by a database function called through a select, which is why it is
    // started with open() and not exec().
    db::Statement c(
        runtime::kDataBase,
        QStringLiteral("select /*PRG#7126*/ pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra::numeric,"
                       " :id_cotacao_compra_fornecedor::numeric, :codigo_material::numeric, :justificativa)"),
        {{"id_cotacao_compra", idCotacaoCompra},
         {"id_cotacao_compra_fornecedor", idCotacaoCompraFornecedor},
         {"codigo_material", codigoMaterial},
         {"justificativa", db::Value(texto)}});
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    c.open();
    // Written between the change and the commit: if it throws, the new winner is not committed
    // either. The last argument repeats the dialog's object name.
    runtime::GravaLogAuditoria(textoAuditoria, QStringLiteral("UPDATE"),
                             QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
    transacao.commit();
}

} // namespace tavolin::purchasing
