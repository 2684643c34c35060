/*
 * Stores, removes and opens the one document kept in a participant's row. Each action first saves
 * a pending header edit, then works on the table with its own statement instead of through the
 * dataset. The two writes copy their result back through escreve, so the dataset's row version
 * stays that of the stored row. DeixaEmEdicao then tries to put the dataset back in edit, whether
 * the action succeeded or failed.
 */
#include "ParticipantDocuments.h"

#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "platform/db/statement.h"
#include "platform/files/files.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/module_names.h"

#include <QFile>
#include <QFileInfo>

using namespace tavolin;

namespace quotation_map {

namespace {

// Both write only over the row as the participant's dataset read it: the
// dataset then takes the row's new version, which would otherwise hide a
// change another user made meanwhile from the stale-row check.
const QString kAnexa = QStringLiteral("UPDATE NORVA_MAT.COTACAO_COMPRA_FORNECEDOR\n"
                                      " SET  ANEXO = :ANEXO\n"
                                      "     ,NOME_ANEXO = :NOME_ANEXO\n"
                                      "WHERE ID_COTACAO_COMPRA_FORNECEDOR = :ID_COTACAO_COMPRA_FORNECEDOR::integer\n"
                                      "  AND cast(xmin as text) = :ROW_VERSION\n"
                                      "RETURNING cast(xmin as text) row_version");
const QString kRemove = QStringLiteral("UPDATE NORVA_MAT.COTACAO_COMPRA_FORNECEDOR\n"
                                       " SET ANEXO = NULL\n"
                                       "    ,NOME_ANEXO = NULL\n"
                                       "WHERE ID_COTACAO_COMPRA_FORNECEDOR = :ID_COTACAO_COMPRA_FORNECEDOR::integer\n"
                                       "  AND cast(xmin as text) = :ROW_VERSION\n"
                                       "RETURNING cast(xmin as text) row_version");
// Looked up by key alone: nothing is written, so the row version is not compared.
const QString kLe = QStringLiteral("select anexo, nome_anexo from norva_mat.cotacao_compra_fornecedor\n"
                                   " where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer");

const QString kNenhum = QStringLiteral("Nenhum");

db::Value campo(db::Query &d, const char *nome)
{
    return d.fieldByName(QLatin1String(nome)).value();
}

// Leaves the participant in edit however the action ends, as the header
// panel expects.
struct DeixaEmEdicao {
    db::Query &d;
    // Runs when an exception passes through as well. The edit is guarded because an exception
    // leaving a destructor ends the program. Only a dataset at rest on a row is put in edit, so an
    // edit already open is not disturbed.
    ~DeixaEmEdicao()
    {
        if (d.isOpen() && !d.isEmpty() && d.state() == db::Query::State::Browse)
            ui::guarded([this] { d.edit(); });
    }
};

// A pending header edit is saved first.
void gravaPendente(db::Query &d)
{
    if (isEditing(d)) {
        d.post();
        d.commitUpdates();
    }
}

// Runs a document statement and gives the participant's record the row as
// written, with nothing left to save.
void escreve(db::Query &d, db::Statement &comando, const db::Value &nome, const db::Value &anexo)
{
    for (const char *chave : {"ID_COTACAO_COMPRA_FORNECEDOR", "ROW_VERSION"})
        comando->paramByName(QLatin1String(chave)).setValue(campo(d, chave));
    // Say the dataset holds ROW_VERSION 812 and another user's save has made it 830: the WHERE
    // matches no row, RETURNING gives none, and the error is raised before the dataset is touched.
    if (!comando.open())
        throw db::DatabaseError::staleRow();
    db::Query &escrito = comando.query();
    // refreshRow gets a whole record, so this starts from the current values in field order and
    // replaces by index those the statement changed. ANEXO is replaced only when the dataset has
    // that field.
    db::Record linha;
    for (int i = 0; i < d.fieldCount(); ++i)
        linha.push_back(d.field(i).value());
    linha[size_t(d.fieldByName(QStringLiteral("ROW_VERSION")).index())] = escrito.field(0).value();
    linha[size_t(d.fieldByName(QStringLiteral("NOME_ANEXO")).index())] = nome;
    if (const db::Field *conteudo = d.findField(QStringLiteral("ANEXO")))
        linha[size_t(conteudo->index())] = anexo;
    d.refreshRow(linha);
}

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw files::FileError(f.errorString());
    return f.readAll();
}

} // namespace

// The file is checked before the header is saved, so a cancelled or wrong choice changes nothing.
// Reading or storing it may still fail: the message is shown and the exception ends here, whereas
// in the removal it reaches the caller.
void ParticipantDocuments::AnexaDocumentoFornecedor(db::Query &participante)
{
    const QString arquivo = ui::prompts().openFileName(QString(), QStringLiteral("All Files (*)"));
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo(arquivo).isFile())
        ui::refuse(QStringLiteral("O arquivo não foi encontrado!"), ui::MessageKind::Error);
    gravaPendente(participante);
    DeixaEmEdicao emEdicao{participante};
    // A failed store leaves the stored document and the name shown as they were.
    try {
        const QString nome = files::baseName(arquivo);
        const db::Value anexo = db::Value::bytes(conteudo(arquivo));
        db::Statement c(runtime::kDataBase, kAnexa, {{"ANEXO", anexo}, {"NOME_ANEXO", nome}});
        escreve(participante, c, nome, anexo);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Erro ao Anexar o Arquivo. Por favor verifique.") +
                            ui::exceptionText(std::current_exception()),
                        ui::MessageKind::Error);
    }
}

void ParticipantDocuments::RemoveDocumentoFornecedor(db::Query &participante)
{
    gravaPendente(participante);
    DeixaEmEdicao emEdicao{participante};
    db::Statement c(runtime::kDataBase, kRemove);
    escreve(participante, c, db::Value(), db::Value());
    // The field is set within an edit, so edit() is called here and not left to DeixaEmEdicao,
    // which runs at the end and then finds nothing to do.
    participante.edit();
    participante.fieldByName(QStringLiteral("NOME_ANEXO")).setValue(kNenhum);
}

void ParticipantDocuments::AbreDocumentoFornecedor(db::Query &participante)
{
    gravaPendente(participante);
    DeixaEmEdicao emEdicao{participante};
    db::Statement c(runtime::kDataBase, kLe,
                    {{"id_cotacao_compra_fornecedor", campo(participante, "ID_COTACAO_COMPRA_FORNECEDOR")}});
    c.open();
    db::Query &documento = c.query();
    // A row that is gone and a row with a null document get the same answer.
    if (documento.isEmpty() || documento.field(0).isNull())
        ui::refuse(QStringLiteral("Este participante não possui documento anexado."), ui::MessageKind::Information);
    try {
        // Only a FileError becomes a refusal; other exceptions pass through, and emEdicao is still
        // destroyed on the way out.
        files::openFile(files::saveForOpening(documento.field(1).asString(), documento.field(0).asBytes()));
    } catch (const files::FileError &e) {
        ui::refuse(e.message(), ui::MessageKind::Error);
    }
}

} // namespace quotation_map
