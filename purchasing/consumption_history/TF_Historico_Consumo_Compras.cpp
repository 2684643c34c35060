/*
 * Lets the user filter purchase requisitions, pick some in a grid and preview or print their
 * consumption history. SpeedButton2Click checks the filter and opens the query; its afterOpen
 * handler then sets up the columns and clears the selection. Imprime_Relatorio turns the selected
 * rows into keys and gives them to a report created for that one run. MostraUltimasCompras drives
 * the same steps from code, filling the fields as a user would. The filter widgets are the only
 * store of the criteria, so each search reads them afresh.
 */
#include "purchasing/consumption_history/TF_Historico_Consumo_Compras.h"

#include "framework/TDBGrid.h"
#include "framework/form_window.h"
#include "platform/format/format_settings.h"
#include "platform/report/output.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/consumption_history/TF_Rel_Historico_Consumo_Compras.h"
#include "purchasing/requisitions/Pesquisas.h"
#include "purchasing/requisitions/codes.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tavolin;
using namespace tavolin::purchasing;

namespace {

// Field names and captions of the columns the grid shows. A field of the query that is missing
// here is hidden by depoisDeAbrir, so a new column needs an entry to become visible.
const std::pair<const char *, const char *> kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa"},   {"ANO_SOLICITACAO", "Ano Sol."}, {"NUMERO_SOLICITACAO", "Nº Sol."},
    {"CODIGO_MATERIAL", "Material"}, {"MATERIAL", "Descrição"},       {"DATA", "Data"},
};

QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The mask admits digits only and keeps the slashes in the text, so an untouched field is not
    // an empty string. Whether a date was entered is decided by parsing, in dataDigitada.
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(100);
    return e;
}

QSpinBox *campoNumero(QWidget *pai, const char *nome, int minimo, int maximo, int valor)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    // The range has to come before the value: a new spin box allows 0 to 99 and would cut a year
    // such as 2000 down to 99.
    s->setRange(minimo, maximo);
    s->setValue(valor);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

std::optional<QDate> dataDigitada(const QLineEdit *e)
{
    return FormatSettings::current().parseDate(e->text());
}

int inteiro(const QLineEdit *e)
{
    // Empty or non-numeric text converts to 0, which is the value the filter takes as any material
    // or any company. Leaving a code blank therefore needs no case of its own.
    return e->text().trimmed().toInt();
}

} // namespace

TF_Historico_Consumo_Compras::TF_Historico_Consumo_Compras(QWidget *parent) : TF_Print_Form(parent)
{
    setObjectName(QStringLiteral("F_Historico_Consumo_Compras"));
    setWindowTitle(QStringLiteral("Consulta e Impressão de Solicitações de Compra"));
    Q_Solicitacao = &dados.Q_Solicitacao;
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(criaFiltro());
    DBGrid1 = new TDBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(*Q_Solicitacao);
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(DBGrid1, 1);
    // Set before the first search, so that the very first opening already gets its captions and
    // hidden columns.
    Q_Solicitacao->events.afterOpen = [this](db::Query &) { depoisDeAbrir(); };
    setSizeable(this, true);
    resize(760, 520);
}

TF_Historico_Consumo_Compras::~TF_Historico_Consumo_Compras()
{
    // The query shown by the grid is inside the member dados, and members are destroyed before the
    // base class deletes the child widgets. Deleting the grid here keeps it from outliving its
    // data set.
    delete DBGrid1;
}

QWidget *TF_Historico_Consumo_Compras::criaFiltro()
{
    auto *filtro = new QWidget(body());
    auto *g = new QGridLayout(filtro);
    DateEdit1 = campoData(filtro, "DateEdit1");
    DateEdit2 = campoData(filtro, "DateEdit2");
    Edit1 = new QLineEdit(filtro);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), Edit1));
    Edit1->setMaximumWidth(100);
    b_material = new QToolButton(filtro);
    b_material->setObjectName(QStringLiteral("b_material"));
    Label4 = new QLabel(QStringLiteral("< Todas >"), filtro);
    Label4->setObjectName(QStringLiteral("Label4"));
    Edit_Ano_Sol_Inicial = campoNumero(filtro, "Edit_Ano_Sol_Inicial", 1999, 9999, 2000);
    Edit_Numero_Sol_Inicial = campoNumero(filtro, "Edit_Numero_Sol_Inicial", 0, 999999999, 0);
    Edit_Ano_Sol_Final = campoNumero(filtro, "Edit_Ano_Sol_Final", 1999, 9999, 2000);
    // The default range covers the numbers 0 to 999999 of the year 2000; its ends become the keys
    // 20000 and 2000999999.
    Edit_Numero_Sol_Final = campoNumero(filtro, "Edit_Numero_Sol_Final", 0, 999999999, 999999);
    Edit2 = new QLineEdit(filtro);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), Edit2));
    Edit2->setMaximumWidth(100);
    b_Empresa = new QToolButton(filtro);
    b_Empresa->setObjectName(QStringLiteral("b_Empresa"));
    Label8 = new QLabel(QStringLiteral("< Todas >"), filtro);
    Label8->setObjectName(QStringLiteral("Label8"));
    for (QToolButton *b : {b_material, b_Empresa})
        b->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(filtro);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Executar"));
    Button1 = new QPushButton(QStringLiteral("Selecionar tudo ..."), filtro);
    Button1->setObjectName(QStringLiteral("Button1"));
    // There is nothing to select until a search has run; SpeedButton2Click enables the button.
    Button1->setEnabled(false);

    g->addWidget(new QLabel(QStringLiteral("Período"), filtro), 0, 0);
    g->addWidget(DateEdit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), filtro), 0, 2);
    g->addWidget(DateEdit2, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Material"), filtro), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(b_material, 1, 2);
    g->addWidget(Label4, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Solicitações"), filtro), 2, 0);
    g->addWidget(Edit_Ano_Sol_Inicial, 2, 1);
    g->addWidget(Edit_Numero_Sol_Inicial, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("a"), filtro), 2, 3);
    g->addWidget(Edit_Ano_Sol_Final, 2, 4);
    g->addWidget(Edit_Numero_Sol_Final, 2, 5);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), filtro), 3, 0);
    g->addWidget(Edit2, 3, 1);
    g->addWidget(b_Empresa, 3, 2);
    g->addWidget(Label8, 3, 3, 1, 3);
    g->addWidget(SpeedButton2, 4, 1);
    g->addWidget(Button1, 4, 3);
    g->setColumnStretch(6, 1);

    ui::onSignal(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });
    ui::onSignal(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::onSignal(b_material, &QToolButton::clicked, this, [this](bool) { b_materialClick(); });
    ui::onSignal(b_Empresa, &QToolButton::clicked, this, [this](bool) { b_EmpresaClick(); });
    ui::onSignal(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    ui::onSignal(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
    for (const auto &[campo, botao] : {std::pair{Edit1, b_material}, std::pair{Edit2, b_Empresa}}) {
        // The shortcut works only while its own field has the focus. That lets both code fields
        // use F3, each opening its own search, without the two becoming ambiguous.
        auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), campo, nullptr, nullptr, Qt::WidgetShortcut);
        // The button is copied under a new name because the loop's binding is gone when the key is
        // pressed. Going through click() gives F3 the same path as the mouse.
        ui::onSignal(f3, &QShortcut::activated, this, [b = botao] { b->click(); });
    }
    return filtro;
}

// Runs after every opening of the query, whichever way the search was started. Fields are matched
// to kColunas without regard to case, since the SQL names them in lower case and the table in
// upper case.
void TF_Historico_Consumo_Compras::depoisDeAbrir()
{
    db::Query &q = *Q_Solicitacao;
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field &f = q.field(i);
        const auto c = std::find_if(std::begin(kColunas), std::end(kColunas), [&](const auto &coluna) {
            return f.name().compare(QLatin1String(coluna.first), Qt::CaseInsensitive) == 0;
        });
        // SEQUENCIAL_SOLICITACAO is not in the table and so is hidden, but it must stay in the
        // query: Imprime_Relatorio reads the report keys from it.
        f.setVisible(c != std::end(kColunas));
        if (c != std::end(kColunas))
            f.setDisplayLabel(QString::fromUtf8(c->second));
    }
    DBGrid1->resizeColumnsToContents();
    // Requisitions are chosen by the user; the current row alone is no choice.
    DBGrid1->clearSelection();
}

void TF_Historico_Consumo_Compras::SpeedButton2Click()
{
    const std::optional<QDate> inicial = dataDigitada(DateEdit1), final_ = dataDigitada(DateEdit2);
    // The focus is moved first because nothing after ui::refuse is meant to run. The lines below
    // dereference both dates without a further test, so they depend on it not returning.
    if (!inicial || !final_) {
        DateEdit1->setFocus();
        ui::refuse(QStringLiteral("Data Inicial ou Data Final não pode ser nula !"), ui::MessageKind::Error);
    }
    // Equal dates pass and search a single day.
    if (*final_ < *inicial) {
        DateEdit1->setFocus();
        ui::refuse(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), ui::MessageKind::Error);
    }
    FiltroHistorico f;
    f.dataInicial = *inicial;
    f.dataFinal = *final_;
    f.material = inteiro(Edit1);
    f.solicitacaoInicial = sequencialSolicitacao(Edit_Ano_Sol_Inicial->value(), Edit_Numero_Sol_Inicial->value());
    f.solicitacaoFinal = sequencialSolicitacao(Edit_Ano_Sol_Final->value(), Edit_Numero_Sol_Final->value());
    f.empresa = inteiro(Edit2);
    // Opens the list and, through depoisDeAbrir, drops any selection, so rows have to be chosen
    // again after each search.
    dados.seleciona(f);
    Button1->setEnabled(true);
}

void TF_Historico_Consumo_Compras::Button1Click()
{
    DBGrid1->selectAll();
}

void TF_Historico_Consumo_Compras::b_materialClick()
{
    // The 2 is the position of the code among the columns of pesquisaMaterial. A null result
    // leaves the field and its label as they were.
    const db::Value v = pesquisaPalavra(this, ConsumptionHistoryData::pesquisaMaterial(), 2);
    if (v.isNull())
        return;
    Edit1->setText(v.toString());
    // Setting the text from code does not emit editingFinished, so the label beside the field is
    // refreshed by a direct call.
    Edit1Exit();
}

void TF_Historico_Consumo_Compras::b_EmpresaClick()
{
    const db::Value v = pesquisaPalavra(this, ConsumptionHistoryData::pesquisaEmpresa(), 1);
    if (v.isNull())
        return;
    Edit2->setText(v.toString());
    Edit2Exit();
}

void TF_Historico_Consumo_Compras::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        Label4->setText(QStringLiteral("< Todos >"));
        return;
    }
    // The name is looked up again from the typed code and cut to 60 characters.
    Label4->setText(ConsumptionHistoryData::nomeMaterial(db::Value(inteiro(Edit1))).left(60));
}

void TF_Historico_Consumo_Compras::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty()) {
        Label8->setText(QStringLiteral("< Todas >"));
        return;
    }
    Label8->setText(nomeEmpresa(db::Value(inteiro(Edit2))));
}

void TF_Historico_Consumo_Compras::Imprime_Relatorio(bool imprimir)
{
    // The printer dialog comes first when printing; cancelling it ends the call before the
    // selection is looked at.
    if (imprimir && !ui::prompts().printDialog(*Printer))
        return;
    QModelIndexList linhas = DBGrid1->selectionModel() ? DBGrid1->selectionModel()->selectedRows() : QModelIndexList();
    if (linhas.isEmpty()) {
        DBGrid1->setFocus();
        ui::refuse(QStringLiteral("É necessário selecionar as solicitações !"), ui::MessageKind::Error);
    }
    // The selection model does not promise the rows in grid order. The report keeps the order of
    // the keys, so sorting here makes its pages follow the list.
    std::sort(linhas.begin(), linhas.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    const db::Field &chave = Q_Solicitacao->fieldByName(QStringLiteral("SEQUENCIAL_SOLICITACAO"));
    std::vector<qint64> chaves;
    // Row numbers of the grid are used directly as row numbers of the query, so the grid must show
    // the rows in the query's own order.
    for (const QModelIndex &l : linhas)
        chaves.push_back(Q_Solicitacao->rowValue(l.row(), chave.index()).toInteger());
    // The report lives only for this call, so previewing or printing has to be finished before it
    // returns.
    TF_Rel_Historico_Consumo_Compras relatorio;
    relatorio.abre(chaves);
    if (!imprimir) {
        relatorio.preview(this);
        return;
    }
    // The user has already answered the printer dialog above; without this the report could ask a
    // second time.
    relatorio.report().showPrintDialog = false;
    report::print(relatorio.report(), *Printer);
}

bool TF_Historico_Consumo_Compras::MostraUltimasCompras(const QString &codigoMaterial, const QString &codigoEmpresa,
                                                        const QDate &inicio, const QDate &fim, int anoSolicitacao,
                                                        int numeroSolicitacao)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    Edit1->setText(codigoMaterial);
    Edit2->setText(codigoEmpresa);
    DateEdit1->setText(inicio.toString(formato));
    DateEdit2->setText(fim.toString(formato));
    // Both ends of the range get the same requisition, so 2007 and 32657 give 200732657 twice and
    // only that key can match. It must also fall within the period and agree with the material and
    // company. A year below 1999 would be raised to 1999 by the spin box.
    Edit_Ano_Sol_Inicial->setValue(anoSolicitacao);
    Edit_Numero_Sol_Inicial->setValue(numeroSolicitacao);
    Edit_Ano_Sol_Final->setValue(anoSolicitacao);
    Edit_Numero_Sol_Final->setValue(numeroSolicitacao);
    SpeedButton2Click();
    Button1Click();
    // Tested before the preview because Imprime_Relatorio refuses an empty selection with an
    // error, while the caller here just gets false.
    if (Q_Solicitacao->isEmpty())
        return false;
    Imprime_Relatorio(false);
    return true;
}
