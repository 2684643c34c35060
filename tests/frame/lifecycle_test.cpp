// The library inside a host: hand-shake, the clock check before the purchase
// workspace opens, and the global routines on the session it takes over.
// Linked against libTavolin.so itself, as the host loads it.
#include "DEDadide/gbCobBanco.h"
#include "frame/TF_Erro.h"
#include "frame/library.h"
#include "module_test.h"
#include "platform/ui/guard.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "runtime/TDataModule_Library.h"
#include "runtime/U_NORVA.h"
#include "services/UnidadesServico.h"
#include "services/cargo/soap/Registros.h"
#include "services/cargo/soap/Unidade.h"
#include "test_database.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace tavolin;
using namespace tavolin::frame;
using tavolin::test::exec;
using tavolin::test::scalar;
using tavolin::test::TestDatabase;

namespace {

using tavolin::test::Conn;

class Lifecycle : public tavolin::test::ModuleTest {
protected:
    // The dispatcher is one object for the whole process, so a language chosen by one test would
    // otherwise still be set in the next.
    void TearDown() override { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }

    // Plays the host's part of the hand-shake. Each string is pasted into the INSERT as its value
    // list, so it must bring its own quotes and follow the order name, c_value, n_value. The rows
    // are written on the same connection that DBSync receives. An empty list writes no row but
    // still hands the session over.
    void handOver(const QStringList &rows)
    {
        for (const QString &r : rows)
            exec(host.get(),
                 ("INSERT INTO norva.norva_session (name, c_value, n_value) VALUES (" + r + ")").toStdString());
        DBSync(nullptr, host.get(), nullptr);
    }
};

} // namespace

// No session is handed over here, so these objects have to exist from loading the library alone.
TEST(Loading, RegistersTheBankClassesBeforeTheGlobalForms)
{
    EXPECT_NE(dedadide::ProcurarClasseBanco("tgbbanco341"), nullptr);
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_Erro, nullptr);
    EXPECT_NE(runtime::DataModule_Library, nullptr);
}

// The contract units in the library's order; each registers once however
// often it is initialised. The NF-e, CT-e and MDF-e units' copies of the cargo
// service's contracts are entries of their own, after the cargo unit's, so a
// look-up by namespace and XML name yields the cargo unit's class.
TEST(Loading, RegistersTheContractUnitsInTheLibraryOrderOnce)
{
    const QStringList ordem = {"WS_CEP", "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_PamCard",
                               "WSCargas", "WSNFe", "WSCTe", "WSMDFe",
                               "InvoiceCareServices1", "U_RoterizacaoVisilogWS", "U_AverbacaoSeguroATM", "WS_MDE"};
    // Folds neighbouring entries of one unit into a single name. Entries A, A, B give A, B, while
    // A, B, A stays as it is, so a unit that registered again later would show up as a difference
    // from the expected list.
    auto unidadesRegistradas = [] {
        QStringList unidades;
        for (const soap::InfoInterface &info : soap::InvRegistry().entradas())
            if (unidades.isEmpty() || unidades.last() != info.unidade)
                unidades << info.unidade;
        return unidades;
    };
    const QStringList registradas = unidadesRegistradas();
    EXPECT_EQ(registradas, ordem);

    const QString pessoas =
        QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas");
    // Collects the units that own a Pessoa class in this namespace, in registration order. Classes
    // with a base are left out, so a derived class of the same XML name does not count.
    QStringList donas;
    for (const soap::InfoTipo &t : soap::RemTypeRegistry().entradas())
        if (const auto *classe = dynamic_cast<const soap::Classe *>(t.tipo);
            classe && !classe->base() && t.ns == pessoas && t.nomeXml() == u"Pessoa")
            donas << classe->unidade().nome();
    EXPECT_EQ(donas, (QStringList{"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}));
    const soap::Classe *pessoa = soap::RemTypeRegistry().URIToClass(pessoas, QStringLiteral("Pessoa"));
    ASSERT_TRUE(pessoa);
    EXPECT_EQ(pessoa->unidade().nome(), u"WSCargas");
    EXPECT_FALSE(pessoa->base());

    // The sizes are taken before the calls below, which come in balanced pairs: initialise and
    // finalise while loaded, then finalise and initialise as in a reload. The units therefore end
    // up initialised again for later tests.
    const qsizetype interfaces = soap::InvRegistry().quantidade();
    const std::size_t tipos = soap::RemTypeRegistry().entradas().size();
    services::InicializaUnidades();  // a second initialisation while loaded registers nothing
    services::FinalizaUnidades();
    EXPECT_EQ(soap::InvRegistry().quantidade(), interfaces);
    EXPECT_EQ(soap::RemTypeRegistry().entradas().size(), tipos);
    services::FinalizaUnidades();  // unloaded and loaded again: the registries keep their first entries
    services::InicializaUnidades();
    EXPECT_EQ(soap::InvRegistry().quantidade(), interfaces);
    EXPECT_EQ(soap::RemTypeRegistry().entradas().size(), tipos);
    // Equal sizes would not reveal a changed order, so the sequence of units is compared as well.
    EXPECT_EQ(unidadesRegistradas(), registradas);
}

TEST(Loading, GridTextsComeFromTheSecondLanguageOfTheFileWhenThereIsOne)
{
    // No file beside the executable: the built-in texts, and no error.
    EXPECT_FALSE(runtime::DataModule_Library->cxLocalizer.isActive());
    EXPECT_EQ(runtime::DataModule_Library->cxLocalizer.text("Filter", "Filter"), "Filter");

    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes c3 aa are the UTF-8 form of ê. The s after them is no hexadecimal digit, so it
    // ends the escape.
    file.write("[English]\nFilter=Filter\n[Portugu\xc3\xaas]\nFilter=Filtro\n");
    // Closing flushes the text to disk before the localizer reads the file by its path.
    file.close();
    runtime::Localizer localizer;
    // The index counts from zero: 0 would be the English section, 1 is the Portuguese one.
    localizer.loadIfPresent(path, 1);
    EXPECT_TRUE(localizer.isActive());
    EXPECT_EQ(localizer.text("Filter", "Filter"), "Filtro");
    // The chosen section has no such key, so the second argument comes back as the fallback.
    EXPECT_EQ(localizer.text("Customize", "Customize"), "Customize");
}

TEST_F(Lifecycle, HandShakeReadsTheSessionRowsInOrderAndDeletesThem)
{
    // A second session of the same user leaves a language row of its own. It must be neither read
    // nor deleted by the hand-shake of the first.
    Conn other(db.connect("comprador"), &PQfinish);
    exec(other.get(), "INSERT INTO norva.norva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");

    // The rows are inserted with n_value 3, 1, 2 and must come out as 1, 2, 3. OTHER lacks the
    // marker and has to stay behind.
    handOver({"'*BDE*USER NAME', 'comprador', 3", "'*BDE*LANGUAGE', '3', 1", "'*BDE*SERVER *BDE*NAME', 'tavolin', 2",
              "'OTHER', 'x', 0"});

    // The marker is removed wherever it occurs in a name, not just at the start: '*BDE*SERVER
    // *BDE*NAME' becomes SERVER NAME.
    EXPECT_EQ(runtime::DataModule_Library->Database1.params(),
              (QStringList{"LANGUAGE=3", "SERVER NAME=tavolin", "USER NAME=comprador"}));
    EXPECT_EQ(runtime::DataModule_Library->Database1.handle(), host.get());
    EXPECT_EQ(ui::TranslationDispatcher::instance().language(), ui::Language::English);
    EXPECT_EQ(scalar(host.get(), "SELECT string_agg(name, ',') FROM norva.norva_session"), "OTHER");
    // Each connection sees its own rows through this name: the host's query above finds OTHER
    // alone, and this one counts 1 although OTHER is still stored.
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM norva.norva_session"), "1");
}

// The host's rows are gone once read, yet the server keeps wording its
// refusals in the host's language.
TEST_F(Lifecycle, ServerRefusalsStayInTheHostsLanguageAfterTheHandShake)
{
    handOver({"'*BDE*LANGUAGE', '2', 1"});
    // An assertion, because the next check proves something only if the language row is really
    // gone and cannot be the source of the Spanish text.
    ASSERT_EQ(scalar(host.get(), "SELECT count(*) FROM norva.norva_session"), "0");
    EXPECT_EQ(scalar(host.get(), "SELECT pkg_erro.mensagem_erro('ERROR:  new row violates row-level security "
                                 "policy for table \"processo_compra\"')"),
              "El registro pertenece a una empresa que el usuario no tiene permiso para usar. No se grabó nada.");
}

TEST_F(Lifecycle, LanguageParameterFallsBackToPortuguese)
{
    // Two ways to have no usable language: a value that is not a number, and no language row at
    // all.
    for (const QString &rows :
         {QStringLiteral("'*BDE*LANGUAGE', 'abc', 1"), QStringLiteral("'*BDE*USER NAME', 'x', 1")}) {
        // Starts from Spanish so that the fallback is a visible change. Had Portuguese been set
        // already, a hand-shake that ignored the language would pass too.
        ui::TranslationDispatcher::instance().setLanguage(ui::Language::Spanish);
        handOver({rows});
        EXPECT_EQ(ui::TranslationDispatcher::instance().language(), ui::Language::Portuguese) << rows.toStdString();
    }
    // A hand-over without rows must also drop the parameters that the previous one left.
    handOver({});
    EXPECT_TRUE(runtime::DataModule_Library->Database1.params().isEmpty());
}

// The tolerance is three hours in either direction with the limit included: 10800 seconds apart
// still opens the list, 10801 does not. The check returns with the form freed in both cases, so
// the caller must not touch the form afterwards.
TEST_F(Lifecycle, ClockCheckBeforeTheModalList)
{
    const QDateTime server(QDate(2026, 5, 10), QTime(12, 0, 0));
    const struct {
        qint64 offsetSecs;
        bool shown;
    } cases[] = {
        {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {0, true},
    };
    for (const auto &c : cases) {
        // The first function supplies the server's time and the second the local time, which lets
        // the test set the distance between them exactly.
        relogios() = {[&] { return server; }, [&] { return server.addSecs(c.offsetSecs); }};
        prompts->clear();
        // QPointer turns null when the dialog is deleted, which makes the freeing observable
        // without touching a dead object.
        QPointer<QDialog> form = new QDialog;
        bool shown = false;
        // The timer fires inside the dialog's own event loop, where accept() lets the modal call
        // return. If the check refuses, the form is deleted first; as the timer's context object
        // it takes the pending call with it, and shown stays false.
        QTimer::singleShot(0, form, [&] {
            shown = form->isVisible();
            form->accept();
        });
        ExibeCotacaoCompra(form, true);
        EXPECT_EQ(shown, c.shown) << c.offsetSecs;
        EXPECT_TRUE(form.isNull()) << "the form is freed either way";
        EXPECT_EQ(prompts->texts(), c.shown
                                        ? QStringList()
                                        : QStringList{"Data/hora do servidor é muito diferente do computador local."});
    }
}

TEST_F(Lifecycle, ListIsFreedWhenTheServerClockCannotBeRead)
{
    // The server clock is read for a modeless list as well, so both ways of opening can fail here
    // and both must free the form.
    for (const bool modal : {true, false}) {
        relogios() = {[]() -> QDateTime { throw db::DatabaseError(QStringLiteral("connection lost")); },
                      [] { return QDateTime::currentDateTime(); }};
        QPointer<QDialog> form = new QDialog;
        EXPECT_THROW(ExibeCotacaoCompra(form, modal), db::DatabaseError);
        EXPECT_TRUE(form.isNull()) << modal;
    }
    // The failing clock from the last round is still in place, so the exported entry point now
    // runs into the same error with a list it creates itself.
    handOver({});
    // The empty handler swallows the error, so no error dialog waits for a user. The previous
    // handler is kept and put back after the call.
    auto handler = ui::setExceptionHandler([](std::exception_ptr) {});
    ::Ex_F_CotacaoCompra(nullptr, true);
    ui::setExceptionHandler(std::move(handler));
    EXPECT_EQ(F_CotacaoCompra, nullptr) << "no global left on a freed list";
}

// The clocks are two days apart, far beyond the tolerance of the modal case, yet no prompt
// appears. The server is still asked once.
TEST_F(Lifecycle, ModelessListOpensAtOnceWithoutComparingClocks)
{
    int serverReads = 0;
    const QDateTime now = QDateTime::currentDateTime();
    relogios() = {[&] {
                      ++serverReads;
                      return now.addDays(2);
                  },
                  [&] { return now; }};
    QPointer<QDialog> form = new QDialog;
    ExibeCotacaoCompra(form, false);
    EXPECT_EQ(serverReads, 1);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(prompts->texts().isEmpty());
    // The modeless call returns with the form open, so the test has to delete it.
    delete form.data();
}

TEST_F(Lifecycle, AuditRowOnlyWhenConfiguredForThisUserAndEnabled)
{
    Conn admin(db.connect(), &PQfinish);
    // Roles belong to the whole PostgreSQL server and not to one database, so the role may already
    // exist when this test starts.
    exec(admin.get(), "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'norva') THEN "
                      "CREATE ROLE norva LOGIN IN ROLE norva_user; END IF; END $$");
    Conn norva(db.connect("norva"), &PQfinish);
    // The first case meets the three conditions: the setting is 0, the user is not norva, and
    // logging is enabled. The next four each break one of them, and the last breaks all three.
    // NULL counts as not configured, the same as 1.
    const struct {
        const char *config;
        bool userNorva;
        bool enabled;
        bool written;
    } cases[] = {
        {"0", false, true, true}, {"1", false, true, false},  {"NULL", false, true, false},
        {"0", true, true, false}, {"0", false, false, false}, {"NULL", true, false, false},
    };
    handOver({});
    for (const auto &c : cases) {
        // The setting is pasted in without quotes, so "NULL" becomes a real SQL null and not a
        // text.
        exec(admin.get(), std::string("UPDATE norva.config_norva SET ativa_log_auditoria = ") + c.config);
        exec(admin.get(), "DELETE FROM norva.log_norva");
        // The session in use is let go before the other one is adopted. This switches the user the
        // audit routine sees without another hand-shake.
        runtime::DataModule_Library->Database1.detach();
        runtime::DataModule_Library->Database1.adopt(c.userNorva ? norva.get() : host.get());
        runtime::LogHabilitado = c.enabled;
        runtime::GravaLogAuditoria("vencedor alterado", "UPDATE", "F_CotacaoCompra");
        EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva.log_norva"), c.written ? "1" : "0")
            << c.config << " " << c.userNorva << " " << c.enabled;
    }
    // The flag is global and would leave auditing on for later tests.
    runtime::LogHabilitado = false;
}

// Three situations in turn: an audit row inside the caller's transaction, a failing audit write
// inside one, and a row written with no transaction open. The final count of 1 comes from the
// third alone, since the first is rolled back and the second never gets stored.
TEST_F(Lifecycle, AuditInsideTheCallersTransactionNeitherCommitsNorBreaksIt)
{
    Conn admin(db.connect(), &PQfinish);
    exec(admin.get(), "UPDATE norva.config_norva SET ativa_log_auditoria = 0");
    handOver({});
    runtime::LogHabilitado = true;
    auto &database = runtime::DataModule_Library->Database1;

    database.startTransaction();
    exec(host.get(), "INSERT INTO norva.clausula_in (chave, numero) VALUES (7, 1)");
    runtime::GravaLogAuditoria("texto", "UPDATE", "F_Teste");
    EXPECT_TRUE(database.inTransaction());
    // The rollback must take the audit row with it. A separate connection does the counting, so a
    // row committed early would be seen.
    database.rollback();
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva.log_norva"), "0");

    // A failing write is swallowed and the transaction stays usable.
    exec(admin.get(), "REVOKE INSERT ON norva.log_norva FROM norva_user");
    database.startTransaction();
    EXPECT_NO_THROW(runtime::GravaLogAuditoria("texto", "UPDATE", "F_Teste"));
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back. This plain query therefore shows that the failed insert was undone on its own.
    EXPECT_EQ(scalar(host.get(), "SELECT 1"), "1");
    database.commit();

    // Outside a transaction the row commits by itself.
    exec(admin.get(), "GRANT INSERT ON norva.log_norva TO norva_user");
    runtime::GravaLogAuditoria("texto", "UPDATE", "F_Teste");
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva.log_norva"), "1");
    runtime::LogHabilitado = false;
}

TEST_F(Lifecycle, InListColumnsByValueType)
{
    handOver({});
    // Empties the list under this key first, so the comparison below sees just the rows added
    // here.
    runtime::LimpaClausulaIn(99);
    // The type of the value picks the column: numbers go to numero, dates to data and text to
    // caracter. The other two columns stay null.
    runtime::InsereClausulaIn(99, db::Value(3));
    runtime::InsereClausulaIn(99, db::Value::numeric(QStringLiteral("2.5")));
    runtime::InsereClausulaIn(99, db::Value(QDate(2026, 1, 31)));
    runtime::InsereClausulaIn(99, db::Value(QStringLiteral("ABC")));
    // A boolean has no column to go to, and a null has no type to choose one by. Both are refused
    // and leave no row.
    EXPECT_THROW(runtime::InsereClausulaIn(99, db::Value(true)), std::invalid_argument);
    EXPECT_THROW(runtime::InsereClausulaIn(99, db::Value()), std::invalid_argument);
    // concat() writes a null as nothing, so 3 reads "3||". An ascending sort puts nulls last,
    // which places the numbers first, then the date, then the text.
    EXPECT_EQ(
        scalar(host.get(),
               "SELECT string_agg(concat(numero, '|', data::date, '|', caracter), ';' ORDER BY numero, data, caracter) "
               "FROM norva.clausula_in WHERE chave = 99"),
        "2.5||;3||;|2026-01-31|;||ABC");
    runtime::LimpaClausulaIn(99);
    EXPECT_EQ(scalar(host.get(), "SELECT count(*) FROM norva.clausula_in"), "0");
}

TEST_F(Lifecycle, GlobalRoutines)
{
    handOver({});
    // Code 0 stands for every company and gives a fixed text. An unknown code gives an empty
    // string and no error.
    EXPECT_EQ(runtime::NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(runtime::NomeEmpresa(1).toStdString(),
              scalar(host.get(), "SELECT upper(razao_social) FROM norva_fis.empresa WHERE codigo_empresa = 1"));
    EXPECT_EQ(runtime::NomeEmpresa(987654), "");
    EXPECT_EQ(runtime::UsuarioAtual(), "COMPRADOR");
    EXPECT_EQ(runtime::EmpresaAtual().toInteger(), 1);

    // The arguments are the table, the wanted column, the key column and the key value, with an
    // optional extra condition. No matching row gives a null value.
    EXPECT_TRUE(runtime::BuscaValor("norva_fis.empresa", "razao_social", "codigo_empresa", db::Value(987654)).isNull());
    EXPECT_EQ(runtime::BuscaValor("norva_fis.empresa", "codigo_empresa", "codigo_empresa", db::Value(1),
                                  "razao_social is not null")
                  .toInteger(),
              1);
    // Names go through the identifier check, so a table name carrying a second statement is
    // refused with an exception.
    EXPECT_THROW(runtime::BuscaValor("norva_fis.empresa; drop table x", "a", "b", db::Value(1)), std::invalid_argument);

    // Blanks around the name are ignored: both spellings draw from the same sequence, and the
    // second call gives the next number.
    const double first = runtime::ProximoSequencial("  norva.sq_notificacao ");
    EXPECT_EQ(runtime::ProximoSequencial("norva.sq_notificacao"), first + 1);
    try {
        runtime::ProximoSequencial("  norva.nao_existe ");
        FAIL();
    } catch (const std::exception &e) {
        // The message quotes the sequence name without the blanks it was passed with.
        EXPECT_STREQ(e.what(), "Sequence norva.nao_existe não existe!");
    }
    EXPECT_EQ(runtime::EntidadeAtiva(-1), 0);
    // The same instant whatever time zone the session shows its clock in.
    for (const char *zone : {"Pacific/Kiritimati", "America/Sao_Paulo", "UTC"}) {
        // These zones lie as much as 17 hours apart, so a server time read as local time would
        // miss the five-second tolerance by far in at least one of them.
        exec(host.get(), std::string("SET TIME ZONE '") + zone + "'");
        EXPECT_LE(std::llabs(runtime::DataHoraServidor().secsTo(QDateTime::currentDateTime())), 5) << zone;
    }
}

TEST_F(Lifecycle, RegistroAlterado)
{
    // Walks one record through its states. A null or closed query and an untouched edit count as
    // unchanged; a field set to a new value counts as changed.
    handOver({});
    EXPECT_FALSE(runtime::RegistroAlterado(nullptr));
    db::Query q(QStringLiteral("Data_Base"));
    // The cast gives the null column a text type, so a string can be assigned to it later.
    q.sql().setText(QStringLiteral("select 1 as a, null::text as b"));
    EXPECT_FALSE(runtime::RegistroAlterado(&q)); // closed
    q.open();
    q.edit();
    EXPECT_FALSE(runtime::RegistroAlterado(&q));
    q.fieldByName("b").setValue(db::Value(QStringLiteral("x")));
    EXPECT_TRUE(runtime::RegistroAlterado(&q));
    q.cancel();

    // An inserted record has no earlier values to compare with. It counts as changed once a field
    // holds a value.
    db::Query empty(QStringLiteral("Data_Base"));
    empty.sql().setText(QStringLiteral("select 1 as a where false"));
    empty.open();
    empty.append();
    EXPECT_FALSE(runtime::RegistroAlterado(&empty)); // a new record with every field null
    empty.fieldByName("a").setValue(db::Value(5));
    EXPECT_TRUE(runtime::RegistroAlterado(&empty));
    empty.cancel();
}
