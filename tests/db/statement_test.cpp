#include "db_fixture.h"
#include "platform/db/statement.h"

namespace tavolin::db::test {
namespace {

const QString kDb = QStringLiteral("Data_Base");

class StatementTest : public DbTest {
protected:
    void SetUp() override
    {
        exec("CREATE TABLE item (id int PRIMARY KEY, nome text);"
             "INSERT INTO item VALUES (1, 'parafuso'), (2, 'porca'), (3, 'arruela');"
             "CREATE SEQUENCE seq;");
    }
};

// What the first row reads, by field and by position, with the values bound
// as parameters: a text that looks like SQL is only a value.
TEST_F(StatementTest, ReadsTheFirstRowOrNull)
{
    const struct {
        const char *caso;
        int id;
        QString nome;
        Value esperado;
    } casos[] = {
        {"a row", 2, QString(), Value(QStringLiteral("porca"))},
        {"no row", 9, QString(), Value()},
        {"quoted text stays a value", 1, QStringLiteral("x' OR '1'='1"), Value()},
        {"matching text", 3, QStringLiteral("arruela"), Value(QStringLiteral("arruela"))},
    };
    for (const auto &c : casos) {
        const QString sql = c.nome.isNull() ? QStringLiteral("SELECT nome FROM item WHERE id = :id")
                                            : QStringLiteral("SELECT nome FROM item WHERE id = :id AND nome = :nome");
        Statement porCampo(kDb, sql, {{"id", Value(c.id)}});
        Statement porPosicao(kDb, sql, {{"id", Value(c.id)}});
        if (!c.nome.isNull()) {
            porCampo->paramByName(QStringLiteral("nome")).setValue(Value(c.nome));
            porPosicao->paramByName(QStringLiteral("nome")).setValue(Value(c.nome));
        }
        EXPECT_EQ(porCampo.value(QStringLiteral("nome")), c.esperado) << c.caso;
        EXPECT_EQ(porPosicao.first(), c.esperado) << c.caso;
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM item"), "3");
}

// Reading runs the statement once; open() runs it again.
TEST_F(StatementTest, RunsOnceUntilOpenedAgain)
{
    Statement s(kDb, QStringLiteral("SELECT nextval('seq') AS n"));
    EXPECT_EQ(s.value(QStringLiteral("n")).toInteger(), 1);
    EXPECT_EQ(s.first().toInteger(), 1);
    EXPECT_TRUE(s.open());
    EXPECT_EQ(s.first().toInteger(), 2);
}

TEST_F(StatementTest, ExecGivesTheRowsChanged)
{
    Statement apaga(kDb, QStringLiteral("DELETE FROM item WHERE id >= :de"), {{"de", Value(2)}});
    EXPECT_EQ(apaga.exec(), 2);
    EXPECT_EQ(scalar("SELECT string_agg(nome, ',') FROM item"), "parafuso");
}

} // namespace
} // namespace tavolin::db::test
