#pragma once
// The SQL text the search and filter dialogs write. Typed values never reach
// a statement unquoted: texts become literals with their quotes doubled,
// column names come from the result set and are written as quoted names.

#include <QString>
#include <QStringList>

namespace tavolin::db {
class SqlLines;
}

namespace tavolin::framework {

extern const QString marcadorWhere;   // "/* Clausula WHERE */"
extern const QString marcadorOrderBy; // "/* Clausula ORDER BY */"

// "nome" with every double quote inside doubled.
QString aspasDuplas(const QString &nome);
// 'valor' with every single quote inside doubled.
QString literalTexto(const QString &valor);
// Without leading and trailing blanks and control characters.
QString aparaControles(const QString &texto);

// The last line after the first that is the marker and nothing else, or -1.
// The builders write each marker as a line of its own and refuse values
// with line breaks, so a marker's text inside a value is never taken for one.
int linhaMarcador(const QStringList &linhas, const QString &marcador);
// Refuses, with its message, a typed criterion value that holds a control
// character (a line break, a tab, ...).
void recusaControles(const QString &valor);

// Word search: the typed text upper-cased and trimmed, as a LIKE pattern.
enum class ModoPesquisa { Conteudo, IniciadoPor, FinalizadoPor };
QString padraoPesquisa(const QString &texto, ModoPesquisa modo);

// Field-operator-value search.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };
// The comparison part after the column: "LIKE '%v%' ", "= 'v' ", ...
QString Predicado(const QString &operador, const QString &valor);
// The WHERE line of a search on the column.
QString condicaoPesquisa(const QString &coluna, const QString &operador, const QString &valor, ModoCaixa modo);
// Puts the condition between the last WHERE marker line and the last ORDER
// BY marker line, in place of what stood there.
void trocaCondicao(db::SqlLines &sql, const QString &linhaWhere);
// Replaces what follows the last ORDER BY marker line with the column's sort.
void trocaOrdem(db::SqlLines &sql, const QString &campo);

} // namespace tavolin::framework
