#include "MaterialsView.h"

#include "MaterialsModel.h"

#include <QHeaderView>

namespace quotation_map {

MaterialsView::MaterialsView(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
}

void MaterialsView::setColumns(std::vector<Column> columns)
{
    columns_ = std::move(columns);
    placeColumns();
}

void MaterialsView::setModel(QAbstractItemModel *model)
{
    if (materials_)
        disconnect(materials_, nullptr, this, nullptr);
    QTableView::setModel(model);
    materials_ = qobject_cast<MaterialsModel *>(model);
    if (materials_)
        connect(materials_, &QAbstractItemModel::modelReset, this, [this] { placeColumns(); });
    placeColumns();
}

int MaterialsView::modelColumn(const QString &columnName) const
{
    for (const Column &c : columns_)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return materials_ ? materials_->column(c.field) : -1;
    return -1;
}

QString MaterialsView::columnName(int modelColumn) const
{
    if (!materials_)
        return {};
    for (const Column &c : columns_)
        if (materials_->column(c.field) == modelColumn)
            return c.name;
    return {};
}

// Every field of the materials is a column of the model: the view hides all
// but its own and moves those into its order. Hiding first and showing
// after keeps the header from laying out hundreds of sections each time.
void MaterialsView::placeColumns()
{
    if (!materials_)
        return;
    QHeaderView *header = horizontalHeader();
    const int count = materials_->columnCount();
    header->setUpdatesEnabled(false);
    for (int c = 0; c < count; ++c)
        header->setSectionHidden(c, true);
    int visual = 0;
    for (const Column &col : columns_) {
        const int logical = materials_->column(col.field);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), visual++);
        if (col.hidden)
            continue;
        header->setSectionHidden(logical, false);
        materials_->setCaption(col.field, col.caption);
        if (col.width > 0) {
            header->setSectionResizeMode(logical, QHeaderView::Fixed);
            header->resizeSection(logical, col.width);
        } else {
            header->setSectionResizeMode(logical, QHeaderView::Stretch);
        }
    }
    header->setUpdatesEnabled(true);
}

} // namespace quotation_map
