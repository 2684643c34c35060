#include "TF_CotacaoCompraDetalhe.h"

#include "purchasing/quotation_map/flows/ClosingFlow.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/observations/Observations.h"
#include "purchasing/quotation_map/columns/ParticipantClosing.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "purchasing/quotation_map/prices/PriceGrid.h"
#include "purchasing/quotation_map/prices/PriceRules.h"
#include "purchasing/quotation_map/flows/ProposalsFlow.h"
#include "purchasing/quotation_map/flows/RequisitionsFlow.h"
#include "purchasing/quotation_map/flows/WinnerActions.h"
#include "purchasing/quotation_common/map_styles.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"
#include "purchasing/amounts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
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

TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe = nullptr;

namespace {

const QString kCarregando = QStringLiteral("Carregando dados. Por favor aguarde...");
const QString kValoresRecusados = QStringLiteral("valoresRecusados");

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(QWidget *parent, Abertura abertura)
    : TF_DetailGrid2(parent), abertura_(std::move(abertura)),
      precos_(std::make_unique<PriceRules>(
          dados_, *this,
          PriceRules::Hooks{[this](int n) { return justificaQuantidade(n); },
                            [this](int n) {
                                if (ParticipantColumn *c = coluna(n))
                                    c->cxGridFor->setFocus();
                            },
                            [this](const QString &campo) {
                                return materiais_->headerData(materiais_->column(campo), Qt::Horizontal).toString();
                            },
                            [this](const QString &valores) { return textoRecusa(valores); }})),
      materiais_(new MaterialsModel(dados_.Q_Material(), this)), linhaAtual_(new QItemSelectionModel(materiais_, this))
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Compra de Suprimentos"));
    setWindowButtons(this, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Opened maximised, and the buyer may resize it: the columns need the room.
    setSizeable(this, true);
    setSizeGripEnabled(true);
    materiais_->setErrorHandler(ui::handleException);
    siLang_F_DetailGrid2->addMessage(kValoresRecusados,
                                     {QStringLiteral("Não gravado: %1. A linha mostra o que está gravado."),
                                      QStringLiteral("No grabado: %1. La fila muestra lo que está grabado."),
                                      QStringLiteral("Not saved: %1. The row shows what is stored.")});
    // A typed row stays in edit until the buyer leaves it or its grid.
    materiais_->setPostsEachValue(false);

    B_Localiza = Panel_ToolBar->addButton("B_Localiza", QStringLiteral("Localiza"), QStringLiteral("Atualiza Tela"));
    b_EnviarConvite = Panel_ToolBar->addButton("b_EnviarConvite", QStringLiteral("Enviar Convites"), {});
    b_vencedor = Panel_ToolBar->addButton("b_vencedor", QStringLiteral("&Obter Vencedor"), {});
    b_FecharCotacao = Panel_ToolBar->addButton("b_FecharCotacao", QStringLiteral("&Liberar para Aprovação"), {});
    // The map's captions are longer than the base's buttons.
    for (QToolButton *b : {B_Localiza, b_EnviarConvite, b_vencedor, b_FecharCotacao})
        b->setMaximumWidth(QWIDGETSIZE_MAX);
    ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });

    auto *corpo = new QVBoxLayout(body());
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(2);
    criaCabecalho();
    corpo->addWidget(Panel1);
    auto *mapa = new QHBoxLayout;
    mapa->setSpacing(0);
    mapa->addWidget(criaMateriais());
    ScrollBox1 = new QScrollArea(body());
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidget(new QWidget);
    // The keys stop at the columns' controls, not at the area that holds
    // them; the column of the control they reach comes into view.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, ScrollBox1, [this](QWidget *, QWidget *agora) {
        if (agora && ScrollBox1->widget()->isAncestorOf(agora))
            ScrollBox1->ensureWidgetVisible(agora, 0, 0);
    });
    mapa->addWidget(ScrollBox1, 1);
    mapa->addWidget(criaValorIdeal());
    corpo->addLayout(mapa, 1);
    criaImagens();
    // Pointed at a participant each time its observations are opened.
    observacoes_ = new TF_CotacaoCompraObservacao(this);
    criaColunas();
    criaPartes();

    // The grids' one current row is the materials' current record, both ways;
    // and the price cells lock by the closed state of their participant in the
    // row the buyer is on: checked at each cell entered (a locked one and the
    // "Tipo" choice too, whose editors do not report keys) and each key typed.
    ui::onSignal(linhaAtual_, &QItemSelectionModel::currentRowChanged, this,
                 [this](const QModelIndex &atual, const QModelIndex &) {
                     moveLinha(atual);
                     HabilitaDesabilitaGrid(cxGrid6);
                 });
    ui::onSignal(linhaAtual_, &QItemSelectionModel::currentColumnChanged, this,
                 [this](const QModelIndex &, const QModelIndex &) { HabilitaDesabilitaGrid(cxGrid6); });
    connect(linhaAtual_, &QItemSelectionModel::selectionChanged, this, [this] { selecionaLinhaAtual(); });
    connect(materiais_, &db::DatasetModel::currentRowChanged, this, [this](int linha) {
        const QModelIndex atual = linhaAtual_->currentIndex();
        const QModelIndex alvo = materiais_->index(linha, atual.isValid() ? atual.column() : 0);
        if (alvo.isValid() && alvo.row() != atual.row())
            linhaAtual_->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    connect(materiais_, &QAbstractItemModel::modelReset, this, [this] { atualizaValorIdeal(); });
    connect(materiais_, &QAbstractItemModel::dataChanged, this, [this] { atualizaValorIdeal(); });

    connect(materiais_, &QAbstractItemModel::modelReset, this, [this] { ligaDetalhes(); });

    db::Query &material = dados_.Q_Material();
    material.events.beforeOpen = [this](db::Query &) { Q_MaterialBeforeOpen(); };
    material.events.afterOpen = [this](db::Query &) { Q_MaterialAfterOpen(); };

    ligaCabecalhoProcesso();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000); // the hint's hide pause
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    // Leaving a grid for another control of the map posts the row typed in
    // it. A window coming up over the map (a message, the error of a post
    // that failed) is no leaving: what failed is not posted again unasked.
    ui::onSignal(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        MaterialsView *grade = gradeDe(antes);
        if (grade && grade != cxGrid5 && agora && agora->window() == window() && gradeDe(agora) != grade)
            cxGridExit();
    });
}

TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe()
{
    // Controls going move the focus; a map half gone posts nothing.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    delete observacoes_;
    // The columns' grids and datasets go before the model and the materials;
    // closing the materials then scrolls no grid that is gone.
    grades_.clear();
    colunas_->clear();
}

// Every grid shows the one materials model with its one current row, and the
// rows stay level: scrolling one scrolls them all (one shows the bar).
void TF_CotacaoCompraDetalhe::registraGrade(MaterialsView *grade, Qt::ScrollBarPolicy barra)
{
    grade->setModel(materiais_);
    grade->setSelectionModel(linhaAtual_);
    grade->setVerticalScrollBarPolicy(barra);
    grades_.push_back(grade);
    grade->setItemDelegate(new PriceCellDelegate([this](QAbstractItemView *g) { cxGridForEditKeyPress(g); }, grade));
    grade->installEventFilter(this);
    grade->viewport()->installEventFilter(this);
    grade->viewport()->setMouseTracking(true);
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { rolaGrades(v); });
}

void TF_CotacaoCompraDetalhe::rolaGrades(int posicao)
{
    if (rolando_)
        return;
    rolando_ = true;
    for (MaterialsView *g : grades_)
        g->verticalScrollBar()->setValue(posicao);
    rolando_ = false;
}

QString TF_CotacaoCompraDetalhe::textoRecusa(const QString &valores) const
{
    return siLang_F_DetailGrid2->message(kValoresRecusados).arg(valores);
}

void TF_CotacaoCompraDetalhe::atualizaValorIdeal()
{
    db::Query &q = dados_.Q_Material();
    const db::Field *menor = q.isOpen() ? q.findField(QStringLiteral("MENOR_VALOR")) : nullptr;
    if (!menor) {
        cxGrid5Footer->setText(FormatSettings::current().number(0, 2, true));
        return;
    }
    // The sum of the cells as they read, added exactly: it moves only when
    // one of them does.
    const int casas = std::max(menor->displayDecimals(), 0);
    qint64 soma = 0;
    for (int linha = 0; linha < q.rowCount(); ++linha)
        soma += purchasing::emCasas(q.rowValue(linha, menor->index()), casas);
    cxGrid5Footer->setText(menor->displayText(purchasing::deCasas(soma, casas)));
}

bool TF_CotacaoCompraDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        // A key on a cell without an editor: the cell may open one now.
        if (auto *grade = qobject_cast<MaterialsView *>(watched))
            ui::guarded([&] { HabilitaDesabilitaGrid(grade); });
    }
    const bool move = event->type() == QEvent::MouseMove;
    if (move || event->type() == QEvent::MouseButtonRelease) {
        MaterialsView *grade = gradeDe(qobject_cast<QWidget *>(watched));
        const QPoint posicao = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (grade && !move)
            ui::guarded([&] { cxGridForMouseUp(grade, posicao); });
        else if (grade == cxGrid6)
            ui::guarded([&] { cxGridForMouseMove(grade, posicao); });
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Shown over the map while a long task runs; gone when the task ends, also on failure.
TF_CotacaoCompraDetalhe::Carregando::~Carregando()
{
    form.FLoading.reset();
}

TF_CotacaoCompraDetalhe::Carregando TF_CotacaoCompraDetalhe::mostraCarregando(const QString &mensagem)
{
    FLoading = std::make_unique<TF_Loading>();
    FLoading->ExecutaLoading(this, mensagem, 170, Qt::black);
    return {*this};
}

TF_CotacaoCompraDetalhe::Carregando TF_CotacaoCompraDetalhe::mostraCarregando()
{
    return mostraCarregando(kCarregando);
}

void TF_CotacaoCompraDetalhe::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow();
    if (cabecalhoLigado_ != MainTable) {
        cabecalhoLigado_ = MainTable;
        dados_.setProcessos(*MainTable);
        DBEdit2->setDataField(*MainTable, QStringLiteral("DESCRICAO"));
        DBEdit3->setDataField(*MainTable, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
        DBTxtProcessoCompra->setDataField(*MainTable, QStringLiteral("PROCESSO_COMPRA"));
        DBTxtDataAbertura->setDataField(*MainTable, QStringLiteral("DATA_ABERTURA"));
        DBTxtDescricaoLocal->setDataField(*MainTable, QStringLiteral("DESCRICAO_LOCAL"));
        DBTxtOrdemCompra->setDataField(*MainTable, QStringLiteral("ORDEM_COMPRA"));
        DBCkB_Redespacho->setDataField(*MainTable, QStringLiteral("REDESPACHO"));
    }

    const Carregando carregando = mostraCarregando();

    FInserindoFornecedor = false;
    FItensRastreados = -1;
    v_permiteAlterar = dados_.permiteAlterar();
    dados_.setSomenteLeitura(NO_Update);
    dados_.verificaConversao();
    dados_.abreParametros();
    materiais_->setSeveralWinners(dados_.permiteVariosVencedores());
    vencedores_->mostraAdicionar();

    const int total = TotalFornecedores();
    const QStringList formatos = dados_.CarregaFormatosEnvio();
    for (int n = 1; n <= total; ++n) {
        colunas_->CriaColunaFornecedor(n);
        coluna(n)->ComboProposta->clear();
        coluna(n)->ComboProposta->addItems(formatos);
    }
    dados_.MontaConsultaMateriais(total);
    OpenQueryFornecedor();
    for (int n = 1; n <= total; ++n)
        coluna(n)->rdgFretePorContaClick();
    estadoDaTela();
    dados_.abreDadosEmpresa();
    AtualizaGradesFornecedor();
    ScrollBox1->horizontalScrollBar()->setValue(0);
}

// Which actions the process allows: open for quotation, winners determined,
// or purchase closed into orders.
void TF_CotacaoCompraDetalhe::estadoDaTela()
{
    const QStringList ordens = dados_.ordensCompra();
    const auto porColuna = [this](const std::function<void(ParticipantColumn &)> &f) { colunas_->forEach(f); };
    if (!ordens.isEmpty()) {
        btnAdicionaFornecedor->setEnabled(false);
        propostas_->habilita(false);
        solicitacoes_->habilita(false);
        vencedores_->mostra(true);
        vencedores_->desabilita();
        porColuna([](ParticipantColumn &c) { c.btnEncerrarCotacao->setEnabled(false); });
        b_FecharCotacao->setEnabled(true);
        fechamento_->mostra(true);
        lbOrdemCompra->show();
        DBTxtOrdemCompra->show();
        DBCkB_Redespacho->setEnabled(false);
        travaSemDireitoDeAlterar();
        return;
    }
    fechamento_->mostra(false);
    porColuna([](ParticipantColumn &c) { c.PanelFornecedorBotoes->setEnabled(true); });
    DBCkB_Redespacho->setEnabled(true);
    lbOrdemCompra->hide();
    DBTxtOrdemCompra->hide();
    HabilitaDesabilitaBotaoVencedor();
    botoesVencedor(dados_.existeVencedor());
    travaSemDireitoDeAlterar();
}

// Closed, the columns' buttons rest; once the orders are gone the map's
// actions follow the process as when the map opens on it.
void TF_CotacaoCompraDetalhe::mostraFechada(bool fechada)
{
    if (!fechada) {
        estadoDaTela();
        return;
    }
    lbOrdemCompra->show();
    DBTxtOrdemCompra->show();
    colunas_->forEach([](ParticipantColumn &c) { c.PanelFornecedorBotoes->setEnabled(false); });
    vencedores_->habilita(false);
}

// Without the update right the map is only looked at. The base locks its own
// toolbar and grids when the map is shown; what the process's state and the
// participants' columns enable afterwards is locked again here.
void TF_CotacaoCompraDetalhe::travaSemDireitoDeAlterar()
{
    if (!NO_Update)
        return;
    vencedores_->desabilita();
    solicitacoes_->habilita(false);
    propostas_->habilita(false);
    for (QWidget *w : std::initializer_list<QWidget *>{btnAdicionaFornecedor, b_FecharCotacao, DBCkB_Redespacho})
        w->setEnabled(false);
    colunas_->forEach([](ParticipantColumn &c) { c.lock(); });
}

// Requisitions may change only while the winners cannot be settled.
void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    solicitacoes_->habilita(!vencedores_->libera());
}

void TF_CotacaoCompraDetalhe::Q_MaterialBeforeOpen()
{
    FConsultandoMaterial = true;
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterOpen()
{
    precos_->materiaisAbertos();
    if (!FInserindoFornecedor) {
        dados_.formataMateriais();
        // The total was summed at the opening, before its format was set.
        atualizaValorIdeal();
        for (int n = 1; coluna(n); ++n)
            coluna(n)->showCurrencyDecimals();
        if (!dados_.usaNormativaBrc()) {
            imgBRCFOOD->hide();
            FItensRastreados = -1;
        } else {
            FItensRastreados = dados_.itensRastreados();
            imgBRCFOOD->setVisible(FItensRastreados > 0);
        }
    }
    FConsultandoMaterial = false;
}

// The materials take no new rows: one begun is dropped at once.
void TF_CotacaoCompraDetalhe::B_LocalizaClick()
{
    const Carregando carregando = mostraCarregando();
    dados_.MontaConsultaMateriais(TotalFornecedores());
    OpenQueryFornecedor();
    AtualizaGradesFornecedor();
}

// Leaving writes what is still pending while the quotation has no winner;
// a refusal keeps the map open with what was typed. The list is read again
// only when the map really closes.
bool TF_CotacaoCompraDetalhe::FormClose()
{
    if (!TF_DetailGrid2::FormClose())
        return false;
    if (MainTable && MainTable->isOpen() && !dados_.existeVencedor()) {
        db::Query &material = dados_.Q_Material();
        if (purchasing::QuotationMapData::alterado(material)) {
            material.edit();
            material.post();
        }
        for (int n = 1, total = TotalFornecedores(); n <= total; ++n) {
            ParticipantColumn *c = coluna(n);
            if (!c || !purchasing::QuotationMapData::alterado(c->Q_Fornecedor()))
                continue;
            db::Query &q = c->Q_Fornecedor();
            if (q.state() != db::Query::State::Browse)
                q.post();
            else
                dados_.gravaFornecedor(q);
        }
    }
    if (abertura_.releProcessos)
        abertura_.releProcessos(false);
    return true;
}
