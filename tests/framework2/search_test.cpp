// The search dialogs over a real statement: word patterns, operators and
// case modes, OK and cancel, the one-row choice and the title sorts.
#include "fixture.h"
#include "modal.h"

#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace tavolin;

namespace {

int coluna(TDBGrid *grid, const QString &nome)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->fieldAt(c).name() == nome)
            return c;
    return -1;
}

class Pesquisa : public Banco {};

} // namespace

TEST_F(Pesquisa, WordSearchBindsThePatternOfEachMode)
{
    TF_PesquisaGlobal f;
    f.Query.sql().setText("select id, nome from item where upper(nome) like :WordSearch order by id");
    f.ResultField = 1;
    f.WordSearch = true;
    const struct {
        QRadioButton *modo;
        QString texto, ids;
    } casos[] = {
        {f.RadioButton1, "r", "1,2,3,4"}, {f.RadioButton2, " p ", "1,2"},  {f.RadioButton3, "a", "2,4"},
        {f.RadioButton1, "o'b", "3"},     {f.RadioButton3, "", "1,2,3,4"},
    };
    noModal([&](QDialog *d) {
        EXPECT_EQ(ids(f.Query), "1,2,3,4") << "the first list is every row whose column is not null";
        for (const auto &c : casos) {
            c.modo->setChecked(true);
            f.Word_Search->setText(c.texto);
            f.B_Pesquisa->click();
            EXPECT_EQ(ids(f.Query), c.ids) << c.texto.toStdString();
        }
        f.Query.last();
        d->accept();
    });
    EXPECT_EQ(f.Open().toInteger(), 4);
    EXPECT_EQ(f.GetResults(2).toString(), "arruela");
    EXPECT_FALSE(f.Query.isOpen());

    noModal([&](QDialog *) {
        EXPECT_TRUE(f.Word_Search->text().isEmpty()) << "showing empties the search text";
        EXPECT_TRUE(f.RadioButton3->isChecked()) << "the mode stays";
    });
    EXPECT_TRUE(f.Open().isNull());
    EXPECT_EQ(f.GetResults(2).toString(), "arruela") << "a cancel keeps the last row chosen";

    noModal([&](QDialog *d) {
        f.Word_Search->setText("zzz");
        f.B_Pesquisa->click();
        d->accept();
    });
    EXPECT_TRUE(f.Open().isNull()) << "OK on an empty list";
}

TEST_F(Pesquisa, WithoutWordSearchTheStatementRunsAsWritten)
{
    TF_PesquisaGlobal f;
    f.Query.sql().setText("select id, nome from item order by id");
    f.WordSearch = false;
    noModal([&](QDialog *) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(ids(f.Query), "1,2,3,4,5");
    });
    EXPECT_TRUE(f.Open().isNull());
}

TEST_F(Pesquisa, TitleSortTogglesKeepsParametersAndSurvivesComments)
{
    for (const char *statement : {"select id, nome -- the name\nfrom item -- all items\nwhere grupo = :grupo",
                                  "select id, nome, row_number() over (order by valor) as n from item "
                                  "where grupo = :grupo"}) {
        TF_PesquisaGlobal f;
        f.Query.sql().setText(statement);
        f.Query.paramByName("grupo").setValue(db::Value(2));
        f.Query.open();
        const int nome = coluna(f.DBGrid1, "nome");
        TF_PesquisaGlobal::OrdenaPorTitulo(f.DBGrid1, nome);
        EXPECT_EQ(ids(f.Query), QString::fromStdString(valor(
                                    "select string_agg(id::text, ',' order by nome) from item where grupo = 2")))
            << statement;
        TF_PesquisaGlobal::OrdenaPorTitulo(f.DBGrid1, coluna(f.DBGrid1, "nome"));
        EXPECT_EQ(ids(f.Query), QString::fromStdString(valor(
                                    "select string_agg(id::text, ',' order by nome desc) from item where grupo = 2")))
            << statement;
        EXPECT_EQ(f.Query.params().at(0).value(), db::Value(2));
        EXPECT_TRUE(prompts->texts().isEmpty());
    }
}

TEST_F(Pesquisa, RefusedTitleSortPutsTheStatementBack)
{
    TF_PesquisaGlobal f;
    const QString sql = "select id, nome as id from item"; // "id" is ambiguous to sort by
    f.Query.sql().setText(sql);
    f.Query.open();
    EXPECT_FALSE(ui::guarded([&] { TF_PesquisaGlobal::OrdenaPorTitulo(f.DBGrid1, 0); }));
    EXPECT_EQ(prompts->texts(), QStringList{"Erro no filtro!"});
    EXPECT_EQ(f.Query.sql().text(), sql);
    EXPECT_TRUE(f.Query.isOpen());
}

TEST_F(Pesquisa, FieldOperatorValueForEveryOperatorAndCaseMode)
{
    TF_PesquisaGlobal2 f;
    const struct {
        QString coluna, operador, valor;
        QRadioButton *modo;
        QString ids;
    } casos[] = {
        {"nome", "Contendo", "r", f.RadioMaiuscula, "1,2,3,4"}, {"nome", "Iniciado", " p ", f.RadioMaiuscula, "1,2"},
        {"nome", "Finalizado", "A", f.RadioMinuscula, "2,4"},   {"nome", "Contendo", "o'b", f.RadioMaiuscula, "3"},
        {"nome", "Contendo", "", f.RadioMaiuscula, "1,2,3,4"},  {"nome", "=", "porca", f.RadioMaiuscula, "2"},
        {"nome", "<>", "porca", f.RadioMaiuscula, "1,3,4"},     {"nome", "<", "P", f.RadioMaiuscula, "3,4"},
        {"nome", "<=", "PORCA", f.RadioMaiuscula, "1,2,3,4"},   {"nome", ">", "parafuso", f.RadioMaiuscula, "2"},
        {"nome", ">=", "parafuso", f.RadioMaiuscula, "1,2"},    {"nome", "=", "o'brien", f.RadioIdentico, ""},
        {"nome", "=", "O'BRIEN", f.RadioIdentico, "3"},         {"nome", "Contendo", "RR", f.RadioIdentico, ""},
        {"valor", "<", "2", f.RadioMaiuscula, "1,3,5"},         {"valor", ">", "9", f.RadioIdentico, "1,3"},
    };
    noModal([&](QDialog *d) {
        EXPECT_EQ(f.ComboBox1->currentText(), "nome");
        EXPECT_EQ(f.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(ids(f.Query), "1,2,3,4,5");
        for (const auto &c : casos) {
            f.ComboBox1->setCurrentText(c.coluna);
            f.ComboBox2->setCurrentText(c.operador);
            f.Word_Search->setText(c.valor);
            c.modo->setChecked(true);
            f.B_Pesquisa->click();
            EXPECT_EQ(ids(f.Query), c.ids) << (c.coluna + ' ' + c.operador + ' ' + c.valor).toStdString();
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        f.DBGrid1TitleClick(coluna(f.DBGrid1, "valor"));
        f.ComboBox1->setCurrentText("nome");
        f.ComboBox2->setCurrentText("Contendo");
        f.Word_Search->setText("");
        f.B_Pesquisa->click();
        EXPECT_EQ(ids(f.Query), "4,2,1,3") << "a search keeps the sort";
        f.Query.moveTo(1);
        d->accept();
    });
    EXPECT_EQ(f.Open("select id, nome, valor from item order by id", 2, 2, 1, pgWordSearch).toString(), "Porca");

    noModal([&](QDialog *) { f.Query.moveTo(1); });
    EXPECT_TRUE(f.Open("select id, nome from item", 1, 1, 1, pgWordSearch).isNull()) << "cancel";

    noModal([&](QDialog *) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
    });
    f.Open("select id from item", 1, 1, 1, pgSingle);
    EXPECT_THROW(f.Open("select nada from item", 1, 1, 1, pgWordSearch), db::DatabaseError);
}

TEST_F(Pesquisa, Generation5ChoosesASingleRowAndHidesRowid)
{
    TF_PesquisaGlobal5 f;
    noModal([&](QDialog *d) {
        EXPECT_EQ(f.ComboBox1->findText("rowid"), -1);
        EXPECT_EQ(f.ComboBox1->currentText(), "nome");
        EXPECT_EQ(f.ComboBox2->currentText(), "Iniciado");
        EXPECT_EQ(f.DBGrid1->model()->columnCount(), 2) << "the ROWID column is hidden";
        EXPECT_EQ(ids(f.Query),
                  QString::fromStdString(valor("select string_agg(id::text, ',' order by nome) from item")))
            << "initial sort";
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        f.Word_Search->setText("zzz");
        f.B_Localiza->click();
        EXPECT_TRUE(d->isVisible()) << "no row: stays open";
        f.Word_Search->setText("p");
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        f.Query.last();
        f.B_Localiza->click();
        EXPECT_TRUE(d->isVisible()) << "two rows: stays open";
        EXPECT_EQ(f.Query.recNo(), 0);
        f.Word_Search->setText("parafuso");
        f.B_Localiza->click();
        EXPECT_FALSE(d->isVisible()) << "one row: chosen at once";
    });
    EXPECT_EQ(f.Open("select ctid::text as rowid, id, nome from item", 2, 3, 1, pgWordSearch, "nome").toInteger(), 1);
}

TEST_F(Pesquisa, EnterSearchesInTheSearchAreaAndChoosesElsewhere)
{
    TF_PesquisaGlobal2 dois;
    TF_PesquisaGlobal5 cinco;
    noModal([&](QDialog *d) {
        dois.Word_Search->setText("porca");
        QTest::keyClick(dois.RadioIdentico, Qt::Key_Return);
        EXPECT_EQ(ids(dois.Query), "2") << "anywhere in the search panel";
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(dois.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dois.Open("select id, nome from item", 1, 2, 1, pgWordSearch).toInteger(), 2);
    noModal([&](QDialog *d) {
        cinco.Word_Search->setText("p");
        QTest::keyClick(cinco.ComboBox2, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible()) << "outside the edit Enter chooses the row";
    });
    EXPECT_EQ(cinco.Open("select id, nome from item order by id", 1, 2, 1, pgWordSearch).toInteger(), 1);
}

// Nothing is cut: each column is as wide as its title and its values, and
// the column box shows the whole name of the column chosen.
TEST_F(Pesquisa, TitlesValuesAndTheChosenColumnShowWhole)
{
    TF_PesquisaGlobal5 f;
    noModal([&](QDialog *) {
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText("Descrição"));
        QCoreApplication::processEvents();
        const QFontMetrics caixa(f.ComboBox1->font());
        EXPECT_GE(f.ComboBox1->width(), caixa.horizontalAdvance("Descrição") + caixa.height());
        const QFontMetrics titulo(f.DBGrid1->horizontalHeader()->font());
        const QFontMetrics texto(f.DBGrid1->font());
        for (const char *nome : {"Código", "Descrição"}) {
            const int c = coluna(f.DBGrid1, nome);
            ASSERT_GE(c, 0) << nome;
            EXPECT_GE(f.DBGrid1->columnWidth(c), titulo.horizontalAdvance(nome)) << nome;
        }
        EXPECT_GE(f.DBGrid1->columnWidth(coluna(f.DBGrid1, "Descrição")),
                  texto.horizontalAdvance("SEDE - ALMOXARIFADO CENTRAL"));
    });
    f.Open("select id as \"Código\", case id when 1 then 'SEDE - ALMOXARIFADO CENTRAL' else nome end as \"Descrição\" "
           "from item",
           1, 1, 1, pgWordSearch, "");
}
