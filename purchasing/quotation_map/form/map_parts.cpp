// The quotation map's parts, made and wired together: each owns its actions
// and its widgets' state, works on what the map gives it here and on the
// map's vocabulary (MapaCotacao), and reports back through its own callbacks.
#include "TF_CotacaoCompraDetalhe.h"

#include "purchasing/quotation_map/flows/ClosingFlow.h"
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/flows/ProposalsFlow.h"
#include "purchasing/quotation_map/flows/RequisitionsFlow.h"
#include "purchasing/quotation_map/flows/WinnerActions.h"

#include "framework/TF_Loading.h"
#include "platform/db/query.h"

#include <QPushButton>
#include <QToolButton>

using namespace tavolin;
using namespace quotation_map;

// Needs colunas_, imagens_ and the buttons to exist, as it dereferences them. It must finish
// before the columns are opened, because ligaColuna uses vencedores_ and propostas_ for each
// column built.
void TF_CotacaoCompraDetalhe::criaPartes()
{
    ClosingFlow::Mapa fluxo;
    fluxo.gravaProcesso = [this] {
        Grava();
        Altera();
    };
    // vencedores_ is made only further down. The callback reads it through the form when called,
    // so it must not be called before then.
    fluxo.participantesAbertos = [this] { return vencedores_->participantesAbertos(); };
    fluxo.mostraFechada = [this](bool fechada) { mostraFechada(fechada); };
    fluxo.permiteRedespacho = [this](bool aberta) { DBCkB_Redespacho->setEnabled(aberta); };
    fluxo.releMapa = [this] { B_LocalizaClick(); };
    // Taken from abertura_ at this point, as linkWeb is below, so abertura_ has to be filled
    // before the parts are made.
    fluxo.releProcessos = abertura_.releProcessos;
    fechamento_ = std::make_unique<ClosingFlow>(*b_FecharCotacao, dados_, this, std::move(fluxo));
    vencedores_ = std::make_unique<WinnerActions>(*b_vencedor, *this, dados_, *colunas_,
                                                  [this](bool vencedor) { botoesVencedor(vencedor); });
    solicitacoes_ = std::make_unique<RequisitionsFlow>(*b_AdicionaSolicitacao, *b_ExcluiSolicitacao, *this, dados_,
                                                       *colunas_, [this] { FItensRastreados = -1; });
    propostas_ =
        std::make_unique<ProposalsFlow>(*b_EnviarConvite, *this, dados_, *colunas_, *imagens_, abertura_.linkWeb);
}

// Switches the map between its two modes. With a winner, closing the quotation is enabled while
// proposals, new participants and each column's own closing button are disabled; without one it is
// the reverse. It uses vencedores_ and propostas_, so it can run only once criaPartes has made
// both.
void TF_CotacaoCompraDetalhe::botoesVencedor(bool vencedor)
{
    vencedores_->mostra(vencedor);
    propostas_->habilita(!vencedor);
    b_FecharCotacao->setEnabled(vencedor);
    btnAdicionaFornecedor->setEnabled(!vencedor);
    // Reaches only the columns that exist now; one built later needs this to run again.
    colunas_->forEach([vencedor](ParticipantColumn &c) { c.btnEncerrarCotacao->setEnabled(!vencedor); });
}

// The map's vocabulary --------------------------------------------------------

db::Query &TF_CotacaoCompraDetalhe::Q_Material()
{
    return dados_.Q_Material();
}

db::Query &TF_CotacaoCompraDetalhe::processo()
{
    return dados_.processos();
}

purchasing::ProcessoMapa TF_CotacaoCompraDetalhe::processoMapa()
{
    return dados_.processoMapa();
}

bool TF_CotacaoCompraDetalhe::usaNormativaBrc()
{
    return dados_.usaNormativaBrc();
}

// A column keeps its supplier's homologation in its panel's tag.
int TF_CotacaoCompraDetalhe::homologacaoBRC(int n)
{
    // The result is 0 when there is no column n, and also when its panel has no tag, so a caller
    // cannot tell these cases from a stored 0.
    ParticipantColumn *c = coluna(n);
    return c ? c->pnlFornecedor->property("tag").toInt() : 0;
}

void TF_CotacaoCompraDetalhe::solicitacoesAdicionadas()
{
    solicitacoes_->atualizaDepoisDasSolicitacoes();
}

// Gives null when the map has no column n, so callers check before using it.
db::Query *TF_CotacaoCompraDetalhe::participante(int n)
{
    ParticipantColumn *c = coluna(n);
    return c ? &c->Q_Fornecedor() : nullptr;
}

void TF_CotacaoCompraDetalhe::gravaProcesso()
{
    // In Browse nothing is pending, and the process is left out of edit mode. Otherwise it is
    // saved and put back in edit, so typing can go on.
    if (MainTable->state() != db::Query::State::Browse) {
        Grava();
        MainTable->edit();
    }
}

void TF_CotacaoCompraDetalhe::carregando(const std::function<void()> &tarefa)
{
    // The named object keeps the loading state until the method ends, also when the task throws.
    const Carregando carregando = mostraCarregando();
    tarefa();
}

void TF_CotacaoCompraDetalhe::comOverlay(const std::function<void(TF_Loading &)> &tarefa)
{
    // Replaces the previous overlay, so a task must not call comOverlay itself: that would destroy
    // the one it was given.
    FLoading = std::make_unique<TF_Loading>();
    const Carregando carregando{*this};
    tarefa(*FLoading);
}
