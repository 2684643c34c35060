#pragma once
// The module inside a host: a demo database, the host's session on it (the
// buyer, company 1) and the dialogs answered from a script. Tests that use
// it link the shared library itself, as the host loads it.

#include "frame/TDataModule_Library.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include <gtest/gtest.h>

#include <memory>

extern "C" {
void DBSync(void *, PGconn *, void *);
void Ex_F_CotacaoCompra(void *, bool);
}

namespace tavolin::test {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

class ModuleTest : public ::testing::Test {
protected:
    TestDatabase db{TestDatabase::Content::Demo};
    Conn host{db.connect("comprador"), &PQfinish};
    ScriptedPromptsScope prompts;

    ModuleTest() { exec(host.get(), "SELECT pkg_norva.set_empresa(1)"); }
    ~ModuleTest() override
    {
        db::Connection &database = frame::DataModule_Library->Database1;
        database.closeDatasets();
        database.detach();
    }
};

} // namespace tavolin::test
