/*
 * Edits the instalments of one payment condition and keeps their shares within 100%. The work
 * hangs on the query's events: a new row gets its keys, a changed payment form brings its
 * description and date rule, beforePost checks the row, and afterPost writes it. Deleting goes
 * through excluiParcela with a transaction of its own. While editing, the sum may stay below 100;
 * somaCompleta tells whether the stored instalments are complete. The rest looks up suppliers and
 * payment forms and turns down a supplier whose entity is not active.
 */
#include "PaymentConditionEditorData.h"

#include "platform/db/statement.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// The left join keeps an instalment whose payment form is not found. The form's own DATA is
// renamed, because the instalment has a column of that name. In PostgreSQL xmin changes with each
// update of a row, so row_version tells one stored state from another.
const QString listaParcelas = QStringLiteral(
    "SELECT * FROM (\n"
    "  SELECT i.codigo_forma_pagamento, fp.descricao AS descricao_forma_pagamento, i.percentual_pagamento, i.data,\n"
    "         i.id_condicao_pagamento_compra_i, i.id_condicao_pagamento_compra,\n"
    "         fp.data AS data_forma_pagamento, cast(i.xmin as text) AS row_version\n"
    "    FROM norva_mat.condicao_pagamento_compra_item i\n"
    "    LEFT JOIN norva_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = i.codigo_forma_pagamento\n"
    "   WHERE i.id_condicao_pagamento_compra = :id_condicao_pagamento_compra) V\n"
    "ORDER BY id_condicao_pagamento_compra_i");

// The other instalments of the condition as stored, with this one's share.
const QString somaParcelas =
    QStringLiteral("SELECT coalesce(sum(percentual_pagamento), 0) + cast(:percentual AS numeric) > 100 AS ultrapassa\n"
                   "  FROM norva_mat.condicao_pagamento_compra_item\n"
                   " WHERE id_condicao_pagamento_compra = :id_condicao_pagamento_compra\n"
                   "   AND id_condicao_pagamento_compra_i <> :id_condicao_pagamento_compra_i");

// A condition without instalments counts as complete; it needs its own test because sum() over no
// rows is null. 30, 30 and 40 are complete, 50 and 40 are not.
const QString somaCondicao = QStringLiteral("SELECT count(*) = 0 OR sum(percentual_pagamento) = 100 AS completa\n"
                                            "  FROM norva_mat.condicao_pagamento_compra_item\n"
                                            " WHERE id_condicao_pagamento_compra = :id_condicao_pagamento_compra");

// Only the table's own columns are written. The form's description and date rule come from the
// join and stay out; deletion goes through a database routine instead of a plain DELETE.
db::UpdateSql gravacao()
{
    const QStringList colunas{"ID_CONDICAO_PAGAMENTO_COMPRA_I", "ID_CONDICAO_PAGAMENTO_COMPRA",
                              "CODIGO_FORMA_PAGAMENTO", "DATA", "PERCENTUAL_PAGAMENTO"};
    return db::TableWrite{.table = "norva_mat.condicao_pagamento_compra_item",
                          .keyFields = {"ID_CONDICAO_PAGAMENTO_COMPRA_I"},
                          .insertColumns = colunas,
                          .modifyColumns = colunas,
                          .deleteRoutine = "norva_mat.exclui_condicao_pagamento_compra_item"}
        .statements();
}

// Null, an empty text and 0 all mean that no supplier was given; the tests run in that order, so
// only a filled value is converted to a number.
bool semFornecedor(const db::Value &codigo)
{
    return codigo.isNull() || codigo.toString().isEmpty() || codigo.toDouble() == 0;
}

} // namespace

PaymentConditionEditorData::PaymentConditionEditorData() : parcelas_(std::make_unique<db::Query>(runtime::kDataBase))
{
    parcelas_->sql().setText(listaParcelas);
    parcelas_->setUpdateSql(gravacao());
    auto &ev = parcelas_->events;
    // The handlers hold this, so the object must stay at its address while the query lives.
    ev.onNewRecord = [this](db::Query &) { preencheNova(); };
    ev.onFieldChange = [this](db::Field &f) {
        // formaMudou sets other fields of the same row; the test on the name keeps those changes
        // from starting it again. It ignores case because the statement writes its columns in
        // lower case.
        if (f.name().compare(QLatin1String("CODIGO_FORMA_PAGAMENTO"), Qt::CaseInsensitive) == 0)
            formaMudou();
    };
    ev.beforePost = [this](db::Query &) { antesDeGravar(); };
    ev.afterPost = [this](db::Query &) { grava(); };
}

db::Value PaymentConditionEditorData::idCondicao()
{
    return condicoes_->fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value();
}

// The condition's id is read at this moment, so a move to another condition needs another call.
void PaymentConditionEditorData::abreParcelas()
{
    parcelas_->close();
    parcelas_->paramByName(QStringLiteral("id_condicao_pagamento_compra"))
        .setValue(db::DataType::Integer, idCondicao());
    parcelas_->open();
}

// The key is drawn when the row is created, not when it is stored. verificaSoma needs it before
// the first write: comparing with a null id would leave every stored instalment out of the sum.
void PaymentConditionEditorData::preencheNova()
{
    const double id = runtime::ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_CONDICAO_PAGAMENTO_COMPRA_I"));
    parcelas_->fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA_I")).setValue(db::Value(qint64(id)));
    parcelas_->fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).setValue(idCondicao());
    parcelas_->fieldByName(QStringLiteral("PERCENTUAL_PAGAMENTO")).setValue(db::Value(0));
}

// The description and the fixed-date rule follow the payment form; a date
// the new form does not allow goes.
void PaymentConditionEditorData::formaMudou()
{
    const db::Value forma = parcelas_->fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).value();
    const QString tabela = QStringLiteral("NORVA_MAT.FORMA_PAGAMENTO");
    const QString chave = QStringLiteral("CODIGO_FORMA_PAGAMENTO");
    // With the form cleared there is nothing to look up: description and rule become null, and the
    // date is cleared below.
    const db::Value descricao =
        forma.isNull() ? db::Value() : runtime::BuscaValor(tabela, QStringLiteral("DESCRICAO"), chave, forma);
    const db::Value data =
        forma.isNull() ? db::Value() : runtime::BuscaValor(tabela, QStringLiteral("DATA"), chave, forma);
    parcelas_->fieldByName(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).setValue(descricao);
    parcelas_->fieldByName(QStringLiteral("DATA_FORMA_PAGAMENTO")).setValue(data);
    if (data.toString() != QLatin1String("1"))
        parcelas_->fieldByName(QStringLiteral("DATA")).clear();
}

// False without reading the field when the list is closed or has no current row.
bool PaymentConditionEditorData::dataFixa()
{
    return parcelas_->isOpen() && parcelas_->recNo() >= 0 &&
           parcelas_->fieldByName(QStringLiteral("DATA_FORMA_PAGAMENTO")).asString() == QLatin1String("1");
}

// Runs before the row is posted; the missing form is tested first, as that needs no query.
void PaymentConditionEditorData::antesDeGravar()
{
    if (parcelas_->fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).isNull())
        ui::refuse("Informe a forma de pagamento da parcela.", ui::MessageKind::Error);
    verificaSoma();
}

// The row's own stored share is left out and its new one added. With 60 stored in another row,
// changing this one from 30 to 40 gives 100 and passes, not 130; changing it to 45 gives 105 and
// is refused.
void PaymentConditionEditorData::verificaSoma()
{
    db::Statement soma(runtime::kDataBase, somaParcelas);
    soma->paramByName(QStringLiteral("percentual"))
        .setValue(db::DataType::Numeric, parcelas_->fieldByName(QStringLiteral("PERCENTUAL_PAGAMENTO")).value());
    soma->paramByName(QStringLiteral("id_condicao_pagamento_compra")).setValue(db::DataType::Integer, idCondicao());
    soma->paramByName(QStringLiteral("id_condicao_pagamento_compra_i"))
        .setValue(db::DataType::Integer,
                  parcelas_->fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA_I")).value());
    if (soma.first().toBool())
        ui::refuse("Soma do percentual não deve ultrapassar 100%", ui::MessageKind::Error);
}

// commitUpdates is reached only when applyUpdates did not throw.
void PaymentConditionEditorData::grava()
{
    parcelas_->applyUpdates();
    parcelas_->commitUpdates();
}

// Counts what is stored, so a share still being typed is not in the sum until its row is posted.
bool PaymentConditionEditorData::somaCompleta()
{
    db::Statement soma(runtime::kDataBase, somaCondicao);
    soma->paramByName(QStringLiteral("id_condicao_pagamento_compra")).setValue(db::DataType::Integer, idCondicao());
    return soma.first().toBool();
}

void PaymentConditionEditorData::excluiParcela()
{
    try {
        // Declared inside the try, so on a failure the guard is already gone when the catch block
        // calls cancelUpdates and passes the error on.
        db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
        parcelas_->remove();
        parcelas_->applyUpdates();
        transacao.commit();
    } catch (...) {
        parcelas_->cancelUpdates();
        throw;
    }
    // Kept until after the database commit, so the pending deletion can still be cancelled if the
    // commit throws.
    parcelas_->commitUpdates();
}

// The last argument narrows the lookup to suppliers with SITUACAO 'A', the same condition as in
// pesquisaFornecedor.
db::Value PaymentConditionEditorData::nomeFornecedorAtivo(const db::Value &codigo)
{
    return runtime::BuscaValor(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                               QStringLiteral("CODIGO_FORNECEDOR"), codigo, QStringLiteral("SITUACAO = 'A' "));
}

void verificaFornecedorAtivo(const db::Value &codigoFornecedor)
{
    // No supplier given is not an error here: the check simply passes.
    if (semFornecedor(codigoFornecedor))
        return;
    const db::Value entidade =
        runtime::BuscaValor(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                            QStringLiteral("CODIGO_FORNECEDOR"), codigoFornecedor);
    // A supplier without an entity is asked about as 0, and any answer other than 1 is refused.
    if (runtime::EntidadeAtiva(entidade.isNull() ? 0 : entidade.toDouble()) != 1)
        ui::refuse("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::MessageKind::Error);
}

// The inner join leaves out suppliers whose entity is not in the view, even with SITUACAO 'A'.
QString PaymentConditionEditorData::pesquisaFornecedor()
{
    return QStringLiteral("select f.codigo_fornecedor as \"Código\", f.razao_social as \"Razão Social\"\n"
                          "  from norva_mat.fornecedor f\n"
                          "  join norva_ven.v_entidade e on e.id_entidade = f.id_entidade\n"
                          " where f.situacao = 'A'");
}

QString PaymentConditionEditorData::pesquisaFormaPagamento()
{
    return QStringLiteral("select codigo_forma_pagamento as \"Código\", descricao as \"Descrição\"\n"
                          "  from norva_mat.forma_pagamento");
}

} // namespace tavolin::purchasing
