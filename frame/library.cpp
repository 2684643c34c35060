#include "library.h"

#include "DEDadide/gbCobranca.h"
#include "frame/TF_Erro.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "runtime/TDataModule_Library.h"
#include "runtime/U_NORVA.h"
#include "services/UnidadesServico.h"

#include <QDialog>

#include <cstdlib>
#include <memory>
#include <utility>

namespace tavolin::frame {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

LibraryApplication &LibraryApplication::instance()
{
    static LibraryApplication application;
    return application;
}

void LibraryApplication::destroyAll()
{
    while (!owned_.empty()) {
        delete owned_.back().data();
        owned_.pop_back();
    }
}

Relogios &relogios()
{
    static Relogios clocks{runtime::DataHoraServidor, [] { return QDateTime::currentDateTime(); }};
    return clocks;
}

void CarregaBiblioteca()
{
    dedadide::RegistraBancos();
    services::InicializaUnidades();
    InicializaModulo();
}

void DescarregaBiblioteca()
{
    services::FinalizaUnidades();
}

void InicializaModulo()
{
    auto &app = LibraryApplication::instance();
    F_PesquisaGlobal = app.create<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = app.create<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = app.create<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = app.create<TF_PesquisaGlobal5Report>();
    F_Erro = app.create<TF_Erro>();
    runtime::DataModule_Library = app.create<runtime::TDataModule_Library>();
    FormatSettings::current().shortDateFormat = QStringLiteral("dd/MM/yyyy");
}

void DBSync(PGconn *handle)
{
    TF_Erro::install();
    db::Connection &database = runtime::DataModule_Library->Database1;
    database.closeDatasets();
    database.disconnect();
    database.adopt(handle);
    const QStringList params = runtime::LeParametrosSessao();
    database.detach();
    database.setParams(params);
    database.adopt(handle);
    runtime::TDataModule_Library::InformaIdioma(database);
    runtime::DataModule_Library->siLangDispatcher_Main.setLanguage(
        ui::languageFromText(database.param(runtime::kParamLanguage)));
}

namespace {

// Three hours either way, in whole milliseconds so that exactly 0.125 day passes.
bool relogiosCompativeis(const QDateTime &servidor, const QDateTime &local)
{
    constexpr qint64 limite = 3LL * 60 * 60 * 1000;
    return std::llabs(servidor.msecsTo(local)) <= limite;
}

} // namespace

void ExibeCotacaoCompra(QDialog *form, bool modal)
{
    // Owned before the clocks are read: a failure there frees the form.
    std::unique_ptr<QDialog> owned(form);
    const QDateTime servidor = relogios().servidor();
    const QDateTime local = relogios().local();
    if (!modal) {
        LibraryApplication::instance().adopt(owned.release());
        form->show();
        return;
    }
    if (!relogiosCompativeis(servidor, local)) {
        ui::showMessage(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                        ui::MessageKind::Warning);
        return;
    }
    form->exec();
}

void Ex_F_CotacaoCompra(bool modal)
{
    // The form clears F_CotacaoCompra when it goes, after a modal run or a failure.
    F_CotacaoCompra = new TF_CotacaoCompra();
    ExibeCotacaoCompra(F_CotacaoCompra, modal);
}

namespace {
// The global is cleared before the object goes, so nothing reaches a half-freed form.
template <class T> void libera(T *&global)
{
    delete std::exchange(global, nullptr);
}
} // namespace

void LibExit()
{
    // The error form goes with the rest: errors after this are only logged.
    ui::setExceptionHandler(nullptr);
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_Erro);
    libera(runtime::DataModule_Library);
    ui::TranslationDispatcher::instance().releaseQtTexts();
}

} // namespace tavolin::frame
