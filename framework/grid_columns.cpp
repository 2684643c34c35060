#include "framework/grid_columns.h"

#include "platform/db/query.h"

namespace tavolin::framework {

void mostraColunas(db::Query &query, std::initializer_list<ColunaGrade> colunas)
{
    for (int i = 0; i < query.fieldCount(); ++i)
        query.field(i).setVisible(false);
    for (const auto &[campo, titulo] : colunas) {
        db::Field &f = query.fieldByName(QLatin1String(campo));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromUtf8(titulo));
    }
}

void formataValores(db::Query &query, std::initializer_list<const char *> campos)
{
    for (const char *campo : campos)
        query.fieldByName(QLatin1String(campo)).setDisplayFormat(2, true);
}

} // namespace tavolin::framework
