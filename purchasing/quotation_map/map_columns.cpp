// The map's participant columns: built on demand, wired to the map, laid
// side by side in the scrolling area and moved by their arrows.
#include "TF_CotacaoCompraDetalhe.h"

#include "MaterialsView.h"
#include "ParticipantColumn.h"
#include "ProposalsFlow.h"
#include "WinnerActions.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace tavolin;
using namespace quotation_map;

// Keeps the participant columns by a number that starts at 1: column n sits in slot n - 1, and a
// number out of range or an unfilled slot yields null. A column is built once, wired to the map's
// handlers and kept; when a process has fewer participants the surplus is hidden, not destroyed.
// PosicionaPaineisFornecedor sets the columns side by side and ends in ajustaColunas, which sizes
// the content that the scroll buttons travel over. The winner and proposal parts must exist before
// a column is created, since wiring hands it to them.
ParticipantColumn *TF_CotacaoCompraDetalhe::coluna(int n) const
{
    return n >= 1 && size_t(n) <= colunas_.size() ? colunas_[size_t(n - 1)].get() : nullptr;
}

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &name) const
{
    return findChild<QObject *>(name);
}

int TF_CotacaoCompraDetalhe::TotalFornecedores()
{
    return dados_.TotalFornecedores();
}

// A second call for the same number changes nothing. Creating n = 3 with one column in place grows
// the vector to three and leaves slot 2 null, so loops over the columns test the pointer.
void TF_CotacaoCompraDetalhe::CriaColunaFornecedor(int n)
{
    if (coluna(n))
        return;
    // The materials statement is rebuilt for the new count afterwards.
    dados_.Q_Material().close();
    // The counter moves on even when the column could not be built.
    FUltimoIndiceFornecedorCriado = std::max(FUltimoIndiceFornecedorCriado, n);
    ColumnContext contexto{ScrollBox1->widget(), &dados_.Q_Parametros()};
    std::unique_ptr<ParticipantColumn> c = ParticipantColumn::create(n, contexto);
    // Wired before it is stored: if building or wiring throws, colunas_ is unchanged and the
    // unfinished column is destroyed here.
    ligaColuna(*c);
    c->btnAlteraVencedor->setVisible(dados_.permiteVariosVencedores());
    if (colunas_.size() < size_t(n))
        colunas_.resize(size_t(n));
    colunas_[size_t(n - 1)] = std::move(c);
}

void TF_CotacaoCompraDetalhe::ligaColuna(ParticipantColumn &c)
{
    const int n = c.number();
    db::Query &fornecedor = c.Q_Fornecedor();
    fornecedor.events.afterOpen = [this, n](db::Query &) { Q_FornecedorAfterOpen(n); };
    fornecedor.events.afterPost = [this](db::Query &q) { dados_.gravaFornecedor(q); };
    // From here on the click handlers hold the control that sends the signal, so the pointer is
    // alive whenever they run.
    QPushButton *encerrar = c.btnEncerrarCotacao;
    ui::onSignal(encerrar, &QPushButton::clicked, this, [this, encerrar](bool) { EncerrarCotacao(encerrar); });
    RadioGroup *frete = c.rdgFretePorConta;
    ui::onSignal(frete->group(), &QButtonGroup::idClicked, this, [this, frete](int) { rdgFretePorContaClick(frete); });
    QToolButton *volta = c.btnVolta;
    QToolButton *avanca = c.btnAvanca;
    ui::onSignal(volta, &QToolButton::clicked, this, [this, volta](bool) { btnVoltaClick(volta); });
    ui::onSignal(avanca, &QToolButton::clicked, this, [this, avanca](bool) { btnAvancaClick(avanca); });
    c.pnlFornecedor->installEventFilter(this);
    registraGrade(c.cxGridFor, Qt::ScrollBarAlwaysOff);
    vencedores_->ligaColuna(c);
    ligaParticipante(c);
    propostas_->ligaColuna(c);
}

void TF_CotacaoCompraDetalhe::PosicionaPaineisFornecedor(bool esconderTodos)
{
    const int total = TotalFornecedores();
    int x = 0;
    // Runs to the highest number created, not to the total, so leftovers are reached too. With
    // three columns 300 wide and two participants, the first two go to x = 0 and 300 and the third
    // is hidden and its query closed.
    for (int n = 1; n <= FUltimoIndiceFornecedorCriado; ++n) {
        ParticipantColumn *c = coluna(n);
        if (!c)
            continue;
        if (esconderTodos || n > total) {
            c->pnlFornecedor->hide();
            // A column beyond the process's participants holds another
            // process's or a removed participant's row: nothing reads it.
            if (n > total)
                c->Q_Fornecedor().close();
            continue;
        }
        c->pnlFornecedor->move(x, 0);
        c->pnlFornecedor->show();
        x += c->pnlFornecedor->width();
    }
    ajustaColunas();
}

// The columns fill the height of the participant area; its content is as
// wide as the columns shown.
void TF_CotacaoCompraDetalhe::ajustaColunas()
{
    const int altura = ScrollBox1->viewport()->height();
    int largura = 0;
    for (const auto &c : colunas_) {
        if (!c)
            continue;
        c->pnlFornecedor->resize(c->pnlFornecedor->width(), altura);
        // isVisibleTo, unlike isVisible, counts a shown panel even while the map's window itself
        // is not on screen yet.
        if (c->pnlFornecedor->isVisibleTo(ScrollBox1->widget()))
            largura = std::max(largura, c->pnlFornecedor->x() + c->pnlFornecedor->width());
    }
    ScrollBox1->widget()->resize(largura, altura);
    // The bar's arrows move by one column.
    if (!colunas_.empty() && colunas_.front())
        ScrollBox1->horizontalScrollBar()->setSingleStep(colunas_.front()->pnlFornecedor->width());
}

void TF_CotacaoCompraDetalhe::pnlFornecedorResize(QWidget *panel)
{
    // The label and total panels stand outside the scrolling area and get the height its
    // horizontal bar takes as a bottom margin: 400 against a panel of 383 gives 17, which keeps
    // the rows level.
    const int margem = std::max(0, ScrollBox1->height() - panel->height());
    for (QWidget *lado : {pnlLabels, pnlFornecedorTotal})
        lado->layout()->setContentsMargins(0, 0, 0, margem);
}

void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedor()
{
    for (int n = 1, total = TotalFornecedores(); n <= total; ++n)
        if (ParticipantColumn *c = coluna(n))
            c->cxGridFor->viewport()->update();
}

void TF_CotacaoCompraDetalhe::SpeedButton3Click()
{
    ScrollBox1->horizontalScrollBar()->setValue(0);
}

// "Final dos Fornecedores": the last participant's column in full view.
void TF_CotacaoCompraDetalhe::SpeedButton2Click()
{
    QScrollBar *barra = ScrollBox1->horizontalScrollBar();
    barra->setValue(barra->maximum());
}

void TF_CotacaoCompraDetalhe::btnVoltaClick(QObject *sender)
{
    // The panel to move is the button's grandparent, so the nesting of the arrows inside the
    // column matters. The shift lasts until PosicionaPaineisFornecedor sets the positions again.
    auto *painel = static_cast<QWidget *>(sender)->parentWidget()->parentWidget();
    Painel = painel;
    painel->move(painel->x() - (painel->width() + 5), painel->y());
}

void TF_CotacaoCompraDetalhe::btnAvancaClick(QObject *sender)
{
    auto *painel = static_cast<QWidget *>(sender)->parentWidget()->parentWidget();
    Painel = painel;
    painel->move(painel->x() + painel->width() + 10, painel->y());
}
