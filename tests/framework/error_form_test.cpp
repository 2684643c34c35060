// The error form: database user texts, the technical text, the clipboard and
// the online-accounting branch.
#include "test_app.h"
#include "test_database.h"

#include "frame/TF_Erro.h"
#include "frame/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using tavolin::test::exec;
using tavolin::test::scalar;

namespace {

// Whenever a modal dialog is up, hands it to `inspect`, then closes it.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QDialog *)> inspect = {})
    {
        // An interval of 0 fires whenever the event loop is idle, including the nested loop a
        // modal dialog runs. A test can therefore call code that blocks on a dialog and still get
        // control back.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, inspect] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Each dialog is rejected in the same tick that counts it, so this is the number of
            // times a dialog was shown.
            ++seen;
            if (inspect)
                inspect(dialog);
            dialog->reject();
        });
        timer_.start();
    }

    int seen = 0;

private:
    QTimer timer_;
};

// Executes through the connection registered as Data_Base, as the application's own queries do, so
// a failure arrives as the database layer's exception. exec() works on the raw session instead.
void run(const QString &sql)
{
    tavolin::db::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(sql);
    q.execSQL();
}

class ErrorForm : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the destructor below has closed the session that
    // uses it.
    tavolin::test::TestDatabase database;
    PGconn *session = database.connect();
    tavolin::db::Connection connection{QStringLiteral("Data_Base")};

    ErrorForm()
    {
        testApp();
        // The connection borrows the session; the fixture stays its owner and closes it in the
        // destructor.
        connection.adopt(session);
        // Creates a company, links the session's user to it and makes it the current one, so the
        // statements in the tests run with a company set.
        exec(session, "insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa');"
                      "insert into norva.usuario_empresa values (upper(session_user), 1);"
                      "select pkg_norva.set_empresa(1)");
        F_Erro = new TF_Erro;
        // From here on, errors that reach the global handler open F_Erro, so the form has to exist
        // first.
        TF_Erro::install();
    }
    ~ErrorForm() override
    {
        // The handler goes first so that no later error can reach the deleted form. The session is
        // detached before it is finished, which keeps the connection from holding a closed handle.
        tavolin::ui::setExceptionHandler({});
        delete F_Erro;
        F_Erro = nullptr;
        connection.detach();
        PQfinish(session);
    }
};

} // namespace

TEST_F(ErrorForm, AnErrorInASlotShowsTheDatabaseTextAlsoInsideATransaction)
{
    QPushButton button;
    // onSignal passes an exception from the slot to the installed handler, so it does not travel
    // through Qt's signal code. The value 5 breaks the column's check constraint.
    tavolin::ui::onSignal(&button, &QPushButton::clicked, &button,
                          [](bool) { run("insert into norva.config_norva (utiliza_lead_time) values (5)"); });
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        if (inTransaction) {
            connection.startTransaction();
            // Gives the transaction work of its own before the error, so that its survival can be
            // checked afterwards.
            run("insert into norva.log_norva (form) values ('antes')");
        }
        QString shown;
        ModalWatcher watcher([&](QDialog *d) {
            EXPECT_EQ(d, F_Erro);
            shown = F_Erro->Memo1->toPlainText();
        });

        // The call returns after the watcher has closed the error form, so shown is filled in by
        // the next line.
        button.click();

        EXPECT_EQ(watcher.seen, 1);
        EXPECT_EQ(shown, "Valor não permitido para \"Utiliza Lead Time\" em Configuração.");
        // The server's wording is not lost: the user reads the translated text while the original
        // is kept apart as the technical message.
        EXPECT_TRUE(F_Erro->sMensagemTecnica.contains("violates check constraint"))
            << F_Erro->sMensagemTecnica.toStdString();
        if (inTransaction) {
            ASSERT_TRUE(connection.inTransaction());
            run("insert into norva.log_norva (form) values ('depois')");
            connection.commit();
            // An error normally spoils a PostgreSQL transaction. A count of 2 shows that the row
            // from before the error and the one from after it were both committed.
            EXPECT_EQ(scalar(session, "select count(*) from norva.log_norva where form in ('antes', 'depois')"), "2");
        }
    }
}

// The errors of the database layer are said in the session's language with
// what to do, without the server's English, in a box of the form's own size;
// after a lost session the next statement works again.
TEST_F(ErrorForm, DatabaseLayerErrorsSpeakTheSessionsLanguage)
{
    using tavolin::ui::Language;
    // Narrow columns provoke the errors: 'abcd' has four characters for a limit of three, and
    // 123.4 exceeds 99.9, the largest value of numeric(3,1).
    exec(session, "create table public.curto (t varchar(3), n numeric(3,1))");
    const struct {
        const char *kind;
        std::function<void()> fail;
        Language language;
        QString expected;
    } cases[] = {
        {"stale row", [] { throw tavolin::db::DatabaseError::staleRow(); }, Language::Portuguese,
         "O registro foi alterado ou excluído por outro usuário depois que esta tela o leu. Nada foi gravado. Clique "
         "em \"Localiza\" para ler os dados atuais e refaça a alteração."},
        {"stale row", [] { throw tavolin::db::DatabaseError::staleRow(); }, Language::English,
         "The record was changed or deleted by another user after this screen read it. Nothing was saved. Click "
         "\"Localiza\" to read the current data and make your change again."},
        {"too long", [] { run("insert into public.curto (t) values ('abcd')"); }, Language::Spanish,
         "Un texto ingresado es más largo de lo que el campo acepta (máximo 3 caracteres). No se grabó nada. Acorte el "
         "texto y grabe nuevamente."},
        {"too long", [] { run("insert into public.curto (t) values ('abcd')"); }, Language::Portuguese,
         "Um texto digitado é maior do que o campo aceita (no máximo 3 caracteres). Nada foi gravado. Encurte o texto "
         "e grave novamente."},
        {"out of range", [] { run("insert into public.curto (n) values (123.4)"); }, Language::English,
         "A value you typed is outside the range its field accepts. Nothing was saved. Correct the value and save "
         "again."},
        {"out of range", [] { run("insert into public.curto (n) values (123.4)"); }, Language::Portuguese,
         "Um valor digitado está fora do limite que o campo aceita. Nada foi gravado. Corrija o valor e grave "
         "novamente."},
        {"stale row, with what the screen did",
         [] {
             auto e = tavolin::db::DatabaseError::staleRow();
             // The note is shown below the message after an empty line and is not translated, so
             // the caller has to word it in the session's language.
             e.setUserNote("Not saved: 1 - X: Unitário 4,00000.");
             throw e;
         },
         Language::English,
         "The record was changed or deleted by another user after this screen read it. Nothing was saved. Click "
         "\"Localiza\" to read the current data and make your change again.\n\nNot saved: 1 - X: Unitário 4,00000."},
        {"server refusal, with what the screen did",
         [] {
             try {
                 run("do $$ begin raise exception 'Cotação já encerrada'; end $$");
             } catch (tavolin::db::DatabaseError &e) {
                 e.setUserNote("Não gravado: 1 - X: Unitário 4,00000.");
                 // The bare throw passes on the same object with the note added to it.
                 throw;
             }
         },
         Language::Portuguese, "Cotação já encerrada\n\nNão gravado: 1 - X: Unitário 4,00000."},
        {"lost session",
         [this] {
             PGconn *other = database.connect();
             // Ends the fixture's session from a second connection. The 5000 milliseconds make the
             // call wait for the process to be gone, so the next statement meets a dead session.
             exec(other, "select pg_terminate_backend(" + std::to_string(PQbackendPID(session)) + ", 5000)");
             PQfinish(other);
             run("select 1");
         },
         Language::Spanish,
         "Se perdió la conexión con la base de datos. Lo que hacía esta operación no se grabó; los datos ingresados "
         "siguen en la pantalla. Repita la operación: la conexión se restablece automáticamente."},
    };
    auto &dispatcher = tavolin::ui::TranslationDispatcher::instance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        dispatcher.setLanguage(c.language);
        QString shown;
        QSize size;
        ModalWatcher watcher([&](QDialog *) {
            shown = F_Erro->Memo1->toPlainText();
            size = F_Erro->size();
        });
        // guarded() runs the function and hands its exception to the installed handler, which is
        // the path a failing slot takes as well.
        tavolin::ui::guarded(c.fail);
        EXPECT_EQ(watcher.seen, 1);
        EXPECT_EQ(shown, c.expected);
        EXPECT_LE(size.width(), 600);
        EXPECT_LE(size.height(), 300);
        EXPECT_FALSE(F_Erro->sMensagemTecnica.isEmpty());
        // The connection must work again after each error. For the lost session this means a new
        // connection was made without help from the test.
        EXPECT_NO_THROW(run("select 1"));
    }
    dispatcher.setLanguage(Language::Portuguese);
}

// The second Translate runs while the first is still waiting in its modal loop. It must replace
// the text and return without a loop of its own, since shownThen is read straight after it.
TEST_F(ErrorForm, AnErrorWhileTheFormIsUpReplacesTheOneShown)
{
    QString shownFirst, shownThen;
    ModalWatcher watcher([&](QDialog *) {
        shownFirst = F_Erro->Memo1->toPlainText();
        F_Erro->Translate("ERROR:  P0001: segundo erro");
        shownThen = F_Erro->Memo1->toPlainText();
    });

    F_Erro->Translate("ERROR:  P0001: primeiro erro");

    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(shownFirst, "primeiro erro");
    EXPECT_EQ(shownThen, "segundo erro");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ERROR:  P0001: segundo erro");
}

TEST_F(ErrorForm, AFailingLookUpShowsTheRawText)
{
    // Removes the function that turns a server error into a user text, so the look-up itself
    // fails.
    exec(session, "drop function pkg_erro.mensagem_erro(text) cascade");
    connection.startTransaction();
    ModalWatcher watcher;

    F_Erro->Translate("ERROR:  P0001: sem tradução");

    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "ERROR:  P0001: sem tradução");
    // The failed look-up took place inside the open transaction and must not leave it unusable.
    EXPECT_NO_THROW(run("select 1"));
    connection.rollback();
}

TEST_F(ErrorForm, EnterClosesWithOk)
{
    QTimer::singleShot(0, [] {
        // The text box gets the focus because a text editor normally keeps the Enter key for
        // itself. The form has to act on the key even then.
        F_Erro->Memo1->setFocus();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        // If Enter did not close the form, rejecting it ends the modal loop. The test then fails
        // on the result below and does not hang.
        if (F_Erro->isVisible())
            F_Erro->reject();
    });

    F_Erro->Translate("ERROR:  P0001: qualquer");

    EXPECT_EQ(F_Erro->result(), QDialog::Accepted);
}

TEST_F(ErrorForm, CopiesTheShownAndTheTechnicalText)
{
    const struct {
        const char *error;
        QString expected;
    } cases[] = {
        {nullptr, "****** Mensagem Exibida ******\n\n\n****** Mensagem Técnica ******\n"},
        {"ERROR:  P0001: Saldo insuficiente",
         "****** Mensagem Exibida ******\nSaldo insuficiente\n\n****** Mensagem Técnica ******\n"
         "ERROR:  P0001: Saldo insuficiente"},
    };
    for (const auto &c : cases) {
        // A new form for each case, so the null case copies a form that never showed an error:
        // both headings appear with nothing under them.
        TF_Erro form;
        // Translate blocks on its modal form, and this watcher closes it. The copy action
        // afterwards works on the closed form.
        ModalWatcher watcher;
        if (c.error)
            form.Translate(c.error);
        form.Copiarinformaestcnicas1->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected);
    }
}

TEST_F(ErrorForm, AccountingErrorsListTheSessionsInconsistenciesAndClearThem)
{
    // Counts the clean-ups while keeping what the clean-up does.
    exec(session, "create table public.limpezas (n int);"
                  "alter function pkg_inconsistencia_contabil.zera_inconsistencia() rename to zera_original;"
                  "create function pkg_inconsistencia_contabil.zera_inconsistencia() returns void language sql as "
                  "$$ select pkg_inconsistencia_contabil.zera_original(); insert into public.limpezas values (1) $$");
    PGconn *other = database.connect();
    // A row recorded by another session. Cleaning up after this session's error must leave it
    // alone.
    exec(other, "insert into norva_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'OUTRA')");

    // With nothing recorded no dialog opens at all, but the clean-up still has to run.
    for (int recorded : {0, 2}) {
        SCOPED_TRACE(recorded);
        // Resets the counter, so the check below means exactly one clean-up for this round.
        exec(session, "delete from public.limpezas");
        for (int i = 0; i < recorded; ++i)
            exec(session, "select pkg_inconsistencia_contabil.registra(1, current_date, 'K" + std::to_string(i) +
                              "', 'NF', '123', repeat('x', 300))");
        int listed = -1;
        ModalWatcher watcher([&](QDialog *d) {
            auto *list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia *>(d);
            // A failed assertion leaves just this function. The watcher still closes the dialog,
            // so the test goes on.
            ASSERT_NE(list, nullptr);
            listed = list->cxGrid1->model()->rowCount();
            EXPECT_EQ(list->Total->text(), QString("Total: %1").arg(recorded));
            EXPECT_EQ(list->Relatorio->pages().size(), 1u);
        });

        // The CTB_ONLINE mark in the message selects the accounting branch, which shows the list
        // in place of the error form.
        F_Erro->Translate("ERROR:  P0001: CTB_ONLINE: lançamento sem conta contábil");

        EXPECT_EQ(watcher.seen, recorded ? 1 : 0);
        // The value -1 means the inspection never ran, which sets "no dialog" apart from a dialog
        // with an empty list.
        EXPECT_EQ(listed, recorded ? recorded : -1);
        EXPECT_EQ(scalar(session, "select count(*) from public.limpezas"), "1");
        EXPECT_EQ(scalar(session, "select count(*) from norva_fis.inconsistencia_contabilizacao"), "0");
        EXPECT_EQ(scalar(other, "select count(*) from norva_fis.inconsistencia_contabilizacao"), "1");
    }
    PQfinish(other);
}

TEST_F(ErrorForm, AnAccountingErrorWhoseListFailsIsShownAndStillCleared)
{
    // Without this function the list cannot be built, although there is a row to report.
    exec(session, "insert into norva_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (1, 'K');"
                  "drop function pkg_inconsistencia_contabil.grava_inconsistencia()");
    QDialog *shown = nullptr;
    ModalWatcher watcher([&](QDialog *d) { shown = d; });

    F_Erro->Translate("ERROR:  P0001: CTB_ONLINE: lançamento sem conta contábil");

    // The error form steps in for the list. Its text loses the server's prefix but keeps the
    // CTB_ONLINE mark, and the session's rows are cleared all the same.
    EXPECT_EQ(shown, F_Erro);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "CTB_ONLINE: lançamento sem conta contábil");
    EXPECT_EQ(scalar(session, "select count(*) from norva_fis.inconsistencia_contabilizacao"), "0");
}
