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

class QToolButton;

namespace tavolin::purchasing {
class QuotationMapData;
}
namespace tavolin::framework {
class TEntidade;
}

namespace quotation_map {

class ParticipantColumn;
class ParticipantColumns;
class MapaCotacao;
struct ColumnImages;

class ProposalsFlow {
public:
    // imagens: the send formats' glyphs and a column's "proposal sent"
    // picture on blue (odd columns) and yellow. linkWeb: participant
    // ID_COTACAO_COMPRA_FORNECEDOR's portal link; empty when none was obtained.
    ProposalsFlow(QToolButton &enviarConvites, MapaCotacao &mapa, tavolin::purchasing::QuotationMapData &dados,
                  ParticipantColumns &colunas, const ColumnImages &imagens,
                  std::function<QString(const QString &idCotacaoCompraFornecedor)> linkWeb);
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
    MapaCotacao &mapa_;
    tavolin::purchasing::QuotationMapData &dados_;
    ParticipantColumns &colunas_;
    const ColumnImages &imagens_;
    std::function<QString(const QString &idCotacaoCompraFornecedor)> linkWeb_;
    std::unique_ptr<Proposals> propostas_; // made on first use, kept with its logo

    Proposals &propostas();
    ProcessoProposta processoProposta();
    ParticipanteProposta participanteProposta(ParticipantColumn &c);
    void NotificaFornecedores(const std::vector<std::shared_ptr<tavolin::framework::TEntidade>> &lista,
                              const QString &arquivo);
};

} // namespace quotation_map
