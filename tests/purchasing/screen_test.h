#pragma once
// The module started as the host starts it, on the demo database, for the
// screens that no export reaches yet: the buyer in company 1, the dialogs
// answered from a script, unexpected errors collected, and a superuser
// session to arrange and read the data.

#include "../framework/test_app.h"
#include "frame/library.h"
#include "platform/ui/guard.h"
#include "runtime/TDataModule_Library.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace tavolin::test {

class ScreenTest : public ::testing::Test {
protected:
    using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

    TestDatabase db{TestDatabase::Content::Demo};
    Conn host{db.connect("comprador"), &PQfinish};
    Conn admin{db.connect(), &PQfinish};
    ScriptedPromptsScope prompts;
    QStringList erros;

    ScreenTest()
    {
        testApp();
        [[maybe_unused]] static const bool carregada = (frame::CarregaBiblioteca(), true);
        exec(host.get(), "SELECT pkg_norva.set_empresa(1)");
        frame::DBSync(host.get());
        ui::setExceptionHandler([this](std::exception_ptr e) { erros << ui::exceptionText(e); });
    }
    ~ScreenTest() override
    {
        ui::setExceptionHandler({});
        db::Connection &database = runtime::DataModule_Library->Database1;
        database.closeDatasets();
        database.detach();
    }

    std::string sql(const std::string &s) { return scalar(admin.get(), s); }
    void sqlExec(const std::string &s) { exec(admin.get(), s); }
    // What was shown, without the questions.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const auto &a : prompts->asked())
            if (a.kind != ui::MessageKind::Confirmation)
                textos << a.text;
        return textos;
    }
};

} // namespace tavolin::test
