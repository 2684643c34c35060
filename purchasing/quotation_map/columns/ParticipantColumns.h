#pragma once
// The map's participant columns side by side in its scrolling area: built
// on demand, named "_N", and kept, hidden, for the next process; read,
// laid out and scrolled together; a participant added or removed. Each
// column handles its own controls; what the rest of the map follows comes
// through the events given here.

#include "ParticipantColumn.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace tavolin::purchasing {
class ParticipantsData;
class QuotationMapData;
} // namespace tavolin::purchasing

namespace quotation_map {

class ParticipantColumns : public QObject {
public:
    // What the columns are given besides the map and its data.
    struct Map {
        QScrollArea *area = nullptr;
        tavolin::purchasing::ParticipantsData *participantes = nullptr;
        const ColumnImages *images = nullptr;
        TF_CotacaoCompraObservacao *observacoes = nullptr;
        ColumnEvents events;
        // A column was built: the map wires its grid, winners and proposals.
        std::function<void(ParticipantColumn &)> built;
        // A column's height changed: what stands beside the columns follows.
        std::function<void(int height)> heightChanged;
    };

    ParticipantColumns(MapaCotacao &mapa, tavolin::purchasing::QuotationMapData &dados, Map map);
    ~ParticipantColumns() override;

    // Column n, or nothing when it was never built.
    ParticipantColumn *column(int n) const;
    // The highest N built so far (the counter moves on even when a column
    // could not be built).
    int lastBuilt() const { return FUltimoIndiceFornecedorCriado; }
    void forEach(const std::function<void(ParticipantColumn &)> &f) const;

    void CriaColunaFornecedor(int n);
    // The columns of the process's participants side by side from the left,
    // the others hidden (and their datasets closed: they hold another
    // process's rows); hideAll hides every one.
    void PosicionaPaineisFornecedor(bool hideAll);
    // Reads every participant again, keeping the scroll position.
    void open();
    void repaintGrids();
    // Posts every header being edited.
    void postHeaders();
    void scrollToStart();
    void scrollToEnd();

    // Adds the supplier to the process (its rows priced by codigoMaterial's
    // contract when it has one); the new participant's column number.
    int add(const tavolin::db::Value &codigoMaterial, int codigoFornecedor);
    // The new participant's column, built and ready for the buyer.
    void showAdded(int n, const QStringList &sendFormats);
    // Asks whether participant n goes; false when there is none or the
    // buyer said no.
    bool confirmRemoval(int n);
    // Removes participant n with what was typed in its header; the others
    // move down a column.
    void remove(int n);

    // Deletes every column (before the map's grids' model goes).
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MapaCotacao &mapa_;
    tavolin::purchasing::QuotationMapData &dados_;
    Map map_;
    std::vector<std::unique_ptr<ParticipantColumn>> columns_;
    int FUltimoIndiceFornecedorCriado = 0;

    // The columns fill the area's height; its content is as wide as the
    // columns shown.
    void fit();
};

} // namespace quotation_map
