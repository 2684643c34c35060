/*
 * Keeps a row of participant columns in a scrolling area, each built on demand and reused for
 * later processes. CriaColunaFornecedor builds one; open reads each participant through its
 * column, then has PosicionaPaineisFornecedor show and place those in use, while fit sizes the
 * content to them. TotalFornecedores decides how many are in use, so it has to be current before
 * reading or laying out. Adding and removing go to the participants' data class; here a panel is
 * only prepared or hidden, and the other columns show their new participants after the next open.
 */
#include "ParticipantColumns.h"

#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/quotation_map/data/QuotationMapData.h"

#include "framework/TDBEdit.h"

#include "platform/db/query.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

using namespace tavolin;

namespace quotation_map {

ParticipantColumns::ParticipantColumns(MapaCotacao &mapa, purchasing::QuotationMapData &dados, Map map)
    : mapa_(mapa), dados_(dados), map_(std::move(map))
{
    map_.area->viewport()->installEventFilter(this);
}

ParticipantColumns::~ParticipantColumns() = default;

// FUltimoIndiceFornecedorCriado keeps its value; the loop that runs up to it copes because
// column(n) then gives null.
void ParticipantColumns::clear()
{
    columns_.clear();
}

ParticipantColumn *ParticipantColumns::column(int n) const
{
    return n >= 1 && size_t(n) <= columns_.size() ? columns_[size_t(n - 1)].get() : nullptr;
}

void ParticipantColumns::forEach(const std::function<void(ParticipantColumn &)> &f) const
{
    for (const auto &c : columns_)
        if (c)
            f(*c);
}

// The counter moves before create, which may throw. The built callback runs before the column
// enters columns_, so column(n) still returns null inside it. Building column 3 first leaves null
// entries for 1 and 2, which is why the loops test for null.
void ParticipantColumns::CriaColunaFornecedor(int n)
{
    if (column(n))
        return;
    // The materials statement is rebuilt for the new count afterwards.
    dados_.Q_Material().close();
    FUltimoIndiceFornecedorCriado = std::max(FUltimoIndiceFornecedorCriado, n);
    const ColumnContext contexto{.parent = map_.area->widget(),
                                 .parametros = &dados_.Q_Parametros(),
                                 .mapa = &mapa_,
                                 .dados = &dados_,
                                 .images = map_.images,
                                 .observacoes = map_.observacoes,
                                 .events = map_.events};
    std::unique_ptr<ParticipantColumn> c = ParticipantColumn::create(n, contexto);
    c->pnlFornecedor->installEventFilter(this);
    if (map_.built)
        map_.built(*c);
    if (columns_.size() < size_t(n))
        columns_.resize(size_t(n));
    columns_[size_t(n - 1)] = std::move(c);
}

// Walks to the highest number built, not to the total, so that spare columns are found. With a
// total of 2 and four built, 3 and 4 are hidden and their datasets closed; hideAll hides 1 and 2
// as well but leaves their datasets open.
void ParticipantColumns::PosicionaPaineisFornecedor(bool hideAll)
{
    const int total = dados_.TotalFornecedores();
    int x = 0;
    for (int n = 1; n <= FUltimoIndiceFornecedorCriado; ++n) {
        ParticipantColumn *c = column(n);
        if (!c)
            continue;
        if (hideAll || n > total) {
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
    fit();
}

void ParticipantColumns::fit()
{
    QScrollArea *area = map_.area;
    const int altura = area->viewport()->height();
    int largura = 0;
    for (const auto &c : columns_) {
        if (!c)
            continue;
        c->pnlFornecedor->resize(c->pnlFornecedor->width(), altura);
        // isVisibleTo asks whether the panel would show if the content widget did, so the width
        // comes out right even while the map itself is not on screen.
        if (c->pnlFornecedor->isVisibleTo(area->widget()))
            largura = std::max(largura, c->pnlFornecedor->x() + c->pnlFornecedor->width());
    }
    area->widget()->resize(largura, altura);
    // The bar's arrows move by one column.
    if (!columns_.empty() && columns_.front())
        area->horizontalScrollBar()->setSingleStep(columns_.front()->pnlFornecedor->width());
}

void ParticipantColumns::open()
{
    // Hiding the columns while they are read scrolls to the start: the view
    // goes back where the buyer had it (a participant added or removed, "Localiza").
    QScrollBar *barra = map_.area->horizontalScrollBar();
    const int posicao = barra->value();
    PosicionaPaineisFornecedor(true);
    try {
        const int total = dados_.TotalFornecedores();
        int x = 0;
        for (int n = 1; n <= total; ++n) {
            ParticipantColumn *c = column(n);
            if (!c || !c->open())
                continue;
            c->pnlFornecedor->move(x, 0);
            x += c->pnlFornecedor->width();
        }
    } catch (...) {
        // After a failed read the columns would otherwise stay hidden, so layout and position are
        // restored before the error goes on.
        PosicionaPaineisFornecedor(false);
        barra->setValue(posicao);
        throw;
    }
    PosicionaPaineisFornecedor(false);
    // Set after the layout, because a scroll bar clamps its value to its range, and the range
    // shrinks while the columns are hidden.
    barra->setValue(posicao);
}

void ParticipantColumns::repaintGrids()
{
    for (int n = 1, total = dados_.TotalFornecedores(); n <= total; ++n)
        if (ParticipantColumn *c = column(n))
            c->cxGridFor->viewport()->update();
}

void ParticipantColumns::postHeaders()
{
    for (int n = 1, total = dados_.TotalFornecedores(); n <= total; ++n)
        if (ParticipantColumn *c = column(n))
            c->postHeader();
}

void ParticipantColumns::scrollToStart()
{
    map_.area->horizontalScrollBar()->setValue(0);
}

void ParticipantColumns::scrollToEnd()
{
    QScrollBar *barra = map_.area->horizontalScrollBar();
    barra->setValue(barra->maximum());
}

int ParticipantColumns::add(const db::Value &codigoMaterial, int codigoFornecedor)
{
    return map_.participantes->InsereFornecedor(dados_.processoMapa(), codigoMaterial, codigoFornecedor).ordem;
}

void ParticipantColumns::showAdded(int n, const QStringList &sendFormats)
{
    CriaColunaFornecedor(n);
    ParticipantColumn &c = *column(n);
    // CriaColunaFornecedor leaves a column already built as it is, so the combo is emptied first,
    // or a reused column would list the formats twice.
    c.ComboProposta->clear();
    c.ComboProposta->addItems(sendFormats);
    c.enableNew();
}

bool ParticipantColumns::confirmRemoval(int n)
{
    ParticipantColumn *c = column(n);
    db::Query *q = c ? &c->Q_Fornecedor() : nullptr;
    if (!q || !q->isOpen() || q->isEmpty())
        return false;
    return ui::confirmInPortuguese(QStringLiteral("Deseja excluir o participante ") +
                                   q->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString() +
                                   QStringLiteral(" ?"));
}

// Expects a built column with its row open, which is what confirmRemoval checks.
void ParticipantColumns::remove(int n)
{
    ParticipantColumn &c = *column(n);
    db::Query &q = c.Q_Fornecedor();
    // What was typed in the header goes with the participant.
    if (isEditing(q))
        q.cancel();
    // cancel drops the edit in progress; this drops changes already posted but still pending in
    // the dataset.
    q.cancelUpdates();
    map_.participantes->ExcluiParticipante(
        dados_.processoMapa(), int(q.fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asInteger()),
        q.fieldByName(QStringLiteral("ROW_VERSION")).asString());
    c.pnlFornecedor->hide();
}

// A resized viewport leads to fit, which resizes the panels; their own resize events come back
// here and reach heightChanged. The event is passed on to the base class, so the widgets still
// handle it.
bool ParticipantColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == map_.area->viewport())
            fit();
        else if (auto *painel = qobject_cast<QFrame *>(watched); painel && map_.heightChanged)
            map_.heightChanged(painel->height());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quotation_map
