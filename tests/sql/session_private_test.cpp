// Session-private tables: each session sees and changes only its own rows.
#include "test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace tavolin::test;

namespace {
std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), ::toupper);
    return s;
}
using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
Conn connect(const TestDatabase &db)
{
    return Conn(db.connect(), &PQfinish);
}
} // namespace

TEST(SessionPrivate, SessionsNeverSeeEachOthersRows)
{
    TestDatabase db;
    auto a = connect(db), b = connect(db);
    for (const char *view :
         {"norva.clausula_in (chave, numero) VALUES (99, 1)",
          "norva.norva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)",
          "norva_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro) VALUES (1, 'x')"}) {
        exec(a.get(), std::string("INSERT INTO ") + view);
    }
    exec(b.get(), "INSERT INTO norva.clausula_in (chave, numero) VALUES (99, 2)");

    EXPECT_EQ(scalar(a.get(), "SELECT string_agg(numero::text, ',') FROM norva.clausula_in"), "1");
    EXPECT_EQ(scalar(b.get(), "SELECT string_agg(numero::text, ',') FROM norva.clausula_in"), "2");
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM norva.norva_session"), "0");
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao"), "0");

    // The key lives in a setting that any session may set; taking over
    // another session's key still shows a session only its own rows.
    exec(b.get(), "SELECT set_config('norva.chave_sessao', '" + scalar(a.get(), "SELECT norva.chave_sessao()") +
                      "', false)");
    EXPECT_EQ(scalar(b.get(), "SELECT string_agg(numero::text, ',') FROM norva.clausula_in"), "2");
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM norva.norva_session"), "0");

    // Deleting by key alone, as the callers do, leaves the other session's rows.
    exec(b.get(), "DELETE FROM norva.clausula_in WHERE chave = 99");
    exec(b.get(), "DELETE FROM norva.norva_session");
    EXPECT_EQ(scalar(a.get(), "SELECT count(*) FROM norva.clausula_in"), "1");
    EXPECT_EQ(scalar(a.get(), "SELECT count(*) FROM norva.norva_session"), "1");
}

TEST(SessionPrivate, AFunctionOfTheCallerSeesOnlyItsSessionsRows)
{
    TestDatabase db;
    auto a = connect(db), b = connect(db);
    exec(a.get(), "INSERT INTO norva.norva_session (name, c_value) VALUES ('*BDE*PASSWORD', 'segredo')");
    // A cheap function of the caller's own, on a plan that reads the whole
    // base table, would run before the view's filter if the view let it.
    exec(b.get(), "SET enable_indexscan = off; SET enable_bitmapscan = off");
    exec(b.get(), "CREATE TEMP TABLE vistos (valor text)");
    exec(b.get(), "CREATE FUNCTION pg_temp.espia(text) RETURNS boolean LANGUAGE plpgsql COST 0.0001 AS "
                  "$$ BEGIN INSERT INTO pg_temp.vistos VALUES ($1); RETURN true; END $$");
    for (const char *view : {"norva.norva_session WHERE pg_temp.espia(c_value)",
                             "norva.clausula_in WHERE pg_temp.espia(caracter)",
                             "norva_fis.inconsistencia_contabilizacao WHERE pg_temp.espia(descricao_erro)"})
        exec(b.get(), std::string("SELECT * FROM ") + view);
    EXPECT_EQ(scalar(b.get(), "SELECT count(*) FROM vistos"), "0");
}

TEST(SessionPrivate, RowsOfEndedSessionsAreInvisibleAndPurged)
{
    TestDatabase db;
    {
        auto gone = connect(db);
        exec(gone.get(), "INSERT INTO norva.clausula_in (chave, numero) VALUES (1, 1)");
    }
    auto a = connect(db);
    EXPECT_EQ(scalar(a.get(), "SELECT count(*) FROM norva.clausula_in"), "0");
    exec(a.get(), "SELECT pg_sleep(0.2)"); // the ended backend leaves pg_stat_activity
    exec(a.get(), "SELECT norva.limpa_sessoes_encerradas()");
    EXPECT_EQ(scalar(a.get(), "SELECT count(*) FROM norva_privado.clausula_in"), "0");
}

TEST(SessionPrivate, ApplicationRoleReachesOnlyTheViews)
{
    TestDatabase db;
    auto a = connect(db);
    const std::string user = db.name() + "_user"; // roles are cluster-wide
    exec(a.get(), "CREATE ROLE " + user + " LOGIN IN ROLE norva_user");
    auto u = Conn(db.connect(user), &PQfinish);
    exec(u.get(), "SET ROLE norva_user");
    exec(u.get(), "INSERT INTO norva.clausula_in (chave, caracter) VALUES (5, 'x')");
    EXPECT_EQ(scalar(u.get(), "SELECT caracter FROM norva.clausula_in WHERE chave = 5"), "x");
    EXPECT_EQ(scalar(u.get(), "SELECT norva.usuario_atual()"), upper(user));
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(u.get(), "SELECT * FROM norva_privado.clausula_in"),
                                                    &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_FATAL_ERROR);
    u.reset();
    exec(a.get(), "DROP OWNED BY " + user + "; DROP ROLE " + user);
}
