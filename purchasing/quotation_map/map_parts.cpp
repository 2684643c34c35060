// The quotation map's parts, made and wired together: each owns its actions
// and its widgets' state, works on what the map gives it here, and reports
// back through the map's callbacks.
#include "TF_CotacaoCompraDetalhe.h"

#include "ClosingFlow.h"
#include "JustificationDialog.h"
#include "ParticipantColumns.h"
#include "ProposalsFlow.h"
#include "RequisitionsFlow.h"
#include "SeveralWinnersDialog.h"
#include "WinnerActions.h"

#include "framework/TF_Loading.h"
#include "platform/db/query.h"

#include <QPushButton>
#include <QToolButton>

using namespace tavolin;
using namespace quotation_map;

// Builds the closing, winner, requisition and proposal parts and gives each a set of callbacks
// into the map, so they work on it without holding its members. Most callbacks read the map when
// called and so see its current state, but precos_ and the functions in abertura_ are copied here
// and must be set beforehand. Columns are wired to the winner and proposal parts, so this has to
// run before any column is created. A change of winner comes back through botoesVencedor, which
// switches the parts and buttons together.
void TF_CotacaoCompraDetalhe::criaPartes()
{
    ClosingFlow::Mapa fluxo;
    fluxo.gravaProcesso = [this] {
        Grava();
        Altera();
    };
    // Leads to vencedores_, which is created further down; that works because the callback looks
    // it up when it is called.
    fluxo.participantesAbertos = [this] { return participantesAbertos(); };
    fluxo.mostraFechada = [this](bool fechada) { mostraFechada(fechada); };
    fluxo.permiteRedespacho = [this](bool aberta) { DBCkB_Redespacho->setEnabled(aberta); };
    fluxo.releMapa = [this] { B_LocalizaClick(); };
    fluxo.releProcessos = abertura_.releProcessos;
    fechamento_ = std::make_unique<ClosingFlow>(*b_FecharCotacao, dados_, this, std::move(fluxo));

    MapaDosVencedores vencedores;
    vencedores.dados = &dados_;
    vencedores.totalFornecedores = [this] { return TotalFornecedores(); };
    vencedores.coluna = [this](int n) { return coluna(n); };
    // The list is put together at each call, so columns created later are in it.
    vencedores.colunas = [this] {
        std::vector<ParticipantColumn *> criadas;
        colunas_->forEach([&criadas](ParticipantColumn &c) { criadas.push_back(&c); });
        return criadas;
    };
    vencedores.gravaMaterial = [this] { AtualizaDadosMateriais(); };
    // Zero asks for every participant's row in edit to be posted.
    vencedores.gravaFornecedores = [this] { AtualizaDadosFornecedor(0); };
    vencedores.carregando = [this](const std::function<void()> &tarefa) {
        // The guard needs a name: an unnamed temporary would end before the task starts. It is
        // released when the task returns or throws.
        const Carregando carregando = mostraCarregando();
        tarefa();
    };
    vencedores.justificaVencedor = [this](db::Query &participante) {
        TF_CotacaoCompraDetalheJustificativa dialogo(*this);
        dialogo.vencedor = true;
        dialogo.QueryFornecedor = &participante;
        dialogo.exec();
    };
    vencedores.variosVencedores = [this] {
        TF_CotacaoCompraDetalheVencedores dialogo(*this);
        dialogo.vencedor = true;
        dialogo.exec();
    };
    vencedores.mudaram = [this](bool vencedor) { botoesVencedor(vencedor); };
    vencedores.atualiza = [this] { AtualizaGradesFornecedor(); };
    vencedores_ = std::make_unique<WinnerActions>(*b_vencedor, std::move(vencedores));

    MapaDasSolicitacoes solicitacoes;
    solicitacoes.janela = this;
    solicitacoes.dados = &dados_;
    solicitacoes.precos = precos_.get();
    solicitacoes.totalFornecedores = [this] { return TotalFornecedores(); };
    solicitacoes.coluna = [this](int n) { return coluna(n); };
    solicitacoes.itensRastreados = [this] { return FItensRastreados; };
    // With -1 in place of the count, the test for more than 0 tracked items in IncluiParticipante
    // is false until a new count is set.
    solicitacoes.esqueceRastreados = [this] { FItensRastreados = -1; };
    solicitacoes.gravaProcesso = [this] {
        // In browse there is nothing pending, and the table is not put in edit either.
        if (MainTable->state() != db::Query::State::Browse) {
            Grava();
            MainTable->edit();
        }
    };
    solicitacoes.carregando = [this](const std::function<void(TF_Loading &)> &tarefa) {
        // A new window is made for each task, before the guard that uses it; the reference passed
        // on is meant for the length of the call.
        FLoading = std::make_unique<TF_Loading>();
        const Carregando carregando{*this};
        tarefa(*FLoading);
    };
    solicitacoes.insereFornecedor = [this](const db::Value &material, int fornecedor) {
        InsereFornecedor(material, fornecedor);
    };
    solicitacoes.valorTotalFornecedor = [this](int n) { ValorTotalFornecedor(n); };
    solicitacoes.releParticipantes = [this] { OpenQueryFornecedor(); };
    solicitacoes.atualizaVencedor = [this] { HabilitaDesabilitaBotaoVencedor(); };
    solicitacoes.atualiza = [this] { AtualizaGradesFornecedor(); };
    solicitacoes_ =
        std::make_unique<RequisitionsFlow>(*b_AdicionaSolicitacao, *b_ExcluiSolicitacao, std::move(solicitacoes));

    MapaDasPropostas propostas;
    propostas.janela = this;
    propostas.dados = &dados_;
    propostas.totalFornecedores = [this] { return TotalFornecedores(); };
    propostas.coluna = [this](int n) { return coluna(n); };
    propostas.ordemCompra = [this] { return MainTable->fieldByName(QStringLiteral("ORDEM_COMPRA")).asString(); };
    // Without a link function from the opener, one that returns an empty text stands in, so the
    // part can call it without testing.
    propostas.linkWeb = abertura_.linkWeb ? abertura_.linkWeb : [](const QString &) { return QString(); };
    propostas.gravaMaterial = [this] { AtualizaDadosMateriais(); };
    propostas.gravaFornecedores = [this] { AtualizaDadosFornecedor(0); };
    propostas.releParticipantes = [this] { OpenQueryFornecedor(); };
    propostas.fax = ImageFax;
    propostas.mail = ImageMail;
    propostas.web = ImageWeb;
    propostas.enviadaAzul = ImageCotacaoAzul;
    propostas.enviadaAmarelo = ImageCotacaoAmarelo;
    propostas_ = std::make_unique<ProposalsFlow>(*b_EnviarConvite, std::move(propostas));
}

// With a winner chosen, closing the quotation becomes possible, while sending proposals, adding
// participants and the columns' own closing buttons are turned off; without one it is the reverse.
// The parts must already exist.
void TF_CotacaoCompraDetalhe::botoesVencedor(bool vencedor)
{
    vencedores_->mostra(vencedor);
    propostas_->habilita(!vencedor);
    b_FecharCotacao->setEnabled(vencedor);
    btnAdicionaFornecedor->setEnabled(!vencedor);
    colunas_->forEach([vencedor](ParticipantColumn &c) { c.btnEncerrarCotacao->setEnabled(!vencedor); });
}

QString TF_CotacaoCompraDetalhe::participantesAbertos()
{
    return vencedores_->participantesAbertos();
}
