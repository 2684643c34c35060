// A click on a grid title sorts the consultation's query by that column.
#include "test_app.h"
#include "tests/db/db_fixture.h"

#include "framework/TF_Consult_Form5.h"
#include "platform/db/dataset_model.h"

#include <QHeaderView>
#include <QTableView>

using ConsultForm = tavolin::db::test::QueryTest;

TEST_F(ConsultForm, TitleClickSortsByTheColumn)
{
    testApp();
    TF_Consult_Form5 form;
    // The two columns sort in opposite directions: ordered by nome, the row with codigo 2 comes
    // first, which the unsorted query would not give.
    q.sql().setText("select * from (values (1, 'b'), (2, 'a')) as t(codigo, nome)");
    q.open();
    tavolin::db::DatasetModel model(q);
    QTableView grid(form.body());
    grid.setModel(&model);
    form.ordenaPeloTitulo(&grid, q);

    // Emits the header's signal directly, without a mouse. Section 1 is nome, since sections count
    // from zero.
    emit grid.horizontalHeader()->sectionClicked(1);

    ASSERT_TRUE(q.isOpen());
    q.first();
    EXPECT_EQ(q.fieldByName("codigo").asString(), "2");
    EXPECT_EQ(q.sql().lines().last(), "ORDER BY \"nome\"");
}
