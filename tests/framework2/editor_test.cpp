// A sample record editor over a cached query: the save in one transaction,
// a failing OnCommit, the close question and the read-only mode.
#include "fixture.h"
#include "modal.h"

#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_DetailGrid2.h"
#include "platform/db/query.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

class EditorItem : public TF_DetailGrid2 {
public:
    explicit EditorItem(db::Query &itens) : Nome(new TDBEdit), Itens(new TDBGrid)
    {
        auto *layout = new QVBoxLayout(body());
        layout->addWidget(Nome);
        layout->addWidget(Itens);
        Nome->setDataField(itens, "nome");
        Itens->setDataSet(itens);
        FirstTabField = Nome;
    }
    void FormShow() override
    {
        ++mostras;
        TF_DetailGrid2::FormShow();
    }
    TDBEdit *Nome;
    int mostras = 0;
    TDBGrid *Itens;
};

class Editor : public Banco {
protected:
    db::Query itens{QStringLiteral("Data_Base")};
    std::unique_ptr<EditorItem> editor;

    Editor()
    {
        itens.sql().setText("select id, nome from item order by id");
        itens.setUpdateSql({"insert into item (id, nome) values (:id, :nome)",
                            "update item set nome = :nome where id = :OLD_id", "delete from item where id = :OLD_id"});
        itens.open();
        editor = std::make_unique<EditorItem>(itens);
    }

    // Types into the name edit without leaving it.
    void digita(const QString &texto)
    {
        editor->Nome->setFocus();
        editor->Nome->selectAll();
        QTest::keyClicks(editor->Nome, texto);
    }
    std::string nomeNoBanco(int id) { return valor("select nome from item where id = " + std::to_string(id)); }
};

} // namespace

TEST_F(Editor, SaveRunsOnCommitInsideTheTransaction)
{
    bool emTransacao = false;
    std::string vistoNoCommit;
    editor->OnCommit = [&](bool exclusao) {
        EXPECT_FALSE(exclusao);
        emTransacao = connection.inTransaction();
        vistoNoCommit = nomeNoBanco(1);
    };
    int saidas = 0;
    editor->Nome->OnExit = [&](QObject *) { ++saidas; };
    noModal([&](QDialog *) {
        digita("Prego");
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(itens);
    EXPECT_EQ(saidas, 1) << "the exit check of the field being typed in runs once before the save";
    EXPECT_TRUE(emTransacao);
    EXPECT_EQ(vistoNoCommit, "Prego");
    EXPECT_EQ(nomeNoBanco(1), "Prego");
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_FALSE(itens.updatesPending());
    EXPECT_EQ(itens.state(), db::Query::State::Browse);
}

TEST_F(Editor, RestoringTheMinimisedEditorRunsNoShowStepsAgain)
{
    noModal([&](QDialog *d) {
        digita("Prego");
        d->setWindowState(Qt::WindowMinimized);
        d->setWindowState(Qt::WindowNoState);
        EXPECT_EQ(editor->mostras, 1);
        EXPECT_EQ(editor->Nome->text(), "Prego");
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(itens);
    EXPECT_EQ(nomeNoBanco(1), "Prego");
}

TEST_F(Editor, FailingOnCommitWritesNothingAndKeepsTheRowForARetry)
{
    editor->OnCommit = [](bool) { throw db::DatabaseError("recusado no commit"); };
    noModal([&](QDialog *d) {
        digita("Prego");
        editor->B_Grava->click();
        EXPECT_EQ(erros, QStringList{"recusado no commit"});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(nomeNoBanco(1), "Parafuso");
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(itens.state(), db::Query::State::Edit);
        EXPECT_EQ(itens.fieldByName("nome").asString(), "Prego");
        editor->B_Novo->click();
        EXPECT_EQ(itens.state(), db::Query::State::Edit) << "no new row after a failed save";
        EXPECT_EQ(itens.recordCount(), 5);
        editor->OnCommit = [](bool) {};
        editor->B_Novo->click();
        EXPECT_EQ(itens.state(), db::Query::State::Insert) << "saved, then a new row";
        EXPECT_EQ(nomeNoBanco(1), "Prego");
    });
    editor->AlteraRegistro(itens);
    EXPECT_EQ(itens.state(), db::Query::State::Browse);
    EXPECT_EQ(itens.recordCount(), 5);
}

TEST_F(Editor, CloseQuestion)
{
    const struct {
        const char *caso;
        QString digitado;
        ui::Answer resposta;
        bool pergunta, fica;
        std::string noBanco;
    } casos[] = {
        {"unchanged", "", ui::Answer::Yes, false, false, "Parafuso"},
        {"cancel", "Prego", ui::Answer::Cancel, true, true, "Parafuso"},
        {"no", "Prego", ui::Answer::No, true, false, "Parafuso"},
        {"yes", "Prego", ui::Answer::Yes, true, false, "Prego"},
    };
    for (const auto &c : casos) {
        prompts->clear();
        bool ficou = false;
        QString naTela;
        noModal([&](QDialog *d) {
            if (!c.digitado.isEmpty())
                digita(c.digitado);
            if (c.pergunta)
                prompts->answer(c.resposta);
            editor->B_Sair->click();
            ficou = d->isVisible();
            naTela = editor->Nome->text();
            if (ficou) {
                prompts->answer(ui::Answer::No);
                editor->B_Sair->click();
            }
        });
        editor->AlteraRegistro(itens);
        EXPECT_EQ(prompts->texts().contains("Dados alterados. Deseja gravar o registro?"), c.pergunta) << c.caso;
        EXPECT_EQ(ficou, c.fica) << c.caso;
        if (c.fica) {
            EXPECT_EQ(naTela, c.digitado) << c.caso;
        }
        EXPECT_EQ(nomeNoBanco(1), c.noBanco) << c.caso;
        EXPECT_EQ(itens.state(), db::Query::State::Browse) << c.caso;
        EXPECT_FALSE(itens.updatesPending()) << c.caso;
    }
}

TEST_F(Editor, ConsultingNeverSaves)
{
    noModal([&](QDialog *) {
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        digita("Prego");
        prompts->answer(ui::Answer::Yes);
        editor->B_Sair->click();
    });
    editor->ConsultaRegistro(itens);
    EXPECT_TRUE(prompts->texts().isEmpty());
    EXPECT_EQ(nomeNoBanco(1), "Parafuso");
    EXPECT_EQ(itens.state(), db::Query::State::Browse);
    EXPECT_FALSE(itens.updatesPending());
    EXPECT_TRUE(editor->B_Grava->isEnabled());
}

TEST_F(Editor, ReadOnlyForAUserWithoutUpdateRightsUntilTheNextNewRow)
{
    tavolin::test::exec(session, "select pkg_norva.set_direitos(0, 1, 0)");
    for (int vez = 0; vez < 2; ++vez) {
        noModal([&](QDialog *) {
            EXPECT_FALSE(editor->B_Novo->isEnabled());
            EXPECT_FALSE(editor->B_Grava->isEnabled());
            EXPECT_TRUE(editor->B_Sair->isEnabled());
            EXPECT_FALSE(editor->Novo1->isEnabled());
            EXPECT_FALSE(editor->Grava1->isEnabled());
            EXPECT_FALSE(editor->Adiciona1->isEnabled());
            EXPECT_TRUE(editor->Sair1->isEnabled());
            EXPECT_TRUE(editor->Itens->isReadOnly());
            digita("Prego");
            editor->B_Sair->click();
        });
        editor->AlteraRegistro(itens);
        EXPECT_TRUE(prompts->texts().isEmpty()) << "no close question";
        EXPECT_EQ(nomeNoBanco(1), "Parafuso");
    }
    tavolin::test::exec(session, "select pkg_norva.set_direitos(0, 0, 0)");
    noModal([&](QDialog *) {
        EXPECT_EQ(itens.state(), db::Query::State::Insert);
        EXPECT_TRUE(editor->B_Novo->isEnabled());
        EXPECT_TRUE(editor->B_Grava->isEnabled());
        EXPECT_TRUE(editor->Novo1->isEnabled());
        EXPECT_TRUE(editor->Adiciona1->isEnabled());
        EXPECT_FALSE(editor->Itens->isReadOnly());
    });
    editor->NovoRegistro(itens);
    EXPECT_EQ(itens.state(), db::Query::State::Browse);
    EXPECT_EQ(itens.recordCount(), 5);
}

TEST_F(Editor, DeleteAfterConfirmationInOneTransaction)
{
    const struct {
        ui::Answer resposta;
        bool falha;
        std::string restam;
        QString corrente; // the row that follows a deleted one
    } casos[] = {
        {ui::Answer::No, false, "5", "1"}, {ui::Answer::Yes, true, "5", {}}, {ui::Answer::Yes, false, "4", "2"}};
    for (const auto &c : casos) {
        prompts->answer(c.resposta);
        editor->OnCommit = [&](bool exclusao) {
            EXPECT_TRUE(exclusao);
            if (c.falha)
                throw db::DatabaseError("recusado");
        };
        itens.first();
        ui::guarded([&] { editor->ExcluiRegistro(itens); });
        EXPECT_EQ(valor("select count(*) from item"), c.restam);
        EXPECT_EQ(std::to_string(itens.recordCount()), c.restam);
        EXPECT_FALSE(itens.updatesPending());
        if (!c.corrente.isEmpty()) {
            EXPECT_EQ(itens.fieldByName("id").asString(), c.corrente);
        }
    }
    EXPECT_EQ(erros, QStringList{"recusado"}) << "only the refused delete fails";
}
