#include "framework/TF_PesquisaGlobal5.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

bool ehRowid(const QString &nome)
{
    return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_PesquisaCampo(parent, "F_PesquisaGlobal5",
                       {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, "&Localizar"),
      B_Localiza(Panel_ToolBar->addButton("B_Localiza", "&Localizar", "Localiza um registro"))
{
    B_Localiza->setEnabled(false);
    DBGrid1->setMostraSemDados(true);
    setAreaLocalizar(Word_Search);
    Query.events.afterOpen = [](tavolin::db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i)
            if (ehRowid(q.field(i).name()))
                q.field(i).setVisible(false);
    };
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString &texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    tavolin::ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    tavolin::ui::onSignal(Pesquisar1, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
}

tavolin::db::Value TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                            pgStyle Style, const QString &OrderField)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// One row is the choice; with more the first is current and the action ends.
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    pesquisa();
    if (Query.recordCount() == 1) {
        accept();
    } else if (Query.recordCount() > 1) {
        Query.first();
        tavolin::ui::Abort();
    }
}

void TF_PesquisaGlobal5::mostraBotaoPesquisa(bool visivel)
{
    Panel_ToolBar->setButtonVisible(B_Localiza, visivel);
}

void TF_PesquisaGlobal5::depoisDeEscolherColuna()
{
    const int rowid = ComboBox1->findText("ROWID", Qt::MatchFixedString);
    if (rowid >= 0)
        ComboBox1->removeItem(rowid);
}

void TF_PesquisaGlobal5::focaAoMostrar(pgStyle style)
{
    if (style == pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::Localizar()
{
    B_LocalizaClick();
    DBGrid1->setFocus();
}
