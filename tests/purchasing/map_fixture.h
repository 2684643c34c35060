#pragma once
// The demo database behind "Data_Base" in the buyer's session (role and
// company as the host sets them up), an administrator's session to arrange
// and read rows, and the dialogs answered from a script.

#include "../framework/test_app.h"
#include "../report/qt_print.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/quotation_map/data/map_sql.h"
#include "runtime/module_names.h"
#include "scripted_prompts.h"
#include "test_database.h"
#include "test_process.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

class MapaBanco : public ::testing::Test {
protected:
    using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

    tavolin::test::TestDatabase db{tavolin::test::TestDatabase::Content::Demo};
    Conn admin{db.connect(), &PQfinish};
    PGconn *sessao = db.connect("comprador");
    tavolin::db::Connection connection{QString::fromLatin1(tavolin::runtime::kDataBase)};
    tavolin::test::ScriptedPromptsScope prompts;

    MapaBanco()
    {
        testApp();
        for (const char *sql :
             {"SET ROLE norva_user", "SELECT norva.set_nls_parameters()", "SELECT pkg_norva.set_empresa(1)"})
            tavolin::test::exec(sessao, sql);
        connection.adopt(sessao);
    }
    ~MapaBanco() override
    {
        connection.closeDatasets();
        connection.detach();
        PQfinish(sessao);
    }

    // What was shown, without the questions and file dialogs.
    QStringList mensagens() const { return tavolin::test::messagesShown(*prompts); }
    std::string valor(const std::string &sql) { return tavolin::test::scalar(admin.get(), sql); }
    void executa(const std::string &sql) { tavolin::test::exec(admin.get(), sql); }

    // Process 2031/numero of company 1, its quotation numbered 9000 +
    // numero, asking for 10 of each material (one requisition each).
    tavolin::purchasing::ProcessoMapa processo(int numero, std::initializer_list<int> materiais)
    {
        executa(tavolin::test::processoDeTeste(numero, materiais));
        return {2031, numero, 9000 + numero, 1};
    }

    // Participant n of the process as the map's column reads it, with the
    // map's header update and its stale-row check.
    void participante(tavolin::db::Query &q, const tavolin::purchasing::ProcessoMapa &p, int n)
    {
        q.close();
        q.sql().setText(quotation_map::sql::participante());
        q.setUpdateSql(quotation_map::sql::atualizaParticipante());
        q.paramByName("ordem").setValue(tavolin::db::Value(n));
        q.paramByName("ano_processo").setValue(tavolin::db::Value(p.anoProcesso));
        q.paramByName("numero_processo").setValue(tavolin::db::Value(p.numeroProcesso));
        q.open();
    }

    // "supplier:column" of the quotation's participants in column order.
    std::string colunas(const tavolin::purchasing::ProcessoMapa &p)
    {
        return valor(tavolin::test::colunasDaCotacao(p.idCotacaoCompra));
    }
};
