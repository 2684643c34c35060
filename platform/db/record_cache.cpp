#include "record_cache.h"

#include <algorithm>
#include <numeric>

namespace tavolin::db {

namespace {

DataType categoryOf(Oid type)
{
    switch (type) {
    case 16:
        return DataType::Boolean;
    case 17:
        return DataType::Bytes;
    case 20: // int8
    case 21: // int2
    case 23: // int4
    case 26: // oid
        return DataType::Integer;
    case 700: // float4
    case 701: // float8
        return DataType::Float;
    case 1700:
        return DataType::Numeric;
    case 1082:
        return DataType::Date;
    case 1114: // timestamp
    case 1184: // timestamptz, shown in the session's time zone
        return DataType::DateTime;
    default:
        return DataType::Text;
    }
}

// Digits at a fixed place; -1 when any is missing. The server's ISO form is
// read by hand because this runs for every cell shown.
int digits(const char *s, int length, int from, int count)
{
    if (from + count > length)
        return -1;
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

QDateTime parseDateTime(const char *s, int length)
{
    const QDate date = parseDate(s, std::min(length, 10));
    if (!date.isValid() || length < 19)
        return {};
    // The server drops trailing zeros: ".5" is 500 ms.
    int ms = 0;
    if (length > 20 && s[19] == '.')
        for (int i = 20, scale = 100; i < std::min(length, 23) && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
            ms += (s[i] - '0') * scale;
    return QDateTime(date, QTime(digits(s, length, 11, 2), digits(s, length, 14, 2), digits(s, length, 17, 2), ms));
}

Value parseCell(const char *s, int length, DataType type)
{
    switch (type) {
    case DataType::Integer:
        return QByteArray::fromRawData(s, length).toLongLong();
    case DataType::Float:
        return QByteArray::fromRawData(s, length).toDouble();
    case DataType::Numeric:
        return Value::serverNumeric(QString::fromLatin1(s, length));
    case DataType::Date:
        return parseDate(s, length);
    case DataType::DateTime:
        return parseDateTime(s, length);
    case DataType::Bytes: {
        size_t size = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(s), &size);
        const QByteArray data(reinterpret_cast<const char *>(raw), qsizetype(size));
        PQfreemem(raw);
        return Value::bytes(data);
    }
    case DataType::Boolean:
        return length > 0 && s[0] == 't';
    default:
        return QString::fromUtf8(s, length);
    }
}

} // namespace

QDate parseDate(const char *s, int length)
{
    if (length != 10 || s[4] != '-' || s[7] != '-')
        return {}; // "infinity" and BC dates are not shown
    return QDate(digits(s, length, 0, 4), digits(s, length, 5, 2), digits(s, length, 8, 2));
}

void RecordCache::reset(ResultPtr result)
{
    result_ = std::move(result);
    types_.clear();
    copies_.clear();
    committedOrder_.reset();
    const int rows = result_ ? PQntuples(result_.get()) : 0;
    for (int c = 0; result_ && c < PQnfields(result_.get()); ++c)
        types_.push_back(categoryOf(PQftype(result_.get(), c)));
    order_.resize(size_t(rows));
    std::iota(order_.begin(), order_.end(), 0);
    nextId_ = rows;
}

int RecordCache::positionOf(int id) const
{
    if (id >= 0 && id < size() && order_[size_t(id)] == id)
        return id;
    auto it = std::find(order_.begin(), order_.end(), id);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

const RecordCache::Copy *RecordCache::findCopy(int id) const
{
    if (copies_.empty())
        return nullptr;
    auto it = copies_.find(id);
    return it == copies_.end() ? nullptr : &it->second;
}

Value RecordCache::fetched(int id, int column) const
{
    const PGresult *r = result_.get();
    if (PQgetisnull(r, id, column))
        return {};
    return parseCell(PQgetvalue(r, id, column), PQgetlength(r, id, column), types_[size_t(column)]);
}

Value RecordCache::value(int position, int column) const
{
    const int id = idAt(position);
    if (const Copy *c = findCopy(id))
        return c->current[size_t(column)];
    return fetched(id, column);
}

std::optional<std::string_view> RecordCache::serverText(int position, int column) const
{
    const int id = idAt(position);
    const PGresult *r = result_.get();
    if (findCopy(id) || PQgetisnull(r, id, column))
        return std::nullopt;
    return std::string_view(PQgetvalue(r, id, column), size_t(PQgetlength(r, id, column)));
}

Value RecordCache::original(int position, int column) const
{
    const int id = idAt(position);
    if (const Copy *c = findCopy(id))
        return c->original[size_t(column)];
    return fetched(id, column);
}

Record RecordCache::values(int position) const
{
    Record r;
    for (int c = 0; c < columnCount(); ++c)
        r.push_back(value(position, c));
    return r;
}

UpdateStatus RecordCache::status(int position) const
{
    const Copy *c = findCopy(idAt(position));
    return c ? c->status : UpdateStatus::Unmodified;
}

RecordCache::Copy &RecordCache::copyOf(int id)
{
    auto it = copies_.find(id);
    if (it != copies_.end())
        return it->second;
    Copy &c = copies_[id];
    for (int col = 0; col < columnCount(); ++col)
        c.original.push_back(fetched(id, col));
    c.current = c.original;
    return c;
}

void RecordCache::modify(int position, const Record &values)
{
    Copy &c = copyOf(idAt(position));
    c.current = values;
    if (c.status == UpdateStatus::Unmodified)
        c.status = UpdateStatus::Modified;
}

void RecordCache::insert(int position, const Record &values)
{
    keepCommittedOrder();
    const int id = nextId_++;
    copies_[id] = Copy{values, Record(values.size()), UpdateStatus::Inserted};
    order_.insert(order_.begin() + position, id);
}

void RecordCache::remove(int position)
{
    keepCommittedOrder();
    const int id = idAt(position);
    order_.erase(order_.begin() + position);
    Copy &c = copyOf(id);
    if (c.status == UpdateStatus::Inserted) {
        copies_.erase(id);
        return;
    }
    c.current = c.original;
    c.status = UpdateStatus::Deleted;
}

void RecordCache::refresh(int position, const Record &values)
{
    Copy &c = copyOf(idAt(position));
    c.current = values;
    if (c.status == UpdateStatus::Inserted)
        return;
    c.original = values;
    c.status = UpdateStatus::Unmodified;
}

void RecordCache::stamp(int id, int column, const Value &value)
{
    copyOf(id).current[size_t(column)] = value;
}

bool RecordCache::hasUpdates() const
{
    return std::any_of(copies_.begin(), copies_.end(),
                       [](const auto &entry) { return entry.second.status != UpdateStatus::Unmodified; });
}

std::vector<RecordCache::Change> RecordCache::updates() const
{
    std::vector<Change> changes;
    for (const auto &[id, c] : copies_)
        if (c.status == UpdateStatus::Deleted)
            changes.push_back({id, c.status, &c.current, &c.original});
    for (const auto &[id, c] : copies_)
        if (c.status == UpdateStatus::Modified || c.status == UpdateStatus::Inserted)
            changes.push_back({id, c.status, &c.current, &c.original});
    return changes;
}

void RecordCache::commit()
{
    std::erase_if(copies_, [](const auto &entry) { return entry.second.status == UpdateStatus::Deleted; });
    for (auto &[id, c] : copies_) {
        c.original = c.current;
        c.status = UpdateStatus::Unmodified;
    }
    committedOrder_.reset();
}

void RecordCache::cancel()
{
    std::erase_if(copies_, [](const auto &entry) { return entry.second.status == UpdateStatus::Inserted; });
    for (auto &[id, c] : copies_) {
        c.current = c.original;
        c.status = UpdateStatus::Unmodified;
    }
    if (committedOrder_)
        order_ = std::move(*committedOrder_);
    committedOrder_.reset();
}

void RecordCache::keepCommittedOrder()
{
    if (!committedOrder_)
        committedOrder_ = order_;
}

} // namespace tavolin::db
