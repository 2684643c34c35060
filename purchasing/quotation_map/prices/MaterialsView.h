#pragma once
// A grid of the quotation map: a view over the one materials model showing
// only its own columns, in its own order, with the map's fixed row height so
// that the rows of every grid stand level. Its columns are named (as the
// map's Parts name them) and found again by name after each reopening of
// the materials, when the fields are new.

#include <QString>
#include <QStringList>
#include "framework/grid_tab.h"

#include <vector>

namespace quotation_map {

class MaterialsModel;

class MaterialsView : public GridTableView {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 19;

    struct Column {
        QString name;  // "cxGridFor_3VALOR_UNITARIO_3"
        QString field; // "VALOR_UNITARIO_3"
        QString caption;
        int width = 0;            // 0: stretches
        bool hidden = false;      // carried, never shown
        QStringList choices = {}; // typed by choosing one of these
    };

    explicit MaterialsView(QWidget *parent = nullptr);

    // The view shows these columns of the model, in this order.
    void setColumns(std::vector<Column> columns);
    const std::vector<Column> &columns() const { return columns_; }
    // The model column of a named column; -1 when the dataset has no such field.
    int modelColumn(const QString &columnName) const;
    // The name of the column a model column is shown in; "" for none.
    QString columnName(int modelColumn) const;

    void setModel(QAbstractItemModel *model) override;

private:
    std::vector<Column> columns_;
    MaterialsModel *materials_ = nullptr;
    std::vector<int> choiceColumns_; // logical columns with a choice editor

    void placeColumns();
    void placeChoices();
};

} // namespace quotation_map
