/*
 * Loads the module with dlopen and resolves its three exports in the constructor, so a constructed
 * object has all of them until its destructor unloads the library.
 */
#include "module_library.h"

#include <dlfcn.h>

ModuleLibrary::ModuleLibrary(const QString &path) : path_(path)
{
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw HostError("Could not load the module " + path.toStdString() + ": " + dlerror(), 2);
    DBSync = reinterpret_cast<DBSyncFn>(symbol("DBSync"));
    Ex_F_CotacaoCompra = reinterpret_cast<ExFormFn>(symbol("Ex_F_CotacaoCompra"));
    LibExit = reinterpret_cast<LibExitFn>(symbol("LibExit"));
}

ModuleLibrary::~ModuleLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void *ModuleLibrary::symbol(const char *name) const
{
    dlerror();
    void *s = dlsym(handle_, name);
    if (!s) {
        // Closed here because symbol runs inside the constructor, whose failure skips the
        // destructor.
        dlclose(handle_);
        throw HostError("The module " + path_.toStdString() + " has no export " + name, 2);
    }
    return s;
}
