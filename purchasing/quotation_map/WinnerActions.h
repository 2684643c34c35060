#pragma once
// The map's winner actions, a part of the quotation map: "&Obter Vencedor" /
// "Limpar Venced&or" settling and cancelling the winners of the process, and
// each column's buttons moving the current material's winner to that
// participant or splitting it among several. The map gives what the part
// works on when it creates it and hears back when the winners changed.

#include <QString>

#include <functional>
#include <vector>

class QToolButton;

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace tavolin::db {
class Query;
}

namespace quotation_map {

class ParticipantColumn;

// What the winner actions work on, given by the map.
struct MapaDosVencedores {
    tavolin::purchasing::QuotationMapData *dados = nullptr;
    std::function<int()> totalFornecedores;
    // Participant column n, or nothing when it was never built.
    std::function<ParticipantColumn *(int n)> coluna;
    // Every column built so far, shown or kept hidden for a next process.
    std::function<std::vector<ParticipantColumn *>()> colunas;
    // Post what is being typed: the current material's row; every participant's header.
    std::function<void()> gravaMaterial;
    std::function<void()> gravaFornecedores;
    // Runs a long task under the map's loading overlay.
    std::function<void(const std::function<void()> &tarefa)> carregando;
    // "Justificativa": the current material's winner moves to the participant.
    std::function<void(tavolin::db::Query &participante)> justificaVencedor;
    // "Vencedores" of the current material, where several may win.
    std::function<void()> variosVencedores;
    // The winners were settled (true) or cancelled: the map's other actions follow.
    std::function<void(bool vencedor)> mudaram;
    // The map reads its grids again.
    std::function<void()> atualiza;
};

class WinnerActions {
public:
    WinnerActions(QToolButton &botao, MapaDosVencedores mapa);

    // The toolbar action, as the buyer clicks it.
    void b_vencedorClick();
    // Column n's "Alterar Vencedor" and "Adicionar Vencedor".
    void AlterarVencedor(int n);
    void AdicionarRemoverVencedor();
    void ligaColuna(ParticipantColumn &c);

    // The caption and the columns' buttons of a quotation with or without its winners settled.
    void mostra(bool vencedor);
    // "Adicionar Vencedor" is offered where the company allows several winners.
    void mostraAdicionar();
    // Settling the winners is offered once every participant with rows is closed.
    // Returns whether it is offered.
    bool libera();
    // The toolbar action alone, on or off.
    void habilita(bool habilita);
    // The action and every built column's winner buttons off: the purchase is
    // closed, or the buyer may only look.
    void desabilita();
    // The open participants' corporate names of the refusal; empty when all are closed.
    // Only the columns of the process on screen count: the columns kept from
    // a previous process or a removed participant hold no row of this one.
    QString participantesAbertos() const;

private:
    QToolButton &botao_;
    MapaDosVencedores mapa_;
};

} // namespace quotation_map
