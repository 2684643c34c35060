#pragma once
// The screens write statements with ":name" parameters. The
// server takes "$n" placeholders, so the text is rewritten once, when it is
// set, and the values travel separately as bind parameters.

#include <QString>
#include <QStringList>

namespace tavolin::db {

struct ParsedSql {
    QString text;              // each ":name" replaced by "$n"
    QStringList names;         // one per parameter, in order of first use; n is the index + 1
    bool onlyComments = false; // nothing for the server to run
};

// Skips string literals (also E'' and dollar quoted), quoted identifiers,
// "--" and nested "/* */" comments; "::" is a cast. Names match ignoring
// case: the first spelling is kept.
ParsedSql parseSql(const QString &sql);

} // namespace tavolin::db
