// The data-aware text, combos and check box over a cached query of the
// test's item table: what each shows as the query moves, opens and closes,
// what the user's pick writes, and binding again to another format or query.
#include "fixture.h"

#include "framework/TDBControls.h"
#include "platform/db/query.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavolin;

namespace {

// The base class is constructed first, so its session is ready when this constructor creates the
// second table. Both queries are open, on their first records, when a test begins.
class Controles : public Banco {
protected:
    db::Query itens{QStringLiteral("Data_Base")};
    db::Query grupos{QStringLiteral("Data_Base")};

    Controles()
    {
        tavolin::test::exec(session, "CREATE TABLE grupo (id integer PRIMARY KEY, descricao text)");
        tavolin::test::exec(session, "INSERT INTO grupo VALUES (1, 'Fixação'), (2, 'Vedação'), (3, 'Elétrica')");
        // Sorting by id keeps positions predictable: moveTo counts from 0, so moveTo(2) lands on
        // id 3.
        itens.sql().setText("select id, nome, valor, grupo from item order by id");
        itens.open();
        grupos.sql().setText("select id, descricao from grupo order by id");
        grupos.open();
    }

    // The texts of a combo's items, with its current one in brackets.
    static QString itens_(const QComboBox &c)
    {
        // With no current item the index is -1 and no text gets brackets, which is how the tests
        // see an empty selection.
        QStringList t;
        for (int i = 0; i < c.count(); ++i)
            t << (i == c.currentIndex() ? "[" + c.itemText(i) + "]" : c.itemText(i));
        return t.join(',');
    }
    // True for a changed existing record only; a query in Insert state gives false.
    bool emEdicao() const { return itens.state() == db::Query::State::Edit; }
};

TEST_F(Controles, TextFollowsTheCurrentRecordAndIsEmptyWithoutOne)
{
    TDBText texto;
    texto.setDataField(itens, "nome");
    // Records are numbered from 1 here and moved to by number minus one. The closed case comes
    // last because the moves before it need an open query.
    const struct {
        int registro; // 0: the query closed
        const char *mostrado;
    } casos[] = {{1, "Parafuso"}, {3, "O'BRIEN"}, {5, ""}, {2, "Porca"}, {0, ""}};
    for (const auto &c : casos) {
        if (c.registro == 0)
            itens.close();
        else
            itens.moveTo(c.registro - 1);
        EXPECT_EQ(texto.text(), c.mostrado) << "record " << c.registro;
    }
}

TEST_F(Controles, BindingAgainShowsTheNewFormatOrTheOtherQuery)
{
    TDBText texto;
    itens.moveTo(2);
    db::Field &valor = itens.fieldByName("valor");
    valor.setDisplayFormat(2, true);
    texto.setDataField(itens, "valor");
    EXPECT_EQ(texto.text(), "100,00");
    // The new format is set on the same field and the control is bound again: two decimals show
    // 100,00 and none show 100.
    valor.setDisplayFormat(0, true);
    texto.setDataField(itens, "valor");
    EXPECT_EQ(texto.text(), "100");

    texto.setDataField(grupos, "descricao");
    EXPECT_EQ(texto.text(), "Fixação");
    // Moving the first query after the rebind shows that the old link was dropped and not merely
    // joined by a second one.
    itens.next();
    EXPECT_EQ(texto.text(), "Fixação") << "the first query no longer moves the text";
    grupos.next();
    EXPECT_EQ(texto.text(), "Vedação");
}

TEST_F(Controles, LookupListsTheListAndStoresTheKeyOfThePick)
{
    TDBLookupComboBox combo;
    combo.setListSource(grupos, "id", "descricao");
    combo.setDataField(itens, "grupo");
    EXPECT_EQ(itens_(combo), "[Fixação],Vedação,Elétrica");
    itens.moveTo(2);
    EXPECT_EQ(itens_(combo), "Fixação,[Vedação],Elétrica");

    // Down moves from the second item to the third, and the field receives that row's key, 3, not
    // its description.
    QTest::keyClick(&combo, Qt::Key_Down); // the user picks "Elétrica"
    EXPECT_TRUE(emEdicao());
    EXPECT_EQ(itens.fieldByName("grupo").asString(), "3");
    EXPECT_EQ(itens.fieldByName("id").asString(), "3") << "the pick writes to the current record";

    // Drops the unsaved pick before moving, so the edit does not follow the query to another
    // record.
    itens.cancel();
    itens.moveTo(0);
    EXPECT_EQ(itens_(combo), "[Fixação],Vedação,Elétrica");
    itens.edit();
    itens.fieldByName("grupo").setValue(db::Value());
    EXPECT_EQ(itens_(combo), "Fixação,Vedação,Elétrica") << "no key, no item";
    itens.cancel();

    // Closing the list query empties the combo. When it reopens without id 1, the current record
    // still holds key 1, so the items are listed but none is selected.
    grupos.close();
    EXPECT_EQ(combo.count(), 0);
    grupos.sql().setText("select id, descricao from grupo where id > 1 order by id");
    grupos.open();
    EXPECT_EQ(itens_(combo), "Vedação,Elétrica") << "the row's key 1 is no longer listed";
}

TEST_F(Controles, ComboOfValuesShowsAndWritesTheFieldsText)
{
    TDBComboBox combo;
    combo.addItems({"Parafuso", "Porca", "O'BRIEN"});
    combo.setDataField(itens, "nome");
    EXPECT_EQ(itens_(combo), "[Parafuso],Porca,O'BRIEN");
    itens.moveTo(3);
    EXPECT_EQ(itens_(combo), "Parafuso,Porca,O'BRIEN") << "arruela is none of the items";

    // With no item selected, Down picks the first one, and its text goes to record 4, where the
    // query stands.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(itens.fieldByName("nome").asString(), "Parafuso");
    EXPECT_EQ(itens.fieldByName("id").asString(), "4");
}

// Picking what the field already holds is no change: the query stays as it
// was, so no save is asked for.
TEST_F(Controles, PickingTheShownValueLeavesTheQueryBrowsing)
{
    TDBComboBox combo;
    combo.addItems({"Parafuso", "Porca"});
    combo.setDataField(itens, "nome");
    // Emitting activated stands in for a user's pick. Item 0 equals the name in the first record,
    // so nothing is written; item 1 differs and starts an edit.
    combo.activated(0);
    EXPECT_FALSE(emEdicao());
    combo.activated(1);
    EXPECT_TRUE(emEdicao());
}

TEST_F(Controles, CheckBoxTellsItToggledWhenTheRecordChangesIt)
{
    TDBCheckBox caixa(QStringLiteral("Grupo 1"));
    caixa.setDataField(itens, "grupo");
    // Created after the binding, so the check mark set by setDataField is not counted and the
    // single signal comes from the move.
    QSignalSpy mudancas(&caixa, &QCheckBox::toggled);
    EXPECT_TRUE(caixa.isChecked());
    itens.moveTo(2);
    EXPECT_FALSE(caixa.isChecked());
    EXPECT_EQ(mudancas.count(), 1);

    // The current record holds group 2 and shows unchecked; the click checks the box and writes 1
    // to the field.
    caixa.click();
    EXPECT_EQ(itens.fieldByName("grupo").asString(), "1");

    itens.cancel();
    itens.close();
    caixa.click(); // nothing to write to
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
