// The quotation map's materials statement on the real server: 0, 1 and 3
// participants, two currencies, lowest values and percentages, winners,
// requested quantities and the last purchase.
#include "db_fixture.h"
#include "purchasing/quotation_map/data/materials_statement.h"

using namespace tavolin::db;
using quotation_map::materialsStatement;

namespace {

std::string fixture()
{
    return tavolin::test::readFile(TAVOLIN_PURCHASING_FIXTURE);
}

// Process 2026/1 opened on 2026-03-02: material 101 asked for twice (10 and
// 5), 102, 104 (BRC-tracked) and 105 in boxes of 10. Participants: column 1
// in reais (ENCERRADA empty), column 2 in dollars and closed, column 3 in
// reais and open, which has no item row for 104. The dollar is worth 5.1234
// on 2026-03-01; the value of 2026-03-05 comes after the opening and must
// not count. Process 2026/2 has requisitions and no participant; process
// 2026/3 one participant quoting in dollars.
const char *const kQuotations = R"(
INSERT INTO norva_fin.indice_valor VALUES (2, DATE '2026-03-01', 5.1234), (2, DATE '2026-03-05', 9);
INSERT INTO norva_mat.brc_tipo_material VALUES (1, 'EMBALAGEM PRIMARIA');
UPDATE norva_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material = 104;
SELECT teste.processo(1);
SELECT teste.requisicao(1, 101, 10);
SELECT teste.requisicao(1, 101, 5);
SELECT teste.requisicao(1, 102, 20);
SELECT teste.requisicao(1, 104, 7);
SELECT teste.requisicao(1, 105, 30, 'CX');
SELECT teste.participante(1, 10, 1);
SELECT teste.participante(1, 11, 2);
SELECT teste.participante(1, 12, 1);
UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra_fornecedor = teste.id_participante(1, 11);
UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 0 WHERE id_cotacao_compra_fornecedor = teste.id_participante(1, 12);
DELETE FROM norva_mat.cotacao_compra_material
 WHERE id_cotacao_compra_fornecedor = teste.id_participante(1, 12) AND codigo_material = 104;
UPDATE norva_mat.cotacao_compra_material cm
   SET valor_total = p.total, vencedor = p.vencedor, marca = p.marca
  FROM (VALUES (10, 101, 100.00, 0, 'ACME'), (12, 101, 80.00, 1, NULL),
               (10, 102, 100.00, 1, NULL), (11, 102, 30.00, 1, NULL), (12, 102, 120.00, 0, NULL))
       AS p (fornecedor, material, total, vencedor, marca)
 WHERE cm.id_cotacao_compra_fornecedor = teste.id_participante(1, p.fornecedor)
   AND cm.codigo_material = p.material;

SELECT teste.processo(2);
SELECT teste.requisicao(2, 101, 10);
SELECT teste.requisicao(2, 101, 5);
SELECT teste.requisicao(2, 102, 20);

SELECT teste.processo(3);
SELECT teste.requisicao(3, 101, 4);
SELECT teste.requisicao(3, 102, 6);
SELECT teste.participante(3, 11, 2);
UPDATE norva_mat.cotacao_compra_material SET valor_total = 40
 WHERE id_cotacao_compra_fornecedor = teste.id_participante(3, 11) AND codigo_material = 101;

-- Invoices: 101 last bought from participant 11 (two invoices on the same
-- day: the higher number counts; it holds 101 twice); 102 last bought from
-- supplier 14, who does not take part.
INSERT INTO norva_mat.nota_entrada VALUES
  (1, 501, 1, 10, DATE '2026-02-09', DATE '2026-02-10'),
  (2, 502, 1, 11, DATE '2026-02-09', DATE '2026-02-10'),
  (3, 503, 1, 10, DATE '2026-01-04', DATE '2026-01-05'),
  (4, 504, 1, 14, DATE '2026-01-31', DATE '2026-02-01');
INSERT INTO norva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                    codigo_unidade_medida, quantidade, valor_unitario, valor_total) VALUES
  (1, 1, 101, 'UN', 4, 2.5, 10), (2, 2, 101, 'UN', 2, 4.5, 9), (3, 2, 101, 'UN', 1, 5, 5),
  (4, 3, 102, 'UN', 1, 3, 3), (5, 4, 102, 'UN', 1, 7, 7);
)";

class MaterialsStatement : public test::QueryTest {
protected:
    void SetUp() override
    {
        exec(fixture());
        exec(kQuotations);
    }

    void open(int processo, int participants, const char *converter = "S")
    {
        q.sql().setText(materialsStatement(participants));
        q.paramByName("ano_processo").setValue(2026);
        q.paramByName("numero_processo").setValue(processo);
        if (participants > 0) {
            q.paramByName("data_base").setValue(QDate(2026, 3, 2));
            q.paramByName("converter").setValue(QString::fromLatin1(converter));
        }
        q.open();
    }

    void at(int material) { ASSERT_TRUE(q.locate("CODIGO_MATERIAL", {Value(material)})) << material; }
    QString text(const char *field) { return q.fieldByName(field).asString(); }
    double number(const char *field) { return q.fieldByName(field).asFloat(); }
    bool isNull(const char *field) { return q.fieldByName(field).isNull(); }
};

} // namespace

TEST_F(MaterialsStatement, WithoutParticipantsOneRowPerMaterialWithTheFixedFieldsOnly)
{
    open(2, 0);
    QStringList names;
    for (int i = 0; i < q.params().count(); ++i)
        names << q.params().at(i).name();
    EXPECT_EQ(names, (QStringList{"ano_processo", "numero_processo"}));
    EXPECT_EQ(q.fieldCount(), 16);
    ASSERT_EQ(q.recordCount(), 2);
    at(101);
    EXPECT_EQ(text("NOME_MATERIAL"), "MATERIAL 101");
    EXPECT_DOUBLE_EQ(number("QUANTIDADE_SOLICITACAO"), 15);
    EXPECT_EQ(text("CODIGO_UNIDADE_MEDIDA"), "UN");
    EXPECT_EQ(text("VENCEDOR"), "0");
    EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), 0);
    EXPECT_DOUBLE_EQ(number("TOTAL_MENOR_VALOR"), 0);
    // Nobody takes part, so no purchase is anybody's last one here.
    EXPECT_TRUE(isNull("FORNECEDOR_ULTIMA_COMPRA"));
}

TEST_F(MaterialsStatement, OneParticipantInOneCurrencyKeepsItsTotals)
{
    open(3, 1, "N");
    ASSERT_EQ(q.recordCount(), 2);
    at(101);
    EXPECT_DOUBLE_EQ(number("VALOR_TOTAL_1"), 40);
    EXPECT_DOUBLE_EQ(number("VALOR_TOTAL_CONVERTIDO_1"), 40);
    EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), 40);
    EXPECT_DOUBLE_EQ(number("PERCENTUAL_MENOR_VALOR_1"), 0);
    at(102);
    EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), 0);
    EXPECT_TRUE(isNull("PERCENTUAL_MENOR_VALOR_1")); // not priced
    EXPECT_DOUBLE_EQ(number("TOTAL_MENOR_VALOR"), 40);
    EXPECT_EQ(text("ENCERRADA_1"), "0"); // an empty ENCERRADA is an open participant
    EXPECT_EQ(text("TIPO_IMPOSTO_1"), "%");
}

TEST_F(MaterialsStatement, ThreeParticipantsInTwoCurrencies)
{
    open(1, 3);
    ASSERT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldCount(), 16 + 3 * 18);

    // Lowest non-zero converted total, and how far each lies above it.
    const struct {
        int material;
        double menor;
        double convertido[3];
        const char *percentual[3]; // "" for NULL
    } rows[] = {
        {101, 80, {100, 0, 80}, {"25", "", "0"}},
        {102, 100, {100, 153.70, 120}, {"0", "53.7", "20"}}, // 30 dollars at 5.1234, rounded
        {104, 0, {0, 0, 0}, {"", "", ""}},                   // nobody priced it; column 3 has no item row at all
    };
    for (const auto &r : rows) {
        at(r.material);
        EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), r.menor) << r.material;
        for (int n = 1; n <= 3; ++n) {
            const QByteArray total = "VALOR_TOTAL_CONVERTIDO_" + QByteArray::number(n);
            const QByteArray pct = "PERCENTUAL_MENOR_VALOR_" + QByteArray::number(n);
            EXPECT_DOUBLE_EQ(number(total), r.convertido[n - 1]) << r.material << " column " << n;
            if (*r.percentual[n - 1])
                EXPECT_DOUBLE_EQ(number(pct), QByteArray(r.percentual[n - 1]).toDouble())
                    << r.material << " column " << n;
            else
                EXPECT_TRUE(isNull(pct)) << r.material << " column " << n;
        }
    }
    EXPECT_DOUBLE_EQ(number("TOTAL_MENOR_VALOR"), 180);

    // The item totals stay in their own currency.
    at(102);
    EXPECT_DOUBLE_EQ(number("VALOR_TOTAL_2"), 30);
}

TEST_F(MaterialsStatement, OneCurrencyComparesTheTotalsAsTyped)
{
    open(1, 3, "N");
    at(102);
    EXPECT_DOUBLE_EQ(number("VALOR_TOTAL_CONVERTIDO_2"), 30);
    EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), 30);
    EXPECT_NEAR(number("PERCENTUAL_MENOR_VALOR_3"), 300, 1e-9);
}

TEST_F(MaterialsStatement, WinnersClosedParticipantsAndMissingItemRows)
{
    open(1, 3);
    at(101);
    EXPECT_EQ(text("VENCEDOR"), "3");
    EXPECT_EQ(text("VENCEDOR_3"), "1");
    EXPECT_EQ(text("VENCEDOR_1"), "0");
    EXPECT_EQ(text("MARCA_1"), "ACME");
    at(102); // two winners: the higher column
    EXPECT_EQ(text("VENCEDOR"), "2");
    EXPECT_EQ(text("VENCEDOR_1"), "1");
    at(105);
    EXPECT_EQ(text("VENCEDOR"), "0");

    // Closed flags per column; 0 for an empty ENCERRADA.
    at(102);
    EXPECT_EQ(text("ENCERRADA_1"), "0");
    EXPECT_EQ(text("ENCERRADA_2"), "1");
    EXPECT_EQ(text("ENCERRADA_3"), "0");

    // Column 3 has no item row for 104: empty unit, type and closed flag, zeros elsewhere.
    at(104);
    EXPECT_TRUE(isNull("UNIDADE_COMPRA_3"));
    EXPECT_TRUE(isNull("TIPO_IMPOSTO_3"));
    EXPECT_TRUE(isNull("ENCERRADA_3"));
    for (const char *f : {"QUANTIDADE_3", "QUANTIDADE_COMPRA_3", "VALOR_UNITARIO_3", "VALOR_TOTAL_3", "VENCEDOR_3"})
        EXPECT_DOUBLE_EQ(number(f), 0) << f;
    EXPECT_EQ(text("UNIDADE_COMPRA_1"), "UN");
}

TEST_F(MaterialsStatement, RequestedQuantitiesBrcAndUnits)
{
    open(1, 3);
    at(101); // two requisitions, one row
    EXPECT_DOUBLE_EQ(number("QUANTIDADE_SOLICITACAO"), 15);
    EXPECT_DOUBLE_EQ(number("QTDE_CONVERTIDA_SOLICITACAO"), 15);
    EXPECT_DOUBLE_EQ(number("QUANTIDADE_1"), 15);
    at(105); // quoted in boxes of 10
    EXPECT_EQ(text("CODIGO_UNIDADE_MEDIDA"), "CX");
    EXPECT_DOUBLE_EQ(number("QUANTIDADE_SOLICITACAO"), 30);
    EXPECT_DOUBLE_EQ(number("QTDE_CONVERTIDA_SOLICITACAO"), 3);
    EXPECT_TRUE(isNull("ID_TIPO_MATERIAL_BRC"));
    EXPECT_EQ(text("ITENS_BRC_RASTREADO"), "1");
    at(104);
    EXPECT_EQ(text("ID_TIPO_MATERIAL_BRC"), "1");
    EXPECT_EQ(text("DESC_TIPO_MATERIAL_BRC"), "EMBALAGEM PRIMARIA");
    // Ordered by name.
    q.first();
    EXPECT_EQ(text("CODIGO_MATERIAL"), "101");
    q.last();
    EXPECT_EQ(text("CODIGO_MATERIAL"), "105");
}

TEST_F(MaterialsStatement, LastPurchaseOnlyWhenItCameFromAParticipant)
{
    open(1, 3);
    at(101);
    EXPECT_EQ(text("FORNECEDOR_ULTIMA_COMPRA"), "FORNECEDOR 11");
    EXPECT_DOUBLE_EQ(number("VALOR_ULTIMA_COMPRA"), 5);
    EXPECT_EQ(q.fieldByName("DATA_ULTIMA_COMPRA").asDate(), QDate(2026, 2, 10));
    // Two items of the invoice do not count the requisitions twice.
    EXPECT_DOUBLE_EQ(number("QUANTIDADE_SOLICITACAO"), 15);
    at(102); // the latest came from supplier 14, who does not take part
    EXPECT_TRUE(isNull("FORNECEDOR_ULTIMA_COMPRA"));
    EXPECT_TRUE(isNull("VALOR_ULTIMA_COMPRA"));
    EXPECT_TRUE(isNull("DATA_ULTIMA_COMPRA"));
}

// The statement built for fewer columns than the quotation has (a participant
// was added since): column 3's item rows show nowhere, but they still make
// the other columns' missing values 0 rather than empty; its winner and total
// count for neither the row's winner nor its lowest value. A material nobody
// has an item row for shows empty participant fields.
TEST_F(MaterialsStatement, ColumnsBeyondTheStatementAndMaterialsWithoutItemRows)
{
    exec("DELETE FROM norva_mat.cotacao_compra_material"
         " WHERE codigo_material = 105 AND id_cotacao_compra_fornecedor IN"
         "       (teste.id_participante(1, 10), teste.id_participante(1, 11));"
         "UPDATE norva_mat.cotacao_compra_material SET valor_total = 50, vencedor = 1"
         " WHERE codigo_material = 105 AND id_cotacao_compra_fornecedor = teste.id_participante(1, 12);"
         "DELETE FROM norva_mat.cotacao_compra_material WHERE codigo_material = 104;");
    open(1, 2);
    ASSERT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldCount(), 16 + 2 * 18);
    at(105);
    EXPECT_EQ(text("VENCEDOR"), "0");
    EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), 0);
    for (const char *f : {"VALOR_TOTAL_1", "VALOR_TOTAL_CONVERTIDO_2", "VENCEDOR_1", "QUANTIDADE_2"}) {
        EXPECT_FALSE(isNull(f)) << f;
        EXPECT_DOUBLE_EQ(number(f), 0) << f;
    }
    EXPECT_TRUE(isNull("UNIDADE_COMPRA_1"));
    EXPECT_TRUE(isNull("ENCERRADA_2"));
    EXPECT_TRUE(isNull("PERCENTUAL_MENOR_VALOR_1"));
    at(104);
    EXPECT_EQ(text("VENCEDOR"), "0");
    EXPECT_DOUBLE_EQ(number("MENOR_VALOR"), 0);
    for (const char *f : {"VALOR_TOTAL_1", "VENCEDOR_2", "UNIDADE_COMPRA_1", "ENCERRADA_1", "ROW_VERSION_2"})
        EXPECT_TRUE(isNull(f)) << f;
    // 101: 100 and 0 in columns 1 and 2 (column 3's 80 is not shown); 102: 100 and 153.70.
    EXPECT_DOUBLE_EQ(number("TOTAL_MENOR_VALOR"), 200);
}
