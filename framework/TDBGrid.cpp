#include "framework/TDBGrid.h"

#include "platform/db/dataset_model.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QHeaderView>

namespace {

constexpr QAbstractItemView::EditTriggers editavel =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

} // namespace

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(editavel);
    horizontalHeader()->setSectionsClickable(true);
}

void TDBGrid::setDataSet(tavolin::db::Query &query)
{
    query_ = &query;
    model_ = new tavolin::db::DatasetModel(query, this);
    model_->setErrorHandler(tavolin::ui::handleException);
    // While the query inserts or removes a row the view picks another current
    // row of its own; the query decides which row is current, not the view.
    // Connected before the view's own handlers, so that they see the flag.
    for (auto sinal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(model_, sinal, this, [this] { mudandoLinhas_ = true; });
    setModel(model_);
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, sinal, this, [this] {
            mudandoLinhas_ = false;
            selectCurrent();
        });
    connect(model_, &tavolin::db::DatasetModel::currentRowChanged, this, [this] { selectCurrent(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectCurrent(); });
    tavolin::ui::onSignal(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                          [this](const QModelIndex &current, const QModelIndex &) {
                              if (!mudandoLinhas_ && current.isValid() && query_->isOpen() &&
                                  current.row() != query_->currentRow())
                                  query_->moveTo(current.row());
                          });
}

tavolin::db::Field &TDBGrid::fieldAt(int column) const
{
    return model_->fieldAt(column);
}

void TDBGrid::setReadOnly(bool readOnly)
{
    setEditTriggers(readOnly ? NoEditTriggers : editavel);
}

void TDBGrid::selectCurrent()
{
    if (!query_->isOpen() || query_->rowCount() == 0)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model_->index(query_->currentRow(), column);
    if (target.isValid() && target != currentIndex())
        setCurrentIndex(target);
}
