// The save rules of a purchase requisition on the demo data, without a window:
// each refusal in the order of the chain, the columns it fills, the account
// and cost object of a unified chart, and the pending-purchases question.
#include "purchasing/requisitions/RequisitionSaveRules.h"
#include "requisition_fixture.h"

#include <QDate>

using namespace tavolin;
using tavolin::purchasing::ContextoGravacao;
using tavolin::purchasing::RequisitionSaveRules;

namespace {

struct Requisicao {
    int material = 1001;
    int almoxarifado = 1;
    int tipo = 1;
    double quantidade = 10;
    int objetoCusto = 0; // 0: none
    qint64 empenho = 0;  // 0: none
    int empresa = 1;
};

class SaveRules : public RequisitionDb {
protected:
    RequisitionSaveRules regras;

    db::Query &nova(const Requisicao &r)
    {
        db::Query &q = todas();
        q.insert();
        auto define = [&](const char *campo, const db::Value &v) { q.fieldByName(campo).setValue(v); };
        define("ANO_SOLICITACAO", db::Value(QDate::currentDate().year()));
        define("NUMERO_SOLICITACAO", db::Value(900001));
        define("CODIGO_EMPRESA", db::Value(r.empresa));
        define("CODIGO_MATERIAL", db::Value(r.material));
        define("QUANTIDADE", db::Value(r.quantidade));
        define("TIPO", db::Value(r.tipo));
        define("FORMA", db::Value(1));
        define("DATA", db::Value(QDateTime::currentDateTime()));
        if (r.almoxarifado)
            define("CODIGO_ALMOXARIFADO", db::Value(r.almoxarifado));
        if (r.objetoCusto)
            define("CODIGO_OBJETO_CUSTO_ORCAMENTO", db::Value(r.objetoCusto));
        if (r.empenho)
            define("CODIGO_EMPENHO", db::Value(r.empenho));
        return q;
    }
    std::string campo(const char *nome)
    {
        return lista.Q_Solicitacao_Compra.fieldByName(nome).asString().toStdString();
    }
};

ContextoGravacao comBaixa()
{
    ContextoGravacao c;
    c.baixaEmUso = true;
    return c;
}

} // namespace

TEST_F(SaveRules, AStockRequisitionTakesItsUnitAccountCostObjectAndApproval)
{
    db::Query &q = nova({});
    EXPECT_EQ(recusa([&] { regras.executa(q, comBaixa()); }), "");
    EXPECT_EQ(campo("CODIGO_UNIDADE_MEDIDA"), "RS");
    EXPECT_EQ(campo("CODIGO_EMPENHO"), "3101") << "the group's consumption account";
    EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), "50") << "the warehouse's cost object";
    EXPECT_EQ(campo("APROVADO"), "S");
    EXPECT_EQ(q.fieldByName("DATA_APROVACAO").asDate(), QDate::currentDate());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(valor("SELECT aprovado || codigo_objeto_custo || '/' || codigo_objeto_custo_orcamento "
                    "FROM norva_mat.solicitacao_compra WHERE numero_solicitacao = 900001"),
              "S50/50");
}

TEST_F(SaveRules, ARequisitionThatNeedsConfirmationWaitsForApproval)
{
    db::Query &q = nova({.material = 3004, .almoxarifado = 2, .tipo = 2, .objetoCusto = 30, .empenho = 3103});
    EXPECT_EQ(recusa([&] { regras.executa(q, comBaixa()); }), "");
    EXPECT_EQ(campo("APROVADO"), "P");
    EXPECT_TRUE(q.fieldByName("DATA_APROVACAO").isNull());
    EXPECT_EQ(campo("CODIGO_EMPENHO"), "3103") << "a direct application keeps the typed account";
    EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), "30");
}

// Each case changes the demo so that one rule refuses; the first refusal of
// the chain is the one shown.
TEST_F(SaveRules, TheChainRefusesInItsOrder)
{
    const struct {
        const char *caso;
        const char *preparo; // SQL run first, or ""
        Requisicao r;
        bool baixa;
        const char *mensagem;
    } casos[] = {
        {"warehouse of another company",
         "",
         {.almoxarifado = 3},
         true,
         "ATENÇÃO: O almoxarifado 3 não pertence a empresa 1, ou não pertence ao material 1001! Por favor, "
         "verifique! "},
        {"no warehouse",
         "",
         {.almoxarifado = 0},
         true,
         "ATENÇÃO: O almoxarifado 0 não pertence a empresa 1, ou não pertence ao material 1001! Por favor, "
         "verifique! "},
        {"blocked and outside the warehouse: the warehouse first",
         "",
         {.material = 6901, .almoxarifado = 2},
         true,
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao material 6901! Por favor, "
         "verifique! "},
        {"stock record deactivated",
         "UPDATE norva_mat.estoque SET ativo = 0 WHERE codigo_material = 1001 AND codigo_almoxarifado = 1",
         {},
         true,
         "Operação não permitida! Almoxarifado 1 desativado para o Material 1001! Verifique o cadastro de Materiais!"},
        {"blocked", "", {.material = 6901}, true, "Não é possível realizar esta operação com um material bloqueado !"},
        {"blocked again after a release",
         "INSERT INTO norva_mat.historico_bloqueio_material (codigo_material, data, tipo) "
         "VALUES (1001, current_date - 1, 'B')",
         {},
         true,
         "Não é possível realizar esta operação com um material bloqueado !"},
        {"requester may not ask for the group",
         "DELETE FROM norva_mat.grupo_usuario WHERE usuario = 'COMPRADOR' AND codigo_familia = 1",
         {},
         true,
         "Material não pertence ao almoxarifado informado, verifique!"},
        {"direct-application material on a stock requisition",
         "",
         {.material = 3004, .almoxarifado = 2},
         true,
         "Material não pertence ao almoxarifado informado, verifique!"},
        {"no default unit",
         "UPDATE norva_mat.conversao_unidade SET unidade_default = 0 WHERE codigo_material = 1001",
         {},
         true,
         "ATENÇÃO: Este material não possui uma unidade conversão default !"},
        {"not cleared for purchase",
         "UPDATE norva_mat.material SET data_visto = NULL WHERE codigo_material = 1001",
         {},
         true,
         "ATENÇÃO: Este material não está liberado para compra.\nPor favor entre em contato com o "
         "Departamento de Compras."},
        {"identified as not for purchase",
         "UPDATE norva_mat.material SET codigo_identificacao = 3 WHERE codigo_material = 1001",
         {},
         true,
         "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "},
        {"group deactivated (write-off not in use)",
         "UPDATE norva_mat.grupo SET ativo = 0 WHERE codigo_familia = 1 AND codigo_grupo = 1",
         {},
         false,
         "Não será possível comprar este material, pois o grupo do mesmo está desativado! \n"
         "(FAMILIA = 1 - MATERIAL DE ESCRITORIO; GRUPO = 1 - PAPELARIA)"},
        {"cost object the user may not use",
         "",
         {.material = 3004, .almoxarifado = 2, .tipo = 2, .objetoCusto = 90, .empenho = 3103},
         true,
         "ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !"},
        {"warehouse's cost object the user may not use",
         "DELETE FROM norva_ger.objeto_custo_funcionario WHERE codigo_objeto_custo = 50",
         {},
         true,
         "ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !"},
        {"quantity zero, after the material's rules",
         "",
         {.quantidade = 0},
         true,
         "A quantidade deve ser maior ZERO !"},
        {"negative quantity", "", {.quantidade = -1}, true, "A quantidade deve ser maior ZERO !"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sql("BEGIN");
        if (*c.preparo)
            sql(c.preparo);
        // The fixture's changes must be seen by the buyer's session.
        sql("COMMIT");
        ContextoGravacao contexto;
        contexto.baixaEmUso = c.baixa;
        db::Query &q = nova(c.r);
        EXPECT_EQ(recusa([&] { regras.executa(q, contexto); }), c.mensagem);
        q.cancel();
        // Back to the demo for the next case.
        sql("UPDATE norva_mat.estoque SET ativo = 1");
        sql("DELETE FROM norva_mat.historico_bloqueio_material WHERE codigo_material = 1001");
        sql("INSERT INTO norva_mat.grupo_usuario SELECT codigo_familia, codigo_grupo, 'COMPRADOR', 1 "
            "FROM norva_mat.grupo g WHERE ativo = 1 ON CONFLICT DO NOTHING");
        sql("UPDATE norva_mat.conversao_unidade SET unidade_default = 1 "
            "WHERE codigo_material = 1001 AND unidade_medida_conversao = 'RS'");
        sql("UPDATE norva_mat.material SET data_visto = current_date - 400, codigo_identificacao = 1 "
            "WHERE codigo_material = 1001");
        sql("UPDATE norva_mat.grupo SET ativo = 1 WHERE codigo_familia = 1");
        sql("INSERT INTO norva_ger.objeto_custo_funcionario VALUES (1, 50) ON CONFLICT DO NOTHING");
    }
}

TEST_F(SaveRules, ARefusalKeepsWhatEarlierStepsSet)
{
    db::Query &q = nova({.quantidade = 0});
    EXPECT_EQ(recusa([&] { regras.executa(q, comBaixa()); }), "A quantidade deve ser maior ZERO !");
    EXPECT_EQ(campo("CODIGO_UNIDADE_MEDIDA"), "RS");
    EXPECT_EQ(campo("APROVADO"), "S");
    EXPECT_EQ(q.state(), db::Query::State::Insert);
}

TEST_F(SaveRules, ChangingARequisitionRefusedMeanwhileKeepsTheRefusal)
{
    db::Query &q = todas();
    ASSERT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(1009)}));
    EXPECT_EQ(q.fieldByName("APROVADO").asString(), "P");
    sql("UPDATE norva_mat.solicitacao_compra SET aprovado = 'N' WHERE codigo_material = 1009");
    q.edit();
    q.fieldByName("QUANTIDADE").setValue(db::Value(30));
    EXPECT_EQ(recusa([&] { regras.executa(q, comBaixa()); }), "");
    EXPECT_EQ(campo("APROVADO"), "N");
}

// Unified chart, classification shown (a direct-application requisition).
TEST_F(SaveRules, UnifiedChartCouplesTheCostObjectToTheAccount)
{
    ContextoGravacao unificado = comBaixa();
    unificado.planoContasUnificado = true;
    std::vector<std::pair<purchasing::CampoObjetoCusto, QString>> campos;
    regras.aoVerificarConta = [&](purchasing::CampoObjetoCusto c, const QString &d) { campos.emplace_back(c, d); };
    const struct {
        const char *caso;
        Requisicao r;
        const char *mensagem;
        const char *objetoFinal;
        purchasing::CampoObjetoCusto campo;
    } casos[] = {
        {"an account with one cost object takes it",
         {.material = 3004, .almoxarifado = 2, .tipo = 2, .empenho = 3103},
         "",
         "30",
         purchasing::CampoObjetoCusto::Fixo},
        {"the requester's own cost object when none was given",
         {.material = 3004, .almoxarifado = 2, .tipo = 2, .empenho = 3101},
         "",
         "10",
         purchasing::CampoObjetoCusto::Livre},
        {"a cost object outside the account's apportionment",
         {.material = 3004, .almoxarifado = 2, .tipo = 2, .objetoCusto = 30, .empenho = 3101},
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
         "30",
         purchasing::CampoObjetoCusto::Livre},
        {"an account without cost centre clears the cost object",
         {.material = 3004, .almoxarifado = 2, .tipo = 2, .objetoCusto = 30, .empenho = 1101},
         "",
         "",
         purchasing::CampoObjetoCusto::Nenhum},
        {"an account not in the chart",
         {.material = 3004, .almoxarifado = 2, .tipo = 2, .objetoCusto = 30, .empenho = 9999},
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
         "configurá-la no cadastro de Plano de Contas! ",
         "",
         purchasing::CampoObjetoCusto::Nenhum},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        campos.clear();
        db::Query &q = nova(c.r);
        EXPECT_EQ(recusa([&] { regras.executa(q, unificado); }), c.mensagem);
        EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"), c.objetoFinal);
        ASSERT_EQ(campos.size(), 1u);
        EXPECT_EQ(campos.front().first, c.campo);
        q.cancel();
    }
}

TEST_F(SaveRules, UnifiedChartRefusesARequesterWithoutCostObject)
{
    sql("UPDATE norva_rh.funcionario SET codigo_objeto_custo = NULL WHERE username = 'COMPRADOR'");
    ContextoGravacao unificado = comBaixa();
    unificado.planoContasUnificado = true;
    db::Query &q = nova({.material = 3004, .almoxarifado = 2, .tipo = 2, .empenho = 3101});
    EXPECT_EQ(recusa([&] { regras.executa(q, unificado); }),
              "ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!");
}

TEST_F(SaveRules, UnifiedChartWithoutClassificationSkipsTheAccountRules)
{
    ContextoGravacao c = comBaixa();
    c.planoContasUnificado = true;
    c.classificacaoEmUso = false;
    db::Query &q = nova({.objetoCusto = 0});
    sql("DELETE FROM norva_ger.objeto_custo_funcionario WHERE codigo_objeto_custo = 50");
    EXPECT_EQ(recusa([&] { regras.executa(q, c); }), "") << "the cost-object right is not checked either";
}

TEST_F(SaveRules, PendingPurchasesAreAskedAboutOnlyForANewRequisition)
{
    ContextoGravacao c = comBaixa();
    c.solicitacoesPendentes = "12,00";
    db::Query &q = nova({});
    prompts->answer(ui::Answer::No);
    EXPECT_EQ(
        recusa([&] { regras.executa(q, c); }),
        "Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. Realmente deseja continuar? ");
    prompts->answer(ui::Answer::Yes);
    EXPECT_EQ(recusa([&] { regras.executa(q, c); }), "");
    q.cancel();

    for (const char *zero : {"0,00", "0.00"}) {
        ContextoGravacao semPendencia = comBaixa();
        semPendencia.solicitacoesPendentes = zero;
        semPendencia.ordensPendentes = zero;
        db::Query &n = nova({});
        EXPECT_EQ(recusa([&] { regras.executa(n, semPendencia); }), "");
        EXPECT_TRUE(prompts->asked().empty()) << zero;
        n.cancel();
    }

    c.ordensPendentes = "-3,00";
    db::Query &e = todas();
    ASSERT_TRUE(e.locate("CODIGO_MATERIAL", {db::Value(1008)}));
    e.edit();
    EXPECT_EQ(recusa([&] { regras.executa(e, c); }), "");
    EXPECT_TRUE(prompts->asked().empty()) << "a change never asks";
}

TEST_F(SaveRules, MaterialBlockFollowsTheLatestHistoryRow)
{
    EXPECT_TRUE(RequisitionSaveRules::materialBloqueado(db::Value(6901)));
    EXPECT_FALSE(RequisitionSaveRules::materialBloqueado(db::Value(3010))) << "blocked, then released";
    EXPECT_FALSE(RequisitionSaveRules::materialBloqueado(db::Value(1001))) << "no history";
}
