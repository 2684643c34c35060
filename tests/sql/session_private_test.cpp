// Session-private tables: each session sees and changes only its own rows.
#include "test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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
    // The ended backend leaves pg_stat_activity a moment after its client
    // went: purge until its rows are gone.
    std::string left;
    for (int attempt = 0; attempt < 500 && left != "0"; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        exec(a.get(), "SELECT norva.limpa_sessoes_encerradas()");
        left = scalar(a.get(), "SELECT count(*) FROM norva_privado.clausula_in");
    }
    EXPECT_EQ(left, "0");
}

// The clean-up, run by a session whose time zone differs or which put a
// temporary view in the way of the catalogue, leaves the rows of a live
// session where they are.
TEST(SessionPrivate, TheCleanUpKeepsTheRowsOfLiveSessions)
{
    TestDatabase db;
    auto live = connect(db);
    exec(live.get(), "SET TimeZone = 'America/Fortaleza'");
    exec(live.get(), "INSERT INTO norva.clausula_in (chave, numero) VALUES (1, 1)");
    exec(live.get(), "INSERT INTO norva.norva_session (name, c_value) VALUES ('*BDE*LANGUAGE', '1')");
    for (const char *caller : {
             "SET TimeZone = 'Pacific/Kiritimati'",
             "SET TimeZone = 'UTC'",
             "CREATE TEMP VIEW pg_stat_activity AS"
             " SELECT pid, backend_start FROM pg_catalog.pg_stat_activity WHERE pid = pg_backend_pid()",
         }) {
        auto cleaner = connect(db);
        exec(cleaner.get(), caller);
        exec(cleaner.get(), "SELECT norva.limpa_sessoes_encerradas()");
        EXPECT_EQ(scalar(live.get(), "SELECT count(*) FROM norva.clausula_in"), "1") << caller;
        EXPECT_EQ(scalar(live.get(), "SELECT count(*) FROM norva.norva_session"), "1") << caller;
    }
}

// A temporary view cannot make a session take another key (that of an ended
// session whose pid it reuses).
TEST(SessionPrivate, ATemporaryViewCannotForgeTheSessionKey)
{
    TestDatabase db;
    auto a = connect(db);
    const std::string key = scalar(a.get(), "SELECT norva.chave_sessao()");
    exec(a.get(), "CREATE TEMP VIEW pg_stat_activity AS"
                  " SELECT pg_backend_pid() AS pid, timestamptz '2000-01-01' AS backend_start");
    exec(a.get(), "SELECT set_config('norva.chave_sessao', '', false)");
    EXPECT_EQ(scalar(a.get(), "SELECT norva.chave_sessao()"), key);
}

// Every function that runs with its owner's rights looks in the catalogue
// first and at temporary objects last.
TEST(SessionPrivate, OwnerRightsFunctionsFixTheirSearchPath)
{
    TestDatabase db;
    auto a = connect(db);
    EXPECT_NE(scalar(a.get(), "SELECT count(*) FROM pg_proc WHERE prosecdef"), "0");
    EXPECT_EQ(scalar(a.get(), "SELECT string_agg(p.oid::regprocedure::text, ', ') FROM pg_proc p"
                              " WHERE p.prosecdef"
                              "   AND NOT coalesce(p.proconfig @> ARRAY['search_path=pg_catalog, pg_temp'], false)"
                              "   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass"
                              "                      AND d.objid = p.oid AND d.deptype = 'e')"),
              "");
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
    // The clean-up deletes every session's rows: its owner's alone.
    r.reset(PQexec(u.get(), "SELECT norva.limpa_sessoes_encerradas()"));
    EXPECT_STREQ(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "42501");
    exec(u.get(), "RESET ROLE");
    r.reset(PQexec(u.get(), "SELECT norva.limpa_sessoes_encerradas()"));
    EXPECT_STREQ(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "42501");
    u.reset();
    exec(a.get(), "DROP OWNED BY " + user + "; DROP ROLE " + user);
}
