#include "framework/TF_PesquisaGlobal5Report.h"

#include "framework/CheckBoxDelegate.h"
#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/search_sql.h"
#include "framework/wait_cursor.h"
#include "platform/db/dataset_model.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using namespace tavolin::framework;

namespace {

const QString campoSelecao = QStringLiteral("SEL");
const QString nomeAtivo = QStringLiteral("ATIVO");

// The cells: selected rows white on dark blue, inactive rows red.
class Celulas : public QStyledItemDelegate {
public:
    Celulas(TDBGrid *grade, std::function<QString()> campoAtivo)
        : QStyledItemDelegate(grade), grade_(grade), campoAtivo_(std::move(campoAtivo))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
        option->palette.setColor(QPalette::Text, inativa(index.row()) ? Qt::red : Qt::black);
    }
    // Nothing but the selection column can change, and only by a click.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }

private:
    TDBGrid *grade_;
    std::function<QString()> campoAtivo_;

    bool inativa(int row) const
    {
        db::Query *q = grade_->dataSet();
        const QString campo = campoAtivo_();
        if (campo.isEmpty() || !q || !q->isOpen())
            return false;
        const db::Field *f = q->findField(campo);
        return f && q->rowValue(row, f->index()).toString() != QLatin1String("1");
    }
};

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : TF_PesquisaCampo(parent, "F_PesquisaGlobal5Report",
                       {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, "&Localizar"),
      B_Localiza(Panel_ToolBar->addButton("B_Localiza", "&Localizar", "Localiza um registro")),
      pnlAtivo(new QWidget(Panel1)), chkAtivos(new QCheckBox("Ativos", pnlAtivo)),
      chkInativos(new QCheckBox("Inativos", pnlAtivo)), pnlMultiplasSelecao(new QWidget(this)),
      b_SelecionarTodos(new QToolButton(pnlMultiplasSelecao)), b_DesmarcarTodos(new QToolButton(pnlMultiplasSelecao)),
      b_InverterSelecao(new QToolButton(pnlMultiplasSelecao))
{
    B_Localiza->setEnabled(false);
    setAreaLocalizar(Word_Search);
    pnlAtivo->setObjectName("pnlAtivo");
    chkAtivos->setObjectName("chkAtivos");
    chkInativos->setObjectName("chkInativos");
    chkAtivos->setChecked(true);
    auto *ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(0, 0, 0, 0);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    linhaPesquisa()->addWidget(pnlAtivo);

    pnlMultiplasSelecao->setObjectName("pnlMultiplasSelecao");
    auto *marcas = new QHBoxLayout(pnlMultiplasSelecao);
    const std::tuple<QToolButton *, const char *, const char *, const char *> botoes[] = {
        {b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos", "Todos"},
        {b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", "Nenhum"},
        {b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção", "Inverter"},
    };
    for (const auto &[botao, nome, dica, texto] : botoes) {
        botao->setObjectName(nome);
        botao->setToolTip(dica);
        botao->setText(texto);
        marcas->addWidget(botao);
    }
    marcas->addStretch();
    qobject_cast<QVBoxLayout *>(DBGrid1->parentWidget()->layout())->addWidget(pnlMultiplasSelecao);
    DBGrid1->setObjectName("cxGrid1");
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setReadOnly(false);
    celulas_ = new Celulas(DBGrid1, [this] { return campoAtivo_; });
    DBGrid1->setItemDelegate(celulas_);
    marcas_ = new CheckBoxDelegate(DBGrid1);
    // The marks live in memory only: nothing is ever written.
    Query.setUpdateSql({"/* nada */", "/* nada */", "/* nada */"});
    Query.events.afterOpen = [this](db::Query &) { preparaGrade(); };

    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString &texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    ui::onSignal(Pesquisar1, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    for (QCheckBox *caixa : {chkAtivos, chkInativos})
        ui::onSignal(caixa, &QCheckBox::toggled, this, [this](bool) { B_LocalizaClick(); });
    ui::onSignal(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { b_SelecionarTodosClick(); });
    ui::onSignal(b_DesmarcarTodos, &QToolButton::clicked, this, [this](bool) { b_DesmarcarTodosClick(); });
    ui::onSignal(b_InverterSelecao, &QToolButton::clicked, this, [this](bool) { b_InverterSelecaoClick(); });
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

QString TF_PesquisaGlobal5Report::Predicado(const QString &operador, const QString &valor)
{
    return framework::Predicado(operador, valor);
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    Query.close();
    Query.sql().clear();
    Query.sql().add("SELECT T.*  FROM (");
    Query.sql().add(parametrosPesquisa.Sql);
    Query.sql().add(") T ");
    Query.sql().add(marcadorWhere);
    Query.sql().add(marcadorOrderBy);
    Query.open();
}

// Every column reads only but the marks; the flag column stays hidden.
void TF_PesquisaGlobal5Report::preparaGrade()
{
    DBGrid1->setItemDelegateForColumn(0, parametrosPesquisa.utilizaMultiplasSelecao ? marcas_ : nullptr);
    for (int i = 0; i < Query.fieldCount(); ++i) {
        db::Field &f = Query.field(i);
        const bool selecao = parametrosPesquisa.utilizaMultiplasSelecao && i == 0;
        f.setReadOnly(!selecao);
        if (selecao)
            f.setDisplayLabel({});
        if (!campoAtivo_.isEmpty() && f.name() == campoAtivo_)
            f.setVisible(false);
    }
}

bool TF_PesquisaGlobal5Report::ativoMostrado() const
{
    return !campoAtivo_.isEmpty();
}

QString TF_PesquisaGlobal5Report::linhaAtivo() const
{
    if (!ativoMostrado())
        return {};
    const QString &coluna = campoAtivo_; // a column of the result, written as named
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        return " AND " + coluna + " = 1 ";
    if (chkInativos->isChecked() && !chkAtivos->isChecked())
        return " AND " + coluna + " = 0 ";
    return {};
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> lista;
    try {
        const TParametrosPesquisa &p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        campoAtivo_.clear();
        MontaConsulta();
        // The flag column: the one the caller names, or one named ATIVO.
        const QString procurado = p.nomeCampoAtivo.trimmed().isEmpty() ? nomeAtivo : p.nomeCampoAtivo.trimmed();
        for (int i = 0; i < Query.fieldCount(); ++i)
            if (Query.field(i).name().compare(procurado, Qt::CaseInsensitive) == 0)
                campoAtivo_ = Query.field(i).name();
        if (campoAtivo_.isEmpty() && !p.nomeCampoAtivo.trimmed().isEmpty())
            throw std::runtime_error(
                ("A coluna de situação " + p.nomeCampoAtivo + " não está no resultado da pesquisa.").toStdString());
        preparaGrade();
        pnlAtivo->setVisible(ativoMostrado());
        Panel1->setVisible(true);
        mostraBotaoPesquisa(true);
        Pesquisar1->setEnabled(true);

        ComboBox1->clear();
        for (int i = 0; i < Query.fieldCount(); ++i) {
            const QString nome = Query.field(i).name();
            const bool selecao = p.utilizaMultiplasSelecao && nome.compare(campoSelecao, Qt::CaseInsensitive) == 0;
            if (nome != campoAtivo_ && !selecao)
                ComboBox1->addItem(nome);
        }
        const bool largas = ComboBox1->count() + (p.utilizaMultiplasSelecao ? 1 : 0) > 3;
        DBGrid1->horizontalHeader()->setSectionResizeMode(largas ? QHeaderView::Interactive : QHeaderView::Stretch);
        if (largas)
            DBGrid1->resizeColumnsToContents();
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        WordSearch = true;

        if (exec() == Accepted)
            lista = resultado();
        Query.close();
    } catch (...) {
        Query.close();
        ui::handleException(std::current_exception());
        lista.reset();
    }
    LimpaParametros();
    return lista;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::resultado()
{
    QStringList valores;
    if (!Query.isOpen() || Query.isEmpty())
        return valores;
    const int resultado = parametrosPesquisa.ResultField.toInt();
    auto texto = [this](int posicao) { return Query.field(posicao).value().toString(); };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        valores << texto(resultado - 1);
    } else if (Query.recordCount() == 1) {
        Query.first();
        valores << texto(resultado);
    } else {
        for (Query.first(); !Query.eof(); Query.next())
            if (Query.field(0).value().toString() == QLatin1String("1"))
                valores << texto(resultado);
    }
    return valores;
}

// The edit keeps the last search's text; the boxes start on active rows.
void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event)
{
    TF_PesquisaCampo::showEvent(event);
    if (event->spontaneous())
        return;
    ui::guarded([this] {
        Word_Search->setFocus();
        Word_Search->selectAll();
        const QSignalBlocker a(chkAtivos), i(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        MontaConsulta();
        pesquisa(linhaAtivo());
    });
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    if (!isVisible())
        return;
    if (ativoMostrado() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::prompts().ask("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ui::MessageKind::Information,
                          ui::Buttons::Ok, {});
        return;
    }
    MontaConsulta();
    pesquisa(linhaAtivo());
    if (Query.recordCount() == 1) {
        accept();
    } else if (Query.recordCount() > 1) {
        Query.first();
        ui::Abort();
    }
}

void TF_PesquisaGlobal5Report::Localizar()
{
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    if (!Query.isOpen() || Query.isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query.edit();
        Query.field(0).setValue(db::Value(1));
        Query.post();
    }
    accept();
}

void TF_PesquisaGlobal5Report::mostraBotaoPesquisa(bool visivel)
{
    Panel_ToolBar->setButtonVisible(B_Localiza, visivel);
}

void TF_PesquisaGlobal5Report::focaAoMostrar(pgStyle)
{
    Word_Search->setFocus();
}

// Walks every row from the first, setting the mark, and comes back.
void TF_PesquisaGlobal5Report::marca(const std::function<int(int)> &novoValor)
{
    if (!Query.isOpen() || Query.isEmpty() || !parametrosPesquisa.utilizaMultiplasSelecao)
        return;
    const db::Query::Bookmark atual = Query.bookmark();
    for (Query.first(); !Query.eof(); Query.next()) {
        Query.edit();
        db::Field &sel = Query.field(0);
        sel.setValue(db::Value(novoValor(sel.isNull() ? 0 : int(sel.asInteger()))));
        Query.post();
    }
    if (Query.bookmarkValid(atual))
        Query.gotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    marca([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    marca([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    marca([](int sel) { return 1 - sel; });
}
