/*
 * Turns a list of named columns into the header state of a table view and gives some of those
 * columns a combo editor. The column list and the model may arrive in either order: each setter
 * stores its part and calls placeColumns, which does nothing until a materials model is present. A
 * reset of that model runs the same placement again, because fields are found by name and their
 * positions may have moved. Placement ends by renewing the choice editors, which are tied to
 * logical column numbers.
 */
#include "MaterialsView.h"

#include "MaterialsModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace quotation_map {

namespace {

// The editor of a column typed by choosing: a combo with its values.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(const QStringList &choices, QObject *parent) : QStyledItemDelegate(parent), choices_(choices) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->addItems(choices_);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // A value outside the choices makes findText return -1, which leaves the combo with
        // nothing selected; committing it then writes an empty string.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    QStringList choices_;
};

} // namespace

MaterialsView::MaterialsView(QWidget *parent) : GridTableView(parent)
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
    // Without this, a replaced model would still trigger placement here when it resets.
    if (materials_)
        disconnect(materials_, nullptr, this, nullptr);
    QTableView::setModel(model);
    materials_ = qobject_cast<MaterialsModel *>(model);
    // Connected after the base setModel, so on a reset the header has rebuilt its sections before
    // placeColumns hides and moves them.
    if (materials_)
        connect(materials_, &QAbstractItemModel::modelReset, this, [this] { placeColumns(); });
    placeColumns();
}

int MaterialsView::modelColumn(const QString &columnName) const
{
    // Names match in any case and the first match decides, even when its field is absent and the
    // answer is -1.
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
        // A hidden column still takes a visual place, while a field the dataset lacks takes none:
        // for A, hidden B and C the places are 0, 1 and 2, but with B's field missing C gets 1.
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
    placeChoices();
}

// The fields are new at each opening, and so may be their columns.
void MaterialsView::placeChoices()
{
    // The numbers kept from the previous placement are used here, since the same field may now
    // have another one. The view does not own column delegates, so they are deleted by hand.
    for (int logical : choiceColumns_) {
        delete itemDelegateForColumn(logical);
        setItemDelegateForColumn(logical, nullptr);
    }
    choiceColumns_.clear();
    for (const Column &col : columns_) {
        const int logical = materials_->column(col.field);
        if (col.choices.isEmpty() || logical < 0)
            continue;
        setItemDelegateForColumn(logical, new ChoiceDelegate(col.choices, this));
        choiceColumns_.push_back(logical);
    }
}

} // namespace quotation_map
