// The quotation map's looks and locks, and the materials model that carries
// them to every grid.
#include "db_fixture.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_common/map_styles.h"

#include <QBrush>
#include <QFont>

using namespace quotation_map;
using tavolin::db::Value;

TEST(MapStyles, OddColumnsBlueEvenOnesYellow)
{
    EXPECT_EQ(panelColour(1), QColor(215, 255, 255));
    EXPECT_EQ(panelColour(2), QColor(255, 255, 206));
    EXPECT_EQ(panelColour(7), panelColour(1));
    EXPECT_EQ(headerColour(3), QColor(0, 255, 255));
    EXPECT_EQ(headerColour(4), QColor(255, 255, 0));
}

TEST(MapStyles, WinnerCellsByTheCompanyRule)
{
    const struct {
        int n;
        bool several;
        Value own, row;
        bool strong;
    } cases[] = {
        // One winner per row: only the column the row names.
        {2, false, Value(1), Value(2), true},
        {1, false, Value(1), Value(2), false}, // its own flag does not count
        {3, false, Value(0), Value(0), false},
        {1, false, Value(), Value(), false},
        // Several winners: each participant's own flag.
        {1, true, Value(1), Value(2), true},
        {2, true, Value(1), Value(2), true},
        {2, true, Value(0), Value(2), false},
    };
    for (const auto &c : cases) {
        const CellStyle s = cxGridForStylesGetContentStyle(c.n, c.several, c.own, c.row);
        EXPECT_EQ(s.bold, c.strong) << c.n << (c.several ? " several" : " one");
        if (c.strong) {
            EXPECT_EQ(s.background, c.n % 2 ? QColor(0, 255, 255) : QColor(255, 255, 0x80));
            EXPECT_EQ(s.text, QColor(Qt::blue));
        } else {
            EXPECT_EQ(s.background, panelColour(c.n));
            EXPECT_FALSE(s.text.isValid());
        }
    }
}

TEST(MapStyles, PricesOpenOnlyForAnOpenParticipantWithItsItemRow)
{
    EXPECT_TRUE(participantOpen(Value(0)));
    EXPECT_FALSE(participantOpen(Value(1)));
    EXPECT_FALSE(participantOpen(Value())); // no item row for the material
}

TEST(MapStyles, NamesOfAColumnsParts)
{
    EXPECT_EQ(SufixoNomeComponente("Q_Fornecedor_12"), "_12");
    EXPECT_EQ(SufixoNomeComponente("btnEncerrarCotacao_3"), "_3");
    EXPECT_EQ(SufixoNomeComponente("Painel"), "Painel");
    EXPECT_EQ(columnNumber("VALOR_TOTAL_12"), 12);
    EXPECT_EQ(columnNumber("cxGridFor_3VALOR_UNITARIO_3"), 3);
    EXPECT_EQ(columnNumber("CODIGO_MATERIAL"), 0);
    EXPECT_EQ(columnNumber("VENCEDOR"), 0);
}

namespace {

using MaterialsModelTest = tavolin::db::test::QueryTest;

} // namespace

TEST_F(MaterialsModelTest, ParticipantCellsCarryTheirColumnsStyle)
{
    q.sql().setText("select 'A' nome_material, 2 vencedor, 0 vencedor_1, 10.5 valor_total_1,"
                    " 1 vencedor_2, 9.5 valor_total_2 union all"
                    " select 'B', 0, 1, 3, 0, 4");
    q.open();
    MaterialsModel m(q);
    ASSERT_EQ(m.column("valor_total_2"), 5);
    EXPECT_EQ(m.column("NADA"), -1);
    const auto cell = [&](int row, const char *field, int role) { return m.data(m.index(row, m.column(field)), role); };

    EXPECT_FALSE(cell(0, "NOME_MATERIAL", Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(0, "VALOR_TOTAL_1", Qt::BackgroundRole).value<QBrush>().color(), panelColour(1));
    EXPECT_TRUE(cell(0, "VALOR_TOTAL_2", Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell(0, "VALOR_TOTAL_2", Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    // Row B has no winner column; its flag for column 1 counts only with several winners.
    EXPECT_FALSE(cell(1, "VALOR_TOTAL_1", Qt::FontRole).isValid());
    m.setSeveralWinners(true);
    EXPECT_TRUE(cell(1, "VALOR_TOTAL_1", Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell(1, "VALOR_TOTAL_1", Qt::DisplayRole).toString(), "3");

    // A field made read-only is read-only in every grid over the model.
    EXPECT_TRUE(m.flags(m.index(0, m.column("VALOR_TOTAL_1"))) & Qt::ItemIsEditable);
    q.fieldByName("VALOR_TOTAL_1").setReadOnly(true);
    EXPECT_FALSE(m.flags(m.index(0, m.column("VALOR_TOTAL_1"))) & Qt::ItemIsEditable);
}
