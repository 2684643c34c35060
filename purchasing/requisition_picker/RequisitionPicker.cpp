/*
 * Shows pending requisitions in a grid and adds the selected ones to the process on the map.
 * Showing the form fills the company list and opens the data object, where the family grid drives
 * the requisition grid; the filter button replaces the statements behind both. B_OKClick passes
 * the selected row numbers to adiciona, which takes one row at a time: it checks the BRC rules,
 * ties the requisition in the database and then brings in the material's contract suppliers
 * through the map. Row numbers are positions in the open list, so the list is reopened after the
 * walk and not during it.
 */
#include "RequisitionPicker.h"

#include "purchasing/quotation_common/GridColumns.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "framework/form_window.h"
#include "framework/TDBGrid.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/TF_Loading.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/ToolBarFrame.h"
#include "framework/filter_sql.h"
#include "framework/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/consumption_history/TF_Historico_Consumo_Compras.h"
#include "purchasing/requisitions/list/TF_Solicitacao_Compra2_Novo.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tavolin;

namespace {

db::Value campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome)).value();
}

// Reads a null field as 0. verificaBRC relies on it: a material without a BRC type comes null from
// the left join and counts as not tracked.
int inteiro(db::Query &q, const char *nome)
{
    const db::Field &f = q.fieldByName(QLatin1String(nome));
    return f.isNull() ? 0 : int(f.asInteger());
}

// Rows in the colour the form gives them.
class CorDaLinha : public QStyledItemDelegate {
public:
    CorDaLinha(TF_CotacaoCompraDetalheSolicitacao &form, QObject *parent) : QStyledItemDelegate(parent), form_(form) {}

protected:
    // The base call fills the option from the model first; a colour set before it would be
    // overwritten. Selected rows are drawn with the HighlightedText role, so the red shows on rows
    // that are not selected.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor cor = form_.corDaLinha(index.row());
        if (cor.isValid())
            option->palette.setColor(QPalette::Text, cor);
    }

private:
    TF_CotacaoCompraDetalheSolicitacao &form_;
};

QGroupBox *grupo(QWidget *parent, const char *nome, const QString &titulo, QWidget *conteudo)
{
    auto *g = new QGroupBox(titulo, parent);
    g->setObjectName(QLatin1String(nome));
    (new QVBoxLayout(g))->addWidget(conteudo);
    return g;
}

TDBGrid *grade(db::Query &q, const char *nome)
{
    auto *g = new TDBGrid;
    g->setObjectName(QLatin1String(nome));
    g->setDataSet(q);
    g->setReadOnly(true);
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g,
                     [g](int coluna) { ui::guarded([&] { TF_PesquisaGlobal::OrdenaPorTitulo(g, coluna); }); });
    return g;
}

} // namespace

TF_CotacaoCompraDetalheSolicitacao::TF_CotacaoCompraDetalheSolicitacao(quotation_map::MapaCotacao &mapa,
                                                                       TF_Loading &loading, QWidget *parent)
    : TFilter(parent), mapa_(mapa), loading_(loading)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheSolicitacao"));
    setWindowTitle(QStringLiteral("Adiciona Solicitação na Cotação de Compra"));
    B_OK->setText(QStringLiteral("&Adicionar"));
    B_Cancela->setText(QStringLiteral("&Sair"));
    B_Filtro = Panel_ToolBar->addButton("B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    BtnDetalhe = Panel_ToolBar->addButton("BtnDetalhe", QStringLiteral("&Detalhe Solicitação"), {});
    b_UltimaCompra = Panel_ToolBar->addButton("b_UltimaCompra", QStringLiteral("Últimas &Compras"), {});
    for (QToolButton *b : {BtnDetalhe, b_UltimaCompra})
        b->setMaximumWidth(QWIDGETSIZE_MAX);
    ui::onSignal(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    ui::onSignal(BtnDetalhe, &QToolButton::clicked, this, [this](bool) { BtnDetalheClick(); });
    ui::onSignal(b_UltimaCompra, &QToolButton::clicked, this, [this](bool) { b_UltimaCompraClick(); });

    DBGrid3 = grade(dados.Q_Familia_Grupo, "DBGrid3");
    DBGrid1 = grade(dados.Q_Solicitacao_Pendente, "DBGrid1");
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A Qt view does not own its delegate; the grid is passed as parent so that the delegate is
    // deleted with it.
    DBGrid1->setItemDelegate(new CorDaLinha(*this, DBGrid1));
    GroupBoxFamilia = grupo(body(), "GroupBoxFamilia", QStringLiteral(" Família / Grupo "), DBGrid3);
    GroupBoxSolicitacoes =
        grupo(body(), "GroupBoxSolicitacoes", QStringLiteral(" Solicitações de Compra Pendentes "), DBGrid1);
    auto *corpo = new QVBoxLayout(body());
    corpo->addWidget(criaEmpresa());
    corpo->addWidget(GroupBoxFamilia, 1);
    corpo->addWidget(GroupBoxSolicitacoes, 3);

    quotation_map::showColumnsOnOpen(
        dados.Q_Familia_Grupo,
        {{"CODIGO_FAMILIA", "Família"}, {"NOME_FAMILIA", "Nome"}, {"CODIGO_GRUPO", "Grupo"}, {"NOME_GRUPO", "Nome"}});
    quotation_map::showColumnsOnOpen(dados.Q_Solicitacao_Pendente, {{"CODIGO_EMPRESA", "Empresa"},
                                                                    {"SOLICITACAO", "Solicitação"},
                                                                    {"DATA", "Data"},
                                                                    {"CODIGO_MATERIAL", "Material"},
                                                                    {"NOME_MATERIAL", "Nome Material"},
                                                                    {"CODIGO_UNIDADE_MEDIDA", "Und"},
                                                                    {"QUANTIDADE", "Quantidade"},
                                                                    {"APLICAO_DIRETA", "Aplicação Direta"},
                                                                    {"PRIORIDADE", "Prioridade"},
                                                                    {"MARCA", "Marca"},
                                                                    {"CODIGO_FUNCIONARIO", "Funcionário"},
                                                                    {"NOME_FUNCIONARIO", "Nome Funcionário"},
                                                                    {"USO_INTERNO", "Uso Interno"}});
    // The dialog base keeps its size fixed; a picker's lists take the room the buyer gives them.
    setSizeable(this, true);
    setSizeGripEnabled(true);
    resize(980, 620);
}

QWidget *TF_CotacaoCompraDetalheSolicitacao::criaEmpresa()
{
    auto *linha = new QWidget(body());
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    DBLookupComboBox1 = new QComboBox(linha);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(360);
    auto *rotulo = new QLabel(QStringLiteral("E&mpresa"), linha);
    rotulo->setBuddy(DBLookupComboBox1);
    h->addWidget(rotulo);
    h->addWidget(DBLookupComboBox1);
    h->addStretch();
    // The activated signal comes from the buyer's choice and not from code, so refilling the box
    // in preencheEmpresas does not reopen the lists.
    ui::onSignal(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { DBLookupComboBox1CloseUp(); });
    return linha;
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Skipping them keeps the lists and the selection as the buyer left them; a show made by
// the program reloads the data.
void TF_CotacaoCompraDetalheSolicitacao::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void TF_CotacaoCompraDetalheSolicitacao::FormShow()
{
    if (!MainTableFiltro)
        SetMaintableFiltro(&dados.Q_Solicitacao_Pendente);
    // Taken before the buyer can filter: B_FiltroClick gives this text to the filter dialog as its
    // base. The companies are filled next, ahead of the data, because empresaEscolhida reads the
    // combo box.
    SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    preencheEmpresas();
    dados.abre(empresaEscolhida());
}

void TF_CotacaoCompraDetalheSolicitacao::preencheEmpresas()
{
    db::Query &q = dados.Q_Empresa;
    q.close();
    q.open();
    DBLookupComboBox1->clear();
    for (q.first(); !q.eof(); q.next())
        DBLookupComboBox1->addItem(q.fieldByName(QStringLiteral("NOME")).asString(),
                                   q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString());
    // Starts on the company of the process on the map. When that company is not in the list,
    // findData gives -1, nothing is chosen and empresaEscolhida answers 0. The codes are stored as
    // text, so the number is turned into text to be found.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(QString::number(mapa_.processoMapa().codigoEmpresa)));
}

// 0, every permitted company, when none is chosen.
db::Value TF_CotacaoCompraDetalheSolicitacao::empresaEscolhida() const
{
    const QString codigo = DBLookupComboBox1->currentData().toString();
    return db::Value(codigo.isEmpty() ? 0 : codigo.toInt());
}

void TF_CotacaoCompraDetalheSolicitacao::DBLookupComboBox1CloseUp()
{
    // Changes just the company parameter and reopens, so a filter already applied stays in both
    // statements.
    dados.abre(empresaEscolhida());
}

QColor TF_CotacaoCompraDetalheSolicitacao::corDaLinha(int linha)
{
    // Reads the row by position without moving the query's current row, since the delegate calls
    // this while painting. A closed list, a missing PRIORIDADE field or a row outside the result
    // gives an invalid colour, which the delegate ignores. Priority 1 gives red; null, 0 or 2 do
    // not.
    db::Query &q = dados.Q_Solicitacao_Pendente;
    const db::Field *prioridade = q.isOpen() ? q.findField(QStringLiteral("PRIORIDADE")) : nullptr;
    if (!prioridade || linha < 0 || linha >= q.rowCount())
        return {};
    const db::Value v = q.rowValue(linha, prioridade->index());
    return !v.isNull() && v.toInteger() == 1 ? QColor(Qt::red) : QColor();
}

void TF_CotacaoCompraDetalheSolicitacao::B_FiltroClick()
{
    const QString atual = MainTableFiltro->sql().text();
    TF_FiltroGlobal filtro(this);
    filtro.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    filtro.CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
    filtro.setOrdem(framework::lerCommaText(ULTIMO_ORDER_BY_Filtro));
    const QString novo = filtro.Filtro(*MainTableFiltro, false);
    const QString criterio = filtro.MemoWhere->toPlainText();
    if (novo.compare(atual, Qt::CaseInsensitive) == 0)
        return;
    CursorEspera espera;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = framework::escreveCommaText(filtro.ordem());
    // The order matters: the text is set before its parameter values, the list is opened, and then
    // filtraFamilias builds the family statement around the text now in the list. A blank
    // criterion, as when just the order changed, puts back the plain family statement.
    MainTableFiltro->sql().setText(novo);
    MainTableFiltro->params().restore(filtro.ParametersValues);
    MainTableFiltro->open();
    dados.filtraFamilias(!criterio.trimmed().isEmpty());
}

// The current requisition, read-only in its editor.
void TF_CotacaoCompraDetalheSolicitacao::BtnDetalheClick()
{
    db::Query &q = dados.Q_Solicitacao_Pendente;
    if (!q.isOpen() || q.isEmpty())
        return;
    TF_Solicitacao_Compra2_Novo::ConsultaSolicitacao(this, campo(q, "CODIGO_EMPRESA"), campo(q, "ANO_SOLICITACAO"),
                                                     campo(q, "NUMERO_SOLICITACAO"));
}

// The consumption history of the current requisition's material over the
// six months up to the requisition.
void TF_CotacaoCompraDetalheSolicitacao::b_UltimaCompraClick()
{
    db::Query &q = dados.Q_Solicitacao_Pendente;
    if (!q.isOpen() || q.isEmpty())
        return;
    const QDate fim = q.fieldByName(QStringLiteral("DATA")).asDate();
    // addMonths stays inside the target month: from 31 August it goes back to the last day of
    // February.
    const QDate inicio = fim.addMonths(-6);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    TF_Historico_Consumo_Compras historico(this);
    if (!historico.MostraUltimasCompras(campo(q, "CODIGO_MATERIAL").toString(), campo(q, "CODIGO_EMPRESA").toString(),
                                        inicio, fim, inteiro(q, "ANO_SOLICITACAO"), inteiro(q, "NUMERO_SOLICITACAO")))
        ui::prompts().ask(QStringLiteral("Não Houve Compras no Período de ") + inicio.toString(formato) +
                              QStringLiteral(" à ") + fim.toString(formato),
                          ui::MessageKind::Information, ui::Buttons::Ok, QStringLiteral("Informação"));
}

void TF_CotacaoCompraDetalheSolicitacao::B_OKClick()
{
    const QModelIndexList selecionadas = DBGrid1->selectionModel()->selectedRows();
    if (selecionadas.isEmpty())
        ui::refuse(QStringLiteral("Selecione pelo menos uma Solicitação"), ui::MessageKind::Error);
    std::vector<int> linhas;
    for (const QModelIndex &i : selecionadas)
        linhas.push_back(i.row());
    // The selection's order can depend on how the rows were picked; sorting walks them from the
    // top of the grid down, so 7, 2, 5 are added as 2, 5, 7.
    std::sort(linhas.begin(), linhas.end());
    loading_.ExecutaLoading(mapa_.janela(), QStringLiteral("Adicionando material(is). Por favor aguarde..."), 170,
                                  Qt::black);
    adiciona(linhas);
}

// Each requisition is tied, with its item rows and contract suppliers, as
// the walk reaches it. A refusal ends the walk; the requisitions added
// before it stay added, and the list and the map show them. The overlay
// goes when the walk ends, so that it never covers the picker.
void TF_CotacaoCompraDetalheSolicitacao::adiciona(const std::vector<int> &linhas)
{
    db::Query &q = dados.Q_Solicitacao_Pendente;
    int adicionadas = 0;
    // Runs on either way out, after the last row or before an exception goes on. With nothing
    // added, the list and the selection stay, so the buyer can correct a refused choice. Otherwise
    // the list is reopened, which drops the tied requisitions because they now have a process, and
    // the selection is cleared because its positions no longer match the rows.
    const auto conclui = [&] {
        DBGrid1->setUpdatesEnabled(true);
        if (adicionadas > 0) {
            q.close();
            q.open();
            DBGrid1->clearSelection();
            mapa_.solicitacoesAdicionadas();
        }
        loading_.hide();
    };
    DBGrid1->setUpdatesEnabled(false);
    try {
        for (int linha : linhas) {
            // Sets the current row that verificaBRC and vinculaSolicitacao work on; neither is
            // given the row number.
            q.moveTo(linha);
            verificaBRC();
            const db::Value material = campo(q, "CODIGO_MATERIAL");
            dados.vinculaSolicitacao(mapa_.processoMapa());
            // Counted between the tie and the contracts: the tie is already committed, so a
            // failure while suppliers join must still refresh the list and the map. If verificaBRC
            // refuses the second of three rows, the count is 1, the third is not reached and the
            // exception goes on to the caller.
            ++adicionadas;
            adicionaContratos(material);
        }
    } catch (...) {
        conclui();
        throw;
    }
    conclui();
}

// Runs before the tie, so a refused requisition is left unwritten. Without the BRC standard in use
// there is nothing to check; with it, an untracked item needs just the mixing test, while a
// tracked one is also checked against the participants.
void TF_CotacaoCompraDetalheSolicitacao::verificaBRC()
{
    if (!mapa_.usaNormativaBrc())
        return;
    db::Query &q = dados.Q_Solicitacao_Pendente;
    const int tipo = inteiro(q, "ID_TIPO_MATERIAL_BRC");
    const bool rastreado = tipo > 0;
    // A count above 0 bars an untracked item and a count of exactly 0 bars a tracked one; a
    // negative count passes both tests.
    if (mapa_.itensRastreados() > 0 && !rastreado)
        ui::refuse(QStringLiteral("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                                  "rastreado. Por favor verifique."),
                   ui::MessageKind::Error);
    if (mapa_.itensRastreados() == 0 && rastreado)
        ui::refuse(QStringLiteral("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                                  "rastreado. Por favor verifique."),
                   ui::MessageKind::Error);
    if (!rastreado)
        return;
    const int total = mapa_.TotalFornecedores();
    // Goes through the participants, numbered from 1, before looking up a material type. With the
    // values 12, -1 and 0 the third one refuses the requisition and no lookup is made; with 12 and
    // -1 the next loop looks up 12 alone.
    for (int n = 1; n <= total; ++n)
        if (mapa_.homologacaoBRC(n) == 0)
            ui::refuse(QStringLiteral("ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) "
                                      "fornecedor(es) com homologação BRC não vigente . Por favor verifique."),
                       ui::MessageKind::Error);
    for (int n = 1; n <= total; ++n) {
        const int homologacao = mapa_.homologacaoBRC(n);
        if (homologacao < 1)
            continue;
        const purchasing::HomologacaoTipoMaterial h =
            purchasing::ParticipantsData().TipoMaterialHomologBRC(tipo, homologacao);
        // Refuses when a supplier came back without a homologation for this type. An answer with
        // an empty supplier code does not refuse.
        if (!h.codigoFornecedor.isEmpty() && h.idHomologFornecMaterial <= 0)
            ui::refuse(QStringLiteral("ATENÇÃO! O Tipo de Material ") + QString::number(tipo) + QStringLiteral(" - ") +
                           q.fieldByName(QStringLiteral("DESC_TIPO_MATERIAL_BRC")).asString() +
                           QStringLiteral(" não está homologado para o fornecedor ") + h.codigoFornecedor +
                           QStringLiteral(" - ") + h.razaoSocial + QStringLiteral(". Por favor verifique."),
                       ui::MessageKind::Error);
    }
}

// Suppliers with a contract for the material join while the quotation keeps
// at most 5 columns: all of them, or none.
void TF_CotacaoCompraDetalheSolicitacao::adicionaContratos(const db::Value &codigoMaterial)
{
    // The tie is committed by now, so a failure here leaves the requisition added. Suppliers
    // already in the quotation are not in this list, so a second requisition of the same material
    // does not add them twice.
    const std::vector<int> fornecedores = purchasing::RequisitionPickerData::contratosDisponiveis(
        codigoMaterial, db::Value(mapa_.processoMapa().idCotacaoCompra));
    if (fornecedores.empty())
        return;
    if (int(fornecedores.size()) >
        purchasing::RequisitionPickerData::colunasDisponiveis(db::Value(mapa_.processoMapa().idCotacaoCompra))) {
        // Reached, for example, with 3 suppliers and 2 free columns; with 2 suppliers both would
        // join.
        ui::showMessage(QStringLiteral("Não é possivel adicionar todos os fornecedores com contrato automaticamente, "
                                       "pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, "
                                       "adicione manualmente!"),
                        ui::MessageKind::Warning);
        return;
    }
    ui::showMessage(QStringLiteral("Existe fornecedor com contrato para esse material. Será incluso automaticamente."),
                    ui::MessageKind::Information);
    for (int fornecedor : fornecedores)
        mapa_.InsereFornecedor(codigoMaterial, fornecedor);
    mapa_.recalculaMaterial(codigoMaterial);
}
