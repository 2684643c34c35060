// What participant column N does with its own controls: the look-ups of its
// header, its total, saving the header when its panel is left, its state
// (closed, web, proposal sent), its documents, observations and closing.
// The data classes read and write; this wires.
#include "ParticipantColumn.h"

#include "purchasing/observations/Observations.h"
#include "ParticipantClosing.h"
#include "ParticipantDocuments.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "purchasing/supplier_contact/SupplierContact.h"
#include "purchasing/quotation_common/map_styles.h"
#include "map_triggers.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "framework/TDBEdit.h"
#include "platform/ui/guard.h"
#include "purchasing/amounts.h"
#include "purchasing/participant_credits/TF_CotacaoCompraDetalheCredito.h"
#include "purchasing/payment_conditions/TF_CondicaoPagamentoCompra.h"
#include "runtime/HabilitaControles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace tavolin;
using purchasing::ParticipantHeaderData;

namespace quotation_map {

namespace {

db::Field &campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome));
}

// The colour an edit shows its value on: the window's when it may be typed
// in, the column's when it is locked.
void pintaFundo(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

QColor corJanela()
{
    return QApplication::palette().color(QPalette::Base);
}

void copiaImagem(QLabel *destino, const QLabel *origem)
{
    destino->setPixmap(origem ? origem->pixmap() : QPixmap());
    destino->setToolTip(origem ? origem->toolTip() : QString());
}

} // namespace

// Has to run before the first read, because the afterOpen handler set here brings the controls
// into line with the row. The handlers capture this, so the column must live as long as its panel.
void ParticipantColumn::wire()
{
    db::Query &q = Q_Fornecedor();
    q.events.afterOpen = [this](db::Query &) { Q_FornecedorAfterOpen(); };
    // The combo's index is passed as a function, so it is read when the data class asks for it and
    // not frozen at its value during wiring.
    dados_->ligaFornecedor(q, [this] { return ComboProposta->currentIndex(); });
    const auto clique = [this](QAbstractButton *b, std::function<void()> acao) {
        ui::onSignal(b, &QAbstractButton::clicked, pnlFornecedor, [acao = std::move(acao)](bool) { acao(); });
    };
    clique(btnEncerrarCotacao, [this] { closeOrReopen(); });
    clique(btnVolta, [this] { btnVoltaClick(); });
    clique(btnAvanca, [this] { btnAvancaClick(); });
    clique(btnExcluiFornecedor, [this] { btnExcluiFornecedorClick(); });
    clique(btnMoeda, [this] { btnMoedaClick(); });
    clique(btnLocalEntrega, [this] { btnLocalEntregaClick(); });
    clique(btnObservacao, [this] { AlterarObservacao(); });
    clique(btnAdicDocumento, [this] { btnAdicDocumentoClick(); });
    clique(btnExcDocumento, [this] { btnExcDocumentoClick(); });
    clique(btnCadastroPrazoPagamento, [this] { btnCadastroPrazoPagamentoClick(); });
    // idClicked comes from a click and not from a button checked by code, so showing a stored row
    // does not run the handler that sets the freight to zero.
    ui::onSignal(rdgFretePorConta->group(), &QButtonGroup::idClicked, pnlFornecedor,
                 [this](int) { rdgFretePorContaClick(); });
    onClick(txtRazaoFornecedor, [this] { txtRazaoFornecedorClick(); });
    onClick(lblCreditoFornecedor, [this] { VerificarCreditos(); });
    onClick(txtAnexo, [this] { txtAnexoClick(); });
    edtMoeda->OnExit = [this](QObject *) { edtMoedaExit(); };
    edtLocalEntrega->OnExit = [this](QObject *) { edtLocalEntregaExit(); };
    onTrigger(edtMoeda, Trigger::F3, [this] { edtMoedaKeyDown(); });
    onTrigger(edtLocalEntrega, Trigger::F3, [this] { edtLocalEntregaKeyDown(); });
    onTrigger(cmbPrazoPagamento, Trigger::FocusIn, [this] { cmbPrazoPagamentoEnter(); });
    onTrigger(cmbPrazoPagamento, Trigger::FocusOut, [this] { cmbPrazoPagamentoExit(); });
    edtValorFrete->OnExit = [this](QObject *) { edtValorFreteExit(); };
    edtDesconto->OnExit = [this](QObject *) { edtDescontoExit(); };
    edtAcrescimo->OnExit = [this](QObject *) { edtAcrescimoExit(); };
    // The types count as soon as one is chosen, not only when the combo is left.
    ui::onSignal(edtTipoDesconto, &QComboBox::activated, pnlFornecedor, [this](int) { edtTipoDescontoExit(); });
    ui::onSignal(edtTipoAcrescimo, &QComboBox::activated, pnlFornecedor, [this](int) { edtTipoAcrescimoExit(); });
    // The signal covers the whole application, so a column acts only when the widget just left
    // lies in its own panel. With pnlFornecedor as context, the connection ends with the panel.
    QObject::connect(qApp, &QApplication::focusChanged, pnlFornecedor, [this](QWidget *antes, QWidget *) {
        if (antes && PanelFornecedorCotacao->isAncestorOf(antes))
            // Once the focus has settled: a refusal may bring it back.
            QTimer::singleShot(0, pnlFornecedor, [this] { ui::guarded([this] { PanelFornecedorCotacaoExit(); }); });
    });
}

void ParticipantColumn::postMaterials() const
{
    if (mapa_)
        mapa_->AtualizaDadosMateriais();
}

// Reads participant n again and says whether it has a row. abreFornecedor opens the dataset, so
// Q_FornecedorAfterOpen has already run when the names are filled in here. On false the column has
// hidden itself, and ParticipantColumns::open skips it when placing.
bool ParticipantColumn::open()
{
    db::Query &q = Q_Fornecedor();
    dados_->abreFornecedor(q, n_);
    const bool existe = !q.isEmpty();
    txtRazaoFornecedor->setText(existe ? campo(q, "RAZAO_SOCIAL_FORNECEDOR").asString() : QString());
    txtVendedorFornecedor->setText(existe ? campo(q, "VENDEDOR").asString() : QString());
    for (QWidget *w :
         std::initializer_list<QWidget *>{PanelFornecedorBotoes, PanelFornecedorCotacao, imgFornecedor, pnlFornecedor})
        w->setVisible(existe);
    if (!existe)
        return false;
    ExibeTipoEnvioFornecedor(campo(q, "TIPO_ENVIO_PROPOSTA").asString());
    return true;
}

// A negative index means the stored type has no entry in the list: the combo keeps its present
// choice and sendFormatShown is not raised.
void ParticipantColumn::ExibeTipoEnvioFornecedor(const QString &tipo)
{
    const int item = ParticipantHeaderData::indiceFormatoEnvio(tipo, dados_->usaProcessoWeb());
    if (item < 0)
        return;
    ComboProposta->setCurrentIndex(item);
    if (events_.sendFormatShown)
        events_.sendFormatShown(n_);
}

// Runs at each opening of the header dataset, including the re-reads after closing, reopening or
// changing the supplier. The four amounts first get two decimals; showCurrencyDecimals then
// replaces that for freight and total, so its call has to come after the loop.
void ParticipantColumn::Q_FornecedorAfterOpen()
{
    db::Query &q = Q_Fornecedor();
    for (const char *f : {"DESCONTO", "ACRESCIMO", "VALOR_FRETE", "VALOR_TOTAL"})
        campo(q, f).setDisplayFormat(2, true);
    refreshHeader();
    if (q.isEmpty())
        return; // removed by another user since the count: the column stays hidden
    showCurrencyDecimals();
    const db::Value codigoFornecedor = campo(q, "CODIGO_FORNECEDOR").value();
    dados_->abrePrazosPagamento(Q_PrazoPagamento(), codigoFornecedor);
    const db::Field &encerrada = campo(q, "ENCERRADA");
    // A null ENCERRADA counts as open; only 1 closes the column.
    showState(!encerrada.isNull() && encerrada.asInteger() == 1);
    lblCreditoFornecedor->setVisible(campo(q, "TEM_CREDITO").asInteger() > 0);
    pnlFornecedor->setProperty("tag", dados_->VerificaHologBRCFornecedor(codigoFornecedor));
}

// Both branches set the controls again, because the same column is shown after a reopening and for
// later processes, and would otherwise keep the look of the earlier state. The picture follows the
// column number: closed column 3 takes encerradoAzul, closed column 4 encerradoAmarelo.
void ParticipantColumn::showState(bool closed)
{
    db::Query &q = Q_Fornecedor();
    const bool impar = n_ % 2 != 0;
    const QColor painel = panelColour(n_);
    const ColumnImages none;
    const ColumnImages &imagens = images_ ? *images_ : none;
    const QList<QWidget *> cabecalho{edtMoeda, edtObservacao, edtValorFrete, edtValidade, edtLocalEntrega};
    if (closed) {
        for (QWidget *w : std::initializer_list<QWidget *>{edtLocalEntrega, btnLocalEntrega, edtMoeda, btnMoeda,
                                                           edtObservacao, edtValorFrete, edtValidade, rdgFretePorConta,
                                                           ComboProposta, btnEnviarProposta, btnExcluiFornecedor,
                                                           btnAdicDocumento, btnExcDocumento})
            w->setEnabled(false);
        // A user allowed to may still extend delivery and payment terms.
        const bool prorroga = events_.mayExtendTerms && events_.mayExtendTerms();
        // With no mayExtendTerms handler the answer is no. Both fields are set either way, since
        // an earlier state may have left them unlocked.
        for (QWidget *w : std::initializer_list<QWidget *>{edtPrazoEntrega, cmbPrazoPagamento}) {
            pintaFundo(w, prorroga ? corJanela() : painel);
            w->setEnabled(prorroga);
        }
        for (QWidget *w : cabecalho)
            pintaFundo(w, painel);
        btnEncerrarCotacao->setIcon(imagens.desfazerEncerramento ? imagens.desfazerEncerramento->pixmap() : QPixmap());
        btnEncerrarCotacao->setText(QStringLiteral("Desfazer Encerramento Cotação"));
        copiaImagem(imgFornecedor, impar ? imagens.encerradoAzul : imagens.encerradoAmarelo);
        return;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{edtPrazoEntrega, cmbPrazoPagamento, edtMoeda, btnMoeda,
                                                       edtObservacao, edtValidade, edtLocalEntrega, btnLocalEntrega,
                                                       rdgFretePorConta, ComboProposta, btnEnviarProposta,
                                                       btnExcluiFornecedor, btnAdicDocumento, btnExcDocumento})
        w->setEnabled(true);
    // Freight is typed only when the receiver pays it.
    edtValorFrete->setEnabled(rdgFretePorConta->itemIndex() == 1);
    for (QWidget *w : cabecalho)
        pintaFundo(w, corJanela());
    for (QWidget *w : std::initializer_list<QWidget *>{edtPrazoEntrega, cmbPrazoPagamento})
        pintaFundo(w, corJanela());
    btnEncerrarCotacao->setIcon(imagens.encerrar ? imagens.encerrar->pixmap() : QPixmap());
    btnEncerrarCotacao->setText(QStringLiteral("Encerrar Cotação"));
    const db::Field &web = campo(q, "ENCERRADA_WEB");
    const db::Field &enviou = campo(q, "ENVIOU_PROPOSTA");
    // Closing on the web outranks a sent proposal: with ENCERRADA_WEB 1 and ENVIOU_PROPOSTA 1 the
    // web picture is shown. With both null or 0 the picture is cleared.
    if (!web.isNull() && web.asInteger() == 1)
        copiaImagem(imgFornecedor, impar ? imagens.encerradoWebAzul : imagens.encerradoWebAmarelo);
    else if (enviou.isNull() || enviou.asInteger() != 1)
        copiaImagem(imgFornecedor, nullptr);
    else
        copiaImagem(imgFornecedor, impar ? imagens.cotacaoAzul : imagens.cotacaoAmarelo);
}

// Takes the decimals from the row's currency and passes them to the header's freight and total, to
// the data class for participant n, and to whoever handles decimalsChanged. If casasDaMoeda gives
// 4, freight and total show four decimals while discount and surcharge stay at two. A closed or
// empty dataset, or one without DESCRICAO_MOEDA, changes nothing.
void ParticipantColumn::showCurrencyDecimals()
{
    db::Query &q = Q_Fornecedor();
    const db::Field *moeda = q.isOpen() && !q.isEmpty() ? q.findField(QStringLiteral("DESCRICAO_MOEDA")) : nullptr;
    if (!moeda)
        return;
    const int casas = purchasing::casasDaMoeda(moeda->asString());
    for (const char *f : {"VALOR_FRETE", "VALOR_TOTAL"})
        campo(q, f).setDisplayFormat(casas, true);
    refreshHeader();
    dados_->casasDoParticipante(n_, casas);
    if (events_.decimalsChanged)
        events_.decimalsChanged();
}

// Locks or unlocks the freight once the payer is chosen. Take a header in edit with VALOR_FRETE
// 150: an item other than 1 writes 0 to the field, locks the box and only then works out the total
// again. Outside an edit just the box changes and the row is left alone.
void ParticipantColumn::rdgFretePorContaClick()
{
    db::Query &q = Q_Fornecedor();
    const bool temLinha = q.isOpen() && !q.isEmpty();
    const bool editando = q.isOpen() && q.state() == db::Query::State::Edit;
    // Freight is typed only when the receiver pays it.
    if (rdgFretePorConta->itemIndex() == 1 && temLinha && !ParticipantClosing::encerrado(q)) {
        edtValorFrete->setEnabled(true);
        pintaFundo(edtValorFrete, corJanela());
    } else {
        if (editando)
            campo(q, "VALOR_FRETE").setValue(db::Value(0));
        edtValorFrete->setEnabled(false);
        pintaFundo(edtValorFrete, QApplication::palette().color(QPalette::Button));
    }
    if (editando)
        ParticipantHeaderData::ValorTotalFornecedor(q);
}

// Asks where the focus is now, a turn of the event loop after the change. If a field's check
// refused its value and took the focus back, the focus is inside the panel again and nothing is
// posted.
void ParticipantColumn::PanelFornecedorCotacaoExit()
{
    QWidget *foco = QApplication::focusWidget();
    // Still inside the panel, or the focus went to another window (a message, a list).
    if (!foco || foco->window() != pnlFornecedor->window() || PanelFornecedorCotacao->isAncestorOf(foco))
        return;
    postHeader();
}

// Does nothing unless the dataset is in edit, so ParticipantColumns::postHeaders can call it on
// columns nobody has touched. It only posts; gravaPendente in the documents code also calls
// commitUpdates.
void ParticipantColumn::postHeader()
{
    db::Query &q = Q_Fornecedor();
    if (q.isOpen() && q.state() == db::Query::State::Edit)
        q.post();
}

// Also from an untouched header: the stored items may have changed since it
// was read, and leaving the panel saves the total brought up to date.
void ParticipantColumn::updateTotal()
{
    db::Query &q = Q_Fornecedor();
    if (q.isOpen() && !q.isEmpty())
        ParticipantHeaderData::ValorTotalFornecedor(q);
}

void ParticipantColumn::edtValorFreteExit()
{
    updateTotal();
}

void ParticipantColumn::edtDescontoExit()
{
    updateTotal();
}

void ParticipantColumn::edtTipoDescontoExit()
{
    updateTotal();
}

void ParticipantColumn::edtAcrescimoExit()
{
    updateTotal();
}

void ParticipantColumn::edtTipoAcrescimoExit()
{
    updateTotal();
}

// The column only asks. A removal also changes the numbers of the columns after it, so it is left
// to whoever handles removeRequested; with no handler the click does nothing.
void ParticipantColumn::btnExcluiFornecedorClick()
{
    if (events_.removeRequested)
        events_.removeRequested(n_);
}

void ParticipantColumn::txtRazaoFornecedorClick()
{
    AlteraParticipante();
}

// The supplier window may have changed what this row shows, so the row is read again afterwards.
// The two names are then set here, as open() does after its own read.
void ParticipantColumn::AlteraParticipante()
{
    postMaterials();
    db::Query &q = Q_Fornecedor();
    if (q.isEmpty())
        return;
    TF_CotacaoCompraDetalheFornecedor::AlteraFornecedor(pnlFornecedor->window(), campo(q, "CODIGO_FORNECEDOR").value());
    dados_->abreFornecedor(q, n_);
    txtRazaoFornecedor->setText(campo(q, "RAZAO_SOCIAL_FORNECEDOR").asString());
    txtVendedorFornecedor->setText(campo(q, "VENDEDOR").asString());
}

void ParticipantColumn::VerificarCreditos()
{
    postMaterials();
    MostraCreditosFornecedor(pnlFornecedor->window(), campo(Q_Fornecedor(), "CODIGO_FORNECEDOR").value());
}

// A code picked from the list takes the same path as one typed and left, so the check and the
// decimals follow in both cases. When pickCode returns false the exit step is skipped.
void ParticipantColumn::btnMoedaClick()
{
    postMaterials();
    if (pickCode(edtMoeda, Q_Fornecedor(), "CODIGO_MOEDA", ParticipantHeaderData::pesquisaMoedas()))
        edtMoedaExit();
}

// The decimals come from the row's currency description, so they are set after moedaAlterada has
// dealt with the new code.
void ParticipantColumn::edtMoedaExit()
{
    focusOnRefusal(edtMoeda, [this] { ParticipantHeaderData::moedaAlterada(Q_Fornecedor()); });
    showCurrencyDecimals();
}

// F3 in the code field searches, as its button does (a disabled button
// ignores the click).
void ParticipantColumn::edtMoedaKeyDown()
{
    btnMoeda->click();
}

void ParticipantColumn::btnLocalEntregaClick()
{
    postMaterials();
    if (pickCode(edtLocalEntrega, Q_Fornecedor(), "SEQUENCIAL_LOCAL_ENTREGA",
                 ParticipantHeaderData::pesquisaLocaisEntrega()))
        edtLocalEntregaExit();
}

void ParticipantColumn::edtLocalEntregaExit()
{
    ParticipantHeaderData::localEntregaAlterado(Q_Fornecedor());
}

void ParticipantColumn::edtLocalEntregaKeyDown()
{
    btnLocalEntrega->click();
}

// Keeps the condition as it was on entering, for cmbPrazoPagamentoExit to hand to the check; by
// then the field may already hold the new one.
void ParticipantColumn::cmbPrazoPagamentoEnter()
{
    oldCondicaoPagamento = campo(Q_Fornecedor(), "ID_CONDICAO_PAGAMENTO_COMPRA").value();
}

void ParticipantColumn::cmbPrazoPagamentoExit()
{
    focusOnRefusal(cmbPrazoPagamento,
                   [this] { ParticipantHeaderData::condicaoPagamentoAlterada(Q_Fornecedor(), oldCondicaoPagamento); });
}

void ParticipantColumn::btnCadastroPrazoPagamentoClick()
{
    postMaterials();
    MostraCondicoesPagamento();
}

// The observations object comes from the map and is handed to each column alike, so the process is
// set on it before each use.
void ParticipantColumn::AlterarObservacao()
{
    postMaterials();
    observacoes_->processoCompra = dados_->processoCompra();
    observacoes_->AlteraObservacao(Q_Fornecedor());
}

void ParticipantColumn::btnAdicDocumentoClick()
{
    ParticipantDocuments::AnexaDocumentoFornecedor(Q_Fornecedor());
}

void ParticipantColumn::btnExcDocumentoClick()
{
    ParticipantDocuments::RemoveDocumentoFornecedor(Q_Fornecedor());
}

void ParticipantColumn::txtAnexoClick()
{
    ParticipantDocuments::AbreDocumentoFornecedor(Q_Fornecedor());
}

// One button serves both directions; its caption comes from showState. Reading the row again
// redraws the column, through Q_FornecedorAfterOpen. The winner button is settled last, when the
// new state has been read.
void ParticipantColumn::closeOrReopen()
{
    postMaterials();
    ParticipantClosing::EncerrarCotacao(Q_Fornecedor());
    dados_->abreFornecedor(Q_Fornecedor(), n_);
    if (mapa_)
        mapa_->HabilitaDesabilitaBotaoVencedor();
}

// Holds until the row is next read: showState enables many of these controls again for an open
// quotation, so a lock has to come after the reading.
void ParticipantColumn::lock()
{
    tavolin::runtime::HabilitaControles(PanelFornecedorCotacao, false);
    for (QWidget *w : std::initializer_list<QWidget *>{btnExcluiFornecedor, btnVencedor, btnAlteraVencedor,
                                                       btnEncerrarCotacao, btnAdicDocumento, btnExcDocumento})
        w->setEnabled(false);
}

// showState does not touch the two winner buttons, so they are set here or would keep their state
// from an earlier use. The button panel is enabled too, because Qt keeps the children of a
// disabled parent disabled.
void ParticipantColumn::enableNew()
{
    btnVencedor->setEnabled(false);
    btnAlteraVencedor->setEnabled(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnEncerrarCotacao, btnAdicDocumento, btnExcDocumento, PanelFornecedorBotoes})
        w->setEnabled(true);
}

// Both arrows move only this panel, by its own width and a gap: from x 400 with width 300, back
// gives 95 and forward 710. The place holds until PosicionaPaineisFornecedor lays the columns out
// again.
void ParticipantColumn::btnVoltaClick()
{
    pnlFornecedor->move(pnlFornecedor->x() - (pnlFornecedor->width() + 5), pnlFornecedor->y());
}

void ParticipantColumn::btnAvancaClick()
{
    pnlFornecedor->move(pnlFornecedor->x() + pnlFornecedor->width() + 10, pnlFornecedor->y());
}

} // namespace quotation_map
