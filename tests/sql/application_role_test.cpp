// What a session of the application role can and cannot reach: no function
// that runs with its owner's rights on the caller's search path, no way to
// another company than the checked switch allows.
#include "platform/db/connection.h"
#include "platform/db/criterion.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <libpq/libpq-fs.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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
    // What the module calls of orafce's Oracle dialect stays (its date
    // arithmetic through the checked functions of the same names).
    EXPECT_EQ(scalar(login.session(), "SELECT oracle.nvl(NULL::integer, 3) + trunc(date '2026-03-04', 'MM')"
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

namespace {

// Rows affected by a statement that ran; its SQLSTATE when it was refused.
std::string outcome(PGconn *conn, const std::string &sql)
{
    Result r(PQexec(conn, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(r.get());
    if (status == PGRES_TUPLES_OK)
        return PQntuples(r.get()) == 1 && PQnfields(r.get()) == 1 ? PQgetvalue(r.get(), 0, 0) : "?";
    if (status == PGRES_COMMAND_OK)
        return PQcmdTuples(r.get());
    const char *state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return state ? state : "?";
}

// The outcome of a statement inside the open transaction, which a refusal
// leaves usable for the next one.
std::string outcomeInTransaction(PGconn *conn, const std::string &sql)
{
    exec(conn, "SAVEPOINT tentativa");
    const std::string result = outcome(conn, sql);
    exec(conn, PQtransactionStatus(conn) == PQTRANS_INERROR ? "ROLLBACK TO SAVEPOINT tentativa"
                                                             : "RELEASE SAVEPOINT tentativa");
    return result;
}

std::string replaced(std::string text, const std::string &marker, const std::string &value)
{
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

// What company 3 of the demo lacks for the attacks below: a title, a
// supplier credit (with its return invoice), a requisition's file and an
// order's approval.
const char *const kCompanyThreeDocuments = R"(
INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_fornecedor, codigo_indice,
    codigo_empresa, codigo_empresa_local, id_especie_titulo, valor, data_emissao, data_vencimento,
    data_vencimento_original)
  VALUES (9001, 'PY-9001', 10, 1, 3, 3, 1, 100, current_date, current_date + 30, current_date + 30);
INSERT INTO norva_mat.nota_saida VALUES (9001, 9001, 3, 1, current_date);
INSERT INTO norva_mat.nota_devolucao VALUES (9001, 9001, 9001);
INSERT INTO norva_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, codigo_tipo_baixa, id_nota_devolucao,
    data, valor) VALUES (9001, 10, 1, 9001, current_date, 50);
INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo)
  SELECT ano_solicitacao, numero_solicitacao, 'py.txt' FROM norva_mat.solicitacao_compra
   WHERE codigo_empresa = 3 LIMIT 1;
INSERT INTO norva_ger.historico_workflow (id_tabela_base, chave, resposta, usuario)
  SELECT 2, sequencial_ordem_compra, 'A', 'DIRETORIA' FROM norva_mat.ordem_compra
   WHERE codigo_empresa = 3 ORDER BY 2 LIMIT 1;)";

// A kind of a company's rows: how the administrator lists the keys of
// company %1's rows (as SQL literals), a change, and a new row in company
// %1, %2 being what the administrator's query `given` answers and %3 the
// login's own company (which a row under another company's may not claim).
struct Kind {
    const char *what;
    const char *table;
    const char *key;
    const char *keys;
    const char *change;
    const char *insert = nullptr;
    const char *given = nullptr;
};

const Kind kKinds[] = {
    {"process", "norva_mat.processo_compra", "(ano_processo, numero_processo)",
     "SELECT string_agg(format('(%s, %s)', ano_processo, numero_processo), ', ') FROM norva_mat.processo_compra"
     " WHERE codigo_empresa = %1",
     "descricao = 'x'",
     "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, sequencial_local_entrega)"
     " VALUES (2099, 1, %1, 1)"},
    {"quotation", "norva_mat.cotacao_compra", "id_cotacao_compra",
     "SELECT string_agg(c.id_cotacao_compra::text, ', ') FROM norva_mat.cotacao_compra c"
     " JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) WHERE p.codigo_empresa = %1",
     "numero_processo = numero_processo"},
    {"participant", "norva_mat.cotacao_compra_fornecedor", "id_cotacao_compra_fornecedor",
     "SELECT string_agg(f.id_cotacao_compra_fornecedor::text, ', ') FROM norva_mat.cotacao_compra_fornecedor f"
     " JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra)"
     " JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) WHERE p.codigo_empresa = %1",
     "valor_frete = 999",
     "INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_empresa)"
     " VALUES (%2, 99, %3)",
     "SELECT c.id_cotacao_compra || ', ' || min(f.codigo_fornecedor) FROM norva_mat.cotacao_compra c"
     " JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) CROSS JOIN norva_mat.fornecedor f"
     " WHERE p.codigo_empresa = %1 AND NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor x"
     " WHERE x.id_cotacao_compra = c.id_cotacao_compra AND x.codigo_fornecedor = f.codigo_fornecedor)"
     " GROUP BY c.id_cotacao_compra LIMIT 1"},
    {"quotation item", "norva_mat.cotacao_compra_material", "id_cotacao_compra_material",
     "SELECT string_agg(m.id_cotacao_compra_material::text, ', ') FROM norva_mat.cotacao_compra_material m"
     " JOIN norva_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor)"
     " JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra)"
     " JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) WHERE p.codigo_empresa = %1",
     "valor_unitario = valor_unitario * 100",
     "INSERT INTO norva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,"
     " codigo_unidade_medida, codigo_empresa) VALUES (%2, 'UN', %3)",
     "SELECT f.id_cotacao_compra_fornecedor || ', ' || min(m.codigo_material)"
     " FROM norva_mat.cotacao_compra_fornecedor f JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra)"
     " JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) CROSS JOIN norva_mat.material m"
     " WHERE p.codigo_empresa = %1 AND NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material x"
     " WHERE x.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor AND x.codigo_material = m.codigo_material)"
     " GROUP BY f.id_cotacao_compra_fornecedor LIMIT 1"},
    {"order", "norva_mat.ordem_compra", "(ano_ordem_compra, numero_ordem_compra)",
     "SELECT string_agg(format('(%s, %s)', ano_ordem_compra, numero_ordem_compra), ', ')"
     " FROM norva_mat.ordem_compra WHERE codigo_empresa = %1",
     "valor_total = valor_total * 100",
     "INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,"
     " codigo_fornecedor, codigo_empresa, codigo_indice) VALUES (2099, 1, %2, 10, %1, 1)",
     "SELECT ano_processo || ', ' || numero_processo FROM norva_mat.processo_compra WHERE codigo_empresa = %1"
     " LIMIT 1"},
    {"order item", "norva_mat.item_compra", "id_item_compra",
     "SELECT string_agg(i.id_item_compra::text, ', ') FROM norva_mat.item_compra i"
     " JOIN norva_mat.ordem_compra o USING (ano_ordem_compra, numero_ordem_compra) WHERE o.codigo_empresa = %1",
     "valor_unitario = valor_unitario * 100"},
    {"instalment", "norva_mat.pagamento_compra", "(ano_processo, numero_processo, codigo_fornecedor)",
     "SELECT string_agg(format('(%s, %s, %s)', c.ano_processo, c.numero_processo, c.codigo_fornecedor), ', ')"
     " FROM norva_mat.pagamento_compra c JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo)"
     " WHERE p.codigo_empresa = %1",
     "valor_parcela = valor_parcela * 100"},
    {"requisition", "norva_mat.solicitacao_compra", "(ano_solicitacao, numero_solicitacao)",
     "SELECT string_agg(format('(%s, %s)', ano_solicitacao, numero_solicitacao), ', ')"
     " FROM norva_mat.solicitacao_compra WHERE codigo_empresa = %1",
     "quantidade = quantidade * 100",
     "INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,"
     " quantidade) VALUES (2099, 1, %1, 1001, 1)"},
    {"requisition file", "norva_mat.solicitacao_compra_anexos", "id_solicitacao_compra_anexos",
     "SELECT string_agg(a.id_solicitacao_compra_anexos::text, ', ') FROM norva_mat.solicitacao_compra_anexos a"
     " JOIN norva_mat.solicitacao_compra s USING (ano_solicitacao, numero_solicitacao) WHERE s.codigo_empresa = %1",
     "enviar_fornecedor = 1 - enviar_fornecedor"},
    {"credit", "norva_fin.credito_pagar", "id_credito_pagar",
     "SELECT string_agg(c.id_credito_pagar::text, ', ') FROM norva_fin.credito_pagar c"
     " JOIN norva_mat.nota_devolucao d USING (id_nota_devolucao)"
     " JOIN norva_mat.nota_saida n USING (sequencial_nota_saida) WHERE n.codigo_empresa = %1",
     "valor = valor * 100",
     "INSERT INTO norva_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, codigo_tipo_baixa, id_nota_devolucao,"
     " data, valor) VALUES (9002, 10, 1, %2, current_date, 1)",
     "SELECT min(d.id_nota_devolucao) FROM norva_mat.nota_devolucao d"
     " JOIN norva_mat.nota_saida n USING (sequencial_nota_saida) WHERE n.codigo_empresa = %1"},
    {"order approval", "norva_ger.historico_workflow", "id_historico_workflow",
     "SELECT string_agg(h.id_historico_workflow::text, ', ') FROM norva_ger.historico_workflow h"
     " JOIN norva_mat.ordem_compra o ON o.sequencial_ordem_compra = h.chave"
     " WHERE h.id_tabela_base = 2 AND o.codigo_empresa = %1",
     "resposta = 'R'",
     "INSERT INTO norva_ger.historico_workflow (id_tabela_base, chave, resposta, usuario) VALUES (2, %2, 'A', 'X')",
     "SELECT min(sequencial_ordem_compra) FROM norva_mat.ordem_compra WHERE codigo_empresa = %1"},
    {"title", "norva_fin.titulo_pagar", "sequencial_titulo_pagar",
     "SELECT string_agg(sequencial_titulo_pagar::text, ', ') FROM norva_fin.titulo_pagar WHERE codigo_empresa = %1",
     "valor = valor * 100",
     "INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_fornecedor, codigo_indice,"
     " codigo_empresa, codigo_empresa_local, id_especie_titulo, valor, data_emissao, data_vencimento,"
     " data_vencimento_original) VALUES (9002, 'X', 10, 1, %1, %1, 1, 1, current_date, current_date, current_date)"},
};

// The logins of the demo, a company each may use and one it may not.
struct DemoLogin {
    const char *name;
    int otherCompany;
    int ownCompany;
};
const DemoLogin kDemoLogins[] = {{"comprador", 3, 1}, {"solicitante", 3, 1}, {"compradorpy", 1, 3}};

} // namespace

// Each login of the demo, straight from a client of its own, reaches for the
// rows of a company it may not use: it reads none, changes and deletes none,
// and may not write a row into that company. Its own company works as before.
TEST(ApplicationRole, NoLoginReachesTheRowsOfACompanyItMayNotUse)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    exec(admin.get(), kCompanyThreeDocuments);
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        const std::string company = std::to_string(login.otherCompany);
        for (const Kind &k : kKinds) {
            SCOPED_TRACE(k.what);
            const std::string keys = scalar(admin.get(), replaced(k.keys, "%1", company));
            ASSERT_NE(keys, "") << "the demo holds no " << k.what << " of company " << company;
            const std::string rows = std::string(k.table) + " WHERE " + k.key + " IN (" + keys + ")";
            const std::string before = scalar(admin.get(), "SELECT md5(string_agg(t::text, '' ORDER BY t::text)) "
                                                           "FROM " + std::string(k.table) + " t");
            exec(s.get(), "BEGIN");
            EXPECT_EQ(outcomeInTransaction(s.get(), "SELECT count(*) FROM " + rows), "0") << "read";
            EXPECT_EQ(outcomeInTransaction(s.get(), "UPDATE " + std::string(k.table) + " SET " + k.change + " WHERE " + k.key +
                                           " IN (" + keys + ")"),
                      "0")
                << "update";
            // Refused outright where the application role deletes nothing.
            const std::string deleted = outcomeInTransaction(s.get(), "DELETE FROM " + rows);
            EXPECT_TRUE(deleted == "0" || deleted == "42501") << "delete: " << deleted;
            if (k.insert) {
                const std::string given = k.given ? scalar(admin.get(), replaced(k.given, "%1", company)) : "";
                const std::string insert = replaced(replaced(k.insert, "%2", given), "%3", std::to_string(login.ownCompany));
                EXPECT_EQ(outcomeInTransaction(s.get(), replaced(insert, "%1", company)), "42501")
                    << "insert";
            }
            exec(s.get(), "COMMIT");
            EXPECT_EQ(scalar(admin.get(), "SELECT md5(string_agg(t::text, '' ORDER BY t::text)) FROM " +
                                              std::string(k.table) + " t"),
                      before);
        }
        // The quotation unit, read by its owner's rights, tells nothing of
        // that company's quotations: what the policies leave is the unit asked.
        const std::string stored = scalar(
            admin.get(), "SELECT f.id_cotacao_compra || ', ' || m.codigo_material FROM norva_mat.cotacao_compra_material m"
                         " JOIN norva_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor)"
                         " JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra)"
                         " JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo)"
                         " WHERE p.codigo_empresa = " + company + " LIMIT 1");
        EXPECT_EQ(scalar(s.get(), "SELECT pkg_cotacao_compra_material.retorna_unidade_cotacao(" + stored + ", 'ZZ')"),
                  "ZZ");
        // Nor do the participants' item totals the price post reads so.
        const std::string participants = scalar(
            admin.get(), "SELECT string_agg(id_cotacao_compra_fornecedor::text, ',')"
                         " FROM norva_mat.cotacao_compra_fornecedor WHERE codigo_empresa = " + company);
        ASSERT_NE(participants, "");
        EXPECT_EQ(scalar(s.get(), "SELECT count(*) FROM norva_mat.itens_participantes('{" + participants + "}', 0)"),
                  "0");
        // Nor may it move a row of its own into that company.
        exec(s.get(), "BEGIN");
        EXPECT_EQ(outcome(s.get(), "UPDATE norva_mat.processo_compra SET codigo_empresa = " + company), "42501");
        exec(s.get(), "ROLLBACK");
        // Its own company's rows are there as for the screens.
        EXPECT_NE(scalar(s.get(), "SELECT count(*) FROM norva_mat.solicitacao_compra"), "0");
        EXPECT_EQ(scalar(s.get(), "SELECT count(*) FROM norva_mat.processo_compra"),
                  scalar(admin.get(), "SELECT count(*) FROM norva_mat.processo_compra p JOIN norva.usuario_empresa u"
                                      " USING (codigo_empresa) WHERE u.username = upper('" +
                                          std::string(login.name) + "')"));
    }
}

// The application role changes no company of the register (not even its
// own: its name is on every order), and removing one (as its owner) never
// takes users' permissions with it.
TEST(ApplicationRole, RemovingACompanyTakesNoPermissionWithIt)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    exec(admin.get(), "INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (9, 'NOVE');"
                      "INSERT INTO norva.usuario_empresa VALUES ('COMPRADOR', 9), ('SOLICITANTE', 9)");
    const char *attacks[] = {
        "DELETE FROM norva_fis.empresa WHERE codigo_empresa = 9",
        "UPDATE norva_fis.empresa SET razao_social = 'X' WHERE codigo_empresa = 3",
        "UPDATE norva_fis.empresa SET razao_social = 'X' WHERE codigo_empresa = 1",
        "INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (10, 'DEZ')",
        "INSERT INTO norva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (3, 1)",
        "UPDATE norva_fis.filial SET codigo_empresa = 1",
    };
    for (const DemoLogin &login : kDemoLogins) {
        Conn s(db.connect(login.name), &PQfinish);
        for (const char *attack : attacks)
            EXPECT_EQ(outcome(s.get(), attack), "42501") << login.name << ": " << attack;
    }
    EXPECT_EQ(outcome(admin.get(), "DELETE FROM norva_fis.empresa WHERE codigo_empresa = 9"), "23503");
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva.usuario_empresa WHERE codigo_empresa = 9"), "2");
}

namespace {

// Sends a statement and waits for its end, at most `limit`: its outcome, or
// "still waiting" (then cancelled) when the limit passed.
std::string finishedWithin(PGconn *conn, const std::string &sql, std::chrono::seconds limit)
{
    if (PQsendQuery(conn, sql.c_str()) != 1)
        return PQerrorMessage(conn);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (PQconsumeInput(conn) == 1 && PQisBusy(conn) == 1 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool waiting = PQisBusy(conn) == 1;
    if (waiting) {
        std::unique_ptr<PGcancel, decltype(&PQfreeCancel)> cancel(PQgetCancel(conn), &PQfreeCancel);
        char error[256];
        PQcancel(cancel.get(), error, sizeof error);
    }
    std::string result = "ran";
    while (PGresult *r = PQgetResult(conn)) {
        Result owned(r, &PQclear);
        const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (PQresultStatus(r) == PGRES_FATAL_ERROR && result == "ran")
            result = state ? state : "?";
    }
    return waiting ? "still waiting" : result;
}

} // namespace

// A login that takes a table lock (the only one it may: ROW EXCLUSIVE) or
// row locks and then sits in its transaction loses them within the idle
// limit of the database (shortened here to a second; as installed it is two
// minutes), so the other buyers go on: the process list reads the processes,
// the purchase's own lock is taken. Every session starts with the
// installation's time-outs.
TEST(ApplicationRole, AnIdleLockHolderLosesItsLocks)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        EXPECT_EQ(scalar(s.get(), "SHOW idle_in_transaction_session_timeout"), "2min");
        EXPECT_EQ(scalar(s.get(), "SHOW lock_timeout"), "1min");
        EXPECT_EQ(scalar(s.get(), "SHOW statement_timeout"), "5min");
        EXPECT_EQ(scalar(s.get(), "SHOW temp_file_limit"), "1GB");
        EXPECT_EQ(refusal(s.get(), "SET temp_file_limit = -1"), "42501");
    }
    exec(admin.get(), "ALTER DATABASE " + db.name() + " SET idle_in_transaction_session_timeout = '1s'");
    const struct {
        const char *what;
        const char *hold;
        const char *other;
    } attacks[] = {
        {"table lock", "LOCK TABLE norva_mat.processo_compra IN ROW EXCLUSIVE MODE",
         "SELECT count(*) FROM norva_mat.processo_compra"},
        {"row locks", "SELECT * FROM norva_mat.processo_compra FOR UPDATE",
         "SELECT pkg_cotacao_compra.trava_processo(ano_processo, numero_processo) FROM norva_mat.processo_compra"
         " WHERE codigo_empresa = 1 LIMIT 1"},
    };
    for (const auto &attack : attacks) {
        SCOPED_TRACE(attack.what);
        Conn holder(db.connect("solicitante"), &PQfinish);
        Conn other(db.connect("comprador"), &PQfinish);
        exec(holder.get(), "BEGIN");
        exec(holder.get(), attack.hold);
        // Well within the purchase's own wait of 10 seconds.
        EXPECT_EQ(finishedWithin(other.get(), attack.other, std::chrono::seconds(8)), "ran");
        // A lock that stops no one ends the same way, once the limit passed.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_NE(PQresultStatus(Result(PQexec(holder.get(), "SELECT 1"), &PQclear).get()), PGRES_TUPLES_OK);
    }
}

// The rest of the table of attacks, as each login of the demo.
TEST(ApplicationRole, NoLoginStoresWhatTheDatabaseCannotHold)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    const std::string holidays = "SELECT md5(string_agg(f::text, '' ORDER BY id_feriado)) FROM norva_fin.feriado f";
    const std::string before = scalar(admin.get(), holidays);
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        // A date past the date type's range, from orafce's arithmetic.
        const std::string holiday = " WHERE id_feriado = (SELECT min(id_feriado) FROM norva_fin.feriado)";
        EXPECT_EQ(refusal(s.get(), "UPDATE norva_fin.feriado SET data = oracle.add_months('infinity'::date, 1)" +
                                       holiday),
                  "42501");
        EXPECT_EQ(refusal(s.get(), "UPDATE norva_fin.feriado SET data = add_months('infinity'::date, 1)" + holiday),
                  "22008");
        EXPECT_EQ(refusal(s.get(), "SELECT last_day('infinity'::date)"), "22008");
        EXPECT_EQ(scalar(s.get(), "SELECT add_months(date '2026-01-31', 1) || ' ' || trunc(date '2026-03-04', 'MM')"),
                  "2026-02-28 2026-03-01");
        // A temporary table on the suite's database.
        EXPECT_EQ(refusal(s.get(), "CREATE TEMP TABLE t (a integer)"), "42501");
        // Large objects.
        EXPECT_EQ(refusal(s.get(), "SELECT lo_create(0)"), "42501");
        EXPECT_EQ(refusal(s.get(), "SELECT lo_from_bytea(0, 'x')"), "42501");
        EXPECT_EQ(lo_creat(s.get(), INV_WRITE), InvalidOid);
        // A text of any size handed to an owner-rights routine.
        EXPECT_EQ(refusal(s.get(), "SELECT pkg_inconsistencia_contabil.registra(1, current_date, 'k', 'e', 'd',"
                                   " repeat('x', 100000))"),
                  "22001");
    }
    EXPECT_EQ(scalar(admin.get(), holidays), before);
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM pg_largeobject_metadata"), "0");
    EXPECT_EQ(scalar(admin.get(), "SELECT has_database_privilege('norva_user', current_database(), 'TEMPORARY')"),
              "f");
}

// A session cannot take a key of its own choosing: not even one with its own
// pid, which an ended session's rows may carry.
TEST(ApplicationRole, TheSessionKeyCannotBeChosen)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        const std::string own = scalar(s.get(), "SELECT norva.chave_sessao()");
        const std::string ended = std::to_string(PQbackendPID(s.get())) + "@123";
        exec(admin.get(), "INSERT INTO norva_privado.clausula_in (chave_sessao, chave, caracter)"
                          " VALUES ('" + ended + "', 1, 'de outra sessão')");
        exec(s.get(), "SELECT set_config('norva.chave_sessao', '" + ended + "', false)");
        EXPECT_EQ(scalar(s.get(), "SELECT norva.chave_sessao()"), own);
        EXPECT_EQ(scalar(s.get(), "SELECT count(*) FROM norva.clausula_in"), "0");
    }
}

namespace {

// The module's tables and views a login once could lock, because the
// application role deleted from them, and a few it never could.
const char *const kModuleTables[] = {"norva_fin.pagamento_fatura",
                                     "norva_mat.condicao_pagamento_compra",
                                     "norva_mat.condicao_pagamento_compra_item",
                                     "norva_mat.cotacao_compra",
                                     "norva_mat.cotacao_compra_fornecedor",
                                     "norva_mat.cotacao_compra_material",
                                     "norva_mat.hist_alt_cotacao_compra",
                                     "norva_mat.item_compra",
                                     "norva_mat.ordem_compra",
                                     "norva_mat.pagamento_compra",
                                     "norva_mat.processo_compra",
                                     "norva_mat.solicitacao_compra",
                                     "norva_mat.solicitacao_compra_anexos",
                                     "norva_mat.cotacao_compra_material_log",
                                     "norva_fin.credito_pagar",
                                     "norva_fin.titulo_pagar",
                                     "norva_fin.feriado",
                                     "norva_mat.material"};
const char *const kSessionViews[] = {"norva.clausula_in", "norva.norva_session"};

} // namespace

// A login may change the rows of the module's tables and lock rows, but take
// no table lock that keeps others out of a table or view of the module.
TEST(ApplicationRole, NoLoginLocksATableOfTheModule)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    const char *modes[] = {"ROW SHARE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"};
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        exec(s.get(), "BEGIN");
        for (const char *table : kModuleTables) {
            SCOPED_TRACE(table);
            for (const char *mode : modes)
                EXPECT_EQ(outcomeInTransaction(s.get(), std::string("LOCK TABLE ") + table + " IN " + mode + " MODE"),
                          "42501")
                    << mode;
            EXPECT_EQ(outcomeInTransaction(s.get(), std::string("TRUNCATE ") + table), "42501");
            // What the screens do with it still runs.
            EXPECT_EQ(refusal(s.get(), std::string("SELECT * FROM ") + table + " FOR UPDATE"), "");
        }
        for (const char *view : kSessionViews)
            for (const char *mode : modes)
                EXPECT_EQ(outcomeInTransaction(s.get(), std::string("LOCK TABLE ") + view + " IN " + mode + " MODE"),
                          "42501")
                    << view << " " << mode;
        EXPECT_EQ(outcomeInTransaction(s.get(), "UPDATE norva_mat.cotacao_compra_material"
                                                " SET valor_unitario = valor_unitario"),
                  scalar(s.get(), "SELECT count(*) FROM norva_mat.cotacao_compra_material"));
        exec(s.get(), "ROLLBACK");
    }
    // Every column of a table it updates, those added after the tables were
    // made included; no table-wide right to write anywhere.
    EXPECT_EQ(scalar(admin.get(), "SELECT string_agg(c.oid::regclass::text, ', ' ORDER BY c.oid::regclass::text)"
                                  "  FROM pg_class c WHERE c.relkind IN ('r', 'p', 'v')"
                                  "   AND c.relnamespace <> 'pg_catalog'::regnamespace"
                                  "   AND (has_table_privilege('norva_user', c.oid, 'UPDATE')"
                                  "     OR has_table_privilege('norva_user', c.oid, 'DELETE')"
                                  "     OR has_table_privilege('norva_user', c.oid, 'TRUNCATE'))"),
              "");
    EXPECT_EQ(scalar(admin.get(), "SELECT string_agg(format('%s.%s', c.oid::regclass, a.attname), ', ')"
                                  "  FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0"
                                  "   AND NOT a.attisdropped"
                                  " WHERE has_any_column_privilege('norva_user', c.oid, 'UPDATE')"
                                  "   AND NOT has_column_privilege('norva_user', c.oid, a.attnum, 'UPDATE')"),
              "");
    EXPECT_EQ(scalar(admin.get(), "SELECT has_column_privilege('norva_user', 'norva_mat.cotacao_compra_material',"
                                  " 'codigo_empresa', 'UPDATE')"),
              "t");
}

namespace {

// A delete routine of a row read: the table, the row's key columns (in the
// routine's order) and which rows it may take: those of company %1 where the
// table holds a company's rows.
struct DeleteRoutine {
    const char *routine;
    const char *table;
    const char *key;
    const char *rows;
    bool byCompany = true;
};

const DeleteRoutine kDeleteRoutines[] = {
    {"norva_mat.exclui_processo_compra", "norva_mat.processo_compra", "ano_processo, numero_processo",
     "codigo_empresa = %1"},
    {"norva_mat.exclui_cotacao_compra_fornecedor", "norva_mat.cotacao_compra_fornecedor",
     "id_cotacao_compra_fornecedor", "codigo_empresa = %1"},
    {"norva_mat.exclui_solicitacao_compra", "norva_mat.solicitacao_compra", "ano_solicitacao, numero_solicitacao",
     "codigo_empresa = %1"},
    {"norva_mat.exclui_solicitacao_compra_anexos", "norva_mat.solicitacao_compra_anexos",
     "id_solicitacao_compra_anexos",
     "EXISTS (SELECT 1 FROM norva_mat.solicitacao_compra s WHERE s.codigo_empresa = %1"
     " AND (s.ano_solicitacao, s.numero_solicitacao) = (t.ano_solicitacao, t.numero_solicitacao))"},
    {"norva_fin.exclui_pagamento_fatura", "norva_fin.pagamento_fatura", "id_pagamento_fatura",
     "EXISTS (SELECT 1 FROM norva_fin.titulo_pagar p WHERE p.codigo_empresa = %1"
     " AND p.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"},
    // Payment conditions are every company's; one no quotation or contract uses.
    {"norva_mat.exclui_condicao_pagamento_compra", "norva_mat.condicao_pagamento_compra",
     "id_condicao_pagamento_compra", "descricao = 'SEM USO'", false},
    {"norva_mat.exclui_condicao_pagamento_compra_item", "norva_mat.condicao_pagamento_compra_item",
     "id_condicao_pagamento_compra_i", "true", false},
};

// "SELECT routine(key values, 'version')" on a row the administrator picks
// (of company `company`), with the version given or the row's own.
std::string callOn(PGconn *admin, const DeleteRoutine &d, const std::string &company, const char *version = nullptr)
{
    return scalar(admin, std::string("SELECT format('SELECT ") + d.routine + "(%s, %L)', concat_ws(', ', " + d.key +
                             "), " + (version ? "'" + std::string(version) + "'" : std::string("t.xmin::text")) +
                             ") FROM " + d.table + " t WHERE " + replaced(d.rows, "%1", company) +
                             " ORDER BY 1 LIMIT 1");
}

} // namespace

// The module's deletes run in owner-rights routines: called straight by a
// login, each deletes a row of its own company while the row has the version
// read, and nothing of another company's, nor a row changed since it was read.
TEST(ApplicationRole, DeleteRoutinesTakeOnlyTheCallersUnchangedRows)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    exec(admin.get(), kCompanyThreeDocuments);
    exec(admin.get(), "INSERT INTO norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data,"
                      " valor_bruto, valor_liquido) VALUES (9001, 1, current_date, 10, 10);"
                      "INSERT INTO norva_mat.condicao_pagamento_compra (descricao) VALUES ('SEM USO')");
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        for (const DeleteRoutine &d : kDeleteRoutines) {
            SCOPED_TRACE(d.routine);
            const std::string table =
                "SELECT md5(string_agg(t::text, '' ORDER BY t::text)) FROM " + std::string(d.table) + " t";
            const std::string before = scalar(admin.get(), table);
            const std::string own = callOn(admin.get(), d, std::to_string(login.ownCompany));
            const std::string stale = callOn(admin.get(), d, std::to_string(login.ownCompany), "1");
            ASSERT_NE(own, "");
            exec(s.get(), "BEGIN");
            if (d.byCompany) {
                const std::string other = callOn(admin.get(), d, std::to_string(login.otherCompany));
                ASSERT_NE(other, "");
                EXPECT_EQ(outcomeInTransaction(s.get(), other), "f") << other;
            }
            EXPECT_EQ(outcomeInTransaction(s.get(), stale), "f") << stale;
            EXPECT_EQ(scalar(admin.get(), table), before);
            EXPECT_EQ(outcomeInTransaction(s.get(), own), "t") << own;
            exec(s.get(), "ROLLBACK");
            EXPECT_EQ(scalar(admin.get(), table), before);
        }
        // A material's rows in another company's quotation stay.
        const std::string material =
            scalar(admin.get(),
                   "SELECT f.id_cotacao_compra || ', ' || m.codigo_material FROM norva_mat.cotacao_compra_material m"
                   " JOIN norva_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor)"
                   " WHERE m.codigo_empresa = " +
                       std::to_string(login.otherCompany) + " ORDER BY 1 LIMIT 1");
        ASSERT_NE(material, "");
        EXPECT_EQ(outcome(s.get(), "SELECT norva_mat.exclui_material_cotacao(" + material + ")"), "0");
        // Nor does undoing a closing or rebuilding an order's instalments,
        // which delete orders and instalments with their owner's rights.
        const std::string orders = "SELECT md5(string_agg(t::text, '' ORDER BY t::text)) FROM norva_mat.ordem_compra t";
        const std::string instalments =
            "SELECT md5(string_agg(t::text, '' ORDER BY t::text)) FROM norva_mat.pagamento_compra t";
        const std::string before = scalar(admin.get(), orders) + scalar(admin.get(), instalments);
        const std::string order =
            scalar(admin.get(), "SELECT format('%s, %s|%s, %s', ano_processo, numero_processo, ano_ordem_compra,"
                                " numero_ordem_compra) FROM norva_mat.ordem_compra WHERE codigo_empresa = " +
                                    std::to_string(login.otherCompany) + " ORDER BY 1 LIMIT 1");
        ASSERT_NE(order, "");
        const std::string process = order.substr(0, order.find('|'));
        EXPECT_EQ(refusal(s.get(), "SELECT pkg_cotacao_compra.excluir_ordem_compra(" + process + ")"), "P0001");
        EXPECT_EQ(
            refusal(s.get(), "SELECT pkg_cotacao_compra.gerar_parcelas(" + order.substr(order.find('|') + 1) + ")"),
            "P0001");
        EXPECT_EQ(scalar(admin.get(), orders) + scalar(admin.get(), instalments), before);
    }
    // Nor may another role than the application's call them.
    exec(admin.get(), "CREATE ROLE " + db.name() + "_outsider LOGIN");
    Conn outsider(db.connect(db.name() + "_outsider"), &PQfinish);
    for (const DeleteRoutine &d : kDeleteRoutines)
        EXPECT_EQ(refusal(outsider.get(), callOn(admin.get(), d, "1")), "42501") << d.routine;
    outsider.reset();
    exec(admin.get(), "DROP ROLE " + db.name() + "_outsider");
}

// The session-private views' deletes take this session's rows alone.
TEST(ApplicationRole, SessionRowsAreDeletedOnlyByTheirSession)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    Conn other(db.connect("comprador"), &PQfinish);
    exec(other.get(), "INSERT INTO norva.clausula_in (chave, numero) VALUES (7, 1);"
                      "INSERT INTO norva.norva_session (name, c_value) VALUES ('*BDE*LANGUAGE', '1')");
    for (const DemoLogin &login : kDemoLogins) {
        SCOPED_TRACE(login.name);
        Conn s(db.connect(login.name), &PQfinish);
        exec(s.get(), "INSERT INTO norva.clausula_in (chave, numero) VALUES (7, 2), (8, 3);"
                      "INSERT INTO norva.norva_session (name, c_value) VALUES ('*BDE*LANGUAGE', '2'), ('OUTRO', '3')");
        exec(s.get(), "SELECT norva.exclui_clausula_in(7); SELECT norva.exclui_norva_session('*BDE*%')");
        EXPECT_EQ(scalar(s.get(), "SELECT string_agg(chave::text, ',') FROM norva.clausula_in"), "8");
        EXPECT_EQ(scalar(s.get(), "SELECT string_agg(name, ',') FROM norva.norva_session"), "OUTRO");
        exec(s.get(), "SELECT norva.exclui_clausula_in(7, 8); SELECT norva.exclui_norva_session('%')");
        EXPECT_EQ(scalar(s.get(), "SELECT count(*) FROM norva.clausula_in"), "0");
        EXPECT_EQ(scalar(s.get(), "SELECT count(*) FROM norva.norva_session"), "0");
        EXPECT_EQ(scalar(other.get(), "SELECT string_agg(chave || ':' || numero, ',') FROM norva.clausula_in"), "7:1");
        EXPECT_EQ(scalar(other.get(), "SELECT string_agg(name, ',') FROM norva.norva_session"), "*BDE*LANGUAGE");
    }
}

// A holder that turned its own time-outs off keeps a process (its row
// locks). When another buyer's process lock runs out of its wait, the server
// ends a holder past the database's limits (idle longer than the idle limit;
// holding more than a read lock in a transaction older than the statement
// and idle limits together), and the lock is taken on the second wait, in
// the buyer's open transaction. A superuser's session is never ended: the
// buyer gets the process lock's own message.
TEST(ApplicationRole, AHolderWithoutTimeOutsIsEndedWhenABuyerWaits)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    exec(admin.get(), "ALTER DATABASE " + db.name() + " SET idle_in_transaction_session_timeout = '1s';"
                      "ALTER DATABASE " + db.name() + " SET lock_timeout = '3s';"
                      "ALTER DATABASE " + db.name() + " SET norva.espera_trava_processo = '3s'");
    const std::string process = scalar(admin.get(), "SELECT ano_processo || ', ' || numero_processo"
                                                    " FROM norva_mat.processo_compra WHERE codigo_empresa = 1"
                                                    " ORDER BY 1 LIMIT 1");
    ASSERT_NE(process, "");
    const struct {
        const char *what;
        const char *holder;
        const char *hold;
        bool busy; // the holder then runs a long statement instead of sitting idle
        const char *statementLimit; // the database's; the idle limit is 1 s
        bool ended;
    } cases[] = {
        // Younger than the two limits together: ended for idling alone.
        {"row locks, idle", "solicitante", "SELECT * FROM norva_mat.processo_compra FOR UPDATE", false, "1min", true},
        {"row locks, busy", "comprador", "SELECT * FROM norva_mat.processo_compra FOR UPDATE", true, "1s", true},
        {"row locks of a superuser", "postgres", "SELECT * FROM norva_mat.processo_compra FOR UPDATE", false, "1s",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        exec(admin.get(), "ALTER DATABASE " + db.name() + " SET statement_timeout = '" + c.statementLimit + "'");
        Conn holder(db.connect(c.holder), &PQfinish);
        exec(holder.get(), "SET idle_in_transaction_session_timeout = 0; SET lock_timeout = 0;"
                           " SET statement_timeout = 0; BEGIN");
        exec(holder.get(), c.hold);
        if (c.busy) {
            ASSERT_EQ(PQsendQuery(holder.get(), "SELECT pg_sleep(60)"), 1);
        }

        PGconn *buyer = db.connect("comprador");
        exec(buyer, "SET statement_timeout = '30s'");
        tavolin::db::Connection connection(QStringLiteral("Data_Base"));
        connection.adopt(buyer);
        std::string outcome = "locked";
        try {
            connection.startTransaction();
            tavolin::db::Statement lock(QStringLiteral("Data_Base"),
                                        QStringLiteral("select pkg_cotacao_compra.trava_processo(%1)")
                                            .arg(QString::fromStdString(process)));
            lock.open();
            connection.rollback();
        } catch (const tavolin::db::DatabaseError &e) {
            outcome = e.sqlState().toStdString() + " " + e.message().toStdString();
        }
        connection.detach();
        PQfinish(buyer);
        if (c.ended) {
            EXPECT_EQ(outcome, "locked");
            while (PGresult *r = PQgetResult(holder.get()))
                PQclear(r);
            EXPECT_NE(PQresultStatus(Result(PQexec(holder.get(), "SELECT 1"), &PQclear).get()), PGRES_TUPLES_OK);
        } else {
            EXPECT_EQ(outcome, "55P03 O Processo de Compra " + replaced(process, ", ", "/") +
                                   " está sendo alterado por outro usuário! Por favor, tente novamente.");
            EXPECT_EQ(scalar(holder.get(), "SELECT 1"), "1");
        }
    }
}

// A statement with a typed criterion stops at its own time-out, shorter than
// the lock time-out: a wait for a lock in it ends first as a lock time-out,
// so the holder past the database's limits is ended as for any other wait,
// and the statement runs on the second wait.
TEST(ApplicationRole, ACriterionWaitingOnALockEndsTheAbandonedHolder)
{
    TestDatabase db(TestDatabase::Content::Demo);
    Conn admin(db.connect(), &PQfinish);
    exec(admin.get(), "ALTER DATABASE " + db.name() + " SET idle_in_transaction_session_timeout = '1s';"
                      "ALTER DATABASE " + db.name() + " SET lock_timeout = '1min'");
    Conn holder(db.connect("solicitante"), &PQfinish);
    exec(holder.get(), "SET idle_in_transaction_session_timeout = 0; BEGIN; SELECT pg_advisory_xact_lock(4242)");

    PGconn *buyer = db.connect("comprador");
    tavolin::db::setCriterionTimeout(std::chrono::seconds(4));
    tavolin::db::Connection connection(QStringLiteral("Data_Base"));
    connection.adopt(buyer);
    std::string outcome = "ran";
    const auto start = std::chrono::steady_clock::now();
    try {
        tavolin::db::Query q(QStringLiteral("Data_Base"));
        q.carryCriterion();
        q.sql().setText(QStringLiteral("select pg_advisory_xact_lock(4242)"));
        q.open();
    } catch (const tavolin::db::DatabaseError &e) {
        outcome = e.sqlState().toStdString();
    }
    const auto took = std::chrono::steady_clock::now() - start;
    tavolin::db::setCriterionTimeout(tavolin::db::kDefaultCriterionTimeout);
    connection.detach();
    PQfinish(buyer);
    EXPECT_EQ(outcome, "ran");
    EXPECT_LT(took, std::chrono::seconds(4));
    EXPECT_NE(PQresultStatus(Result(PQexec(holder.get(), "SELECT 1"), &PQclear).get()), PGRES_TUPLES_OK);
}
