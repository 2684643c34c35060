/*
 * Lets the user enter filter criteria as rows of a grid and reopens a list with them. Filtro takes
 * the list's fields, parameters and statement lines and shows the dialog; once accepted, aplica
 * turns the rows into statement text, tries it on QryTeste and only then changes the list. The
 * rows stay in Q_Criterio between calls, so the next showing starts from them. OK tells the caller
 * whether the list was reopened.
 */
#include "framework/TF_FiltroGlobal2.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/filter2_sql.h"
#include "framework/form_window.h"
#include "platform/db/dataset_model.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using namespace tavolin::framework;

namespace {

// The order must match the columns selected in abreCriterios, because the delegates are assigned
// by position and ValorDelegate finds the operator by it.
enum Coluna { cConector, cCampo, cOperador, cValor1, cValor2 };

const QString operadorNulo = QStringLiteral("NULO");
const QString operadorEntre = QStringLiteral("ENTRE");

// A column chosen from a list: what is typed must be one of the items.
class ListaDelegate : public QStyledItemDelegate {
public:
    ListaDelegate(std::function<QStringList()> itens, QObject *parent)
        : QStyledItemDelegate(parent), itens_(std::move(itens))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        // The items are asked for each time an editor opens, so the field column offers campos_ as
        // Filtro last filled it.
        combo->addItems(itens_());
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // The text is trimmed because the columns are made with rpad and may hold trailing spaces.
        // A text that is not in the list gives index -1, which leaves the combo blank.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString().trimmed()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    std::function<QStringList()> itens_;
};

// The values: the first is closed for "NULO", the second open only for "ENTRE".
class ValorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning null keeps the cell from being edited. With "IGUAL" only the first value opens,
    // with "ENTRE" both do, and with "NULO" neither.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString operador = index.siblingAtColumn(cOperador).data(Qt::EditRole).toString().trimmed();
        const bool aberto = index.column() == cValor1 ? operador != operadorNulo : operador == operadorEntre;
        return aberto ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

QString texto(db::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).asString().trimmed();
}

// Returns a class for every type, with numbers as the default. The optional is there for the
// lookup in aplica, which gives an empty one for unknown names.
std::optional<ClasseCampo> classeDe(const db::Field &campo)
{
    switch (campo.type()) {
    case db::DataType::Text:
        return ClasseCampo::Texto;
    case db::DataType::Date:
    case db::DataType::DateTime:
        return ClasseCampo::Data;
    default:
        return ClasseCampo::Numero;
    }
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent)
    : QDialog(parent), Panel_ToolBar(new ToolBarFrame(this, QSize(70, 26))), DBCtrlGrid1(new TDBGrid)
{
    setObjectName("F_FiltroGlobal2");
    setWindowTitle("Filtro");
    setWindowButtons(this);
    QWidget *body = layOutForm(this, Panel_ToolBar);
    setSizeable(this, false);
    B_OK = Panel_ToolBar->addButton("B_OK", "&OK", {});
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", "&Cancela", {});

    // The table is opened once here and not in Filtro, which is why earlier criteria are still
    // there at the next showing.
    abreCriterios(Q_Criterio);
    Q_Criterio.events.onNewRecord = [this](db::Query &) { Q_CriterioAfterInsert(); };
    // Only the operator matters here. DBComboBox2Change changes valor1 and valor2 itself, and the
    // name test keeps those changes from calling it again.
    Q_Criterio.events.onFieldChange = [this](db::Field &f) {
        if (f.name().compare(QLatin1String("operador"), Qt::CaseInsensitive) == 0)
            DBComboBox2Change();
    };
    DBCtrlGrid1->setObjectName("DBCtrlGrid1");
    DBCtrlGrid1->setDataSet(Q_Criterio);
    DBCtrlGrid1->setItemDelegateForColumn(cConector, new ListaDelegate([] { return QStringList{"E", "OU"}; }, this));
    DBCtrlGrid1->setItemDelegateForColumn(cCampo, new ListaDelegate([this] { return campos_; }, this));
    DBCtrlGrid1->setItemDelegateForColumn(cOperador, new ListaDelegate([] { return operadoresFiltro(); }, this));
    for (int c : {cValor1, cValor2})
        DBCtrlGrid1->setItemDelegateForColumn(c, new ValorDelegate(this));
    DBCtrlGrid1->verticalHeader()->hide();
    DBCtrlGrid1->setMinimumSize(560, DBCtrlGrid1->verticalHeader()->defaultSectionSize() * 8 +
                                         DBCtrlGrid1->horizontalHeader()->sizeHint().height() + 4);

    DBNavigator1_Insert = new QToolButton;
    DBNavigator1_Insert->setObjectName("DBNavigator1_Insert");
    DBNavigator1_Insert->setText("+");
    DBNavigator1_Delete = new QToolButton;
    DBNavigator1_Delete->setObjectName("DBNavigator1_Delete");
    DBNavigator1_Delete->setText("-");
    auto *navegador = new QHBoxLayout;
    navegador->addWidget(DBNavigator1_Insert);
    navegador->addWidget(DBNavigator1_Delete);
    navegador->addStretch();
    auto *layout = new QVBoxLayout(body);
    layout->addWidget(new QLabel("Critério de Seleção"));
    layout->addWidget(DBCtrlGrid1);
    layout->addLayout(navegador);

    ui::onSignal(B_OK, &QToolButton::clicked, this, [this](bool) { B_OK1Click(); });
    ui::onSignal(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_Cancela1Click(); });
    ui::onSignal(DBNavigator1_Insert, &QToolButton::clicked, this, [this](bool) { Q_Criterio.insert(); });
    ui::onSignal(DBNavigator1_Delete, &QToolButton::clicked, this, [this](bool) {
        if (Q_Criterio.rowCount() > 0)
            Q_Criterio.remove();
    });
}

void TF_FiltroGlobal2::abreCriterios(db::Query &criterios)
{
    // The condition is false, so no row comes back; the statement serves only to define the
    // columns and their widths, such as 30 characters for campo and 40 for each value.
    criterios.sql().setText("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador,\n"
                            "       rpad(' ',40) valor1, rpad(' ',40) valor2\n"
                            " where 1 = 0");
    criterios.setUpdateSql({"/* inserido para permitir inserir */", "/* inserido para permitir alterar */",
                            "/* inserido para permitir excluir */"});
    // Each open makes the fields anew.
    criterios.events.afterOpen = [](db::Query &q) {
        const std::pair<const char *, const char *> rotulos[] = {
            {"conector", ""}, {"campo", "Campo"}, {"operador", "Operador"}, {"valor1", "Valor"}, {"valor2", "Valor"}};
        for (const auto &[campo, rotulo] : rotulos)
            q.fieldByName(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(rotulo));
    };
    // Opened last, so that the afterOpen handler already sets the titles on this first opening.
    criterios.open();
}

// Gives a new row a connector, an operator and, if campo is blank, the first field of the list, so
// the user often has only the value to type.
void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio.fieldByName("conector").setValue(db::Value("E"));
    Q_Criterio.fieldByName("operador").setValue(db::Value("IGUAL"));
    if (texto(Q_Criterio, "campo").isEmpty())
        Q_Criterio.fieldByName("campo").setValue(db::Value(CampoDefault));
}

// Empties the values the operator does not use, since ValorDelegate closes those cells and the
// user could not clear them. Going from "ENTRE" to "IGUAL" keeps valor1 and clears valor2; "NULO"
// clears both.
void TF_FiltroGlobal2::DBComboBox2Change()
{
    const QString operador = texto(Q_Criterio, "operador");
    if (operador == operadorNulo)
        Q_Criterio.fieldByName("valor1").clear();
    if (operador != operadorEntre)
        Q_Criterio.fieldByName("valor2").clear();
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // A value still being typed in the grid goes into its row first.
    if (QWidget *w = focusWidget())
        w->clearFocus();
    // A row still being inserted or edited is posted before the dialog closes, because aplica then
    // walks through the rows.
    if (Q_Criterio.state() != db::Query::State::Browse)
        Q_Criterio.post();
    accept();
}

// Leaves the list alone, but does not undo the changes made to the criteria rows.
void TF_FiltroGlobal2::B_Cancela1Click()
{
    reject();
}

void TF_FiltroGlobal2::Filtro(db::Query &lista)
{
    campos_.clear();
    for (int i = 0; i < lista.fieldCount(); ++i)
        campos_ << lista.field(i).name();
    // Gives an empty name when the list has no fields.
    CampoDefault = campos_.value(0);
    ParametersValues = lista.params().save();
    const QStringList linhas = lista.sql().lines();
    Q_Criterio.first();
    // Reset before the dialog is shown, so a cancel or a failure leaves it false.
    OK = false;
    const bool aceito = exec() == Accepted;
    // The saved parameter values are dropped on every way out, and an exception still goes on to
    // the caller.
    try {
        if (aceito)
            aplica(lista, linhas);
    } catch (...) {
        ParametersValues.clear();
        throw;
    }
    ParametersValues.clear();
}

void TF_FiltroGlobal2::aplica(db::Query &lista, const QStringList &linhas)
{
    std::vector<Criterio> criterios;
    for (Q_Criterio.first(); !Q_Criterio.eof(); Q_Criterio.next())
        criterios.push_back({texto(Q_Criterio, "conector"), texto(Q_Criterio, "campo"), texto(Q_Criterio, "operador"),
                             texto(Q_Criterio, "valor1"), texto(Q_Criterio, "valor2")});
    // The type is looked up only for names found in campos_, compared with case; for others
    // montaFiltro receives an empty class.
    const LinhasFiltro filtro = montaFiltro(linhas, criterios, [&](const QString &nome) {
        return campos_.contains(nome) ? classeDe(lista.fieldByName(nome)) : std::nullopt;
    });
    // Both the test and the list carry typed values: criterion statements.
    QryTeste.carryCriterion();
    lista.carryCriterion();
    // TestaCriterio adds a condition at the end of the text, so the ordem lines are left out here
    // and joined only for the list.
    QryTeste.sql().setText(filtro.linhas.join('\n'));
    if (!TestaCriterio(QryTeste))
        ui::refuse("Erro no Critério de Seleção!", ui::MessageKind::Error);
    // The list's statement is replaced only after the test has passed. The parameters saved in
    // Filtro go back in before opening, and OK is set only if the opening does not throw.
    lista.sql().setText((filtro.linhas + filtro.ordem).join('\n'));
    lista.params().restore(ParametersValues);
    lista.open();
    OK = true;
}

bool TF_FiltroGlobal2::TestaCriterio(db::Query &query)
{
    // With criteria rows the condition continues their WHERE part with AND; without rows it has to
    // bring its own WHERE.
    query.sql().add(Q_Criterio.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    query.params().restore(ParametersValues);
    try {
        query.open();
    } catch (...) {
        // Any exception counts as a rejected criterion. Its message is dropped, and aplica shows
        // its own.
        return false;
    }
    // Read before close, which would end the open state.
    const bool aberta = query.isOpen();
    query.close();
    return aberta;
}
