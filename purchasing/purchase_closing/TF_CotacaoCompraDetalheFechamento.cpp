/*
 * Builds the closing form, shows it modally and passes its two decisions, release for approval and
 * undo, on to dados_. exibe stores the process and fills the tabs; showEvent then hands the
 * datasets to dados_ and loads the first order. From there a tab change goes through
 * atualizaDados, which loads the order, sizes the grids and refreshes what is not bound to a
 * field. The tab texts double as the order keys, so a text made for display alone would break the
 * loading. resultado_ changes from Nada only after dados_ has finished the release or the undo, so
 * a failure is reported as Nada.
 */
#include "TF_CotacaoCompraDetalheFechamento.h"

#include "TF_CotacaoCompraDetalheFechamentoCondicao.h"

#include "framework/TDBControls.h"
#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/module_names.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace tavolin;

// Set at the end of the constructor, so it points to the form built last, and null again once that
// form is destroyed.
TF_CotacaoCompraDetalheFechamento *F_CotacaoCompraDetalheFechamento = nullptr;

namespace {

// Compares money in whole cents, so binary noise from adding doubles does not count as a
// difference: 100.004 and 100.00 both give 10000 and match, while 99.99 gives 9999 and does not.
bool mesmoValor(double a, double b)
{
    return std::llround(a * 100) == std::llround(b * 100);
}

// The pending code of norva_mat.v_situacao_compra; its text is only what the
// list shows.
constexpr int kCodigoPendente = 1;

// The columns as wide as what they show, the given one taking the room left,
// so the grid follows the window.
void colunasNaJanela(TDBGrid *grade, const QString &elastica)
{
    QHeaderView *cabecalho = grade->horizontalHeader();
    // This overload sets the mode of the whole header, so it has to come before the loop that
    // makes one column stretch; the other way round it would undo the stretch.
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int c = 0; c < cabecalho->count(); ++c)
        if (grade->fieldAt(c).name().compare(elastica, Qt::CaseInsensitive) == 0)
            cabecalho->setSectionResizeMode(c, QHeaderView::Stretch);
}

} // namespace

// The order of the steps matters: the widgets exist before their signals are connected, and the
// instalment dialog comes after them because its constructor already uses this form and its
// dados_.
TF_CotacaoCompraDetalheFechamento::TF_CotacaoCompraDetalheFechamento(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamento"));
    setWindowTitle(QStringLiteral("Fechamento Cotação de Compra"));
    btnDesfazerFechamento =
        Panel_ToolBar->addButton("btnDesfazerFechamento", QStringLiteral("&Desfazer Fechamento"), {});
    btnEnviarParaAprovacao = Panel_ToolBar->addButton("btnEnviarParaAprovacao", QStringLiteral("&Enviar Aprovação"),
                                                      QStringLiteral("Enviar para Aprovação"));
    // Lifts whatever maximum width the toolbar gave the buttons, leaving room for captions longer
    // than an icon.
    for (QToolButton *b : {btnDesfazerFechamento, btnEnviarParaAprovacao})
        b->setMaximumWidth(QWIDGETSIZE_MAX);
    // "&Sair" stands last, after the closing's own buttons.
    QToolBar *barra = Panel_ToolBar->ToolBar1;
    // actions() returns a copy of the list, so moving an action inside the loop does not disturb
    // the iteration, and the break ends it at the first match.
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == B_Sair) {
            // Removing an action from a toolbar does not delete it, so the same action, with its
            // connections, can be added again at the end.
            barra->removeAction(a);
            barra->addAction(a);
            break;
        }
    auto *corpo = new QVBoxLayout(body());
    tabOC = new QTabBar(body());
    tabOC->setObjectName(QStringLiteral("tabOC"));
    corpo->addWidget(tabOC);
    corpo->addWidget(criaOrdem());
    corpo->addWidget(criaGrades(), 1);
    // Wide enough for every column of the items beside the instalments with
    // their titles whole.
    resize(1000, 600);
    // The total is a plain label, not bound to the dataset, so a posted instalment has to refresh
    // it here. This assignment replaces any afterPost handler set on the query before.
    dados_.Q_CondicaoPagamento().events.afterPost = [this](db::Query &) { mostraTotalParcelas(); };
    ui::onSignal(tabOC, &QTabBar::currentChanged, this, [this](int) { tabOCChange(); });
    ui::onSignal(B_AlteraServico, &QToolButton::clicked, this, [this](bool) { B_AlteraServicoClick(); });
    ui::onSignal(btnEnviarParaAprovacao, &QToolButton::clicked, this, [this](bool) { btnEnviarParaAprovacaoClick(); });
    ui::onSignal(btnDesfazerFechamento, &QToolButton::clicked, this, [this](bool) { btnDesfazerFechamentoClick(); });
    condicao_ = std::make_unique<TF_CotacaoCompraDetalheFechamentoCondicao>(*this);
    F_CotacaoCompraDetalheFechamento = this;
}

TF_CotacaoCompraDetalheFechamento::~TF_CotacaoCompraDetalheFechamento()
{
    // The dialog holds a reference to dados_ and its edits are bound to a query there, so it is
    // destroyed explicitly while both still exist.
    condicao_.reset();
    // A form created later may have taken the global over; its pointer must survive the end of
    // this one.
    if (F_CotacaoCompraDetalheFechamento == this)
        F_CotacaoCompraDetalheFechamento = nullptr;
}

// The order's header and totals: labels showing Q_OrdemCompra's fields.
QWidget *TF_CotacaoCompraDetalheFechamento::criaOrdem()
{
    pnlOrdem = new QWidget(body());
    pnlOrdem->setObjectName(QStringLiteral("pnlOrdem"));
    auto *g = new QGridLayout(pnlOrdem);
    // Each entry is a field of Q_OrdemCompra and its caption. The position in the list decides the
    // place in the panel, and the field name also becomes the label's object name.
    const struct {
        const char *campo;
        const char *rotulo;
    } campos[] = {{"OC", "Ordem Compra"},
                  {"PROCESSO", "Processo"},
                  {"FORNECEDOR", "Fornecedor"},
                  {"DESCRICAO", "Moeda"},
                  {"TIPO_FRETE", "Frete"},
                  {"DATA_EMISSAO", "Emissão"},
                  {"PREVISAO", "Prazo Entrega"},
                  {"DESCRICAO_PREVISAO_ENTREGA", "Previsão Entrega"},
                  {"CONDICAO_PAGAMENTO", "Condição de Pagamento"},
                  {"SUBTOTAL", "SubTotal"},
                  {"VALOR_FRETE", "Valor Frete"},
                  {"VALOR_DESCONTO", "Desconto"},
                  {"VALOR_ACRESCIMO", "Acréscimo"},
                  {"VALOR_IPI", "IPI"},
                  {"TOTAL_ST", "ST"},
                  {"TOTAL_ICMS", "ICMS"},
                  {"TOTAL_ORDEM", "Total Compra"}};
    // Created ahead of the loop because the loop places it beside the payment condition.
    B_AlteraServico = new QToolButton(pnlOrdem);
    B_AlteraServico->setObjectName(QStringLiteral("B_AlteraServico"));
    B_AlteraServico->setText(QStringLiteral("..."));
    B_AlteraServico->setToolTip(QStringLiteral("Alterar Vencimentos"));
    int linha = 0;
    // Three fields go on each row, each taking a caption column and a value column.
    // CONDICAO_PAGAMENTO has index 8, so it lands on row 8 / 3 = 2 with its caption in column (8 %
    // 3) * 2 = 4 and its value in column 5.
    for (const auto &c : campos) {
        auto *valor = new TDBText(pnlOrdem);
        valor->setObjectName(QLatin1String(c.campo));
        valor->setDataField(dados_.Q_OrdemCompra(), QLatin1String(c.campo));
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pnlOrdem), linha / 3, (linha % 3) * 2);
        // The due dates are changed where the payment condition stands.
        if (QLatin1String(c.campo) == QLatin1String("CONDICAO_PAGAMENTO")) {
            auto *condicao = new QHBoxLayout;
            condicao->addWidget(valor, 1);
            condicao->addWidget(B_AlteraServico);
            g->addLayout(condicao, linha / 3, (linha % 3) * 2 + 1);
        } else {
            g->addWidget(valor, linha / 3, (linha % 3) * 2 + 1);
        }
        ++linha;
    }
    memoObservacao = new QPlainTextEdit(pnlOrdem);
    memoObservacao->setObjectName(QStringLiteral("OBSERVACAO"));
    memoObservacao->setReadOnly(true);
    memoObservacao->setMaximumHeight(48);
    // After 17 fields linha is 17 and the last field stands on row 16 / 3 = 5, so the memo goes on
    // row 17 / 3 + 1 = 6, across all six columns.
    g->addWidget(memoObservacao, linha / 3 + 1, 0, 1, 6);
    return pnlOrdem;
}

// Builds both grids over the datasets of dados_ and hooks the column titles into their opening. It
// has to run before the first order is loaded, or that opening would pass without the titles.
QWidget *TF_CotacaoCompraDetalheFechamento::criaGrades()
{
    auto *grades = new QWidget(body());
    auto *l = new QHBoxLayout(grades);
    gridMateriais = new TDBGrid(grades);
    gridMateriais->setObjectName(QStringLiteral("gridMateriais"));
    gridMateriais->setReadOnly(true);
    gridMateriais->setWordWrap(false);
    gridMateriais->setDataSet(dados_.Q_Materiais());
    gridParcelas = new TDBGrid(grades);
    gridParcelas->setObjectName(QStringLiteral("gridParcelas"));
    gridParcelas->setReadOnly(true);
    gridParcelas->setReadOnlyHint(ui::Texts{"As datas de pagamento não são digitadas aqui: altere-as em \"Alterar "
                                            "Vencimentos\" (...), ao lado da condição de pagamento.",
                                            "Las fechas de pago no se escriben aquí: cámbielas en \"Alterar "
                                            "Vencimentos\" (...), al lado de la condición de pago.",
                                            "Payment dates are not typed here: change them with \"Alterar "
                                            "Vencimentos\" (...), beside the payment condition."});
    gridParcelas->setDataSet(dados_.Q_CondicaoPagamento());
    lblTotalParcelas = new QLabel(grades);
    lblTotalParcelas->setObjectName(QStringLiteral("lblTotalParcelas"));
    lblTotalParcelas->setAlignment(Qt::AlignRight);
    auto *parcelas = new QVBoxLayout;
    parcelas->addWidget(gridParcelas, 1);
    parcelas->addWidget(lblTotalParcelas);
    l->addWidget(gridMateriais, 2);
    l->addLayout(parcelas, 1);

    // Hides all the fields first and then shows the listed ones, so a field added to the statement
    // stays hidden until it is listed here. The lambda captures nothing, which lets the handlers
    // below keep their own copy of it.
    const auto titulos = [](db::Query &q, std::initializer_list<std::pair<const char *, const char *>> colunas) {
        for (int i = 0; i < q.fieldCount(); ++i)
            q.field(i).setVisible(false);
        for (const auto &[campo, titulo] : colunas) {
            db::Field &f = q.fieldByName(QLatin1String(campo));
            f.setVisible(true);
            f.setDisplayLabel(QString::fromUtf8(titulo));
        }
    };
    // The handler already on the query is kept and run before the titles are set. It is called
    // without a test, so one has to be in place before this method runs.
    const auto abreMateriais = dados_.Q_Materiais().events.afterOpen;
    dados_.Q_Materiais().events.afterOpen = [abreMateriais, titulos](db::Query &q) {
        abreMateriais(q);
        titulos(q, {{"CODIGO_MATERIAL", "Material"},
                    {"MATERIAL", "Descrição"},
                    {"MARCA", "Marca"},
                    {"QUANTIDADE", "Qtde"},
                    {"UNIDADE_MEDIDA", "Und"},
                    {"VALOR_UNITARIO", "Vlr. Unit."},
                    {"PERCENTUAL_ICMS", "%ICMS"},
                    {"PERCENTUAL_IPI", "%IPI"},
                    {"VALOR_ICMS_ST", "ST"},
                    {"VALOR", "Valor Total"}});
    };
    // Chained in the same way as the items: the earlier handler first, then the two columns the
    // instalments grid shows.
    const auto abreParcelas = dados_.Q_CondicaoPagamento().events.afterOpen;
    dados_.Q_CondicaoPagamento().events.afterOpen = [abreParcelas, titulos](db::Query &q) {
        abreParcelas(q);
        titulos(q, {{"DATA_VENCIMENTO", "Data Pagamento"}, {"VALOR_PARCELA", "Valor Parcela"}});
    };
    return grades;
}

// Replaces the tabs with those of the given orders. The list is also kept in ordens_, from which
// the undo writes the names of the orders into its text.
void TF_CotacaoCompraDetalheFechamento::mostraOrdens(const QStringList &ordens)
{
    ordens_ = ordens;
    // Removing and adding tabs moves the current index, and each move would emit currentChanged
    // and load an order while the list is half built. showEvent does the first load instead.
    const QSignalBlocker semTroca(tabOC);
    while (tabOC->count() > 0)
        tabOC->removeTab(0);
    for (const QString &o : ordens)
        tabOC->addTab(o);
}

// processo_ copies the pointers, not the datasets, so the opener must keep these alive until exec
// returns. It is filled before exec because showEvent dereferences it. Closing the form without a
// decision returns Nada, even if an earlier showing ended otherwise.
TF_CotacaoCompraDetalheFechamento::Resultado TF_CotacaoCompraDetalheFechamento::exibe(const Processo &processo,
                                                                                      const QStringList &ordens)
{
    processo_ = processo;
    resultado_ = Resultado::Nada;
    mostraOrdens(ordens);
    exec();
    return resultado_;
}

void TF_CotacaoCompraDetalheFechamento::showEvent(QShowEvent *event)
{
    // The datasets are handed over at each showing, before anything is loaded, since the opener
    // may pass other ones each time.
    dados_.setProcessos(*processo_.processos);
    dados_.setParametros(*processo_.parametros);
    TF_Single_Form5::showEvent(event);
    ui::guarded([&] {
        // With no orders there is nothing to load, and the buttons keep the state they had.
        if (tabOC->count() == 0)
            return;
        {
            // Index 0 may or may not be current already, so the signal would come in one case and
            // not in the other. Blocking it and calling atualizaDados directly loads the first
            // order once in both.
            const QSignalBlocker semTroca(tabOC);
            tabOC->setCurrentIndex(0);
        }
        atualizaDados(0);
        // Sending for approval and changing instalments are offered only while the process is
        // pending. The undo button is left as it is.
        const bool pendente =
            processo_.processos->fieldByName(QStringLiteral("CODIGO_SITUACAO_COMPRA")).asInteger() == kCodigoPendente;
        btnEnviarParaAprovacao->setEnabled(pendente);
        B_AlteraServico->setEnabled(pendente);
    });
}

// Loads the order of the tab at this index, which must exist. The columns are sized after the
// load, when the grids show the new order's fields, and the memo and the total are filled by hand
// because neither is bound to a field.
void TF_CotacaoCompraDetalheFechamento::atualizaDados(int indice)
{
    dados_.atualizaDados(tabOC->tabText(indice));
    colunasNaJanela(gridMateriais, QStringLiteral("MATERIAL"));
    colunasNaJanela(gridParcelas, QStringLiteral("VALOR_PARCELA"));
    memoObservacao->setPlainText(dados_.Q_OrdemCompra().fieldByName(QStringLiteral("OBSERVACAO")).asString());
    mostraTotalParcelas();
}

// Adds up VALOR_PARCELA by row number, without stepping the dataset through its records. The sum
// is formatted by the field itself, so it reads like the column above it; without rows it shows
// zero in that format.
void TF_CotacaoCompraDetalheFechamento::mostraTotalParcelas()
{
    db::Query &p = dados_.Q_CondicaoPagamento();
    double soma = 0;
    const int coluna = p.fieldByName(QStringLiteral("VALOR_PARCELA")).index();
    for (int linha = 0; linha < p.recordCount(); ++linha)
        soma += p.rowValue(linha, coluna).toDouble();
    lblTotalParcelas->setText(p.fieldByName(QStringLiteral("VALOR_PARCELA")).displayText(db::Value(soma)));
}

void TF_CotacaoCompraDetalheFechamento::tabOCChange()
{
    // QTabBar reports -1 when it has no tabs, and there is no order to load then.
    if (tabOC->currentIndex() >= 0)
        atualizaDados(tabOC->currentIndex());
}

void TF_CotacaoCompraDetalheFechamento::B_AlteraServicoClick()
{
    db::Query &p = dados_.Q_CondicaoPagamento();
    // ui::refuse is relied on to leave the method, so the dialog below opens only with an
    // instalment to edit.
    if (!p.isOpen() || p.isEmpty())
        ui::refuse(QStringLiteral("Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. "
                                  "Por favor, verifique!"),
                   ui::MessageKind::Information);
    condicao_->AlteraRegistro(p);
}

// Checks all the orders before releasing any: one whose instalments do not add up to its total
// stops the whole release. Three instalments of 333.33 make 999.99 against a total of 1000.00,
// which is 99999 against 100000 cents, and the order is refused.
void TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick()
{
    if (!ui::confirmInPortuguese(
            QStringLiteral("Todas as Ordens de Compra relacionadas a esse processo serão enviados para "
                           "aprovação! Confirma?")))
        return;
    // Each order is shown while it is checked, so a refusal stands over the order it names.
    for (int i = 0; i < tabOC->count(); ++i) {
        {
            // The signal is held back because atualizaDados is called right below; otherwise the
            // order would be loaded twice.
            const QSignalBlocker semTroca(tabOC);
            tabOC->setCurrentIndex(i);
        }
        atualizaDados(i);
        const double parcelas = dados_.totalParcelas();
        db::Query &ordem = dados_.Q_OrdemCompra();
        // This field also formats both figures in the message, so the instalments' sum and the
        // order's total can be compared at a glance.
        const db::Field &totalOrdem = ordem.fieldByName(QStringLiteral("TOTAL_ORDEM"));
        const double total = totalOrdem.asFloat();
        if (!mesmoValor(parcelas, total))
            ui::refuse(QStringLiteral("Atenção! Ordem de Compra (") +
                           ordem.fieldByName(QStringLiteral("OC")).asString() +
                           QStringLiteral("), não confere os valores das parcelas com os valores da compra, total "
                                          "das parcelas (") +
                           totalOrdem.displayText(db::Value(parcelas)) + QStringLiteral("), total da compra (") +
                           totalOrdem.displayText(db::Value(total)) + QStringLiteral(")."),
                       ui::MessageKind::Warning);
    }
    // Reached only when no order was refused, as a refusal leaves the method from inside the loop.
    // The result is set after the release, so an error in it leaves Nada.
    dados_.liberarParaAprovacao();
    resultado_ = Resultado::Liberado;
    close();
}

void TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick()
{
    if (!ui::confirmInPortuguese(QStringLiteral("Este processo, cancelará as ordens de compra que foram liberadas para "
                                                "aprovação, deseja continuar ?")))
        return;
    // The text names the process and then, after a carriage return, its orders: with 2020/15 and
    // 2020/16 in ordens_ the second part ends in "2020/15; 2020/16".
    dados_.desfazerFechamento(
        *processo_.materiais,
        QStringLiteral("Reaberto a cotaçao do Processo de Compra: ") + processo_.processoCompra + QStringLiteral(".") +
            QLatin1Char('\r') + QStringLiteral("Excluída as ordens de compra: ") + ordens_.join(QStringLiteral("; ")));
    resultado_ = Resultado::Desfeito;
    close();
}
