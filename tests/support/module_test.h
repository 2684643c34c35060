#pragma once
// The module inside a host: a demo database, the host's session on it (the
// buyer, company 1) and the dialogs answered from a script. Tests that use
// it link the shared library itself, as the host loads it.

#include "frame/TF_Erro.h"
#include "platform/ui/guard.h"
#include "runtime/TDataModule_Library.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

extern "C" {
void DBSync(void *, PGconn *, void *);
void Ex_F_CotacaoCompra(void *, bool);
}

namespace tavolin::test {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// Handles the module's errors for one scope: the handler often refers to a
// test's locals, so the previous one is put back however the test ends.
class ExceptionHandlerScope {
public:
    explicit ExceptionHandlerScope(ui::ExceptionHandler handler)
        : previous_(ui::setExceptionHandler(std::move(handler)))
    {
    }
    ~ExceptionHandlerScope() { ui::setExceptionHandler(std::move(previous_)); }
    ExceptionHandlerScope(const ExceptionHandlerScope &) = delete;
    ExceptionHandlerScope &operator=(const ExceptionHandlerScope &) = delete;

private:
    ui::ExceptionHandler previous_;
};

class ModuleTest : public ::testing::Test {
protected:
    TestDatabase db{TestDatabase::Content::Demo};
    Conn host{db.connect("comprador"), &PQfinish};
    ScriptedPromptsScope prompts;

    ModuleTest()
    {
        exec(host.get(), "SELECT pkg_norva.set_empresa(1)");
        // An unexpected error opens the modal error form, which no test
        // closes: fail with its text instead of waiting for the time-out.
        // A form a test closes itself is gone by the next look.
        QObject::connect(&errorFormWatch_, &QTimer::timeout, [this] {
            const bool shown = F_Erro && QApplication::activeModalWidget() == F_Erro;
            if (shown && errorFormSeen_) {
                ADD_FAILURE() << "error form shown: " << F_Erro->Memo1->toPlainText().toStdString();
                F_Erro->close();
            }
            errorFormSeen_ = shown && !errorFormSeen_;
        });
        errorFormWatch_.start(200);
    }
    ~ModuleTest() override
    {
        db::Connection &database = runtime::DataModule_Library->Database1;
        database.closeDatasets();
        database.detach();
    }

private:
    QTimer errorFormWatch_;
    bool errorFormSeen_ = false;
};

} // namespace tavolin::test
