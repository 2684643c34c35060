#pragma once
// Builds a listing's columns from a grid: a bold title in the column header
// band and the field's text in the detail band, side by side as the grid
// shows them, each wide enough for its printed title and values. A column that does not fit turns the page to
// landscape; one that does not fit even then is left out.

#include <QString>
#include <Qt>

#include <functional>
#include <memory>

class QTableView;
class TF_Relatorio_Default;

namespace tavolin::report {
class DataSource;
}

class ListingBuilder {
public:
    struct Column {
        int section;
        QString title;
        int width; // screen pixels: the grid's, or what its title and values print in
        Qt::Alignment titleAlignment;
        Qt::Alignment textAlignment;
    };
    // The alignments of a grid column (its logical section) for the listing.
    using Justify = std::function<void(const QTableView &grid, Column &column)>;

    // Returns the listing's rows; without a model it stays empty. Hidden
    // columns are left out.
    static std::unique_ptr<tavolin::report::DataSource> build(TF_Relatorio_Default &listing, const QTableView *grid,
                                                              const Justify &justify);

    static void addColumn(TF_Relatorio_Default &listing, const Column &column);
};
