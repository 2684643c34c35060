// Statements derived from a TableWrite declaration.
#include "update_sql.h"

#include "database_error.h"

#include <QRegularExpression>

namespace tavolin::db {

const QString &plainSqlName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("'%1' is not a plain SQL name").arg(name));
    return name;
}

namespace {

class Derivation {
public:
    explicit Derivation(const TableWrite &w) : w_(w)
    {
        for (auto it = w.values.cbegin(); it != w.values.cend(); ++it)
            if (!w.insertColumns.contains(it.key()) && !w.modifyColumns.contains(it.key()))
                throw DatabaseError(QStringLiteral("a value for %1, which %2 does not write").arg(it.key(), w.table));
        const bool oneComment = w.tag.size() >= 4 && w.tag.startsWith(QLatin1String("/*")) &&
                                w.tag.indexOf(QLatin1String("*/")) == w.tag.size() - 2;
        if (!w.tag.isEmpty() && !oneComment)
            throw DatabaseError(QStringLiteral("the tag of %1 is not one comment").arg(w.table));
    }

    QString insert() const
    {
        if (w_.insertColumns.isEmpty())
            return QStringLiteral("/* rows are not added here */");
        QStringList columns, values;
        for (const QString &c : w_.insertColumns) {
            columns << plainSqlName(c);
            values << valueOf(c);
        }
        return head(QStringLiteral("insert"), QStringLiteral("into ")) + QStringLiteral("\n  (") +
               columns.join(QStringLiteral(", ")) + QStringLiteral(")\nvalues\n  (") +
               values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    QString modify() const
    {
        if (w_.modifyColumns.isEmpty())
            return QStringLiteral("/* rows are not changed here */");
        QStringList sets;
        for (const QString &c : w_.modifyColumns)
            sets << plainSqlName(c) + QStringLiteral(" = ") + valueOf(c);
        return head(QStringLiteral("update"), QString()) + QStringLiteral("\n   set ") +
               sets.join(QStringLiteral(",\n       ")) + byOldKey();
    }

    // "select /*tag*/ 1 where R(:OLD_k1, ..., :OLD_ROW_VERSION)": no row when
    // the routine deleted none, which the dataset takes for a stale row.
    QString remove() const
    {
        if (w_.deleteRoutine.isEmpty())
            return QStringLiteral("/* rows are not deleted here */");
        QStringList arguments;
        for (const QString &k : keyFields())
            arguments << QStringLiteral(":OLD_") + plainSqlName(k);
        arguments << QStringLiteral(":OLD_") + StaleRowCheck{}.versionField;
        const QString tag = w_.tag.isEmpty() ? QString() : w_.tag + QLatin1Char(' ');
        return QStringLiteral("select ") + tag + QStringLiteral("1 where ") + plainSqlName(w_.deleteRoutine) +
               QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    std::optional<StaleRowCheck> staleCheck() const
    {
        if (w_.modifyColumns.isEmpty() && w_.deleteRoutine.isEmpty())
            return std::nullopt;
        return StaleRowCheck{w_.table, w_.keyFields};
    }

private:
    const TableWrite &w_;

    QString valueOf(const QString &column) const { return w_.values.value(column, QLatin1Char(':') + column); }

    // "insert /*tag*/ into T", "update /*tag*/ T", "delete /*tag*/ from T".
    QString head(const QString &verb, const QString &preposition) const
    {
        const QString tag = w_.tag.isEmpty() ? QString() : QLatin1Char(' ') + w_.tag;
        return verb + tag + QLatin1Char(' ') + preposition + plainSqlName(w_.table);
    }

    const QStringList &keyFields() const
    {
        if (w_.keyFields.isEmpty())
            throw DatabaseError(QStringLiteral("the writes of %1 name no key").arg(w_.table));
        return w_.keyFields;
    }

    QString byOldKey() const
    {
        QStringList keys;
        for (const QString &k : keyFields())
            keys << plainSqlName(k) + QStringLiteral(" = :OLD_") + k;
        return QStringLiteral("\n where ") + keys.join(QStringLiteral("\n   and "));
    }
};

} // namespace

UpdateSql TableWrite::statements() const
{
    const Derivation d(*this);
    return {d.insert(), d.modify(), d.remove(), d.staleCheck()};
}

} // namespace tavolin::db
