/*
 * Shows the purchase-requisition list, filters and colours it, opens the editor on its rows and
 * writes requisitions off. The constructor builds the widgets and wires them to the dataset owned
 * by dados, which the grid and the editor share; FormShow then reads the write-off setting,
 * chooses the statement and shows or hides the write-off controls. A new filter closes the
 * dataset, sets its parameters and opens it again, and the afterOpen event restores the column
 * layout. For a write-off, numbers are typed or collected with Ctrl+A, checked, confirmed and
 * passed to RequisitionListData in one call.
 */
#include "purchasing/requisitions/list/TF_Solicitacao_Compra2_Novo.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/RequisitionSaveRules.h"
#include "purchasing/requisitions/editor/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "purchasing/requisitions/list/TF_Solicitacao_Compra2_Novo_Legenda.h"
#include "purchasing/requisitions/list/write_off_list.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using namespace tavolin::purchasing;

// Each constructor points this at its own window, so it names the one created last; it is null
// before the first and after that one is destroyed.
TF_Solicitacao_Compra2_Novo *F_Solicitacao_Compra2_Novo = nullptr;

namespace {

// The grid's columns in their order: field and title.
const std::pair<const char *, const char *> kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa"},
    {"TIPO", "Tipo"},
    {"DATA", "Data"},
    {"ID_SOLICITACAO_COMPRA", "Chave"},
    {"ANO_SOLICITACAO", "Ano"},
    {"NUMERO_SOLICITACAO", "Nº Solicitação"},
    {"CODIGO_MATERIAL", "Código"},
    {"MATERIAL", "Material"},
    {"QUANTIDADE", "Quantidade"},
    {"UNIDADE_MEDIDA", "Und."},
    {"CODIGO_OBJETO_CUSTO_ORCAMENTO", "Obj. de Custo"},
    {"CODIGO_EMPENHO", "Empenho"},
    {"FAMILIA", "Família"},
    {"GRUPO", "Grupo"},
    {"DATA_APROVACAO", "Data Aprovação"},
    {"AUTORIZANTE", "Usuário Aprovação"},
};

// These colours serve both the check box captions and the row text, so the filter row doubles as a
// key to the grid; change them here for both.
const QColor roxo(128, 0, 128);
const QColor verde(0, 128, 0);
const QColor cinza(128, 128, 128);

// Padrao hands back the caller's colour. The switch has no default label, so a compiler that warns
// about unhandled enum values will point here when a colour is added.
QColor cor(CorSolicitacao c, const QColor &padrao)
{
    switch (c) {
    case CorSolicitacao::Branca:
        return Qt::white;
    case CorSolicitacao::Cinza:
        return cinza;
    case CorSolicitacao::Vermelha:
        return Qt::red;
    case CorSolicitacao::Verde:
        return verde;
    case CorSolicitacao::Roxa:
        return roxo;
    case CorSolicitacao::Azul:
        return Qt::blue;
    case CorSolicitacao::Preta:
        return Qt::black;
    case CorSolicitacao::Padrao:
        break;
    }
    return padrao;
}

// Each row's text in the colour of its situation.
class CorSituacao : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent and deletes it; the window is only borrowed and has to
    // outlive the grid, which its destructor sees to.
    explicit CorSituacao(TF_Solicitacao_Compra2_Novo *lista, TDBGrid *grade)
        : QStyledItemDelegate(grade), lista_(lista), grade_(grade)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model and has to come first, or it could
        // overwrite the colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        // Without focus a selected row keeps its situation colour; with focus it counts as
        // selected and turns white.
        const bool selecionada = grade_->selectionModel()->isRowSelected(index.row(), {}) && grade_->hasFocus();
        const QColor texto = lista_->corDaLinha(index.row(), selecionada);
        // An invalid colour means no rule applied, and the palette is left as the style made it.
        // Otherwise both roles are set, because selected cells are drawn with HighlightedText and
        // the others with Text.
        if (texto.isValid()) {
            option->palette.setColor(QPalette::Text, texto);
            option->palette.setColor(QPalette::HighlightedText, texto);
        }
    }

private:
    TF_Solicitacao_Compra2_Novo *lista_;
    TDBGrid *grade_;
};

// Returns -1 for a grid without a model and for a field it does not show, so callers test the
// result before using it as a column.
int colunaDoCampo(const TDBGrid *grade, const QString &campo)
{
    for (int c = 0; grade->model() && c < grade->model()->columnCount(); ++c)
        if (grade->fieldAt(c).name().compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

// The order matters: the dataset pointers come first because criaGrade and ligaEventos use them,
// criaFiltro creates the layout that criaGrade extends, and ligaEventos needs the widgets of all
// three. The editor comes last, so callbacks wired earlier have to allow for a null editor_.
TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(QWidget *parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Solicitacao_Compra2_Novo"));
    setWindowTitle(QStringLiteral("Solicitação de Compra"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeable(this, true);
    Q_Solicitacao_Compra = &dados.Q_Solicitacao_Compra;
    Q_Parametros = &dados.Q_Parametros;
    Q_Empresa = &dados.Q_Empresa;
    criaFiltro();
    criaBotoes();
    criaGrade();
    ligaEventos();

    Q_Solicitacao_Compra->paramByName(QStringLiteral("codigo_empresa")).setValue(runtime::EmpresaAtual());
    MainTable = Q_Solicitacao_Compra;
    F_Solicitacao_Compra2_Novo = this;
    editor_ = new TF_Detalhe_Solicitacao_Compra2_Novo(*Q_Solicitacao_Compra, this);
    // The editor reports its changes of mode through this callback, which keeps situacao the same
    // in both.
    editor_->OnSituacao = [this](const QString &s) { situacao = s; };
    resize(1100, 600);
}

// The members, dados among them, are destroyed before the base class deletes the remaining child
// widgets, so whatever shows the dataset has to be deleted here by hand. Setting editor_ to null
// before the deletion lets the write callbacks see that it is gone.
TF_Solicitacao_Compra2_Novo::~TF_Solicitacao_Compra2_Novo()
{
    // The filter sits on the whole application; taking it off first keeps key events from reaching
    // a window that is half destroyed.
    qApp->removeEventFilter(this);
    // The editor and the grid go before the dataset they show.
    delete std::exchange(editor_, nullptr);
    delete DBGrid1;
    Q_Solicitacao_Compra->close();
    // A newer window may have taken the pointer over, and then it is not this one's to clear.
    if (F_Solicitacao_Compra2_Novo == this)
        F_Solicitacao_Compra2_Novo = nullptr;
}

void TF_Solicitacao_Compra2_Novo::criaFiltro()
{
    Panel1 = new QWidget(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *linhas = new QVBoxLayout(Panel1);
    linhas->setContentsMargins(6, 4, 6, 4);

    auto *linha = new QHBoxLayout;
    linhas->addLayout(linha);
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), Panel1));
    DBLookupComboBox1 = new QComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    linha->addWidget(DBLookupComboBox1);
    b_executa = new QToolButton(Panel1);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setText(QStringLiteral("Executar"));
    b_executa->setToolTip(QStringLiteral("Executar consulta F9"));
    linha->addWidget(b_executa);
    linha->addStretch();

    linha = new QHBoxLayout;
    linhas->addLayout(linha);
    // One row per box: the member to fill, object name, caption, colour and starting state. The
    // starting states repeat the defaults of Situacoes, and situacoesMarcadas relies on which box
    // stands for which situation.
    const std::tuple<QCheckBox **, const char *, const char *, QColor, bool> caixas[] = {
        {&CheckBox1, "CheckBox1", "Aguardando Aprovação", roxo, true},
        {&CheckBox2, "CheckBox2", "Aprovadas", verde, true},
        {&CheckBox3, "CheckBox3", "Não Aprovadas", Qt::red, false},
        {&CheckBox4, "CheckBox4", "Em Compra", Qt::blue, true},
        {&CheckBox5, "CheckBox5", "Compradas", Qt::black, false},
        {&CheckBox6, "CheckBox6", "Baixadas", cinza, false},
    };
    for (const auto &[caixa, nome, texto, corTexto, marcada] : caixas) {
        *caixa = new QCheckBox(QString::fromUtf8(texto), Panel1);
        (*caixa)->setObjectName(QLatin1String(nome));
        (*caixa)->setChecked(marcada);
        // Only the caption colour is replaced, on a copy of the box's own palette, so the rest of
        // its look stays with the style.
        QPalette p = (*caixa)->palette();
        p.setColor(QPalette::WindowText, corTexto);
        (*caixa)->setPalette(p);
        linha->addWidget(*caixa);
    }
    linha->addStretch();

    // The divider and the row below it belong to the write-off; FormShow hides them when the
    // installation does not use it.
    divisorBaixa = new QFrame(Panel1);
    static_cast<QFrame *>(divisorBaixa)->setFrameShape(QFrame::HLine);
    linhas->addWidget(divisorBaixa);
    linha = new QHBoxLayout;
    linhas->addLayout(linha);
    lblTipo = new QLabel(QStringLiteral("Tipo"), Panel1);
    Combo_Tipo = new QComboBox(Panel1);
    Combo_Tipo->setObjectName(QStringLiteral("Combo_Tipo"));
    // The position carries the meaning: b_baixarClick takes index 0 as writing off and anything
    // else as cancelling.
    Combo_Tipo->addItems({QStringLiteral("Baixar"), QStringLiteral("Cancelar")});
    lblSolicitacoes = new QLabel(QStringLiteral("Solicitação(ões)"), Panel1);
    Edit_Solicitacao = new QLineEdit(Panel1);
    Edit_Solicitacao->setObjectName(QStringLiteral("Edit_Solicitacao"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblTipo, Combo_Tipo, lblSolicitacoes, Edit_Solicitacao})
        linha->addWidget(w);
    linha->setStretchFactor(Edit_Solicitacao, 1);

    // criaGrade casts this layout to QVBoxLayout to add the grid below the panel, so its type must
    // not change without that cast.
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
}

void TF_Solicitacao_Compra2_Novo::criaBotoes()
{
    Panel_ToolBar->addDivider();
    b_legenda = Panel_ToolBar->addButton("b_legenda", QStringLiteral("&Legenda"), QStringLiteral("Legenda das cores"));
    b_baixar = Panel_ToolBar->addButton("b_baixar", QStringLiteral("&Baixar"),
                                        QStringLiteral("Baixa ou cancela a baixa das solicitações informadas"));
    b_LimparSolicitacoes = Panel_ToolBar->addButton("b_LimparSolicitacoes", QStringLiteral("Limpar Solicitação(ões)"),
                                                    QStringLiteral("Limpa as solicitações informadas"));
    // Equal minimum and maximum widths keep the buttons from shifting when depoisDeRolar swaps the
    // caption of b_baixar for a longer one.
    for (QToolButton *b : {b_baixar, b_LimparSolicitacoes}) {
        b->setMinimumWidth(b == b_baixar ? 100 : 140);
        b->setMaximumWidth(b->minimumWidth());
    }
    B_Print->setEnabled(true);
    Permisses1->setVisible(false);
    // F9 reaches the same handler as b_executa through this action, wired in ligaEventos.
    ExecutarConsulta1 =
        addMenuItem(PopupMenu1, "ExecutarConsulta1", QStringLiteral("Executar Consulta"), QKeySequence(Qt::Key_F9));
}

void TF_Solicitacao_Compra2_Novo::criaGrade()
{
    DBGrid1 = new TDBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(*Q_Solicitacao_Compra);
    // Rows are changed in the editor, never typed over in the grid.
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setToolTip(QStringLiteral("Clique no registro e utilize Ctrl + A para seleção das solicitações"));
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 8);
    DBGrid1->setItemDelegate(new CorSituacao(this, DBGrid1));
    ligaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    static_cast<QVBoxLayout *>(body()->layout())->addWidget(DBGrid1, 1);
    // Installed on the application rather than on the grid, so that Ctrl+A is caught whichever
    // control of the window has the focus. The destructor removes it.
    qApp->installEventFilter(this);
}

void TF_Solicitacao_Compra2_Novo::ligaEventos()
{
    ui::onSignal(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::onSignal(b_executa, &QToolButton::clicked, this, [this](bool) { b_executaClick(); });
    ui::onSignal(ExecutarConsulta1, &QAction::triggered, this, [this](bool) { b_executaClick(); });
    ui::onSignal(b_legenda, &QToolButton::clicked, this, [this](bool) { b_legendaClick(); });
    ui::onSignal(b_baixar, &QToolButton::clicked, this, [this](bool) { b_baixarClick(); });
    ui::onSignal(b_LimparSolicitacoes, &QToolButton::clicked, this, [this](bool) { b_LimparSolicitacoesClick(); });
    ui::onSignal(DBLookupComboBox1, &QComboBox::activated, this, [this](int) { DBLookupComboBox1CloseUp(); });
    // A double click is a shortcut for the change button and obeys its enabled state, so it does
    // nothing where changing is switched off.
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (B_Altera->isEnabled())
            B_AlteraClick();
    });
    // After the base's filter: the company of the row the filter left current.
    ui::onSignal(B_Filtro, &QToolButton::clicked, this, [this](bool) {
        if (Q_Solicitacao_Compra->isOpen() && !Q_Solicitacao_Compra->isEmpty())
            escolheEmpresa(Q_Solicitacao_Compra->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    });

    auto &ev = Q_Solicitacao_Compra->events;
    ev.afterOpen = [this](db::Query &) { depoisDeAbrir(); };
    ev.afterScroll = [this](db::Query &) { depoisDeRolar(); };
    // These functions are called when a record is written, not now, so they deliver the company,
    // rules and context of that moment. The rules are null while there is no editor.
    dados.ligaGravacao({.empresaEscolhida = [this] { return empresaEscolhida(); },
                        .regras = [this] { return editor_ ? &editor_->regrasDeGravacao() : nullptr; },
                        .contexto = [this] { return contextoGravacao(); }});
}

// The invalid QColor passed as the default tells the delegate to leave the row's colours alone.
QColor TF_Solicitacao_Compra2_Novo::corDaLinha(int linha, bool selecionadaComFoco)
{
    return cor(corDaSolicitacao(dados.estado(linha), baixaEmUso_, selecionadaComFoco), QColor());
}

// The form sees Ctrl+A before its controls: it collects the current
// requisition for the write-off instead of selecting every row.
bool TF_Solicitacao_Compra2_Novo::eventFilter(QObject *watched, QEvent *event)
{
    // Both event types carry a QKeyEvent, which makes the cast below valid; everything else passes
    // through untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The filter sees the keys of the whole application, so those meant for other windows, or
    // arriving while this one is hidden, are let through.
    if (!w || w->window() != this || !isVisible() || key->key() != Qt::Key_A ||
        !(key->modifiers() & Qt::ControlModifier))
        return false;
    // Qt sends ShortcutOverride before it looks for a shortcut. Accepting it makes the key arrive
    // as an ordinary KeyPress, and the requisition is collected then, once per key press.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    ui::guarded([this] { ColetaSolicitacao(); });
    return true;
}

Situacoes TF_Solicitacao_Compra2_Novo::situacoesMarcadas() const
{
    Situacoes s;
    s.aguardando = CheckBox1->isChecked();
    s.aprovada = CheckBox2->isChecked();
    s.naoAprovada = CheckBox3->isChecked();
    s.emCompra = CheckBox4->isChecked();
    s.comprada = CheckBox5->isChecked();
    s.baixada = CheckBox6->isChecked();
    return s;
}

// A combo box without items has no current data; that gives 0, which lists every company.
db::Value TF_Solicitacao_Compra2_Novo::empresaEscolhida() const
{
    const QVariant codigo = DBLookupComboBox1->currentData();
    return codigo.isValid() ? db::Value(codigo.toInt()) : db::Value(0);
}

// A null code or one not in the list leaves the choice as it is. setCurrentIndex does not emit
// activated, so choosing from code does not run DBLookupComboBox1CloseUp and reopen the list. The
// code is cast to int because the items store an int.
void TF_Solicitacao_Compra2_Novo::escolheEmpresa(const db::Value &codigo)
{
    const int i = codigo.isNull() ? -1 : DBLookupComboBox1->findData(QVariant(int(codigo.toInteger())));
    if (i >= 0)
        DBLookupComboBox1->setCurrentIndex(i);
}

// The first item added to an empty combo box becomes current, so when the user's current company
// is not among those listed, the first row stays chosen.
void TF_Solicitacao_Compra2_Novo::preencheEmpresas()
{
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName(QStringLiteral("nome")).asString(),
                                   QVariant(int(Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asInteger())));
    escolheEmpresa(runtime::EmpresaAtual());
}

void TF_Solicitacao_Compra2_Novo::FormShow()
{
    Combo_Tipo->setCurrentIndex(0);
    // Closing makes baixaEmUso read the setting again, so a change made since the last showing
    // takes effect.
    Q_Parametros->close();
    baixaEmUso_ = dados.baixaEmUso();
    editor_->defineBaixaEmUso(baixaEmUso_);
    // The statement is swapped before the filter is set, because :baixada exists only in the new
    // text.
    if (baixaEmUso_)
        dados.usaListaComBaixa();
    // The company combo box is filled further down, so the current company is passed directly
    // instead of being read from it.
    dados.defineFiltro(runtime::EmpresaAtual(), situacoesMarcadas());
    // The taller panel makes room for the write-off row, hidden in the other case.
    Panel1->setFixedHeight(baixaEmUso_ ? 100 : 60);
    for (QWidget *w : std::initializer_list<QWidget *>{lblTipo, Combo_Tipo, lblSolicitacoes, Edit_Solicitacao,
                                                       CheckBox6, divisorBaixa})
        w->setVisible(baixaEmUso_);
    for (QToolButton *b : {b_baixar, b_LimparSolicitacoes})
        Panel_ToolBar->setButtonVisible(b, baixaEmUso_);
    TF_EntryGrid2::FormShow();
    preencheEmpresas();
    const bool unificado = runtime::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toString() == "1";
    // The grid's title of CODIGO_EMPENHO is the field's label, set after each opening.
    tituloEmpenho_ = unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    // An opening earlier in this method ran depoisDeAbrir before tituloEmpenho_ had its value, so
    // the layout is applied again with the right title.
    depoisDeAbrir();
}

// Reapplies titles, visibility and order after an opening. Fields not named in kColunas are
// hidden, so a column added to the view stays out of the grid until it is listed there.
void TF_Solicitacao_Compra2_Novo::depoisDeAbrir()
{
    db::Query &q = *Q_Solicitacao_Compra;
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field &f = q.field(i);
        const auto coluna = std::find_if(std::begin(kColunas), std::end(kColunas), [&](const auto &c) {
            return f.name().compare(QLatin1String(c.first), Qt::CaseInsensitive) == 0;
        });
        const bool naGrade = coluna != std::end(kColunas);
        if (naGrade)
            f.setDisplayLabel(f.name().compare("CODIGO_EMPENHO", Qt::CaseInsensitive) == 0
                                  ? tituloEmpenho_
                                  : QString::fromUtf8(coluna->second));
        f.setVisible(naGrade);
    }
    QHeaderView *h = DBGrid1->horizontalHeader();
    int posicao = 0;
    // Sections are placed from the left: CODIGO_EMPRESA goes to 0, TIPO to 1, and so on. The
    // position advances only when a field is found, so a missing one leaves no gap, and each move
    // comes from the right and does not disturb those already placed.
    for (const auto &[campo, titulo] : kColunas)
        if (const int c = colunaDoCampo(DBGrid1, QLatin1String(campo)); c >= 0)
            h->moveSection(h->visualIndex(c), posicao++);
    // ColetaSolicitacao hides rows by index. After a new opening the same index may hold another
    // requisition, so all are shown again.
    for (int r = 0; r < q.rowCount(); ++r)
        DBGrid1->setRowHidden(r, false);
    DBGrid1->resizeColumnsToContents();
}

// Only the caption follows the current row; what the button does is decided by Combo_Tipo. A
// negative recNo means there is no current row, and the test keeps the field from being read then.
void TF_Solicitacao_Compra2_Novo::depoisDeRolar()
{
    const bool baixada =
        Q_Solicitacao_Compra->recNo() >= 0 && !Q_Solicitacao_Compra->fieldByName(QStringLiteral("DATA_BAIXA")).isNull();
    b_baixar->setText(baixada ? QStringLiteral("&Cancelar baixa") : QStringLiteral("&Baixar"));
}

// The dataset is closed before its parameters change and opened after, so that the rows shown
// match the new filter.
void TF_Solicitacao_Compra2_Novo::b_executaClick()
{
    db::Query &q = *Q_Solicitacao_Compra;
    q.close();
    dados.defineFiltro(empresaEscolhida(), situacoesMarcadas());
    if (baixaEmUso_)
        resize(800, height());
    q.open();
}

// Only the company changes here. The situations stay as defineFiltro last set them, so boxes
// ticked since then take effect with b_executa.
void TF_Solicitacao_Compra2_Novo::DBLookupComboBox1CloseUp()
{
    db::Query &q = *Q_Solicitacao_Compra;
    q.close();
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(empresaEscolhida());
    q.open();
}

void TF_Solicitacao_Compra2_Novo::b_legendaClick()
{
    TF_Solicitacao_Compra2_Novo_Legenda legenda(this);
    legenda.exec();
}

bool TF_Solicitacao_Compra2_Novo::Material_Bloqueado(const db::Value &codigoMaterial)
{
    return RequisitionSaveRules::materialBloqueado(codigoMaterial);
}

void TF_Solicitacao_Compra2_Novo::atualizaAprovacaoSolicitacaoCompra()
{
    RequisitionSaveRules::atualizaAprovacao(*Q_Solicitacao_Compra);
}

// The write-off setting comes from this window, as read in FormShow, and replaces whatever the
// editor's context holds. Without an editor the rest keeps its default values.
ContextoGravacao TF_Solicitacao_Compra2_Novo::contextoGravacao() const
{
    ContextoGravacao contexto = editor_ ? editor_->contextoGravacao() : ContextoGravacao();
    contexto.baixaEmUso = baixaEmUso_;
    return contexto;
}

// The mode is handed to the editor before the record is opened, so that it is already known when
// NovoRegistro runs; "N" marks a new record and "A", below, a changed one.
void TF_Solicitacao_Compra2_Novo::B_NovoClick()
{
    situacao = QStringLiteral("N");
    editor_->defineSituacao(situacao);
    editor_->NovoRegistro(*Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    // The base handler runs even on an empty list; the editor is opened only when there is a row
    // to change.
    if (Q_Solicitacao_Compra->isEmpty())
        return;
    situacao = QStringLiteral("A");
    editor_->defineSituacao(situacao);
    editor_->AlteraRegistro(*Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (Q_Solicitacao_Compra->isEmpty())
        return;
    editor_->ExcluiRegistro(*Q_Solicitacao_Compra);
}

// Ctrl+A: the current requisition's number joins the list; the selected
// rows leave the display until the list runs again. Nothing is stored.
void TF_Solicitacao_Compra2_Novo::ColetaSolicitacao()
{
    if (!Q_Solicitacao_Compra->isOpen() || Q_Solicitacao_Compra->isEmpty())
        return;
    aux = Q_Solicitacao_Compra->fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).asString();
    // An empty box starts the list over: collecting 12 gives "12", and then 15 gives "12,15", the
    // form leListaSolicitacoes takes.
    soma = Edit_Solicitacao->text().isEmpty() ? aux : soma + "," + aux;
    Edit_Solicitacao->setText(soma);
    const QModelIndexList selecionadas = DBGrid1->selectionModel()->selectedRows();
    for (const QModelIndex &linha : selecionadas)
        DBGrid1->setRowHidden(linha.row(), true);
    DBGrid1->clearSelection();
}

// Rows hidden while collecting stay hidden; they come back when the list is next opened.
void TF_Solicitacao_Compra2_Novo::b_LimparSolicitacoesClick()
{
    Edit_Solicitacao->clear();
    soma.clear();
}

void TF_Solicitacao_Compra2_Novo::b_baixarClick()
{
    if (!baixaEmUso_ || !Q_Solicitacao_Compra->isOpen())
        return;
    const bool atualBaixada =
        Q_Solicitacao_Compra->recNo() >= 0 && !Q_Solicitacao_Compra->fieldByName(QStringLiteral("DATA_BAIXA")).isNull();
    const bool baixar = Combo_Tipo->currentIndex() == 0;
    // The two flags are equal exactly when the choice makes no sense for the current row: writing
    // off one already written off, or cancelling where there is none. No current row counts as not
    // written off. Other numbers in the list are not compared here; the update's own condition on
    // data_baixa passes over those that do not fit.
    if (baixar == atualBaixada)
        ui::refuse(QStringLiteral("Tipo selecionado incorreto!! Selecione outro."), ui::MessageKind::Information);
    if (Edit_Solicitacao->text().trimmed().isEmpty())
        ui::refuse(QStringLiteral("Selecione a(s) solicitação(ões) primeiro!"), ui::MessageKind::Information);
    baixa(baixar);
}

// The typed or collected list is checked before any statement: only whole
// numbers separated by commas, and the user must be allowed to change.
void TF_Solicitacao_Compra2_Novo::baixa(bool baixar)
{
    // An unreadable list comes back without a value, and numeros is dereferenced further down, so
    // this relies on ui::refuse not returning.
    const std::optional<std::vector<int>> numeros = leListaSolicitacoes(Edit_Solicitacao->text());
    if (!numeros)
        ui::refuse(QStringLiteral("Informe somente números de solicitação separados por vírgula!"),
                   ui::MessageKind::Warning);
    if (NO_Update)
        ui::refuse(QStringLiteral("Usuário sem permissão para alterar solicitações de compra!"),
                   ui::MessageKind::Warning);
    const QString pergunta = baixar ? QStringLiteral("Deseja baixar o(s) registro(s) selecionado(s) ?")
                                    : QStringLiteral("Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?");
    // Declining leaves the database and the typed numbers untouched, so the user can correct the
    // list and try again.
    if (!ui::confirm(pergunta)) {
        ui::showMessage(baixar ? QStringLiteral("Registro(s) não baixado(s)!")
                               : QStringLiteral("Baixa(s) cancelada(s)!"));
        return;
    }
    const int linhas = RequisitionListData::baixa(*numeros, baixar);
    // With nothing changed the numbers stay in the box; they are cleared only after a success.
    if (linhas == 0) {
        ui::showMessage(baixar ? QStringLiteral("Nenhum registro baixado!")
                               : QStringLiteral("Nenhuma baixa cancelada!"));
        return;
    }
    // The list is not run again here, so the rows on display keep their old state until the next
    // opening.
    Edit_Solicitacao->clear();
    soma.clear();
    ui::showMessage(
        (baixar ? QStringLiteral("Registro(s) baixado(s)!!") : QStringLiteral("Registro(s) cancelado(s)!!")) +
        QStringLiteral("\nQuantidade: %1").arg(linhas));
}

// Builds a complete list window on the stack, without showing it, to lend its dataset and editor
// to a single consultation. FormShow does not run, so the statement is the one set by the
// constructor, narrowed by restringeA. Window, editor and dataset are destroyed on return, so
// Consulta has to finish its work before it comes back.
void TF_Solicitacao_Compra2_Novo::ConsultaSolicitacao(QWidget *parent, const db::Value &codigoEmpresa,
                                                      const db::Value &ano, const db::Value &numero)
{
    TF_Solicitacao_Compra2_Novo lista(parent);
    lista.dados.restringeA(codigoEmpresa, ano, numero);
    lista.Q_Solicitacao_Compra->open();
    // No row means the requisition does not exist or lies outside the company asked for; refusing
    // here keeps the editor from opening on an empty dataset.
    if (lista.Q_Solicitacao_Compra->isEmpty())
        ui::refuse(QStringLiteral("Solicitação não encontrada!"), ui::MessageKind::Information);
    lista.editor_->Consulta(*lista.Q_Solicitacao_Compra);
}
