#include "framework/TF_Listagem5.h"

#include "framework/ListingBuilder.h"
#include "platform/db/dataset_model.h"
#include "platform/db/field.h"

#include <QTableView>

namespace {

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isNumeric(tavolin::db::DataType type)
{
    using tavolin::db::DataType;
    return type == DataType::Integer || type == DataType::Float || type == DataType::Numeric;
}

// By the field's type: a query's own, else read from the first row (a
// query's cells are display texts).
void typeAlignment(const QTableView &grid, ListingBuilder::Column &column)
{
    const QAbstractItemModel *model = grid.model();
    bool right = false;
    if (const auto *dataset = qobject_cast<const tavolin::db::DatasetModel *>(model))
        right = isNumeric(dataset->fieldAt(column.section).type());
    else
        right = model->rowCount() > 0 && isNumeric(model->index(0, column.section).data(Qt::EditRole));
    column.titleAlignment = column.textAlignment = right ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

void TF_Listagem5::CriaRelatorio(const QTableView *Grid)
{
    setSource(ListingBuilder::build(*this, Grid, typeAlignment));
}
