// Navigation and editing of a query's records.
#include "query.h"

namespace tavolin::db {

void Query::requireOpen() const
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("the query is not open"));
}

void Query::requireRecord() const
{
    requireOpen();
    if (isEmpty() && state_ != State::Insert)
        throw DatabaseError(QStringLiteral("the query has no records"));
}

void Query::checkBrowseMode()
{
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

void Query::scrollTo(int position)
{
    position_ = position;
    notify([this](DatasetObserver *o) { o->currentMoved(position_); });
    if (!isEmpty())
        fire(events.afterScroll);
}

void Query::first()
{
    checkBrowseMode();
    bof_ = true;
    eof_ = isEmpty();
    scrollTo(0);
}

void Query::last()
{
    checkBrowseMode();
    bof_ = isEmpty();
    eof_ = true;
    scrollTo(std::max(recordCount() - 1, 0));
}

void Query::next()
{
    checkBrowseMode();
    bof_ = false;
    if (position_ + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    eof_ = false;
    scrollTo(position_ + 1);
}

void Query::prior()
{
    checkBrowseMode();
    eof_ = false;
    if (position_ == 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    scrollTo(position_ - 1);
}

void Query::moveTo(int position)
{
    checkBrowseMode();
    if (position < 0 || position >= recordCount())
        throw DatabaseError(QStringLiteral("record %1 out of range (%2 records)").arg(position).arg(recordCount()));
    bof_ = eof_ = false;
    if (position != position_)
        scrollTo(position);
}

Query::Bookmark Query::bookmark() const
{
    requireRecord();
    return {records_.idAt(position_)};
}

bool Query::bookmarkValid(const Bookmark &bookmark) const
{
    return isOpen() && records_.positionOf(bookmark.id) >= 0;
}

void Query::gotoBookmark(const Bookmark &bookmark)
{
    requireOpen();
    const int position = records_.positionOf(bookmark.id);
    if (position < 0)
        throw DatabaseError(QStringLiteral("the bookmarked record no longer exists"));
    moveTo(position);
}

bool Query::locate(const QString &fieldNames, const std::vector<Value> &values, LocateOptions options)
{
    checkBrowseMode();
    std::vector<Field *> fields;
    for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.push_back(&fieldByName(name.trimmed()));
    if (fields.size() != values.size())
        throw DatabaseError(QStringLiteral("locate: %1 fields but %2 values").arg(fields.size()).arg(values.size()));
    std::vector<Value> sought;
    for (size_t i = 0; i < fields.size(); ++i)
        sought.push_back(fields[i]->type() == DataType::Text ? values[i] : values[i].convertedTo(fields[i]->type()));
    for (int p = 0; p < recordCount(); ++p) {
        if (matches(p, fields, sought, options)) {
            moveTo(p);
            return true;
        }
    }
    return false;
}

bool Query::matches(int position, const std::vector<Field *> &fields, const std::vector<Value> &values,
                    LocateOptions options) const
{
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Value v = records_.value(position, fields[i]->index());
        if (fields[i]->type() != DataType::Text || v.isNull() || values[i].isNull()) {
            if (!(v == values[i]))
                return false;
        } else if (options.partialKey ? !v.toString().startsWith(values[i].toString(), cs)
                                      : v.toString().compare(values[i].toString(), cs) != 0) {
            return false;
        }
    }
    return true;
}

void Query::edit()
{
    requireOpen();
    if (state_ != State::Browse)
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    buffer_ = records_.values(position_);
    modified_ = false;
    state_ = State::Edit;
}

void Query::insert()
{
    checkBrowseMode();
    startInsert(isEmpty() ? 0 : position_);
}

void Query::append()
{
    checkBrowseMode();
    startInsert(recordCount());
}

void Query::startInsert(int position)
{
    buffer_.assign(size_t(fieldCount()), Value());
    modified_ = false;
    state_ = State::Insert;
    position_ = position;
    notify([position](DatasetObserver *o) { o->rowInserted(position); });
    notify([position](DatasetObserver *o) { o->currentMoved(position); });
    fire(events.onNewRecord);
    fire(events.afterScroll);
}

void Query::post()
{
    requireOpen();
    if (state_ == State::Browse)
        return;
    fire(events.beforePost);
    if (state_ == State::Insert)
        records_.insert(position_, buffer_);
    else if (modified_)
        records_.modify(position_, buffer_);
    state_ = State::Browse;
    buffer_.clear();
    bof_ = eof_ = false;
    notify([this](DatasetObserver *o) { o->rowChanged(position_); });
    fire(events.afterPost);
}

void Query::cancel()
{
    requireOpen();
    const State was = state_;
    state_ = State::Browse;
    buffer_.clear();
    if (was == State::Edit)
        notify([this](DatasetObserver *o) { o->rowChanged(position_); });
    if (was != State::Insert)
        return;
    notify([this](DatasetObserver *o) { o->rowRemoved(position_); });
    scrollTo(std::min(position_, std::max(recordCount() - 1, 0)));
}

void Query::remove()
{
    requireOpen();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    requireRecord();
    if (state_ == State::Edit)
        cancel();
    fire(events.beforeDelete);
    state_ = State::Browse;
    buffer_.clear();
    records_.remove(position_);
    notify([this](DatasetObserver *o) { o->rowRemoved(position_); });
    fire(events.afterDelete);
    eof_ = position_ >= recordCount();
    scrollTo(std::min(position_, std::max(recordCount() - 1, 0)));
}

// Fields of an empty query read as Null, as the screens' checks expect.
Value Query::currentValue(int column) const
{
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_[size_t(column)];
    return isEmpty() ? Value() : records_.value(position_, column);
}

Value Query::currentOriginal(int column) const
{
    return state_ == State::Insert || isEmpty() ? Value() : records_.original(position_, column);
}

void Query::setFieldValue(int column, const Value &value)
{
    if (state_ != State::Edit && state_ != State::Insert)
        throw DatabaseError(QStringLiteral("the query is not being edited or inserted"));
    buffer_[size_t(column)] = value;
    modified_ = true;
    if (batches_ > 0)
        batchChanged_ = true;
    else
        notify([this](DatasetObserver *o) { o->rowChanged(position_); });
    if (events.onFieldChange)
        events.onFieldChange(*fields_[size_t(column)]);
}

Query::ChangeBatch::~ChangeBatch()
{
    if (--query_.batches_ > 0 || !query_.batchChanged_)
        return;
    query_.batchChanged_ = false;
    if (query_.isOpen())
        query_.notify([this](DatasetObserver *o) { o->rowChanged(query_.position_); });
}

int Query::rowCount() const
{
    return recordCount() + (state_ == State::Insert ? 1 : 0);
}

Value Query::rowValue(int row, int column) const
{
    if (state_ == State::Insert && row >= position_)
        return row == position_ ? buffer_[size_t(column)] : records_.value(row - 1, column);
    if (state_ == State::Edit && row == position_)
        return buffer_[size_t(column)];
    return records_.value(row, column);
}

std::optional<std::string_view> Query::rowServerText(int row, int column) const
{
    if ((state_ == State::Insert && row >= position_) || (state_ == State::Edit && row == position_))
        return std::nullopt;
    return records_.serverText(row, column);
}

} // namespace tavolin::db
