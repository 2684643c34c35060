#include "framework/TF_PesquisaCampo.h"

#include "framework/TDBGrid.h"
#include "framework/search_sql.h"
#include "framework/wait_cursor.h"
#include "platform/ui/guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

using namespace tavolin;
using namespace tavolin::framework;

TF_PesquisaCampo::TF_PesquisaCampo(QWidget *parent, const char *name, const QStringList &operadores,
                                   const QString &pesquisarCaption)
    : TF_PesquisaBase(parent, name, pesquisarCaption, "Localizar1"), ComboBox1(new QComboBox(Panel1)),
      ComboBox2(new QComboBox(Panel1)), Word_Search(new QLineEdit(Panel1)),
      RadioMaiuscula(new QRadioButton("&Maiúsculas", Panel1)), RadioMinuscula(new QRadioButton("Mi&núsculas", Panel1)),
      RadioIdentico(new QRadioButton("&Idêntico", Panel1)), Localizar1(itemLocalizar())
{
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2->setObjectName("ComboBox2");
    // The column names change with each search: the boxes follow their
    // longest entry, never cutting the chosen one.
    for (QComboBox *c : {ComboBox1, ComboBox2})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2->addItems(operadores);
    QFont negrito = ComboBox2->font();
    negrito.setBold(true);
    ComboBox2->setFont(negrito);
    Word_Search->setObjectName("Word_Search");
    RadioMaiuscula->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula,
                                                       RadioMinuscula, RadioIdentico})
        linhaPesquisa()->addWidget(w);
    ui::onSignal(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                 [this](int column) { DBGrid1TitleClick(column); });
}

QString TF_PesquisaCampo::Predicado(const QString &operador, const QString &valor)
{
    return framework::Predicado(operador, valor);
}

db::Value TF_PesquisaCampo::abre(const QString &sql, int resultField, int defaultField, int defaultOperator,
                                 pgStyle style, const QString &orderField)
{
    Query.close();
    Query.sql().clear();
    Query.sql().add("SELECT * FROM (");
    Query.sql().add(sql);
    Query.sql().add(") X");
    Query.sql().add(marcadorWhere);
    Query.sql().add(marcadorOrderBy);
    if (!orderField.trimmed().isEmpty())
        Query.sql().add("ORDER BY " + aspasDuplas(orderField.trimmed()));
    Query.open();

    const bool pesquisa = style == pgWordSearch;
    Panel1->setVisible(pesquisa);
    mostraBotaoPesquisa(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa)
        preencheColunas(defaultField, defaultOperator);
    focaAoMostrar(style);

    db::Value result;
    if (exec() == Accepted && Query.isOpen() && !Query.isEmpty())
        result = Query.field(resultField - 1).value();
    Query.close();
    return result;
}

void TF_PesquisaCampo::preencheColunas(int defaultField, int defaultOperator)
{
    ComboBox1->clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        ComboBox1->addItem(Query.field(i).name());
    ComboBox1->setCurrentIndex(defaultField - 1);
    depoisDeEscolherColuna();
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

void TF_PesquisaCampo::pesquisa(const QString &linhaExtra)
{
    CursorEspera espera;
    const ModoCaixa modo = RadioMinuscula->isChecked()  ? ModoCaixa::Minusculas
                           : RadioIdentico->isChecked() ? ModoCaixa::Identico
                                                        : ModoCaixa::Maiusculas;
    QString condicao = condicaoPesquisa(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), modo);
    if (!linhaExtra.isEmpty())
        condicao += '\n' + linhaExtra;
    trocaCondicao(Query.sql(), condicao);
    Query.open();
}

void TF_PesquisaCampo::DBGrid1TitleClick(int column)
{
    CursorEspera espera;
    trocaOrdem(Query.sql(), DBGrid1->fieldAt(column).name());
    Query.open();
}
