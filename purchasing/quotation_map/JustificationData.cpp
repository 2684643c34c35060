#include "JustificationData.h"

#include "map_statement.h"

#include "platform/db/query.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

using quotation_map::Comando;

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
    Comando c(QStringLiteral("update /*PRG#7126*/ norva_mat.cotacao_compra_material\n"
                             "   set justificativa_quantidade = :justificativa,\n"
                             "       data_justificativa_qtd = current_date,\n"
                             "       usuario_justificativa_qtd = btrim(norva.usuario_atual())\n"
                             " where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
                             "   and codigo_material = :codigo_material::integer"));
    c.com("justificativa", db::Value(texto))
        .com("id_cotacao_compra_fornecedor", idCotacaoCompraFornecedor)
        .com("codigo_material", codigoMaterial);
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    Comando(QStringLiteral("select pkg_cotacao_compra.trava_cotacao(id_cotacao_compra)\n"
                           "  from norva_mat.cotacao_compra_fornecedor\n"
                           " where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer"))
        .com("id_cotacao_compra_fornecedor", idCotacaoCompraFornecedor)
        .abre();
    c.executa();
    transacao.commit();
}

void JustificationData::mudaVencedor(const db::Value &idCotacaoCompra, const db::Value &idCotacaoCompraFornecedor,
                                     const db::Value &codigoMaterial, const QString &texto,
                                     const QString &textoAuditoria)
{
    Comando c(QStringLiteral(
        "select /*PRG#7126*/ pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra::numeric,"
        " :id_cotacao_compra_fornecedor::numeric, :codigo_material::numeric, :justificativa)"));
    c.com("id_cotacao_compra", idCotacaoCompra)
        .com("id_cotacao_compra_fornecedor", idCotacaoCompraFornecedor)
        .com("codigo_material", codigoMaterial)
        .com("justificativa", db::Value(texto));
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    c.abre();
    runtime::GravaLogAuditoria(textoAuditoria, QStringLiteral("UPDATE"),
                               QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
    transacao.commit();
}

} // namespace tavolin::purchasing
