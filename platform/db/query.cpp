/*
 * Runs a query's statement, holds its records from open to close and writes cached edits back
 * through the update statements. A change to the SQL closes the query and rebuilds its parameters,
 * keeping values by name. Opening binds the parameters, loads the records and makes one field per
 * column, then tells observers before the screen's afterOpen handler. Applying updates sends each
 * cached change to the statement for its kind, all under one transaction guard.
 */
#include "query.h"

#include <algorithm>

namespace tavolin::db {

namespace {

int displayWidthOf(const PGresult *result, int column, DataType type)
{
    // PostgreSQL adds 4 to a declared length and gives -1 when there is none: varchar(30) arrives
    // as 34 and yields 30, plain text yields 20.
    const int modifier = PQfmod(result, column);
    switch (type) {
    case DataType::Text:
        return modifier > 4 ? modifier - 4 : 20;
    case DataType::Numeric:
        // The precision sits above the low 16 bits: numeric(12,2) arrives as 786438, and less 4
        // and shifted it is 12, so the width is 14.
        return modifier > 4 ? ((modifier - 4) >> 16) + 2 : 15;
    case DataType::Integer:
        return 10;
    case DataType::Date:
        return 10;
    case DataType::DateTime:
        return 19;
    default:
        return 15;
    }
}

} // namespace

Query::Query(const QString &databaseName) : databaseName_(databaseName)
{
    sql_.setOnChange([this] { sqlChanged(); });
}

Query::~Query()
{
    close();
    notify([](DatasetObserver *o) { o->datasetDestroyed(); });
}

void Query::setDatabaseName(const QString &databaseName)
{
    close();
    databaseName_ = databaseName;
}

Connection &Query::connection() const
{
    Connection &c = Connection::byName(databaseName_);
    c.handle(); // throws when not connected
    return c;
}

// Closing comes first because the open records and fields belong to the old text.
void Query::sqlChanged()
{
    close();
    parsed_ = parseSql(sql_.text());
    params_.setNames(parsed_.names);
}

// Does nothing on an open query; close it first to run the statement again. If beforeOpen or the
// statement throws, the query stays inactive and unattached.
void Query::open()
{
    if (isOpen())
        return;
    fire(events.beforeOpen);
    Connection &c = connection();
    records_.reset(run(c));
    buildFields();
    connection_ = &c;
    c.attach(this);
    state_ = State::Browse;
    position_ = 0;
    bof_ = true;
    eof_ = isEmpty();
    notify([](DatasetObserver *o) { o->datasetReset(); });
    fire(events.afterOpen);
    if (!isEmpty())
        fire(events.afterScroll);
}

// An edit in progress is discarded, not posted. Observers are told last, when the state, fields
// and records are already cleared.
void Query::close()
{
    if (!isOpen())
        return;
    if (connection_)
        connection_->release(this);
    connection_ = nullptr;
    state_ = State::Inactive;
    buffer_.clear();
    fields_.clear();
    records_.reset(nullptr);
    position_ = 0;
    bof_ = eof_ = true;
    notify([](DatasetObserver *o) { o->datasetReset(); });
}

int Query::execSQL()
{
    ResultPtr r = carriesCriterion_ ? connection().executeCriterion(parsed_, params_.bind())
                                    : connection().execute(parsed_, params_.bind());
    // The count is an empty string for commands that report none, which toInt turns into 0.
    return r ? QByteArray(PQcmdTuples(r.get())).toInt() : 0;
}

ResultPtr Query::run(Connection &c)
{
    if (carriesCriterion_)
        return c.executeCriterion(parsed_, params_.bind());
    return c.execute(parsed_, params_.bind(), readOnly_ ? Connection::Access::ReadOnly : Connection::Access::ReadWrite);
}

void Query::buildFields()
{
    fields_.clear();
    const PGresult *r = records_.result();
    for (int c = 0; c < records_.columnCount(); ++c) {
        const DataType type = records_.columnType(c);
        // Each field's index is its result column, which is also its place in a Record. The fields
        // are held by pointer, so their addresses stay put while the vector grows.
        fields_.push_back(
            std::make_unique<Field>(*this, c, QString::fromUtf8(PQfname(r, c)), type, displayWidthOf(r, c, type)));
    }
}

Field &Query::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("field index %1 out of range (%2 fields)").arg(index).arg(fieldCount()));
    return *fields_[size_t(index)];
}

Field *Query::findField(const QString &name)
{
    // When a join returns two columns of the same name, the first is found; the other is reached
    // by index.
    for (auto &f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &Query::fieldByName(const QString &name)
{
    if (Field *f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("unknown field '%1'").arg(name));
}

bool Query::updatesPending() const
{
    return isOpen() && records_.hasUpdates();
}

UpdateStatus Query::updateStatus() const
{
    return state_ == State::Browse && !isEmpty() ? records_.status(position_) : UpdateStatus::Unmodified;
}

void Query::applyUpdates()
{
    requireOpen();
    checkBrowseMode();
    if (!updateSql_)
        throw DatabaseError(QStringLiteral("query has no update statements"));
    // All three are parsed before the transaction guard is made. applyChange relies on this order:
    // modify, insert, delete.
    const std::vector<ParsedSql> statements{parseSql(updateSql_->modifySql), parseSql(updateSql_->insertSql),
                                            parseSql(updateSql_->deleteSql)};
    TransactionGuard transaction(connection());
    for (const RecordCache::Change &change : records_.updates())
        applyChange(change, statements);
    transaction.commit();
}

void Query::applyChange(const RecordCache::Change &change, const std::vector<ParsedSql> &statements)
{
    const ParsedSql &sql = change.status == UpdateStatus::Modified   ? statements[0]
                           : change.status == UpdateStatus::Inserted ? statements[1]
                                                                     : statements[2];
    // A statement of only comments skips its kind of change altogether, the stale-row check
    // included.
    if (sql.onlyComments)
        return;
    if (change.status != UpdateStatus::Inserted)
        lockUnchangedRow(change);
    ResultPtr r = connection().execute(sql, bindRecord(sql, change));
    // An update or delete that matched no row means the row is gone or changed, and the throw
    // skips the commit.
    if (change.status != UpdateStatus::Inserted && QByteArray(PQcmdTuples(r.get())) == "0")
        throw DatabaseError::staleRow();
    if (change.status != UpdateStatus::Deleted)
        stampRowVersion(change);
}

BoundValues Query::bindRecord(const ParsedSql &sql, const RecordCache::Change &change)
{
    BoundValues bound;
    for (const QString &name : sql.names) {
        // ":OLD_id" takes id from the original record. If no field has the name without the
        // prefix, the whole name is looked up in the current record, so a field really called
        // old_price still works.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field *f = old ? findField(name.mid(4)) : nullptr;
        const Record &record = f ? *change.original : *change.current;
        if (!f)
            f = findField(name);
        if (!f)
            throw DatabaseError(QStringLiteral("update statement parameter '%1' names no field").arg(name));
        bound.add(record[size_t(f->index())]);
    }
    return bound;
}

void Query::commitUpdates()
{
    requireOpen();
    checkBrowseMode();
    records_.commit();
}

void Query::cancelUpdates()
{
    requireOpen();
    if (state_ != State::Browse)
        cancel();
    records_.cancel();
    bof_ = eof_ = isEmpty();
    notify([](DatasetObserver *o) { o->datasetReset(); });
    // Cancelling can leave fewer records: position 7 with 5 left becomes 4. The inner max keeps
    // the upper bound at 0 when none remain.
    scrollTo(std::clamp(position_, 0, std::max(recordCount() - 1, 0)));
}

void Query::refreshRow(const Record &values)
{
    requireOpen();
    if (int(values.size()) != fieldCount())
        throw DatabaseError(QStringLiteral("refreshRow takes %1 values, got %2").arg(fieldCount()).arg(values.size()));
    // Every value is converted before the edit is cancelled, so one that does not fit leaves both
    // edit and record alone.
    Record converted;
    for (int c = 0; c < fieldCount(); ++c)
        converted.push_back(values[size_t(c)].convertedTo(fields_[size_t(c)]->type()));
    if (state_ != State::Browse)
        cancel();
    requireRecord(); // an insert into an empty query leaves none
    records_.refresh(position_, converted);
    notify([this](DatasetObserver *o) { o->rowChanged(position_); });
}

// Observers are not owned and must be removed before they die. notify walks this list directly, so
// it must not be changed from inside a notification.
void Query::addObserver(DatasetObserver *observer)
{
    observers_.push_back(observer);
}

void Query::removeObserver(DatasetObserver *observer)
{
    std::erase(observers_, observer);
}

void Query::fire(const std::function<void(Query &)> &event)
{
    if (event)
        event(*this);
}

} // namespace tavolin::db
