/*
 * Keeps a statement's parameters while its SQL changes and turns them into the parallel arrays
 * libpq takes. New names rebuild the list, and values are carried over by name. Binding follows
 * the order of the names and stops at the first parameter without a value.
 */
#include "params.h"

#include "database_error.h"

namespace tavolin::db {

namespace {

constexpr Oid byteaOid = 17;

} // namespace

// Null also counts as assigned, so after clear() bind sends NULL instead of throwing.
void Param::setValue(const Value &value)
{
    value_ = value;
    if (!value.isNull())
        type_ = value.type();
    assigned_ = true;
}

void Param::setValue(DataType type, const Value &value)
{
    try {
        // A failed conversion throws before anything is stored, leaving the old value and type.
        value_ = value.convertedTo(type);
    } catch (const DatabaseError &e) {
        throw DatabaseError(QStringLiteral("parameter '%1': %2").arg(name_, e.message()));
    }
    type_ = type;
    assigned_ = true;
}

void BoundValues::add(const Value &value)
{
    // Only empty text becomes NULL; an empty Bytes value keeps a non-null pointer with length 0.
    const bool null = value.isNull() || (value.type() == DataType::Text && value.toString().isEmpty());
    const bool binary = value.type() == DataType::Bytes;
    storage.push_back(null ? QByteArray() : binary ? value.toBytes() : value.toString().toUtf8());
    lengths.push_back(int(storage.back().size()));
    formats.push_back(binary ? 1 : 0);
    // Type 0 lets the server infer the type from the statement.
    types.push_back(binary ? byteaOid : 0);
    values.push_back(null ? nullptr : storage.back().constData());
}

void Params::setNames(const QStringList &names)
{
    // Going from a, b to b, c keeps b's value, drops a and leaves c unassigned. References to the
    // old parameters become invalid.
    std::vector<SavedParam> saved = save();
    params_.clear();
    for (const QString &name : names)
        params_.emplace_back(name);
    restore(saved);
}

Param &Params::at(int index)
{
    if (index < 0 || index >= count())
        throw DatabaseError(QStringLiteral("parameter index %1 out of range (%2 parameters)").arg(index).arg(count()));
    return params_[size_t(index)];
}

const Param &Params::at(int index) const
{
    return const_cast<Params *>(this)->at(index);
}

Param *Params::find(const QString &name)
{
    for (Param &p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw DatabaseError(QStringLiteral("unknown parameter '%1'").arg(name));
}

std::vector<SavedParam> Params::save() const
{
    std::vector<SavedParam> saved;
    // Unassigned parameters are left out, so bind still refuses them after a restore.
    for (const Param &p : params_)
        if (p.isAssigned())
            saved.push_back({p.value(), p.name(), p.type()});
    return saved;
}

void Params::restore(const std::vector<SavedParam> &saved)
{
    for (const SavedParam &s : saved)
        if (Param *p = find(s.name))
            p->setValue(s.type, s.value);
}

BoundValues Params::bind() const
{
    BoundValues bound;
    for (const Param &p : params_) {
        if (!p.isAssigned())
            throw DatabaseError(QStringLiteral("parameter '%1' has no value").arg(p.name()));
        bound.add(p.value());
    }
    return bound;
}

} // namespace tavolin::db
