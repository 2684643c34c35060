/*
 * Loads one supplier by its code and sends a saved edit through a server function instead of a
 * plain UPDATE; abre can be called again for another supplier.
 */
#include "SupplierContactData.h"

#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// xmin is PostgreSQL's id of the transaction that wrote this row version, so it changes when the
// row is updated and can reveal a stale read.
const QString kFornecedor = QStringLiteral(
    "select /*PRG #7371*/ id_entidade, codigo_fornecedor, cgc, razao_social, nome_fantasia, fone, fax, e_mail,\n"
    "       nome_vendedor, cast(xmin as text) row_version\n"
    "  from norva_mat.fornecedor\n"
    " where codigo_fornecedor = :codigo_fornecedor::integer");

// The row's own columns are written by the call, through the entity.
db::UpdateSql atualizaDados()
{
    db::UpdateSql u;
    u.modifySql =
        QStringLiteral("select /*PRG #7371*/ pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(\n"
                       "  :id_entidade, :razao_social, :nome_fantasia, :fone, :fax, :e_mail, :nome_vendedor)");
    u.insertSql = QStringLiteral("/* suppliers are registered elsewhere */");
    u.deleteSql = QStringLiteral("/* suppliers are registered elsewhere */");
    // The modify statement is a function call that names no table or key, so the stale check is
    // given both here.
    u.staleCheck = db::StaleRowCheck{QStringLiteral("norva_mat.fornecedor"), {QStringLiteral("CODIGO_FORNECEDOR")}};
    return u;
}

} // namespace

SupplierContactData::SupplierContactData() : Q_Fornecedor(runtime::kDataBase)
{
    Q_Fornecedor.sql().setText(kFornecedor);
    Q_Fornecedor.setUpdateSql(atualizaDados());
}

void SupplierContactData::abre(const db::Value &codigoFornecedor)
{
    // A null or unknown code opens an empty dataset.
    Q_Fornecedor.close();
    Q_Fornecedor.paramByName(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    Q_Fornecedor.open();
}

} // namespace tavolin::purchasing
