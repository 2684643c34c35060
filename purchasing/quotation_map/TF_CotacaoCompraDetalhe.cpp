#include "TF_CotacaoCompraDetalhe.h"

#include "JustificationDialog.h"
#include "LastPurchases.h"
#include "MaterialsModel.h"
#include "MaterialsView.h"
#include "Observations.h"
#include "ParticipantClosing.h"
#include "ParticipantHeader.h"
#include "ParticipantColumn.h"
#include "Proposals.h"
#include "PriceGrid.h"
#include "PriceRules.h"
#include "data_links.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamento.h"
#include "map_styles.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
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
constexpr int kLabelsWidth = 330;
constexpr int kTotalWidth = 120;

const QColor kAzul(0, 102, 204);
const QColor kAmarelo(214, 160, 0);

// A small status picture: a coloured disc with a sign.
QPixmap figura(const QColor &cor, const QString &sinal)
{
    QPixmap p(18, 18);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 16, 16);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    g.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, sinal);
    return p;
}

QLabel *imagem(QWidget *parent, const char *name, const QPixmap &pixmap, const QString &hint = {})
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(pixmap);
    l->setToolTip(hint);
    l->hide();
    return l;
}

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

QLabel *textoDeDados(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(70);
    return l;
}

} // namespace

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(QWidget *parent)
    : TF_DetailGrid2(parent),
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
    ui::onSignal(b_vencedor, &QToolButton::clicked, this, [this](bool) { b_vencedorClick(); });
    ui::onSignal(b_FecharCotacao, &QToolButton::clicked, this, [this](bool) { b_FecharCotacaoClick(); });
    F_Fechamento = std::make_unique<TF_CotacaoCompraDetalheFechamento>(*this);
    ui::onSignal(b_EnviarConvite, &QToolButton::clicked, this, [this](bool) { b_EnviarConviteClick(); });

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
    ligaSolicitacoes();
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
    // The columns' grids and datasets go before the model and the materials.
    colunas_.clear();
}

void TF_CotacaoCompraDetalhe::criaCabecalho()
{
    Panel1 = new QFrame(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(Panel1);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    const auto rotulo = [this](const QString &texto) { return new QLabel(texto, Panel1); };

    DBTxtProcessoCompra = textoDeDados(Panel1, "DBTxtProcessoCompra");
    DBTxtDataAbertura = textoDeDados(Panel1, "DBTxtDataAbertura");
    DBEdit2 = new TDBEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMinimumWidth(380);
    // The description is typed in capitals.
    connect(DBEdit2, &QLineEdit::textEdited, DBEdit2, [this](const QString &texto) {
        const int cursor = DBEdit2->cursorPosition();
        DBEdit2->setText(texto.toUpper());
        DBEdit2->setCursorPosition(cursor);
    });
    DBEdit3 = new TDBEdit(Panel1);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setFixedWidth(50);
    b_Local = new QToolButton(Panel1);
    b_Local->setObjectName(QStringLiteral("b_Local"));
    b_Local->setText(QStringLiteral("..."));
    DBTxtDescricaoLocal = textoDeDados(Panel1, "DBTxtDescricaoLocal");
    DBCkB_Redespacho = new QCheckBox(QStringLiteral("Redespacho"), Panel1);
    DBCkB_Redespacho->setObjectName(QStringLiteral("DBCkB_Redespacho"));
    lbDestino = rotulo(QStringLiteral("Destino"));
    lbDestino->setObjectName(QStringLiteral("lbDestino"));
    DBT_Destino = textoDeDados(Panel1, "DBT_Destino");
    lbDestino->hide();
    DBT_Destino->hide();
    lbOrdemCompra = rotulo(QStringLiteral("Ordem Compra"));
    lbOrdemCompra->setObjectName(QStringLiteral("lbOrdemCompra"));
    DBTxtOrdemCompra = textoDeDados(Panel1, "DBTxtOrdemCompra");
    SpeedButton3 = new QToolButton(Panel1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("|<"));
    SpeedButton3->setToolTip(QStringLiteral("Inicio dos Fornecedores"));
    SpeedButton2 = new QToolButton(Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral(">|"));
    SpeedButton2->setToolTip(QStringLiteral("Final dos Fornecedores"));
    ui::onSignal(SpeedButton3, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(); });
    ui::onSignal(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });

    g->addWidget(rotulo(QStringLiteral("Processo Compra")), 0, 0);
    g->addWidget(DBTxtProcessoCompra, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Abertura")), 0, 2);
    g->addWidget(DBTxtDataAbertura, 0, 3);
    g->addWidget(lbOrdemCompra, 0, 4);
    g->addWidget(DBTxtOrdemCompra, 0, 5, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Descrição")), 1, 0);
    g->addWidget(DBEdit2, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Local Entrega")), 1, 4);
    auto *local = new QHBoxLayout;
    local->addWidget(DBEdit3);
    local->addWidget(b_Local);
    local->addWidget(DBTxtDescricaoLocal, 1);
    g->addLayout(local, 1, 5);
    g->addWidget(DBCkB_Redespacho, 1, 6);
    g->addWidget(lbDestino, 2, 4);
    g->addWidget(DBT_Destino, 2, 5);
    auto *rolagem = new QHBoxLayout;
    rolagem->addWidget(SpeedButton3);
    rolagem->addWidget(SpeedButton2);
    g->addLayout(rolagem, 1, 7);
    g->setColumnStretch(5, 1);
}

void TF_CotacaoCompraDetalhe::criaImagens()
{
    const QString digitacao = QStringLiteral("Liberado para digitação de preços");
    const QString encerrada = QStringLiteral("Cotação encerrada");
    const QString web = QStringLiteral("Fornecedor finalizou digitação");
    ImageCotacaoAzul = imagem(Panel1, "ImageCotacaoAzul", figura(kAzul, QStringLiteral("$")), digitacao);
    ImageCotacaoAmarelo = imagem(Panel1, "ImageCotacaoAmarelo", figura(kAmarelo, QStringLiteral("$")), digitacao);
    ImageEncerradoAzul = imagem(Panel1, "ImageEncerradoAzul", figura(kAzul, QStringLiteral("✓")), encerrada);
    ImageEncerradoAmarelo = imagem(Panel1, "ImageEncerradoAmarelo", figura(kAmarelo, QStringLiteral("✓")), encerrada);
    ImageEncerradoWebAzul = imagem(Panel1, "ImageEncerradoWebAzul", figura(kAzul, QStringLiteral("W")), web);
    ImageEncerradoWebAmarelo = imagem(Panel1, "ImageEncerradoWebAmarelo", figura(kAmarelo, QStringLiteral("W")), web);
    Image1 = imagem(Panel1, "Image1", figura(QColor(0, 140, 60), QStringLiteral("✓")));
    Image2 = imagem(Panel1, "Image2", figura(QColor(190, 40, 40), QStringLiteral("↺")));
    ImageFax = imagem(Panel1, "ImageFax", figura(Qt::darkGray, QStringLiteral("I")));
    ImageMail = imagem(Panel1, "ImageMail", figura(Qt::darkGray, QStringLiteral("@")));
    ImageWeb = imagem(Panel1, "ImageWeb", figura(Qt::darkGray, QStringLiteral("W")));
}

// A fixed area beside the participants, its parts stacked from the top.
QVBoxLayout *TF_CotacaoCompraDetalhe::criaLado(QWidget *&lado, const char *nome, int largura)
{
    lado = new QWidget(body());
    lado->setObjectName(QLatin1String(nome));
    lado->setFixedWidth(largura);
    auto *pilha = new QVBoxLayout(lado);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    return pilha;
}

QWidget *TF_CotacaoCompraDetalhe::criaMateriais()
{
    QVBoxLayout *pilha = criaLado(pnlLabels, "pnlLabels", kLabelsWidth);

    auto *faixa = new QWidget(pnlLabels);
    faixa->setFixedHeight(ColumnLayout::kTop);
    auto *botoes = new QHBoxLayout(faixa);
    botoes->setContentsMargins(2, 2, 2, 2);
    const auto botao = [faixa, botoes](const char *nome, const QString &texto, const QString &hint) {
        auto *b = new QToolButton(faixa);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(hint);
        botoes->addWidget(b);
        return b;
    };
    b_AdicionaSolicitacao =
        botao("b_AdicionaSolicitacao", QStringLiteral("+ Sol."), QStringLiteral("Incluir Solicitação"));
    b_ExcluiSolicitacao = botao("b_ExcluiSolicitacao", QStringLiteral("- Sol."), QStringLiteral("Excluir Solicitação"));
    btnAdicionaFornecedor =
        botao("btnAdicionaFornecedor", QStringLiteral("+ Participante"), QStringLiteral("Incluir Participante"));
    botoes->addStretch();
    imgBRCFOOD = new QLabel(QStringLiteral("BRC"), faixa);
    imgBRCFOOD->setObjectName(QStringLiteral("imgBRCFOOD"));
    imgBRCFOOD->setStyleSheet(QStringLiteral("color: white; background: #2e7d32; padding: 2px 4px; font-weight: bold"));
    imgBRCFOOD->hide();
    botoes->addWidget(imgBRCFOOD);
    pilha->addWidget(faixa);

    cxGrid6 = new MaterialsView(pnlLabels);
    cxGrid6->setObjectName(QStringLiteral("cxGridDBTableView5"));
    cxGrid6->setColumns({{QStringLiteral("cxGridDBTableView5NOME_MATERIAL"), QStringLiteral("NOME_MATERIAL"),
                          QStringLiteral("Material"), 0, false},
                         {QStringLiteral("cxGridDBTableView5QUANTIDADE_SOLICITACAO"),
                          QStringLiteral("QUANTIDADE_SOLICITACAO"), QStringLiteral("Qtde"), 76, false},
                         {QStringLiteral("cxGridDBTableView5CODIGO_UNIDADE_MEDIDA"),
                          QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 40, false},
                         {QStringLiteral("cxGridDBTableView5Column4"), QStringLiteral("DETALHES"), QString(), 24,
                          false},
                         {QStringLiteral("cxGridDBTableView5CODIGO_MATERIAL"), QStringLiteral("CODIGO_MATERIAL"),
                          QStringLiteral("Código"), 0, true}});
    detalhes_ = new DetailsButtonDelegate(
        [this](const QModelIndex &linha) {
            linhaAtual_->setCurrentIndex(linha, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            cxGridDBTableView5Column4PropertiesButtonClick();
        },
        cxGrid6);
    registraGrade(cxGrid6, Qt::ScrollBarAlwaysOn);
    pilha->addWidget(cxGrid6, 1);

    Panel23 = new QWidget(pnlLabels);
    Panel23->setObjectName(QStringLiteral("Panel23"));
    Panel23->setFixedHeight(ColumnLayout::headerHeight());
    auto *legendas = new QVBoxLayout(Panel23);
    legendas->setContentsMargins(4, 0, 4, 0);
    legendas->setSpacing(0);
    for (int linha = 0; linha < ColumnLayout::captions().size(); ++linha) {
        auto *l = new QLabel(ColumnLayout::captions().at(linha), Panel23);
        l->setFixedHeight(ColumnLayout::rowHeight(linha));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        legendas->addWidget(l);
    }
    legendas->addSpacing(ColumnLayout::kAttachment);
    pilha->addWidget(Panel23);
    pilha->addSpacing(ColumnLayout::kButtons);
    return pnlLabels;
}

QWidget *TF_CotacaoCompraDetalhe::criaValorIdeal()
{
    QVBoxLayout *pilha = criaLado(pnlFornecedorTotal, "pnlFornecedorTotal", kTotalWidth);
    pilha->addSpacing(ColumnLayout::kTop);
    cxGrid5 = new MaterialsView(pnlFornecedorTotal);
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    cxGrid5->setColumns({{QStringLiteral("cxGrid5MENOR_VALOR"), QStringLiteral("MENOR_VALOR"),
                          QStringLiteral("Valor Ideal"), 0, false}});
    registraGrade(cxGrid5, Qt::ScrollBarAlwaysOff);
    pilha->addWidget(cxGrid5, 1);
    cxGrid5Footer = new QLabel(pnlFornecedorTotal);
    cxGrid5Footer->setObjectName(QStringLiteral("cxGrid5Footer"));
    cxGrid5Footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxGrid5Footer->setFixedHeight(ColumnLayout::kHeaderRow);
    cxGrid5Footer->setFrameShape(QFrame::StyledPanel);
    QFont negrito = cxGrid5Footer->font();
    negrito.setBold(true);
    cxGrid5Footer->setFont(negrito);
    pilha->addWidget(cxGrid5Footer);
    pilha->addSpacing(ColumnLayout::headerHeight() + ColumnLayout::kButtons - ColumnLayout::kHeaderRow);
    return pnlFornecedorTotal;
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
    cxGrid5Footer->setText(FormatSettings::current().number(soma, 2, true));
}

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
    ligaVencedores(c);
    ligaParticipante(c);
    ligaPropostas(c);
}

void TF_CotacaoCompraDetalhe::PosicionaPaineisFornecedor(bool esconderTodos)
{
    const int total = TotalFornecedores();
    int x = 0;
    for (int n = 1; n <= FUltimoIndiceFornecedorCriado; ++n) {
        ParticipantColumn *c = coluna(n);
        if (!c)
            continue;
        if (esconderTodos || n > total) {
            c->pnlFornecedor->hide();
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
        if (c->pnlFornecedor->isVisibleTo(ScrollBox1->widget()))
            largura = std::max(largura, c->pnlFornecedor->x() + c->pnlFornecedor->width());
    }
    ScrollBox1->widget()->resize(largura, altura);
}

void TF_CotacaoCompraDetalhe::pnlFornecedorResize(QWidget *panel)
{
    const int margem = std::max(0, ScrollBox1->height() - panel->height());
    for (QWidget *lado : {pnlLabels, pnlFornecedorTotal})
        lado->layout()->setContentsMargins(0, 0, 0, margem);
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

void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedor()
{
    for (int n = 1; n <= TotalFornecedores(); ++n)
        if (ParticipantColumn *c = coluna(n))
            c->cxGridFor->viewport()->update();
}

void TF_CotacaoCompraDetalhe::SpeedButton3Click()
{
    ScrollBox1->horizontalScrollBar()->setValue(0);
}

void TF_CotacaoCompraDetalhe::SpeedButton2Click()
{
    ScrollBox1->horizontalScrollBar()->setValue(817);
}

void TF_CotacaoCompraDetalhe::btnVoltaClick(QObject *sender)
{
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
        linkLabel(DBTxtProcessoCompra, *MainTable, QStringLiteral("PROCESSO_COMPRA"));
        linkLabel(DBTxtDataAbertura, *MainTable, QStringLiteral("DATA_ABERTURA"));
        linkLabel(DBTxtDescricaoLocal, *MainTable, QStringLiteral("DESCRICAO_LOCAL"));
        linkLabel(DBTxtOrdemCompra, *MainTable, QStringLiteral("ORDEM_COMPRA"));
        linkCheckBox(DBCkB_Redespacho, *MainTable, QStringLiteral("REDESPACHO"));
    }

    const Carregando carregando = mostraCarregando();

    FInserindoFornecedor = false;
    FItensRastreados = -1;
    v_permiteAlterar = dados_.permiteAlterar();
    dados_.setSomenteLeitura(NO_Update);
    dados_.verificaConversao();
    dados_.abreParametros();
    materiais_->setSeveralWinners(dados_.permiteVariosVencedores());
    mostraBotoesVencedor();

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
        for (QToolButton *b :
             {b_EnviarConvite, btnAdicionaFornecedor, b_vencedor, b_AdicionaSolicitacao, b_ExcluiSolicitacao})
            b->setEnabled(false);
        b_vencedor->setText(QStringLiteral("Limpar Venced&or"));
        porColuna([](ParticipantColumn &c) {
            for (QPushButton *b : {c.btnVencedor, c.btnAlteraVencedor, c.btnEncerrarCotacao})
                b->setEnabled(false);
        });
        b_FecharCotacao->setEnabled(true);
        b_FecharCotacao->setText(QStringLiteral("&Reabrir Compra"));
        lbOrdemCompra->show();
        DBTxtOrdemCompra->show();
        DBCkB_Redespacho->setEnabled(false);
        travaSemDireitoDeAlterar();
        return;
    }
    b_FecharCotacao->setText(QStringLiteral("&Fechar Compra"));
    porColuna([](ParticipantColumn &c) { c.PanelFornecedorBotoes->setEnabled(true); });
    DBCkB_Redespacho->setEnabled(true);
    lbOrdemCompra->hide();
    DBTxtOrdemCompra->hide();
    HabilitaDesabilitaBotaoVencedor();
    botoesVencedor(dados_.existeVencedor());
    travaSemDireitoDeAlterar();
}

// Without the update right the map is only looked at. The base locks its own
// toolbar and grids when the map is shown; what the process's state and the
// participants' columns enable afterwards is locked again here.
void TF_CotacaoCompraDetalhe::travaSemDireitoDeAlterar()
{
    if (!NO_Update)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{b_EnviarConvite, btnAdicionaFornecedor, b_vencedor,
                                                        b_FecharCotacao, b_AdicionaSolicitacao, b_ExcluiSolicitacao,
                                                        DBCkB_Redespacho})
        w->setEnabled(false);
    for (const auto &c : colunas_) {
        if (!c)
            continue;
        tavolin::frame::HabilitaControles(c->PanelFornecedorCotacao, false);
        for (QWidget *w : std::initializer_list<QWidget *>{c->btnExcluiFornecedor, c->btnVencedor, c->btnAlteraVencedor,
                                                            c->btnEncerrarCotacao, c->btnAdicDocumento,
                                                            c->btnExcDocumento})
            w->setEnabled(false);
    }
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaBotaoVencedor()
{
    int com = 0;
    int encerrados = 0;
    for (int n = 1; n <= TotalFornecedores(); ++n) {
        ParticipantColumn *c = coluna(n);
        if (!c || !c->Q_Fornecedor().isOpen() || c->Q_Fornecedor().isEmpty())
            continue;
        ++com;
        encerrados += ParticipantClosing::encerrado(c->Q_Fornecedor()) ? 1 : 0;
    }
    const bool liberado = ParticipantClosing::vencedorLiberado(com, encerrados);
    b_vencedor->setEnabled(liberado);
    b_AdicionaSolicitacao->setEnabled(!liberado);
    b_ExcluiSolicitacao->setEnabled(!liberado);
}

// "Adicionar Vencedor" is offered where the company allows several winners.
void TF_CotacaoCompraDetalhe::mostraBotoesVencedor()
{
    const bool varios = dados_.permiteVariosVencedores();
    for (const auto &c : colunas_)
        if (c)
            c->btnAlteraVencedor->setVisible(varios);
}

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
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
        throw;
    }
    PosicionaPaineisFornecedor(false);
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
    const int item = ParticipantHeaderData::indiceFormatoEnvio(codigo, dados_.usaProcessoWeb());
    if (!c || item < 0)
        return;
    c->ComboProposta->setCurrentIndex(item);
    ComboPropostaClick(n);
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
        ParticipantHeaderData::ValorTotalFornecedor(q);
}

void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    precos_->AtualizaDadosMateriais();
}

void TF_CotacaoCompraDetalhe::EncerrarCotacao(QObject *sender)
{
    const int n = columnNumber(sender->objectName());
    ParticipantColumn *c = coluna(n);
    if (!c)
        return;
    AtualizaDadosMateriais();
    ParticipantClosing::EncerrarCotacao(c->Q_Fornecedor());
    dados_.abreFornecedor(c->Q_Fornecedor(), n);
    HabilitaDesabilitaBotaoVencedor();
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaGrid(QAbstractItemView *sender)
{
    if (FConsultandoMaterial || !dados_.Q_Material().isOpen())
        return;
    const QModelIndex atual = sender->currentIndex();
    if (atual.isValid())
        precos_->HabilitaDesabilitaGrid(materiais_->fieldAt(atual.column()).name());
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
    return v_informouJustificativa ? dialogo.justificativa() : std::nullopt;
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
    const quotation_map::ProcessoMapa p = dados_.processoMapa();
    TF_CotacaoCompraUltimasCompras detalhes(
        dados_.Q_Material(), db::Value(p.anoProcesso), db::Value(p.numeroProcesso),
        [this](db::Query &fornecedor, const QString &justificativa) {
            TF_CotacaoCompraDetalheJustificativa dialogo(*this);
            dialogo.vencedor = false;
            dialogo.alteracaoJustificativa = true;
            dialogo.QueryFornecedor = &fornecedor;
            dialogo.Memo1->setPlainText(justificativa);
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
        if (QuotationMapData::alterado(material)) {
            material.edit();
            material.post();
        }
        for (int n = 1; n <= TotalFornecedores(); ++n) {
            ParticipantColumn *c = coluna(n);
            if (!c || !QuotationMapData::alterado(c->Q_Fornecedor()))
                continue;
            db::Query &q = c->Q_Fornecedor();
            if (q.state() != db::Query::State::Browse)
                q.post();
            else
                dados_.gravaFornecedor(q);
        }
    }
    if (F_CotacaoCompra)
        F_CotacaoCompra->B_Localiza->click();
    return true;
}
