#pragma once
// A database of the test's own behind "Data_Base", a small item table, the
// prompts answered from a script and the errors the guard caught.

#include "../framework/test_app.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// The ids of the rows the query holds, in its order.
inline QString ids(tavolin::db::Query &q)
{
    QStringList lista;
    for (q.first(); !q.eof(); q.next())
        lista << q.fieldByName("id").asString();
    q.first();
    return lista.join(',');
}

class Banco : public ::testing::Test {
protected:
    tavolin::test::TestDatabase database;
    PGconn *session = database.connect();
    tavolin::db::Connection connection{QStringLiteral("Data_Base")};
    tavolin::test::ScriptedPromptsScope prompts;
    QStringList erros;

    Banco()
    {
        testApp();
        connection.adopt(session);
        tavolin::test::exec(session, "CREATE TABLE item (id integer PRIMARY KEY, nome text, valor numeric(12,2), "
                                     "data date, grupo integer)");
        tavolin::test::exec(session, "INSERT INTO item VALUES (1, 'Parafuso', 10.50, '2024-02-01', 1), "
                                     "(2, 'Porca', 9, '2024-02-15', 1), (3, 'O''BRIEN', 100, '2024-03-01', 2), "
                                     "(4, 'arruela', 2.25, '2024-02-29', 2), (5, NULL, 1, NULL, 2)");
        tavolin::ui::setExceptionHandler([this](std::exception_ptr e) { erros << tavolin::ui::exceptionText(e); });
    }
    ~Banco() override
    {
        tavolin::ui::setExceptionHandler({});
        connection.closeDatasets();
        connection.detach();
        PQfinish(session);
    }

    // What was shown, without the input boxes.
    QStringList mensagens() const { return tavolin::test::messagesShown(*prompts); }
    std::string valor(const std::string &sql) { return tavolin::test::scalar(session, sql); }
};
