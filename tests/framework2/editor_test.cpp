// A sample record editor of each generation over a cached query: the save
// in one transaction, a failing OnCommit, the close question, consulting,
// deleting and the read-only mode, then what the second generation does
// differently.
#include "fixture.h"
#include "modal.h"

#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_DetailGrid5.h"
#include "platform/db/query.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QFontMetrics>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

// Adds a bound name edit and a bound grid to either generation of base form. As Base is a template
// parameter, inherited members must be reached through this->.
template <class Base> class EditorItem : public Base {
public:
    explicit EditorItem(db::Query &itens) : Nome(new TDBEdit), Itens(new TDBGrid)
    {
        auto *layout = new QVBoxLayout(this->body());
        layout->addWidget(Nome);
        layout->addWidget(Itens);
        // Both controls share one query, so a name typed in the edit belongs to the same current
        // row that the grid shows.
        Nome->setDataField(itens, "nome");
        Itens->setDataSet(itens);
        this->FirstTabField = Nome;
    }
    // Counts each run of the show steps before handing on to the base, so a test can tell whether
    // they ran again.
    void FormShow() override
    {
        ++mostras;
        Base::FormShow();
    }
    TDBEdit *Nome;
    int mostras = 0;
    TDBGrid *Itens;
};

// The delete with its question, in each generation's own words.
void excluiPerguntando(TF_DetailGrid2 &editor, db::Query &q)
{
    editor.ExcluiRegistro(q);
}
// The overloads hide the differing signatures from the typed tests. Here true asks for the
// question; the last argument only matters when nothing is asked.
void excluiPerguntando(TF_DetailGrid5 &editor, db::Query &q)
{
    editor.ExcluiRegistro(q, true, 0);
}

// Runs the same tests against each generation, with a fresh query and editor for each test.
template <class Base> class Editor : public Banco {
protected:
    db::Query itens{QStringLiteral("Data_Base")};
    // Declared after the query and therefore destroyed before it, so the controls bound to the
    // query go first.
    std::unique_ptr<EditorItem<Base>> editor;

    Editor()
    {
        itens.sql().setText("select id, nome from item order by id");
        // The statements are given in the order insert, update, delete. The last two find their
        // row through :OLD_id, not through the edited field.
        itens.setUpdateSql({"insert into item (id, nome) values (:id, :nome)",
                            "update item set nome = :nome where id = :OLD_id", "delete from item where id = :OLD_id"});
        // The query is opened before the editor is built, so its controls bind to a query that
        // already has a current row.
        itens.open();
        editor = std::make_unique<EditorItem<Base>>(itens);
    }

    // Types into the name edit without leaving it.
    void digita(const QString &texto)
    {
        // Selecting everything makes the typed text replace the old name. The focus stays in the
        // edit, so its exit check is still pending when a test clicks save or close.
        editor->Nome->setFocus();
        editor->Nome->selectAll();
        QTest::keyClicks(editor->Nome, texto);
    }
    // Reads the table and not the cached row, so it tells a saved name from one that was only
    // typed.
    std::string nomeNoBanco(int id) { return valor("select nome from item where id = " + std::to_string(id)); }
};

using Geracoes = ::testing::Types<TF_DetailGrid2, TF_DetailGrid5>;
// Each TYPED_TEST below runs once for every type in the list; a third generation would need an
// entry here and its own excluiPerguntando.
TYPED_TEST_SUITE(Editor, Geracoes);

} // namespace

TYPED_TEST(Editor, SaveRunsOnCommitInsideTheTransaction)
{
    bool emTransacao = false;
    std::string vistoNoCommit;
    // The callback notes what it sees, because the transaction is over by the time AlteraRegistro
    // returns. Seeing Prego in the table while still in the transaction shows that the row is
    // written before OnCommit and committed after it. The argument is false for a save and true
    // for a delete.
    this->editor->OnCommit = [&](bool exclusao) {
        EXPECT_FALSE(exclusao);
        emTransacao = this->connection.inTransaction();
        vistoNoCommit = this->nomeNoBanco(1);
    };
    int saidas = 0;
    this->editor->Nome->OnExit = [&](QObject *) { ++saidas; };
    // The steps are handed over before the editor opens, since AlteraRegistro blocks while the
    // window is up; they run inside its modal loop.
    noModal([&](QDialog *) {
        this->digita("Prego");
        this->editor->B_Grava->click();
    });
    this->editor->AlteraRegistro(this->itens);
    EXPECT_EQ(saidas, 1) << "the exit check of the field being typed in runs once before the save";
    EXPECT_TRUE(emTransacao);
    EXPECT_EQ(vistoNoCommit, "Prego");
    EXPECT_EQ(this->nomeNoBanco(1), "Prego");
    EXPECT_FALSE(this->connection.inTransaction());
    // After a successful save the cached change is gone too, so nothing is left to be written a
    // second time.
    EXPECT_FALSE(this->itens.updatesPending());
    EXPECT_EQ(this->itens.state(), db::Query::State::Browse);
}

TYPED_TEST(Editor, RestoringTheMinimisedEditorRunsNoShowStepsAgain)
{
    noModal([&](QDialog *d) {
        // Typed before minimising, so that show steps run again on restore would be noticed by the
        // count, and a reload of the field by the lost text.
        this->digita("Prego");
        d->setWindowState(Qt::WindowMinimized);
        d->setWindowState(Qt::WindowNoState);
        EXPECT_EQ(this->editor->mostras, 1);
        EXPECT_EQ(this->editor->Nome->text(), "Prego");
        this->editor->B_Grava->click();
    });
    this->editor->AlteraRegistro(this->itens);
    EXPECT_EQ(this->nomeNoBanco(1), "Prego");
}

TYPED_TEST(Editor, FailingOnCommitWritesNothingAndKeepsTheRowForARetry)
{
    // Throwing from OnCommit makes the save fail after the row was written but before the commit,
    // so the write has to be rolled back.
    this->editor->OnCommit = [](bool) { throw db::DatabaseError("recusado no commit"); };
    noModal([&](QDialog *d) {
        this->digita("Prego");
        this->editor->B_Grava->click();
        EXPECT_EQ(this->erros, QStringList{"recusado no commit"});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(this->nomeNoBanco(1), "Parafuso");
        EXPECT_FALSE(this->connection.inTransaction());
        // The rollback concerns the database only: the query stays in Edit with Prego in the
        // field, so the user can save again without retyping.
        EXPECT_EQ(this->itens.state(), db::Query::State::Edit);
        EXPECT_EQ(this->itens.fieldByName("nome").asString(), "Prego");
        // This button saves before it inserts. While OnCommit still throws, the save fails and the
        // insert must not follow, or the unsaved row would be left behind; the count stays at 5.
        this->editor->B_Novo->click();
        EXPECT_EQ(this->itens.state(), db::Query::State::Edit) << "no new row after a failed save";
        EXPECT_EQ(this->itens.recordCount(), 5);
        // Replacing the callback while the window is open lets the same typed row be retried; the
        // click now saves Prego and then starts a new row.
        this->editor->OnCommit = [](bool) {};
        this->editor->B_Novo->click();
        EXPECT_EQ(this->itens.state(), db::Query::State::Insert) << "saved, then a new row";
        EXPECT_EQ(this->nomeNoBanco(1), "Prego");
    });
    this->editor->AlteraRegistro(this->itens);
    EXPECT_EQ(this->itens.state(), db::Query::State::Browse);
    // The new row was never saved, so closing drops it: the query is back at five records.
    EXPECT_EQ(this->itens.recordCount(), 5);
}

TYPED_TEST(Editor, CloseQuestion)
{
    const struct {
        const char *caso;
        QString digitado;
        ui::Answer resposta;
        // pergunta tells whether the close question is expected, fica whether the window is still
        // open after the answer.
        bool pergunta, fica;
        std::string noBanco;
    } casos[] = {
        {"unchanged", "", ui::Answer::Yes, false, false, "Parafuso"},
        {"cancel", "Prego", ui::Answer::Cancel, true, true, "Parafuso"},
        {"no", "Prego", ui::Answer::No, true, false, "Parafuso"},
        {"yes", "Prego", ui::Answer::Yes, true, false, "Prego"},
    };
    // All cases share one database, so the only one that saves comes last; the three before it
    // expect the original name.
    for (const auto &c : casos) {
        this->prompts->clear();
        bool ficou = false;
        QString naTela;
        noModal([&](QDialog *d) {
            if (!c.digitado.isEmpty())
                this->digita(c.digitado);
            if (c.pergunta)
                this->prompts->answer(c.resposta);
            this->editor->B_Sair->click();
            // Noted inside the modal loop, because once AlteraRegistro returns the window is
            // closed whatever the answer was.
            ficou = d->isVisible();
            naTela = this->editor->Nome->text();
            // After Cancel the window is still open, so it is closed again, this time answering No
            // to keep the typed name out of the table.
            if (ficou) {
                this->prompts->answer(ui::Answer::No);
                this->editor->B_Sair->click();
            }
        });
        this->editor->AlteraRegistro(this->itens);
        // Looks for the text instead of comparing the whole list, since the cancel case asks the
        // question twice.
        EXPECT_EQ(this->prompts->texts().contains("Dados alterados. Deseja gravar o registro?"), c.pergunta) << c.caso;
        EXPECT_EQ(ficou, c.fica) << c.caso;
        if (c.fica) {
            EXPECT_EQ(naTela, c.digitado) << c.caso;
        }
        EXPECT_EQ(this->nomeNoBanco(1), c.noBanco) << c.caso;
        EXPECT_EQ(this->itens.state(), db::Query::State::Browse) << c.caso;
        EXPECT_FALSE(this->itens.updatesPending()) << c.caso;
    }
}

TYPED_TEST(Editor, ConsultingNeverSaves)
{
    noModal([&](QDialog *) {
        EXPECT_FALSE(this->editor->B_Grava->isEnabled());
        this->digita("Prego");
        // A Yes is ready on purpose: if consulting did ask, the name would be saved and the checks
        // below would fail.
        this->prompts->answer(ui::Answer::Yes);
        this->editor->B_Sair->click();
    });
    this->editor->ConsultaRegistro(this->itens);
    EXPECT_TRUE(this->prompts->texts().isEmpty());
    EXPECT_EQ(this->nomeNoBanco(1), "Parafuso");
    EXPECT_EQ(this->itens.state(), db::Query::State::Browse);
    EXPECT_FALSE(this->itens.updatesPending());
    // Saving is switched off only for the consultation, so the same editor can be used for changes
    // afterwards.
    EXPECT_TRUE(this->editor->B_Grava->isEnabled());
}

TYPED_TEST(Editor, ReadOnlyForAUserWithoutUpdateRightsUntilTheNextNewRow)
{
    tavolin::test::exec(this->session, "select pkg_norva.set_direitos(0, 1, 0)");
    // Opening twice shows that closing the window does not lift the lock for the next record that
    // is changed.
    for (int vez = 0; vez < 2; ++vez) {
        noModal([&](QDialog *) {
            EXPECT_FALSE(this->editor->B_Novo->isEnabled());
            EXPECT_FALSE(this->editor->B_Grava->isEnabled());
            EXPECT_TRUE(this->editor->B_Sair->isEnabled());
            EXPECT_FALSE(this->editor->Novo1->isEnabled());
            EXPECT_FALSE(this->editor->Grava1->isEnabled());
            EXPECT_FALSE(this->editor->Adiciona1->isEnabled());
            EXPECT_TRUE(this->editor->Sair1->isEnabled());
            EXPECT_TRUE(this->editor->Itens->isReadOnly());
            // The keys do not alter the locked edit, so the close finds nothing changed and asks
            // nothing.
            this->digita("Prego");
            this->editor->B_Sair->click();
        });
        this->editor->AlteraRegistro(this->itens);
        EXPECT_TRUE(this->prompts->texts().isEmpty()) << "no close question";
        EXPECT_EQ(this->nomeNoBanco(1), "Parafuso");
    }
    // With the rights back, NovoRegistro must undo the lock that the two earlier openings left on
    // buttons, menu items and grid.
    tavolin::test::exec(this->session, "select pkg_norva.set_direitos(0, 0, 0)");
    noModal([&](QDialog *) {
        EXPECT_EQ(this->itens.state(), db::Query::State::Insert);
        EXPECT_TRUE(this->editor->B_Novo->isEnabled());
        EXPECT_TRUE(this->editor->B_Grava->isEnabled());
        EXPECT_TRUE(this->editor->Novo1->isEnabled());
        EXPECT_TRUE(this->editor->Adiciona1->isEnabled());
        EXPECT_FALSE(this->editor->Itens->isReadOnly());
    });
    this->editor->NovoRegistro(this->itens);
    EXPECT_EQ(this->itens.state(), db::Query::State::Browse);
    // The new row was left without a save and is dropped, so the count is still five.
    EXPECT_EQ(this->itens.recordCount(), 5);
}

TYPED_TEST(Editor, DeleteAfterConfirmationInOneTransaction)
{
    const struct {
        ui::Answer resposta;
        bool falha;
        std::string restam;
        // Left empty for the refused delete, where the current row is not checked.
        QString corrente; // the row that follows a deleted one
    } casos[] = {
        {ui::Answer::No, false, "5", "1"}, {ui::Answer::Yes, true, "5", {}}, {ui::Answer::Yes, false, "4", "2"}};
    // The order matters: No and the refused delete both leave five rows, and only the last case
    // removes id 1, after which id 2 is current.
    for (const auto &c : casos) {
        this->prompts->answer(c.resposta);
        this->editor->OnCommit = [&](bool exclusao) {
            EXPECT_TRUE(exclusao);
            if (c.falha)
                throw db::DatabaseError("recusado");
        };
        this->itens.first();
        // ExcluiRegistro lets the OnCommit error through to its caller. guarded passes it to the
        // handler that fills erros, so the loop goes on to the next case.
        ui::guarded([&] { excluiPerguntando(*this->editor, this->itens); });
        EXPECT_EQ(this->valor("select count(*) from item"), c.restam);
        // Table and cached query must agree: after the refused delete the row is back in both,
        // with no delete still pending.
        EXPECT_EQ(std::to_string(this->itens.recordCount()), c.restam);
        EXPECT_FALSE(this->itens.updatesPending());
        if (!c.corrente.isEmpty()) {
            EXPECT_EQ(this->itens.fieldByName("id").asString(), c.corrente);
        }
    }
    EXPECT_EQ(this->erros, QStringList{"recusado"}) << "only the refused delete fails";
}

// Both generations ask the same delete and close questions in each language,
// and their windows are wide enough for their whole title.
TYPED_TEST(Editor, SameQuestionsInEachLanguageAndTheWholeTitleShows)
{
    const struct {
        ui::Language idioma;
        const char *exclui, *grava;
    } casos[] = {{ui::Language::Portuguese, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
                 {ui::Language::Spanish, "Desea borrar el registro?", "Desea gravar el registro?"},
                 {ui::Language::English, "Do you delete record?", "Do you save record?"}};
    // The destructor puts Portuguese back when the test leaves this scope, so later tests do not
    // inherit the last language of the loop.
    struct Portugues {
        ~Portugues() { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }
    } depois;
    const QString titulo = QStringLiteral("Condição de Pagamento da Ordem de Compra do Processo de Suprimentos");
    this->editor->setWindowTitle(titulo);
    for (const auto &c : casos) {
        // The editor was built before the language changes, so its questions must be looked up
        // when they are asked.
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        this->prompts->clear();
        this->prompts->answer(ui::Answer::No);
        excluiPerguntando(*this->editor, this->itens);
        // The width is taken while the window is shown, since the editor may size itself for its
        // title only then.
        int largura = 0;
        noModal([&](QDialog *d) {
            largura = d->width();
            this->digita("Prego");
            // Answering No discards Prego, so on the next pass typing it is a change again and the
            // question comes back.
            this->prompts->answer(ui::Answer::No);
            this->editor->B_Sair->click();
        });
        this->editor->AlteraRegistro(this->itens);
        // The comparison covers the order as well: first the delete question, then the close
        // question, and nothing else.
        EXPECT_EQ(this->prompts->texts(), (QStringList{c.exclui, c.grava}));
        QFont negrito = this->editor->font();
        // The title is measured in bold, which is usually wider than the normal weight, so a
        // window sized for plain text would be too narrow.
        negrito.setBold(true);
        EXPECT_GE(largura, QFontMetrics(negrito).horizontalAdvance(titulo)) << c.exclui;
    }
    EXPECT_EQ(this->valor("select count(*) from item"), "5");
}

// Both generations ask the delete question in Spanish in the same words.
TYPED_TEST(Editor, SpanishDeleteQuestion)
{
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Spanish);
    this->prompts->answer(ui::Answer::No);
    excluiPerguntando(*this->editor, this->itens);
    // Portuguese is restored before the checks, so a failed one cannot leave Spanish behind for
    // later tests.
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese);
    EXPECT_EQ(this->prompts->texts(), QStringList{"Desea borrar el registro?"});
    EXPECT_EQ(this->valor("select count(*) from item"), "5");
}

namespace {

class Editor5 : public Editor<TF_DetailGrid5> {
protected:
    // The dispatcher's language for the test's length.
    struct Idioma {
        explicit Idioma(ui::Language l) { ui::TranslationDispatcher::instance().setLanguage(l); }
        ~Idioma() { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }
    };
};

} // namespace

TEST_F(Editor5, EnglishTextsAndTheirPortugueseFallbacks)
{
    // The fixture has already built the editor, so the captions checked below must change on a
    // live window. Those without an English text, such as &Modifica and the tool tip, keep the
    // Portuguese one.
    Idioma ingles(ui::Language::English);
    EXPECT_EQ(editor->B_Sair->text(), "E&xit");
    EXPECT_EQ(editor->Novo1->text(), "&New");
    EXPECT_EQ(editor->B_Grava->text(), "&Grava") << "no English caption: the Portuguese one";
    EXPECT_EQ(editor->Adiciona1->text(), "&Adds");
    EXPECT_EQ(editor->Modifica1->text(), "&Modifica");
    EXPECT_EQ(editor->Exclui1->text(), "&Delete");
    EXPECT_EQ(editor->B_Novo->toolTip(), "Gravar e inserir um registro");

    prompts->answer(ui::Answer::No);
    editor->ExcluiRegistro(itens, true, 0);
    noModal([&](QDialog *) {
        digita("Prego");
        prompts->answer(ui::Answer::No);
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(itens);
    EXPECT_EQ(prompts->texts(), (QStringList{"Do you delete record?", "Do you save record?"}));
    EXPECT_EQ(valor("select count(*) from item"), "5");
}

TEST_F(Editor5, TheCallerDecidesWhetherTheDeleteAsks)
{
    const struct {
        bool pergunta;
        // Decides only when no question is asked: mrYes deletes and another value, such as 7, does
        // not. When the question is asked, the user's answer decides and this value is ignored.
        int retorno;
        // Empty where no question is expected, so no answer is left waiting for a later case.
        std::optional<ui::Answer> resposta;
        std::string restam;
    } casos[] = {
        {false, TF_DetailGrid5::mrYes, {}, "4"},
        {false, 7, {}, "4"},
        {true, TF_DetailGrid5::mrYes, ui::Answer::No, "4"},
        {true, 7, ui::Answer::Yes, "3"},
    };
    // The deletes add up over the cases: five rows become 4, stay at 4 twice, and the last case
    // leaves 3.
    for (const auto &c : casos) {
        prompts->clear();
        if (c.resposta)
            prompts->answer(*c.resposta);
        itens.first();
        editor->ExcluiRegistro(itens, c.pergunta, c.retorno);
        EXPECT_EQ(prompts->texts().size(), c.pergunta ? 1 : 0);
        EXPECT_EQ(valor("select count(*) from item"), c.restam) << c.pergunta << ' ' << c.retorno;
    }
}

TEST_F(Editor5, ClosingRunsTheTypedEditsExitCheckOnceBeforeTheQuestion)
{
    QStringList passos;
    editor->Nome->OnExit = [&](QObject *) {
        // Notes the field's value and the number of questions asked so far. "exit:Prego:0" means
        // the typed text had reached the field and nothing had been asked yet; a single entry
        // means the check ran once.
        passos << "exit:" + itens.fieldByName("nome").asString() + ":" + QString::number(prompts->asked().size());
    };
    noModal([&](QDialog *) {
        digita("Prego");
        prompts->answer(ui::Answer::Yes);
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(itens);
    EXPECT_EQ(passos, QStringList{"exit:Prego:0"});
    EXPECT_EQ(prompts->texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(nomeNoBanco(1), "Prego");
}

TEST_F(Editor5, ConsultingGivesTheSaveControlsBackAsTheyWere)
{
    // Disabled beforehand to show that consulting restores each control's earlier state; enabling
    // them all at the end would turn this one on.
    editor->B_Novo->setEnabled(false);
    noModal([&](QDialog *) {
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        EXPECT_FALSE(editor->Novo1->isEnabled());
    });
    editor->ConsultaRegistro(itens);
    EXPECT_FALSE(editor->B_Novo->isEnabled());
    EXPECT_TRUE(editor->B_Grava->isEnabled());
    EXPECT_TRUE(editor->Grava1->isEnabled());
    EXPECT_TRUE(editor->Novo1->isEnabled());
}

TEST_F(Editor5, TitleClickSortsByTheColumnBehindTheMarkers)
{
    db::Query lista(QStringLiteral("Data_Base"));
    // The select is a single line, so mid(1) below yields just the lines added for the sort.
    lista.sql().setText("select id, valor from item where grupo = 2");
    lista.open();
    TDBGrid grade;
    grade.setDataSet(lista);
    // Columns count from 0, so 1 is valor. The ids come back as 5,4,3, which shows that the query
    // was run again and not only rewritten.
    editor->CliqueTitulo(&grade, 1);
    EXPECT_EQ(lista.sql().lines().mid(1),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"valor\""}));
    EXPECT_EQ(ids(lista), "5,4,3");
    // The second click replaces the earlier ORDER BY: there are still three added lines, and the
    // ids are back in ascending order.
    editor->CliqueTitulo(&grade, 0);
    EXPECT_EQ(lista.sql().lines().mid(1),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"id\""}));
    EXPECT_EQ(ids(lista), "3,4,5");
}
