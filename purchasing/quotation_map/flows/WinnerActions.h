#pragma once
// The map's winner actions, a part of the quotation map: "&Obter Vencedor" /
// "Limpar Venced&or" settling and cancelling the winners of the process, and
// each column's buttons moving the current material's winner to that
// participant or splitting it among several. The map gives what the part
// works on when it creates it and hears back when the winners changed.

#include <QString>

#include <functional>

class QToolButton;

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace quotation_map {

class ParticipantColumn;
class ParticipantColumns;
class MapaCotacao;

class WinnerActions {
public:
    // mudaram: the winners were settled (true) or cancelled; the map's other actions follow.
    WinnerActions(QToolButton &botao, MapaCotacao &mapa, tavolin::purchasing::QuotationMapData &dados,
                  ParticipantColumns &colunas, std::function<void(bool vencedor)> mudaram);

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
    MapaCotacao &mapa_;
    tavolin::purchasing::QuotationMapData &dados_;
    ParticipantColumns &colunas_;
    std::function<void(bool vencedor)> mudaram_;
};

} // namespace quotation_map
