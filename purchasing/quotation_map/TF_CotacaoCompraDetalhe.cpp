#include "TF_CotacaoCompraDetalhe.h"

#include "ClosingFlow.h"
#include "JustificationDialog.h"
#include "LastPurchases.h"
#include "MaterialsModel.h"
#include "MaterialsView.h"
#include "Observations.h"
#include "ParticipantClosing.h"
#include "ParticipantHeader.h"
#include "ParticipantColumn.h"
#include "ProposalsFlow.h"
#include "PriceGrid.h"
#include "PriceRules.h"
#include "RequisitionsFlow.h"
#include "WinnerActions.h"
#include "map_styles.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/amounts.h"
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

TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe = nullptr;

namespace {

const QString kCarregando = QStringLiteral("Carregando dados. Por favor aguarde...");

void copiaImagem(QLabel *destino, const QLabel *origem)
{
    destino->setPixmap(origem ? origem->pixmap() : QPixmap());
    destino->setToolTip(origem ? origem->toolTip() : QString());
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

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(QWidget *parent, Abertura abertura)
    : TF_DetailGrid2(parent), abertura_(std::move(abertura)),
      precos_(std::make_unique<PriceRules>(
          dados_, PriceRules::Hooks{[this](int n) { return coluna(n) ? &coluna(n)->Q_Fornecedor() : nullptr; },
                                    [this] { return FItensRastreados; },
                                    [this](int n) { return justificaQuantidade(n); },
                                    [this](int n) {
                                        if (ParticipantColumn *c = coluna(n))
                                            c->cxGridFor->setFocus();
                                    }})),
      materiais_(new MaterialsModel(dados_.Q_Material(), this)), linhaAtual_(new QItemSelectionModel(materiais_, this))
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Compra de Suprimentos"));
    setWindowButtons(this, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Opened maximised, and the buyer may resize it: the columns need the room.
    setSizeable(this, true);
    setSizeGripEnabled(true);
    materiais_->setErrorHandler(ui::handleException);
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
    ScrollBox1->viewport()->installEventFilter(this);
    mapa->addWidget(ScrollBox1, 1);
    mapa->addWidget(criaValorIdeal());
    corpo->addLayout(mapa, 1);
    criaImagens();
    criaPartes();

    // The grids' one current row is the materials' current record, both ways.
    ui::onSignal(linhaAtual_, &QItemSelectionModel::currentRowChanged, this,
                 [this](const QModelIndex &atual, const QModelIndex &) { moveLinha(atual); });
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
    material.events.beforeOpen = [this](db::Query &) { FConsultandoMaterial = true; };
    material.events.afterOpen = [this](db::Query &) { Q_MaterialAfterOpen(); };
    material.events.beforePost = [this](db::Query &) { precos_->Q_MaterialBeforePost(); };
    material.events.afterPost = [this](db::Query &) { precos_->Q_MaterialAfterPost(); };
    // The materials take no new rows.
    material.events.onNewRecord = [](db::Query &q) { q.cancel(); };

    ligaCabecalhoProcesso();
    // Pointed at a participant each time its observations are opened.
    F_CotacaoCompraObservacao = new TF_CotacaoCompraObservacao(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000); // the hint's hide pause
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    // Leaving a grid (for anything but the same grid) posts the row typed in it.
    ui::onSignal(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        MaterialsView *grade = gradeDe(antes);
        if (grade && grade != cxGrid5 && gradeDe(agora) != grade)
            cxGridExit();
    });
}

TF_CotacaoCompraDetalhe::~TF_CotacaoCompraDetalhe()
{
    delete F_CotacaoCompraObservacao;
    F_CotacaoCompraObservacao = nullptr;
    // The columns' grids and datasets go before the model and the materials;
    // closing the materials then scrolls no grid that is gone.
    grades_.clear();
    colunas_.clear();
}

// Every grid shows the one materials model with its one current row, and the
// rows stay level: scrolling one scrolls them all (one shows the bar).
void TF_CotacaoCompraDetalhe::registraGrade(MaterialsView *grade, Qt::ScrollBarPolicy barra)
{
    grade->setModel(materiais_);
    grade->setSelectionModel(linhaAtual_);
    grade->setVerticalScrollBarPolicy(barra);
    grades_.push_back(grade);
    grade->setItemDelegate(new PriceCellDelegate([this](QAbstractItemView *g) { HabilitaDesabilitaGrid(g); }, grade));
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

void TF_CotacaoCompraDetalhe::atualizaValorIdeal()
{
    db::Query &q = dados_.Q_Material();
    const db::Field *menor = q.isOpen() ? q.findField(QStringLiteral("MENOR_VALOR")) : nullptr;
    double soma = 0;
    for (int linha = 0; menor && linha < q.rowCount(); ++linha) {
        const db::Value v = q.rowValue(linha, menor->index());
        soma += v.isNull() ? 0 : v.toDouble();
    }
    // The sum reads as the values it adds up.
    cxGrid5Footer->setText(menor ? menor->displayText(db::Value(soma)) : FormatSettings::current().number(soma, 2, true));
}

void TF_CotacaoCompraDetalhe::casasDaMoeda(int n)
{
    ParticipantColumn *c = coluna(n);
    db::Query *q = c ? &c->Q_Fornecedor() : nullptr;
    const db::Field *moeda = q && q->isOpen() && !q->isEmpty() ? q->findField(QStringLiteral("DESCRICAO_MOEDA")) : nullptr;
    if (!moeda)
        return;
    const int casas = purchasing::casasDaMoeda(moeda->asString());
    for (const char *f : {"VALOR_FRETE", "VALOR_TOTAL"})
        q->fieldByName(QLatin1String(f)).setDisplayFormat(casas, true);
    c->refreshHeader();
    dados_.casasDoParticipante(n, casas);
    for (MaterialsView *g : grades_)
        g->viewport()->update();
    atualizaValorIdeal();
}

bool TF_CotacaoCompraDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    const bool move = event->type() == QEvent::MouseMove;
    if (move || event->type() == QEvent::MouseButtonRelease) {
        MaterialsView *grade = gradeDe(qobject_cast<QWidget *>(watched));
        if (grade && (!move || grade == cxGrid6))
            ui::guarded([&] { cxGridForMouseMove(grade, static_cast<QMouseEvent *>(event)->position().toPoint()); });
    }
    if (event->type() == QEvent::Resize) {
        if (watched == ScrollBox1->viewport())
            ajustaColunas();
        else if (auto *painel = qobject_cast<QFrame *>(watched))
            pnlFornecedorResize(painel);
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Shown over the map while a long task runs; gone when the task ends, also on failure.
TF_CotacaoCompraDetalhe::Carregando::~Carregando()
{
    form.FLoading.reset();
}

TF_CotacaoCompraDetalhe::Carregando TF_CotacaoCompraDetalhe::mostraCarregando()
{
    FLoading = std::make_unique<TF_Loading>();
    FLoading->ExecutaLoading(this, kCarregando, 170, Qt::black);
    return {*this};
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
        CriaColunaFornecedor(n);
        coluna(n)->ComboProposta->clear();
        coluna(n)->ComboProposta->addItems(formatos);
    }
    dados_.MontaConsultaMateriais(total);
    OpenQueryFornecedor();
    for (int n = 1; n <= total; ++n)
        rdgFretePorContaClick(coluna(n)->rdgFretePorConta);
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
    const auto porColuna = [this](const std::function<void(ParticipantColumn &)> &f) {
        for (const auto &c : colunas_)
            if (c)
                f(*c);
    };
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

void TF_CotacaoCompraDetalhe::mostraFechada(bool fechada)
{
    lbOrdemCompra->setVisible(fechada);
    DBTxtOrdemCompra->setVisible(fechada);
    if (fechada) {
        for (const auto &c : colunas_)
            if (c)
                c->PanelFornecedorBotoes->setEnabled(false);
    } else {
        for (int n = 1, total = TotalFornecedores(); n <= total; ++n)
            if (ParticipantColumn *c = coluna(n)) {
                c->PanelFornecedorBotoes->setEnabled(true);
                c->btnEncerrarCotacao->setEnabled(false);
            }
    }
    vencedores_->habilita(!fechada);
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
    for (const auto &c : colunas_) {
        if (!c)
            continue;
        tavolin::runtime::HabilitaControles(c->PanelFornecedorCotacao, false);
        for (QWidget *w : std::initializer_list<QWidget *>{c->btnExcluiFornecedor, c->btnEncerrarCotacao,
                                                            c->btnAdicDocumento, c->btnExcDocumento})
            w->setEnabled(false);
    }
}

// Requisitions may change only while the winners cannot be settled.
void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    solicitacoes_->habilita(!vencedores_->libera());
}

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    // Hiding the columns while they are read scrolls to the start: the view
    // goes back where the buyer had it (a participant added or removed, "Localiza").
    QScrollBar *barra = ScrollBox1->horizontalScrollBar();
    const int posicao = barra->value();
    PosicionaPaineisFornecedor(true);
    try {
        const int total = TotalFornecedores();
        int x = 0;
        for (int n = 1; n <= total; ++n) {
            ParticipantColumn *c = coluna(n);
            if (!c)
                continue;
            db::Query &q = c->Q_Fornecedor();
            dados_.abreFornecedor(q, n);
            const bool existe = !q.isEmpty();
            c->txtRazaoFornecedor->setText(existe ? q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString()
                                                  : QString());
            c->txtVendedorFornecedor->setText(existe ? q.fieldByName(QStringLiteral("VENDEDOR")).asString()
                                                     : QString());
            for (QWidget *w :
                 {static_cast<QWidget *>(c->PanelFornecedorBotoes), static_cast<QWidget *>(c->PanelFornecedorCotacao),
                  static_cast<QWidget *>(c->imgFornecedor), static_cast<QWidget *>(c->pnlFornecedor)})
                w->setVisible(existe);
            if (!existe)
                continue;
            c->pnlFornecedor->move(x, 0);
            ExibeTipoEnvioFornecedor(q.fieldByName(QStringLiteral("TIPO_ENVIO_PROPOSTA")).asString(), n);
            x += c->pnlFornecedor->width();
        }
    } catch (...) {
        PosicionaPaineisFornecedor(false);
        barra->setValue(posicao);
        throw;
    }
    PosicionaPaineisFornecedor(false);
    barra->setValue(posicao);
}

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterOpen(int n)
{
    ParticipantColumn &c = *coluna(n);
    db::Query &q = c.Q_Fornecedor();
    for (const char *f : {"DESCONTO", "ACRESCIMO", "VALOR_FRETE", "VALOR_TOTAL"})
        q.fieldByName(QLatin1String(f)).setDisplayFormat(2, true);
    c.refreshHeader();
    if (q.isEmpty())
        return; // removed by another user since the count: the column stays hidden
    casasDaMoeda(n);
    const db::Value codigoFornecedor = q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value();
    dados_.abrePrazosPagamento(c.Q_PrazoPagamento(), codigoFornecedor);

    const bool impar = n % 2 != 0;
    const QColor painel = panelColour(n);
    const db::Field &encerrada = q.fieldByName(QStringLiteral("ENCERRADA"));
    const bool fechado = !encerrada.isNull() && encerrada.asInteger() == 1;
    const QList<QWidget *> cabecalho{c.edtMoeda, c.edtObservacao, c.edtValorFrete, c.edtValidade, c.edtLocalEntrega};
    if (fechado) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 c.edtLocalEntrega, c.btnLocalEntrega, c.edtMoeda, c.btnMoeda, c.edtObservacao, c.edtValorFrete,
                 c.edtValidade, c.rdgFretePorConta, c.ComboProposta, c.btnEnviarProposta, c.btnExcluiFornecedor,
                 c.btnAdicDocumento, c.btnExcDocumento})
            w->setEnabled(false);
        // A user allowed to may still extend delivery and payment terms.
        const bool prorroga = v_permiteAlterar != 0;
        for (QWidget *w : std::initializer_list<QWidget *>{c.edtPrazoEntrega, c.cmbPrazoPagamento}) {
            pintaFundo(w, prorroga ? corJanela() : painel);
            w->setEnabled(prorroga);
        }
        for (QWidget *w : cabecalho)
            pintaFundo(w, painel);
        c.btnEncerrarCotacao->setIcon(Image2->pixmap());
        c.btnEncerrarCotacao->setText(QStringLiteral("Desfazer Encerramento Cotação"));
        copiaImagem(c.imgFornecedor, impar ? ImageEncerradoAzul : ImageEncerradoAmarelo);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 c.edtPrazoEntrega, c.cmbPrazoPagamento, c.edtMoeda, c.btnMoeda, c.edtObservacao, c.edtValidade,
                 c.edtLocalEntrega, c.btnLocalEntrega, c.rdgFretePorConta, c.ComboProposta, c.btnEnviarProposta,
                 c.btnExcluiFornecedor, c.btnAdicDocumento, c.btnExcDocumento})
            w->setEnabled(true);
        // Freight is typed only when the receiver pays it.
        c.edtValorFrete->setEnabled(c.rdgFretePorConta->itemIndex() == 1);
        for (QWidget *w : cabecalho)
            pintaFundo(w, corJanela());
        for (QWidget *w : std::initializer_list<QWidget *>{c.edtPrazoEntrega, c.cmbPrazoPagamento})
            pintaFundo(w, corJanela());
        c.btnEncerrarCotacao->setIcon(Image1->pixmap());
        c.btnEncerrarCotacao->setText(QStringLiteral("Encerrar Cotação"));
        const db::Field &web = q.fieldByName(QStringLiteral("ENCERRADA_WEB"));
        const db::Field &enviou = q.fieldByName(QStringLiteral("ENVIOU_PROPOSTA"));
        if (!web.isNull() && web.asInteger() == 1)
            copiaImagem(c.imgFornecedor, impar ? ImageEncerradoWebAzul : ImageEncerradoWebAmarelo);
        else if (enviou.isNull() || enviou.asInteger() != 1)
            copiaImagem(c.imgFornecedor, nullptr);
        else
            copiaImagem(c.imgFornecedor, impar ? ImageCotacaoAzul : ImageCotacaoAmarelo);
    }
    c.lblCreditoFornecedor->setVisible(q.fieldByName(QStringLiteral("TEM_CREDITO")).asInteger() > 0);
    c.pnlFornecedor->setProperty("tag", dados_.VerificaHologBRCFornecedor(codigoFornecedor));
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterOpen()
{
    precos_->materiaisAbertos();
    if (!FInserindoFornecedor) {
        dados_.formataMateriais();
        for (int n = 1; coluna(n); ++n)
            casasDaMoeda(n);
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

void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(const QString &codigo, int n)
{
    ParticipantColumn *c = coluna(n);
    const int item = purchasing::ParticipantHeaderData::indiceFormatoEnvio(codigo, dados_.usaProcessoWeb());
    if (!c || item < 0)
        return;
    c->ComboProposta->setCurrentIndex(item);
    propostas_->ComboPropostaClick(n);
}

void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(RadioGroup *sender)
{
    ParticipantColumn *c = coluna(columnNumber(sender->objectName()));
    if (!c)
        return;
    db::Query &q = c->Q_Fornecedor();
    const bool temLinha = q.isOpen() && !q.isEmpty();
    const bool editando = q.isOpen() && q.state() == db::Query::State::Edit;
    // Freight is typed only when the receiver pays it.
    if (sender->itemIndex() == 1 && temLinha && !ParticipantClosing::encerrado(q)) {
        c->edtValorFrete->setEnabled(true);
        pintaFundo(c->edtValorFrete, corJanela());
    } else {
        if (editando)
            q.fieldByName(QStringLiteral("VALOR_FRETE")).setValue(db::Value(0));
        c->edtValorFrete->setEnabled(false);
        pintaFundo(c->edtValorFrete, QApplication::palette().color(QPalette::Button));
    }
    if (editando)
        purchasing::ParticipantHeaderData::ValorTotalFornecedor(q);
}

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
