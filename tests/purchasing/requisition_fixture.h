#pragma once
// The demo database behind "Data_Base", logged in as the buyer in company 1,
// the dialogs answered from a script, and a requisition list to work on.

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/requisitions/list/RequisitionListData.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class RequisitionDb : public ::testing::Test {
protected:
    tavolin::test::TestDatabase database{tavolin::test::TestDatabase::Content::Demo};
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin{database.connect(), &PQfinish};
    PGconn *session = database.connect("comprador");
    tavolin::db::Connection connection{QStringLiteral("Data_Base")};
    tavolin::test::ScriptedPromptsScope prompts;
    tavolin::purchasing::RequisitionListData lista;

    RequisitionDb()
    {
        tavolin::test::exec(session, "SELECT pkg_norva.set_empresa(1)");
        connection.adopt(session);
    }
    ~RequisitionDb() override
    {
        connection.closeDatasets();
        connection.detach();
        PQfinish(session);
    }

    // Runs a statement as the database owner (fixture changes).
    void sql(const std::string &statement) { tavolin::test::exec(admin.get(), statement); }
    std::string valor(const std::string &statement) { return tavolin::test::scalar(admin.get(), statement); }

    // Runs an action; the text of the refusal it showed, or "" when it went through.
    std::string recusa(const std::function<void()> &acao)
    {
        prompts->clear();
        try {
            acao();
        } catch (const tavolin::ui::EAbort &) {
            const QStringList textos = prompts->texts();
            return textos.isEmpty() ? "(silent)" : textos.last().toStdString();
        }
        return "";
    }

    // The list of every situation of every company, open.
    tavolin::db::Query &todas()
    {
        tavolin::purchasing::Situacoes s;
        s.aguardando = s.aprovada = s.naoAprovada = s.emCompra = s.comprada = s.baixada = true;
        lista.defineFiltro(tavolin::db::Value(0), s);
        lista.Q_Solicitacao_Compra.close();
        lista.Q_Solicitacao_Compra.open();
        return lista.Q_Solicitacao_Compra;
    }
};
