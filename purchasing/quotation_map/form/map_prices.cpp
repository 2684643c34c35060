// The price grids of the quotation map: posting what is typed when the buyer
// leaves a row or a grid, the quantity justification, closing a participant,
// the material hint and the details button. The rules are PriceRules'.
#include "TF_CotacaoCompraDetalhe.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/observations/Observations.h"
#include "purchasing/quotation_map/columns/ParticipantClosing.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/flows/Proposals.h"
#include "purchasing/quotation_map/prices/PriceGrid.h"
#include "purchasing/quotation_map/prices/PriceRules.h"
#include "purchasing/quotation_common/map_styles.h"
#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/HabilitaControles.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace tavolin;
using namespace quotation_map;

void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    precos_->AtualizaDadosMateriais();
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaGrid(QAbstractItemView *sender)
{
    if (FConsultandoMaterial || !dados_.Q_Material().isOpen())
        return;
    const QModelIndex atual = sender->currentIndex();
    if (atual.isValid())
        precos_->HabilitaDesabilitaGrid(materiais_->fieldAt(atual.column()).name());
}

void TF_CotacaoCompraDetalhe::cxGridForEditKeyPress(QAbstractItemView *sender)
{
    HabilitaDesabilitaGrid(sender);
}

void TF_CotacaoCompraDetalhe::cxGridExit()
{
    db::Query &q = dados_.Q_Material();
    if (!q.isOpen() || q.state() != db::Query::State::Edit || precos_->postando() || dados_.existeVencedor())
        return;
    AtualizaDadosMateriais();
}

// The grids' current row is the materials' current record: moving to
// another row posts the one being typed; refused, the grids stay on it.
void TF_CotacaoCompraDetalhe::moveLinha(const QModelIndex &atual)
{
    db::Query &q = dados_.Q_Material();
    if (FConsultandoMaterial || !atual.isValid() || !q.isOpen() || atual.row() == q.currentRow())
        return;
    try {
        q.moveTo(atual.row());
    } catch (...) {
        linhaAtual_->setCurrentIndex(materiais_->index(q.currentRow(), atual.column()),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        throw;
    }
}

// A key that moved a grid selects the row it aimed at after the move; when
// the move was refused, the row the grids stay on is the one selected.
void TF_CotacaoCompraDetalhe::selecionaLinhaAtual()
{
    const QModelIndex atual = linhaAtual_->currentIndex();
    if (atual.isValid() && !linhaAtual_->isRowSelected(atual.row(), QModelIndex()))
        linhaAtual_->select(atual, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

MaterialsView *TF_CotacaoCompraDetalhe::gradeDe(QWidget *w) const
{
    for (; w && w != this; w = w->parentWidget())
        for (MaterialsView *g : grades_)
            if (g == w)
                return g;
    return nullptr;
}

std::optional<QString> TF_CotacaoCompraDetalhe::justificaQuantidade(int n)
{
    TF_CotacaoCompraDetalheJustificativa dialogo(*this);
    dialogo.vencedor = false;
    dialogo.alteracaoJustificativa = false;
    dialogo.QueryFornecedor = &coluna(n)->Q_Fornecedor();
    dialogo.exec();
    return dialogo.informouJustificativa() ? dialogo.justificativa() : std::nullopt;
}

// The hint over a material names its requester and the brand asked for; it
// is built again only for another cell, and hidden by the timer.
void TF_CotacaoCompraDetalhe::cxGridForMouseMove(MaterialsView *grid, const QPoint &position)
{
    if (FConsultandoMaterial)
        return;
    const QModelIndex celula = grid->indexAt(position);
    if (!celula.isValid()) {
        Timer1->stop();
        QToolTip::hideText();
        FHintDisplayed = false;
        return;
    }
    if (celula.row() == FGridRecord && celula.column() == FItem && FHintDisplayed)
        return;
    QToolTip::hideText();
    Timer1->stop();
    FHintDisplayed = false;
    FGridRecord = celula.row();
    FItem = celula.column();
    const QModelIndex focada = grid->currentIndex();
    if (grid != cxGrid6 || !focada.isValid() ||
        materiais_->fieldAt(focada.column()).name().compare(QLatin1String("NOME_MATERIAL"), Qt::CaseInsensitive) != 0)
        return;
    db::Query &q = dados_.Q_Material();
    const auto valor = [&](const char *campo) {
        return q.rowValue(celula.row(), q.fieldByName(QLatin1String(campo)).index());
    };
    const db::Value codigo = valor("CODIGO_MATERIAL");
    const QString texto = hintMaterial(codigo.toString(), valor("NOME_MATERIAL").toString(),
                                       dados_.solicitanteMaterial(codigo), valor("MARCA_SOLICITACAO").toString());
    QToolTip::showText(grid->viewport()->mapToGlobal(position), texto, grid);
    FHintDisplayed = true;
    Timer1->start();
}

void TF_CotacaoCompraDetalhe::cxGridForMouseUp(MaterialsView *grid, const QPoint &position)
{
    cxGridForMouseMove(grid, position);
}

void TF_CotacaoCompraDetalhe::Timer1Timer()
{
    Timer1->stop();
    QToolTip::hideText();
    QApplication::processEvents();
    FHintDisplayed = false;
}

// The details of a material (its last purchases) after what was typed is
// saved; a justification is edited there through the justification dialog.
void TF_CotacaoCompraDetalhe::cxGridDBTableView5Column4PropertiesButtonClick()
{
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    const purchasing::ProcessoMapa p = dados_.processoMapa();
    TF_CotacaoCompraUltimasCompras detalhes(
        dados_.Q_Material(), db::Value(p.anoProcesso), db::Value(p.numeroProcesso),
        [this](db::Query &fornecedor, const QString &justificativa) {
            TF_CotacaoCompraDetalheJustificativa dialogo(*this);
            dialogo.vencedor = false;
            dialogo.alteracaoJustificativa = true;
            dialogo.QueryFornecedor = &fornecedor;
            dialogo.setJustificativa(justificativa);
            dialogo.exec();
        },
        this);
    detalhes.exec();
}

// The details buttons stand in the materials grid's column of DETALHES,
// which may move when the materials are read again.
void TF_CotacaoCompraDetalhe::ligaDetalhes()
{
    if (colunaDetalhes_ >= 0)
        cxGrid6->setItemDelegateForColumn(colunaDetalhes_, nullptr);
    colunaDetalhes_ = materiais_->column(QStringLiteral("DETALHES"));
    if (colunaDetalhes_ >= 0)
        cxGrid6->setItemDelegateForColumn(colunaDetalhes_, detalhes_);
}

// The contract prices of the suppliers that joined reach the row's totals,
// written for every participant.
void TF_CotacaoCompraDetalhe::recalculaMaterial(const db::Value &codigoMaterial)
{
    db::Query &materiais = dados_.Q_Material();
    dados_.MontaConsultaMateriais(TotalFornecedores());
    if (!materiais.locate(QStringLiteral("CODIGO_MATERIAL"), {codigoMaterial}))
        return;
    materiais.edit();
    precos_->RecalculaTotalItem();
    materiais.post();
}
