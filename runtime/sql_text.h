#pragma once
// Text operations on SQL statements that the global routines and the screens
// share: optional blocks switched on and off, identifier checks.

#include <QString>
#include <QStringList>

namespace tavolin::runtime {

// Replaces every occurrence, left to right, case-sensitive; the inserted text
// is not searched again; an empty old text changes nothing.
QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText);

// Switches the named optional blocks of a statement. An active block M runs
// from "/*M(I)*/" to "/*M(F)*/"; a removed one from "/*M(R)" to "M(R)*/", a
// comment whose ":" are doubled so that no parameter is found in it.
QString AlternaBlocosSQLTexto(const QString &sql, const QStringList &names, bool activate);

// Table, column and sequence names reach SQL as text: they must be plain
// (optionally schema-qualified) identifiers. Throws naming the argument.
void checkIdentifier(const QString &name, const char *what);

} // namespace tavolin::runtime
