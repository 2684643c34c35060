#include "TDataModule_Library.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "runtime/installation_settings.h"

#include <QCoreApplication>
#include <QDir>

namespace tavolin::runtime {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

double companyParameter(const db::Connection &connection)
{
    bool ok = false;
    const double company = connection.param(kParamDefaultCompany).trimmed().toDouble(&ok);
    return ok ? company : 1;
}

void callSetEmpresa(const QString &databaseName, double company)
{
    db::Query q(databaseName);
    q.sql().setText(QStringLiteral("select pkg_norva.set_empresa(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setValue(db::Value(company));
    q.open();
}

} // namespace

TDataModule_Library::TDataModule_Library()
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setAfterConnect([this](db::Connection &c) { Database1AfterConnect(c); });
    Database1.setAfterReconnect([this](db::Connection &c) { Database1AfterReconnect(c); });
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    cxLocalizer.loadIfPresent(file, 1);
    // Seconds a statement with a typed criterion may run; none or 0 keeps the default.
    db::setCriterionTimeout(
        std::chrono::seconds(installationSetting(QStringLiteral("banco/tempo_limite_criterio")).toInt()));
}

void TDataModule_Library::Database1AfterConnect(db::Connection &connection)
{
    setUpSession(connection, companyParameter(connection));
}

void TDataModule_Library::Database1AfterReconnect(db::Connection &connection)
{
    setUpSession(connection, empresaSessao_.value_or(companyParameter(connection)));
}

void TDataModule_Library::setUpSession(db::Connection &connection, double company)
{
    connection.execute(QStringLiteral("SET ROLE norva_user"));
    connection.execute(QStringLiteral("SELECT norva.set_nls_parameters()"));
    InformaIdioma(connection);
    callSetEmpresa(connection.databaseName(), company);
}

void TDataModule_Library::InformaIdioma(const db::Connection &connection)
{
    db::Statement(connection.databaseName(),
                  QStringLiteral("select set_config('norva.idioma', coalesce(:idioma, ''), false)"),
                  {{"idioma", db::Value(connection.param(kParamLanguage))}})
        .first();
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    callSetEmpresa(Database1.databaseName(), codigoEmpresa);
    empresaSessao_ = codigoEmpresa;
}

} // namespace tavolin::runtime
