/*
 * Lets the buyer mark suppliers in one of two searchable lists and adds them to the quotation held
 * by the map. Showing the form resets the search combos and opens both lists for the map's
 * process; the search buttons and title clicks have the data object read a list again. Enter or a
 * double click on a list leads to the OK button, and B_OKClick hands the chosen grid to adiciona,
 * which checks and inserts the suppliers one at a time. If that fails, the form stays open with
 * its lists read again; otherwise it sets confirmado_ and accepts.
 */
#include "TF_CotacaoCompraDetalheParticipante.h"

#include "purchasing/quotation_common/MapaCotacao.h"
#include "framework/form_window.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Loading.h"
#include "framework/wait_cursor.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tavolin;
using purchasing::ParticipantPickerData;

namespace {

QComboBox *listaFixa(QWidget *parent, const char *nome, const QStringList &itens)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(nome));
    combo->setEditable(false);
    combo->addItems(itens);
    return combo;
}

QLineEdit *editMaiusculas(QWidget *parent, const char *nome)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(nome));
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the position saved and put back, which lets the
    // buyer type in the middle of a word.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
    return edit;
}

QToolButton *botao(QWidget *parent, const char *nome, const QString &texto)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Return is the main key and Enter the keypad's. Only the press counts, so the release of the same
// key does not act a second time.
bool ehEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The tax id is searched by its digits and shown formatted.
void mostraColunas(db::Query &lista)
{
    // Set on the fields after each open, because they go when a search or a sort changes the
    // statement.
    lista.fieldByName(QStringLiteral("CNPJ_FORMATADO")).setDisplayLabel(QStringLiteral("CPF/CNPJ"));
    lista.fieldByName(QStringLiteral("CNPJ")).setVisible(false);
}

} // namespace

// The base is constructed first, so body() can already be the parent of the widgets in the
// initializer list. They have to exist before lista() lays them out.
TF_CotacaoCompraDetalheParticipante::TF_CotacaoCompraDetalheParticipante(quotation_map::MapaCotacao &mapa,
                                                                         TF_Loading &loading, QWidget *parent)
    : TFilter(parent), DBGrid1(new TDBGrid(body())), DBGrid2(new TDBGrid(body())),
      ComboBox1(listaFixa(body(), "ComboBox1", ParticipantPickerData::colunas())),
      ComboBox2(listaFixa(body(), "ComboBox2", ParticipantPickerData::operadores())),
      Word_Search1(editMaiusculas(body(), "Word_Search1")),
      B_PesquisaSugerido(botao(body(), "B_PesquisaSugerido", QStringLiteral("&Pesquisar"))),
      ComboBox3(listaFixa(body(), "ComboBox3", ParticipantPickerData::colunas())),
      ComboBox4(listaFixa(body(), "ComboBox4", ParticipantPickerData::operadores())),
      Word_Search2(editMaiusculas(body(), "Word_Search2")),
      B_PesquisaTodos(botao(body(), "B_PesquisaTodos", QStringLiteral("P&esquisar"))), mapa_(mapa), loading_(loading)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheParticipante"));
    setWindowTitle(QStringLiteral("Adiciona Participante na Cotação de Compra"));
    setSizeGripEnabled(true);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(
        lista(QStringLiteral("Sugeridos"), DBGrid1, ComboBox1, ComboBox2, Word_Search1, B_PesquisaSugerido));
    layout->addWidget(lista(QStringLiteral("Todos"), DBGrid2, ComboBox3, ComboBox4, Word_Search2, B_PesquisaTodos));
    // The dialog base keeps its size fixed; a picker's lists take the room the buyer gives them.
    setSizeable(this, true);
    resize(760, 560);

    // In place before the first open, which comes only with FormShow.
    for (db::Query *q : {&dados_.sugeridos(), &dados_.todos()})
        q->events.afterOpen = mostraColunas;
    for (TDBGrid *grid : {DBGrid1, DBGrid2}) {
        grid->setDataSet(*(grid == DBGrid1 ? &dados_.sugeridos() : &dados_.todos()));
        // Only what the buyer marks is chosen, never the row a list opens on.
        connect(grid->model(), &QAbstractItemModel::modelReset, grid,
                [grid] { grid->selectionModel()->clearSelection(); });
        // The names whole: the columns share the list's width.
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->setWordWrap(false);
    }
    ui::onSignal(B_PesquisaSugerido, &QToolButton::clicked, this, [this](bool) { B_PesquisaSugeridoClick(); });
    ui::onSignal(B_PesquisaTodos, &QToolButton::clicked, this, [this](bool) { B_PesquisaTodosClick(); });
    // Installed after the base's Enter-as-Tab, so seen first.
    qApp->installEventFilter(this);
}

// Frames one list with its search line and wires the grid's own gestures. Both lists pass through
// here, so they behave alike; the search buttons are wired by the constructor, as each calls a
// different method.
QWidget *TF_CotacaoCompraDetalheParticipante::lista(const QString &titulo, TDBGrid *grid, QComboBox *coluna,
                                                    QComboBox *operador, QLineEdit *texto, QToolButton *pesquisa)
{
    auto *grupo = new QGroupBox(titulo, body());
    auto *linha = new QHBoxLayout;
    linha->addWidget(coluna);
    linha->addWidget(operador);
    linha->addWidget(texto, 1);
    linha->addWidget(pesquisa);
    auto *v = new QVBoxLayout(grupo);
    v->addLayout(linha);
    v->addWidget(grid);
    grid->setParent(grupo);
    grid->setReadOnly(true);
    // Several rows may be marked with Ctrl or Shift; adiciona takes them all.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui::onSignal(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                 [this, grid](int column) { DBGridTitleClick(grid, column); });
    ui::onSignal(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { B_OK->click(); });
    return grupo;
}

void TF_CotacaoCompraDetalheParticipante::showEvent(QShowEvent *event)
{
    TFilter::showEvent(event);
    // Qt does not support exceptions leaving an event handler, and FormShow reads the database, so
    // it runs guarded.
    ui::guarded([this] { FormShow(); });
}

// Installed on the application, this sees the events of other windows and widgets too, so anything
// but Enter on this form's grids and search boxes has to return false. Returning true consumes the
// key, and the base's Enter-as-Tab does not get it.
bool TF_CotacaoCompraDetalheParticipante::eventFilter(QObject *watched, QEvent *event)
{
    if (!ehEnter(event))
        return false;
    // The viewport is a widget of its own inside the grid, so both are tested.
    if (watched == DBGrid1 || watched == DBGrid2 || watched == DBGrid1->viewport() || watched == DBGrid2->viewport())
        B_OK->click();
    else if (watched == Word_Search1)
        ui::guarded([this] { B_PesquisaSugeridoClick(); });
    else if (watched == Word_Search2)
        ui::guarded([this] { B_PesquisaTodosClick(); });
    else
        return false;
    return true;
}

// Runs on every show. The two texts must be entries of colunas() and operadores(), since
// setCurrentText on a combo that is not editable leaves the choice alone when nothing matches.
void TF_CotacaoCompraDetalheParticipante::FormShow()
{
    for (QComboBox *coluna : {ComboBox1, ComboBox3})
        coluna->setCurrentText(QStringLiteral("Razão Social"));
    for (QComboBox *operador : {ComboBox2, ComboBox4})
        operador->setCurrentText(QStringLiteral("Contendo"));
    dados_.abre(mapa_.processoMapa());
}

void TF_CotacaoCompraDetalheParticipante::B_PesquisaSugeridoClick()
{
    // The combo was filled from colunas() in order, so its index is the position the data object
    // expects.
    CursorEspera espera;
    dados_.pesquisaSugeridos(ComboBox1->currentIndex(), ComboBox2->currentText(), Word_Search1->text());
}

void TF_CotacaoCompraDetalheParticipante::B_PesquisaTodosClick()
{
    CursorEspera espera;
    dados_.pesquisaTodos(ComboBox3->currentIndex(), ComboBox4->currentText(), Word_Search2->text());
}

void TF_CotacaoCompraDetalheParticipante::DBGridTitleClick(TDBGrid *grid, int column)
{
    CursorEspera espera;
    ParticipantPickerData::ordena(*grid->dataSet(), grid->fieldAt(column).name());
}

void TF_CotacaoCompraDetalheParticipante::B_OKClick()
{
    TDBGrid *grid = DBGrid1->hasFocus() ? DBGrid1 : DBGrid2;
    if (!grid->selectionModel()->hasSelection())
        ui::refuse(QStringLiteral("Selecione pelo menos um Fornecedor"), ui::MessageKind::Error);
    grid->setUpdatesEnabled(false);
    // The result is kept instead of letting an exception out, so that painting is switched on
    // again on both paths.
    const bool adicionados = ui::guarded([&] { adiciona(grid); });
    grid->setUpdatesEnabled(true);
    if (!adicionados) {
        // The ones added before the failure are participants now.
        loading_.close();
        // The lists leave out suppliers already in the quotation, so those added drop out and
        // cannot be picked again on the next try.
        dados_.abre(mapa_.processoMapa());
        return;
    }
    // Set before accept(), so the answer is ready when the caller gets control back.
    confirmado_ = true;
    accept();
}

// Each supplier is added by its own transaction: a refusal or a failure
// stops at that supplier, after the ones before it were added.
void TF_CotacaoCompraDetalheParticipante::adiciona(TDBGrid *grid)
{
    db::Query &lista = *grid->dataSet();
    // The supplier codes are copied out before anything else happens, because the row numbers of
    // the selection hold only for the list as it stands now.
    const int coluna = lista.fieldByName(QStringLiteral("Fornecedor")).index();
    std::vector<int> fornecedores;
    const QModelIndexList linhas = grid->selectionModel()->selectedRows();
    std::vector<int> ordem;
    for (const QModelIndex &linha : linhas)
        ordem.push_back(linha.row());
    // selectedRows() promises no order. Rows marked as 5, 2, 9 are added as 2, 5, 9, so after a
    // failure it is the top ones that were added.
    std::sort(ordem.begin(), ordem.end());
    for (int linha : ordem)
        fornecedores.push_back(int(lista.rowValue(linha, coluna).toInteger()));
    lista.first();
    loading_.ExecutaLoading(mapa_.janela(), QStringLiteral("Adicionando fornecedor(es). Por favor aguarde..."), 170,
                                  Qt::black);
    db::Query &materiais = mapa_.Q_Material();
    if (!materiais.isOpen())
        materiais.open();
    const QString codigo = QStringLiteral("CODIGO_MATERIAL");
    // Taken once, before the loop, since the row the buyer stood on can no longer be asked for
    // after the first insertion.
    const db::Value linha = materiais.fieldByName(codigo).value();
    for (int fornecedor : fornecedores) {
        // The checks come before the insertion, so a supplier that is turned down adds nothing.
        participantes_.VerificaEntidadeAtiva(fornecedor);
        if (!materiais.isOpen())
            materiais.open();
        // Adding a supplier reads the map's materials again, which leaves the
        // row the buyer stood on: every supplier starts from it, as the first.
        materiais.locate(codigo, {linha});
        // The homologation is asked for only when the company uses the BRC rule and the map has
        // tracked items.
        if (mapa_.usaNormativaBrc() && mapa_.itensRastreados() > 0)
            participantes_.VerificaHomologacaoBRC(fornecedor, materiais);
        // Read after the locate above, so the material passed on is that of the current row, not
        // of the row a new reading opened on.
        mapa_.InsereFornecedor(materiais.fieldByName(codigo).value(), fornecedor);
    }
}
