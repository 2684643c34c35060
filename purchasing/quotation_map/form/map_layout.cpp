// The quotation map's fixed parts: the process header, the status pictures,
// the materials on the left and "Valor Ideal" on the right. The participant
// columns between them are built by ParticipantColumn.
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/observations/Observations.h"
#include "purchasing/quotation_map/columns/ParticipantClosing.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "purchasing/quotation_map/prices/PriceGrid.h"
#include "purchasing/quotation_map/prices/PriceRules.h"
#include "purchasing/quotation_map/flows/Proposals.h"
#include "TF_CotacaoCompraDetalhe.h"
#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "purchasing/quotation_common/map_styles.h"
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

namespace {

constexpr int kLabelsWidth = 330;
constexpr int kTotalWidth = 120;

// The two colours tell apart pictures that carry the same sign: "$", "✓" and "W" are each drawn
// once in blue and once in yellow.
const QColor kAzul(0, 102, 204);
const QColor kAmarelo(214, 160, 0);

// A small status picture: a coloured disc with a sign.
QPixmap figura(const QColor &cor, const QString &sinal)
{
    QPixmap p(18, 18);
    // A new pixmap's contents are undefined until it is filled, so without this the corners around
    // the disc could show garbage.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    // The disc is drawn without an outline. The pen has to be set again before the sign, because
    // drawText paints with the pen and not with the brush.
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 16, 16);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    // The sign is centred in the disc's own rectangle, which runs from 1 to 17 in the 18-pixel
    // picture and leaves a clear pixel on each side for the smoothed edge.
    g.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, sinal);
    return p;
}

// Makes a label that holds a picture and is owned by its parent. It joins no layout here and is
// hidden explicitly, so showing the parent later does not bring it up.
QLabel *imagem(QWidget *parent, const char *name, const QPixmap &pixmap, const QString &hint = {})
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(pixmap);
    l->setToolTip(hint);
    l->hide();
    return l;
}

// The frame and the minimum width keep the field visible as a box even while it has no text. The
// parent owns the label.
TDBText *textoDeDados(QWidget *parent, const char *name)
{
    auto *l = new TDBText(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(70);
    return l;
}

} // namespace

// Makes the header's widgets first and then places them in the grid. It has to run before
// criaImagens, which puts its labels on Panel1, and before ligaCabecalhoProcesso, which connects
// b_Local, DBEdit3 and DBCkB_Redespacho.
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
    DBEdit2->setCharCase(TDBEdit::CharCase::Upper);
    DBEdit3 = new TDBEdit(Panel1);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setFixedWidth(50);
    b_Local = new QToolButton(Panel1);
    b_Local->setObjectName(QStringLiteral("b_Local"));
    b_Local->setText(QStringLiteral("..."));
    DBTxtDescricaoLocal = textoDeDados(Panel1, "DBTxtDescricaoLocal");
    DBCkB_Redespacho = new TDBCheckBox(QStringLiteral("Redespacho"), Panel1);
    DBCkB_Redespacho->setObjectName(QStringLiteral("DBCkB_Redespacho"));
    lbDestino = rotulo(QStringLiteral("Destino"));
    lbDestino->setObjectName(QStringLiteral("lbDestino"));
    DBT_Destino = textoDeDados(Panel1, "DBT_Destino");
    // The destination starts hidden to match an unchecked box: DBCkB_RedespachoClick runs on
    // toggled, which is not emitted while the box stays as it is.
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
    // Both scroll buttons work through colunas_, so criaColunas must have run before either can be
    // clicked.
    ui::onSignal(SpeedButton3, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(); });
    ui::onSignal(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });

    g->addWidget(rotulo(QStringLiteral("Processo Compra")), 0, 0);
    g->addWidget(DBTxtProcessoCompra, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Abertura")), 0, 2);
    g->addWidget(DBTxtDataAbertura, 0, 3);
    g->addWidget(lbOrdemCompra, 0, 4);
    // Spans columns 5 to 7, so the order lies above the delivery place, the "Redespacho" box and
    // the scroll buttons of the next row.
    g->addWidget(DBTxtOrdemCompra, 0, 5, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Descrição")), 1, 0);
    g->addWidget(DBEdit2, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Local Entrega")), 1, 4);
    // The code, its button and the description share one grid cell. Only the description
    // stretches, so it takes the width that column 5 gains when the window grows.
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

// Makes the status pictures as hidden labels on Panel1, so criaCabecalho comes first. It must also
// run before criaColunas, which hands over the address of imagens_, and before criaPartes, which
// dereferences it. Running it again later would free the set whose address was already given out.
void TF_CotacaoCompraDetalhe::criaImagens()
{
    const QString digitacao = QStringLiteral("Liberado para digitação de preços");
    const QString encerrada = QStringLiteral("Cotação encerrada");
    const QString web = QStringLiteral("Fornecedor finalizou digitação");
    // The blue and the yellow picture of a state share one hint, so the text alone does not tell
    // which of the two is shown.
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
    // The pictures are passed by position and all come from the same kind of label, so two of them
    // swapped would still compile and the columns would show the wrong sign.
    imagens_ = std::make_unique<ColumnImages>(
        ColumnImages{ImageCotacaoAzul, ImageCotacaoAmarelo, ImageEncerradoAzul, ImageEncerradoAmarelo,
                     ImageEncerradoWebAzul, ImageEncerradoWebAmarelo, Image1, Image2, ImageFax, ImageMail, ImageWeb});
}

// A fixed area beside the participants, its parts stacked from the top.
QVBoxLayout *TF_CotacaoCompraDetalhe::criaLado(QWidget *&lado, const char *nome, int largura)
{
    // The panel is stored in the caller's member through the reference, so the caller can already
    // use it as a parent when the layout is returned.
    lado = new QWidget(body());
    lado->setObjectName(QLatin1String(nome));
    lado->setFixedWidth(largura);
    auto *pilha = new QVBoxLayout(lado);
    // With no margins or spacing, the heights added by the callers are the only ones that count,
    // and rows on both sides stay level. pnlFornecedorResize later changes only the bottom margin:
    // with a scroll area 600 high and columns of 583 it becomes 17, and the stretching grid gives
    // up that height.
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    return pilha;
}

// Stacks a button band, the materials grid, the captions of the participants' header and a blank
// strip. The heights come from ColumnLayout, which criaValorIdeal also uses, so a change to one
// stack has to be matched in the other or their rows drift apart.
QWidget *TF_CotacaoCompraDetalhe::criaMateriais()
{
    QVBoxLayout *pilha = criaLado(pnlLabels, "pnlLabels", kLabelsWidth);

    auto *faixa = new QWidget(pnlLabels);
    faixa->setFixedHeight(ColumnLayout::kTop);
    auto *botoes = new QHBoxLayout(faixa);
    botoes->setContentsMargins(2, 2, 2, 2);
    // Each button joins the row as it is made, so the order of the calls below is the order on
    // screen.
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
    // The stretch pushes the BRC label to the right end of the band. The label starts hidden and
    // takes no room until it is shown.
    botoes->addStretch();
    imgBRCFOOD = new QLabel(QStringLiteral("BRC"), faixa);
    imgBRCFOOD->setObjectName(QStringLiteral("imgBRCFOOD"));
    imgBRCFOOD->setStyleSheet(QStringLiteral("color: white; background: #2e7d32; padding: 2px 4px; font-weight: bold"));
    imgBRCFOOD->hide();
    botoes->addWidget(imgBRCFOOD);
    pilha->addWidget(faixa);

    cxGrid6 = new MaterialsView(pnlLabels);
    // The object name differs from the member's name: a search by name, such as
    // BuscaComponenteFornecedor, has to ask for this one.
    cxGrid6->setObjectName(QStringLiteral("cxGridDBTableView5"));
    cxGrid6->setColumns(
        {{QStringLiteral("cxGridDBTableView5NOME_MATERIAL"), QStringLiteral("NOME_MATERIAL"),
          QStringLiteral("Material"), 0, false},
         {QStringLiteral("cxGridDBTableView5QUANTIDADE_SOLICITACAO"), QStringLiteral("QUANTIDADE_SOLICITACAO"),
          QStringLiteral("Qtde"), 76, false},
         {QStringLiteral("cxGridDBTableView5CODIGO_UNIDADE_MEDIDA"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
          QStringLiteral("Und"), 40, false},
         {QStringLiteral("cxGridDBTableView5Column4"), QStringLiteral("DETALHES"), QString(), 24, false},
         {QStringLiteral("cxGridDBTableView5CODIGO_MATERIAL"), QStringLiteral("CODIGO_MATERIAL"),
          QStringLiteral("Código"), 0, true}});
    // The delegate is only made here. ligaDetalhes puts it on the DETALHES column, whose position
    // it takes from the model.
    detalhes_ = new DetailsButtonDelegate(
        [this](const QModelIndex &linha) {
            // The clicked row becomes the current one before the details open, because they read
            // the materials' current record. Without this, pressing the button on row 5 while row
            // 2 is current would open the details of row 2.
            linhaAtual_->setCurrentIndex(linha, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            cxGridDBTableView5Column4PropertiesButtonClick();
        },
        cxGrid6);
    registraGrade(cxGrid6, Qt::ScrollBarAlwaysOn);
    // The grid is the only stretching part of the stack, so it takes up every change in the
    // panel's height.
    pilha->addWidget(cxGrid6, 1);

    Panel23 = new QWidget(pnlLabels);
    Panel23->setObjectName(QStringLiteral("Panel23"));
    Panel23->setFixedHeight(ColumnLayout::headerHeight());
    auto *legendas = new QVBoxLayout(Panel23);
    legendas->setContentsMargins(4, 0, 4, 0);
    legendas->setSpacing(0);
    // Each caption gets the height of the header row it names, so it stands level with that row in
    // the participants' columns.
    for (int linha = 0; linha < ColumnLayout::captions().size(); ++linha) {
        auto *l = new QLabel(ColumnLayout::captions().at(linha), Panel23);
        l->setFixedHeight(ColumnLayout::rowHeight(linha));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        legendas->addWidget(l);
    }
    // The attachment's strip has no caption but still needs its height, or the captions would not
    // fill the header as the columns do.
    legendas->addSpacing(ColumnLayout::kAttachment);
    pilha->addWidget(Panel23);
    pilha->addSpacing(ColumnLayout::kButtons);
    return pnlLabels;
}

// Builds the right side with one column, MENOR_VALOR, level with the materials. It must run before
// a participant's column is built, since valorIdealPorUltimo places cxGrid5 after that column in
// the tab order.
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
    // The footer already uses kHeaderRow of the space below the grid, so it is taken off here.
    // With a header of 200, buttons of 30 and a row of 20, the spacing is 210; with the footer
    // that makes 230, the same as below the materials grid, so both grids end level.
    pilha->addSpacing(ColumnLayout::headerHeight() + ColumnLayout::kButtons - ColumnLayout::kHeaderRow);
    return pnlFornecedorTotal;
}
