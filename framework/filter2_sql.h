#pragma once
// The statements of the second-generation lists: the criteria rows of
// TF_FiltroGlobal2 written as the list's WHERE part, and the title sort by
// the marker lines. Field names come from the list's own fields and are
// written as quoted names; values become literals (texts with their quotes
// doubled, dates through TO_DATE, numbers with "."), never raw text.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavolin::db {
class SqlLines;
}

namespace tavolin::framework {

// The title sort's WHERE marker goes in before its ORDER BY part when the
// statement holds no WHERE marker (the list base), or when it held no ORDER
// BY marker (the record editor).
enum class MarcaWhere { SemWhere, SemOrderBy };
// Cuts the statement at its last ORDER BY marker line (line 0 does not
// count) and appends the marker and "ORDER BY" the quoted field, followed
// by the direction when one is given.
void ordenaPorMarcador(db::SqlLines &sql, const QString &campo, const QString &direcao, MarcaWhere regra);

// How a criterion's value is written: by the class of the field it names.
enum class ClasseCampo { Texto, Data, Numero };

// One row of the filter dialog.
struct Criterio {
    QString conector; // "E" or "OU"; ignored on the first row
    QString campo;
    QString operador; // one of operadoresFiltro()
    QString valor1;
    QString valor2;
};

// The twelve operators, in the order the dialog lists them.
const QStringList &operadoresFiltro();

struct LinhasFiltro {
    QStringList linhas; // the statement with the criteria as its WHERE part
    QStringList ordem;  // from the last ORDER BY marker line on, to follow them
};

// The list's statement with its earlier WHERE part (from the last WHERE
// marker line on) replaced by the criteria. classe gives the class of a
// field of the list, or nothing for a name that is not one. An unknown
// field or operator, a value that is not a date or not a number is refused
// with its message, and nothing is built.
LinhasFiltro montaFiltro(const QStringList &linhas, const std::vector<Criterio> &criterios,
                         const std::function<std::optional<ClasseCampo>(const QString &)> &classe);

} // namespace tavolin::framework
