// The requisition editor's statements on the demo data: what the material
// field reads, the accounts a material may be charged to, and every search.
#include "purchasing/requisitions/editor/RequisitionEditorData.h"
#include "requisition_fixture.h"

using namespace tavolin;
using tavolin::purchasing::RequisitionEditorData;

namespace {

// Turns query rows and account lists into plain string lists, so one comparison checks both
// content and order, and a failure prints the whole list.
class EditorData : public RequisitionDb {
protected:
    // The values of one column of a statement, in its order.
    QStringList coluna(const QString &sql, int indice,
                       std::initializer_list<std::pair<const char *, db::Value>> valores = {})
    {
        // The text is set before the values because each value is attached by a name that occurs
        // in that text. With the default empty list nothing is bound and the statement opens as it
        // stands.
        db::Query q(QStringLiteral("Data_Base"));
        q.sql().setText(sql);
        for (const auto &[nome, valor] : valores)
            q.paramByName(QLatin1String(nome)).setValue(valor);
        q.open();
        QStringList lista;
        // A statement that finds no row gives an empty list, so an exact comparison or a contains
        // check fails without a separate test for emptiness.
        for (; !q.eof(); q.next())
            lista << q.field(indice).asString();
        return lista;
    }
    // Joins each account's code and its mensagem, as in "3101:1". In the cases below 1 goes with
    // accounts that come from the material's group, and 0 with the fallback to every valid
    // account.
    static QStringList codigos(const std::vector<purchasing::ContaDaLista> &contas)
    {
        QStringList l;
        for (const auto &c : contas)
            l << c.codigo.toString() + ":" + c.mensagem;
        return l;
    }
};

} // namespace

TEST_F(EditorData, TheMaterialFieldsChecks)
{
    const auto estoque = RequisitionEditorData::estoqueDoMaterial(db::Value(1001), db::Value(), true);
    // Must stop the test here, since the next lines dereference the result.
    ASSERT_TRUE(estoque);
    EXPECT_EQ(estoque->almoxarifadoPadrao.toInteger(), 1);
    EXPECT_FALSE(estoque->aplicacaoDireta);
    EXPECT_TRUE(RequisitionEditorData::estoqueDoMaterial(db::Value(1001), db::Value(3), true)) << "also in company 2";
    EXPECT_FALSE(RequisitionEditorData::estoqueDoMaterial(db::Value(1001), db::Value(2), true))
        << "not in that warehouse";
    // The last argument decides: with true a direct-application material gives no result, with
    // false the same material is found. The null warehouse does not narrow the search.
    EXPECT_FALSE(RequisitionEditorData::estoqueDoMaterial(db::Value(3004), db::Value(), true)) << "direct application";
    EXPECT_TRUE(RequisitionEditorData::estoqueDoMaterial(db::Value(3004), db::Value(), false));
    EXPECT_TRUE(RequisitionEditorData::exigeAplicacaoDireta(db::Value(3004)));
    EXPECT_FALSE(RequisitionEditorData::exigeAplicacaoDireta(db::Value(1001)));
    EXPECT_TRUE(RequisitionEditorData::podeSolicitar(db::Value(1001)));
    EXPECT_FALSE(RequisitionEditorData::podeSolicitar(db::Value(6901))) << "its group is deactivated";
    // The names are still returned for a material that may not be requested; the two flags, both 0
    // here, carry the reason.
    const auto nomes = RequisitionEditorData::nomesMaterial(db::Value(6901));
    ASSERT_TRUE(nomes);
    EXPECT_EQ(nomes->efetuaCompra, 0);
    EXPECT_EQ(nomes->grupoAtivo, 0);
    EXPECT_EQ(RequisitionEditorData::leadTime(db::Value(4001)), 15);
    EXPECT_TRUE(RequisitionEditorData::utilizaLeadTime());
}

// Goes from the narrowest source of accounts to the widest. The update of the group comes late
// because the second case needs that group's account still set.
TEST_F(EditorData, TheAccountsAMaterialMayBeChargedTo)
{
    const db::Value empresa(1);
    // Family 3 group 1 has commitment rows of its own; family 1 group 1 only its group's account.
    EXPECT_EQ(codigos(RequisitionEditorData::contasDoMaterial(empresa, db::Value(3), db::Value(1), db::Value(3001),
                                                              db::Value())),
              QStringList{"3103:1"});
    EXPECT_EQ(codigos(RequisitionEditorData::contasDoMaterial(empresa, db::Value(1), db::Value(1), db::Value(1001),
                                                              db::Value())),
              QStringList{"3101:1"});
    // A group that allows every consumption account lists every active one of the chart's leaves.
    const QStringList todas = codigos(
        RequisitionEditorData::contasDoMaterial(empresa, db::Value(3), db::Value(3), db::Value(3007), db::Value()));
    EXPECT_TRUE(todas.contains("3101:1") && todas.contains("3104:1") && todas.contains("3103:1"))
        << todas.join(',').toStdString();
    // The colon closes the code, so "1101:0" does not match, but a code that merely ends in 11
    // would.
    EXPECT_FALSE(todas.join(',').contains("11:")) << "no account with sub-accounts";
    // Without any group account: every valid account of the company.
    sql("UPDATE norva_mat.grupo SET codigo_empenho = NULL WHERE codigo_familia = 1 AND codigo_grupo = 1");
    // Same arguments as the second case, which gave only "3101:1". With the group's account
    // cleared the list widens and mensagem turns to 0.
    const QStringList validas = codigos(
        RequisitionEditorData::contasDoMaterial(empresa, db::Value(1), db::Value(1), db::Value(1001), db::Value()));
    EXPECT_TRUE(validas.contains("3101:0") && validas.contains("1101:0")) << validas.join(',').toStdString();
    // Still relies on the cleared group account: 1101 was not in the list while the group had
    // 3101.
    EXPECT_EQ(codigos(RequisitionEditorData::contasDoMaterial(empresa, db::Value(1), db::Value(1), db::Value(1001),
                                                              db::Value(1101))),
              QStringList{"1101:0"})
        << "filtered to the account typed";
    EXPECT_EQ(RequisitionEditorData::contasDoGrupo(db::Value(6), db::Value(1)), 2);
    EXPECT_EQ(RequisitionEditorData::objetoDoGrupo(db::Value(3), db::Value(1), db::Value(3103)).toInteger(), 30);
}

// The number given to coluna is the zero-based position of the code in each statement's select
// list, so reordering those columns breaks these checks.
TEST_F(EditorData, EverySearchRunsAndFindsWhatItShould)
{
    const QStringList estoque = coluna(RequisitionEditorData::pesquisaMaterial(true, db::Value(1)), 0);
    EXPECT_TRUE(estoque.contains("1001"));
    EXPECT_FALSE(estoque.contains("3004")) << "direct application";
    EXPECT_FALSE(estoque.contains("6901")) << "blocked";
    // With false and no second value the direct-application material left out above comes back.
    const QStringList todos = coluna(RequisitionEditorData::pesquisaMaterial(false, db::Value()), 0);
    EXPECT_TRUE(todos.contains("3004"));
    EXPECT_TRUE(todos.contains("3010")) << "blocked, then released";
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaEmpresa(), 0), (QStringList{"1", "2"}));
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaAlmoxarifado(db::Value(1), db::Value(1001)), 1), QStringList{"1"});
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaOrdemServico(), 0), QStringList{"501"}) << "the open one";
    // The caller supplies the wildcards: "%BRUNO%" matches anywhere in the text, and a bare "%" in
    // the later searches matches everything.
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaFuncionario(), 1, {{"WordSearch", db::Value("%BRUNO%")}}),
              QStringList{"2"});
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaObjetoCusto(std::nullopt), 1,
                     {{"WordSearch", db::Value("%")}, {"username", db::Value("COMPRADOR")}}),
              (QStringList{"10", "50", "40", "30", "20"}))
        << "by description";
    // The account is passed twice, once to choose the narrower statement and once to fill the
    // parameter it then has. Five objects shrink to two, in the same order as before.
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaObjetoCusto(db::Value(7)), 1,
                     {{"WordSearch", db::Value("%")},
                      {"username", db::Value("COMPRADOR")},
                      {"codigo_conta_contabil", db::Value(7)}}),
              (QStringList{"10", "20"}));
    EXPECT_TRUE(coluna(RequisitionEditorData::pesquisaEmpenho(), 1, {{"WordSearch", db::Value("%ESCRITORIO%")}})
                    .contains("3101"));
    // Expects the group's own account, the one the previous test clears, so it depends on the demo
    // data being as it was before that update.
    EXPECT_EQ(coluna(RequisitionEditorData::pesquisaContasDoMaterial(), 1,
                     {{"WordSearch", db::Value("%")},
                      {"codigo_empresa", db::Value(1)},
                      {"codigo_familia", db::Value(1)},
                      {"codigo_grupo", db::Value(1)},
                      {"codigo_material", db::Value(1001)}}),
              QStringList{"3101"});
}
