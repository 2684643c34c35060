/*
 * Edits one condition through the list's own query and its instalments through a second query held
 * by dados_. The constructor binds the header edits to the list's row and the grid to the
 * instalments, and FormShow then opens the instalments. Buttons, menu entries and grid keys lead
 * to the same click methods. Typing flows by itself: leaving the percentage of a new instalment
 * checks the sum and then starts the next one or moves to its date. FormClose settles an
 * instalment still pending and keeps the form open while the shares are incomplete.
 */
#include "TF_CondicaoPagamentoCompraDetalhe.h"

#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/db/dataset_model.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

// Columns of the instalment grid.
enum Coluna { cForma, cDescricao, cPercentual, cData };

// A column the user types into only where the row allows it.
class EditavelSe : public QStyledItemDelegate {
public:
    // The predicate gets the model row and is asked at each attempt to edit, so the answer follows
    // the row's present data.
    EditavelSe(std::function<bool(int linha)> editavel, QObject *parent)
        : QStyledItemDelegate(parent), editavel_(std::move(editavel))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A null editor tells Qt's view to open none, which leaves the cell display-only.
        return editavel_(index.row()) ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }

private:
    std::function<bool(int)> editavel_;
};

// The button starts without a parent; the layout it is put in hands it to its widget, which then
// owns it.
QToolButton *botao(const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

TDBEdit *campo(const char *nome, db::Query &q, const char *dataField, bool somenteLeitura = false)
{
    auto *e = new TDBEdit;
    e->setObjectName(nome);
    e->setDataField(q, QLatin1String(dataField));
    e->setReadOnly(somenteLeitura);
    // Without this, Tab and mouse clicks would still stop on an edit that takes no typing.
    if (somenteLeitura)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The type is tested first because the cast is valid only for key events.
bool teclaF3(QEvent *event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3;
}

} // namespace

// The order matters: ligaEventos uses the buttons and the grid's selection model, so it runs after
// both cria methods have built them.
TF_CondicaoPagamentoCompraDetalhe::TF_CondicaoPagamentoCompraDetalhe(db::Query &condicoes, QWidget *parent)
    : TF_DetailGrid5(parent)
{
    setObjectName("F_CondicaoPagamentoCompraDetalhe");
    setWindowTitle("Detalhes Condição Pagamento");
    dados_.setCondicao(condicoes);
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(criaCabecalho(condicoes));
    layout->addWidget(criaParcelas());
    // DBText1 stands above it but takes no focus, so the description is the first edit the user
    // can type in.
    FirstTabField = DBEdit1;
    // ligaEventos connects Adiciona1 and Exclui1 but not this action; an instalment is changed by
    // typing in its grid cell.
    Modifica1->setEnabled(false);
    Modifica1->setVisible(false);
    siLang_F_DetailGrid5->add(this, "windowTitle", {"Detalhes Condição Pagamento", {}, {}});
    ligaEventos();
}

QWidget *TF_CondicaoPagamentoCompraDetalhe::criaCabecalho(db::Query &condicoes)
{
    auto *cabecalho = new QWidget;
    auto *grade = new QGridLayout(cabecalho);
    DBText1 = campo("DBText1", condicoes, "ID_CONDICAO_PAGAMENTO_COMPRA", true);
    DBEdit1 = campo("DBEdit1", condicoes, "DESCRICAO");
    DBEdit2 = campo("DBEdit2", condicoes, "DESCONTO");
    DBEdit3 = campo("DBEdit3", condicoes, "CODIGO_FORNECEDOR");
    // Not typed: DBEdit3Exit fills it from the supplier code.
    DBText2 = campo("DBText2", condicoes, "RAZAO_SOCIAL_FORNECEDOR", true);
    b_fornecedor = botao("b_fornecedor", "...", "Pesquisa fornecedor (F3)");
    grade->addWidget(new QLabel("Código"), 0, 0);
    grade->addWidget(DBText1, 0, 1);
    grade->addWidget(new QLabel("Descrição"), 1, 0);
    grade->addWidget(DBEdit1, 1, 1, 1, 3);
    grade->addWidget(new QLabel("Desconto"), 2, 0);
    grade->addWidget(DBEdit2, 2, 1);
    grade->addWidget(new QLabel("%"), 2, 2);
    grade->addWidget(new QLabel("Fornecedor"), 3, 0);
    grade->addWidget(DBEdit3, 3, 1);
    grade->addWidget(b_fornecedor, 3, 2);
    grade->addWidget(DBText2, 3, 3);
    // Lets eventFilter see F3 here and turn it into the supplier search.
    DBEdit3->installEventFilter(this);
    return cabecalho;
}

QWidget *TF_CondicaoPagamentoCompraDetalhe::criaParcelas()
{
    db::Query &parcelas = dados_.parcelas();
    GroupBox1 = new QGroupBox("Parcelas");
    GroupBox1->setObjectName("GroupBox1");
    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setMinimumSize(560, 200);
    DBGrid1->setDataSet(parcelas);
    // The titles whole ("Forma Pagamento"), the description taking the room left.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The description is refused in every row, as the user chooses the payment form by its code.
    DBGrid1->setItemDelegateForColumn(cDescricao, new EditavelSe([](int) { return false; }, this));
    DBGrid1->setItemDelegateForColumn(
        cData,
        new EditavelSe(
            [&parcelas](int linha) {
                // Reads the row being edited, not the query's current one. A row holding "1" opens
                // the date editor; any other value, or none, leaves the date closed.
                return parcelas.rowValue(linha, parcelas.fieldByName("DATA_FORMA_PAGAMENTO").index()).toString() ==
                       QLatin1String("1");
            },
            this));
    // Makes the grid emit the signal below instead of handling the menu itself. Qt gives the point
    // in viewport coordinates, so it is the viewport that maps it to the screen.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    DBGrid1->installEventFilter(this);
    B_Adiciona = botao("B_Adiciona", "&Adiciona", "Inclui Itens Pedido");
    B_Exclui = botao("B_Exclui", "&Exclui", "Exclui Itens Pedido");
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Exclui);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(GroupBox1);
    layout->addWidget(DBGrid1);
    layout->addLayout(botoes);
    return GroupBox1;
}

void TF_CondicaoPagamentoCompraDetalhe::ligaEventos()
{
    db::Query &parcelas = dados_.parcelas();
    // Done in afterOpen so that labels, format and hidden columns are set again each time the
    // instalments are opened.
    parcelas.events.afterOpen = [this](db::Query &q) {
        const std::pair<const char *, const char *> rotulos[] = {{"CODIGO_FORMA_PAGAMENTO", "Forma Pagamento"},
                                                                 {"DESCRICAO_FORMA_PAGAMENTO", "Descrição"},
                                                                 {"PERCENTUAL_PAGAMENTO", "Percentual"},
                                                                 {"DATA", "Data"}};
        for (const auto &[nome, rotulo] : rotulos)
            q.fieldByName(QLatin1String(nome)).setDisplayLabel(QString::fromUtf8(rotulo));
        q.fieldByName("PERCENTUAL_PAGAMENTO").setDisplayFormat(2, true);
        // Hidden but still fetched: the date column's delegate reads DATA_FORMA_PAGAMENTO from
        // each row.
        for (const char *oculto :
             {"ID_CONDICAO_PAGAMENTO_COMPRA_I", "ID_CONDICAO_PAGAMENTO_COMPRA", "DATA_FORMA_PAGAMENTO", "ROW_VERSION"})
            q.fieldByName(QLatin1String(oculto)).setVisible(false);
    };
    ui::onSignal(B_Adiciona, &QToolButton::clicked, this, [this](bool) { B_AdicionaClick(); });
    ui::onSignal(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    ui::onSignal(b_fornecedor, &QToolButton::clicked, this, [this](bool) { b_fornecedorClick(); });
    // The menu clicks the button instead of calling the method, so a disabled button blocks the
    // menu entry too.
    ui::onSignal(Adiciona1, &QAction::triggered, this, [this](bool) { B_Adiciona->click(); });
    ui::onSignal(Exclui1, &QAction::triggered, this, [this](bool) { B_Exclui->click(); });
    // Must follow DBGrid1's setDataSet: a Qt view gets a new selection model with a new model, and
    // a connection to the old one would no longer fire.
    ui::onSignal(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                 [this](const QModelIndex &atual, const QModelIndex &anterior) { saiDaColuna(atual, anterior); });
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
}

// The instalments are opened on each show because the list keeps a single editor and shows it
// again for other conditions.
void TF_CondicaoPagamentoCompraDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    dados_.abreParcelas();
}

// The keys of the supplier edit and of the instalment grid: F3 searches,
// Insert and Ctrl+Del add and delete instalments (before the form's own
// Insert, which saves and starts a new condition).
bool TF_CondicaoPagamentoCompraDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBEdit3 && teclaF3(event)) {
        // The key is consumed even when the button is disabled, so the edit does not get F3 either
        // way.
        if (b_fornecedor->isEnabled())
            b_fornecedor->click();
        return true;
    }
    // Past this test the event belongs to the grid and is one of the two types that carry a
    // QKeyEvent, which the cast below relies on.
    if (watched != DBGrid1 || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return TF_DetailGrid5::eventFilter(watched, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    QToolButton *alvo = nullptr;
    if (tecla->key() == Qt::Key_Insert && tecla->modifiers() == Qt::NoModifier)
        alvo = B_Adiciona;
    else if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::ControlModifier)
        alvo = B_Exclui;
    // Qt sends this event before it matches shortcuts. Accepting it makes the key arrive as a
    // plain KeyPress, handled further down, instead of firing a shortcut on the same key.
    if (event->type() == QEvent::ShortcutOverride) {
        if (alvo)
            event->accept();
        return false;
    }
    if (alvo) {
        alvo->click();
        return true;
    }
    // In the other columns F3 goes on to the base form.
    if (tecla->key() == Qt::Key_F3 && DBGrid1->currentIndex().column() == cForma) {
        // This runs inside Qt's event delivery, which no exception may cross, so the search is
        // called through the guard.
        ui::guarded([this] { PesquisaFormaPagamento(); });
        return true;
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_CondicaoPagamentoCompraDetalhe::b_fornecedorClick()
{
    DBEdit3->setFocus();
    TF_PesquisaGlobal5 pesquisa(this);
    const db::Value codigo =
        pesquisa.Open(purchasing::PaymentConditionEditorData::pesquisaFornecedor(), 1, 1, 3, pgWordSearch);
    // Null means nothing was chosen. Returning before edit() leaves the row's state as it was
    // after a search given up.
    if (codigo.isNull())
        return;
    MainTable->edit();
    MainTable->fieldByName("CODIGO_FORNECEDOR").setValue(codigo);
    // A value set by code does not leave the edit, so the check and the name look-up are called
    // here.
    DBEdit3Exit();
}

// Brings the supplier's name in line with its code, after typing as well as after a search.
void TF_CondicaoPagamentoCompraDetalhe::DBEdit3Exit()
{
    // In Browse nothing has been changed, so there is nothing to check and no field may be
    // written.
    if (!MainTable || MainTable->state() == db::Query::State::Browse)
        return;
    db::Field &codigo = MainTable->fieldByName("CODIGO_FORNECEDOR");
    db::Field &nome = MainTable->fieldByName("RAZAO_SOCIAL_FORNECEDOR");
    // An empty supplier is allowed: the list shows such a condition under "Globais". Only the old
    // name has to go.
    if (codigo.isNull()) {
        nome.clear();
        return;
    }
    const db::Value razao = dados_.nomeFornecedorAtivo(codigo.value());
    // Both fields are cleared together, so no code is left in the row beside a missing name.
    if (razao.isNull()) {
        nome.clear();
        codigo.clear();
        ui::showMessage("Fornecedor inexistente ou inativo!", ui::MessageKind::Error);
        return;
    }
    nome.setValue(razao);
    // A second test, on the supplier's business entity rather than on the supplier. The name is
    // already set when it refuses; PaymentConditionListData repeats the test before the condition
    // is written.
    purchasing::verificaFornecedorAtivo(codigo.value());
}

// Puts the chosen form's code in the current instalment; a search given up changes nothing.
void TF_CondicaoPagamentoCompraDetalhe::PesquisaFormaPagamento()
{
    TF_PesquisaGlobal5 pesquisa(this);
    const db::Value codigo =
        pesquisa.Open(purchasing::PaymentConditionEditorData::pesquisaFormaPagamento(), 1, 2, 3, pgWordSearch);
    if (codigo.isNull())
        return;
    db::Query &parcelas = dados_.parcelas();
    parcelas.edit();
    parcelas.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(codigo);
}

// Starts an instalment, or returns to the one just started: while the new row has no payment form,
// pressing Insert again only moves back to its form cell instead of piling up empty rows.
void TF_CondicaoPagamentoCompraDetalhe::B_AdicionaClick()
{
    if (MainTable->state() == db::Query::State::Insert) {
        // The instalment's condition must exist first, with what was typed
        // in the edit that still has the focus (Alt+A leaves it there).
        ExecutaOnExit();
        Grava();
        Altera();
    }
    DBGrid1->setFocus();
    db::Query &parcelas = dados_.parcelas();
    // A new instalment still without its payment form is the one to type.
    if (parcelas.state() != db::Query::State::Insert || !parcelas.fieldByName("CODIGO_FORMA_PAGAMENTO").isNull())
        parcelas.append();
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(parcelas.currentRow(), cForma));
}

void TF_CondicaoPagamentoCompraDetalhe::B_ExcluiClick()
{
    db::Query &parcelas = dados_.parcelas();
    // The base editor's delete question, in the session's language.
    const QString pergunta = siLang_F_DetailGrid5->message(QStringLiteral("Deseja excluir registro?"));
    // The row count is tested first, so an empty grid asks no question.
    if (parcelas.rowCount() == 0 || !ui::confirm(pergunta))
        return;
    // A row still in Insert was never stored; dropping it from the query is enough and no
    // transaction is needed.
    if (parcelas.state() == db::Query::State::Insert) {
        parcelas.cancel();
        return;
    }
    dados_.excluiParcela();
}

// Leaving "Percentual" of an instalment being typed: the share is checked;
// then the instalment is written and the next one started, or, for a form
// with a fixed date, the date is next.
void TF_CondicaoPagamentoCompraDetalhe::saiDaColuna(const QModelIndex &atual, const QModelIndex &anterior)
{
    db::Query &parcelas = dados_.parcelas();
    // Only a move within the row counts. From column 2 to column 3 of the same row goes on; from
    // row 2 to row 3 returns, which also stops the cell change made by B_AdicionaClick from adding
    // yet another row.
    if (parcelas.state() != db::Query::State::Insert || anterior.column() != cPercentual ||
        atual.row() != anterior.row() || atual.column() == cPercentual)
        return;
    // With 60 and 30 already there, a share of 10 passes and 20 is refused, as the sum would be
    // 110. The cursor then returns to the percentage, and the error is rethrown so that it still
    // reaches the signal's guard. Setting the cell calls this method again, but that call leaves
    // another column and returns at once.
    try {
        dados_.verificaSoma();
    } catch (...) {
        DBGrid1->setFocus();
        DBGrid1->setCurrentIndex(anterior);
        throw;
    }
    // After the date nothing follows by itself; the user adds the next instalment. Without a
    // payment form neither branch acts and the cursor stays where the user put it.
    if (dados_.dataFixa())
        DBGrid1->setCurrentIndex(anterior.siblingAtColumn(cData));
    else if (!parcelas.fieldByName("CODIGO_FORMA_PAGAMENTO").isNull())
        B_AdicionaClick();
}

bool TF_CondicaoPagamentoCompraDetalhe::FormClose()
{
    if (!TF_DetailGrid5::FormClose())
        return false;
    // A condition still in Insert has no instalments to add up, since B_AdicionaClick stores the
    // condition before the first one.
    if (NO_Update || !MainTable || MainTable->state() == db::Query::State::Insert)
        return true;
    db::Query &parcelas = dados_.parcelas();
    // somaCompleta counts stored instalments, so the pending one is settled first: dropped when it
    // has no payment form, written otherwise.
    if (parcelas.isOpen() && parcelas.state() != db::Query::State::Browse) {
        if (parcelas.fieldByName("CODIGO_FORMA_PAGAMENTO").isNull())
            parcelas.cancel();
        else
            parcelas.post();
    }
    // Shares of 50 and 30 make 80 and keep the form open; 50 and 50 let it close.
    if (!dados_.somaCompleta()) {
        ui::showMessage("Soma do percentual das parcelas não atingiu 100%", ui::MessageKind::Error);
        return false;
    }
    return true;
}
