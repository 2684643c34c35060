#pragma once
// Every grid of the module shows a query through this model: one column per
// visible field, the display texts of the format settings, typing goes
// through the field as if the user edited the current record, and the grid
// follows the query's current record.

#include "dataset_observer.h"

#include <QAbstractTableModel>

#include <exception>
#include <functional>
#include <vector>

namespace tavolin::db {

class Field;
class Query;

class DatasetModel : public QAbstractTableModel, private DatasetObserver {
    Q_OBJECT

public:
    // The field's DataType (as int) of a cell, for editors that take only
    // what the field can hold.
    static constexpr int FieldTypeRole = Qt::UserRole + 40;

    explicit DatasetModel(Query &query, QObject *parent = nullptr);
    ~DatasetModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the query to the row, edits and posts; false when the value was refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setEditable(bool editable) { editable_ = editable; }
    // By default each value typed is posted at once. Off, the record stays in
    // edit with every value typed into it, and the screen posts it (leaving
    // the row posts it too, as moving the query does).
    void setPostsEachValue(bool posts) { postsEachValue_ = posts; }
    Field &fieldAt(int column) const;
    // Called from inside the view's event handling, so a refused value must
    // not propagate: it goes here (the screens pass their exception guard).
    void setErrorHandler(std::function<void(std::exception_ptr)> handler) { errorHandler_ = std::move(handler); }

signals:
    void currentRowChanged(int row);

private:
    Query *query_;             // null once the query is gone
    std::vector<int> columns_; // field index of each column
    bool editable_ = true;
    bool postsEachValue_ = true;
    std::function<void(std::exception_ptr)> errorHandler_;

    void datasetReset() override;
    void rowInserted(int row) override;
    void rowRemoved(int row) override;
    void rowChanged(int row) override;
    void currentMoved(int row) override;
    void datasetDestroyed() override;
    void writeCell(int row, Field &field, const QString &text);
};

} // namespace tavolin::db
