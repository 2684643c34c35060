#include "framework/Direitos.h"

#include "platform/db/query.h"
#include "runtime/module_names.h"

Direitos LeDireitos()
{
    tavolin::db::Query q(tavolin::runtime::kDataBase);
    q.sql().setText(QStringLiteral("SELECT coalesce(pkg_norva.get_no_insert(), 0) AS no_insert, "
                                   "coalesce(pkg_norva.get_no_update(), 0) AS no_update, "
                                   "coalesce(pkg_norva.get_no_delete(), 0) AS no_delete"));
    q.open();
    return {q.fieldByName("no_insert").asInteger() == 1, q.fieldByName("no_update").asInteger() == 1,
            q.fieldByName("no_delete").asInteger() == 1};
}
