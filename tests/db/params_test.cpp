#include "db_fixture.h"

namespace tavolin::db::test {
namespace {

struct BindCase {
    const char *cast;
    Value sent;
    Value read; // as the server gives it back
};

void PrintTo(const BindCase &c, std::ostream *os)
{
    *os << c.cast << " " << c.sent.toString().toStdString();
}

const BindCase bindCases[] = {
    {"text", Value(QStringLiteral("olá, O'Brien; DROP TABLE x --")),
     Value(QStringLiteral("olá, O'Brien; DROP TABLE x --"))},
    {"text", Value(""), Value()},
    {"text", Value(), Value()},
    {"int8", Value(qint64(-9007199254740993)), Value(qint64(-9007199254740993))},
    {"int4", Value(42), Value(42)},
    {"float8", Value(0.1), Value(0.1)},
    {"numeric", Value::numeric(QStringLiteral("-1234567890.123456789")),
     Value::numeric(QStringLiteral("-1234567890.123456789"))},
    {"numeric(10,2)", Value(2.5), Value::numeric(QStringLiteral("2.50"))},
    {"date", Value(QDate(2024, 2, 29)), Value(QDate(2024, 2, 29))},
    {"timestamp", Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 123))),
     Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 123)))},
    {"timestamp", Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 500))),
     Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 500)))},
    {"timestamp", Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 50))),
     Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 50)))},
    {"bytea", Value::bytes(QByteArray("\x00\x01\xff'\\", 5)), Value::bytes(QByteArray("\x00\x01\xff'\\", 5))},
    {"boolean", Value(true), Value(true)},
};

class BindTest : public DbTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindTest, ValueComesBackAsSent)
{
    const BindCase &c = GetParam();
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT :v::%1 AS v").arg(QLatin1String(c.cast)));
    q.paramByName(QStringLiteral("V")).setValue(c.sent);
    q.open();
    EXPECT_EQ(q.field(0).value(), c.read) << q.field(0).asString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Types, BindTest, ::testing::ValuesIn(bindCases));

TEST_F(DbTest, UntypedParameterTakesItsTypeFromTheStatement)
{
    exec("CREATE TABLE t (id int4, d date); INSERT INTO t VALUES (1, '2024-01-31'), (2, '2024-02-01')");
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT id FROM t WHERE id = :id OR d = :d"));
    q.paramByName(QStringLiteral("id")).setValue(Value(2));
    q.paramByName(QStringLiteral("d")).setValue(Value(QDate(2024, 1, 31)));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(DbTest, ParameterErrorsNameTheParameter)
{
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT :given AS a, :forgotten AS b"));
    q.paramByName(QStringLiteral("given")).setValue(Value(1));
    try {
        q.paramByName(QStringLiteral("typo"));
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("'typo'"))) << e.what();
    }
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("'forgotten'"))) << e.what();
    }
    q.paramByName(QStringLiteral("forgotten")).clear(); // Null is a value
    q.open();
    EXPECT_TRUE(q.field(1).isNull());
    try {
        q.paramByName(QStringLiteral("given")).setValue(DataType::Integer, Value(QStringLiteral("12a")));
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("'given'"))) << e.what();
    }
}

TEST_F(DbTest, ParametersSurviveSqlChangesAndRestore)
{
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("SELECT :a AS a"));
    q.paramByName(QStringLiteral("a")).setValue(DataType::Numeric, Value(QStringLiteral("1.50")));
    const std::vector<SavedParam> saved = q.params().save();
    q.sql().add(QStringLiteral(", :b AS b"));
    EXPECT_EQ(q.paramByName(QStringLiteral("A")).value(), Value::numeric(QStringLiteral("1.50")));
    EXPECT_FALSE(q.paramByName(QStringLiteral("b")).isAssigned());

    q.sql().setText(QStringLiteral("SELECT :c AS c, :A AS a"));
    q.params().at(0).setValue(Value(3));
    q.paramByName(QStringLiteral("a")).setValue(Value(9));
    q.params().restore(saved);
    EXPECT_EQ(q.paramByName(QStringLiteral("a")).type(), DataType::Numeric);
    q.open();
    EXPECT_EQ(rowText(q), QStringLiteral("3|1.50"));
}

} // namespace
} // namespace tavolin::db::test
