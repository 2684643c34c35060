// The map's side of its participant columns: the part that holds them made
// with what the columns need from the map, and each new column's grid,
// winner and proposal controls wired to the map.
#include "TF_CotacaoCompraDetalhe.h"

#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/flows/ProposalsFlow.h"
#include "purchasing/quotation_map/flows/WinnerActions.h"

#include "platform/ui/guard.h"

#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

using namespace tavolin;
using namespace quotation_map;

void TF_CotacaoCompraDetalhe::criaColunas()
{
    ParticipantColumns::Map mapa;
    mapa.area = ScrollBox1;
    mapa.participantes = &participantes_;
    mapa.images = imagens_.get();
    mapa.observacoes = observacoes_;
    mapa.events.removeRequested = [this](int n) { ExcluiParticipante(n); };
    mapa.events.decimalsChanged = [this] {
        for (MaterialsView *g : grades_)
            g->viewport()->update();
        atualizaValorIdeal();
    };
    mapa.events.sendFormatShown = [this](int n) { propostas_->ComboPropostaClick(n); };
    mapa.events.mayExtendTerms = [this] { return v_permiteAlterar != 0; };
    mapa.built = [this](ParticipantColumn &c) { ligaColuna(c); };
    mapa.heightChanged = [this](int altura) { pnlFornecedorResize(altura); };
    colunas_ = std::make_unique<ParticipantColumns>(*this, dados_, std::move(mapa));
}

ParticipantColumn *TF_CotacaoCompraDetalhe::coluna(int n) const
{
    return colunas_->column(n);
}

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &name) const
{
    return findChild<QObject *>(name);
}

int TF_CotacaoCompraDetalhe::TotalFornecedores()
{
    return dados_.TotalFornecedores();
}

// Tab runs from the materials through the participants in their order and
// ends at "Valor Ideal": each column built goes before it.
void TF_CotacaoCompraDetalhe::valorIdealPorUltimo(const ParticipantColumn &c)
{
    QWidget *ultimo = nullptr;
    for (QWidget *w = c.pnlFornecedor->nextInFocusChain(); c.pnlFornecedor->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            ultimo = w;
    if (ultimo)
        QWidget::setTabOrder(ultimo, cxGrid5);
}

void TF_CotacaoCompraDetalhe::ligaColuna(ParticipantColumn &c)
{
    c.btnAlteraVencedor->setVisible(dados_.permiteVariosVencedores());
    registraGrade(c.cxGridFor, Qt::ScrollBarAlwaysOff);
    vencedores_->ligaColuna(c);
    propostas_->ligaColuna(c);
    valorIdealPorUltimo(c);
}

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    colunas_->open();
}

void TF_CotacaoCompraDetalhe::pnlFornecedorResize(int alturaColuna)
{
    const int margem = std::max(0, ScrollBox1->height() - alturaColuna);
    for (QWidget *lado : {pnlLabels, pnlFornecedorTotal})
        lado->layout()->setContentsMargins(0, 0, 0, margem);
}

void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedor()
{
    colunas_->repaintGrids();
}

void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int n)
{
    if (n == 0)
        colunas_->postHeaders();
    else if (ParticipantColumn *c = coluna(n))
        c->postHeader();
}

void TF_CotacaoCompraDetalhe::SpeedButton3Click()
{
    colunas_->scrollToStart();
}

// "Final dos Fornecedores": the last participant's column in full view.
void TF_CotacaoCompraDetalhe::SpeedButton2Click()
{
    colunas_->scrollToEnd();
}
