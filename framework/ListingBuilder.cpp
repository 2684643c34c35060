#include "framework/ListingBuilder.h"

#include "framework/TF_Relatorio_Default.h"
#include "platform/report/model_data_source.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace tavolin::report;

namespace {

// The listing is laid out in the grid's own units, screen pixels at 96 dpi.
constexpr qreal kMmPerPixel = 25.4 / 96;
constexpr qreal kGap = 10 * kMmPerPixel;
constexpr qreal kFirstLeft = 1 * kMmPerPixel;
constexpr qreal kHeaderHeight = 5;
constexpr qreal kDetailHeight = 4.5;

// A value never widens its column past this, so that one long text does not
// push the columns after it off the page.
constexpr qreal kWidestForValues = 60;

// At least as wide as the column's title and values print (the listing's
// fonts are not the grid's), in the grid's pixels.
int printedWidth(const QAbstractItemModel &model, int section, const QString &title, int gridWidth)
{
    const Style titleStyle(Printable::defaultFont(8, true));
    const Style textStyle(Printable::defaultFont(8));
    qreal values = 0;
    for (int row = 0; row < std::min(model.rowCount(), 1000); ++row)
        values = std::max(values, textStyle.metrics.horizontalAdvance(model.index(row, section).data().toString()));
    const qreal toGrid = Style::mmPerPixel() / kMmPerPixel;
    const qreal valuesWidth = std::min(values * toGrid, std::max<qreal>(gridWidth, kWidestForValues / kMmPerPixel));
    const qreal titleWidth = titleStyle.metrics.horizontalAdvance(title) * toGrid;
    return std::max(gridWidth, int(std::ceil(std::max(valuesWidth, titleWidth))) + 2);
}

qreal rightmost(const Band &band)
{
    qreal right = -1;
    for (const auto &p : band.items())
        right = std::max(right, p->rect.right());
    return right;
}

} // namespace

void ListingBuilder::addColumn(TF_Relatorio_Default &listing, const Column &column)
{
    Report &report = listing.report();
    const qreal right = rightmost(report.columnHeader);
    const QRectF box(right < 0 ? kFirstLeft : right + kGap, 0.5, column.width * kMmPerPixel, kHeaderHeight - 1);

    Label &title = report.columnHeader.addLabel(box, column.title);
    title.style.font = Printable::defaultFont(8, true);
    title.style.alignment = column.titleAlignment | Qt::AlignVCenter;
    FieldText &text = report.detail.addField(QRectF(box.left(), 0.25, box.width(), kDetailHeight - 0.5),
                                             ModelDataSource::columnField(column.section));
    text.style.alignment = column.textAlignment | Qt::AlignVCenter;

    if (box.right() > report.page.printableWidth() && report.page.orientation == QPageLayout::Portrait)
        listing.turnLandscape();
    if (box.right() > report.page.printableWidth()) {
        report.columnHeader.remove(&title);
        report.detail.remove(&text);
    }
}

std::unique_ptr<DataSource> ListingBuilder::build(TF_Relatorio_Default &listing, const QTableView *grid,
                                                  const Justify &justify)
{
    Report &report = listing.report();
    listing.headerLine->visible = false;
    listing.footerLine->visible = false;
    report.columnHeader.height = kHeaderHeight;
    report.columnHeader.background = QColor(0xC0, 0xC0, 0xC0);
    report.detail.height = kDetailHeight;
    auto source = std::make_unique<ModelDataSource>(grid ? grid->model() : nullptr);
    if (!grid || !grid->model())
        return source;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (grid->isColumnHidden(section))
            continue;
        const QString title = grid->model()->headerData(section, Qt::Horizontal).toString();
        Column column{section, title, printedWidth(*grid->model(), section, title, grid->columnWidth(section)),
                      Qt::AlignLeft, Qt::AlignLeft};
        justify(*grid, column);
        addColumn(listing, column);
    }
    return source;
}
