#pragma once
// The statements of the list filter and of the list's title sort. The
// criterion is SQL the user built or typed in the filter dialog; values the
// dialog asked for arrive here already as literals.

#include <QString>
#include <QStringList>

namespace tavolin::db {
class SqlLines;
}

namespace tavolin::framework {

// The order list as the list form keeps it: comma text of items, each a
// field name, followed by " desc" for a descending order.
QStringList lerCommaText(const QString &texto);
QString escreveCommaText(const QStringList &itens);
// The order items as an ORDER BY list: names quoted, the direction outside.
QString ordemSql(const QStringList &itens);

// "(criterion) AND (extra)", either alone in parentheses, or "".
QString condicaoFiltro(const QString &criterio, const QString &extra);

struct ComandoFiltro {
    QString teste;     // returns no row; the server still checks it
    QString resultado; // the base statement filtered and ordered
};
ComandoFiltro montaComandoFiltro(const QString &base, const QString &condicao, const QStringList &ordem);

// The title sort of the lists and of the word search: what follows the last
// ORDER BY marker becomes the column's order; a statement without the marker
// is wrapped first, so the caller's own text (a "where" inside a sub-query,
// a window's "over (order by ...)", a "--" comment) is never cut. With a
// direction, a second click on the same title sorts descending.
void ordenaLista(db::SqlLines &sql, const QString &campo, bool comDirecao);

} // namespace tavolin::framework
