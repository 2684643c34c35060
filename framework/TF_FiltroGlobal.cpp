/*
 * Builds a selection criterion and a column order for a list and turns them into a new SQL
 * statement. Filtro is the entry point: it binds the query, saves its parameters, fills the column
 * lists and then shows the dialog or, with Oculto, goes straight to B_OKClick. The operator
 * buttons append text to MemoWhere, and B_OKClick runs a test statement on Query1 before it stores
 * ResultCommand. SQL_MAINTABLE and CONDICAO_EXTRA are only read here, so the caller fills them
 * before calling Filtro.
 */
#include "framework/TF_FiltroGlobal.h"

#include "framework/ToolBarFrame.h"
#include "framework/filter_sql.h"
#include "framework/form_window.h"
#include "framework/search_sql.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using namespace tavolin::framework;

namespace {

// This text is part of the entries that ordem() returns, so adding, removing and the check for
// chosen columns must all use the same one: NOME becomes "NOME desc".
const QString sufixoDesc = QStringLiteral(" desc");

QWidget *rotulado(const QString &rotulo, QWidget *w)
{
    auto *caixa = new QWidget;
    auto *layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(rotulo));
    layout->addWidget(w, 1);
    return caixa;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent)
    : QDialog(parent), Panel_ToolBar(new ToolBarFrame(this, QSize(70, 26))), PageControl1(new QTabWidget),
      ListFieldWhere(new QListWidget), MemoWhere(new QPlainTextEdit), ListFieldOrder(new QListWidget),
      ListFieldOrderSelect(new QListWidget), ckDesc(new QCheckBox("Decrescente"))
{
    setObjectName("F_FiltroGlobal");
    setWindowTitle("Filtro");
    setWindowButtons(this);
    QWidget *body = layOutForm(this, Panel_ToolBar);
    setSizeable(this, false);
    B_OK = Panel_ToolBar->addButton("B_OK", "&OK", {});
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", "&Cancela", {});
    ListFieldWhere->setObjectName("ListFieldWhere");
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere->setObjectName("MemoWhere");
    // Tab moves on to the next control; a criterion has no use for a tab character.
    MemoWhere->setTabChangesFocus(true);
    ListFieldOrder->setObjectName("ListFieldOrder");
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect->setObjectName("ListFieldOrderSelect");
    PageControl1->addTab(paginaCriterio(), "Critério de Seleção");
    PageControl1->addTab(paginaOrdem(), "Classificação");
    (new QVBoxLayout(body))->addWidget(PageControl1);

    // Both pages must exist by now: paginaOrdem creates B_adiciona and B_Remove, and
    // paginaCriterio fills the SpeedButton slots that ligaOperadores connects.
    ui::onSignal(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::onSignal(B_Cancela, &QToolButton::clicked, this, [this](bool) { reject(); });
    ui::onSignal(B_adiciona, &QToolButton::clicked, this, [this](bool) { B_adicionaClick(); });
    ui::onSignal(B_Remove, &QToolButton::clicked, this, [this](bool) { B_RemoveClick(); });
    ui::onSignal(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
                 [this](QListWidgetItem *) { B_adicionaClick(); });
    ui::onSignal(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
                 [this](QListWidgetItem *) { B_RemoveClick(); });
    ligaOperadores();
}

// Registers the button under its number, which must be from 0 to 16 to fit SpeedButton. The button
// has no parent until the caller puts it in a layout.
QToolButton *TF_FiltroGlobal::botao(int numero, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(numero));
    b->setText(caption);
    b->setToolTip(hint);
    SpeedButton[numero] = b;
    return b;
}

QWidget *TF_FiltroGlobal::paginaCriterio()
{
    auto *pagina = new QWidget;
    pagina->setObjectName("TabSheet1");
    auto *operadores = new QGroupBox("Operadores");
    auto *grade = new QGridLayout(operadores);
    const struct {
        int numero;
        const char *caption;
        const char *hint;
    } botoes[] = {{3, "=", "Igual"},
                  {6, "<>", "Diferente"},
                  {14, "<", "Menor"},
                  {16, ">", "Maior"},
                  {13, "<=", "Menor ou Igual"},
                  {15, ">=", "Maior ou Igual"},
                  {9, "E", ""},
                  {8, "OU", ""},
                  {4, "(", "Abre Parênteses"},
                  {5, ")", "Fecha Parênteses"},
                  {7, "Iniciado por", ""},
                  {11, "Contendo", ""},
                  {10, "Finalizado por", ""},
                  {12, "Período", ""}};
    // Two buttons go on each row: the fifth entry, "<=", has i = 4 and lands in row 2, column 0.
    int i = 0;
    for (const auto &b : botoes) {
        grade->addWidget(botao(b.numero, b.caption, b.hint), i / 2, i % 2);
        ++i;
    }
    auto *layout = new QGridLayout(pagina);
    layout->addWidget(rotulado("Campos disponíveis", ListFieldWhere), 0, 0, 2, 1);
    layout->addWidget(rotulado("Critério", MemoWhere), 0, 1);
    auto *limpar = new QWidget;
    auto *linha = new QHBoxLayout(limpar);
    linha->addWidget(botao(1, "&Limpar", {}));
    linha->addWidget(botao(2, "&Restaurar", {}));
    layout->addWidget(limpar, 1, 1);
    layout->addWidget(operadores, 0, 2, 2, 1);
    return pagina;
}

QWidget *TF_FiltroGlobal::paginaOrdem()
{
    auto *pagina = new QWidget;
    pagina->setObjectName("TabSheet2");
    B_adiciona = new QToolButton;
    B_adiciona->setObjectName("B_adiciona");
    B_adiciona->setText("&Adiciona >>");
    B_Remove = new QToolButton;
    B_Remove->setObjectName("B_Remove");
    B_Remove->setText("<< &Remove");
    ckDesc->setObjectName("ckDesc");
    auto *meio = new QWidget;
    auto *coluna = new QVBoxLayout(meio);
    coluna->addWidget(B_adiciona);
    coluna->addWidget(B_Remove);
    coluna->addWidget(ckDesc);
    auto *layout = new QHBoxLayout(pagina);
    layout->addWidget(rotulado("Campos disponíveis", ListFieldOrder));
    layout->addWidget(meio);
    layout->addWidget(rotulado("Classificar por", ListFieldOrderSelect));
    return pagina;
}

void TF_FiltroGlobal::ligaOperadores()
{
    // Each number here must belong to a button made in paginaCriterio, because a slot never filled
    // is still null.
    const struct {
        int numero;
        std::function<void()> acao;
    } acoes[] = {
        {3, [this] { Expressao("Valor igual a", "="); }},
        {6, [this] { Expressao("Diferente de", "<>"); }},
        {14, [this] { Expressao("Menor que", "<"); }},
        {16, [this] { Expressao("Maior que", ">"); }},
        {13, [this] { Expressao("Menor ou igual a", "<="); }},
        {15, [this] { Expressao("Maior ou igual a", ">="); }},
        {9, [this] { acrescenta(" AND "); }},
        {8, [this] { acrescenta(" OR "); }},
        {4, [this] { acrescenta(" ( "); }},
        {5, [this] { acrescenta(" ) "); }},
        {7, [this] { ExpressaoLike(1); }},
        {11, [this] { ExpressaoLike(2); }},
        {10, [this] { ExpressaoLike(3); }},
        {12, [this] { Periodo(); }},
        {1, [this] { MemoWhere->clear(); }},
        {2, [this] { MemoWhere->setPlainText(StrWhere); }},
    };
    // The action is copied into the handler, since the acoes array is gone once this method
    // returns.
    for (const auto &a : acoes)
        ui::onSignal(SpeedButton[a.numero], &QToolButton::clicked, this, [acao = a.acao](bool) { acao(); });
}

// Gives back the statement as text and does not set it on the query, so applying it is left to the
// caller. A cancel returns before carryCriterion, with the query as it was.
QString TF_FiltroGlobal::Filtro(db::Query &query, bool Oculto)
{
    MTable = &query;
    // B_OKClick hands these values to the test statement, so they are saved before either path can
    // reach it.
    ParametersValues = query.params().save();
    preencheListas();
    // This is the text "&Restaurar" brings back: the criterion as it stood when Filtro was called.
    StrWhere = MemoWhere->toPlainText();
    if (Oculto) {
        B_OKClick();
    } else if (exec() != Accepted) {
        return query.sql().text();
    }
    // The command carries what was typed: the list runs it as a criterion.
    query.carryCriterion();
    return ResultCommand;
}

// Offers every field for the criterion, but for the order only those not chosen yet, so a column
// cannot be picked twice. If "NOME desc" is already chosen, NOME is left out. The chosen list
// itself is not cleared and carries over from one call to the next.
void TF_FiltroGlobal::preencheListas()
{
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    const QStringList escolhidos = ordem();
    for (int i = 0; i < MTable->fieldCount(); ++i) {
        const QString nome = MTable->field(i).name();
        ListFieldWhere->addItem(nome);
        if (!escolhidos.contains(nome, Qt::CaseInsensitive) &&
            !escolhidos.contains(nome + sufixoDesc, Qt::CaseInsensitive))
            ListFieldOrder->addItem(nome);
    }
}

QStringList TF_FiltroGlobal::ordem() const
{
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        itens << ListFieldOrderSelect->item(i)->text();
    return itens;
}

// Entries take the form ordem() returns, with " desc" at the end for a descending column. Call it
// before Filtro, because preencheListas compares the fields with this list.
void TF_FiltroGlobal::setOrdem(const QStringList &itens)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(itens);
}

QString TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem *item = ListFieldWhere->currentItem();
    // A list item can be current without being selected, so both are checked. An empty string
    // means that no field is selected.
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::acrescenta(const QString &texto)
{
    // Moving the cursor to the end also drops a selection, so the new text is added after the
    // criterion and never replaces part of it.
    MemoWhere->moveCursor(QTextCursor::End);
    MemoWhere->insertPlainText(texto);
}

void TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString campo = campoSelecionado();
    const std::optional<QString> valor = ui::inputBox(titulo, campo);
    if (campo.isEmpty())
        ui::refuse("Selecione um campo disponível!", ui::MessageKind::Error);
    // A cancelled prompt and an empty value both leave the criterion unchanged.
    if (!valor || valor->isEmpty())
        return;
    acrescenta(' ' + aspasDuplas(campo) + ' ' + operador + ' ' + FormataValorFiltro(*valor));
}

void TF_FiltroGlobal::ExpressaoLike(int tipo)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw std::runtime_error("Nenhum campo foi selecionado !");
    // The prompt takes its title from the button of the same kind: 1 is button 7, 2 is button 11
    // and 3 is button 10.
    const QString titulo = SpeedButton[tipo == 1 ? 7 : tipo == 2 ? 11 : 10]->text();
    const std::optional<QString> valor = ui::inputBox(titulo, campo);
    if (!valor || valor->isEmpty())
        return;
    // This path does not go through FormataValorFiltro, so it has to make this check itself.
    recusaControles(*valor);
    const QString v = valor->trimmed();
    // For the value ana the pattern is ana% with 1, %ana% with 2 and %ana with 3. Trimming comes
    // first, so that outer spaces do not become part of the pattern.
    const QString padrao = tipo == 1 ? v + '%' : tipo == 2 ? '%' + v + '%' : '%' + v;
    acrescenta(' ' + aspasDuplas(campo) + " like " + literalTexto(padrao));
}

// Asks for both ends before adding anything, so a cancel at the second prompt leaves no
// half-written BETWEEN. Both ends are part of the range.
void TF_FiltroGlobal::Periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        ui::refuse("Selecione um campo disponível!", ui::MessageKind::Error);
    const std::optional<QString> inicial = ui::inputBox("Valor Inicial", campo);
    if (!inicial)
        return;
    const std::optional<QString> final = ui::inputBox("Valor Final", campo);
    if (!final)
        return;
    acrescenta(' ' + aspasDuplas(campo) + " BETWEEN " + FormataValorFiltro(*inicial) + " AND " +
               FormataValorFiltro(*final));
}

// Writes the typed value as SQL according to the type of the field selected in ListFieldWhere, so
// callers check first that one is selected. A date typed as 31/12/2024 becomes
// TO_DATE('31/12/2024', 'DD-MM-YYYY').
QString TF_FiltroGlobal::FormataValorFiltro(const QString &valor) const
{
    recusaControles(valor);
    switch (MTable->fieldByName(campoSelecionado()).type()) {
    case db::DataType::Text:
        return literalTexto(valor);
    case db::DataType::Date:
    case db::DataType::DateTime: {
        // The date is parsed and written again from the result, so the statement gets the day,
        // month, year order whatever form was typed. Reading data below relies on refuse not
        // returning.
        const std::optional<QDate> data = FormatSettings::current().parseDate(valor.trimmed());
        if (!data)
            ui::refuse("Data Inválida!\nEstilo válido : DD/MM/AAAA", ui::MessageKind::Error);
        return "TO_DATE('" + data->toString("dd/MM/yyyy") + "', 'DD-MM-YYYY')";
    }
    default: {
        // All types other than text and dates are handled as numbers. The value goes into the
        // statement without quotes, so what canonicalNumber returns is used and not the typed
        // text.
        const std::optional<QString> numero = FormatSettings::current().canonicalNumber(valor.trimmed());
        if (!numero)
            ui::refuse("Valor numérico inválido!", ui::MessageKind::Error);
        return *numero;
    }
    }
}

// Moves the current column to the end of the chosen list, so the order of adding is the order of
// sorting. The direction is fixed at this moment: changing ckDesc later does not alter entries
// already there.
void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem *item = ListFieldOrder->currentItem();
    if (!item)
        return;
    ListFieldOrderSelect->addItem(item->text() + (ckDesc->isChecked() ? sufixoDesc : QString()));
    // Deleting the item also takes it out of its list widget; its text was copied above.
    delete item;
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem *item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    const QString texto = item->text();
    // The suffix is cut off, so "NOME desc" goes back as NOME. The available list is sorted and
    // puts it in its place.
    ListFieldOrder->addItem(texto.endsWith(sufixoDesc) ? texto.chopped(sufixoDesc.size()) : texto);
    delete item;
}

void TF_FiltroGlobal::B_OKClick()
{
    // Two statements come from the same parts: teste is run here to check them, resultado is what
    // Filtro returns.
    const ComandoFiltro comando =
        montaComandoFiltro(SQL_MAINTABLE, condicaoFiltro(MemoWhere->toPlainText(), CONDICAO_EXTRA), ordem());
    Query1.sql().setText(comando.teste);
    Query1.params().restore(ParametersValues);
    Query1.carryCriterion();
    // Only database errors are turned into the filter message; other exceptions pass through. As
    // refuse is relied on not to return, a failed test leaves ResultCommand as it was and does not
    // accept the dialog.
    try {
        Query1.open();
        Query1.close();
    } catch (const db::DatabaseError &e) {
        ui::refuse("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n" + e.message(),
                   ui::MessageKind::Error);
    }
    ResultCommand = comando.resultado;
    accept();
}
