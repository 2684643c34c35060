#include "TF_CotacaoCompra.h"

#include "LinkCotacaoWeb.h"
#include "ProcessListData.h"
#include "framework/CaixaMarcacao.h"
#include "framework/GridFooter.h"
#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"
#include "purchasing/change_history/TF_CotacaoCompraHistorico.h"
#include "purchasing/order_sending/TF_CotacaoCompraEnviarOrdemCompra.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace tavolin;

TF_CotacaoCompra *F_CotacaoCompra = nullptr;

namespace {

// The rows whose texts size the grid's columns (the screen's first pages).
constexpr int kLinhasMedidas = 100;

// The grid's columns in their order: field and title.
const std::pair<const char *, ui::Texts> kColunas[] = {
    {"ANO_ABERTURA", {"Ano", "Año", "Year"}},
    {"MES_ABERTURA", {"Mês", "Mes", "Month"}},
    {"PROCESSO_COMPRA", {"Processo", "Proceso", "Process"}},
    {"DESCRICAO", {"Descrição", "Descripción", "Description"}},
    {"REDESPACHO", {"Redespacho", "Redespacho", "Reshipment"}},
    {"DATA_ABERTURA", {"Abertura", "Apertura", "Opened"}},
    {"QTDE_GRID", {"Cotações", "Cotizaciones", "Quotations"}},
    {"NOME_USUARIO", {"Usuário", "Usuario", "User"}},
    {"SITUACAO_COMPRA", {"Situação", "Situación", "Status"}},
    {"SEQUENCIAL_LOCAL_ENTREGA", {"Local Entrega", "Lugar Entrega", "Delivery Place"}},
    {"DESCRICAO_LOCAL", {"Descrição", "Descripción", "Description"}},
    {"ORDEM_COMPRA", {"Orden(s) Compra", "Orden(es) Compra", "Purchase Order(s)"}},
};

int colunaDoCampo(const TDBGrid *grid, const QString &campo)
{
    const QAbstractItemModel *m = grid->model();
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (grid->fieldAt(c).name().compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// "Cotações" in red, green or yellow by how many participants closed.
class CorCotacoes : public QStyledItemDelegate {
public:
    CorCotacoes(TDBGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        db::Query *q = grid_->dataSet();
        const db::Field *cor = q ? q->findField(QStringLiteral("SITUACAO_COR_GRID")) : nullptr;
        if (!cor)
            return;
        const QString valor = q->rowValue(index.row(), cor->index()).toString();
        const QColor texto = valor == QLatin1String("vermelho") ? Qt::red
                             : valor == QLatin1String("verde")  ? QColor(0, 128, 0)
                                                                : QColor(200, 160, 0);
        option->palette.setColor(QPalette::Text, texto);
        option->palette.setColor(QPalette::HighlightedText, texto);
    }

private:
    TDBGrid *grid_;
};

} // namespace

TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent)
    : TF_EntryGrid2(parent), dados_(std::make_unique<purchasing::ProcessListData>())
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));
    setWindowTitle(QStringLiteral("Compra de Suprimentos"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Q_Maintable = &dados_->processos();
    Q_Empresa = &dados_->empresas();

    criaFiltro();
    criaBotoes();
    criaGrade();
    ligaEventos();
    traduz();

    MainTable = Q_Maintable;
    // The map edits this list's processes: it gets their portal links from
    // here and has them read again when it wrote them or closed.
    TF_CotacaoCompraDetalhe::Abertura abertura;
    abertura.linkWeb = [this](const QString &id) {
        LinkCotacaoWebFornecedor(id);
        return URLcriptografado;
    };
    abertura.releProcessos = [this](bool fechamento) { releProcessos(fechamento); };
    F_CotacaoCompraDetalhe = new TF_CotacaoCompraDetalhe(this, std::move(abertura));
    F_CotacaoCompraDetalhe->OnCommit = [this](bool excluindo) {
        if (!excluindo)
            dados_->aposGravar();
    };
    setSizeable(this, true);
    resize(1240, 640);
}

TF_CotacaoCompra::~TF_CotacaoCompra()
{
    // The grid and the editor go before the queries they show.
    delete std::exchange(F_CotacaoCompraDetalhe, nullptr);
    delete cxGrid3;
    Q_Maintable->close();
    if (F_CotacaoCompra == this)
        F_CotacaoCompra = nullptr;
}

void TF_CotacaoCompra::criaFiltro()
{
    auto *Panel1 = new QWidget(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *linhas = new QVBoxLayout(Panel1);
    auto *linha = new QHBoxLayout;
    linhas->addLayout(linha);
    auto rotulo = [&](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, Panel1);
        l->setObjectName(QLatin1String(nome));
        linha->addWidget(l);
        return l;
    };
    rotulo("lbEmpresa", QStringLiteral("Empresa"));
    DBLookupComboBox1 = new QComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(260);
    linha->addWidget(DBLookupComboBox1);
    rotulo("lbPeriodo", QStringLiteral("Período"));
    for (QDateEdit **data : {&cxDateEdit1, &cxDateEdit2}) {
        *data = new QDateEdit(Panel1);
        (*data)->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        (*data)->setCalendarPopup(true);
        linha->addWidget(*data);
    }
    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    cxDateEdit2->setObjectName(QStringLiteral("cxDateEdit2"));
    for (QDateEdit *data : {cxDateEdit1, cxDateEdit2})
        ui::onSignal(data, &QDateEdit::dateChanged, this,
                     [this](QDate) { dados_->setPeriodo(cxDateEdit1->date(), cxDateEdit2->date()); });
    linha->addStretch();
    linha = new QHBoxLayout;
    linhas->addLayout(linha);
    rotulo("lbSituacao", QStringLiteral("Situação"));
    const std::pair<QCheckBox **, const char *> caixas[] = {
        {&ckbPendente, "ckbPendente"},
        {&ckbLiberadoAprovacao, "ckbLiberadoAprovacao"},
        {&ckbAprovado, "ckbAprovado"},
        {&ckbReprovado, "ckbReprovado"},
        {&ckbAguardandoRecebimento, "ckbAguardandoRecebimento"},
        {&ckbRecebidas, "ckbRecebidas"},
        {&ckbBaixadas, "ckbBaixadas"},
    };
    for (const auto &[caixa, nome] : caixas) {
        *caixa = new QCheckBox(Panel1);
        (*caixa)->setObjectName(QLatin1String(nome));
        linha->addWidget(*caixa);
        ui::onSignal(*caixa, &QCheckBox::clicked, this, [this](bool) { B_LocalizaClick(); });
    }
    ckbPendente->setChecked(true);
    linha->addStretch();
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
}

void TF_CotacaoCompra::criaBotoes()
{
    Panel_ToolBar->setButtonVisible(B_Print, false);
    Imprime1->setVisible(false);
    Permisses1->setVisible(false);
    Panel_ToolBar->addDivider();
    B_Localiza =
        Panel_ToolBar->addButton("B_Localiza", QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    b_EnviarOrdemCompra =
        Panel_ToolBar->addButton("b_EnviarOrdemCompra", QStringLiteral("En&viar O.C."),
                                 QStringLiteral("Enviar a(s) orden(s) de compra do processo selecionado"));
    b_HistoricoProrrogacao =
        Panel_ToolBar->addButton("b_HistoricoProrrogacao", QStringLiteral("Histórico Prorrogação"), {});
    b_HistoricoProrrogacao->setMinimumWidth(130);
    Localiza1 = addMenuItem(PopupMenu1, "Localiza1", QStringLiteral("&Localiza"), QKeySequence(Qt::Key_F9));
    EnviarOC1 = addMenuItem(PopupMenu1, "EnviarOC1", QStringLiteral("Enviar O.C."), QKeySequence(Qt::CTRL | Qt::Key_O));
    HistricoProrrogao1 = addMenuItem(PopupMenu1, "HistricoProrrogao1", QStringLiteral("Histórico Prorrogação"),
                                     QKeySequence(Qt::CTRL | Qt::Key_H));
}

void TF_CotacaoCompra::criaGrade()
{
    cxGrid3 = new TDBGrid(body());
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setDataSet(*Q_Maintable);
    cxGrid3->setReadOnly(true);
    cxGrid3->setMostraSemDados(true);
    corCotacoes_ = new CorCotacoes(cxGrid3);
    caixaRedespacho_ = new CaixaMarcacao(cxGrid3);
    cxGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid3->setWordWrap(false);
    cxGrid3->verticalHeader()->setDefaultSectionSize(cxGrid3->fontMetrics().height() + 8);
    ligaCliqueTitulo(cxGrid3);
    rodape = new GridFooter(cxGrid3, body());
    lbTotal = new QLabel(rodape);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rodape->setFixedHeight(lbTotal->sizeHint().height() + 4);
    auto *layout = static_cast<QVBoxLayout *>(body()->layout());
    layout->setSpacing(0);
    layout->addWidget(cxGrid3, 1);
    layout->addWidget(rodape);
}

void TF_CotacaoCompra::ligaEventos()
{
    ui::onSignal(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    ui::onSignal(Localiza1, &QAction::triggered, this, [this](bool) { Localiza1Click(); });
    ui::onSignal(b_EnviarOrdemCompra, &QToolButton::clicked, this, [this](bool) { b_EnviarOrdemCompraClick(); });
    ui::onSignal(EnviarOC1, &QAction::triggered, this, [this](bool) { b_EnviarOrdemCompraClick(); });
    ui::onSignal(b_HistoricoProrrogacao, &QToolButton::clicked, this, [this](bool) { b_HistoricoProrrogacaoClick(); });
    ui::onSignal(HistricoProrrogao1, &QAction::triggered, this, [this](bool) { b_HistoricoProrrogacaoClick(); });
    ui::onSignal(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { DBLookupComboBox1CloseUp(); });
    ui::onSignal(cxGrid3, &QAbstractItemView::doubleClicked, this,
                 [this](const QModelIndex &) { DTVMaintableDblClick(); });

    auto &ev = Q_Maintable->events;
    ev.afterOpen = [this](db::Query &) { Q_MaintableAfterOpen(); };
    ev.afterPost = [this](db::Query &) { atualizaTotal(); };
    ev.afterDelete = [this](db::Query &) { atualizaTotal(); };
    ev.afterScroll = [this](db::Query &) { Q_MaintableAfterScroll(); };
}

void TF_CotacaoCompra::traduz()
{
    siLang_F_CotacaoCompra = new ui::Translation(this);
    auto &t = *siLang_F_CotacaoCompra;
    t.add(this, "windowTitle", {"Compra de Suprimentos", "Compra de Suministros", "Supplies Purchasing"});
    t.add(findChild<QLabel *>("lbEmpresa"), "text", {"Empresa", "Empresa", "Company"});
    t.add(findChild<QLabel *>("lbPeriodo"), "text", {"Período", "Período", "Period"});
    t.add(findChild<QLabel *>("lbSituacao"), "text", {"Situação", "Situación", "Status"});
    t.add(ckbPendente, "text", {"Pendente", "Pendiente", "Pending"});
    t.add(ckbLiberadoAprovacao, "text", {"Liberado Aprovação", "Liberado Aprobación", "Released for Approval"});
    t.add(ckbAprovado, "text", {"Aprovado", "Aprobado", "Approved"});
    t.add(ckbReprovado, "text", {"Reprovado", "Rechazado", "Rejected"});
    t.add(ckbAguardandoRecebimento, "text", {"Aguardando Recebimento", "Esperando Recepción", "Awaiting Receipt"});
    t.add(ckbRecebidas, "text", {"Recebidas", "Recibidas", "Received"});
    t.add(ckbBaixadas, "text", {"Baixadas", "Dadas de Baja", "Written Off"});
    t.add(B_Localiza, "text", {"&Localiza", "&Localiza", "&Search"});
    t.add(B_Localiza, "toolTip", {"Localiza um registro", "Localiza un registro", "Searches for a record"});
    t.add(b_EnviarOrdemCompra, "text", {"En&viar O.C.", "En&viar O.C.", "Send P.&O."});
    t.add(b_EnviarOrdemCompra, "toolTip",
          {"Enviar a(s) orden(s) de compra do processo selecionado",
           "Enviar la(s) orden(es) de compra del proceso seleccionado",
           "Send the purchase order(s) of the selected process"});
    t.add(b_HistoricoProrrogacao, "text", {"Histórico Prorrogação", "Histórico Prórroga", "Extension History"});
    t.add(Localiza1, "text", {"&Localiza", "&Localiza", "&Search"});
    t.add(EnviarOC1, "text", {"Enviar O.C.", "Enviar O.C.", "Send P.O."});
    t.add(HistricoProrrogao1, "text", {"Histórico Prorrogação", "Histórico Prórroga", "Extension History"});
    t.addMessage(QStringLiteral("total"), {"Total: %1", "Total: %1", "Total: %1"});
    t.addMessage(QStringLiteral("historico"),
                 {"Histórico de Prorrogação do processo selecionado", "Histórico de Prórroga del proceso seleccionado",
                  "Extension history of the selected process"});
    for (const auto &[campo, titulo] : kColunas)
        t.addMessage(QLatin1String(campo), titulo);
}

void TF_CotacaoCompra::preencheEmpresas()
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName(QStringLiteral("razao_social")).asString(),
                                   QVariant(Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asInteger()));
    const db::Value atual = runtime::EmpresaAtual();
    const int i = atual.isNull() ? -1 : DBLookupComboBox1->findData(QVariant(atual.toInteger()));
    DBLookupComboBox1->setCurrentIndex(i < 0 ? 0 : i);
    dados_->escolheEmpresa(DBLookupComboBox1->currentIndex());
}

void TF_CotacaoCompra::FormShow()
{
    b_HistoricoProrrogacao->setToolTip(siLang_F_CotacaoCompra->message(QStringLiteral("historico")));
    const QDate hoje = runtime::DataHoraServidor().date();
    cxDateEdit2->setDate(hoje);
    cxDateEdit1->setDate(hoje.addDays(-30));
    preencheEmpresas();
    ckbPendente->setChecked(true);
    // The situations are filtered before the base form opens the list, so a
    // first show opens it once; a list shown again is read again, as the
    // search button reads it.
    const bool aberta = Q_Maintable->isOpen();
    filtraSituacoesMarcadas();
    TF_EntryGrid2::FormShow();
    if (aberta)
        dados_->reabre();
}

void TF_CotacaoCompra::Q_MaintableAfterOpen()
{
    for (int i = 0; i < Q_Maintable->fieldCount(); ++i) {
        db::Field &f = Q_Maintable->field(i);
        const bool naGrade = std::any_of(std::begin(kColunas), std::end(kColunas), [&](const auto &coluna) {
            return f.name().compare(QLatin1String(coluna.first), Qt::CaseInsensitive) == 0;
        });
        if (naGrade)
            f.setDisplayLabel(siLang_F_CotacaoCompra->message(f.name().toUpper()));
        f.setVisible(naGrade);
    }
    // The model lists fields in the statement's order; the header shows them in the grid's.
    QHeaderView *h = cxGrid3->horizontalHeader();
    int posicao = 0;
    for (const auto &[campo, titulo] : kColunas)
        if (const int coluna = colunaDoCampo(cxGrid3, QLatin1String(campo)); coluna >= 0)
            h->moveSection(h->visualIndex(coluna), posicao++);
    // Widths from the first rows only: measuring every row's text took half
    // of an opening over a few thousand processes.
    cxGrid3->horizontalHeader()->setResizeContentsPrecision(kLinhasMedidas);
    cxGrid3->resizeColumnsToContents();
    for (int c = 0; c < cxGrid3->model()->columnCount(); ++c)
        cxGrid3->setItemDelegateForColumn(c, nullptr);
    cxGrid3->setItemDelegateForColumn(colunaDoCampo(cxGrid3, QStringLiteral("QTDE_GRID")), corCotacoes_);
    cxGrid3->setItemDelegateForColumn(colunaDoCampo(cxGrid3, QStringLiteral("REDESPACHO")), caixaRedespacho_);
    rodape->place(lbTotal, colunaDoCampo(cxGrid3, QStringLiteral("SITUACAO_COMPRA")));
    atualizaTotal();
    if (Q_Maintable->isEmpty())
        for (QObject *o : std::initializer_list<QObject *>{b_EnviarOrdemCompra, EnviarOC1, b_HistoricoProrrogacao,
                                                           HistricoProrrogao1})
            o->setProperty("enabled", false);
}

void TF_CotacaoCompra::atualizaTotal()
{
    int total = 0;
    const db::Field *id = Q_Maintable->findField(QStringLiteral("ID_COTACAO_COMPRA"));
    for (int r = 0; id && r < Q_Maintable->recordCount(); ++r)
        total += Q_Maintable->rowValue(r, id->index()).isNull() ? 0 : 1;
    lbTotal->setText(
        siLang_F_CotacaoCompra->message(QStringLiteral("total")).arg(FormatSettings::current().number(total, 0, true)));
}

void TF_CotacaoCompra::B_LocalizaClick()
{
    filtraSituacoesMarcadas();
    dados_->reabre();
}

// After a closing the process stays in sight once released: that situation is ticked.
void TF_CotacaoCompra::releProcessos(bool fechamento)
{
    if (fechamento)
        ckbLiberadoAprovacao->setChecked(true);
    B_LocalizaClick();
}

void TF_CotacaoCompra::filtraSituacoesMarcadas()
{
    const std::pair<QCheckBox *, std::vector<int>> situacoes[] = {
        {ckbPendente, {1}},  {ckbLiberadoAprovacao, {2}},     {ckbAprovado, {3}},
        {ckbReprovado, {4}}, {ckbAguardandoRecebimento, {5}}, {ckbRecebidas, {6, 7, 8}},
        {ckbBaixadas, {9}},
    };
    std::vector<int> marcadas;
    for (const auto &[caixa, codigos] : situacoes)
        if (caixa->isChecked())
            marcadas.insert(marcadas.end(), codigos.begin(), codigos.end());
    dados_->filtraSituacoes(marcadas);
}

void TF_CotacaoCompra::Localiza1Click()
{
    if (B_Localiza->isEnabled())
        B_Localiza->click();
}

void TF_CotacaoCompra::DBLookupComboBox1CloseUp()
{
    dados_->escolheEmpresa(DBLookupComboBox1->currentIndex());
    Q_Maintable->close();
    Q_Maintable->open();
}

void TF_CotacaoCompra::Q_MaintableAfterScroll()
{
    if (Q_Maintable->isEmpty() && Q_Maintable->state() != db::Query::State::Insert)
        return;
    const bool envia = dados_->enviaOrdens();
    b_EnviarOrdemCompra->setEnabled(envia);
    EnviarOC1->setEnabled(envia);
    const bool temHistorico = dados_->temHistorico();
    b_HistoricoProrrogacao->setEnabled(temHistorico);
    HistricoProrrogao1->setEnabled(temHistorico);
}

void TF_CotacaoCompra::B_NovoClick()
{
    F_CotacaoCompraDetalhe->NovoRegistro(*Q_Maintable);
    atualizaTotal();
}

// The buyer comes back to the list's grid, on the process just left (the
// list was read again on leaving), ready for the next one.
void TF_CotacaoCompra::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (Q_Maintable->isEmpty())
        return;
    F_CotacaoCompraDetalhe->AlteraRegistro(*Q_Maintable);
    cxGrid3->setFocus(Qt::OtherFocusReason);
}

void TF_CotacaoCompra::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (Q_Maintable->isEmpty())
        return;
    F_CotacaoCompraDetalhe->ExcluiRegistro(*Q_Maintable);
}

void TF_CotacaoCompra::DTVMaintableDblClick()
{
    if (B_Altera->isEnabled())
        B_AlteraClick();
}

void TF_CotacaoCompra::b_EnviarOrdemCompraClick()
{
    {
        TF_CotacaoCompraEnviarOrdemCompra envio(this);
        envio.dados().ordemEnviada = [this] { dados_->mostraOrdemEnviada(); };
        envio.abre(dados_->processoAtual());
        envio.exec();
    }
    B_LocalizaClick();
}

void TF_CotacaoCompra::b_HistoricoProrrogacaoClick()
{
    TF_CotacaoCompraHistorico historico(this);
    historico.abre(dados_->idCotacao());
    historico.exec();
}

void TF_CotacaoCompra::LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra)
{
    URLcriptografado.clear();
    URLcriptografado = dados_->linkCotacaoWeb(IdCotacaoCompra, LinkCotacaoWeb());
}
