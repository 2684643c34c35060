#include "db_fixture.h"

#include "platform/db/dataset_model.h"

namespace tavolin::db::test {
namespace {

class DatasetModelTest : public QueryTest {
protected:
    DatasetModel model{q};

    DatasetModelTest()
    {
        q.sql().setText(QStringLiteral("SELECT g AS id, g * 1.5 AS price, date '2024-12-30' + g AS due\n"
                                       "FROM generate_series(1, 3) g ORDER BY g"));
        q.events.afterOpen = [](Query &query) {
            query.field(0).setVisible(false);
            query.field(1).setDisplayLabel(QStringLiteral("Preço"));
        };
        q.open();
    }

    QString cell(int row, int column) { return model.data(model.index(row, column)).toString(); }
};

TEST_F(DatasetModelTest, ShowsVisibleFieldsAsFormatted)
{
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Preço"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("4,5"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("01/01/2025"));
}

TEST_F(DatasetModelTest, EditsGoThroughTheQueryAndFollowItsCurrentRow)
{
    std::vector<int> currentRows;
    QObject::connect(&model, &DatasetModel::currentRowChanged, [&](int row) { currentRows.push_back(row); });
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("1.234,56")));
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(cell(1, 0), QStringLiteral("1234,56"));

    std::vector<std::exception_ptr> refused;
    model.setErrorHandler([&](std::exception_ptr e) { refused.push_back(e); });
    EXPECT_FALSE(model.setData(model.index(2, 1), QStringLiteral("32/13/2024")));
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(q.state(), Query::State::Browse);

    q.fieldByName(QStringLiteral("due")).setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    q.append();
    EXPECT_EQ(model.rowCount(), 4);
    q.cancel();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(currentRows, (std::vector<int>{1, 2, 3, 2}));
}

// Off, typed values stay in the record being edited until the screen posts it.
TEST_F(DatasetModelTest, KeepsTheRecordInEditWhenItDoesNotPostEachValue)
{
    model.setPostsEachValue(false);
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("7")));
    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("02/01/2025")));
    EXPECT_EQ(q.state(), Query::State::Edit);
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(cell(1, 0), QStringLiteral("7"));
    q.post();
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);
}

// Fields set in a batch reach the grids as one change, when the last batch goes.
TEST_F(DatasetModelTest, ABatchOfFieldsIsOneChange)
{
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    q.moveTo(2);
    q.edit();
    {
        const Query::ChangeBatch batch(q);
        {
            const Query::ChangeBatch inner(q);
            q.field(1).setValue(Value::numeric("1"));
            q.field(2).setValue(QDate(2025, 2, 1));
        }
        q.field(1).setValue(Value::numeric("2"));
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cell(2, 0), QStringLiteral("2"));
    {
        const Query::ChangeBatch nothing(q);
    }
    EXPECT_EQ(changes, 1);
}

// A form's model is a child object, freed after the form's own queries.
TEST_F(DbTest, ModelOutlivingItsQueryShowsNothing)
{
    auto query = std::make_unique<Query>(QStringLiteral("Data_Base"));
    query->sql().setText(QStringLiteral("SELECT 1 AS one"));
    query->open();
    DatasetModel model(*query);
    ASSERT_EQ(model.rowCount(), 1);
    query.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
} // namespace tavolin::db::test
