#include "framework/TF_Listagem.h"

#include "framework/ListingBuilder.h"

#include <QTableView>

namespace {

Qt::Alignment horizontal(const QVariant &alignment)
{
    return alignment.isValid() ? Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}

// The title as the grid's header aligns it, the text as the column's cells.
void columnAlignment(const QTableView &grid, ListingBuilder::Column &column)
{
    const QAbstractItemModel *model = grid.model();
    column.titleAlignment = horizontal(model->headerData(column.section, Qt::Horizontal, Qt::TextAlignmentRole));
    if (model->rowCount() > 0)
        column.textAlignment = horizontal(model->index(0, column.section).data(Qt::TextAlignmentRole));
}

} // namespace

void TF_Listagem::CriaRelatorio(const QTableView *Grid)
{
    setSource(ListingBuilder::build(*this, Grid, columnAlignment));
}
