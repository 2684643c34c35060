// The host's session ends in the middle of the map's writes, as when an
// administrator terminates it or the network drops: the work that lost its
// transaction leaves nothing behind, the buyer is told, and the next action
// runs on a session the module set up again. And an instalment of the
// closing that another buyer changed meanwhile is not overwritten.
#include "map_module_fixture.h"

#include "../framework2/modal.h"
#include "framework/TDBGrid.h"
#include "framework/TDBEdit.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamento.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamentoCondicao.h"
#include "purchasing/requisition_picker/RequisitionPicker.h"

#include <QPushButton>

namespace {

// Cuts the host's database session in the middle of a write, or changes a row behind an open
// editor, and checks what the buyer sees and what stays stored. A trigger set over the admin
// connection ends the first session that writes the chosen table; the action fails with one error,
// and the same action repeated must succeed on the restored session. Results are read over the
// admin connection, which the cut does not touch and which sees only committed rows. The trigger
// must be in place before the click that writes. One error list spans both attempts, so a size
// still at 1 means the second raised nothing.
class MapLostSession : public QuotationMap {
protected:
    // Reads on the admin connection, so rows of the host's open or aborted transaction do not show
    // up in the result.
    std::string valor(const std::string &sql) { return scalar(admin.get(), sql); }

    // The first row the session writes into the table ends that session from
    // inside the server, after the work wrote part of what it writes. A
    // sequence counts, since the killed transaction undoes any row.
    void terminaAoGravar(const std::string &tabela)
    {
        // The sequence gives 1 to the first row only; nextval is not rolled back, so the repeated
        // action gets 2 or more and passes. SECURITY DEFINER lets the buyer's role use the
        // sequence and end the backend. The sleep keeps the backend in a place where it notices
        // the termination before the statement can finish. The fixed names allow one call per test
        // database.
        exec(admin.get(), "CREATE SEQUENCE public.corte; "
                          "CREATE FUNCTION public.termina() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
                          "SET search_path = pg_catalog, pg_temp AS $$ BEGIN "
                          "IF nextval('public.corte') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                          "PERFORM pg_sleep(5); END IF; RETURN NEW; END $$; "
                          "CREATE TRIGGER termina AFTER INSERT OR UPDATE ON " +
                              tabela + " FOR EACH ROW EXECUTE FUNCTION public.termina()");
    }

    // Asked over the host's own connection, so it answers only if that connection is alive again.
    // Role and company are session state that died with the old session, so "norva_user 1" proves
    // the setup was repeated.
    std::string sessao() { return scalar(host.get(), "SELECT current_user || ' ' || pkg_norva.get_empresa()"); }
};

// Exactly one error, and it names the lost connection: a second message from a failed clean-up or
// reread would make this false.
bool perdida(const QStringList &erros)
{
    return erros.size() == 1 && erros[0].startsWith("the connection to the database was lost");
}

} // namespace

TEST_F(MapLostSession, ClosingIntoOrdersWritesNoOrderAndTheNextClosingWorks)
{
    const std::string ordens = "SELECT count(*) FROM norva_mat.ordem_compra o JOIN norva_mat.processo_compra p USING "
                               "(ano_processo, numero_processo) WHERE p.descricao = '" +
                               std::string(kCozinhas) + "'";
    // The whole row cast to text, so a change in any column of the process shows up in one
    // comparison.
    const std::string processo = "SELECT p::text FROM norva_mat.processo_compra p WHERE p.descricao = '" +
                                 std::string(kCozinhas) + "'";
    const std::string antes = valor(processo);
    terminaAoGravar("norva_mat.ordem_compra");
    inMap(kCozinhas, [&](TF_CotacaoCompraDetalhe &m) {
        CapturedErrors erros;
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_FecharCotacao")->click();
        EXPECT_TRUE(perdida(erros.messages())) << erros.messages().join('|').toStdString();
        EXPECT_EQ(valor(ordens), "0");
        EXPECT_EQ(valor(processo), antes);
        // The button keeps its caption, so the form did not move on to a closed state that the
        // database never reached.
        EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->text(), "&Fechar Compra");

        bool aberto = false;
        // Armed before the click, because the closing dialog is modal and holds the click until it
        // ends. The flag records that the dialog opened was the closing form and not some other
        // one.
        noModal([&](QDialog *d) {
            aberto = dynamic_cast<TF_CotacaoCompraDetalheFechamento *>(d) != nullptr;
        });
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_FecharCotacao")->click();
        EXPECT_TRUE(aberto);
        EXPECT_EQ(erros.messages().size(), 1) << erros.messages().join('|').toStdString();
        EXPECT_NE(valor(ordens), "0");
        EXPECT_EQ(sessao(), "norva_user 1");
    });
}

TEST_F(MapLostSession, AddingRequisitionsTiesNoneAndTheNextAddWorks)
{
    const std::string ligadas = "SELECT count(*) FROM norva_mat.solicitacao_compra s JOIN norva_mat.processo_compra p "
                                "USING (ano_processo, numero_processo) WHERE p.descricao = '" +
                                std::string(kDormitorios) + "'";
    // Counts the quoted items of all participants together; a new material adds one per
    // participant, so a half-written set would change the number.
    const std::string itens = "SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN "
                              "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) JOIN "
                              "norva_mat.cotacao_compra c USING (id_cotacao_compra) JOIN norva_mat.processo_compra p "
                              "USING (ano_processo, numero_processo) WHERE p.descricao = '" +
                              std::string(kDormitorios) + "'";
    const std::string ligadasAntes = valor(ligadas), itensAntes = valor(itens);
    terminaAoGravar("norva_mat.cotacao_compra_material");
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        CapturedErrors erros;
        // The open dataset's row count, compared later to show that the materials on screen also
        // stay as they were after the failure.
        const int linhas = m.dados().Q_Material().recordCount();
        // Kept as a lambda so that both attempts make the same choice: family 4, group 1, with the
        // requisitions listed under it all selected.
        const auto escolheTodas = [](QDialog *d) {
            auto *s = dynamic_cast<TF_CotacaoCompraDetalheSolicitacao *>(d);
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(control<TDBGrid>(*s, "DBGrid3")->dataSet()->locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(4), db::Value(1)}));
            control<TDBGrid>(*s, "DBGrid1")->selectAll();
            s->B_OK->click();
        };
        noModal(escolheTodas);
        control<QToolButton>(m, "b_AdicionaSolicitacao")->click();
        EXPECT_TRUE(perdida(erros.messages())) << erros.messages().join('|').toStdString();
        EXPECT_EQ(valor(ligadas), ligadasAntes);
        EXPECT_EQ(valor(itens), itensAntes);
        EXPECT_EQ(m.dados().Q_Material().recordCount(), linhas);

        noModal(escolheTodas);
        control<QToolButton>(m, "b_AdicionaSolicitacao")->click();
        EXPECT_EQ(erros.messages().size(), 1) << erros.messages().join('|').toStdString();
        // Two requisitions are tied but the map gains a single row, so the row count cannot stand
        // in for the number of requisitions. The counts arrive as text and are converted to be
        // added to.
        EXPECT_EQ(std::stoi(valor(ligadas)), std::stoi(ligadasAntes) + 2);
        EXPECT_EQ(m.dados().Q_Material().recordCount(), linhas + 1);
        EXPECT_EQ(sessao(), "norva_user 1");
    });
}

// The instalment editor of the closing writes the instalment; one another
// buyer changed since the closing read it is refused with the stale-row
// error, the other buyer's value stays, and the typed one stays on screen.
TEST_F(MapLostSession, AClosingInstalmentIsWrittenUnlessAnotherBuyerChangedIt)
{
    // The order by due date and supplier has to pick the same instalment as first() does in the
    // closing's dataset, since the test edits that one and reads this one.
    const std::string parcela = "SELECT pc.valor_parcela::float8 FROM norva_mat.pagamento_compra pc JOIN "
                                "norva_mat.processo_compra p USING (ano_processo, numero_processo) WHERE p.descricao = '" +
                                std::string(kLampadas) + "' ORDER BY pc.data_vencimento, pc.codigo_fornecedor LIMIT 1";
    inMap(kLampadas, [&](TF_CotacaoCompraDetalhe &m) {
        CapturedErrors erros;
        std::string gravadoAntes, gravadoDepois, outroComprador;
        QString digitado;
        noModal([&](QDialog *) {
            TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
            ASSERT_NE(f, nullptr);
            // Loads the instalments before the dataset is used; the empty check below depends on
            // it.
            f->atualizaDados(0);
            db::Query &p = f->dados().Q_CondicaoPagamento();
            ASSERT_FALSE(p.isEmpty());
            p.first();
            const auto alteraValor = [&](const char *valor) {
                // Armed before the editor opens. The value is captured by copy, while the rest is
                // captured by reference, which holds because the editor closes before alteraValor
                // returns.
                noModal([&, valor](QDialog *d) {
                    TF_CotacaoCompraDetalheFechamentoCondicao &c = f->condicao();
                    EXPECT_EQ(d, &c);
                    p.fieldByName("VALOR_PARCELA").setDisplayText(valor);
                    c.B_Grava->click();
                    // Read after the save attempt, so on a refusal it shows whether the typed text
                    // survived on screen.
                    digitado = control<TDBEdit>(c, "DBEdit2")->text();
                });
                // The handler is called directly and not through a button, so guarded passes what
                // it throws to the handler that CapturedErrors installed.
                ui::guarded([&] { f->B_AlteraServicoClick(); });
            };
            alteraValor("123,45");
            gravadoAntes = valor(parcela);

            // Rereads the row after the first save, so that the only difference the second save
            // can meet is the 99 written next.
            f->atualizaDados(0);
            p.first();
            // Changes the instalment behind the form's back, using the key of the row the form
            // stands on. The form still holds 123,45 as the value it read.
            exec(admin.get(), "UPDATE norva_mat.pagamento_compra SET valor_parcela = 99 WHERE (ano_processo, "
                              "numero_processo, codigo_forma_pagamento, codigo_fornecedor) = (" +
                                  p.fieldByName("ANO_PROCESSO").asString().toStdString() + ", " +
                                  p.fieldByName("NUMERO_PROCESSO").asString().toStdString() + ", " +
                                  p.fieldByName("CODIGO_FORMA_PAGAMENTO").asString().toStdString() + ", " +
                                  p.fieldByName("CODIGO_FORNECEDOR").asString().toStdString() + ")");
            alteraValor("77,00");
            outroComprador = valor(parcela);
            gravadoDepois = digitado.toStdString();
        });
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_FecharCotacao")->click();
        EXPECT_EQ(gravadoAntes, "123.45");
        EXPECT_EQ(outroComprador, "99");
        EXPECT_EQ(gravadoDepois, "77,00");
        // One error over both edits: the first save passed without one, and the second was
        // refused.
        ASSERT_EQ(erros.messages().size(), 1) << erros.messages().join('|').toStdString();
        EXPECT_TRUE(erros.messages()[0].contains("changed or deleted by another user"))
            << erros.messages()[0].toStdString();
    });
}
