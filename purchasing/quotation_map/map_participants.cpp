// The quotation map's participants: adding them through the picker and
// removing them, each column's header (look-ups, total, save when the
// header panel is left) and document, and the process header's delivery
// place and "Redespacho". The data classes read and write; this wires.
#include "Observations.h"
#include "ParticipantColumn.h"
#include "ParticipantDocuments.h"
#include "ParticipantHeader.h"
#include "SupplierContact.h"
#include "TF_CotacaoCompraDetalhe.h"
#include "TF_CotacaoCompraDetalheParticipante.h"

#include "framework/EnterAsTab.h"
#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/participant_credits/TF_CotacaoCompraDetalheCredito.h"
#include "purchasing/payment_conditions/TF_CondicaoPagamentoCompra.h"
#include "runtime/U_NORVA.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace tavolin;
using namespace quotation_map;

namespace {

// Connects the controls of the process header and of each participant column to the data classes,
// and runs the adding and removing of participants. Column handlers carry the participant's number
// and look the column up when they run. A code typed or picked ends in the same exit handler,
// which checks it or fills in what depends on it; when the focus leaves the header panel, an
// edited row is posted, passing through Q_FornecedorBeforePost. Adding and removing both finish by
// reopening the participants' queries, rebuilding the materials statement and refreshing the
// winner buttons and grids.
bool ativaPorTeclado(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Clicks on a label (or Enter or Space on it), F3 in a code field, and the
// focus entering or leaving a control, as the map's handlers expect them.
class Gatilho : public QObject {
public:
    enum Evento { Clique, F3, Entrada, Saida };
    // The trigger is a child of the widget it watches and goes with it, so callers create it with
    // new and keep no pointer.
    Gatilho(QWidget *w, Evento evento, std::function<void()> acao) : QObject(w), evento_(evento), acao_(std::move(acao))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (dispara(event))
            ui::guarded(acao_);
        // The event is passed on, so the control still reacts to it in its usual way after the
        // action.
        return false;
    }

private:
    Evento evento_;
    std::function<void()> acao_;

    bool dispara(QEvent *event) const
    {
        switch (evento_) {
        case Clique:
            return event->type() == QEvent::MouseButtonRelease ||
                   (event->type() == QEvent::KeyPress && ativaPorTeclado(static_cast<QKeyEvent *>(event)));
        case F3:
            return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3;
        // The combo's own list taking the focus and giving it back is no
        // leaving and no entering.
        case Entrada:
            return event->type() == QEvent::FocusIn &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
        case Saida:
            return event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
        }
        return false;
    }
};

void aoClicar(QWidget *w, std::function<void()> acao)
{
    // Reached by Tab and worked by Enter or Space too, with the focus shown.
    w->setFocusPolicy(Qt::StrongFocus);
    keepEnter(w);
    // The unfocused border is transparent rather than absent: both states take one pixel, so the
    // text does not shift when the focus arrives.
    w->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted; }"));
    new Gatilho(w, Gatilho::Clique, std::move(acao));
}

// F3 clicks the field's search button when that button is enabled.
void pesquisaComF3(QWidget *campo, QToolButton *botao)
{
    new Gatilho(campo, Gatilho::F3, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
}

// True for a row being changed and for one being inserted; code that must tell the two apart tests
// the state itself.
bool editando(const db::Query &q)
{
    return q.state() == db::Query::State::Edit || q.state() == db::Query::State::Insert;
}

// The word search for a code field: the code chosen goes into the field,
// the dataset in edit; false when nothing was chosen.
bool escolhe(QWidget *campo, db::Query &q, const char *nome, const QString &sql)
{
    campo->setFocus();
    TF_PesquisaGlobal2 dialogo(campo->window());
    const db::Value codigo = dialogo.Open(sql, 1, 1, 2, pgWordSearch);
    if (codigo.isNull())
        return false;
    // The dataset has to be in edit before the field takes a value. Setting it from here does not
    // pass through the field's OnExit, so callers run the exit handler themselves when this
    // returns true.
    q.edit();
    q.fieldByName(QLatin1String(nome)).setValue(codigo);
    return true;
}

// A refusal puts the focus back where it was refused.
template <class F> void focaSeRecusar(QWidget *campo, F &&verifica)
{
    // Just EAbort moves the focus; other exceptions pass untouched. Throwing again matters,
    // because the caller's remaining steps must not run after a refusal.
    try {
        verifica();
    } catch (const ui::EAbort &) {
        campo->setFocus();
        throw;
    }
}

} // namespace

// Wires the controls that belong to the process as a whole, apart from those ligaParticipante
// connects for each column.
void TF_CotacaoCompraDetalhe::ligaCabecalhoProcesso()
{
    ui::onSignal(btnAdicionaFornecedor, &QToolButton::clicked, this, [this](bool) { IncluiParticipante(); });
    ui::onSignal(b_Local, &QToolButton::clicked, this, [this](bool) { b_LocalClick(); });
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    pesquisaComF3(DBEdit3, b_Local);
    // Follows the box also when a process is loaded.
    ui::onSignal(DBCkB_Redespacho, &QCheckBox::toggled, this, [this](bool) { DBCkB_RedespachoClick(); });
    // The first argument is the widget losing the focus, null when none had it. The column whose
    // header panel holds that widget gets a delayed exit check; the timer is bound to the map, so
    // it does not fire once the map is gone.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *) {
        for (int n = 1; antes && n <= FUltimoIndiceFornecedorCriado; ++n)
            if (ParticipantColumn *c = coluna(n); c && c->PanelFornecedorCotacao->isAncestorOf(antes))
                // Once the focus has settled: a refusal may bring it back.
                QTimer::singleShot(0, this, [this, n] { ui::guarded([this, n] { PanelFornecedorCotacaoExit(n); }); });
    });
}

// Called while the column is being created, before it is stored, so coluna(n) would still give
// null here. The handlers therefore capture n and resolve it later, when the user acts.
void TF_CotacaoCompraDetalhe::ligaParticipante(ParticipantColumn &c)
{
    const int n = c.number();
    c.Q_Fornecedor().events.beforePost = [this, n](db::Query &) { Q_FornecedorBeforePost(n); };
    const auto clique = [this](QAbstractButton *b, void (TF_CotacaoCompraDetalhe::*acao)(int), int n) {
        ui::onSignal(b, &QAbstractButton::clicked, this, [this, acao, n](bool) { (this->*acao)(n); });
    };
    clique(c.btnExcluiFornecedor, &TF_CotacaoCompraDetalhe::ExcluiParticipante, n);
    clique(c.btnMoeda, &TF_CotacaoCompraDetalhe::btnMoedaClick, n);
    clique(c.btnLocalEntrega, &TF_CotacaoCompraDetalhe::btnLocalEntregaClick, n);
    clique(c.btnObservacao, &TF_CotacaoCompraDetalhe::AlterarObservacao, n);
    clique(c.btnAdicDocumento, &TF_CotacaoCompraDetalhe::btnAdicDocumentoClick, n);
    clique(c.btnExcDocumento, &TF_CotacaoCompraDetalhe::btnExcDocumentoClick, n);
    ui::onSignal(c.btnCadastroPrazoPagamento, &QToolButton::clicked, this,
                 [this](bool) { btnCadastroPrazoPagamentoClick(); });
    aoClicar(c.txtRazaoFornecedor, [this, n] { AlteraParticipante(n); });
    aoClicar(c.lblCreditoFornecedor, [this, n] { VerificarCreditos(n); });
    aoClicar(c.txtAnexo, [this, n] { txtAnexoClick(n); });
    c.edtMoeda->OnExit = [this, n](QObject *) { edtMoedaExit(n); };
    c.edtLocalEntrega->OnExit = [this, n](QObject *) { edtLocalEntregaExit(n); };
    pesquisaComF3(c.edtMoeda, c.btnMoeda);
    pesquisaComF3(c.edtLocalEntrega, c.btnLocalEntrega);
    // Entering the combo notes the condition in force, and leaving it compares against that note;
    // the two triggers work as a pair.
    new Gatilho(c.cmbPrazoPagamento, Gatilho::Entrada, [this, n] { cmbPrazoPagamentoEnter(n); });
    new Gatilho(c.cmbPrazoPagamento, Gatilho::Saida, [this, n] { cmbPrazoPagamentoExit(n); });
    // Freight, discount and surcharge change the total, so it is worked out again on leaving each
    // of them. The type combos use activated, which Qt sends for a user's choice and not for a
    // value set by code, so loading a row does not trigger it.
    for (TDBEdit *e : {c.edtValorFrete, c.edtDesconto, c.edtAcrescimo})
        e->OnExit = [this, n](QObject *) { ValorTotalFornecedor(n); };
    for (QComboBox *tipo : {c.edtTipoDesconto, c.edtTipoAcrescimo})
        ui::onSignal(tipo, &QComboBox::activated, this, [this, n](int) { ValorTotalFornecedor(n); });
}

// Participants ---------------------------------------------------------------

void TF_CotacaoCompraDetalhe::IncluiParticipante()
{
    // A process in edit or insert is saved first, so that participants are added to a stored one,
    // and is then put back in edit.
    if (editando(*MainTable)) {
        Grava();
        MainTable->edit();
    }
    FInserindoFornecedor = true;
    FLoading = std::make_unique<TF_Loading>();
    // The picker gets borrowed pointers and callbacks into this map. They hold for as long as the
    // picker runs, which is why it is destroyed before the loading window it points to.
    MapaParaSelecao mapa;
    mapa.mapa = this;
    mapa.loading = FLoading.get();
    mapa.materiais = &dados_.Q_Material();
    // Evaluated when the picker asks, not now. A count of 0 or -1 gives false even when the norm
    // is in use.
    mapa.exigeHomologacaoBRC = [this] { return dados_.usaNormativaBrc() && FItensRastreados > 0; };
    mapa.participantes = &participantes_;
    mapa.insereFornecedor = [this](const db::Value &material, int fornecedor) {
        InsereFornecedor(material, fornecedor);
    };
    mapa.processo = dados_.processoMapa();
    auto seletor = std::make_unique<TF_CotacaoCompraDetalheParticipante>(mapa, this);
    F_CotacaoCompraDetalheParticipante = seletor.get();
    // Whatever the picker did, the map shows the participants there are now.
    const auto recarrega = [this] {
        // Cleared before the queries are reopened, so the handlers that run on opening no longer
        // see an insertion in progress.
        FInserindoFornecedor = false;
        OpenQueryFornecedor();
        for (int n = 1, total = TotalFornecedores(); n <= total; ++n)
            if (ParticipantColumn *c = coluna(n))
                rdgFretePorContaClick(c->rdgFretePorConta);
        dados_.MontaConsultaMateriais(TotalFornecedores());
        HabilitaDesabilitaBotaoVencedor();
        AtualizaGradesFornecedor();
    };
    const auto libera = [this] {
        F_CotacaoCompraDetalheParticipante = nullptr;
        FLoading.reset();
    };
    try {
        seletor->exec();
    } catch (...) {
        // Participants may already have been stored when the picker fails, so the map is reloaded
        // on this path as well before the exception goes on. The order is the same as on success:
        // picker, loading window, reload.
        seletor.reset();
        libera();
        recarrega();
        throw;
    }
    seletor.reset();
    libera();
    recarrega();
}

// Stores the participant first, since the order number it receives decides which column shows it.
// A number that already has a column reuses it, so the format list is emptied and filled again and
// the buttons are put in their starting state.
void TF_CotacaoCompraDetalhe::InsereFornecedor(const db::Value &codigoMaterial, int codigoFornecedor)
{
    const purchasing::NovoParticipante novo =
        participantes_.InsereFornecedor(dados_.processoMapa(), codigoMaterial, codigoFornecedor);
    if (editando(*MainTable)) {
        Grava();
        MainTable->edit();
    }
    CriaColunaFornecedor(novo.ordem);
    ParticipantColumn &c = *coluna(novo.ordem);
    c.ComboProposta->clear();
    c.ComboProposta->addItems(dados_.CarregaFormatosEnvio());
    c.btnVencedor->setEnabled(false);
    c.btnAlteraVencedor->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{c.btnEncerrarCotacao, c.btnAdicDocumento, c.btnExcDocumento,
                                                       c.PanelFornecedorBotoes})
        w->setEnabled(true);
}

void TF_CotacaoCompraDetalhe::ExcluiParticipante(int n)
{
    // Applies to a process still being inserted; one merely in edit is left as it is, unlike in
    // IncluiParticipante.
    if (MainTable->state() == db::Query::State::Insert) {
        Grava();
        MainTable->edit();
    }
    ParticipantColumn &c = *coluna(n);
    db::Query &q = c.Q_Fornecedor();
    // A closed or empty query means the column shows no participant, and the method ends before
    // asking anything.
    if (!q.isOpen() || q.isEmpty())
        return;
    if (!ui::confirmInPortuguese(QStringLiteral("Deseja excluir o participante ") +
                     q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString() + QStringLiteral(" ?")))
        return;
    FLoading = std::make_unique<TF_Loading>();
    FLoading->ExecutaLoading(this, QStringLiteral("Excluindo participante. Por favor aguarde..."), 170, Qt::black);
    // Lives to the end of the method, so it is released also when the exclusion throws. FLoading
    // must be set before it.
    const Carregando carregando{*this};
    // What was typed in the header goes with the participant.
    if (editando(q))
        q.cancel();
    // Pending changes are dropped before the id and ROW_VERSION are read, so the exclusion
    // receives the row's values as they were loaded and not as typed.
    q.cancelUpdates();
    participantes_.ExcluiParticipante(dados_.processoMapa(),
                                      int(q.fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asInteger()),
                                      q.fieldByName(QStringLiteral("ROW_VERSION")).asString());
    c.pnlFornecedor->hide();
    dados_.MontaConsultaMateriais(TotalFornecedores());
    OpenQueryFornecedor();
    HabilitaDesabilitaBotaoVencedor();
    AtualizaGradesFornecedor();
}

// The dialog works on the supplier itself, so the row is read again afterwards and the name and
// seller labels, which are filled by hand, are set from the fresh values.
void TF_CotacaoCompraDetalhe::AlteraParticipante(int n)
{
    AtualizaDadosMateriais();
    ParticipantColumn &c = *coluna(n);
    db::Query &q = c.Q_Fornecedor();
    if (q.isEmpty())
        return;
    TF_CotacaoCompraDetalheFornecedor::AlteraFornecedor(this, q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
    dados_.abreFornecedor(q, n);
    c.txtRazaoFornecedor->setText(q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString());
    c.txtVendedorFornecedor->setText(q.fieldByName(QStringLiteral("VENDEDOR")).asString());
}

void TF_CotacaoCompraDetalhe::VerificarCreditos(int n)
{
    AtualizaDadosMateriais();
    MostraCreditosFornecedor(this, coluna(n)->Q_Fornecedor().fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
}

// Header ------------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::btnMoedaClick(int n)
{
    AtualizaDadosMateriais();
    ParticipantColumn &c = *coluna(n);
    if (escolhe(c.edtMoeda, c.Q_Fornecedor(), "CODIGO_MOEDA",
                QStringLiteral("SELECT  /*PRG#7131*/ codigo_indice \"Código\", descricao \"Descrição\" FROM "
                               "NORVA_FIN.INDICE")))
        edtMoedaExit(n);
}

void TF_CotacaoCompraDetalhe::edtMoedaExit(int n)
{
    ParticipantColumn &c = *coluna(n);
    // When the currency is refused, the focus returns to its field and the exception skips
    // casasDaMoeda, so the column's decimal places stay as they were.
    focaSeRecusar(c.edtMoeda, [&] { purchasing::ParticipantHeaderData::moedaAlterada(c.Q_Fornecedor()); });
    casasDaMoeda(n);
}

void TF_CotacaoCompraDetalhe::btnLocalEntregaClick(int n)
{
    AtualizaDadosMateriais();
    ParticipantColumn &c = *coluna(n);
    if (escolhe(c.edtLocalEntrega, c.Q_Fornecedor(), "SEQUENCIAL_LOCAL_ENTREGA",
                QStringLiteral("SELECT sequencial_local_entrega \"Código\", descricao_local \"Descrição\" FROM "
                               "NORVA_MAT.LOCAL_ENTREGA ")))
        edtLocalEntregaExit(n);
}

void TF_CotacaoCompraDetalhe::edtLocalEntregaExit(int n)
{
    purchasing::ParticipantHeaderData::localEntregaAlterado(coluna(n)->Q_Fornecedor());
}

void TF_CotacaoCompraDetalhe::b_LocalClick()
{
    if (escolhe(DBEdit3, *MainTable, "SEQUENCIAL_LOCAL_ENTREGA",
                QStringLiteral("SELECT /*PRG#7131*/ SEQUENCIAL_LOCAL_ENTREGA \"Código\", DESCRICAO_LOCAL "
                               "\"Descrição\" FROM NORVA_MAT.LOCAL_ENTREGA")))
        DBEdit3Exit();
}

void TF_CotacaoCompraDetalhe::DBEdit3Exit()
{
    // Outside edit or insert nothing is written, so passing through the field while browsing
    // leaves the dataset alone.
    if (editando(*MainTable))
        MainTable->fieldByName(QStringLiteral("DESCRICAO_LOCAL"))
            .setValue(purchasing::ParticipantHeaderData::DescricaoLocal(
                MainTable->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).value()));
}

void TF_CotacaoCompraDetalhe::cmbPrazoPagamentoEnter(int n)
{
    // One value serves all columns. That is enough because one combo has the focus at a time and
    // Qt reports the focus leaving before it reports the next control gaining it.
    oldCondicaoPagamento =
        coluna(n)->Q_Fornecedor().fieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value();
}

void TF_CotacaoCompraDetalhe::cmbPrazoPagamentoExit(int n)
{
    ParticipantColumn &c = *coluna(n);
    focaSeRecusar(c.cmbPrazoPagamento, [&] {
        purchasing::ParticipantHeaderData::condicaoPagamentoAlterada(c.Q_Fornecedor(), oldCondicaoPagamento);
    });
}

void TF_CotacaoCompraDetalhe::btnCadastroPrazoPagamentoClick()
{
    AtualizaDadosMateriais();
    MostraCondicoesPagamento();
}

// Also from an untouched header: the stored items may have changed since it
// was read, and leaving the panel saves the total brought up to date.
void TF_CotacaoCompraDetalhe::ValorTotalFornecedor(int n)
{
    db::Query &q = coluna(n)->Q_Fornecedor();
    // With no row loaded there is nothing to total, and the call ends quietly.
    if (q.isOpen() && !q.isEmpty())
        purchasing::ParticipantHeaderData::ValorTotalFornecedor(q);
}

// Runs ahead of each post of the participant's row. What antesDeGravar returns is handed to dados_
// here, before the afterPost handler calls gravaFornecedor. The proposal format is taken from the
// combo's index.
void TF_CotacaoCompraDetalhe::Q_FornecedorBeforePost(int n)
{
    ParticipantColumn &c = *coluna(n);
    dados_.setConverter(purchasing::ParticipantHeaderData::antesDeGravar(
        c.Q_Fornecedor(), c.ComboProposta->currentIndex(), dados_.processoMapa()));
}

void TF_CotacaoCompraDetalhe::PanelFornecedorCotacaoExit(int n)
{
    // Looked up again because the call comes from a timer, after the focus change that caused it.
    // With no focused widget at all, nothing is saved.
    ParticipantColumn *c = coluna(n);
    QWidget *foco = QApplication::focusWidget();
    // Still inside the panel, or the focus went to another window (a message, a list).
    if (!c || !foco || foco->window() != this || c->PanelFornecedorCotacao->isAncestorOf(foco))
        return;
    AtualizaDadosFornecedor(n);
}

void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int n)
{
    // Zero stands for all participants: with a total of 4, n = 0 covers 1 to 4 while n = 3 covers
    // 3 alone. Rows not in edit are passed over, so calling this without changes posts nothing.
    for (int i = n == 0 ? 1 : n, ultimo = n == 0 ? TotalFornecedores() : n; i <= ultimo; ++i)
        if (ParticipantColumn *c = coluna(i);
            c && c->Q_Fornecedor().isOpen() && c->Q_Fornecedor().state() == db::Query::State::Edit)
            c->Q_Fornecedor().post();
}

void TF_CotacaoCompraDetalhe::AlterarObservacao(int n)
{
    AtualizaDadosMateriais();
    F_CotacaoCompraObservacao->processoCompra = dados_.processoCompra();
    F_CotacaoCompraObservacao->AlteraObservacao(coluna(n)->Q_Fornecedor());
}

// "Destino", the company the goods go to, shows only with a redispatch.
void TF_CotacaoCompraDetalhe::DBCkB_RedespachoClick()
{
    // The box can toggle before a process is open, so the company name is read just when the table
    // exists and is open; showing or hiding the labels happens in either case.
    const bool redespacho = DBCkB_Redespacho->isChecked();
    if (redespacho && MainTable && MainTable->isOpen())
        DBT_Destino->setText(runtime::NomeEmpresa(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()));
    lbDestino->setVisible(redespacho);
    DBT_Destino->setVisible(redespacho);
}

// Documents ---------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::btnAdicDocumentoClick(int n)
{
    ParticipantDocuments::AnexaDocumentoFornecedor(coluna(n)->Q_Fornecedor());
}

void TF_CotacaoCompraDetalhe::btnExcDocumentoClick(int n)
{
    ParticipantDocuments::RemoveDocumentoFornecedor(coluna(n)->Q_Fornecedor());
}

void TF_CotacaoCompraDetalhe::txtAnexoClick(int n)
{
    ParticipantDocuments::AbreDocumentoFornecedor(coluna(n)->Q_Fornecedor());
}
