// The participant picker as the quotation map opens it on a process of its
// own: its two lists, the search line and title sort that rewrite the
// statements, and confirming, which adds the suppliers to the map.
#include "map_process_fixture.h"

#include "framework/TDBGrid.h"
#include "framework/search_sql.h"
#include "platform/db/query.h"
#include "purchasing/participant_picker/TF_CotacaoCompraDetalheParticipante.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

using namespace tavolin;
using purchasing::ProcessoMapa;
using Picker = TF_CotacaoCompraDetalheParticipante;
using tavolin::test::control;

namespace {

// The suppliers a list holds, in its order.
QString codigos(db::Query &lista)
{
    QStringList c;
    for (lista.first(); !lista.eof(); lista.next())
        c << lista.fieldByName("Fornecedor").asString();
    lista.first();
    return c.join(' ');
}

int linhas(db::SqlLines &sql, const QString &marcador)
{
    return int(sql.lines().filter(marcador).size());
}

class Seletor : public MapaDoProcesso {
protected:
    // Process 1 asks for 5001 and 5002, of family 5 ("Sugeridos": 14, 16).
    // The map lists its materials by name: 5002 ("...4,0X16") first, 5001
    // ("...4,0X40") last.
    ProcessoMapa p = processo(1, {5001, 5002});

    // The picker the map's "Incluir Participante" opens on process 1.
    void noSeletor(std::function<void(Picker &)> passos)
    {
        peloBotao<Picker>(abre(p), "btnAdicionaFornecedor", std::move(passos));
    }

    // The quotation's materials become BRC-tracked, of type 2 ("PRODUTO QUIMICO").
    void materiaisRastreados()
    {
        executa("UPDATE norva_mat.material SET id_tipo_material_brc = 2 WHERE codigo_material IN (5001, 5002)");
    }

    // "supplier:material" of the participants' rows a contract prices.
    std::string porContrato()
    {
        return valor("SELECT string_agg(cf.codigo_fornecedor || ':' || cm.codigo_material, ' ' ORDER BY cf.ordem, "
                     "cm.codigo_material) FROM norva_mat.cotacao_compra_material cm JOIN "
                     "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) WHERE "
                     "cf.id_cotacao_compra = 9001 AND cm.id_contrato_fornecedor_item IS NOT NULL");
    }

    static TDBGrid *sugeridos(Picker &s) { return control<TDBGrid>(s, "DBGrid1"); }
    static TDBGrid *todos(Picker &s) { return control<TDBGrid>(s, "DBGrid2"); }
    static db::Query &lista(TDBGrid *grid) { return *grid->dataSet(); }

    // Searches a list from its search line: the column at that position, the operator, the text.
    static void pesquisa(Picker &s, bool todas, int coluna, const QString &operador, const QString &texto)
    {
        control<QComboBox>(s, todas ? "ComboBox3" : "ComboBox1")->setCurrentIndex(coluna);
        control<QComboBox>(s, todas ? "ComboBox4" : "ComboBox2")->setCurrentText(operador);
        control<QLineEdit>(s, todas ? "Word_Search2" : "Word_Search1")->setText(texto);
        control<QToolButton>(s, todas ? "B_PesquisaTodos" : "B_PesquisaSugerido")->click();
    }

    // A click on the title of the grid's column.
    static void titulo(TDBGrid *grid, int coluna) { emit grid->horizontalHeader()->sectionClicked(coluna); }

    // Selects the rows of these suppliers in the grid and gives it the focus.
    static void seleciona(Picker &seletor, TDBGrid *grid, std::initializer_list<int> fornecedores)
    {
        db::Query &lista = *grid->dataSet();
        std::vector<int> rows;
        for (int f : fornecedores) {
            ASSERT_TRUE(lista.locate("Fornecedor", {db::Value(f)})) << f;
            rows.push_back(lista.currentRow());
        }
        QItemSelectionModel *s = grid->selectionModel();
        s->clearSelection();
        for (int row : rows)
            s->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        seletor.activateWindow();
        grid->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(Seletor, ListsSuggestedAndOtherActiveSuppliersNotYetInTheQuotation)
{
    participantes.InsereFornecedor(p, db::Value(5001), 16);
    noSeletor([&](Picker &seletor) {
        EXPECT_EQ(seletor.windowTitle(), "Adiciona Participante na Cotação de Compra");
        EXPECT_EQ(control<QComboBox>(seletor, "ComboBox1")->currentText(), "Razão Social");
        EXPECT_EQ(control<QComboBox>(seletor, "ComboBox4")->currentText(), "Contendo");
        // 16 participates already; 18 is blocked.
        EXPECT_EQ(codigos(lista(sugeridos(seletor))), "14");
        EXPECT_EQ(codigos(lista(todos(seletor))), "12 19 11 13 17 10 15");
        // The grids show the formatted tax id under its title.
        QStringList titulos;
        for (int c = 0; c < todos(seletor)->model()->columnCount(); ++c)
            titulos << todos(seletor)->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{"Fornecedor", "Razão Social", "Nome Fantasia", "CPF/CNPJ"}));
        db::Query &outros = lista(todos(seletor));
        outros.locate("Fornecedor", {db::Value(10)});
        EXPECT_EQ(outros.fieldByName("CNPJ_FORMATADO").asString(), "11.222.333/0001-81");
    });
}

TEST_F(Seletor, SearchesRewriteTheStatementAfterTheMarkersAndKeepTheParameters)
{
    const struct {
        bool todos;
        int coluna;
        const char *operador, *texto, *esperado;
    } casos[] = {
        {false, 1, "Contendo", "uniao", "14"},
        {false, 3, "Contendo", "55.666.777/0001", "14"},
        {false, 2, "Iniciado", "global", "16"},
        {false, 1, "Contendo", "", "14 16"},
        {true, 1, "Finalizado", "ltda", "12 19 11 17 10 15"},
        {true, 1, "Iniciado", "pa", "10"},
        {true, 3, "Contendo", "99000.111", "19"},
        {true, 0, "<", "12", "11 10"},
        {true, 0, "Contendo", "1", "12 19 11 13 17 10 15"},
        {true, 2, "=", "PROTEC EPI", "15"},
        {true, 2, "<>", "PROTEC EPI", "12 19 11 13 17 10"},
    };
    noSeletor([&](Picker &seletor) {
        for (const auto &c : casos) {
            db::Query &q = lista(c.todos ? todos(seletor) : sugeridos(seletor));
            pesquisa(seletor, c.todos, c.coluna, c.operador, c.texto);
            EXPECT_EQ(codigos(q), c.esperado) << c.operador << " " << c.texto;
            EXPECT_EQ(linhas(q.sql(), framework::marcadorWhere), 1);
            EXPECT_EQ(linhas(q.sql(), framework::marcadorOrderBy), 1);
            EXPECT_EQ(q.paramByName("numero_processo").value().toInteger(), 1);
            EXPECT_EQ(q.paramByName("pParametro").value().toString(),
                      c.coluna == 3 ? purchasing::RetiraString(c.texto) : QString(c.texto).toUpper());
            EXPECT_TRUE(q.sql().text().contains(":pParametro"));
        }
    });
}

TEST_F(Seletor, ATypedCodeThatIsNoNumberIsRefusedForComparisons)
{
    noSeletor([&](Picker &seletor) {
        pesquisa(seletor, true, 0, "=", "ABC");
        // Refused: the list stays as it was.
        EXPECT_EQ(codigos(lista(todos(seletor))), "12 19 11 13 17 10 15");
    });
    EXPECT_EQ(prompts->texts(), QStringList{"Informe um número para comparar com o código do fornecedor."});
    EXPECT_THROW(purchasing::Predicado("; drop table x", ":p"), std::invalid_argument);
}

TEST_F(Seletor, TitleClickSortsByTheColumnAndKeepsTheSearch)
{
    noSeletor([&](Picker &seletor) {
        db::Query &outros = lista(todos(seletor));
        pesquisa(seletor, true, 1, "Finalizado", "LTDA");
        titulo(todos(seletor), 0);
        EXPECT_EQ(codigos(outros), "10 11 12 15 17 19");
        titulo(todos(seletor), 2);
        EXPECT_EQ(codigos(outros), "12 19 11 17 10 15");
        EXPECT_TRUE(outros.sql().text().endsWith("/* Clausula ORDER BY */\nORDER BY \"Nome Fantasia\""));
        // A search after the sort keeps it.
        pesquisa(seletor, true, 1, "Contendo", "");
        EXPECT_EQ(codigos(outros), "12 19 11 17 10 15 13");
    });
}

TEST_F(Seletor, ConfirmingAddsTheSelectionOfTheFocusedListInItsOrder)
{
    // 12 and 17 hold contracts for both materials.
    executa("INSERT INTO norva_mat.contrato_fornecedor VALUES (900, 12, 1, current_date + 5, 'C', 1, 2, 1), "
            "(901, 17, 1, current_date + 5, 'C', 1, 2, 1)");
    executa("INSERT INTO norva_mat.contrato_fornecedor_item VALUES (900, 900, 5001, 1, 0), (901, 900, 5002, 1, 0), "
            "(902, 901, 5001, 1, 0), (903, 901, 5002, 1, 0)");
    TF_CotacaoCompraDetalhe &mapa = abre(p);
    peloBotao<Picker>(mapa, "btnAdicionaFornecedor", [&](Picker &seletor) {
        // Rows chosen in "Sugeridos", then the focus went to "Todos".
        // (Each list opens on its first row, which is not chosen by that.)
        seleciona(seletor, sugeridos(seletor), {14});
        todos(seletor)->setFocus();
        QApplication::processEvents();
        seletor.B_OK->click();
        EXPECT_EQ(prompts->texts(), QStringList{"Selecione pelo menos um Fornecedor"});
        EXPECT_EQ(colunas(p), "");

        seleciona(seletor, todos(seletor), {17, 12});
        ASSERT_TRUE(todos(seletor)->hasFocus());
        seletor.B_OK->click();
        EXPECT_TRUE(seletor.confirmado());
        EXPECT_FALSE(seletor.isVisible());
    });
    // The current material row (the map's first) is the one InsereFornecedor prices by contract.
    EXPECT_EQ(porContrato(), "12:5002 17:5002");
    EXPECT_EQ(colunas(p), "12:1 17:2");
    // The map shows them.
    EXPECT_EQ(mapa.TotalFornecedores(), 2);
    EXPECT_EQ(control<QLabel>(mapa, "txtRazaoFornecedor", 2)->text(), "OFFICE WORLD");
}

TEST_F(Seletor, ARefusalStopsAtItsSupplierAndKeepsTheOnesBefore)
{
    executa("UPDATE norva_ven.entidade SET ativa = 0 WHERE id_entidade = 13");
    TF_CotacaoCompraDetalhe &mapa = abre(p);
    peloBotao<Picker>(mapa, "btnAdicionaFornecedor", [&](Picker &seletor) {
        // In list order: 12 and 19 come before 13.
        seleciona(seletor, todos(seletor), {13, 12, 19});
        seletor.B_OK->click();
        EXPECT_FALSE(seletor.confirmado());
        EXPECT_TRUE(seletor.isVisible());
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(colunas(p), "12:1 19:2");
        EXPECT_EQ(prompts->texts(), QStringList{"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar "
                                                "o Cadastro de Entidades! "});
        // The ones added are no longer offered.
        EXPECT_EQ(codigos(lista(todos(seletor))), "11 13 17 10 15");
    });
    EXPECT_EQ(mapa.TotalFornecedores(), 2);

    // With BRC, a supplier without a homologation in force is refused
    // before anything is written.
    materiaisRastreados();
    control<QToolButton>(mapa, "B_Localiza")->click();
    ASSERT_GT(mapa.itensRastreados(), 0);
    prompts->clear();
    peloBotao<Picker>(mapa, "btnAdicionaFornecedor", [&](Picker &seletor) {
        seleciona(seletor, todos(seletor), {10});
        seletor.B_OK->click();
        EXPECT_EQ(prompts->texts(),
                  QStringList{"ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."});
        seleciona(seletor, sugeridos(seletor), {14});
        seletor.B_OK->click();
        EXPECT_EQ(colunas(p), "12:1 19:2");
    });
}

TEST_F(Seletor, WithBrcTheWalkEndsOnTheLastMaterialWhichIsPriced)
{
    materiaisRastreados();
    executa("INSERT INTO norva_mat.brc_homolog_fornecedor VALUES (5, 14, current_date - 1, current_date + 9, 'V'); "
            "INSERT INTO norva_mat.brc_homolog_fornec_material VALUES (5, 5, 2)");
    // 14's contract covers both materials; the walk over the materials ends on the map's last.
    noSeletor([&](Picker &seletor) {
        seleciona(seletor, sugeridos(seletor), {14});
        seletor.B_OK->click();
        EXPECT_TRUE(seletor.confirmado());
    });
    EXPECT_EQ(porContrato(), "14:5001");
}

TEST_F(Seletor, EnterSearchesFromTheSearchLineAndConfirmsFromAGrid)
{
    noSeletor([&](Picker &seletor) {
        seletor.activateWindow();
        QLineEdit *linha = control<QLineEdit>(seletor, "Word_Search2");
        linha->setFocus();
        QTest::keyClicks(linha, "eletro");
        EXPECT_EQ(linha->text(), "ELETRO");
        QTest::keyClick(linha, Qt::Key_Return);
        EXPECT_EQ(codigos(lista(todos(seletor))), "19");
        seleciona(seletor, todos(seletor), {19});
        QTest::keyClick(todos(seletor), Qt::Key_Return);
        EXPECT_TRUE(seletor.confirmado());
    });
    EXPECT_EQ(colunas(p), "19:1");
}
