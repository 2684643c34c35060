#pragma once

#include "host_error.h"

#include <QString>
#include <libpq-fe.h>

// The module library and its three exports. A missing library or export is
// a HostError with exit code 2.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const QString &path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    using DBSyncFn = void (*)(void *, PGconn *, void *);
    using ExFormFn = void (*)(void *, bool);
    using LibExitFn = void (*)();

    DBSyncFn DBSync = nullptr;
    ExFormFn Ex_F_CotacaoCompra = nullptr;
    LibExitFn LibExit = nullptr;

private:
    void *symbol(const char *name) const;

    void *handle_ = nullptr;
    QString path_;
};
