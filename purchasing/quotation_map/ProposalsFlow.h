#pragma once
// The quotation map's proposals and invitations, a part of the map: each
// column's send format and its button, which previews the printed proposal
// or prepares the participant's e-mail in the composer, and "Enviar
// Convites" for every open e-mail or web participant. Proposals decides and
// writes; this part shows, on what the map gives it when it creates it.

#include "Proposals.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QToolButton;
class QWidget;

namespace tavolin::purchasing {
class QuotationMapData;
}
namespace tavolin::framework {
class TEntidade;
}

namespace quotation_map {

class ParticipantColumn;

// What the proposals work on, given by the map.
struct MapaDasPropostas {
    QWidget *janela = nullptr; // the preview and the composer show over it
    tavolin::purchasing::QuotationMapData *dados = nullptr;
    std::function<int()> totalFornecedores;
    // Participant column n, or nothing when it was never built.
    std::function<ParticipantColumn *(int n)> coluna;
    // The process's purchase order, as its row shows it.
    std::function<QString()> ordemCompra;
    // Participant ID_COTACAO_COMPRA_FORNECEDOR's portal link; empty when none was obtained.
    std::function<QString(const QString &idCotacaoCompraFornecedor)> linkWeb;
    // Post what is being typed: the current material's row; every participant's header.
    std::function<void()> gravaMaterial;
    std::function<void()> gravaFornecedores;
    // The map reads its participants' headers again.
    std::function<void()> releParticipantes;
    // The map's pictures: the send formats' glyphs, and a column's "proposal
    // sent" picture on blue (odd columns) and yellow.
    const QLabel *fax = nullptr;
    const QLabel *mail = nullptr;
    const QLabel *web = nullptr;
    const QLabel *enviadaAzul = nullptr;
    const QLabel *enviadaAmarelo = nullptr;
};

class ProposalsFlow {
public:
    ProposalsFlow(QToolButton &enviarConvites, MapaDasPropostas mapa);
    ~ProposalsFlow();

    void ligaColuna(ParticipantColumn &c);
    // Column n's button follows its send format.
    void ComboPropostaClick(int n);
    // Column n's button: the printed proposal previewed, or the e-mail prepared.
    void EnviarProposta(int n);
    // "Enviar Convites".
    void b_EnviarConviteClick();
    void habilita(bool habilita);

private:
    QToolButton &enviarConvites_;
    MapaDasPropostas mapa_;
    std::unique_ptr<Proposals> propostas_; // made on first use, kept with its logo

    Proposals &propostas();
    ProcessoProposta processoProposta();
    ParticipanteProposta participanteProposta(ParticipantColumn &c);
    void NotificaFornecedores(const std::vector<std::shared_ptr<tavolin::framework::TEntidade>> &lista,
                              const QString &arquivo);
};

} // namespace quotation_map
