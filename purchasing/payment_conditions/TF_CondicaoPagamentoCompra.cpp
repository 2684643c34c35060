/*
 * Shows the conditions of one group and passes new, change and delete to a single editor working
 * on the same query. Choosing a group sets the query's parameter and reopens it. Refreshing reads
 * the groups first and then the conditions, because the chosen group may have disappeared in
 * between.
 */
#include "TF_CondicaoPagamentoCompra.h"

#include "framework/TDBGrid.h"
#include "framework/grid_columns.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "purchasing/payment_condition_editor/TF_CondicaoPagamentoCompraDetalhe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

// The base class is built first, so MainTable already exists when dados_ takes its reference and
// sets its statements.
TF_CondicaoPagamentoCompra::TF_CondicaoPagamentoCompra(QWidget *parent)
    : TF_EntryGrid5(parent), DBLookupComboBox1(new QComboBox), DBGrid1(new TDBGrid), dados_(MainTable)
{
    setObjectName("F_CondicaoPagamentoCompra");
    setWindowTitle("Condições Pagamento");
    siLang_F_EntryGrid5->add(this, "windowTitle", {"Condições Pagamento", {}, {}});
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(320);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSet(MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMinimumSize(560, 300);
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(new QLabel("Grupo"));
    grupo->addWidget(DBLookupComboBox1, 1);
    auto *layout = new QVBoxLayout(body());
    layout->addLayout(grupo);
    layout->addWidget(DBGrid1);
    ligaCliqueTitulo(DBGrid1);
    // The editor shares MainTable, so what it changes is the list's own row. As a child of this
    // form it is freed with it.
    editor_ = new TF_CondicaoPagamentoCompraDetalhe(MainTable, this);

    // Qt emits activated only for a choice by the user, so refilling the box in preencheGrupos
    // does not reopen the list.
    ui::onSignal(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { DBLookupComboBox1CloseUp(); });
    // Goes through the button, so a double click does nothing while changing is disabled.
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
}

TF_CondicaoPagamentoCompra::~TF_CondicaoPagamentoCompra() = default;

void TF_CondicaoPagamentoCompra::FormShow()
{
    // Set before the base's FormShow, so that an open done there already reads the global
    // conditions.
    dados_.setGrupo(db::Value(0));
    TF_EntryGrid5::FormShow();
    preencheGrupos(db::Value(0));
}

void TF_CondicaoPagamentoCompra::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    framework::mostraColunas(
        MainTable,
        {{"ID_CONDICAO_PAGAMENTO_COMPRA", "Código"}, {"DESCRICAO", "Descrição"}, {"DESCONTO", "Desconto(%)"}});
    framework::formataValores(MainTable, {"DESCONTO"});
}

void TF_CondicaoPagamentoCompra::preencheGrupos(const db::Value &codigoGrupo)
{
    // Must come before the loop: it rereads the groups and moves their cursor, which is why the
    // loop starts again from the first row.
    const db::Value escolhido = dados_.releGrupos(codigoGrupo);
    db::Query &grupos = dados_.grupos();
    DBLookupComboBox1->clear();
    for (grupos.first(); !grupos.eof(); grupos.next())
        DBLookupComboBox1->addItem(grupos.fieldByName("descricao_grupo").asString(),
                                   grupos.fieldByName("codigo_grupo").asString());
    // The box stores the codes as text, so the chosen one is searched as text too.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(escolhido.toString()));
}

db::Value TF_CondicaoPagamentoCompra::grupoEscolhido() const
{
    const QVariant codigo = DBLookupComboBox1->currentData();
    // An empty box has no valid data and counts as the global group.
    return codigo.isValid() ? db::Value(codigo.toString()) : db::Value(0);
}

// The new parameter takes effect only when the query is opened again.
void TF_CondicaoPagamentoCompra::abreGrupo(const db::Value &codigoGrupo)
{
    dados_.setGrupo(codigoGrupo);
    MainTable.close();
    MainTable.open();
}

void TF_CondicaoPagamentoCompra::DBLookupComboBox1CloseUp()
{
    abreGrupo(grupoEscolhido());
}

// Refreshes both lists and stays on the chosen group while it has conditions.
void TF_CondicaoPagamentoCompra::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // The argument is read before the box is cleared. The next line asks the box again, since it
    // may now stand on "Globais".
    preencheGrupos(grupoEscolhido());
    abreGrupo(grupoEscolhido());
}

void TF_CondicaoPagamentoCompra::B_NovoClick()
{
    editor_->NovoRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_AlteraClick()
{
    editor_->AlteraRegistro(MainTable);
}

void TF_CondicaoPagamentoCompra::B_ExcluiClick()
{
    editor_->ExcluiRegistro(MainTable, true, 0);
}

void TF_CondicaoPagamentoCompra::B_PrintClick()
{
    // Set before the base's print runs, so that it finds this form's grid.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void MostraCondicoesPagamento()
{
    std::unique_ptr<TF_CondicaoPagamentoCompra> lista(new TF_CondicaoPagamentoCompra);
    lista->exec();
}
