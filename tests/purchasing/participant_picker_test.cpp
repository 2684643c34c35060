// The participant picker on the demo database: its two lists, the search
// line and title sort that rewrite the statements, and confirming.
#include "map_fixture.h"

#include "framework/TDBGrid.h"
#include "framework/TF_Loading.h"
#include "framework/search_sql.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/participant_picker/TF_CotacaoCompraDetalheParticipante.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

using namespace tavolin;
using purchasing::ParticipantPickerData;
using purchasing::ProcessoMapa;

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

class Seletor : public MapaBanco {
protected:
    purchasing::ParticipantsData participantes;
    ProcessoMapa p = processo(1, {5001, 5002});
    QWidget mapa;
    TF_Loading loading;
    db::Query materiais{runtime::kDataBase};
    bool brc = false;
    QStringList inseridos;
    std::unique_ptr<TF_CotacaoCompraDetalheParticipante> seletor;

    Seletor()
    {
        materiais.sql().setText("SELECT codigo_material, 2 id_tipo_material_brc, 'PRODUTO QUIMICO' "
                                "desc_tipo_material_brc FROM norva_mat.material WHERE codigo_material IN (5001, 5002) "
                                "ORDER BY 1");
        quotation_map::MapaParaSelecao m;
        m.mapa = &mapa;
        m.loading = &loading;
        m.materiais = &materiais;
        m.exigeHomologacaoBRC = [this] { return brc; };
        m.participantes = &participantes;
        m.insereFornecedor = [this](const db::Value &material, int fornecedor) {
            inseridos << material.toString() + ":" + QString::number(fornecedor);
            participantes.InsereFornecedor(p, material, fornecedor);
        };
        m.processo = p;
        seletor = std::make_unique<TF_CotacaoCompraDetalheParticipante>(m, nullptr);
        seletor->show();
    }

    // Selects the rows of these suppliers in the grid and gives it the focus.
    void seleciona(TDBGrid *grid, std::initializer_list<int> fornecedores)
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
        seletor->activateWindow();
        grid->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(Seletor, ListsSuggestedAndOtherActiveSuppliersNotYetInTheQuotation)
{
    participantes.InsereFornecedor(p, db::Value(5001), 16);
    seletor->FormShow();
    EXPECT_EQ(seletor->windowTitle(), "Adiciona Participante na Cotação de Compra");
    EXPECT_EQ(seletor->ComboBox1->currentText(), "Razão Social");
    EXPECT_EQ(seletor->ComboBox4->currentText(), "Contendo");
    // 16 participates already; 18 is blocked.
    EXPECT_EQ(codigos(seletor->dados().sugeridos()), "14");
    EXPECT_EQ(codigos(seletor->dados().todos()), "12 19 11 13 17 10 15");
    // The grids show the formatted tax id under its title.
    QStringList titulos;
    for (int c = 0; c < seletor->DBGrid2->model()->columnCount(); ++c)
        titulos << seletor->DBGrid2->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Fornecedor", "Razão Social", "Nome Fantasia", "CPF/CNPJ"}));
    db::Query &todos = seletor->dados().todos();
    todos.locate("Fornecedor", {db::Value(10)});
    EXPECT_EQ(todos.fieldByName("CNPJ_FORMATADO").asString(), "11.222.333/0001-81");
}

TEST_F(Seletor, SearchesRewriteTheStatementAfterTheMarkersAndKeepTheParameters)
{
    ParticipantPickerData &d = seletor->dados();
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
    for (const auto &c : casos) {
        db::Query &lista = c.todos ? d.todos() : d.sugeridos();
        if (c.todos)
            d.pesquisaTodos(c.coluna, c.operador, c.texto);
        else
            d.pesquisaSugeridos(c.coluna, c.operador, c.texto);
        EXPECT_EQ(codigos(lista), c.esperado) << c.operador << " " << c.texto;
        EXPECT_EQ(linhas(lista.sql(), framework::marcadorWhere), 1);
        EXPECT_EQ(linhas(lista.sql(), framework::marcadorOrderBy), 1);
        EXPECT_EQ(lista.paramByName("numero_processo").value().toInteger(), 1);
        EXPECT_EQ(lista.paramByName("pParametro").value().toString(),
                  c.coluna == 3 ? purchasing::RetiraString(c.texto) : QString(c.texto).toUpper());
        EXPECT_TRUE(lista.sql().text().contains(":pParametro"));
    }
}

TEST_F(Seletor, ATypedCodeThatIsNoNumberIsRefusedForComparisons)
{
    EXPECT_FALSE(ui::guarded([&] { seletor->dados().pesquisaTodos(0, "=", "ABC"); }));
    EXPECT_EQ(prompts->texts(), QStringList{"Informe um número para comparar com o código do fornecedor."});
    EXPECT_THROW(purchasing::Predicado("; drop table x", ":p"), std::invalid_argument);
}

TEST_F(Seletor, TitleClickSortsByTheColumnAndKeepsTheSearch)
{
    ParticipantPickerData &d = seletor->dados();
    d.pesquisaTodos(1, "Finalizado", "LTDA");
    seletor->DBGridTitleClick(seletor->DBGrid2, 0);
    EXPECT_EQ(codigos(d.todos()), "10 11 12 15 17 19");
    seletor->DBGridTitleClick(seletor->DBGrid2, 2);
    EXPECT_EQ(codigos(d.todos()), "12 19 11 17 10 15");
    EXPECT_TRUE(d.todos().sql().text().endsWith("/* Clausula ORDER BY */\nORDER BY \"Nome Fantasia\""));
    // A search after the sort keeps it.
    d.pesquisaTodos(1, "Contendo", "");
    EXPECT_EQ(codigos(d.todos()), "12 19 11 17 10 15 13");
}

TEST_F(Seletor, ConfirmingAddsTheSelectionOfTheFocusedListInItsOrder)
{
    // Rows chosen in "Sugeridos", then the focus went to "Todos".
    // (Each list opens on its first row, which is not chosen by that.)
    seleciona(seletor->DBGrid1, {14});
    seletor->DBGrid2->setFocus();
    QApplication::processEvents();
    seletor->B_OK->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Selecione pelo menos um Fornecedor"});
    EXPECT_TRUE(inseridos.isEmpty());

    seleciona(seletor->DBGrid2, {17, 12});
    ASSERT_TRUE(seletor->DBGrid2->hasFocus());
    seletor->B_OK->click();
    EXPECT_TRUE(seletor->confirmado());
    EXPECT_FALSE(seletor->isVisible());
    // The current material row is the one InsereFornecedor prices by contract.
    EXPECT_EQ(inseridos, (QStringList{"5001:12", "5001:17"}));
    EXPECT_EQ(colunas(p), "12:1 17:2");
}

TEST_F(Seletor, ARefusalStopsAtItsSupplierAndKeepsTheOnesBefore)
{
    executa("UPDATE norva_ven.entidade SET ativa = 0 WHERE id_entidade = 13");
    // In list order: 12 and 19 come before 13.
    seleciona(seletor->DBGrid2, {13, 12, 19});
    seletor->B_OK->click();
    EXPECT_FALSE(seletor->confirmado());
    EXPECT_TRUE(seletor->isVisible());
    EXPECT_FALSE(loading.isVisible());
    EXPECT_EQ(colunas(p), "12:1 19:2");
    EXPECT_EQ(prompts->texts(), QStringList{"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                            "Cadastro de Entidades! "});
    // The ones added are no longer offered.
    EXPECT_EQ(codigos(seletor->dados().todos()), "11 13 17 10 15");

    // With BRC, a supplier without a homologation in force is refused
    // before anything is written.
    brc = true;
    prompts->clear();
    seleciona(seletor->DBGrid2, {10});
    seletor->B_OK->click();
    EXPECT_EQ(prompts->texts(),
              QStringList{"ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."});
    seleciona(seletor->DBGrid1, {14});
    seletor->B_OK->click();
    EXPECT_EQ(colunas(p), "12:1 19:2");
}

TEST_F(Seletor, WithBrcTheWalkEndsOnTheLastMaterialWhichIsPriced)
{
    brc = true;
    executa("INSERT INTO norva_mat.brc_homolog_fornecedor VALUES (5, 14, current_date - 1, current_date + 9, 'V'); "
            "INSERT INTO norva_mat.brc_homolog_fornec_material VALUES (5, 5, 2)");
    seleciona(seletor->DBGrid1, {14});
    seletor->B_OK->click();
    EXPECT_TRUE(seletor->confirmado());
    EXPECT_EQ(inseridos, QStringList{"5002:14"});
}

TEST_F(Seletor, EnterSearchesFromTheSearchLineAndConfirmsFromAGrid)
{
    seletor->activateWindow();
    seletor->Word_Search2->setFocus();
    QTest::keyClicks(seletor->Word_Search2, "eletro");
    EXPECT_EQ(seletor->Word_Search2->text(), "ELETRO");
    QTest::keyClick(seletor->Word_Search2, Qt::Key_Return);
    EXPECT_EQ(codigos(seletor->dados().todos()), "19");
    seleciona(seletor->DBGrid2, {19});
    QTest::keyClick(seletor->DBGrid2, Qt::Key_Return);
    EXPECT_TRUE(seletor->confirmado());
    EXPECT_EQ(colunas(p), "19:1");
}
