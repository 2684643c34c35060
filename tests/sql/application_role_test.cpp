// What a session of the application role can and cannot reach: no function
// that runs with its owner's rights on the caller's search path, no way to
// another company than the checked switch allows.
#include "test_database.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

using namespace tavolin::test;

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The SQLSTATE of a refused statement; "" when it ran.
std::string refusal(PGconn *conn, const std::string &sql)
{
    Result r(PQexec(conn, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(r.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return {};
    const char *state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return state ? state : "?";
}

// A login role of the application, as the ERP creates its users; roles are
// cluster-wide, so it is named after the test's database and dropped after.
class ApplicationLogin {
public:
    explicit ApplicationLogin(const TestDatabase &db)
        : admin_(db.connect(), &PQfinish), name_(db.name() + "_login"), session_(nullptr, &PQfinish)
    {
        exec(admin_.get(), "CREATE ROLE " + name_ + " LOGIN IN ROLE norva_user");
        session_.reset(db.connect(name_));
        exec(session_.get(), "SET ROLE norva_user");
    }
    ~ApplicationLogin()
    {
        session_.reset();
        try {
            exec(admin_.get(), "ALTER ROLE " + name_ + " NOSUPERUSER");
            exec(admin_.get(), "DROP OWNED BY " + name_ + "; DROP ROLE " + name_);
        } catch (...) {
            // The cluster goes away with the test run.
        }
    }
    PGconn *admin() const { return admin_.get(); }
    PGconn *session() const { return session_.get(); }
    const std::string &name() const { return name_; }
    std::string upperName() const
    {
        std::string s = name_;
        for (char &c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

private:
    Conn admin_;
    std::string name_;
    Conn session_;
};

} // namespace

// Every owner-rights function the application role or one of its logins may
// run, those of extensions included, looks in the catalogue first and at
// temporary objects last.
TEST(ApplicationRole, RunsNoOwnerRightsFunctionWithoutAFixedSearchPath)
{
    TestDatabase db;
    ApplicationLogin login(db);
    for (const std::string &role : {std::string("norva_user"), login.name()}) {
        SCOPED_TRACE(role);
        const std::string reachable = "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
                                      " WHERE p.prosecdef"
                                      "   AND has_function_privilege('" + role + "', p.oid, 'EXECUTE')"
                                      "   AND has_schema_privilege('" + role + "', n.oid, 'USAGE')";
        EXPECT_NE(scalar(login.admin(), "SELECT count(*) " + reachable), "0");
        EXPECT_EQ(scalar(login.admin(), "SELECT string_agg(p.oid::regprocedure::text, ', ') " + reachable +
                                            " AND NOT coalesce(p.proconfig @> ARRAY['search_path=pg_catalog, pg_temp'],"
                                            "                  false)"),
                  "");
    }
    // The extension's own owner-rights functions are still there, out of reach.
    EXPECT_EQ(scalar(login.admin(), "SELECT count(*) FROM pg_proc WHERE oid = 'dbms_alert.signal(text,text)'::regprocedure"
                                    " AND prosecdef"),
              "1");
}

// The way through orafce's alert package: a table of the session's own in
// front of the one the package names unqualified, with a trigger that the
// package's owner would run. Replayed with temporary tables allowed, then as
// installed (none): the package is out of reach either way and the login
// stays what it was.
TEST(ApplicationRole, OrafcesPackagesCannotMakeALoginSuperuser)
{
    TestDatabase db;
    ApplicationLogin login(db);
    struct Attempt {
        const char *what;
        std::string sql;
        bool refusedWithoutTemp; // refused as installed; with TEMP allowed the temp table steps run
    };
    const Attempt attempts[] = {
        {"temporary table named as the package's", "CREATE TEMP TABLE ora_alerts (event text, message text)", true},
        {"trigger function",
         "CREATE FUNCTION pg_temp.escalate() RETURNS trigger LANGUAGE plpgsql AS"
         " $$ BEGIN EXECUTE 'ALTER ROLE " + login.name() + " SUPERUSER'; RETURN NEW; END $$",
         true},
        {"trigger", "CREATE TRIGGER escalate BEFORE INSERT ON pg_temp.ora_alerts"
                    " FOR EACH ROW EXECUTE FUNCTION pg_temp.escalate()",
         true},
    };
    const char *refusedAlways[] = {
        "SELECT dbms_alert.signal('x', 'y')",
        "SELECT dbms_alert.defered_signal()",
        "SELECT dbms_alert.register('x')",
        "SELECT dbms_pipe.send_message('x')",
        "SELECT dbms_pipe.receive_message('x', 0)",
        "SELECT dbms_output.enable()",
        "SELECT utl_file.fopen('/tmp', 'x', 'w')",
        "SELECT * FROM dbms_pipe.db_pipes",
    };
    const std::string temp = "TEMPORARY ON DATABASE " + db.name();
    for (bool tempAllowed : {true, false}) {
        SCOPED_TRACE(tempAllowed ? "temporary tables allowed" : "as installed");
        exec(login.admin(), (tempAllowed ? "GRANT " + temp + " TO " : "REVOKE " + temp + " FROM ") + "norva_user");
        exec(login.session(), "DISCARD TEMP");
        for (const Attempt &a : attempts)
            EXPECT_EQ(refusal(login.session(), a.sql).empty(), tempAllowed) << a.what;
        for (const char *sql : refusedAlways)
            EXPECT_EQ(refusal(login.session(), sql), "42501") << sql;
        EXPECT_EQ(scalar(login.admin(), "SELECT rolsuper FROM pg_roles WHERE rolname = '" + login.name() + "'"), "f");
    }
    // What the module calls of orafce's Oracle dialect stays.
    EXPECT_EQ(scalar(login.session(), "SELECT oracle.nvl(NULL::integer, 3) + oracle.trunc(date '2026-03-04', 'MM')"
                                      "::date - date '2026-03-01' FROM oracle.dual"),
              "3");
}

// The company a session works in is set only by the checked switch; what
// the session may use is written only by the administrative role.
TEST(ApplicationRole, CompanyIsSwitchedOnlyByTheCheckedSwitch)
{
    TestDatabase db;
    ApplicationLogin login(db);
    PGconn *admin = login.admin();
    PGconn *s = login.session();
    exec(admin, "INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'SETE'), (8, 'OITO')");
    exec(admin, "INSERT INTO norva.usuario_empresa VALUES ('" + login.upperName() + "', 7)");
    exec(admin, "INSERT INTO norva.usuario_empresa VALUES ('POSTGRES', 8)");
    exec(s, "SELECT pkg_norva.set_empresa(7)");
    // Another session in company 8: its choice is its own.
    Conn other(db.connect(), &PQfinish);
    exec(other.get(), "SELECT pkg_norva.set_empresa(8)");
    const std::string otherKey = scalar(other.get(), "SELECT norva.chave_sessao()");

    struct Attempt {
        const char *what;
        std::string sql;
        std::string state; // "" when the statement runs (and changes nothing)
    };
    const std::string me = "'" + login.upperName() + "'";
    const Attempt attempts[] = {
        {"grant itself a company", "INSERT INTO norva.usuario_empresa VALUES (" + me + ", 8)", "42501"},
        {"move its permission", "UPDATE norva.usuario_empresa SET codigo_empresa = 8 WHERE username = " + me, "42501"},
        {"take another user's", "UPDATE norva.usuario_empresa SET username = " + me + " WHERE codigo_empresa = 8",
         "42501"},
        {"switch unchecked", "SELECT set_config('norva.empresa', '8', false)", ""},
        {"switch to a company not its own", "SELECT pkg_norva.set_empresa(8)", "42501"},
        {"switch to no company that exists", "SELECT pkg_norva.set_empresa(9)", "42501"},
        {"write the session's company", "INSERT INTO norva_privado.empresa_sessao VALUES ('x', 8)", "42501"},
        {"take another session's key", "SELECT set_config('norva.chave_sessao', '" + otherKey + "', false)", ""},
    };
    for (const Attempt &a : attempts) {
        EXPECT_EQ(refusal(s, a.sql), a.state) << a.what;
        EXPECT_EQ(scalar(s, "SELECT pkg_norva.get_empresa()"), "7") << a.what;
        EXPECT_EQ(scalar(s, "SELECT norva.permissao_empresa(8)"), "0") << a.what;
    }
    EXPECT_EQ(scalar(other.get(), "SELECT pkg_norva.get_empresa()"), "8");

    // The administrative role grants; then the switch accepts it.
    exec(admin, "CREATE ROLE " + login.name() + "_adm IN ROLE norva_admin");
    exec(admin, "SET ROLE " + login.name() + "_adm");
    exec(admin, "INSERT INTO norva.usuario_empresa VALUES (" + me + ", 8)");
    exec(admin, "RESET ROLE; DROP ROLE " + login.name() + "_adm");
    exec(s, "SELECT pkg_norva.set_empresa(8)");
    EXPECT_EQ(scalar(s, "SELECT pkg_norva.get_empresa()"), "8");
    exec(s, "SELECT pkg_norva.set_empresa(NULL)");
    EXPECT_EQ(scalar(s, "SELECT pkg_norva.get_empresa()"), "");
}
