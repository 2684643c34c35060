#pragma once
// The module's data module: the one connection "Data_Base" every query of the
// module runs on, the language dispatcher of the translated screens, and the
// translations of the grid's built-in texts.

#include "platform/db/connection.h"
#include "platform/ui/translation.h"
#include "runtime/Localizer.h"
#include "runtime/module_names.h"

#include <QObject>

#include <optional>

namespace tavolin::runtime {

class TDataModule_Library : public QObject {
public:
    TDataModule_Library();

    db::Connection Database1{kDataBase};
    ui::TranslationDispatcher &siLangDispatcher_Main = ui::TranslationDispatcher::instance();
    Localizer cxLocalizer;

    // Makes the company current for the session's later statements.
    void SetEmpresa(double codigoEmpresa);
    // Tells the server the session's language, in which it words the
    // refusals the user reads. The host's LANGUAGE row is deleted once
    // read, so the session keeps the language as a setting of its own.
    static void InformaIdioma(const db::Connection &connection);

private:
    void DataModuleCreate();
    // Runs only when Database1 logs in by itself, never for an adopted handle.
    void Database1AfterConnect(db::Connection &connection);
    // Sets a session that replaced a lost one up as the host and SetEmpresa
    // had set the lost one: role, date and number settings, language, company.
    void Database1AfterReconnect(db::Connection &connection);
    void setUpSession(db::Connection &connection, double company);

    // The company SetEmpresa made current; until then the host's.
    std::optional<double> empresaSessao_;
};

extern TDataModule_Library *DataModule_Library;

} // namespace tavolin::runtime
