#pragma once
// The records of an open query: the server's result kept as it came, read
// cell by cell, and a copy only of the records that were edited, inserted,
// deleted or refreshed, with their values as last read, so that the changes
// can be written, written again after a rollback, or undone.

#include "pg_result.h"
#include "value.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace tavolin::db {

// A date as the server writes it (ISO); invalid for any other text.
QDate parseDate(const char *s, int length);

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

using Record = std::vector<Value>;

class RecordCache {
public:
    struct Change {
        int id;
        UpdateStatus status;
        const Record *current;
        const Record *original; // as last read; Nulls for an inserted record
    };

    // A null result gives a cache without columns or records.
    void reset(ResultPtr result);
    const PGresult *result() const { return result_.get(); }
    int columnCount() const { return int(types_.size()); }
    DataType columnType(int column) const { return types_[size_t(column)]; }

    int size() const { return int(order_.size()); }
    // A record's identity, which survives insertions and deletions around it.
    int idAt(int position) const { return order_[size_t(position)]; }
    int positionOf(int id) const; // -1 when gone
    Value value(int position, int column) const;
    // The text the server sent for a record not copied, when not Null.
    std::optional<std::string_view> serverText(int position, int column) const;
    Value original(int position, int column) const;
    Record values(int position) const;
    UpdateStatus status(int position) const;

    void modify(int position, const Record &values);
    void insert(int position, const Record &values);
    void remove(int position);
    // New values as read again from the database: nothing to write.
    void refresh(int position, const Record &values);

    // A value the database gave a changed record while it was written (its
    // row version): part of the record as it now stands, not a change.
    void stamp(int id, int column, const Value &value);

    bool hasUpdates() const;
    // Deletions first, then changes and insertions, each in record order.
    std::vector<Change> updates() const;
    // The changes are in the database: they become the values as read.
    void commit();
    void cancel();

private:
    struct Copy {
        Record current;
        Record original;
        UpdateStatus status = UpdateStatus::Unmodified;
    };

    ResultPtr result_;
    std::vector<DataType> types_;
    std::vector<int> order_;
    // The order as of the last commit, kept from the first insertion or deletion on.
    std::optional<std::vector<int>> committedOrder_;
    std::map<int, Copy> copies_;
    int nextId_ = 0;

    const Copy *findCopy(int id) const;
    Copy &copyOf(int id);
    Value fetched(int id, int column) const;
    void keepCommittedOrder();
};

} // namespace tavolin::db
