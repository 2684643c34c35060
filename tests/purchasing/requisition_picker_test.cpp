// The requisition picker as the quotation map's "Incluir Solicitação" opens
// it on a process of its own: its refusals, the BRC rules, contract
// suppliers joining the map, the filter, and a walk that fails half-way.
#include "map_process_fixture.h"

#include "../framework2/modal.h"
#include "framework/TDBGrid.h"
#include "framework/TF_FiltroGlobal.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/requisition_picker/RequisitionPicker.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <stdexcept>

using namespace tavolin;
using purchasing::ProcessoMapa;
using Picker = TF_CotacaoCompraDetalheSolicitacao;

namespace {

class Seletor : public MapaDoProcesso {
protected:
    QStringList erros; // errors that would reach the error form
    test::ExceptionHandlerScope handler{[this](std::exception_ptr e) { erros << ui::exceptionText(e); }};

    // The picker the map's "Incluir Solicitação" opens on the process.
    void noSeletor(const ProcessoMapa &p, std::function<void(Picker &)> passos)
    {
        peloBotao<Picker>(abre(p), "b_AdicionaSolicitacao", std::move(passos));
    }

    // The company follows the BRC standard or not.
    void normativaBrc(bool usa)
    {
        executa("UPDATE norva_mat.parametro_materiais SET utiliza_normativa_brc = " + std::to_string(usa ? 1 : 0) +
                " WHERE codigo_empresa = 1");
    }

    // The lists: families and groups (DBGrid3), and their pending requisitions (DBGrid1).
    static TDBGrid *solicitacoes(Picker &s) { return test::control<TDBGrid>(s, "DBGrid1"); }
    static db::Query &familias(Picker &s) { return dados(test::control<TDBGrid>(s, "DBGrid3")); }
    static db::Query &pendentes(Picker &s) { return dados(solicitacoes(s)); }
    // A grid the picker lacks fails the test (gtest reports the exception)
    // rather than crashing the program.
    static db::Query &dados(TDBGrid *grid)
    {
        if (!grid->dataSet())
            throw std::runtime_error("the picker's grid has no dataset");
        return *grid->dataSet();
    }

    // Stands on the family and group; false when the list has none.
    static bool familia(Picker &s, int codigo, int grupo)
    {
        return familias(s).locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(codigo), db::Value(grupo)});
    }

    // Selects the requisitions of these materials in the picker's list and adds them.
    static void adiciona(Picker &s, int codigo, int grupo, std::initializer_list<int> materiais)
    {
        ASSERT_TRUE(familia(s, codigo, grupo));
        TDBGrid *grid = solicitacoes(s);
        grid->clearSelection();
        for (int m : materiais) {
            ASSERT_TRUE(pendentes(s).locate("CODIGO_MATERIAL", {db::Value(m)})) << m;
            grid->selectionModel()->select(grid->model()->index(pendentes(s).currentRow(), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        ui::guarded([&] { s.B_OKClick(); });
    }

    // Runs passos in the filter dialog "&Filtro" opens.
    static void noFiltro(Picker &s, std::function<void(TF_FiltroGlobal &)> passos)
    {
        noModal([passos = std::move(passos)](QDialog *d) {
            auto *filtro = dynamic_cast<TF_FiltroGlobal *>(d);
            ASSERT_NE(filtro, nullptr);
            passos(*filtro);
        });
        test::control<QToolButton>(s, "B_Filtro")->click();
    }
};

} // namespace

TEST_F(Seletor, NothingSelectedIsRefusedAndPriorityRequisitionsAreRed)
{
    noSeletor(processo(1, {5001}), [&](Picker &s) {
        EXPECT_EQ(s.windowTitle(), "Adiciona Solicitação na Cotação de Compra");
        EXPECT_EQ(s.B_OK->text(), "&Adicionar");
        auto *empresa = test::control<QComboBox>(s, "DBLookupComboBox1");
        EXPECT_EQ(empresa->currentData().toString(), "1");
        EXPECT_EQ(empresa->count(), 3); // "(0) <Todas>" and the two companies
        solicitacoes(s)->clearSelection();
        ui::guarded([&] { s.B_OKClick(); });
        EXPECT_EQ(mensagens(), QStringList{"Selecione pelo menos uma Solicitação"});
        EXPECT_FALSE(overlayShown());

        ASSERT_TRUE(familia(s, 3, 3));
        ASSERT_TRUE(pendentes(s).locate("CODIGO_MATERIAL", {db::Value(3010)}));
        EXPECT_EQ(s.corDaLinha(pendentes(s).currentRow()), QColor(Qt::red));
        ASSERT_TRUE(familia(s, 4, 1));
        EXPECT_FALSE(s.corDaLinha(0).isValid());
    });
}

// With the BRC standard a quotation is all tracked or all untracked, and a
// tracked material needs every participant homologated for its type.
// Materials of family 2, group 1 are tracked (type 2); 5001 is not. Supplier
// 11's homologation 1 in force covers type 2, 10's homologation 2 ended.
TEST_F(Seletor, TheBrcRules)
{
    // Supplier 12's homologation in force covers no material type.
    executa("INSERT INTO norva_mat.brc_homolog_fornecedor VALUES (3, 12, current_date - 10, current_date + 10, 'V')");
    const QString naoRastreado = "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                                 "rastreado. Por favor verifique.";
    const QString rastreado = "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                              "rastreado. Por favor verifique.";
    const QString naoVigente = "ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com "
                               "homologação BRC não vigente . Por favor verifique.";
    const QString tipo = "ATENÇÃO! O Tipo de Material 2 - PRODUTO QUIMICO não está homologado para o fornecedor 12 "
                         "- ELETRICA FORTALEZA MATERIAIS ELETRICOS LTDA. Por favor verifique.";
    const struct {
        bool brc;
        int itens; // the map's count of tracked materials
        int familia, grupo, material;
        std::vector<int> homologacoes;        // of each participant column, as the map reads them
        std::initializer_list<int> materiais; // of the process
        std::initializer_list<int> fornecedores;
        QString recusa; // "" when it is added
    } casos[] = {
        {true, 1, 1, 2, 1008, {}, {2002}, {}, naoRastreado},
        {true, 0, 2, 1, 2001, {}, {5001}, {}, rastreado},
        {true, -1, 2, 1, 2001, {1, 0}, {}, {11, 10}, naoVigente},
        {true, 1, 2, 1, 2001, {1, 3}, {2002}, {11, 12}, tipo},
        {true, 1, 2, 1, 2001, {1}, {2002}, {11}, ""},
        {false, -1, 1, 2, 1008, {0}, {2002}, {10}, ""},
    };
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.material);
        normativaBrc(c.brc);
        prompts->clear();
        const ProcessoMapa p = processo(++numero, c.materiais, c.fornecedores);
        TF_CotacaoCompraDetalhe &mapa = abre(p);
        EXPECT_EQ(mapa.itensRastreados(), c.itens);
        ASSERT_EQ(mapa.TotalFornecedores(), int(c.homologacoes.size()));
        for (int n = 1; n <= mapa.TotalFornecedores(); ++n)
            EXPECT_EQ(mapa.homologacaoBRC(n), c.homologacoes[size_t(n - 1)]) << n;
        peloBotao<Picker>(mapa, "b_AdicionaSolicitacao", [&](Picker &s) {
            adiciona(s, c.familia, c.grupo, {c.material});
            EXPECT_FALSE(overlayShown());
        });
        const std::string vinculada = valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE ano_processo = "
                                            "2031 AND codigo_material = " +
                                            std::to_string(c.material));
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(vinculada, "1");
        } else {
            EXPECT_EQ(mensagens(), QStringList{c.recusa});
            EXPECT_EQ(vinculada, "0");
        }
    }
}

// Contract suppliers join only when all of them fit in the 5 columns.
TEST_F(Seletor, ContractSuppliersJoinUpToFiveColumns)
{
    normativaBrc(false);
    const ProcessoMapa p = processo(1, {5001, 5002}, {11, 12, 13, 15});
    executa("INSERT INTO norva_mat.contrato_fornecedor VALUES (50, 19, 1, current_date + 5, 'C', 1, 2, 1), "
            "(51, 10, 1, current_date + 5, 'C', 1, 2, 1)");
    executa("INSERT INTO norva_mat.contrato_fornecedor_item VALUES (50, 50, 4005, 1, 0), (51, 51, 4005, 1, 0)");
    TF_CotacaoCompraDetalhe &mapa = abre(p);
    peloBotao<Picker>(mapa, "b_AdicionaSolicitacao", [&](Picker &s) {
        adiciona(s, 4, 1, {4005});
        EXPECT_EQ(mensagens(),
                  QStringList{"Não é possivel adicionar todos os fornecedores com contrato automaticamente, "
                              "pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, "
                              "adicione manualmente!"});
        EXPECT_EQ(colunas(p), "11:1 12:2 13:3 15:4");
        EXPECT_EQ(mapa.TotalFornecedores(), 4);

        prompts->clear();
        // Supplier 10's contract covers 1008.
        adiciona(s, 1, 2, {1008});
        EXPECT_EQ(mensagens(),
                  QStringList{"Existe fornecedor com contrato para esse material. Será incluso automaticamente."});
        EXPECT_EQ(colunas(p), "11:1 12:2 13:3 15:4 10:5");
        // It joined the map, its row of the material priced by its contract.
        EXPECT_EQ(mapa.TotalFornecedores(), 5);
        EXPECT_EQ(valor("SELECT string_agg(cm.codigo_material::text, ' ') FROM norva_mat.cotacao_compra_material cm "
                        "JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) WHERE "
                        "cf.id_cotacao_compra = 9001 AND cf.codigo_fornecedor = 10 AND "
                        "cm.id_contrato_fornecedor_item IS NOT NULL"),
                  "1008");
        // The requisitions added are gone from the list and tied to the process.
        EXPECT_EQ(valor("SELECT string_agg(codigo_material::text, ' ' ORDER BY codigo_material) FROM "
                        "norva_mat.solicitacao_compra WHERE ano_processo = 2031 AND numero_processo = 1"),
                  "1008 4005 5001 5002");
        EXPECT_FALSE(pendentes(s).locate("CODIGO_MATERIAL", {db::Value(1008)}));
    });
}

// A filter lists only the families and groups of the requisitions it keeps;
// emptied, the full list comes back.
TEST_F(Seletor, AFilterNarrowsTheFamiliesAndAnEmptyOneRestoresThem)
{
    noSeletor(processo(1, {5001}), [&](Picker &s) {
        QString anterior; // the criterion the filter shows when it opens
        const auto filtra = [&](const QString &criterio) {
            noFiltro(s, [&](TF_FiltroGlobal &filtro) {
                anterior = filtro.MemoWhere->toPlainText();
                filtro.MemoWhere->setPlainText(criterio);
                filtro.B_OK->click();
            });
        };
        const auto familias = [&s] {
            QStringList r;
            db::Query &q = Seletor::familias(s);
            for (int linha = 0; linha < q.recordCount(); ++linha)
                r << q.rowValue(linha, q.fieldByName("CODIGO_FAMILIA").index()).toString() + "/" +
                         q.rowValue(linha, q.fieldByName("CODIGO_GRUPO").index()).toString();
            return r;
        };
        EXPECT_EQ(familias(), (QStringList{"1/2", "2/1", "3/3", "4/1", "5/2"}));
        filtra("codigo_material in (4005, 5008)");
        EXPECT_EQ(familias(), (QStringList{"4/1", "5/2"}));
        EXPECT_EQ(pendentes(s).recordCount(), 1); // 4005 in 4/1
        filtra("");
        // The filter kept the criterion while the picker lived.
        EXPECT_EQ(anterior, "codigo_material in (4005, 5008)");
        EXPECT_EQ(familias(), (QStringList{"1/2", "2/1", "3/3", "4/1", "5/2"}));
        EXPECT_EQ(pendentes(s).recordCount(), 1); // 1008 in 1/2
    });
}

// A criterion runs as one in the list and in the families read through it:
// what it took (an advisory lock) does not outlive either statement.
TEST_F(Seletor, TheFamiliesReadThroughAFilteredListKeepNoLockOfItsCriterion)
{
    noSeletor(processo(1, {5001}), [&](Picker &s) {
        noFiltro(s, [](TF_FiltroGlobal &filtro) {
            filtro.MemoWhere->setPlainText("pg_try_advisory_lock(9) and codigo_material in (4005, 5008)");
            filtro.B_OK->click();
        });
        EXPECT_EQ(familias(s).recordCount(), 2);
        EXPECT_TRUE(familias(s).carriesCriterion());
        // Only the buyer's session counts: tests running beside this one take locks of their own.
        EXPECT_EQ(valor("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = " +
                        std::to_string(PQbackendPID(host.get()))),
                  "0");
    });
}

// A requisition another buyer took while the picker was open ends the walk;
// the ones added before it stay added, and the list and the map show them.
TEST_F(Seletor, AFailureInTheWalkKeepsWhatWasAddedAndShowsIt)
{
    normativaBrc(false);
    const ProcessoMapa p = processo(1, {5001});
    processo(2, {5002});
    TF_CotacaoCompraDetalhe &mapa = abre(p);
    peloBotao<Picker>(mapa, "b_AdicionaSolicitacao", [&](Picker &s) {
        ASSERT_TRUE(familia(s, 4, 1));
        solicitacoes(s)->selectAll();
        executa("UPDATE norva_mat.solicitacao_compra SET ano_processo = 2031, numero_processo = 2 "
                "WHERE codigo_material = 4005 AND ano_processo IS NULL");
        ui::guarded([&] { s.B_OKClick(); });
        ASSERT_EQ(erros.size(), 1);
        EXPECT_EQ(valor("SELECT string_agg(codigo_material || ':' || numero_processo, ' ' ORDER BY codigo_material) "
                        "FROM norva_mat.solicitacao_compra WHERE codigo_material IN (4003, 4005) AND ano_processo = "
                        "2031"),
                  "4003:1 4005:2");
        // The map read its materials again: 4003 is among them.
        EXPECT_TRUE(mapa.Q_Material().locate("CODIGO_MATERIAL", {db::Value(4003)}));
        EXPECT_EQ(pendentes(s).recordCount(), 0);
        EXPECT_FALSE(overlayShown());
    });
}
