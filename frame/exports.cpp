// The C exports the host calls, and the library's load and unload steps.
// No exception leaves an export: failures go to the installed error handler.

#include "frame/library.h"
#include "platform/ui/guard.h"

#include <QApplication>

namespace {

// The module lives in the host's application; a host without one (a plain
// program loading the library) gets one made here.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tavolin";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

__attribute__((constructor)) void libraryLoaded()
{
    tavolin::ui::guarded([] {
        ensureApplication();
        tavolin::frame::CarregaBiblioteca();
    });
}

// The contract units give their counters back. Forms still alive (a modeless
// list, the multi-select search) go with the library; when the process is already past its application object there is
// nothing left to free them into.
__attribute__((destructor)) void libraryUnloaded()
{
    tavolin::frame::DescarregaBiblioteca();
    if (QCoreApplication::instance())
        tavolin::ui::guarded([] { tavolin::frame::LibraryApplication::instance().destroyAll(); });
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void DBSync(void *, PGconn *handle, void *)
{
    tavolin::ui::guarded([&] { tavolin::frame::DBSync(handle); });
}

__attribute__((visibility("default"))) void Ex_F_CotacaoCompra(void *, bool modal)
{
    tavolin::ui::guarded([&] { tavolin::frame::Ex_F_CotacaoCompra(modal); });
}

__attribute__((visibility("default"))) void LibExit()
{
    tavolin::ui::guarded([] { tavolin::frame::LibExit(); });
}

} // extern "C"
