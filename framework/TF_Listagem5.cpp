#include "framework/TF_Listagem5.h"

#include "framework/ListingBuilder.h"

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

// By the field's type, read from the first row.
void typeAlignment(const QTableView &grid, ListingBuilder::Column &column)
{
    const QAbstractItemModel *model = grid.model();
    const bool right = model->rowCount() > 0 && isNumeric(model->index(0, column.section).data(Qt::EditRole));
    column.titleAlignment = column.textAlignment = right ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

void TF_Listagem5::CriaRelatorio(const QTableView *Grid)
{
    setSource(ListingBuilder::build(*this, Grid, typeAlignment));
}
