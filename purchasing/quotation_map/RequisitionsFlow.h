#pragma once
// The requisitions of the quotation map's process, a part of the map:
// "Incluir Solicitação" through the requisition picker, and "Excluir
// Solicitação" of the current material. The map gives what the part works on
// when it creates it; the part reads the map's materials and participants
// again through it after each change.

#include <functional>

class QToolButton;
class QWidget;
class TF_Loading;

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace tavolin::db {
class Value;
}

namespace quotation_map {

class ParticipantColumn;
class PriceRules;

// What the requisitions flow works on, given by the map.
struct MapaDasSolicitacoes {
    QWidget *janela = nullptr; // the picker, the search and the overlay show over it
    tavolin::purchasing::QuotationMapData *dados = nullptr;
    PriceRules *precos = nullptr;
    std::function<int()> totalFornecedores;
    // Participant column n, or nothing when it was never built.
    std::function<ParticipantColumn *(int n)> coluna;
    // BRC-tracked materials of the quotation, -1: not counted; and forgetting the count.
    std::function<int()> itensRastreados;
    std::function<void()> esqueceRastreados;
    // A process being typed is saved (and edited again) before requisitions join it.
    std::function<void()> gravaProcesso;
    // Runs the task with the map's loading overlay, gone when the task ends.
    std::function<void(const std::function<void(TF_Loading &)> &tarefa)> carregando;
    // Adds a supplier as a participant, for the material.
    std::function<void(const tavolin::db::Value &codigoMaterial, int codigoFornecedor)> insereFornecedor;
    // Participant n's total from its item rows, on its header being edited.
    std::function<void(int n)> valorTotalFornecedor;
    // The map reads its participants' headers again; settles whether winners
    // may be settled; reads its grids again.
    std::function<void()> releParticipantes;
    std::function<void()> atualizaVencedor;
    std::function<void()> atualiza;
};

class RequisitionsFlow {
public:
    RequisitionsFlow(QToolButton &adiciona, QToolButton &exclui, MapaDasSolicitacoes mapa);

    void b_AdicionaSolicitacaoClick();
    void b_ExcluiSolicitacaoClick();
    // Both actions on or off.
    void habilita(bool habilita);

private:
    QToolButton &adiciona_;
    QToolButton &exclui_;
    MapaDasSolicitacoes mapa_;

    // After requisitions were added: the materials and participants read
    // again, each participant's total recomputed and saved.
    void atualizaDepoisDasSolicitacoes();
    // A material's row written again after contract suppliers joined.
    void recalculaMaterial(const tavolin::db::Value &codigoMaterial);
    void recalculaTotaisFornecedores();
};

} // namespace quotation_map
