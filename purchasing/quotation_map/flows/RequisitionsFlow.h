#pragma once
// The requisitions of the quotation map's process, a part of the map:
// "Incluir Solicitação" through the requisition picker, and "Excluir
// Solicitação" of the current material. The map gives what the part works on
// when it creates it; the part reads the map's materials and participants
// again through it after each change.

#include <functional>

class QToolButton;
class QWidget;

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace tavolin::db {
class Value;
}

namespace quotation_map {

class ParticipantColumns;
class MapaCotacao;

class RequisitionsFlow {
public:
    // esqueceRastreados: the quotation lost its materials, and the map its
    // count of BRC-tracked ones.
    RequisitionsFlow(QToolButton &adiciona, QToolButton &exclui, MapaCotacao &mapa,
                     tavolin::purchasing::QuotationMapData &dados, ParticipantColumns &colunas,
                     std::function<void()> esqueceRastreados);

    void b_AdicionaSolicitacaoClick();
    void b_ExcluiSolicitacaoClick();
    // Both actions on or off.
    void habilita(bool habilita);
    // After requisitions were added: the materials and participants read
    // again, each participant's total recomputed and saved.
    void atualizaDepoisDasSolicitacoes();

private:
    QToolButton &adiciona_;
    QToolButton &exclui_;
    MapaCotacao &mapa_;
    tavolin::purchasing::QuotationMapData &dados_;
    ParticipantColumns &colunas_;
    std::function<void()> esqueceRastreados_;

    void recalculaTotaisFornecedores();
};

} // namespace quotation_map
