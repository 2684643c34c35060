// Winners and the purchase closing on the quotation map: the checks before
// the server settles the winners, the determination and its cancelling, a
// winner moved and several winners with their justifications; the orders
// shown one per tab, the release refused over instalments that do not add
// up, the due-date tolerance and the undo with its audit row. Each test
// builds a process of its own on the demo database, every participant
// closed and priced, and shows the map for it in the buyer's session.
#include "modal_wait.h"
#include "module_test.h"
#include "form_controls.h"
#include "framework/TDBGrid.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "runtime/module_names.h"
#include "purchasing/purchase_closing/PurchaseClosingData.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamento.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamentoCondicao.h"
#include "purchasing/quotation_map/flows/ClosingFlow.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/several_winners/SeveralWinnersDialog.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "purchasing/quotation_map/flows/WinnerActions.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "runtime/TDataModule_Library.h"
#include "runtime/U_NORVA.h"

#include <QApplication>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <string>
#include <vector>

using namespace tavolin;
using tavolin::test::exec;
using tavolin::test::scalar;
using tavolin::test::control;

namespace {

struct Oferta {
    int fornecedor;
    std::vector<double> totais; // per material, in the process's order; 10 units each
};

class Vencedores : public tavolin::test::ModuleTest {
protected:
    tavolin::test::Conn admin{db.connect(), &PQfinish};
    TF_CotacaoCompraDetalhe *mapa = nullptr; // the list's own map
    std::string cotacao;
    ui::ExceptionHandler anterior;
    QStringList erros; // errors that would reach the error form

    Vencedores()
    {
        DBSync(nullptr, host.get(), nullptr);
        runtime::LogHabilitado = true;
        anterior = ui::setExceptionHandler([this](std::exception_ptr e) { erros << ui::exceptionText(e); });
    }
    ~Vencedores() override
    {
        ui::setExceptionHandler(anterior);
        delete F_CotacaoCompra;
    }
    // The process row the map shows: the list's.
    db::Query &processo() { return *F_CotacaoCompra->Q_Maintable; }

    std::string sql(const std::string &text) { return scalar(admin.get(), text); }
    void executa(const std::string &text) { exec(admin.get(), text); }
    std::string doProcesso(const std::string &coluna, const std::string &tabela)
    {
        return sql("SELECT " + coluna + " FROM " + tabela + " JOIN norva_mat.cotacao_compra_fornecedor CF " +
                   "USING (id_cotacao_compra_fornecedor) WHERE CF.id_cotacao_compra = " + cotacao);
    }

    // A process asking for 10 of each material, its participants closed
    // (encerrada 1) with their offers, terms and the payment condition 2.
    void cria(const std::vector<int> &materiais, const std::vector<Oferta> &ofertas, const char *encerrada = "1")
    {
        executa("WITH p AS (INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, "
                "descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega) VALUES "
                "(extract(year FROM current_date), nextval('norva_mat.sq_numero_processo_compra'), current_date, "
                "'VENCEDORES', 'D', 'COMPRADOR', 1, 1) RETURNING *) INSERT INTO norva_mat.cotacao_compra SELECT "
                "nextval('norva_mat.sq_cotacao_compra'), ano_processo, numero_processo FROM p");
        cotacao = sql("SELECT max(id_cotacao_compra) FROM norva_mat.cotacao_compra");
        for (int m : materiais)
            executa("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
                    "codigo_material, quantidade, codigo_unidade_medida, aprovado, codigo_funcionario, ano_processo, "
                    "numero_processo) SELECT c.ano_processo, nextval('norva_mat.sq_solicitacao_compra'), 1, "
                    "m.codigo_material, 10, m.codigo_unidade_medida, 'S', 2, c.ano_processo, c.numero_processo "
                    "FROM norva_mat.material m, norva_mat.cotacao_compra c WHERE m.codigo_material = " +
                    std::to_string(m) + " AND c.id_cotacao_compra = " + cotacao);
        int ordem = 0;
        for (const Oferta &o : ofertas) {
            const std::string n = std::to_string(++ordem);
            executa("WITH f AS (INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
                    "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto, "
                    "tipo_desconto, acrescimo, tipo_acrescimo, prazo_entrega, id_condicao_pagamento_compra) VALUES "
                    "(nextval('norva_mat.sq_cotacao_compra_fornecedor'), " +
                    cotacao + ", " + std::to_string(o.fornecedor) + ", " + n +
                    ", 1, 'C', 0, 0, 'P', 0, 'P', 10, 2) RETURNING *) SELECT "
                    "pkg_cotacao_compra_material.gera_cotacao_material(id_cotacao_compra, 'F', "
                    "id_cotacao_compra_fornecedor) FROM f");
            for (size_t i = 0; i < o.totais.size(); ++i)
                executa("UPDATE norva_mat.cotacao_compra_material SET valor_total = " + std::to_string(o.totais[i]) +
                        ", valor_unitario = " + std::to_string(o.totais[i] / 10) +
                        " WHERE codigo_material = " + std::to_string(materiais[i]) +
                        " AND id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor FROM "
                        "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                        cotacao + " AND ordem = " + n + ")");
            executa("UPDATE norva_mat.cotacao_compra_fornecedor CF SET encerrada = " + std::string(encerrada) +
                    ", valor_total = (SELECT sum(valor_total) FROM norva_mat.cotacao_compra_material CM WHERE "
                    "CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor) WHERE id_cotacao_compra = " +
                    cotacao + " AND ordem = " + n);
        }
    }

    // The process in the list's map, shown beside the list as the list's
    // "Altera" edits it, so the real list reads and saves its row.
    TF_CotacaoCompraDetalhe &abre()
    {
        if (!F_CotacaoCompra)
            Ex_F_CotacaoCompra(nullptr, false);
        db::Query &lista = processo();
        if (lista.state() != db::Query::State::Browse)
            lista.cancel();
        lista.close();
        lista.open();
        EXPECT_TRUE(lista.locate("ID_COTACAO_COMPRA", {db::Value(std::stoi(cotacao))})) << cotacao;
        lista.edit();
        mapa = F_CotacaoCompraDetalhe;
        mapa->MainTable = &lista;
        mapa->show();
        QApplication::processEvents();
        return *mapa;
    }

    // Another buyer's call of a closing routine on the process; the map stays
    // as it was, its process row read again as leaving and entering would.
    void outroComprador(const char *rotina)
    {
        executa(std::string("SELECT pkg_cotacao_compra.") + rotina + "(ano_processo, numero_processo) FROM " +
                "norva_mat.cotacao_compra WHERE id_cotacao_compra = " + cotacao);
        abre();
    }

    // "&Obter Vencedor" / "Limpar Venced&or" answered Yes; false when refused.
    bool vencedor()
    {
        prompts->answer(ui::Answer::Yes);
        return ui::guarded([&] { mapa->vencedores().b_vencedorClick(); });
    }
    std::string vencedores()
    {
        return doProcesso("coalesce(string_agg(CF.ordem || ':' || CM.codigo_material, ',' ORDER BY CF.ordem, "
                          "CM.codigo_material) FILTER (WHERE CM.vencedor = 1), '')",
                          "norva_mat.cotacao_compra_material CM");
    }
    // The last message shown, or the last error that reached the handler after it.
    std::string ultimaMensagem()
    {
        if (!erros.isEmpty())
            return erros.takeLast().toStdString();
        for (auto a = prompts->asked().rbegin(); a != prompts->asked().rend(); ++a)
            if (a->kind != ui::MessageKind::Confirmation)
                return a->text.toStdString();
        return {};
    }
    std::string ultimoLog(const std::string &form)
    {
        return sql("SELECT observacao FROM norva.log_norva WHERE form = '" + form + "' ORDER BY data DESC, ctid DESC "
                   "LIMIT 1");
    }
    // Runs passos once the next modal dialog shows, and closes it when a
    // failed expectation left it open, so the test fails and goes on.
    void quandoAbrir(std::function<void()> passos)
    {
        noModal([passos = std::move(passos)](QDialog *) { passos(); });
    }
};

} // namespace

// Refusals before the server is asked: the open participants named in upper
// case, a material nobody priced, the minimum of participants for the
// highest total. None writes a winner.
TEST_F(Vencedores, RefusalsBeforeTheDetermination)
{
    cria({5004, 5005}, {{13, {100, 50}}, {19, {90, 0}}, {17, {95, 60}}}, "0");
    TF_CotacaoCompraDetalhe &m = abre();
    EXPECT_FALSE(vencedor());
    // The header's RAZAO_SOCIAL_FORNECEDOR is the trade name where there is one.
    EXPECT_EQ(ultimaMensagem(), "Os participantes (SERRA VERDE; ELETROSUL; OFFICE WORLD) ainda não encerraram a "
                                "cotação !");

    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = " + cotacao +
            " AND ordem <> 2");
    m.B_LocalizaClick();
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(), "Os participantes (ELETROSUL) ainda não encerraram a cotação !");

    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = " + cotacao);
    executa("UPDATE norva_mat.cotacao_compra_material SET valor_total = 0 WHERE codigo_material = 5005 AND "
            "id_cotacao_compra_fornecedor IN (SELECT id_cotacao_compra_fornecedor FROM "
            "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
            cotacao + ")");
    m.B_LocalizaClick();
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(), "ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material CORREDICA "
                                "TELESCOPICA 450MM.");
    EXPECT_EQ(vencedores(), "");
}

// The ranges of participants by the highest participant total.
TEST_F(Vencedores, MinimumParticipantsByRange)
{
    cria({5004}, {{13, {12000}}, {19, {11000}}, {17, {11500}}, {16, {11800}}});
    executa("DELETE FROM norva_mat.parametro_cotacao_participante");
    executa("INSERT INTO norva_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial, "
            "valor_final, quantidade_participante) SELECT id_parametro_materiais, r.i, r.f, r.q FROM "
            "norva_mat.parametro_materiais, (VALUES (0, 10000, 3), (10000.01, 50000, 5)) r(i, f, q) WHERE "
            "codigo_empresa = 1");
    abre();
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(),
              "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 5 fornecedores "
              "participantes. Por favor, adicione mais participantes ao processo para prosseguir");
    EXPECT_EQ(vencedores(), "");
    // No range holds the highest total: nothing is required.
    executa("UPDATE norva_mat.parametro_cotacao_participante SET valor_final = 11999 WHERE quantidade_participante = 5");
    prompts->clear();
    EXPECT_TRUE(vencedor()) << ultimaMensagem();
    EXPECT_EQ(vencedores(), "2:5004");
}

// Exactly as many participants as the range asks for are enough, and a
// total exactly at a range's upper end belongs to that range.
TEST_F(Vencedores, MinimumParticipantsMetExactlyAndAtTheRangesEnd)
{
    cria({5004}, {{13, {12000}}, {19, {11000}}, {17, {11500}}, {16, {11800}}});
    executa("DELETE FROM norva_mat.parametro_cotacao_participante");
    executa("INSERT INTO norva_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial, "
            "valor_final, quantidade_participante) SELECT id_parametro_materiais, r.i, r.f, r.q FROM "
            "norva_mat.parametro_materiais, (VALUES (0, 11999.99, 3), (12000, 12000, 5), (12000.01, 50000, 4)) "
            "r(i, f, q) WHERE codigo_empresa = 1");
    abre();
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(),
              "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 5 fornecedores "
              "participantes. Por favor, adicione mais participantes ao processo para prosseguir");
    executa("UPDATE norva_mat.parametro_cotacao_participante SET quantidade_participante = 4 WHERE "
            "quantidade_participante = 5");
    prompts->clear();
    EXPECT_TRUE(vencedor()) << ultimaMensagem();
    EXPECT_EQ(vencedores(), "2:5004");
}

// Only participants that quoted count towards the minimum: one whose items
// carry no value (never posted, or posted empty) is no participant for it,
// whatever its stored header total says.
TEST_F(Vencedores, MinimumParticipantsCountsOnlyThoseThatQuoted)
{
    cria({5004}, {{13, {12000}}, {19, {11000}}, {17, {11500}}, {16, {}}});
    executa("DELETE FROM norva_mat.parametro_cotacao_participante");
    executa("INSERT INTO norva_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial, "
            "valor_final, quantidade_participante) SELECT id_parametro_materiais, 0, 50000, 4 FROM "
            "norva_mat.parametro_materiais WHERE codigo_empresa = 1");
    TF_CotacaoCompraDetalhe &m = abre();
    const std::string quarto = "UPDATE norva_mat.cotacao_compra_material SET valor_total = %1 WHERE "
                               "id_cotacao_compra_fornecedor = (SELECT id_cotacao_compra_fornecedor FROM "
                               "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                               cotacao + " AND ordem = 4)";
    const auto valorDoQuarto = [&](const char *valor) {
        executa(QString::fromStdString(quarto).arg(valor).toStdString());
        m.B_LocalizaClick();
        prompts->clear();
    };
    const struct {
        const char *valor; // the fourth participant's item total
        bool aceito;
    } casos[] = {{"NULL", false}, {"0", false}, {"11800", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        valorDoQuarto(c.valor);
        EXPECT_EQ(vencedor(), c.aceito) << ultimaMensagem();
        if (c.aceito) {
            EXPECT_EQ(vencedores(), "2:5004");
        } else {
            EXPECT_EQ(ultimaMensagem(),
                      "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 4 "
                      "fornecedores participantes. Por favor, adicione mais participantes ao processo para "
                      "prosseguir");
            EXPECT_EQ(vencedores(), "");
        }
    }
}

// Settling colours the winners and turns the buttons; cancelling clears
// them; a caption another buyer made stale is refused.
TEST_F(Vencedores, DeterminationAndCancelling)
{
    cria({5004, 5005}, {{13, {100, 50}}, {19, {90, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->text(), "&Obter Vencedor");
    EXPECT_TRUE(vencedor()) << ultimaMensagem();
    EXPECT_EQ(vencedores(), "1:5005,2:5004");
    EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->text(), "Limpar Venced&or");
    EXPECT_TRUE(control<QToolButton>(m, "b_FecharCotacao")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(m, "b_EnviarConvite")->isEnabled());
    ASSERT_NE(m.coluna(1), nullptr);
    EXPECT_FALSE(m.coluna(1)->btnEncerrarCotacao->isEnabled());
    EXPECT_TRUE(m.coluna(1)->btnVencedor->isEnabled());
    ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(5004)}));
    EXPECT_EQ(m.dados().Q_Material().fieldByName("VENCEDOR").asInteger(), 2);

    EXPECT_TRUE(vencedor());
    EXPECT_EQ(vencedores(), "");
    EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->text(), "&Obter Vencedor");
    EXPECT_FALSE(control<QToolButton>(m, "b_FecharCotacao")->isEnabled());
    ASSERT_NE(m.coluna(2), nullptr);
    EXPECT_TRUE(m.coluna(2)->btnEncerrarCotacao->isEnabled());

    // Another buyer settled it meanwhile, then cancelled it again.
    executa("SELECT pkg_cotacao_compra.apurar_vencedor(" + cotacao + ", current_date, 'N')");
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(), "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste "
                                "Processo de Compra para Atualizar sua tela! ");
    control<QToolButton>(m, "b_vencedor")->setText("Limpar Venced&or");
    executa("SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + cotacao + ")");
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(), "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! "
                                "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");
}

// With the traceability standard a tracked material nobody homologated may
// win leaves it without winner: the whole determination is undone.
TEST_F(Vencedores, TraceabilityFailureRollsBack)
{
    cria({5004, 2001}, {{13, {100, 50}}, {19, {90, 60}}});
    abre();
    EXPECT_FALSE(vencedor());
    EXPECT_EQ(ultimaMensagem(), "ATENÇÃO. Não foi possível obter o Vendedor para o Material (2001-DETERGENTE NEUTRO "
                                "CONCENTRADO 5L, não há fornecedor(es) informado(s) com homologação BRC Vigente.");
    EXPECT_EQ(vencedores(), "");
    EXPECT_EQ(control<QToolButton>(*mapa, "b_vencedor")->text(), "&Obter Vencedor");
}

// Moving a material's winner: refused for a participant without values;
// otherwise through the justification with its audit row.
TEST_F(Vencedores, ChangingTheWinner)
{
    cria({5004, 5005}, {{13, {100, 0}}, {19, {90, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor());
    ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(5005)}));
    EXPECT_FALSE(ui::guarded([&] { m.vencedores().AlterarVencedor(1); }));
    EXPECT_EQ(ultimaMensagem(), "Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o "
                                "mesmo !");

    ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(5004)}));
    quandoAbrir([] {
        auto *justificativa =
            dynamic_cast<TF_CotacaoCompraDetalheJustificativa *>(QApplication::activeModalWidget());
        ASSERT_NE(justificativa, nullptr);
        control<QPlainTextEdit>(*justificativa, "Memo1")->setPlainText("MELHOR PRAZO DE ENTREGA");
        justificativa->B_OK->click();
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.vencedores().AlterarVencedor(1); }));
    EXPECT_EQ(vencedores(), "1:5004,2:5005");
    EXPECT_EQ(ultimoLog("F_CotacaoCompraDetalheJustificativa"),
              "(Alteração) Alterado o Vencedor do Processo de Compra: " + processo().fieldByName("PROCESSO_COMPRA")
                                                                               .asString()
                                                                               .toStdString() +
                  " (Material: 5004 - Vencedor Anterior: 19 - Vencedor Atual: 13)");
}

// Several winners: the IN-list keys, and above the requested quantity both
// memos are demanded and the cancel button hidden.
TEST_F(Vencedores, SeveralWinners)
{
    cria({5004}, {{13, {100}}, {19, {90}}, {17, {95}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor());
    ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(5004)}));
    TF_CotacaoCompraDetalheVencedores d(m);
    d.vencedor = true;
    d.show();
    db::Query &q = d.Q_Vencedores();
    ASSERT_EQ(q.recordCount(), 3);
    // Participants 1 and 2 win, 6 units each: 12 of the 10 requested.
    for (int linha : {0, 1}) {
        d.marcaVencedor(linha, true);
        q.edit();
        q.fieldByName("QUANTIDADE").setValue(db::Value(6));
        q.post();
    }
    d.marcaVencedor(2, false);
    TDBGrid *grade = control<TDBGrid>(d, "cxGrid1");
    // The grid as the buyer sees it: its titles, the winning rows in the map's
    // light blue, "Vencedor" a check box at the cell's start (never a number).
    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Fornecedor", "Quantidade", "Vencedor"}));
    grade->selectionModel()->clearSelection();
    QApplication::processEvents();
    const QImage tela = grade->viewport()->grab().toImage();
    const int codigo = q.fieldByName("CODIGO_FORNECEDOR").index();
    const int marca = q.fieldByName("VENCEDOR").index();
    const auto fundo = [&](int linha) {
        const QRect r = grade->visualRect(grade->model()->index(linha, codigo));
        return tela.pixelColor(r.left() + 2, r.center().y());
    };
    EXPECT_EQ(fundo(0), QColor(0xD7, 0xFF, 0xFF));
    EXPECT_EQ(fundo(1), QColor(0xD7, 0xFF, 0xFF));
    EXPECT_NE(fundo(2), QColor(0xD7, 0xFF, 0xFF));
    const auto tracosNoInicio = [&](int linha) {
        const QRect r = grade->visualRect(grade->model()->index(linha, marca));
        const QColor base = tela.pixelColor(r.right() - 2, r.center().y());
        int tracos = 0;
        for (int x = r.left() + 1; x < r.left() + 22 && x < r.right(); ++x)
            for (int y = r.top() + 1; y < r.bottom(); ++y)
                tracos += tela.pixelColor(x, y) != base;
        return tracos;
    };
    EXPECT_GT(tracosNoInicio(0), 0);
    EXPECT_GT(tracosNoInicio(2), 0);
    EXPECT_EQ(doProcesso("string_agg(CM.quantidade::numeric::text, ',' ORDER BY CF.ordem)",
                         "norva_mat.cotacao_compra_material CM"),
              "6.0000,6.0000,10.0000");
    std::string chaves;
    quandoAbrir([&] {
        auto *j = dynamic_cast<TF_CotacaoCompraDetalheVencedoresJustificativa *>(QApplication::activeModalWidget());
        ASSERT_NE(j, nullptr);
        EXPECT_TRUE(control<QGroupBox>(*j, "GroupBox1")->isVisibleTo(j));
        EXPECT_TRUE(control<QGroupBox>(*j, "GroupBox2")->isVisibleTo(j));
        QApplication::processEvents(); // the toolbar lays its buttons out
        EXPECT_FALSE(j->B_Cancela->isVisible());
        // The dialog's keys; the list keeps its situations under a key of its own.
        chaves = sql("SELECT string_agg(chave || '=' || numero, ',' ORDER BY chave, numero) FROM "
                     "norva_privado.clausula_in WHERE chave <> " +
                     std::to_string(runtime::kInSituacoesCompra));
        control<QPlainTextEdit>(*j, "Memo1")->setPlainText("DIVIDIDO ENTRE DOIS");
        j->B_OK->click();
        EXPECT_EQ(ultimaMensagem(), "É necessário informar a justificativa por informar quantidade maior que a "
                                    "solicitada!");
        EXPECT_TRUE(j->isVisible());
        control<QPlainTextEdit>(*j, "Memo2")->setPlainText("ESTOQUE DE SEGURANCA");
        j->B_OK->click();
        EXPECT_FALSE(j->isVisible());
    });
    d.B_OKClick();
    const std::string ids = doProcesso("string_agg(id_cotacao_compra_fornecedor::text, ',' ORDER BY CF.ordem)",
                                       "norva_mat.cotacao_compra_material CM");
    const QStringList id = QString::fromStdString(ids).split(',');
    EXPECT_EQ(chaves, ("0=" + id[0] + ",0=" + id[1] + ",1=5004,1=5004,1=5004,2=" + id[2]).toStdString());
    EXPECT_EQ(vencedores(), "1:5004,2:5004");
    EXPECT_EQ(doProcesso("string_agg(coalesce(CM.justificativa_quantidade, '-'), ',' ORDER BY CF.ordem)",
                         "norva_mat.cotacao_compra_material CM"),
              "ESTOQUE DE SEGURANCA,ESTOQUE DE SEGURANCA,-");
    EXPECT_EQ(ultimoLog("F_CotacaoCompraDetalheVencedoresJustificativa"),
              "(Alteração) Adicionado/Removido Vencedor no Processo de Compra: " +
                  processo().fieldByName("PROCESSO_COMPRA").asString().toStdString() +
                  " (Material: 5004 - Vencedor(es) Anterior(es): 19 - Vencedores Atuais: 13, 19, )");
}

// Nobody marked still calls the server, which leaves the material without winner.
TEST_F(Vencedores, SeveralWinnersNoneMarked)
{
    cria({5004}, {{13, {100}}, {19, {90}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor());
    TF_CotacaoCompraDetalheVencedores d(m);
    d.vencedor = true;
    d.show();
    d.marcaVencedor(1, false);
    quandoAbrir([&] {
        auto *j = dynamic_cast<TF_CotacaoCompraDetalheVencedoresJustificativa *>(QApplication::activeModalWidget());
        ASSERT_NE(j, nullptr);
        EXPECT_FALSE(control<QGroupBox>(*j, "GroupBox2")->isVisibleTo(j));
        EXPECT_TRUE(j->B_Cancela->isVisibleTo(j));
        j->B_OK->click();
        EXPECT_EQ(ultimaMensagem(), "É necessário informar a justificativa por adicionar/remover vencedores no "
                                    "Processo de Compra!");
        control<QPlainTextEdit>(*j, "Memo1")->setPlainText("X");
        j->B_OK->click();
    });
    d.B_OKClick();
    EXPECT_EQ(vencedores(), "");
}

// The due-date tolerance: "D" in days, anything else a percentage of the
// instalments' average days.
TEST(PurchaseClosingTolerance, DaysAndPercent)
{
    const struct {
        const char *tipo;
        double valor, media;
        int desvio;
        const char *recusa;
    } casos[] = {
        {"D", 5, 45, 5, nullptr},
        {"D", 5, 45, 6,
         "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância parametrizado (5 dias) nos "
         "parâmetros de Compra."},
        {"P", 10, 45, 4, nullptr},
        {"P", 10, 45, 5,
         "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de tolerância parametrizado (10 %) nos "
         "parâmetros de Compra."},
        {"%", 10, 45, 0, nullptr},
    };
    for (const auto &c : casos) {
        const auto r = purchasing::PurchaseClosingData::foraDaTolerancia(c.tipo, c.valor, c.media, c.desvio);
        if (c.recusa)
            EXPECT_EQ(r.value_or("-").toStdString(), c.recusa) << c.tipo << c.desvio;
        else
            EXPECT_FALSE(r) << c.tipo << c.desvio;
    }
}

// Each part of an order's total alone, beside its own caption: the first
// order's one item is 10 x 20,00 = 200,00; ICMS counts from its rate, IPI,
// ST, freight, discount and surcharge as stored.
TEST_F(Vencedores, EachPartOfTheOrderTotalAlone)
{
    cria({5004, 5005}, {{13, {200, 80}}, {19, {210, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor());
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        ASSERT_GE(control<QTabBar>(*f, "tabOC")->count(), 1);
        const std::string ordem = "ano_ordem_compra || '/' || numero_ordem_compra = '" +
                                  control<QTabBar>(*f, "tabOC")->tabText(0).toStdString() + "'";
        ASSERT_EQ(sql("SELECT count(*) || ' ' || sum(valor_total) FROM norva_mat.item_compra WHERE " + ordem),
                  "1 200.00");
        const auto figura = [f](const char *nome) {
            auto *l = control<QWidget>(*f, "pnlOrdem")->findChild<QLabel *>(nome);
            return l ? l->text().toStdString() : std::string("-");
        };
        const struct {
            const char *item, *ordem; // what is set on the item and on the order
            const char *campo, *valor, *total;
        } casos[] = {
            {"percentual_icms = 12", "", "TOTAL_ICMS", "24,00", "224,00"},
            {"valor_icms_st = 7.5", "", "TOTAL_ST", "7,50", "207,50"},
            {"", "ipi = 15", "VALOR_IPI", "15,00", "215,00"},
            {"", "frete = 30", "VALOR_FRETE", "30,00", "230,00"},
            {"", "valor_descontos = 12.34", "VALOR_DESCONTO", "12,34", "187,66"},
            {"", "valor_acrescimos = 5.55", "VALOR_ACRESCIMO", "5,55", "205,55"},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.campo);
            executa("UPDATE norva_mat.item_compra SET percentual_icms = 0, percentual_ipi = 0, valor_icms_st = 0 "
                    "WHERE " +
                    ordem);
            executa("UPDATE norva_mat.ordem_compra SET ipi = 0, frete = 0, valor_descontos = 0, valor_acrescimos = 0 "
                    "WHERE " +
                    ordem);
            if (*c.item)
                executa(std::string("UPDATE norva_mat.item_compra SET ") + c.item + " WHERE " + ordem);
            if (*c.ordem)
                executa(std::string("UPDATE norva_mat.ordem_compra SET ") + c.ordem + " WHERE " + ordem);
            f->atualizaDados(0);
            EXPECT_EQ(figura("SUBTOTAL"), "200,00");
            EXPECT_EQ(figura(c.campo), c.valor);
            EXPECT_EQ(figura("TOTAL_ORDEM"), c.total);
        }
        f->B_Sair->click();
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); })) << ultimaMensagem();
}

// The orders are generated in one transaction: a step that fails after the
// orders were written (here their instalments) leaves no order, and the map
// can close the purchase again.
TEST_F(Vencedores, AFailedStepAfterTheOrdersLeavesNoOrder)
{
    cria({5004, 5005}, {{13, {200, 80}}, {19, {210, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor());
    const std::string ordens = "SELECT count(*) FROM norva_mat.ordem_compra WHERE (ano_processo, numero_processo) = "
                               "(SELECT ano_processo, numero_processo FROM norva_mat.cotacao_compra WHERE "
                               "id_cotacao_compra = " +
                               cotacao + ")";
    executa("CREATE FUNCTION public.interrompe_parcelas() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
            "'parcelas interrompidas: % ordens', (" +
            ordens + "); END $$");
    executa("CREATE TRIGGER interrompe BEFORE INSERT ON norva_mat.pagamento_compra FOR EACH ROW EXECUTE FUNCTION "
            "public.interrompe_parcelas()");
    prompts->answer(ui::Answer::Yes);
    EXPECT_FALSE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); }));
    EXPECT_NE(ultimaMensagem().find("parcelas interrompidas: 2 ordens"), std::string::npos);
    EXPECT_EQ(sql(ordens), "0");
    executa("DROP TRIGGER interrompe ON norva_mat.pagamento_compra; DROP FUNCTION public.interrompe_parcelas()");
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(control<QTabBar>(*f, "tabOC")->count(), 2);
        f->B_Sair->click();
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); })) << ultimaMensagem();
    EXPECT_EQ(sql(ordens), "2");
}

// Closing the purchase: the stale captions refused, one tab per order, the
// release refused while an order's instalments miss its total, a due date
// within the tolerance moved to a valid date and one beyond refused, and the
// undo deleting the orders with its audit row.
TEST_F(Vencedores, ClosingThePurchase)
{
    cria({5004, 5005}, {{13, {200, 80}}, {19, {210, 60}}});
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 6 WHERE "
            "id_cotacao_compra = " +
            cotacao + " AND ordem = 1");
    TF_CotacaoCompraDetalhe &m = abre();
    const auto fecha = [&] {
        prompts->answer(ui::Answer::Yes);
        return ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); });
    };
    const std::string sair = " Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ";
    EXPECT_FALSE(fecha());
    EXPECT_EQ(ultimaMensagem(), "Não é possível Fechar a Compra sem antes Apurar o Vencedor!" + sair);
    ASSERT_TRUE(vencedor());
    // Another buyer closed the purchase after the map read it open, and undid it.
    outroComprador("gerar_ordem_compra");
    EXPECT_FALSE(fecha());
    EXPECT_EQ(ultimaMensagem(), "Esta Compra já foi fechada por outro usuário!" + sair);
    outroComprador("excluir_ordem_compra");

    QStringList abas;
    std::string recusa;
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < control<QTabBar>(*f, "tabOC")->count(); ++i)
            abas << control<QTabBar>(*f, "tabOC")->tabText(i);
        QToolButton *enviar = control<QToolButton>(*f, "btnEnviarParaAprovacao");
        EXPECT_TRUE(enviar->isEnabled());
        EXPECT_TRUE(f->B_Sair->isVisible());
        EXPECT_LT(control<QToolButton>(*f, "btnDesfazerFechamento")->x(), enviar->x());
        EXPECT_LT(enviar->x(), f->B_Sair->x());
        // 100.00 + 99.99 against 200.00.
        executa("UPDATE norva_mat.pagamento_compra SET valor_parcela = 99.99 WHERE codigo_forma_pagamento = 4 AND "
                "codigo_fornecedor = 13");
        prompts->answer(ui::Answer::Yes);
        EXPECT_FALSE(ui::guarded([&] { f->btnEnviarParaAprovacaoClick(); }));
        recusa = ultimaMensagem();
        executa("UPDATE norva_mat.pagamento_compra SET valor_parcela = 100 WHERE codigo_forma_pagamento = 4 AND "
                "codigo_fornecedor = 13");

        // The due dates of the first order, 5 and 6 days away from the expected
        // one. The orders are dated apart from today: the expected date
        // counts from the order's issue, 2 March + 10 days' delivery + 30
        // days' payment = Saturday 11 April, paid on Monday the 13th.
        executa("UPDATE norva_mat.ordem_compra SET data_emissao = DATE '2026-03-02', previsao_entrega = DATE "
                "'2026-03-12' WHERE (ano_processo, numero_processo) = (SELECT ano_processo, numero_processo FROM "
                "norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                cotacao + ")");
        f->atualizaDados(0);
        db::Query &p = f->dados().Q_CondicaoPagamento();
        ASSERT_EQ(p.fieldByName("DIAS").asInteger(), 30);
        const QDate esperada(2026, 4, 13);
        f->dados().vDataOld = p.fieldByName("DATA_VENCIMENTO").asDate();
        p.edit();
        p.fieldByName("DATA_VENCIMENTO").setValue(db::Value(esperada.addDays(6)));
        EXPECT_FALSE(ui::guarded([&] { p.post(); }));
        EXPECT_EQ(ultimaMensagem(), "Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de "
                                    "tolerância parametrizado (5 dias) nos parâmetros de Compra.");
        // Exactly at the limit: accepted, and Saturday the 18th moves to Monday the 20th.
        p.fieldByName("DATA_VENCIMENTO").setValue(db::Value(esperada.addDays(5)));
        EXPECT_TRUE(ui::guarded([&] { p.post(); })) << ultimaMensagem();
        EXPECT_EQ(p.fieldByName("DATA_VENCIMENTO").asDate(), QDate(2026, 4, 20));
        p.applyUpdates();
        p.commitUpdates();
        // Only the value changed: no tolerance test, however far the date.
        executa("UPDATE norva_mat.parametro_materiais SET valor_tolerancia_prazo_pagto = 0 WHERE codigo_empresa = 1");
        m.dados().abreParametros();
        f->dados().vDataOld = p.fieldByName("DATA_VENCIMENTO").asDate();
        p.edit();
        p.fieldByName("VALOR_PARCELA").setValue(db::Value(100));
        EXPECT_TRUE(ui::guarded([&] { p.post(); })) << ultimaMensagem();
        p.cancelUpdates();

        prompts->answer(ui::Answer::Yes);
        EXPECT_TRUE(ui::guarded([&] { f->btnDesfazerFechamentoClick(); })) << ultimaMensagem();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(fecha()) << ultimaMensagem();
    const std::string ano = sql("SELECT extract(year FROM current_date)::int");
    ASSERT_EQ(abas.size(), 2);
    EXPECT_TRUE(abas[0].startsWith(QString::fromStdString(ano) + "/"));
    EXPECT_EQ(abas[1].mid(5).toInt(), abas[0].mid(5).toInt() + 1);
    EXPECT_EQ(recusa, ("Atenção! Ordem de Compra (" + abas[0] +
                       "), não confere os valores das parcelas com os valores da compra, total das parcelas (" +
                       "199,99), total da compra (200,00).")
                          .toStdString());
    // Undone: no order, the winners stay, the map can close the purchase again.
    EXPECT_EQ(sql("SELECT count(*) FROM norva_mat.ordem_compra WHERE (ano_processo, numero_processo) = (SELECT "
                  "ano_processo, numero_processo FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                  cotacao + ")"),
              "0");
    EXPECT_EQ(vencedores(), "1:5004,2:5005");
    EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->text(), "&Fechar Compra");
    EXPECT_TRUE(control<QToolButton>(m, "b_vencedor")->isEnabled());
    EXPECT_EQ(ultimoLog("F_CotacaoCompraDetalhe"),
              ("Reaberto a cotaçao do Processo de Compra: " + processo().fieldByName("PROCESSO_COMPRA").asString() +
               ".\rExcluída as ordens de compra: " + abas.join("; "))
                  .toStdString());

    // Closed again and released: the process is awaiting approval.
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        prompts->answer(ui::Answer::Yes);
        EXPECT_TRUE(ui::guarded([&] { f->btnEnviarParaAprovacaoClick(); })) << ultimaMensagem();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_TRUE(fecha()) << ultimaMensagem();
    EXPECT_EQ(processo().fieldByName("SITUACAO_COMPRA").asString(), "Liberado Aprovação");
    EXPECT_EQ(sql("SELECT situacao FROM norva_mat.processo_compra WHERE (ano_processo, numero_processo) = (SELECT "
                  "ano_processo, numero_processo FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                  cotacao + ")"),
              "E");
    EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->text(), "&Reabrir Compra");
    // Reopened once released: neither release nor due-date changes.
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(control<QToolButton>(*f, "btnEnviarParaAprovacao")->isEnabled());
        EXPECT_FALSE(control<QToolButton>(*f, "B_AlteraServico")->isEnabled());
        f->B_Sair->click();
    });
    EXPECT_TRUE(fecha()) << ultimaMensagem();
    // Another buyer undid the closing the map shows.
    outroComprador("excluir_ordem_compra");
    EXPECT_FALSE(fecha());
    EXPECT_EQ(ultimaMensagem(), "Esta Compra já foi reaberta por outro usuário!" + sair);
}

// Undoing a closing is refused while any order went on from it: sent,
// written off, delivered (an entry note) or partly received. The refusal
// names the order and leaves every order; with none of these the undo runs.
TEST_F(Vencedores, UndoingAClosingIsRefusedOnceAnOrderWentOn)
{
    cria({5004, 5005}, {{13, {200, 80}}, {19, {210, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor()) << ultimaMensagem();
    const std::string doProcessoOC = "(ano_processo, numero_processo) = (SELECT ano_processo, numero_processo FROM "
                                     "norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                                     cotacao + ")";
    const std::string ordens = "SELECT count(*) FROM norva_mat.ordem_compra WHERE " + doProcessoOC;
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(control<QTabBar>(*f, "tabOC")->count(), 2);
        const std::string oc = control<QTabBar>(*f, "tabOC")->tabText(1).toStdString();
        const std::string daOrdem = "ano_ordem_compra || '/' || numero_ordem_compra = '" + oc + "'";
        const struct {
            const char *caso, *marca, *desmarca;
        } casos[] = {
            {"sent", "UPDATE norva_mat.ordem_compra SET enviada = 1, data_envio = current_date WHERE %1",
             "UPDATE norva_mat.ordem_compra SET enviada = 0, data_envio = NULL WHERE %1"},
            {"written off", "UPDATE norva_mat.ordem_compra SET data_baixa = current_date WHERE %1",
             "UPDATE norva_mat.ordem_compra SET data_baixa = NULL WHERE %1"},
            {"delivered",
             "INSERT INTO norva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, "
             "sequencial_nota_entrada) SELECT ano_ordem_compra, numero_ordem_compra, (SELECT "
             "min(sequencial_nota_entrada) FROM norva_mat.nota_entrada) FROM norva_mat.ordem_compra WHERE %1",
             "DELETE FROM norva_mat.ordem_compra_entregue WHERE %1"},
            {"partly received", "UPDATE norva_mat.item_compra SET quantidade_recebida = quantidade / 2 WHERE %1",
             "UPDATE norva_mat.item_compra SET quantidade_recebida = 0 WHERE %1"},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caso);
            executa(QString::fromUtf8(c.marca).arg(QString::fromStdString(daOrdem)).toStdString());
            prompts->answer(ui::Answer::Yes);
            EXPECT_FALSE(ui::guarded([&] { f->btnDesfazerFechamentoClick(); }));
            EXPECT_NE(ultimaMensagem().find("Não é possível desfazer o fechamento: as ordens de compra " + oc +
                                            " já foram enviadas, recebidas ou baixadas."),
                      std::string::npos);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(sql(ordens), "2");
            executa(QString::fromUtf8(c.desmarca).arg(QString::fromStdString(daOrdem)).toStdString());
        }
        prompts->answer(ui::Answer::Yes);
        EXPECT_TRUE(ui::guarded([&] { f->btnDesfazerFechamentoClick(); })) << ultimaMensagem();
        EXPECT_FALSE(f->isVisible());
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); })) << ultimaMensagem();
    EXPECT_EQ(sql(ordens), "0");
}

// Another buyer moves a winner between settling and closing: the orders
// follow the server, and so does the map once the closing form is left,
// though closing itself does not read the materials again.
TEST_F(Vencedores, ClosingAfterAnotherBuyerMovedAWinner)
{
    cria({5004, 5005}, {{13, {100, 50}}, {19, {90, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor()) << ultimaMensagem();
    ASSERT_EQ(vencedores(), "1:5005,2:5004");
    executa("UPDATE norva_mat.cotacao_compra_material CM SET vencedor = CASE CF.ordem WHEN 1 THEN 1 ELSE 0 END "
            "FROM norva_mat.cotacao_compra_fornecedor CF WHERE CF.id_cotacao_compra_fornecedor = "
            "CM.id_cotacao_compra_fornecedor AND CM.codigo_material = 5004 AND CF.id_cotacao_compra = " +
            cotacao);
    int abas = 0;
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        abas = control<QTabBar>(*f, "tabOC")->count();
        f->close();
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); })) << ultimaMensagem();
    EXPECT_EQ(abas, 1);
    // Both items on supplier 13's one order.
    EXPECT_EQ(sql("SELECT string_agg(OC.codigo_fornecedor || ':' || IC.codigo_material, ',' ORDER BY "
                  "IC.codigo_material) FROM norva_mat.ordem_compra OC JOIN norva_mat.item_compra IC USING "
                  "(ano_ordem_compra, numero_ordem_compra) JOIN norva_mat.cotacao_compra C USING (ano_processo, "
                  "numero_processo) WHERE C.id_cotacao_compra = " +
                  cotacao),
              "13:5004,13:5005");
    db::Query &q = m.dados().Q_Material();
    struct Linha {
        int material, vencedor, vencedor1, vencedor2;
    };
    for (const Linha &l : {Linha{5004, 1, 1, 0}, Linha{5005, 1, 1, 0}}) {
        ASSERT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(l.material)})) << l.material;
        EXPECT_EQ(q.fieldByName("VENCEDOR").asInteger(), l.vencedor) << l.material;
        EXPECT_EQ(q.fieldByName("VENCEDOR_1").asInteger(), l.vencedor1) << l.material;
        EXPECT_EQ(q.fieldByName("VENCEDOR_2").asInteger(), l.vencedor2) << l.material;
    }
}

// The instalments of an order: their grid says where a due date is changed
// (the "..." beside the payment condition), and the editor's "Vencimento"
// takes a date in its mask, refusing one that does not exist in the
// session's language, once, and staying on it.
TEST_F(Vencedores, TheDueDateIsTypedIntoADateEdit)
{
    cria({5004}, {{13, {200}}, {19, {210}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor());
    runtime::DataModule_Library->siLangDispatcher_Main.setLanguage(ui::Language::Spanish);
    bool checked = false;
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        auto *condicao = control<QWidget>(*f, "CONDICAO_PAGAMENTO");
        QToolButton *vencimentos = control<QToolButton>(*f, "B_AlteraServico");
        EXPECT_LT(std::abs(vencimentos->geometry().center().y() - condicao->geometry().center().y()), 8);
        EXPECT_GT(vencimentos->x(), condicao->x());

        TDBGrid *parcelas = control<TDBGrid>(*f, "gridParcelas");
        parcelas->setFocus();
        QTest::keyClicks(parcelas, "1");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains("\"Alterar Vencimentos\" (...)")) << QToolTip::text().toStdString();

        db::Query &p = f->dados().Q_CondicaoPagamento();
        const QDate antes = p.fieldByName("DATA_VENCIMENTO").asDate();
        noModal([&](QDialog *d) {
            auto *vencimento = control<QLineEdit>(*d, "DBEdit1");
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            vencimento->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return vencimento->hasFocus(); }));
            vencimento->selectAll();
            QTest::keyClicks(vencimento, "31022027");
            EXPECT_EQ(vencimento->text(), "31/02/2027");
            const QStringList recusa{"\"31/02/2027\" no es una fecha válida. Escriba una fecha que exista, como "
                                     "dd/mm/aaaa."};
            prompts->clear();
            QTest::keyClick(vencimento, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), vencimento);
            EXPECT_EQ(prompts->texts(), recusa);
            // Saving with it: told once, and nothing saved.
            prompts->clear();
            QTest::keyClick(vencimento, Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(prompts->texts(), recusa);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(p.fieldByName("DATA_VENCIMENTO").asDate(), antes);
            checked = true;
        });
        control<QToolButton>(*f, "B_AlteraServico")->click();
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); })) << ultimaMensagem();
    runtime::DataModule_Library->siLangDispatcher_Main.setLanguage(ui::Language::Portuguese);
    EXPECT_TRUE(checked);
}

// The instalment editor of the closing tests a due date against the tolerance
// only when the buyer changed it: a new value alone is saved on an instalment
// already due far from the expected date.
TEST_F(Vencedores, AnInstalmentsValueAloneIsNotHeldToTheTolerance)
{
    cria({5004, 5005}, {{13, {200, 80}}, {19, {210, 60}}});
    TF_CotacaoCompraDetalhe &m = abre();
    ASSERT_TRUE(vencedor()) << ultimaMensagem();
    executa("UPDATE norva_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'D', "
            "valor_tolerancia_prazo_pagto = 0 WHERE codigo_empresa = 1");
    m.dados().abreParametros();
    const std::string parcelas = " norva_mat.pagamento_compra WHERE codigo_fornecedor = 13 AND (ano_processo, "
                                 "numero_processo) = (SELECT ano_processo, numero_processo FROM "
                                 "norva_mat.cotacao_compra WHERE id_cotacao_compra = " +
                                 cotacao + ")";
    const std::string vencimentos = "SELECT string_agg(data_vencimento::text, ',' ORDER BY data_vencimento) FROM" +
                                    parcelas;
    std::string antes;
    quandoAbrir([&] {
        TF_CotacaoCompraDetalheFechamento *f = F_CotacaoCompraDetalheFechamento;
        ASSERT_NE(f, nullptr);
        executa("WITH p AS (SELECT ctid FROM" + parcelas +
                ") UPDATE norva_mat.pagamento_compra SET data_vencimento = data_vencimento + 365 WHERE ctid IN "
                "(SELECT ctid FROM p)");
        antes = sql(vencimentos);
        f->atualizaDados(0);
        db::Query &p = f->dados().Q_CondicaoPagamento();
        ASSERT_EQ(p.fieldByName("CODIGO_FORNECEDOR").asInteger(), 13);
        p.first();
        noModal([&](QDialog *d) {
            p.fieldByName("VALOR_PARCELA").setDisplayText("123,45");
            control<QToolButton>(*d, "B_Grava")->click();
            EXPECT_FALSE(d->isVisible()) << ultimaMensagem();
        });
        EXPECT_TRUE(ui::guarded([&] { f->B_AlteraServicoClick(); })) << ultimaMensagem();
        f->B_Sair->click();
    });
    prompts->answer(ui::Answer::Yes);
    EXPECT_TRUE(ui::guarded([&] { m.fechamento().b_FecharCotacaoClick(); })) << ultimaMensagem();
    EXPECT_EQ(sql("SELECT count(*) FROM" + parcelas + " AND valor_parcela = 123.45"), "1");
    EXPECT_EQ(sql(vencimentos), antes);
}
