#pragma once
// The standard data-aware grid: a table view over a query whose selected row
// is the query's current record, both ways. Values the grid refuses go to
// the module's error handler.
//
// The component suite's own texts in the grids come from the data module's
// localizer (the optional translation file), else they are the suite's
// built-in ones.

#include "framework/grid_tab.h"
#include "platform/ui/translation.h"

#include <QStringList>

#include <optional>

namespace tavolin::db {
class DatasetModel;
class Field;
class Query;
} // namespace tavolin::db

class TDBGrid : public GridTableView {
    Q_OBJECT

public:
    explicit TDBGrid(QWidget *parent = nullptr);

    void setDataSet(tavolin::db::Query &query);
    tavolin::db::Query *dataSet() const { return query_; }
    tavolin::db::Field &fieldAt(int column) const;

    bool isReadOnly() const { return editTriggers() == NoEditTriggers; }
    // The columns of these fields first, in this order, at every open.
    void setColumnOrder(const QStringList &fieldNames);
    void setReadOnly(bool readOnly);
    // A read-only grid a user may try to type in: it looks read-only and,
    // when typed in, says where its values are changed.
    void setReadOnlyHint(const tavolin::ui::Texts &hint);

    // A grid of the component suite's kind says so when it has no row, in
    // the suite's own words.
    void setMostraSemDados(bool mostra);
    QString textoSemDados() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    tavolin::db::Query *query_ = nullptr;
    tavolin::db::DatasetModel *model_ = nullptr;
    bool mudandoLinhas_ = false;
    bool mostraSemDados_ = false;
    std::optional<tavolin::ui::Texts> readOnlyHint_;

    QStringList columnOrder_;

    void selectCurrent();
    void applyColumnOrder();
};
