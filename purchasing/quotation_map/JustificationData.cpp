#include "JustificationData.h"

#include "platform/db/query.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

using namespace tavolin;

namespace quotation_map {

void JustificationData::valida(const QString &texto, const QString &mensagemCurta)
{
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        ui::refuse(QStringLiteral("É necessário informar a justificativa!"), ui::MessageKind::Error);
    if (aparado.size() < 15)
        ui::refuse(mensagemCurta, ui::MessageKind::Error);
}

void JustificationData::gravaQuantidade(const db::Value &idCotacaoCompraFornecedor, const db::Value &codigoMaterial,
                                        const QString &texto)
{
    db::Query q(frame::kDataBase);
    q.sql().setText(QStringLiteral("update /*PRG#7126*/ norva_mat.cotacao_compra_material\n"
                                   "   set justificativa_quantidade = :justificativa,\n"
                                   "       data_justificativa_qtd = current_date,\n"
                                   "       usuario_justificativa_qtd = btrim(norva.usuario_atual())\n"
                                   " where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
                                   "   and codigo_material = :codigo_material::integer"));
    q.paramByName(QStringLiteral("justificativa")).setValue(db::Value(texto));
    q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setValue(idCotacaoCompraFornecedor);
    q.paramByName(QStringLiteral("codigo_material")).setValue(codigoMaterial);
    db::TransactionGuard transacao(db::Connection::byName(frame::kDataBase));
    q.execSQL();
    transacao.commit();
}

void JustificationData::mudaVencedor(const db::Value &idCotacaoCompra, const db::Value &idCotacaoCompraFornecedor,
                                     const db::Value &codigoMaterial, const QString &texto,
                                     const QString &textoAuditoria)
{
    db::Query q(frame::kDataBase);
    q.sql().setText(QStringLiteral(
        "select /*PRG#7126*/ pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra::numeric,"
        " :id_cotacao_compra_fornecedor::numeric, :codigo_material::numeric, :justificativa)"));
    q.paramByName(QStringLiteral("id_cotacao_compra")).setValue(idCotacaoCompra);
    q.paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setValue(idCotacaoCompraFornecedor);
    q.paramByName(QStringLiteral("codigo_material")).setValue(codigoMaterial);
    q.paramByName(QStringLiteral("justificativa")).setValue(db::Value(texto));
    {
        db::TransactionGuard transacao(db::Connection::byName(frame::kDataBase));
        q.open();
        transacao.commit();
    }
    frame::GravaLogAuditoria(textoAuditoria, QStringLiteral("UPDATE"),
                             QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
}

} // namespace quotation_map
