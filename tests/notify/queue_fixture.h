#pragma once
// The demo database behind "Data_Base", logged in as the buyer, the prompts
// answered from a script, and a folder for the files the tests attach.

#include "../framework/test_app.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include "platform/db/connection.h"
#include "platform/ui/prompt.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class Fila : public ::testing::Test {
protected:
    tavolin::test::TestDatabase database{tavolin::test::TestDatabase::Content::Demo};
    PGconn *session = database.connect("comprador");
    tavolin::db::Connection connection{QStringLiteral("Data_Base")};
    tavolin::test::ScriptedPromptsScope prompts;
    QTemporaryDir pasta;

    Fila()
    {
        testApp();
        connection.adopt(session);
        tavolin::test::exec(session, "SELECT pkg_norva.set_empresa(1)");
    }
    ~Fila() override
    {
        connection.closeDatasets();
        connection.detach();
        PQfinish(session);
    }

    std::string valor(const std::string &sql) { return tavolin::test::scalar(session, sql); }
    int contagem(const std::string &sql) { return std::stoi(valor(sql)); }

    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }

    QStringList mensagens() const { return prompts->texts(); }
};
