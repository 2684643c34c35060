/*
 * Shows the purchases, stock and adjusted quantities of one material in three tabs under a small
 * header. The constructor builds the widgets and ties the grids to queries that are still closed;
 * showEvent then fills the header from the map's current material and opens the queries through
 * dados. The Alterar button passes the selected participant to the callback given by the opener
 * and reads the adjusted quantities again when it returns.
 */
#include "LastPurchases.h"

#include "purchasing/quotation_common/GridColumns.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

// The field's display text, so a format set on the field shows in the header as well.
QString texto(db::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).displayText();
}

// Created without a parent: the tab widget or layout the grid is added to takes ownership, so a
// caller must place it somewhere.
TDBGrid *grade(db::Query &q, const char *nome)
{
    auto *g = new TDBGrid;
    g->setObjectName(QLatin1String(nome));
    g->setDataSet(q);
    g->setReadOnly(true);
    return g;
}

} // namespace

// materiais is held by reference and must outlive the window; the year and number of the process
// are kept in members for the reads made on show. No query is opened here.
TF_CotacaoCompraUltimasCompras::TF_CotacaoCompraUltimasCompras(db::Query &materiais, const db::Value &anoProcesso,
                                                               const db::Value &numeroProcesso,
                                                               EditaJustificativa editaJustificativa, QWidget *parent)
    : TF_Single_Form(parent), materiais_(materiais), anoProcesso_(anoProcesso), numeroProcesso_(numeroProcesso),
      editaJustificativa_(std::move(editaJustificativa))
{
    setObjectName(QStringLiteral("F_CotacaoCompraUltimasCompras"));
    setWindowTitle(QStringLiteral("Detalhes"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));

    DBGridUltimasCompras = grade(dados.Q_UltimasCompras, "DBGridUltimasCompras");
    DBGridEstoque = grade(dados.Q_Estoque, "DBGridEstoque");
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(DBGridUltimasCompras, QStringLiteral("Últimas Compras"));
    PageControl1->addTab(DBGridEstoque, QStringLiteral("Estoque"));
    PageControl1->addTab(criaQtdeAjustada(), QStringLiteral("Quantidades Ajustadas"));
    auto *corpo = new QVBoxLayout(body());
    corpo->addWidget(criaCabecalho());
    corpo->addWidget(PageControl1, 1);

    // Pairs of result column and title. The query also returns SEQUENCIAL_ITEM_ENTRADA, which is
    // left out of this list.
    quotation_map::showColumnsOnOpen(dados.Q_UltimasCompras, {{"DATA", "Data"},
                                                              {"CODIGO_EMPRESA", "Empresa"},
                                                              {"NOTA_ENTRADA", "Nota Entrada"},
                                                              {"QUANTIDADE_CONVERSAO", "Quantidade"},
                                                              {"CODIGO_UNIDADE_MEDIDA", "Und"},
                                                              {"VALOR_ULTIMA_COMPRA", "Valor"},
                                                              {"FORNECEDOR_ULTIMA_COMPRA", "Fornecedor"}});
    // DESCRICAO is the unit of measure here: the stock query selects the material's
    // codigo_unidade_medida under that alias.
    quotation_map::showColumnsOnOpen(dados.Q_Estoque, {{"CODIGO_EMPRESA", "Código Empresa"},
                                                       {"CODIGO_ALMOXARIFADO", "Código"},
                                                       {"NOME", "Almoxarifado"},
                                                       {"QUANTIDADE_ATUAL", "Quantidade"},
                                                       {"DESCRICAO", "Und"}});
    // RAZAO_SOCIAL carries the participant's trade name when there is one, and the registered name
    // otherwise; the query decides.
    quotation_map::showColumnsOnOpen(dados.Q_QtdeAjustada, {{"CODIGO_FORNECEDOR", "Código"},
                                                            {"RAZAO_SOCIAL", "Participante"},
                                                            {"QUANTIDADE_AJUSTADA", "Qtde Ajustada"},
                                                            {"CODIGO_UNIDADE_MEDIDA", "Und"},
                                                            {"JUSTIFICATIVA_QUANTIDADE", "Justiticativa"}});
    resize(760, 420);
}

// The three value labels are plain labels, not bound to the query, so they keep their text until
// showEvent sets them again.
QWidget *TF_CotacaoCompraUltimasCompras::criaCabecalho()
{
    auto *painel = new QWidget(body());
    auto *g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    const auto dado = [painel](const char *nome) {
        auto *l = new QLabel(painel);
        l->setObjectName(QLatin1String(nome));
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    DBTextMaterial = dado("DBTextMaterial");
    DBTextNome = dado("DBTextNome");
    lbnTextQtde = dado("lbnTextQtde");
    g->addWidget(new QLabel(QStringLiteral("Material"), painel), 0, 0);
    g->addWidget(DBTextMaterial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), painel), 0, 2);
    g->addWidget(DBTextNome, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Qtde Solicitada"), painel), 1, 0);
    g->addWidget(lbnTextQtde, 1, 1);
    // The description's column takes all the spare width, leaving the code and quantity columns at
    // their natural size.
    g->setColumnStretch(3, 1);
    return painel;
}

// The page has no parent of its own; addTab in the constructor takes it over, along with the
// button and grid laid out in it.
QWidget *TF_CotacaoCompraUltimasCompras::criaQtdeAjustada()
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    btnAlterar = new QToolButton(pagina);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setText(QStringLiteral("Alterar"));
    btnAlterar->setToolTip(QStringLiteral("Alterar Remessa"));
    ui::onSignal(btnAlterar, &QToolButton::clicked, this, [this](bool) { btnAlterarClick(); });
    DBGridQtdeAjustada = grade(dados.Q_QtdeAjustada, "DBGridQtdeAjustada");
    v->addWidget(btnAlterar, 0, Qt::AlignLeft);
    v->addWidget(DBGridQtdeAjustada, 1);
    return pagina;
}

// Runs the reads on each show made by the program, so a window shown again picks up the material
// the map stands on by then.
void TF_CotacaoCompraUltimasCompras::showEvent(QShowEvent *event)
{
    TF_Single_Form::showEvent(event);
    // Restoring the minimised window reads nothing again.
    if (event->spontaneous())
        return;
    // Qt does not support exceptions leaving an event handler, and the reads below can fail, so
    // they run inside ui::guarded.
    ui::guarded([this] {
        PageControl1->setCurrentIndex(0);
        DBTextMaterial->setText(texto(materiais_, "CODIGO_MATERIAL"));
        DBTextNome->setText(texto(materiais_, "NOME_MATERIAL"));
        // A quantity displayed as 10 with the unit KG gives "10 KG".
        lbnTextQtde->setText(texto(materiais_, "QUANTIDADE_SOLICITACAO") + QLatin1Char(' ') +
                             texto(materiais_, "CODIGO_UNIDADE_MEDIDA"));
        // Besides opening the three lists, this leaves the process in dados, which btnAlterarClick
        // needs later to find a participant.
        dados.abre(materiais_.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value(), anoProcesso_, numeroProcesso_);
    });
}

// Does nothing when the list is closed or has no row, since there would be no participant to edit.
void TF_CotacaoCompraUltimasCompras::btnAlterarClick()
{
    db::Query &ajustadas = dados.Q_QtdeAjustada;
    if (!ajustadas.isOpen() || ajustadas.isEmpty())
        return;
    // The list holds a few columns of the participant; the callback needs the full header row, so
    // that is opened first.
    dados.abreFornecedor(ajustadas.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
    // The callback must finish the edit before it returns, because the list is read again on the
    // next line.
    editaJustificativa_(dados.Q_Fornecedor,
                        ajustadas.fieldByName(QStringLiteral("JUSTIFICATIVA_QUANTIDADE")).asString());
    // Done after a cancelled edit too, as the callback reports no outcome.
    dados.reabreQtdeAjustada();
}
