// The multi-select search over a real statement: what OK hands back in
// single and multiple selection, the marks, the active filter and failures.
#include "fixture.h"
#include "modal.h"

#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

using namespace tavolin;

namespace {

class MultiSelecao : public Banco {
protected:
    TF_PesquisaGlobal5Report f;

    void prepara(const QString &sql, bool multipla, int resultado = 1)
    {
        f.parametrosPesquisa.Sql = sql;
        f.parametrosPesquisa.utilizaMultiplasSelecao = multipla;
        f.parametrosPesquisa.ResultField = resultado;
    }
    // Ticks the rows with these ids (the first data column).
    void marca(std::initializer_list<int> lista)
    {
        QAbstractItemModel *m = f.DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int id : lista)
                if (m->index(r, 1).data().toInt() == id)
                    m->setData(m->index(r, 0), "1");
    }
    QStringList colunasVisiveis()
    {
        QStringList nomes;
        for (int c = 0; c < f.DBGrid1->model()->columnCount(); ++c)
            if (!f.DBGrid1->isColumnHidden(c))
                nomes << f.DBGrid1->fieldAt(c).name();
        return nomes;
    }
};

const QString comSel = QStringLiteral("select 0 as sel, id, nome, case when grupo = 1 then 1 else 0 end as ativo "
                                      "from item");

} // namespace

TEST_F(MultiSelecao, SingleSelectionReturnsTheCurrentRowsColumn)
{
    prepara("select id, nome from item order by id", false, 2);
    noModal([&](QDialog *d) {
        EXPECT_EQ(ids(f.Query), "1,2,3,4") << "the first list: rows whose search column is not null";
        EXPECT_FALSE(f.pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(f.pnlAtivo->isVisible());
        f.Query.locate("id", {db::Value(3)});
        d->accept();
    });
    EXPECT_EQ(f.Open(), QStringList{"O'BRIEN"});
    EXPECT_EQ(f.parametrosPesquisa.Sql, "") << "the settings are reset after use";
    EXPECT_EQ(f.parametrosPesquisa.ResultField.toInt(), 1);
}

TEST_F(MultiSelecao, MultipleSelectionReturnsTheTickedRowsInOrder)
{
    prepara(comSel + " order by id", true, 2);
    f.parametrosPesquisa.nomeCampoAtivo = "";
    noModal([&](QDialog *d) {
        EXPECT_TRUE(f.pnlMultiplasSelecao->isVisible());
        f.chkInativos->setChecked(true); // both: every row
        EXPECT_EQ(ids(f.Query), "1,2,3,4");
        marca({4, 1});
        d->accept();
    });
    EXPECT_EQ(f.Open(), (QStringList{"Parafuso", "arruela"}));

    prepara(comSel + " order by id", true);
    noModal([&](QDialog *d) {
        f.chkInativos->setChecked(true);
        d->accept();
    });
    EXPECT_EQ(f.Open(), QStringList{}) << "nothing ticked: an empty list, not nothing";
}

TEST_F(MultiSelecao, OneRowIsTheChoiceEvenUnticked)
{
    prepara(comSel + " where id = 2", true);
    noModal([&](QDialog *d) { d->accept(); });
    EXPECT_EQ(f.Open(), QStringList{"2"});
}

TEST_F(MultiSelecao, MarkingButtonsAndANewSearchThatClearsTheMarks)
{
    prepara(comSel + " order by id", true);
    noModal([&](QDialog *d) {
        f.chkInativos->setChecked(true);
        f.Query.locate("id", {db::Value(3)});
        f.b_SelecionarTodos->click();
        EXPECT_EQ(f.Query.fieldByName("id").asInteger(), 3) << "back on the remembered row";
        marca({});
        f.b_InverterSelecao->click();
        f.b_InverterSelecao->click();
        f.Query.first();
        f.Query.edit();
        f.Query.field(0).setValue(db::Value(0));
        f.Query.post();
        f.b_InverterSelecao->click();
        QStringList marcadas;
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            marcadas << f.Query.field(0).asString();
        EXPECT_EQ(marcadas.join(','), "1,0,0,0");
        f.Word_Search->setText("");
        ui::guarded([&] { f.B_LocalizaClick(); });
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            EXPECT_EQ(f.Query.field(0).asString(), "0") << "a search starts afresh";
        f.b_DesmarcarTodos->click();
        d->accept();
    });
    EXPECT_EQ(f.Open(), QStringList{});
}

TEST_F(MultiSelecao, TheActiveFilterOnlyForAColumnNamedAtivo)
{
    prepara(comSel + " order by id", true);
    noModal([&](QDialog *d) {
        EXPECT_TRUE(f.pnlAtivo->isVisible());
        EXPECT_EQ(ids(f.Query), "1,2") << "active rows first";
        EXPECT_FALSE(colunasVisiveis().contains("ativo")) << "the flag column is hidden";
        EXPECT_EQ(f.ComboBox1->count(), 2) << "neither SEL nor the flag is a search column";
        f.chkAtivos->setChecked(false);
        f.chkInativos->setChecked(true);
        EXPECT_EQ(ids(f.Query), "3,4");
        EXPECT_TRUE(f.Query.sql().text().contains("\n AND ativo = 0 \n")) << f.Query.sql().text().toStdString();
        prompts->clear();
        f.chkInativos->setChecked(false);
        EXPECT_EQ(mensagens(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        d->reject();
    });
    EXPECT_EQ(f.Open(), std::nullopt);

    prepara("select id, nome, case when grupo = 1 then 0 else 1 end as inativo from item order by id", false);
    noModal([&](QDialog *d) {
        EXPECT_FALSE(f.pnlAtivo->isVisible()) << "a name that merely contains ATIVO";
        EXPECT_EQ(ids(f.Query), "1,2,3,4");
        EXPECT_TRUE(colunasVisiveis().contains("inativo"));
        d->reject();
    });
    f.Open();
}

TEST_F(MultiSelecao, AFailureIsReportedAndGivesNothing)
{
    prepara("select id, nome from tabela_que_nao_existe", true);
    EXPECT_EQ(f.Open(), std::nullopt);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("tabela_que_nao_existe")) << erros.first().toStdString();
    EXPECT_EQ(f.parametrosPesquisa.Sql, "");

    prepara("select id, nome from item", false);
    f.parametrosPesquisa.nomeCampoAtivo = "situacao";
    EXPECT_EQ(f.Open(), std::nullopt);
    EXPECT_EQ(erros.size(), 2) << "a flag column the statement lacks";
}

TEST_F(MultiSelecao, ASecondUseWithMoreColumnsShowsThemAll)
{
    prepara("select id, nome from item order by id", false);
    noModal([&](QDialog *d) { d->reject(); });
    f.Open();
    prepara("select id, nome, valor, data, grupo from item order by id", false);
    noModal([&](QDialog *d) {
        EXPECT_EQ(colunasVisiveis(), (QStringList{"id", "nome", "valor", "data", "grupo"}));
        d->reject();
    });
    EXPECT_EQ(f.Open(), std::nullopt);
}

TEST_F(MultiSelecao, ADoubleClickTicksTheRowAndChooses)
{
    prepara(comSel + " order by id", true);
    noModal([&](QDialog *) {
        f.Query.locate("id", {db::Value(2)});
        emit f.DBGrid1->doubleClicked(f.DBGrid1->model()->index(1, 1));
    });
    EXPECT_EQ(f.Open(), QStringList{"2"});
}
