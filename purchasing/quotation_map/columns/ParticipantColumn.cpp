/*
 * Builds the widgets and datasets of one participant column and ties them together. create makes
 * the object, build lays out the panel from top to bottom, buildHeaderLine fills one condition
 * line per caption, and bindHeader then connects the finished controls to the participant's query;
 * the event handlers are wired last. The caption list and the grid template are shared static
 * tables, and the code depends on the position of their entries: the caption index picks both the
 * height and the controls of a line, and the place in the template tells the two winner columns
 * apart. Control names and most grid fields carry the column number as a suffix.
 */
#include "ParticipantColumn.h"

#include "purchasing/quotation_map/prices/MaterialsView.h"
#include "purchasing/quotation_map/data/map_sql.h"
#include "purchasing/quotation_common/map_styles.h"

#include "framework/TDBEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quotation_map {

// The object name is what makes the dataset findable among the parent's children, and the parent
// deletes it. The query lives inside the component, so references to it last only as long as the
// column's panel.
DatasetComponent::DatasetComponent(const QString &name, QObject *parent)
    : QObject(parent), query(QStringLiteral("Data_Base"))
{
    setObjectName(name);
}

// The item count is also passed as the number of columns, which puts the buttons in a single row.
// items and values run in parallel: the value at a position is the one that belongs to the caption
// at that position.
RadioGroup::RadioGroup(const QStringList &items, const QStringList &values, QWidget *parent)
    : TDBRadioGroup(QString(), items, values, int(items.size()), parent)
{
    setFlat(true);
    setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    // The cast is unchecked and relies on the base class having laid its buttons out in a
    // QGridLayout.
    auto *row = static_cast<QGridLayout *>(layout());
    row->setContentsMargins(0, 0, 0, 0);
    row->setHorizontalSpacing(4);
    // The stretch goes to the column after the last button: three items fill columns 0 to 2, and
    // column 3 takes the spare width, which keeps the buttons together on the left.
    row->setColumnStretch(int(items.size()), 1);
}

// The position in this list is the row number that rowHeight and the switch in buildHeaderLine
// work with. Moving or inserting a caption means renumbering those cases, or a caption would stand
// beside another line's controls.
const QStringList &ColumnLayout::captions()
{
    static const QStringList captions{"Local Entrega", "Prazo Entrega",   "Validade",    "Prazo Pagamento",
                                      "Moeda",         "Frete por Conta", "Valor Frete", "Observações",
                                      "Desconto",      "Acréscimo",       "Total",       "Formato Envio"};
    return captions;
}

// Finds the taller line by its caption, so it follows that caption if it moves. Today row 7 gives
// 44 and the other rows give 24. The row must be a valid index of captions().
int ColumnLayout::rowHeight(int row)
{
    return captions().at(row) == QLatin1String("Observações") ? kObservationRow : kHeaderRow;
}

// Adds the attachment strip to all the lines: 26 + 11 × 24 + 44 = 334. build gives the conditions
// frame exactly this height, so a new line or strip has to be counted here too or the contents
// will not fit.
int ColumnLayout::headerHeight()
{
    int h = kAttachment;
    for (int row = 0; row < captions().size(); ++row)
        h += rowHeight(row);
    return h;
}

// One static vector serves all columns, and isRowWinner compares addresses inside it. Callers must
// therefore pass on references to these elements, never copies. The widths given add up to 434 of
// the column's 540, and the brand column, with width 0, takes what remains.
const std::vector<GridColumnTemplate> &gridTemplate()
{
    static const std::vector<GridColumnTemplate> columns{
        {"Disp.", "QUANTIDADE_COMPRA", 62, false},
        {"Unitário", "VALOR_UNITARIO", 66, false},
        {"%ICMS", "PERCENTUAL_ICMS", 42, false},
        {"IPI", "VALOR_IMPOSTO", 40, false},
        {"ST", "VALOR_ICMS_ST", 40, false},
        {"Tipo", "TIPO_IMPOSTO", 30, false},
        {"Acresc", "VALOR_ACRESCIMO", 44, false},
        {"Desc", "VALOR_DESCONTO", 40, false},
        {"Total", "VALOR_TOTAL", 70, false},
        {"Marca", "MARCA", 0, false},
        {"", "VENCEDOR", 0, true},
        {"", "VENCEDOR", 0, true},
    };
    return columns;
}

namespace {

// The last template column is the participant's own winner flag; the one
// before it the row's winner, which has no suffix.
bool isRowWinner(const GridColumnTemplate &column)
{
    // The two winner entries hold identical values, so only their address can tell them apart. The
    // test counts from the end: with twelve entries it matches index 10, and a column added after
    // the winners would shift it to the wrong one.
    return &column == &gridTemplate()[gridTemplate().size() - 2];
}

} // namespace

// For participant 3 the price entry gives VALOR_UNITARIO_3, the last entry VENCEDOR_3, and the
// row's winner plain VENCEDOR, which is the same field in every participant's view.
QString gridColumnField(int n, const GridColumnTemplate &column)
{
    const QString field = QLatin1String(column.field);
    return isRowWinner(column) ? field : QStringLiteral("%1_%2").arg(field).arg(n);
}

// Joins the view's name and the field without a separator. The two winner columns still get
// different names, cxGridFor_3VENCEDOR and cxGridFor_3VENCEDOR_3, because their fields differ.
QString gridColumnName(int n, const GridColumnTemplate &column)
{
    return QStringLiteral("cxGridFor_%1").arg(n) + gridColumnField(n, column);
}

namespace {

// Creates a control named as its template plus the column's suffix.
template <class W, class... Args> W *named(int n, const char *name, QWidget *parent, Args &&...args)
{
    // The parent goes last, after the extra arguments, as in Qt's own constructors such as
    // QLabel(text, parent). A class used here must accept its parent in that place; the parent
    // then owns the control.
    auto *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(n));
    return w;
}

QHBoxLayout *line(QWidget *w)
{
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(3);
    return l;
}

// Child widgets normally let their parent show through, so the palette colour appears only with
// the automatic background fill switched on.
void paint(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

QToolButton *searchButton(QToolButton *b, const QString &hint)
{
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    // Without a focus policy a click on the button leaves the focus where it was, so pressing it
    // does not count as leaving the edit beside it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The unique_ptr holds the column before build starts, so an exception in a later step runs the
// destructor, which deletes the panel with whatever already hangs under it. The pointers taken
// from the context are only borrowed and must outlive the column; the events are copied.
std::unique_ptr<ParticipantColumn> ParticipantColumn::create(int n, const ColumnContext &context)
{
    // The constructor is private, which is why std::make_unique cannot be used.
    std::unique_ptr<ParticipantColumn> column(new ParticipantColumn(n));
    column->build(context);
    column->dados_ = context.dados;
    column->mapa_ = context.mapa;
    column->images_ = context.images;
    column->observacoes_ = context.observacoes;
    column->events_ = context.events;
    // Wiring comes after the controls exist and the context has been stored, since handlers may
    // need both. Without dados the column is still complete to look at, but its handlers stay
    // unconnected.
    if (column->dados_)
        column->wire();
    return column;
}

// The column's panel owns every part of it: deleting it removes the column.
ParticipantColumn::~ParticipantColumn()
{
    // Its controls going may move the focus: nothing of the column may answer.
    QObject::disconnect(qApp, &QApplication::focusChanged, pnlFornecedor, nullptr);
    delete pnlFornecedor;
}

// Stacks four fixed bands around the grid, which alone stretches: 46 pixels of top, 334 of
// conditions and 58 of buttons. The fixed heights are what keep the rows of neighbouring columns
// level.
void ParticipantColumn::build(const ColumnContext &context)
{
    // The panel comes first because everything after it is created under it. It is hidden at once,
    // so a half-built column never shows.
    pnlFornecedor = named<QFrame>(n_, "pnlFornecedor", context.parent);
    pnlFornecedor->hide();
    pnlFornecedor->setProperty("tag", -1);
    pnlFornecedor->setFixedWidth(ColumnLayout::kWidth);
    pnlFornecedor->setFrameShape(QFrame::Box);
    paint(pnlFornecedor, panelColour(n_));
    fornecedor_ = new DatasetComponent(QStringLiteral("Q_Fornecedor_%1").arg(n_), pnlFornecedor);
    // The participant's query gets a statement for reading and another for saving its changes. The
    // payment conditions below get only a select, as they merely feed the list of a combo. Neither
    // is opened here.
    fornecedor_->query.sql().setText(sql::participante());
    fornecedor_->query.setUpdateSql(sql::atualizaParticipante());
    prazos_ = new DatasetComponent(QStringLiteral("Q_PrazoPagamento_%1").arg(n_), pnlFornecedor);
    prazos_->query.sql().setText(sql::prazosPagamento());

    auto *stack = new QVBoxLayout(pnlFornecedor);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // Top: the hidden shift buttons, the supplier's name and its buttons.
    pnlMovimentacao = named<QWidget>(n_, "pnlMovimentacao", pnlFornecedor);
    auto *moves = line(pnlMovimentacao);
    moves->setContentsMargins(0, 0, 0, 0);
    btnVolta = named<QToolButton>(n_, "btnVolta", pnlMovimentacao);
    btnVolta->setText(QStringLiteral("<<"));
    btnAvanca = named<QToolButton>(n_, "btnAvanca", pnlMovimentacao);
    btnAvanca->setText(QStringLiteral(">>"));
    btnVolta->hide();
    btnAvanca->hide();
    moves->addWidget(btnVolta);
    moves->addStretch();
    moves->addWidget(btnAvanca);
    // The strip keeps 2 pixels although its buttons are hidden, and the frame below takes kTop -
    // 2, that is 44, so the grid starts at 46 in every column. Changing one height means changing
    // the other.
    pnlMovimentacao->setFixedHeight(2);
    stack->addWidget(pnlMovimentacao);

    PanelFornecedor = named<QFrame>(n_, "PanelFornecedor", pnlFornecedor);
    PanelFornecedor->setFixedHeight(ColumnLayout::kTop - 2);
    paint(PanelFornecedor, headerColour(n_));
    auto *top = line(PanelFornecedor);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    txtRazaoFornecedor = named<QLabel>(n_, "txtRazaoFornecedor", PanelFornecedor);
    txtRazaoFornecedor->setCursor(Qt::PointingHandCursor);
    QFont bold = txtRazaoFornecedor->font();
    bold.setBold(true);
    txtRazaoFornecedor->setFont(bold);
    txtVendedorFornecedor = named<QLabel>(n_, "txtVendedorFornecedor", PanelFornecedor);
    names->addWidget(txtRazaoFornecedor);
    names->addWidget(txtVendedorFornecedor);
    top->addLayout(names, 1);
    pnlBotoesFornecedor = named<QFrame>(n_, "pnlBotoesFornecedor", PanelFornecedor);
    paint(pnlBotoesFornecedor, headerColour(n_));
    auto *buttons = line(pnlBotoesFornecedor);
    imgFornecedor = named<QLabel>(n_, "imgFornecedor", pnlBotoesFornecedor);
    imgFornecedor->setFixedSize(20, 20);
    btnExcluiFornecedor = named<QToolButton>(n_, "btnExcluiFornecedor", pnlBotoesFornecedor);
    btnExcluiFornecedor->setText(QStringLiteral("X"));
    btnExcluiFornecedor->setToolTip(QStringLiteral("Excluir Participante"));
    buttons->addWidget(imgFornecedor);
    buttons->addWidget(btnExcluiFornecedor);
    top->addWidget(pnlBotoesFornecedor);
    stack->addWidget(PanelFornecedor);

    // The prices: a view of the shared materials showing this participant's fields.
    cxGrid = named<QWidget>(n_, "cxGrid", pnlFornecedor);
    auto *gridBox = new QVBoxLayout(cxGrid);
    gridBox->setContentsMargins(0, 0, 0, 0);
    cxGridFor = named<MaterialsView>(n_, "cxGridFor", cxGrid);
    QFont small = cxGridFor->font();
    // Scaled from the font in use rather than set to a fixed size: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    cxGridFor->setFont(small);
    QPalette grid = cxGridFor->palette();
    grid.setColor(QPalette::Base, panelColour(n_));
    cxGridFor->setPalette(grid);
    std::vector<MaterialsView::Column> columns;
    // The loop variable has to stay a reference. A copy would fail the address test in
    // isRowWinner, and both winner columns would then get the suffixed field and the same name.
    // Only TIPO_IMPOSTO receives a list of choices, percent or amount; the others pass an empty
    // list.
    for (const GridColumnTemplate &t : gridTemplate())
        columns.push_back({gridColumnName(n_, t), gridColumnField(n_, t), QString::fromUtf8(t.caption), t.width,
                           t.hidden,
                           QLatin1String(t.field) == QLatin1String("TIPO_IMPOSTO")
                               ? QStringList{QStringLiteral("%"), QStringLiteral("$")}
                               : QStringList()});
    cxGridFor->setColumns(std::move(columns));
    gridBox->addWidget(cxGridFor);
    stack->addWidget(cxGrid, 1);

    // The commercial conditions, one line per caption of the side area.
    PanelFornecedorCotacao = named<QFrame>(n_, "PanelFornecedorCotacao", pnlFornecedor);
    PanelFornecedorCotacao->setFixedHeight(ColumnLayout::headerHeight());
    auto *conditions = new QVBoxLayout(PanelFornecedorCotacao);
    conditions->setContentsMargins(0, 0, 0, 0);
    conditions->setSpacing(0);
    PanelFornecedorDados = named<QWidget>(n_, "PanelFornecedorDados", PanelFornecedorCotacao);
    auto *rows = new QVBoxLayout(PanelFornecedorDados);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Goes through the captions in order, so line n here stands level with caption n in the side
    // area and has the same height.
    for (int row = 0; row < ColumnLayout::captions().size(); ++row)
        rows->addWidget(buildHeaderLine(row, PanelFornecedorDados));
    conditions->addWidget(PanelFornecedorDados);

    pnlAnexoFornecedor = named<QWidget>(n_, "pnlAnexoFornecedor", PanelFornecedorCotacao);
    pnlAnexoFornecedor->setFixedHeight(ColumnLayout::kAttachment);
    auto *attachment = line(pnlAnexoFornecedor);
    lblCaminhoDocumento = named<QLabel>(n_, "lblCaminhoDocumento", pnlAnexoFornecedor, QStringLiteral("Anexo"));
    btnAdicDocumento = named<QToolButton>(n_, "btnAdicDocumento", pnlAnexoFornecedor);
    btnAdicDocumento->setText(QStringLiteral("+"));
    btnExcDocumento = named<QToolButton>(n_, "btnExcDocumento", pnlAnexoFornecedor);
    btnExcDocumento->setText(QStringLiteral("-"));
    txtAnexo = named<TDBText>(n_, "txtAnexo", pnlAnexoFornecedor);
    txtAnexo->setCursor(Qt::PointingHandCursor);
    // The list type is spelled out because the three pointers have different classes and no common
    // type could be deduced. txtAnexo is added separately, since it takes the remaining width.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCaminhoDocumento, btnAdicDocumento, btnExcDocumento})
        attachment->addWidget(w);
    attachment->addWidget(txtAnexo, 1);
    conditions->addWidget(pnlAnexoFornecedor);
    stack->addWidget(PanelFornecedorCotacao);

    // Bottom: credits, winners and closing.
    PanelFornecedorBotoes = named<QFrame>(n_, "PanelFornecedorBotoes", pnlFornecedor);
    PanelFornecedorBotoes->setFixedHeight(ColumnLayout::kButtons);
    auto *bottom = new QVBoxLayout(PanelFornecedorBotoes);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->setSpacing(2);
    auto *winners = new QHBoxLayout;
    lblCreditoFornecedor =
        named<QLabel>(n_, "lblCreditoFornecedor", PanelFornecedorBotoes, QStringLiteral("Existem Créditos..."));
    lblCreditoFornecedor->setCursor(Qt::PointingHandCursor);
    lblCreditoFornecedor->setStyleSheet(QStringLiteral("color: red"));
    // Starts hidden, so the notice does not show before anything has established that the supplier
    // has credits.
    lblCreditoFornecedor->hide();
    btnAlteraVencedor =
        named<QPushButton>(n_, "btnAlteraVencedor", PanelFornecedorBotoes, QStringLiteral("Adicionar Vencedor"));
    btnAlteraVencedor->setToolTip(QStringLiteral("Adicionar/Remover Vencedor"));
    btnVencedor = named<QPushButton>(n_, "btnVencedor", PanelFornecedorBotoes, QStringLiteral("Alterar Vencedor"));
    btnVencedor->setToolTip(QStringLiteral("Alterar o vencedor"));
    winners->addWidget(lblCreditoFornecedor);
    winners->addStretch();
    winners->addWidget(btnAlteraVencedor);
    winners->addWidget(btnVencedor);
    bottom->addLayout(winners);
    pnlLinha = named<QFrame>(n_, "pnlLinha", PanelFornecedorBotoes);
    pnlLinha->setFrameShape(QFrame::HLine);
    bottom->addWidget(pnlLinha);
    btnEncerrarCotacao =
        named<QPushButton>(n_, "btnEncerrarCotacao", PanelFornecedorBotoes, QStringLiteral("Encerrar Cotação"));
    bottom->addWidget(btnEncerrarCotacao);
    stack->addWidget(PanelFornecedorBotoes);

    // Has to come last: it uses the controls that buildHeaderLine stored in the members, which are
    // not initialised before that.
    bindHeader(context);
}

// Creates the controls of one line, stores them in the column's members and returns the line for
// the caller to place. The small helpers share the line's widget and layout, so the order of the
// calls in a case is the order from left to right.
QWidget *ParticipantColumn::buildHeaderLine(int row, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setFixedHeight(ColumnLayout::rowHeight(row));
    QHBoxLayout *l = line(w);
    const auto edit = [&](const char *name, int width) {
        auto *e = named<TDBEdit>(n_, name, w);
        if (width > 0)
            e->setFixedWidth(width);
        // A positive width fixes the edit and gives it no stretch; 0 would let it grow with the
        // line. The edits below all pass a width, so the text or the stretch after them takes the
        // rest.
        l->addWidget(e, width > 0 ? 0 : 1);
        return e;
    };
    const auto text = [&](const char *name) {
        auto *t = named<TDBText>(n_, name, w);
        l->addWidget(t, 1);
        return t;
    };
    // Unlike the other helpers this one does not add its control to the layout; the caller does,
    // because the alignment differs between lines.
    const auto toolButton = [&](const char *name, const QString &caption, const QString &hint) {
        auto *b = named<QToolButton>(n_, name, w);
        b->setText(caption);
        b->setToolTip(hint);
        return b;
    };
    // The item texts are themselves the choice: the combo is later bound to a description field,
    // not to a code.
    const auto percentOrAmount = [&](const char *name) {
        auto *c = named<TDBComboBox>(n_, name, w);
        c->addItems({QStringLiteral("%"), QStringLiteral("$")});
        c->setFixedWidth(48);
        l->addWidget(c);
        return c;
    };
    // The case numbers are positions in captions().
    switch (row) {
    case 0:
        edtLocalEntrega = edit("edtLocalEntrega", 56);
        btnLocalEntrega =
            searchButton(named<QToolButton>(n_, "btnLocalEntrega", w), QStringLiteral("Local de entrega"));
        l->addWidget(btnLocalEntrega);
        txtLocalEntrega = text("txtLocalEntrega");
        break;
    case 1:
        edtPrazoEntrega = edit("edtPrazoEntrega", 56);
        txtPrazoEntrega = text("txtPrazoEntrega");
        break;
    case 2:
        edtValidade = edit("edtValidade", 90);
        edtValidade->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        l->addStretch();
        break;
    case 3:
        cmbPrazoPagamento = named<TDBLookupComboBox>(n_, "cmbPrazoPagamento", w);
        l->addWidget(cmbPrazoPagamento, 1);
        btnCadastroPrazoPagamento = toolButton("btnCadastroPrazoPagamento", QStringLiteral("+"),
                                               QStringLiteral("Cadastrar Condições de Pagamento"));
        l->addWidget(btnCadastroPrazoPagamento);
        break;
    case 4:
        edtMoeda = edit("edtMoeda", 40);
        btnMoeda = searchButton(named<QToolButton>(n_, "btnMoeda", w), QStringLiteral("Moeda"));
        l->addWidget(btnMoeda);
        txtMoeda = text("txtMoeda");
        break;
    case 5:
        rdgFretePorConta =
            new RadioGroup({QStringLiteral("Emitente"), QStringLiteral("Destinatário"), QStringLiteral("A Retirar")},
                           {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("R")}, w);
        rdgFretePorConta->setObjectName(QStringLiteral("rdgFretePorConta_%1").arg(n_));
        l->addWidget(rdgFretePorConta, 1);
        break;
    case 6:
        edtValorFrete = edit("edtValorFrete", 100);
        l->addStretch();
        break;
    case 7:
        edtObservacao = named<TDBMemo>(n_, "edtObservacao", w);
        l->addWidget(edtObservacao, 1);
        btnObservacao = toolButton("btnObservacao", QStringLiteral("..."), QStringLiteral("Alterar Observações"));
        // This line is 44 high instead of 24, so the button is held at the top beside the memo's
        // first line.
        l->addWidget(btnObservacao, 0, Qt::AlignTop);
        break;
    case 8:
        edtDesconto = edit("edtDesconto", 100);
        edtTipoDesconto = percentOrAmount("edtTipoDesconto");
        l->addStretch();
        break;
    case 9:
        edtAcrescimo = edit("edtAcrescimo", 100);
        edtTipoAcrescimo = percentOrAmount("edtTipoAcrescimo");
        l->addStretch();
        break;
    case 10:
        // Added without stretch, unlike what the text helper does, so that the currency sign stays
        // right beside the total.
        txtCifraMoeda = named<TDBText>(n_, "txtCifraMoeda", w);
        l->addWidget(txtCifraMoeda);
        txtValorTotal = text("txtValorTotal");
        txtValorTotal->setFont([&] {
            QFont f = txtValorTotal->font();
            f.setBold(true);
            return f;
        }());
        break;
    default:
        // Serves row 11, the last caption. A caption appended to the list would also land here and
        // overwrite these members with a second set of controls, so it needs a case of its own.
        // These combos are plain ones: bindHeader ties neither to a field, and the stored send
        // format has to be selected by code.
        ComboProposta = named<QComboBox>(n_, "ComboProposta", w);
        ComboProposta->addItems({QStringLiteral("Fax"), QStringLiteral("E-Mail"), QStringLiteral("Web")});
        l->addWidget(ComboProposta, 1);
        cmbFormatoAnexo = named<QComboBox>(n_, "cmbFormatoAnexo", w);
        cmbFormatoAnexo->addItems({QStringLiteral("PDF"), QStringLiteral("Excel")});
        cmbFormatoAnexo->setCurrentIndex(0);
        l->addWidget(cmbFormatoAnexo);
        btnEnviarProposta = named<QPushButton>(n_, "btnEnviarProposta", w, QStringLiteral("Enviar Convite"));
        l->addWidget(btnEnviarProposta);
        break;
    }
    return w;
}

// Sets the same fields that bindHeader set, which makes the controls take their text from the
// dataset afresh. Only the four amounts are covered, and their field names must stay the same in
// both methods. The total stands apart from the loop because it is a TDBText, not a TDBEdit.
void ParticipantColumn::refreshHeader()
{
    tavolin::db::Query &q = fornecedor_->query;
    for (auto [edit, field] : {std::pair{edtValorFrete, "VALOR_FRETE"}, std::pair{edtDesconto, "DESCONTO"},
                               std::pair{edtAcrescimo, "ACRESCIMO"}})
        edit->setDataField(q, QLatin1String(field));
    txtValorTotal->setDataField(q, QStringLiteral("VALOR_TOTAL"));
}

// Most lines pair a control that edits a code with a text showing its description, both from the
// participant's own query: CODIGO_MOEDA with DESCRICAO_MOEDA, for example. A field named here has
// to be supplied by the participant's select.
void ParticipantColumn::bindHeader(const ColumnContext &context)
{
    tavolin::db::Query &q = fornecedor_->query;
    edtLocalEntrega->setDataField(q, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    txtLocalEntrega->setDataField(q, QStringLiteral("DESCRICAO_LOCAL"));
    edtPrazoEntrega->setDataField(q, QStringLiteral("PRAZO_ENTREGA"));
    // This description comes from the parameters dataset, not from the participant. Without that
    // dataset the text stays unbound.
    if (context.parametros)
        txtPrazoEntrega->setDataField(*context.parametros, QStringLiteral("DESCRICAO_PRAZO_ENTREGA"));
    edtValidade->setDataField(q, QStringLiteral("DATA_VALIDADE"));
    // Two datasets meet in this combo: prazos_ supplies the rows, matched by id and shown by
    // DESCRICAO, while the chosen id is kept in the participant's field of the same name.
    // EncerrarCotacao refuses to go on while that field is empty.
    cmbPrazoPagamento->setListSource(prazos_->query, QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"),
                                     QStringLiteral("DESCRICAO"));
    cmbPrazoPagamento->setDataField(q, QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
    edtMoeda->setDataField(q, QStringLiteral("CODIGO_MOEDA"));
    txtMoeda->setDataField(q, QStringLiteral("DESCRICAO_MOEDA"));
    // Holds the selected button's value, C, F or R, not its caption.
    rdgFretePorConta->setDataField(q, QStringLiteral("TIPO_FRETE"));
    edtValorFrete->setDataField(q, QStringLiteral("VALOR_FRETE"));
    edtObservacao->setDataField(q, QStringLiteral("OBSERVACAO_FORNECEDOR"));
    edtDesconto->setDataField(q, QStringLiteral("DESCONTO"));
    edtTipoDesconto->setDataField(q, QStringLiteral("DESCRICAO_TIPO_DESCONTO"));
    edtAcrescimo->setDataField(q, QStringLiteral("ACRESCIMO"));
    edtTipoAcrescimo->setDataField(q, QStringLiteral("DESCRICAO_TIPO_ACRESCIMO"));
    txtCifraMoeda->setDataField(q, QStringLiteral("CIFRA_MOEDA"));
    txtValorTotal->setDataField(q, QStringLiteral("VALOR_TOTAL"));
    txtAnexo->setDataField(q, QStringLiteral("NOME_ANEXO"));
}

} // namespace quotation_map
