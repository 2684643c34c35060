#include "framework/TF_PesquisaGlobal.h"

#include "framework/TDBGrid.h"
#include "framework/filter_sql.h"
#include "framework/search_sql.h"
#include "framework/wait_cursor.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace tavolin;
using namespace tavolin::framework;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TF_PesquisaBase(parent, "F_PesquisaGlobal", "&Pesquisar", "Pesquisar2"),
      Label1(new QLabel("Modo de Pesquisa:", Panel1)), Word_Search(new QLineEdit(Panel1)),
      B_Pesquisa(new QToolButton(Panel1)), RadioButton1(new QRadioButton("Conteúdo", Panel1)),
      RadioButton2(new QRadioButton("Iniciado por", Panel1)), RadioButton3(new QRadioButton("Finalizado por", Panel1)),
      Pesquisar2(itemLocalizar())
{
    Word_Search->setObjectName("Word_Search");
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setText("&Pesquisar");
    RadioButton1->setToolTip("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton2->setToolTip("Considera o início do campo para executar a pesquisa");
    RadioButton3->setToolTip("Considera o final do campo para executar a pesquisa");
    RadioButton1->setChecked(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label1, Word_Search, B_Pesquisa, RadioButton1, RadioButton2, RadioButton3})
        linhaPesquisa()->addWidget(w);
    setAreaLocalizar(Panel1);
    ui::onSignal(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    ui::onSignal(Pesquisar1, &QAction::triggered, this, [this](bool) { B_PesquisaClick(); });
    ui::onSignal(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                 [this](int column) { OrdenaPorTitulo(DBGrid1, column); });
}

db::Value TF_PesquisaGlobal::Open()
{
    ui::guarded([this] { FormShow(); });
    db::Value result;
    if (exec() == Accepted && Query.isOpen() && !Query.isEmpty()) {
        Results.clear();
        for (int i = 0; i < Query.fieldCount(); ++i)
            Results.push_back(Query.field(i).value());
        result = Results.at(size_t(ResultField - 1));
    }
    Query.close();
    return result;
}

db::Value TF_PesquisaGlobal::GetResults(int index) const
{
    return Results.at(size_t(index - 1));
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    Query.close();
    if (WordSearch) {
        Word_Search->setFocus();
        B_PesquisaClick();
    } else {
        Query.open();
    }
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    const ModoPesquisa modo = RadioButton2->isChecked()   ? ModoPesquisa::IniciadoPor
                              : RadioButton3->isChecked() ? ModoPesquisa::FinalizadoPor
                                                          : ModoPesquisa::Conteudo;
    Query.paramByName("WordSearch").setValue(db::Value(padraoPesquisa(Word_Search->text(), modo)));
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::Localizar()
{
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::OrdenaPorTitulo(TDBGrid *Grid, int Column)
{
    CursorEspera espera;
    db::Query *query = Grid->dataSet();
    if (!query)
        return;
    const QString atual = query->sql().text();
    const std::vector<db::SavedParam> parametros = query->params().save();
    ordenaLista(query->sql(), Grid->fieldAt(Column).name(), true);
    query->params().restore(parametros);
    try {
        query->open();
    } catch (const db::DatabaseError &) {
        ui::showMessage("Erro no filtro!", ui::MessageKind::Error);
        query->sql().setText(atual);
        query->params().restore(parametros);
        query->open();
        ui::Abort();
    }
}
