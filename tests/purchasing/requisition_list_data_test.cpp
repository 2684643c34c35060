// The requisition list's statements on the server: which situation each
// flag lists in both statement variants, the write-off and its cancelling,
// and the write-off list that reaches them.
#include "purchasing/requisitions/list/write_off_list.h"
#include "requisition_fixture.h"

#include <QDate>

#include <map>
#include <set>

using namespace tavolin;
using tavolin::purchasing::leListaSolicitacoes;
using tavolin::purchasing::RequisitionListData;
using tavolin::purchasing::Situacoes;

namespace {

class ListData : public RequisitionDb {
protected:
    ListData()
    {
        // One requisition per state, numbered from 800001, besides the demo's.
        sql("CREATE TEMP TABLE estado (n integer, aprovado char(1), aprovacao boolean, processo boolean, "
            "ordem boolean, baixada boolean, empresa integer)");
        sql("INSERT INTO estado VALUES "
            "(800001, 'P', false, false, false, false, 1),"  // waiting
            "(800002, 'S', true,  false, false, false, 1),"  // approved
            "(800003, 'N', true,  false, false, false, 1),"  // refused
            "(800004, 'S', true,  true,  false, false, 1),"  // in a process
            "(800005, 'S', true,  true,  true,  false, 1),"  // ordered
            "(800006, 'S', true,  false, false, true,  1),"  // approved, written off
            "(800007, 'P', true,  false, false, false, 1),"  // waiting, yet with an approval date
            "(800008, 'N', true,  false, false, true,  1),"  // refused, written off
            "(800009, 'S', true,  false, false, false, 2)"); // approved, the second company
        sql("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
            "codigo_material, quantidade, aprovado, data_aprovacao, ano_processo, numero_processo, id_item_compra, "
            "data_baixa, usuario_baixa) "
            "SELECT 2020, e.n, e.empresa, 1005, 1, e.aprovado, CASE WHEN e.aprovacao THEN current_date END, "
            "CASE WHEN e.processo THEN p.ano_processo END, CASE WHEN e.processo THEN p.numero_processo END, "
            "CASE WHEN e.ordem THEN (SELECT min(id_item_compra) FROM norva_mat.item_compra) END, "
            "CASE WHEN e.baixada THEN current_date - 5 END, CASE WHEN e.baixada THEN 'ALGUEM' END "
            "FROM estado e, (SELECT ano_processo, numero_processo FROM norva_mat.processo_compra p "
            "WHERE NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE o.ano_processo = p.ano_processo "
            "AND o.numero_processo = p.numero_processo) ORDER BY 1, 2 LIMIT 1) p");
    }

    // The fixture's requisitions the list shows.
    std::set<int> listadas(int empresa, const Situacoes &s)
    {
        db::Query &q = lista.Q_Solicitacao_Compra;
        lista.defineFiltro(db::Value(empresa), s);
        q.close();
        q.open();
        std::set<int> numeros;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName("NUMERO_SOLICITACAO").asInteger() > 800000)
                numeros.insert(int(q.fieldByName("NUMERO_SOLICITACAO").asInteger()));
        return numeros;
    }
    std::string baixa(int n)
    {
        return valor("SELECT concat(data_baixa = current_date, '/', usuario_baixa) "
                     "FROM norva_mat.solicitacao_compra WHERE numero_solicitacao = " +
                     std::to_string(n));
    }
};

Situacoes so(bool Situacoes::*flag)
{
    Situacoes s;
    s.aguardando = s.aprovada = s.naoAprovada = s.emCompra = s.comprada = s.baixada = false;
    s.*flag = true;
    return s;
}

} // namespace

TEST_F(ListData, EachSituationFlagInBothStatementVariants)
{
    const struct {
        const char *flag;
        bool Situacoes::*campo;
        std::set<int> semBaixa, comBaixa;
    } casos[] = {
        {"AGUARDANDO", &Situacoes::aguardando, {800001}, {800001, 800007}},
        {"APROVADA", &Situacoes::aprovada, {800002, 800006}, {800002}},
        {"NAO_APROVADA", &Situacoes::naoAprovada, {800003}, {800003}},
        {"EM_COMPRA", &Situacoes::emCompra, {800004}, {800004}},
        {"COMPRADA", &Situacoes::comprada, {800005}, {800005}},
        {"BAIXADA", &Situacoes::baixada, {}, {800006, 800008}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(listadas(1, so(c.campo)), c.semBaixa) << c.flag << " without write-off";
    Situacoes nenhuma = so(&Situacoes::baixada);
    nenhuma.baixada = false;
    EXPECT_TRUE(listadas(0, nenhuma).empty()) << "no situation ticked lists nothing";

    lista.usaListaComBaixa();
    for (const auto &c : casos)
        EXPECT_EQ(listadas(1, so(c.campo)), c.comBaixa) << c.flag << " with write-off";
    EXPECT_TRUE(listadas(0, nenhuma).empty());
}

TEST_F(ListData, CompanyZeroListsEveryCompany)
{
    lista.usaListaComBaixa();
    EXPECT_EQ(listadas(1, so(&Situacoes::aprovada)), (std::set<int>{800002}));
    EXPECT_EQ(listadas(2, so(&Situacoes::aprovada)), (std::set<int>{800009}));
    EXPECT_EQ(listadas(0, so(&Situacoes::aprovada)), (std::set<int>{800002, 800009}));
}

TEST_F(ListData, AConsultationShowsTheOneRequisitionInAnyTickableSituation)
{
    db::Query &q = lista.Q_Solicitacao_Compra;
    lista.restringeA(db::Value(1), db::Value(2020), db::Value(800005));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NUMERO_SOLICITACAO").asInteger(), 800005);

    lista.usaListaComBaixa();
    lista.restringeA(db::Value(1), db::Value(2020), db::Value(800008));
    q.open();
    ASSERT_EQ(q.recordCount(), 1) << "written off";
}

TEST_F(ListData, WriteOffAndItsCancellingTouchOnlyWhatChanges)
{
    EXPECT_EQ(RequisitionListData::baixa({800001, 800002, 800006}, true), 2) << "800006 was written off already";
    EXPECT_EQ(baixa(800001), "t/COMPRADOR");
    EXPECT_EQ(baixa(800006), "f/ALGUEM") << "an earlier write-off keeps its date and user";
    EXPECT_EQ(RequisitionListData::baixa({800001, 800002}, true), 0) << "nothing left to write off";
    EXPECT_EQ(RequisitionListData::baixa({800001, 800003}, false), 1);
    EXPECT_EQ(baixa(800001), "/");
    EXPECT_EQ(RequisitionListData::baixa({799999}, true), 0);
    EXPECT_EQ(RequisitionListData::baixa({}, true), 0);
}

TEST_F(ListData, WriteOffLeavesCompaniesTheUserMayNotUse)
{
    sql("DELETE FROM norva.usuario_empresa WHERE username = 'COMPRADOR' AND codigo_empresa = 2");
    EXPECT_EQ(RequisitionListData::baixa({800002, 800009}, true), 1);
    EXPECT_EQ(baixa(800009), "/");
}

TEST(WriteOffList, OnlyWholeNumbersSeparatedByCommas)
{
    const struct {
        const char *texto;
        std::optional<std::vector<int>> numeros;
    } casos[] = {
        {"12", std::vector<int>{12}},
        {"1,2,3", std::vector<int>{1, 2, 3}},
        {" 7 , 8\t", std::vector<int>{7, 8}},
        {"5,5,6,5", std::vector<int>{5, 6}},
        {"007", std::vector<int>{7}},
        {"2147483647", std::vector<int>{2147483647}},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1,,2", std::nullopt},
        {"1,2,", std::nullopt},
        {",1", std::nullopt},
        {"1;2", std::nullopt},
        {"1 2", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1) or (1=1", std::nullopt},
        {"1); delete from norva_mat.solicitacao_compra; --", std::nullopt},
        {"1 --", std::nullopt},
        {"\xef\xbc\x91", std::nullopt}, // a full-width digit one
        {"١٢", std::nullopt},           // Arabic-Indic digits
    };
    for (const auto &c : casos)
        EXPECT_EQ(leListaSolicitacoes(QString::fromUtf8(c.texto)), c.numeros) << c.texto;
}

TEST(RequisitionColours, TheFirstRuleThatAppliesWins)
{
    using tavolin::purchasing::CorSolicitacao;
    using tavolin::purchasing::EstadoSolicitacao;
    const struct {
        const char *caso;
        EstadoSolicitacao e;
        bool baixaEmUso, selecionada;
        CorSolicitacao cor;
    } casos[] = {
        {"selected in the focused grid", {"N", true, 0, 0, true}, true, true, CorSolicitacao::Branca},
        {"written off, write-off in use", {"N", true, 0, 0, true}, true, false, CorSolicitacao::Cinza},
        {"written off, write-off not in use: refused", {"N", true, 0, 0, true}, false, false, CorSolicitacao::Vermelha},
        {"refused", {"N", true, 0, 0, false}, true, false, CorSolicitacao::Vermelha},
        {"approved without a process", {"S", true, 0, 0, false}, true, false, CorSolicitacao::Verde},
        {"an approval date counts as approved", {"P", true, 0, 0, false}, true, false, CorSolicitacao::Verde},
        {"waiting", {"P", false, 0, 0, false}, true, false, CorSolicitacao::Roxa},
        {"in a process", {"S", true, 12, 0, false}, true, false, CorSolicitacao::Azul},
        {"in a process, still waiting", {"P", false, 12, 0, false}, true, false, CorSolicitacao::Roxa},
        {"ordered", {"S", true, 12, 3, false}, true, false, CorSolicitacao::Preta},
        {"ordered but refused", {"N", true, 12, 3, false}, true, false, CorSolicitacao::Vermelha},
        {"no approval yet", {"", false, 0, 0, false}, true, false, CorSolicitacao::Padrao},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tavolin::purchasing::corDaSolicitacao(c.e, c.baixaEmUso, c.selecionada), c.cor) << c.caso;
}
