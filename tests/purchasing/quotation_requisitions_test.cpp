// The requisitions of a quotation against the demo database: the pending
// ones the picker lists, tying one with its item rows, the contract
// suppliers that may join, and taking requisitions out again.
#include "map_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/quotation_map/flows/QuotationRequisitionsData.h"
#include "purchasing/requisition_picker/RequisitionPickerData.h"

using namespace tavolin;
using purchasing::ParticipantsData;
using purchasing::ProcessoMapa;
using purchasing::QuotationRequisitionsData;

namespace {

class Solicitacoes : public MapaBanco {
protected:
    ParticipantsData participantes;

    // "family/group" of every row of the family list.
    static std::string familias(db::Query &q)
    {
        std::string r;
        for (q.first(); !q.eof(); q.next())
            r += (r.empty() ? "" : " ") + q.fieldByName("CODIGO_FAMILIA").asString().toStdString() + "/" +
                 q.fieldByName("CODIGO_GRUPO").asString().toStdString();
        return r;
    }

    // The materials of the listed requisitions, in the list's order.
    static std::string materiais(db::Query &q)
    {
        std::string r;
        for (q.first(); !q.eof(); q.next())
            r += (r.empty() ? "" : " ") + q.fieldByName("CODIGO_MATERIAL").asString().toStdString();
        return r;
    }

    static void vaiParaFamilia(purchasing::RequisitionPickerData &d, int familia, int grupo)
    {
        ASSERT_TRUE(d.Q_Familia_Grupo.locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(familia), db::Value(grupo)}));
    }

    // "material:quantity:offered" of every item row of a supplier.
    std::string itens(const ProcessoMapa &p, int fornecedor)
    {
        return valor(
            "SELECT string_agg(concat_ws(':', codigo_material, quantidade::float8, quantidade_compra::float8), "
            "' ' ORDER BY codigo_material) FROM norva_mat.cotacao_compra_material cm JOIN "
            "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
            "WHERE cf.id_cotacao_compra = " +
            std::to_string(p.idCotacaoCompra) + " AND cf.codigo_fornecedor = " + std::to_string(fornecedor));
    }

    // "year/number" of the process a pending requisition of the material went to; "" while none.
    std::string processoDa(int material, const std::string &condicao = "true")
    {
        return valor("SELECT string_agg(concat(ano_processo, '/', numero_processo), ' ') FROM "
                     "norva_mat.solicitacao_compra WHERE codigo_material = " +
                     std::to_string(material) + " AND codigo_empresa = 1 AND " + condicao);
    }

    std::string requisicoes(const ProcessoMapa &p)
    {
        return valor("SELECT string_agg(codigo_material || ':' || quantidade::float8, ' ' ORDER BY codigo_material, "
                     "numero_solicitacao) FROM norva_mat.solicitacao_compra WHERE ano_processo = 2031 AND "
                     "numero_processo = " +
                     std::to_string(p.numeroProcesso));
    }
};

} // namespace

// Approved requisitions in no process, written off by nobody, of a company
// the user may work in; "(0) <Todas>" lists every permitted company.
TEST_F(Solicitacoes, PendingRequisitionsByCompanyFamilyAndGroup)
{
    const struct {
        int empresa;
        bool permitidaEmpresa2;
        const char *familias;
    } casos[] = {
        {0, true, "1/1 1/2 2/1 3/3 4/1 5/2"},
        {1, true, "1/2 2/1 3/3 4/1 5/2"},
        {2, true, "1/1"},
        {0, false, "1/2 2/1 3/3 4/1 5/2"},
    };
    for (const auto &c : casos) {
        if (!c.permitidaEmpresa2)
            executa("DELETE FROM norva.usuario_empresa WHERE username = 'COMPRADOR' AND codigo_empresa = 2");
        purchasing::RequisitionPickerData d;
        d.abre(db::Value(c.empresa));
        EXPECT_EQ(familias(d.Q_Familia_Grupo), c.familias) << c.empresa << " " << c.permitidaEmpresa2;
    }

    purchasing::RequisitionPickerData d;
    d.Q_Empresa.open();
    EXPECT_EQ(d.Q_Empresa.recordCount(), 2); // company 2 is no longer permitted
    d.abre(db::Value(0));
    // The requisitions follow the current family and group, by year and number.
    EXPECT_EQ(materiais(d.Q_Solicitacao_Pendente), "1008");
    vaiParaFamilia(d, 4, 1);
    EXPECT_EQ(materiais(d.Q_Solicitacao_Pendente), "4003 4005");
    executa("UPDATE norva_mat.solicitacao_compra SET prioridade = 1 WHERE codigo_material = 4005 "
            "AND ano_processo IS NULL");
    d.Q_Solicitacao_Pendente.close();
    d.Q_Solicitacao_Pendente.open();
    EXPECT_EQ(materiais(d.Q_Solicitacao_Pendente), "4003 4005");
}

TEST_F(Solicitacoes, TyingARequisitionGeneratesItsRowsInEveryParticipantInOneTransaction)
{
    const ProcessoMapa p = processo(1, {5001});
    participantes.InsereFornecedor(p, db::Value(5001), 13);
    participantes.InsereFornecedor(p, db::Value(5001), 19);
    purchasing::RequisitionPickerData d;
    d.abre(db::Value(1));
    vaiParaFamilia(d, 4, 1);
    ASSERT_TRUE(d.Q_Solicitacao_Pendente.locate("CODIGO_MATERIAL", {db::Value(4003)}));
    d.vinculaSolicitacao(p);
    EXPECT_EQ(processoDa(4003), "2031/1");
    EXPECT_EQ(itens(p, 13), "4003:40:40 5001:10:10");
    EXPECT_EQ(itens(p, 19), "4003:40:40 5001:10:10");
    EXPECT_FALSE(d.Q_Solicitacao_Pendente.updatesPending());

    // Another buyer took the requisition since it was read: nothing is written.
    ASSERT_TRUE(d.Q_Solicitacao_Pendente.locate("CODIGO_MATERIAL", {db::Value(4005)}));
    const ProcessoMapa outro = processo(2, {5002});
    executa("UPDATE norva_mat.solicitacao_compra SET ano_processo = 2031, numero_processo = 2 "
            "WHERE codigo_material = 4005 AND ano_processo IS NULL");
    try {
        d.vinculaSolicitacao(p);
        ADD_FAILURE() << "a requisition tied by another buyer was tied again";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow()) << e.message().toStdString();
    }
    EXPECT_EQ(processoDa(4005, "numero_processo = 2"), "2031/2");
    EXPECT_EQ(itens(p, 13), "4003:40:40 5001:10:10");
    EXPECT_TRUE(d.Q_Solicitacao_Pendente.fieldByName("NUMERO_PROCESSO").isNull());
    EXPECT_FALSE(d.Q_Solicitacao_Pendente.updatesPending());
    (void)outro;

    // Rows that cannot be generated (the quotation has a winner) leave the
    // requisition free.
    executa("UPDATE norva_mat.cotacao_compra_material SET vencedor = 1 WHERE codigo_material = 5001");
    vaiParaFamilia(d, 1, 2);
    ASSERT_TRUE(d.Q_Solicitacao_Pendente.locate("CODIGO_MATERIAL", {db::Value(1008)}));
    EXPECT_THROW(d.vinculaSolicitacao(p), db::DatabaseError);
    EXPECT_EQ(processoDa(1008), "/");
    EXPECT_EQ(itens(p, 13), "4003:40:40 5001:10:10");
}

// A quotation keeps at most 5 columns: what the automatic additions may
// still take, and the contract suppliers of a material not yet participating.
TEST_F(Solicitacoes, ContractSuppliersAndTheColumnsLeft)
{
    const ProcessoMapa p = processo(1, {1008});
    EXPECT_EQ(purchasing::RequisitionPickerData::colunasDisponiveis(db::Value(p.idCotacaoCompra)), 5);
    EXPECT_EQ(purchasing::RequisitionPickerData::contratosDisponiveis(db::Value(1008), db::Value(p.idCotacaoCompra)),
              std::vector<int>{10});
    // An expired contract counts not; one of another supplier does.
    executa("INSERT INTO norva_mat.contrato_fornecedor VALUES (50, 19, 1, current_date, 'C', 1, 2, 1), "
            "(51, 13, 1, current_date - 1, 'C', 1, 2, 1)");
    executa("INSERT INTO norva_mat.contrato_fornecedor_item VALUES (50, 50, 1008, 1, 0), (51, 51, 1008, 1, 0)");
    EXPECT_EQ(purchasing::RequisitionPickerData::contratosDisponiveis(db::Value(1008), db::Value(p.idCotacaoCompra)),
              (std::vector<int>{10, 19}));
    for (int f : {11, 12, 13, 10})
        participantes.InsereFornecedor(p, db::Value(1008), f);
    EXPECT_EQ(purchasing::RequisitionPickerData::colunasDisponiveis(db::Value(p.idCotacaoCompra)), 1);
    EXPECT_EQ(purchasing::RequisitionPickerData::contratosDisponiveis(db::Value(1008), db::Value(p.idCotacaoCompra)),
              std::vector<int>{19});
}

// A material held by two requisitions: taking one out leaves the item rows
// asking for the other's quantity; an unpriced open offer follows, a priced
// or closed one keeps what it offered. The last requisition of a material
// takes the material's rows with it. All of it under the process lock, in
// one transaction, and never after a winner.
TEST_F(Solicitacoes, TakingRequisitionsOutOfTheProcess)
{
    const ProcessoMapa p = processo(1, {5001, 5002});
    executa("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
            "codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo) "
            "VALUES (2031, 901, 1, 5001, 5, 'UN', 'S', 2031, 1)");
    for (int f : {13, 19, 14})
        participantes.InsereFornecedor(p, db::Value(5002), f);
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 9001 "
            "AND codigo_fornecedor = 19");
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_unitario = 0.05 WHERE codigo_material = 5001 AND "
            "id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 9001 AND codigo_fornecedor = 14)");
    EXPECT_EQ(itens(p, 13), "5001:15:15 5002:10:10");
    EXPECT_TRUE(QuotationRequisitionsData::variasSolicitacoes(p, db::Value(5001)));
    EXPECT_FALSE(QuotationRequisitionsData::variasSolicitacoes(p, db::Value(5002)));

    // The search lists the process's requisitions of the material; its codes are integers.
    const QString pesquisa = QuotationRequisitionsData::pesquisaSolicitacoes(p, 5001);
    EXPECT_TRUE(pesquisa.contains("S.codigo_material = 5001")) << pesquisa.toStdString();
    EXPECT_TRUE(pesquisa.contains("S.ano_processo = 2031")) << pesquisa.toStdString();
    EXPECT_TRUE(pesquisa.contains("S.numero_processo = 1\n") || pesquisa.endsWith("S.numero_processo = 1"));
    db::Query lista(runtime::kDataBase);
    lista.sql().setText(pesquisa);
    lista.open();
    QStringList numeros;
    for (lista.first(); !lista.eof(); lista.next())
        numeros << lista.field(0).asString();
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{" 2031/101", " 2031/901"}));

    int ano = 0;
    int numero = 0;
    const struct {
        const char *texto;
        bool valido;
        int ano, numero;
    } numerosDigitados[] = {{" 2031/901", true, 2031, 901}, {"2026/7", true, 2026, 7}, {"", false, 0, 0},
                            {"2031/", false, 0, 0},         {"2031-901", false, 0, 0}, {"x/1", false, 0, 0}};
    for (const auto &c : numerosDigitados) {
        EXPECT_EQ(QuotationRequisitionsData::numeroSolicitacao(c.texto, ano, numero), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(std::make_pair(ano, numero), std::make_pair(c.ano, c.numero)) << c.texto;
        }
    }

    QuotationRequisitionsData::desvinculaSolicitacao(p, db::Value(5001), 2031, 901);
    EXPECT_EQ(requisicoes(p), "5001:10 5002:10");
    EXPECT_EQ(itens(p, 13), "5001:10:10 5002:10:10");
    EXPECT_EQ(itens(p, 19), "5001:10:15 5002:10:10"); // closed
    EXPECT_EQ(itens(p, 14), "5001:10:15 5002:10:10"); // priced
    // Taken out already: another buyer's removal is not repeated.
    try {
        QuotationRequisitionsData::desvinculaSolicitacao(p, db::Value(5001), 2031, 901);
        ADD_FAILURE() << "a requisition no longer in the process was taken out";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow());
    }

    QuotationRequisitionsData::excluiMaterial(p, db::Value(5002));
    EXPECT_EQ(requisicoes(p), "5001:10");
    for (int f : {13, 19, 14})
        EXPECT_EQ(itens(p, f).find("5002"), std::string::npos) << f;

    // With a winner, nothing is taken out.
    executa("UPDATE norva_mat.cotacao_compra_material SET vencedor = 1 WHERE codigo_material = 5001 AND "
            "id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 9001 AND codigo_fornecedor = 13)");
    EXPECT_THROW(QuotationRequisitionsData::excluiMaterial(p, db::Value(5001)), ui::EAbort);
    EXPECT_EQ(mensagens().value(0).toStdString(),
              "A cotação já possui vencedor: cancele a apuração antes de excluir solicitações.");
    EXPECT_EQ(requisicoes(p), "5001:10");
    EXPECT_EQ(itens(p, 13), "5001:10:10");
}
