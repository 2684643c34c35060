#pragma once
// A statement of the map's data classes run once on "Data_Base": set its
// parameters by name, then open or execute it.

#include "platform/db/query.h"
#include "runtime/module_names.h"

namespace quotation_map {

struct Comando {
    tavolin::db::Query q{tavolin::runtime::kDataBase};
    explicit Comando(const QString &sql) { q.sql().setText(sql); }
    Comando &com(const char *nome, const tavolin::db::Value &valor)
    {
        q.paramByName(QLatin1String(nome)).setValue(valor);
        return *this;
    }
    tavolin::db::Query &abre()
    {
        q.open();
        return q;
    }
    int executa() { return q.execSQL(); }
};

} // namespace quotation_map
