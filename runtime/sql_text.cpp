#include "sql_text.h"

#include <QRegularExpression>

#include <stdexcept>

namespace tavolin::runtime {

QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString out = text;
    return out.replace(oldText, newText, Qt::CaseSensitive);
}

namespace {

struct Markers {
    QString start, end;
};

Markers activeMarkers(const QString &name)
{
    return {"/*" + name + "(I)*/", "/*" + name + "(F)*/"};
}

Markers removedMarkers(const QString &name)
{
    return {"/*" + name + "(R)", name + "(R)*/"};
}

// Switches one block found between [start, end) markers; returns false when
// no complete block is left.
bool switchFirstBlock(QString &sql, const Markers &find, const Markers &write, bool activate)
{
    const qsizetype s = sql.indexOf(find.start);
    if (s < 0)
        return false;
    const qsizetype e = sql.indexOf(find.end, s + find.start.size());
    if (e < 0)
        return false;
    const qsizetype pieceEnd = e + find.end.size();
    QString piece = write.start + sql.mid(s + find.start.size(), e - s - find.start.size()) + write.end;
    if (activate)
        piece.replace(QStringLiteral("::"), QStringLiteral(":"));
    else
        piece.replace(QStringLiteral(":"), QStringLiteral("::"));
    sql = sql.left(s) + piece + sql.mid(pieceEnd);
    return true;
}

} // namespace

QString AlternaBlocosSQLTexto(const QString &sql, const QStringList &names, bool activate)
{
    QString out = sql;
    for (const QString &name : names) {
        const Markers find = activate ? removedMarkers(name) : activeMarkers(name);
        const Markers write = activate ? activeMarkers(name) : removedMarkers(name);
        while (switchFirstBlock(out, find, write, activate)) {
        }
    }
    return out;
}

void checkIdentifier(const QString &name, const char *what)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?")));
    if (!pattern.match(name).hasMatch())
        throw std::invalid_argument(std::string(what) + ": \"" + name.toStdString() + "\" is not a valid SQL name");
}

} // namespace tavolin::runtime
