#pragma once
// The parameters of a statement, one per name however often the name occurs.
// A parameter nobody set is refused at run time, which is not the same as
// one set to Null: forgetting a value must not quietly select nothing.

#include "value.h"

#include <libpq-fe.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace tavolin::db {

class Param {
public:
    explicit Param(const QString &name) : name_(name) {}

    const QString &name() const { return name_; }
    DataType type() const { return type_; }
    const Value &value() const { return value_; }
    bool isAssigned() const { return assigned_; }
    bool isNull() const { return value_.isNull(); }

    // Takes the value's type; a Null keeps the type already given.
    void setValue(const Value &value);
    // Converts to the given type; the error names the parameter.
    void setValue(DataType type, const Value &value);
    void clear() { setValue(Value()); }

private:
    QString name_;
    DataType type_ = DataType::Null;
    Value value_;
    bool assigned_ = false;
};

// What a query keeps of a parameter to put it back after changing its SQL.
struct SavedParam {
    Value value;
    QString name;
    DataType type;
};

// Values in the form libpq takes them ($1..$n); the arrays point into storage.
struct BoundValues {
    std::deque<QByteArray> storage; // a deque never moves what it holds
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;

    // Text in canonical form; bytes in binary; empty text as NULL.
    void add(const Value &value);
    int count() const { return int(values.size()); }
};

class Params {
public:
    // Rebuilds the list for new names, keeping the values of names that stay.
    void setNames(const QStringList &names);

    int count() const { return int(params_.size()); }
    Param &at(int index);
    const Param &at(int index) const;
    Param *find(const QString &name);
    // Throws naming the parameter when there is none of that name.
    Param &byName(const QString &name);

    std::vector<SavedParam> save() const;
    // Sets the parameters whose names are present; others are skipped.
    void restore(const std::vector<SavedParam> &saved);

    // Throws naming the first parameter left unset.
    BoundValues bind() const;

private:
    std::vector<Param> params_;
};

} // namespace tavolin::db
