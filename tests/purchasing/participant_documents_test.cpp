// A participant's document on the demo database: storing, replacing,
// removing and opening it, with the opener replaced so that no desktop
// program starts.
#include "map_fixture.h"

#include "platform/db/query.h"
#include "platform/files/files.h"
#include "platform/ui/guard.h"
#include "purchasing/quotation_map/columns/ParticipantDocuments.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavolin;
using purchasing::ParticipantHeaderData;
using quotation_map::ParticipantDocuments;

namespace {

// Supplier 12 joins process 1 as participant 1, and its header row is loaded into the query the
// document actions work on. The query carries the header's save hooks, so a post made inside a
// document action passes through the same rules as one made by the test. The tests look at both
// sides after each step: guardado() reads the table, mostrado() the row held in memory. A file
// choice has to be queued with escolhe() before the action that asks for it.
class Documentos : public MapaBanco {
protected:
    purchasing::ParticipantsData participantes;
    purchasing::ProcessoMapa p = processo(1, {5001});
    db::Query fornecedor{runtime::kDataBase};
    QTemporaryDir pasta;
    // Local paths handed to the opener, in order; an empty list means nothing was opened.
    QStringList abertos;

    Documentos()
    {
        // Creates the row with ordem 1, so it has to come before participante(), which loads that
        // row.
        participantes.InsereFornecedor(p, db::Value(5001), 12);
        participante(fornecedor, p, 1);
        fornecedor.events.beforePost = [this](db::Query &q) { ParticipantHeaderData::antesDeGravar(q, 1, p); };
        fornecedor.events.afterPost = [this](db::Query &q) { ParticipantHeaderData::aposGravar(q, p); };
        files::setOpener([this](const QUrl &url) {
            abertos << url.toLocalFile();
            return true;
        });
    }
    // The installed opener captures this fixture, so it must be taken out before abertos is
    // destroyed.
    ~Documentos() override { files::resetOpener(); }

    // A file of the buyer's, picked in the file dialog.
    QString arquivo(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = pasta.filePath(nome);
        // Closed when f goes out of scope, so the bytes are on disk by the time the caller uses
        // the path.
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // An empty path stands for a cancelled dialog.
    void escolhe(const QString &caminho) { prompts->answerFile(caminho); }
    std::string guardado()
    {
        // concat_ws skips nulls, so each column is first turned into '-'; a row without a document
        // then reads "-|-". convert_from fails on bytes that are not UTF-8, so test contents must
        // be text.
        return valor("SELECT concat_ws('|', coalesce(nome_anexo, '-'), coalesce(convert_from(anexo, 'UTF8'), '-')) "
                     "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 9001 AND ordem = 1");
    }
    QString mostrado() { return fornecedor.fieldByName("NOME_ANEXO").asString(); }
    QByteArray lido(const QString &caminho)
    {
        // A file that does not open reads as empty, which makes the comparison with the expected
        // bytes fail.
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST_F(Documentos, StoredOpenedReplacedAndRemoved)
{
    escolhe(arquivo("proposta.pdf", "%PDF proposta"));
    ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor);
    // The document is in the table without a post from the test, although the query stays in edit.
    EXPECT_EQ(guardado(), "proposta.pdf|%PDF proposta");
    EXPECT_EQ(mostrado(), "proposta.pdf");
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);

    ParticipantDocuments::AbreDocumentoFornecedor(fornecedor);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), "proposta.pdf");
    // The added '/' keeps a sibling folder whose name merely begins the same from matching.
    EXPECT_TRUE(abertos[0].startsWith(files::workingFolder() + '/'));
    EXPECT_EQ(lido(abertos[0]), "%PDF proposta");

    // A second file replaces the first; the header saves over the row as written.
    escolhe(arquivo("revisada.txt", "segunda proposta"));
    ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor);
    EXPECT_EQ(guardado(), "revisada.txt|segunda proposta");
    // This post would be refused as a stale row if the query still held the row as it was before
    // the attachment was written.
    fornecedor.post();
    EXPECT_EQ(guardado(), "revisada.txt|segunda proposta");

    const size_t perguntas = prompts->asked().size();
    ParticipantDocuments::RemoveDocumentoFornecedor(fornecedor);
    EXPECT_EQ(prompts->asked().size(), perguntas) << "removed without a question";
    EXPECT_EQ(guardado(), "-|-");
    EXPECT_EQ(mostrado(), "Nenhum");
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
    fornecedor.post();
    // The post writes the displayed "Nenhum" into nome_anexo while anexo stays null, so a name in
    // that column does not prove there is a document. Opening it is refused below.
    EXPECT_EQ(guardado(), "Nenhum|-");

    abertos.clear();
    EXPECT_FALSE(ui::guarded([&] { ParticipantDocuments::AbreDocumentoFornecedor(fornecedor); }));
    EXPECT_EQ(mensagens(), QStringList{"Este participante não possui documento anexado."});
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(Documentos, APendingHeaderEditIsSavedFirst)
{
    fornecedor.edit();
    fornecedor.fieldByName("VALOR_FRETE").setValue(db::Value(7));
    escolhe(arquivo("proposta.pdf", "x"));
    ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor);
    // The test never posts the freight itself; finding 7.00 and the name in the same row shows
    // that attaching saved the pending edit too.
    EXPECT_EQ(valor("SELECT valor_frete || nome_anexo FROM norva_mat.cotacao_compra_fornecedor "
                    "WHERE id_cotacao_compra = 9001"),
              "7.00proposta.pdf");
}

TEST_F(Documentos, AFailedStoreLeavesTheStoredDocumentAsItWas)
{
    escolhe(arquivo("proposta.pdf", "primeira"));
    ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor);

    // This path was never created, so the attachment fails on the file itself, before the stored
    // document is replaced.
    escolhe(pasta.filePath("sumiu.pdf"));
    EXPECT_FALSE(ui::guarded([&] { ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor); }));
    EXPECT_EQ(mensagens(), QStringList{"O arquivo não foi encontrado!"});
    escolhe(QString());
    ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor); // cancelled

    // Another user changed the participant since it was read (and nothing
    // of the header waits to be saved).
    fornecedor.cancel();
    prompts->clear();
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET prazo_entrega = 9 WHERE id_cotacao_compra = 9001");
    escolhe(arquivo("outra.pdf", "segunda"));
    // Called without guarded(): a failed store is reported by the action itself, while the missing
    // file above came out as an exception.
    ParticipantDocuments::AnexaDocumentoFornecedor(fornecedor);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith("Erro ao Anexar o Arquivo. Por favor verifique."));
    EXPECT_EQ(guardado(), "proposta.pdf|primeira");
    EXPECT_EQ(mostrado(), "proposta.pdf");
    EXPECT_EQ(fornecedor.state(), db::Query::State::Edit);
}

TEST_F(Documentos, OnlyTheBaseNameIsUsedAndProgramsAreNeverOpened)
{
    const struct {
        const char *nome;
        const char *aberto; // "" when refused
    } casos[] = {
        {"../x.pdf", "x.pdf"},
        {"..\\..\\Windows\\proposta.pdf", "proposta.pdf"},
        {"/etc/passwd.txt", "passwd.txt"},
        {"/etc/passwd", ""}, // no document type
        {"instala.sh", ""},
        {"atalho.desktop", ""},
        {"..", ""},
    };
    for (const auto &c : casos) {
        // The names go straight into the table, past the attach step, so the opening code alone
        // has to cope with them. Backslashes count as separators too: the second case opens as
        // proposta.pdf.
        executa(
            std::string("UPDATE norva_mat.cotacao_compra_fornecedor SET anexo = 'conteudo'::bytea, nome_anexo = '") +
            c.nome + "' WHERE id_cotacao_compra = 9001");
        // Loads the row again, since the query still holds the name from before the update.
        participante(fornecedor, p, 1);
        abertos.clear();
        prompts->clear();
        const bool aberto = ui::guarded([&] { ParticipantDocuments::AbreDocumentoFornecedor(fornecedor); });
        EXPECT_EQ(aberto, *c.aberto != 0) << c.nome;
        if (*c.aberto) {
            ASSERT_EQ(abertos.size(), 1) << c.nome;
            EXPECT_EQ(QFileInfo(abertos[0]).fileName(), c.aberto);
            // Going up twice from the file must give the working folder, so each document lies in
            // a subfolder directly below it.
            EXPECT_EQ(QFileInfo(QFileInfo(abertos[0]).absolutePath()).absolutePath(), files::workingFolder());
            EXPECT_EQ(lido(abertos[0]), "conteudo");
        } else {
            EXPECT_TRUE(abertos.isEmpty()) << c.nome;
            EXPECT_EQ(mensagens().size(), 1) << c.nome;
        }
        EXPECT_EQ(fornecedor.state(), db::Query::State::Edit) << c.nome;
    }
}
