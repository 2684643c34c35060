/*
 * Presents a Query as a Qt table model. Reads go through the query's fields by row, while an edit
 * moves the query to that row and writes through its edit state. The model registers as an
 * observer, and the query's notifications become model signals. Columns are the visible fields as
 * of the last reset, so visibility changed later shows only after another one.
 */
#include "dataset_model.h"

#include "query.h"

#include <QDebug>

namespace tavolin::db {

namespace {

bool isNumber(DataType type)
{
    return type == DataType::Integer || type == DataType::Float || type == DataType::Numeric;
}

} // namespace

DatasetModel::DatasetModel(Query &query, QObject *parent) : QAbstractTableModel(parent), query_(&query)
{
    query_->addObserver(this);
    datasetReset();
}

DatasetModel::~DatasetModel()
{
    if (query_)
        query_->removeObserver(this);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !query_ || !query_->isOpen() ? 0 : query_->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

Field &DatasetModel::fieldAt(int column) const
{
    // Model columns skip hidden fields: with fields 0, 1 and 2 and field 1 hidden, columns_ holds
    // 0 and 2, so column 1 reads field 2.
    return query_->field(columns_.at(size_t(column)));
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Field &f = fieldAt(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return f.rowDisplayText(index.row());
    if (role == FieldTypeRole)
        return int(f.type());
    if (role == Qt::TextAlignmentRole && isNumber(f.type()))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
        return fieldAt(section).displayLabel();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable_ && !fieldAt(index.column()).isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        writeCell(index.row(), fieldAt(index.column()), value.toString());
        return true;
    } catch (...) {
        // The exception stops here and setData returns false; the handler gets it as an
        // exception_ptr, which it can rethrow to learn the type.
        if (errorHandler_)
            errorHandler_(std::current_exception());
        else
            qWarning() << "value refused by the grid" << index;
        return false;
    }
}

void DatasetModel::writeCell(int row, Field &field, const QString &text)
{
    if (row != query_->currentRow())
        query_->moveTo(row);
    // Read before edit(), which may change the state. Only an edit begun here is posted or, on
    // failure, cancelled; one already under way stays open, so the row's other pending values
    // survive a refused cell.
    const bool ownEdit = query_->state() == Query::State::Browse;
    query_->edit();
    try {
        field.setDisplayText(text);
        if (ownEdit && postsEachValue_)
            query_->post();
    } catch (...) {
        if (ownEdit)
            query_->cancel();
        throw;
    }
}

void DatasetModel::datasetReset()
{
    beginResetModel();
    columns_.clear();
    for (int i = 0; i < query_->fieldCount(); ++i)
        if (query_->field(i).isVisible())
            columns_.push_back(i);
    endResetModel();
}

void DatasetModel::rowInserted(int row)
{
    beginInsertRows({}, row, row);
    endInsertRows();
}

void DatasetModel::rowRemoved(int row)
{
    beginRemoveRows({}, row, row);
    endRemoveRows();
}

void DatasetModel::rowChanged(int row)
{
    // With no visible fields the last column would be -1, which gives no valid index.
    if (!columns_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DatasetModel::datasetDestroyed()
{
    beginResetModel();
    // Cleared so that the destructor does not call removeObserver on a query that is gone;
    // rowCount and columnCount then both give 0.
    query_ = nullptr;
    columns_.clear();
    endResetModel();
}

void DatasetModel::currentMoved(int row)
{
    emit currentRowChanged(row);
}

} // namespace tavolin::db
