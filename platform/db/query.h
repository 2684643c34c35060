#pragma once
// The dataset the module's screens stand on: a statement held as lines with
// ":name" parameters, the records it returned with a current record, edits
// held in memory until written by the update statements, and the events the
// screens hang their behaviour on.
//
// Include style: headers of this layer are included by their path from the
// source root, e.g. #include "platform/db/query.h" (target tavolin_db).

#include "connection.h"
#include "criterion.h"
#include "database_error.h"
#include "dataset_observer.h"
#include "field.h"
#include "params.h"
#include "record_cache.h"
#include "sql_lines.h"
#include "sql_parser.h"
#include "transaction_guard.h"
#include "update_sql.h"
#include "value.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavolin::db {

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // text fields: the record's value starts with the one sought
};

class Query {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // A record kept to come back to; it stays valid while the record exists.
    struct Bookmark {
        int id = -1;
    };

    struct Events {
        std::function<void(Query &)> beforeOpen; // the place to set parameters
        std::function<void(Query &)> afterOpen;
        std::function<void(Query &)> onNewRecord;
        std::function<void(Query &)> beforePost; // throw to refuse the post
        std::function<void(Query &)> afterPost;
        std::function<void(Query &)> beforeDelete; // throw to refuse the delete
        std::function<void(Query &)> afterDelete;
        std::function<void(Query &)> afterScroll;
        std::function<void(Field &)> onFieldChange;
    };

    // Runs on the connection registered under this name (ignoring case).
    explicit Query(const QString &databaseName);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    const QString &databaseName() const { return databaseName_; }
    void setDatabaseName(const QString &databaseName);

    // Any change closes the query and re-reads the parameter names.
    SqlLines &sql() { return sql_; }
    const SqlLines &sql() const { return sql_; }
    Params &params() { return params_; }
    Param &paramByName(const QString &name) { return params_.byName(name); }
    void setUpdateSql(const UpdateSql &statements) { updateSql_ = statements; }

    // A statement that carries SQL typed by a user opens read-only: a write
    // it tries is refused by the server.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // A query that once held criterion text runs every statement, whatever
    // its text becomes, as a criterion statement (criterion.h).
    void carryCriterion() { carriesCriterion_ = true; }
    bool carriesCriterion() const { return carriesCriterion_; }
    // The criterion's text, for this query's statement only.
    QString criterionSql(const TypedCriterion &criterion);
    void open();
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    // Rows the statement changed; 0 for a statement of only comments.
    int execSQL();
    State state() const { return state_; }

    // Fields are made anew at each open: keep names, not references, across one.
    int fieldCount() const { return int(fields_.size()); }
    Field &field(int index);
    // Throws naming the field when there is none.
    Field &fieldByName(const QString &name);
    Field *findField(const QString &name);

    // Moving first posts a pending edit, as the screens expect.
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int position);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return records_.size() == 0; }
    int recordCount() const { return records_.size(); }
    // The current record's position from 0; -1 when there is none.
    int recNo() const { return isEmpty() && state_ != State::Insert ? -1 : position_; }
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    void gotoBookmark(const Bookmark &bookmark);
    // Fields separated by ";", one value each; moves there when found.
    bool locate(const QString &fields, const std::vector<Value> &values, LocateOptions options = {});

    // On an empty query, edit inserts.
    void edit();
    // A new record before the current one.
    void insert();
    void append();
    void post();
    void cancel();
    void remove();

    // Cached updates: written by applyUpdates, which keeps them (a rolled-back
    // transaction can apply them again) until commitUpdates.
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    // Inside the caller's transaction, or in one of its own when none is active.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    // Overwrites the current record with values read again (one per field).
    void refreshRow(const Record &values);

    // While one lives, the fields set in the record being edited reach the
    // grids as one change of the record, when the last one goes.
    class ChangeBatch {
    public:
        explicit ChangeBatch(Query &query) : query_(query) { ++query_.batches_; }
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch &) = delete;
        ChangeBatch &operator=(const ChangeBatch &) = delete;

    private:
        Query &query_;
    };

    Events events;

    // Rows as a grid shows them: the record being inserted counts.
    int rowCount() const;
    int currentRow() const { return position_; }
    Value rowValue(int row, int column) const;
    // The cell's text as the server sent it, while the row stands as read
    // and the cell is not Null; a grid shows most cells straight from it.
    std::optional<std::string_view> rowServerText(int row, int column) const;
    void addObserver(DatasetObserver *observer);
    void removeObserver(DatasetObserver *observer);

private:
    friend class Field;

    QString databaseName_;
    SqlLines sql_;
    ParsedSql parsed_;
    Params params_;
    std::optional<UpdateSql> updateSql_;
    Connection *connection_ = nullptr; // while open
    RecordCache records_;
    std::vector<std::unique_ptr<Field>> fields_;
    State state_ = State::Inactive;
    int position_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    Record buffer_; // the record being edited or inserted
    bool modified_ = false;
    int batches_ = 0;           // ChangeBatch objects alive
    bool batchChanged_ = false; // a field changed while one lived
    bool readOnly_ = false;
    bool carriesCriterion_ = false;
    std::vector<DatasetObserver *> observers_;

    Connection &connection() const;
    void sqlChanged();
    void buildFields();
    void requireOpen() const;
    void requireRecord() const;
    void checkBrowseMode();
    void scrollTo(int position);
    void startInsert(int position);
    void setFieldValue(int column, const Value &value);
    Value currentValue(int column) const;
    Value currentOriginal(int column) const;
    bool matches(int position, const std::vector<Field *> &fields, const std::vector<Value> &values,
                 LocateOptions options) const;
    void applyChange(const RecordCache::Change &change, const std::vector<ParsedSql> &statements);
    // The stale-row check (stale_row.cpp).
    void lockUnchangedRow(const RecordCache::Change &change);
    void stampRowVersion(const RecordCache::Change &change);
    BoundValues bindRecord(const ParsedSql &sql, const RecordCache::Change &change);
    void fire(const std::function<void(Query &)> &event);
    ResultPtr run(Connection &connection);
    template <typename F> void notify(F call)
    {
        for (DatasetObserver *o : observers_)
            call(o);
    }
};

} // namespace tavolin::db
