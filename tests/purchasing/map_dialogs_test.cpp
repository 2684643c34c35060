// The quotation map's dialogs on the demo database: a supplier's contact
// data, a participant's observations and history with their report, a
// material's last purchases, and the requisition picker's refusals.
#include "map_fixture.h"

#include "../framework2/modal.h"
#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/TF_Loading.h"
#include "framework/TF_Preview.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/observations/Observations.h"
#include "purchasing/observations/ObservationsReport.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/requisition_picker/RequisitionPicker.h"
#include "purchasing/supplier_contact/SupplierContact.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

using namespace tavolin;
using purchasing::ParticipantsData;
using purchasing::ProcessoMapa;

namespace {

// Errors that reach the module's handler while it lives.
class Erros {
public:
    Erros() : anterior_(ui::setExceptionHandler([this](std::exception_ptr e) { textos << ui::exceptionText(e); })) {}
    ~Erros() { ui::setExceptionHandler(anterior_); }
    QStringList textos;

private:
    ui::ExceptionHandler anterior_;
};

class Dialogos : public MapaBanco {
protected:
    ParticipantsData participantes;

    static void digita(TDBEdit *e, const QString &texto)
    {
        e->setText(texto);
        e->setModified(true);
        e->UpdateRecord();
    }

    // A participant of a new process, in column n of its quotation, as the map reads it.
    ProcessoMapa comParticipantes(int numero, std::initializer_list<int> fornecedores)
    {
        const ProcessoMapa p = processo(numero, {5001, 5002});
        for (int f : fornecedores)
            participantes.InsereFornecedor(p, db::Value(5001), f);
        return p;
    }

    // A row of the participant's change log, by the user given, with its note.
    void log(int idCotacao, int fornecedor, int material, const std::string &usuario, const std::string &campo,
             const std::string &observacao, int minutos)
    {
        executa("INSERT INTO norva_mat.cotacao_compra_material_log (id_cotacao_compra_material, data_alteracao, "
                "usuario, nome_campo, valor_anterior, valor_atual, observacao) SELECT cm.id_cotacao_compra_material, "
                "timestamp '2031-01-10 08:00' + interval '" +
                std::to_string(minutos) + " minutes', '" + usuario + "', '" + campo + "', '1', '2', " + observacao +
                " FROM norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor cf USING "
                "(id_cotacao_compra_fornecedor) WHERE cf.id_cotacao_compra = " +
                std::to_string(idCotacao) + " AND cf.codigo_fornecedor = " + std::to_string(fornecedor) +
                " AND cm.codigo_material = " + std::to_string(material));
    }
};

// Position of the first text of a page that reads `texto`; -1 when none.
int posicao(const QStringList &textos, const QString &texto)
{
    return int(textos.indexOf(texto));
}

} // namespace

// Only phone, fax, e-mail and salesperson are typed; saving writes the
// entity and each of its registers in one transaction.
TEST_F(Dialogos, ContactDataReachesTheEntityAndItsRegistersOrNothing)
{
    const auto contato = [this](const std::string &tabela, const std::string &colunas, const std::string &chave) {
        return valor("SELECT concat_ws('|', " + colunas + ") FROM " + tabela + " WHERE " + chave);
    };
    // Supplier 13 is also a carrier.
    executa("INSERT INTO norva_ven.relacionamento_entidade VALUES (13, 4)");
    executa(
        "INSERT INTO norva_ven.transportadora VALUES (2, 13, 'MADEIREIRA SERRA VERDE S/A', '(54) 3221-7000', NULL)");

    noModal([&](QDialog *d) {
        auto *f = dynamic_cast<TF_CotacaoCompraDetalheFornecedor *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Detalhes Participante");
        EXPECT_FALSE(f->DBEdit1->isEnabled());
        EXPECT_FALSE(f->DBEdit2->isEnabled());
        EXPECT_TRUE(f->B_Novo->isHidden() || !f->B_Novo->isEnabled());
        EXPECT_EQ(f->DBTextCodigo->text(), "13");
        digita(f->DBEdit3, "(54) 3000-1111");
        f->DBEdit4->setFocus();
        f->DBEdit4->selectAll();
        QTest::keyClicks(f->DBEdit4, "Vendas@SerraVerde.example");
        EXPECT_EQ(f->DBEdit4->text(), "vendas@serraverde.example");
        f->DBEdit4->UpdateRecord();
        f->B_Grava->click();
        EXPECT_FALSE(f->isVisible());
    });
    TF_CotacaoCompraDetalheFornecedor::AlteraFornecedor(nullptr, db::Value(13));
    EXPECT_EQ(contato("norva_ven.entidade", "nome, fone, e_mail", "id_entidade = 13"),
              "MADEIREIRA SERRA VERDE S/A|(54) 3000-1111|vendas@serraverde.example");
    EXPECT_EQ(contato("norva_mat.fornecedor", "razao_social, fone, e_mail, nome_vendedor", "codigo_fornecedor = 13"),
              "MADEIREIRA SERRA VERDE S/A|(54) 3000-1111|vendas@serraverde.example|RENATA BOFF");
    EXPECT_EQ(contato("norva_ven.transportadora", "telefone", "id_entidade = 13"), "(54) 3000-1111");

    // A register that refuses the data: nothing is written, the typing stays.
    executa("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'transportadora bloqueada'; END $$");
    executa("CREATE TRIGGER recusa BEFORE UPDATE ON norva_ven.transportadora FOR EACH ROW "
            "EXECUTE FUNCTION pg_temp.recusa()");
    Erros erros;
    noModal([&](QDialog *d) {
        auto *f = static_cast<TF_CotacaoCompraDetalheFornecedor *>(d);
        digita(f->DBEdit5, "PEDRO");
        f->B_Grava->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->DBEdit5->text(), "PEDRO");
        // Leaving drops the typing without a question.
        f->B_Sair->click();
        EXPECT_FALSE(f->isVisible());
    });
    TF_CotacaoCompraDetalheFornecedor::AlteraFornecedor(nullptr, db::Value(13));
    ASSERT_EQ(erros.textos.size(), 1);
    EXPECT_TRUE(erros.textos[0].contains("transportadora bloqueada")) << erros.textos[0].toStdString();
    EXPECT_EQ(contato("norva_mat.fornecedor", "nome_vendedor", "codigo_fornecedor = 13"), "RENATA BOFF");
    EXPECT_TRUE(prompts->asked().empty());
    executa("DROP TRIGGER recusa ON norva_ven.transportadora");

    // Another user changed the supplier since it was read: refused, nothing written.
    noModal([&](QDialog *d) {
        auto *f = static_cast<TF_CotacaoCompraDetalheFornecedor *>(d);
        executa("UPDATE norva_mat.fornecedor SET fax = '(54) 3221-7002' WHERE codigo_fornecedor = 13");
        digita(f->DBEdit5, "PEDRO");
        f->B_Grava->click();
        EXPECT_TRUE(f->isVisible());
    });
    TF_CotacaoCompraDetalheFornecedor::AlteraFornecedor(nullptr, db::Value(13));
    ASSERT_EQ(erros.textos.size(), 2);
    EXPECT_EQ(contato("norva_mat.fornecedor", "fax, nome_vendedor", "codigo_fornecedor = 13"),
              "(54) 3221-7002|RENATA BOFF");
}

// The history of a participant's item values, with notes the buyer writes;
// everything read-only once the participant's quotation is closed.
TEST_F(Dialogos, ObservationsAndHistoryOfAParticipant)
{
    const ProcessoMapa p = comParticipantes(1, {13, 19});
    const std::string longa(300, 'x');
    log(p.idCotacaoCompra, 13, 5001, "NORVA_WEB", "VALOR_UNITARIO", "NULL", 1);
    log(p.idCotacaoCompra, 13, 5002, "COMPRADOR", "QUANTIDADE_COMPRA", "'" + longa + "'", 2);
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET observacao = 'ENTREGA PARCIAL ACEITA', "
            "observacao_fornecedor = 'PRECO PARA PAGAMENTO A VISTA' WHERE id_cotacao_compra = 9001 "
            "AND codigo_fornecedor = 13");
    executa("UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 9001 "
            "AND codigo_fornecedor = 19");
    db::Query aberto(runtime::kDataBase);
    db::Query fechado(runtime::kDataBase);
    participante(aberto, p, 1);
    participante(fechado, p, 2);
    TF_CotacaoCompraObservacao janela;
    janela.processoCompra = "2031/1";

    noModal([&](QDialog *) {
        EXPECT_EQ(janela.windowTitle(),
                  "Observações e Histórico - " + aberto.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString());
        EXPECT_TRUE(janela.B_Grava->isEnabled());
        EXPECT_FALSE(janela.DBMemo1->isReadOnly());
        EXPECT_TRUE(janela.DBMemo2->isReadOnly());
        EXPECT_FALSE(janela.DBGrid1->isReadOnly());
        EXPECT_EQ(janela.DBMemo1->toPlainText(), "ENTREGA PARCIAL ACEITA");
        EXPECT_EQ(janela.DBMemo2->toPlainText(), "PRECO PARA PAGAMENTO A VISTA");
        db::Query &h = janela.dados.Q_Historico;
        ASSERT_EQ(h.recordCount(), 2);
        // By material name: 5002 ("...4,0X16") comes before 5001 ("...4,0X40").
        // A long note is read whole; a change through the supplier portal shows "Fornecedor".
        h.first();
        EXPECT_EQ(h.fieldByName("NOME_CAMPO").asString(), "QUANTIDADE_COMPRA");
        EXPECT_EQ(h.fieldByName("OBSERVACAO").asString().size(), 300);
        h.next();
        EXPECT_EQ(h.fieldByName("USUARIO").asString(), "Fornecedor");
        h.edit();
        h.fieldByName("OBSERVACAO").setValue(db::Value(QStringLiteral("PRECO CORRIGIDO PELO FORNECEDOR")));
        h.post();
        // A note another user changed since it was read is not written over.
        h.first();
        executa("UPDATE norva_mat.cotacao_compra_material_log SET observacao = 'OUTRO USUARIO' WHERE "
                "nome_campo = 'QUANTIDADE_COMPRA' AND data_alteracao >= date '2031-01-10'");
        h.edit();
        h.fieldByName("OBSERVACAO").setValue(db::Value(QStringLiteral("MINHA NOTA")));
        try {
            h.post();
            ADD_FAILURE() << "another user's note was written over";
        } catch (const db::DatabaseError &e) {
            EXPECT_TRUE(e.isStaleRow());
        }
        h.cancelUpdates();
        executa("UPDATE norva_mat.cotacao_compra_material_log SET observacao = '" + longa +
                "' WHERE nome_campo = 'QUANTIDADE_COMPRA' AND data_alteracao >= date '2031-01-10'");
        // The history takes no new row.
        h.append();
        EXPECT_EQ(h.recordCount(), 2);

        // The report: the history, then the proposal observation, then the supplier's.
        noModal([](QDialog *) {});
        janela.B_PrintClick();
        const std::vector<report::Page> paginas = janela.relatorio()->ppReport1.pages();
        ASSERT_EQ(paginas.size(), 1u);
        const QStringList t = paginas[0].texts();
        EXPECT_TRUE(t.contains("Observações e Histórico do Processo 2031/1"));
        EXPECT_TRUE(t.join(QLatin1Char(' ')).contains("PRECO CORRIGIDO PELO"))
            << t.join(QLatin1Char('|')).toStdString();
        EXPECT_LT(posicao(t, "Histórico Alterações Materiais"), posicao(t, "Observações Proposta"));
        EXPECT_LT(posicao(t, "Observações Proposta"), posicao(t, "ENTREGA PARCIAL ACEITA"));
        EXPECT_LT(posicao(t, "ENTREGA PARCIAL ACEITA"), posicao(t, "Observações Fornecedor"));
        EXPECT_LT(posicao(t, "Observações Fornecedor"), posicao(t, "PRECO PARA PAGAMENTO A VISTA"));
        EXPECT_GE(posicao(t, "Histórico Alterações Materiais"), 0);
        // Laid out to the page's width: the 300-character note in a few
        // lines (it takes 423 mm on one), the headings apart.
        const report::Page &pagina = paginas[0];
        const auto linhasNota = std::count_if(pagina.items.begin(), pagina.items.end(), [](const report::PageItem &i) {
            return !i.text.isEmpty() && i.text == QString(i.text.size(), u'x');
        });
        EXPECT_GE(linhasNota, 1);
        EXPECT_LE(linhasNota, 6);
        std::vector<std::pair<qreal, qreal>> titulos; // drawn from, to (mm)
        for (const char *titulo :
             {"Material", "Data", "Usuário", "Campo", "Valor Anterior", "Valor Novo", "Observações"}) {
            const report::PageItem *i = pagina.find(QString::fromUtf8(titulo));
            ASSERT_NE(i, nullptr) << titulo;
            const qreal largura = i->style->metrics.horizontalAdvance(i->text) * report::Style::mmPerPixel();
            const qreal de = i->style->alignment & Qt::AlignRight ? i->rect.right() - largura : i->rect.left();
            titulos.push_back({de, de + largura});
        }
        std::sort(titulos.begin(), titulos.end());
        for (size_t k = 1; k < titulos.size(); ++k)
            EXPECT_GE(titulos[k].first - titulos[k - 1].second, 1.9) << k;
        EXPECT_NEAR(titulos.back().first, pagina.size.width() - 10 - 77, 0.5); // notes to the right margin
        EXPECT_NE(pagina.find("QUANTIDADE_COMPRA"), nullptr); // the changed field's whole name
    });
    janela.AlteraObservacao(aberto);
    EXPECT_EQ(valor("SELECT string_agg(observacao, '|' ORDER BY data_alteracao) FROM "
                    "norva_mat.cotacao_compra_material_log WHERE data_alteracao >= date '2031-01-10'"),
              "PRECO CORRIGIDO PELO FORNECEDOR|" + longa);

    noModal([&](QDialog *) {
        EXPECT_FALSE(janela.B_Grava->isEnabled());
        EXPECT_FALSE(janela.Grava1->isEnabled());
        EXPECT_TRUE(janela.DBMemo1->isReadOnly());
        EXPECT_TRUE(janela.DBGrid1->isReadOnly());
        EXPECT_EQ(janela.dados.Q_Historico.recordCount(), 0);
        // Without history the report shows only the two observations.
        noModal([](QDialog *) {});
        janela.B_PrintClick();
        const QStringList t = janela.relatorio()->ppReport1.pages().at(0).texts();
        EXPECT_EQ(posicao(t, "Histórico Alterações Materiais"), -1);
        EXPECT_GE(posicao(t, "Observações Proposta"), 0);
        EXPECT_GE(posicao(t, "Observações Fornecedor"), 0);
    });
    janela.AlteraObservacao(fechado);
}

// The ten latest receipts of a material (the same day's by note number),
// its stock, and the participants whose quantity was adjusted.
TEST_F(Dialogos, LastPurchasesStockAndAdjustedQuantities)
{
    executa("INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, "
            "codigo_grupo) VALUES (9001, 'MATERIAL DE TESTE', 'UN', 1, 1)");
    // Twelve receipts, one a day; the latest day has two, the second with the lower note number.
    executa("INSERT INTO norva_mat.nota_entrada SELECT 9000 + d, 80000 + d, 1, 10, date '2031-01-01' + d, "
            "date '2031-01-01' + d FROM generate_series(1, 12) d");
    executa("INSERT INTO norva_mat.nota_entrada VALUES (9013, 79999, 1, 11, date '2031-01-13', date '2031-01-13')");
    executa("INSERT INTO norva_mat.item_entrada SELECT 90000 + n.sequencial_nota_entrada, n.sequencial_nota_entrada, "
            "9001, 'UN', 2, CASE WHEN n.sequencial_nota_entrada = 9013 THEN 0 ELSE 2 END, 5, 10 "
            "FROM norva_mat.nota_entrada n WHERE n.sequencial_nota_entrada > 9000");
    const ProcessoMapa p = comParticipantes(1, {13, 19});
    executa("UPDATE norva_mat.cotacao_compra_material cm SET quantidade_compra = 8, justificativa_quantidade = "
            "'SO TEMOS 8 EM ESTOQUE', data_justificativa_qtd = current_date, usuario_justificativa_qtd = 'COMPRADOR' "
            "FROM norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra_fornecedor = "
            "cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = 9001 AND cf.codigo_fornecedor = 19 AND "
            "cm.codigo_material = 5001");

    purchasing::LastPurchasesData d;
    d.abre(db::Value(9001), db::Value(2031), db::Value(1));
    db::Query &u = d.Q_UltimasCompras;
    ASSERT_EQ(u.recordCount(), 10);
    QStringList notas;
    for (u.first(); !u.eof(); u.next())
        notas << u.fieldByName("NOTA_ENTRADA").asString();
    EXPECT_EQ(notas,
              (QStringList{"79999", "80012", "80011", "80010", "80009", "80008", "80007", "80006", "80005", "80004"}));
    // Quantity 0: the total is shown as the unit value.
    u.first();
    EXPECT_EQ(u.fieldByName("VALOR_ULTIMA_COMPRA").displayText(), "10,00");
    u.next();
    EXPECT_EQ(u.fieldByName("VALOR_ULTIMA_COMPRA").displayText(), "5,00");

    d.abre(db::Value(1001), db::Value(2031), db::Value(1));
    QStringList estoque;
    for (d.Q_Estoque.first(); !d.Q_Estoque.eof(); d.Q_Estoque.next())
        estoque << d.Q_Estoque.fieldByName("CODIGO_EMPRESA").asString() + "/" +
                       d.Q_Estoque.fieldByName("CODIGO_ALMOXARIFADO").asString();
    EXPECT_EQ(estoque, (QStringList{"1/1", "2/3"}));

    // The window, for the map's current material.
    const ProcessoMapa q = p;
    db::Query materiais(runtime::kDataBase);
    materiais.sql().setText("SELECT 5001 codigo_material, 'PARAFUSO' nome_material, 10 quantidade_solicitacao, "
                            "'UN' codigo_unidade_medida");
    materiais.open();
    QString editada;
    TF_CotacaoCompraUltimasCompras janela(
        materiais, db::Value(q.anoProcesso), db::Value(q.numeroProcesso),
        [&](db::Query &fornecedor, const QString &justificativa) {
            editada = fornecedor.fieldByName("CODIGO_FORNECEDOR").asString() + ": " + justificativa;
            executa("UPDATE norva_mat.cotacao_compra_material SET justificativa_quantidade = 'SO 8 NO ESTOQUE "
                    "DO FORNECEDOR' WHERE justificativa_quantidade IS NOT NULL");
        },
        nullptr);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), "Detalhes");
    EXPECT_EQ(janela.PageControl1->currentIndex(), 0);
    EXPECT_EQ(janela.lbnTextQtde->text(), "10 UN");
    db::Query &ajustadas = janela.dados.Q_QtdeAjustada;
    ASSERT_EQ(ajustadas.recordCount(), 1);
    EXPECT_EQ(ajustadas.fieldByName("CODIGO_FORNECEDOR").asInteger(), 19);
    EXPECT_EQ(ajustadas.fieldByName("QUANTIDADE_AJUSTADA").displayText(), "10,00");
    // The justification is edited for the participant's header, and the list read again.
    janela.btnAlterar->click();
    EXPECT_EQ(editada, "19: SO TEMOS 8 EM ESTOQUE");
    EXPECT_EQ(ajustadas.fieldByName("JUSTIFICATIVA_QUANTIDADE").asString(), "SO 8 NO ESTOQUE DO FORNECEDOR");
}

namespace {

// The picker over a process of its own, with the map's answers given by the test.
class Seletor : public Dialogos {
protected:
    QWidget mapa;
    TF_Loading loading;
    std::vector<int> homologacoes; // tag of each participant column
    int itensRastreados = -1;
    bool usaBrc = true;
    std::vector<std::pair<int, int>> inseridos; // material, supplier
    int atualizacoes = 0;                       // of the map, after a walk
    ProcessoMapa processoAtual;

    quotation_map::MapaDaSolicitacao mapaDe(const ProcessoMapa &p)
    {
        processoAtual = p;
        quotation_map::MapaDaSolicitacao m;
        m.mapa = &mapa;
        m.loading = &loading;
        m.processo = p;
        m.usaNormativaBrc = usaBrc;
        m.itensRastreados = [this] { return itensRastreados; };
        m.totalFornecedores = [this] { return int(homologacoes.size()); };
        m.homologacao = [this](int n) { return homologacoes.at(size_t(n - 1)); };
        m.insereFornecedor = [this](const db::Value &material, int fornecedor) {
            inseridos.emplace_back(int(material.toInteger()), fornecedor);
            participantes.InsereFornecedor(processoAtual, material, fornecedor);
        };
        m.recalculaMaterial = [](const db::Value &) {};
        m.atualizaMapa = [this] { ++atualizacoes; };
        return m;
    }

    // Selects the requisitions of these materials in the picker's list and adds them.
    static void adiciona(TF_CotacaoCompraDetalheSolicitacao &s, int familia, int grupo,
                         std::initializer_list<int> materiais)
    {
        ASSERT_TRUE(
            s.dados.Q_Familia_Grupo.locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(familia), db::Value(grupo)}));
        s.DBGrid1->clearSelection();
        for (int m : materiais) {
            ASSERT_TRUE(s.dados.Q_Solicitacao_Pendente.locate("CODIGO_MATERIAL", {db::Value(m)})) << m;
            s.DBGrid1->selectionModel()->select(
                s.DBGrid1->model()->index(s.dados.Q_Solicitacao_Pendente.currentRow(), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        ui::guarded([&] { s.B_OKClick(); });
    }
};

} // namespace

TEST_F(Seletor, NothingSelectedIsRefusedAndPriorityRequisitionsAreRed)
{
    TF_CotacaoCompraDetalheSolicitacao s(mapaDe(processo(1, {5001})), nullptr);
    s.show();
    EXPECT_EQ(s.windowTitle(), "Adiciona Solicitação na Cotação de Compra");
    EXPECT_EQ(s.B_OK->text(), "&Adicionar");
    EXPECT_EQ(s.DBLookupComboBox1->currentData().toString(), "1");
    EXPECT_EQ(s.DBLookupComboBox1->count(), 3); // "(0) <Todas>" and the two companies
    s.DBGrid1->clearSelection();
    ui::guarded([&] { s.B_OKClick(); });
    EXPECT_EQ(mensagens(), QStringList{"Selecione pelo menos uma Solicitação"});
    EXPECT_TRUE(loading.isHidden());

    ASSERT_TRUE(s.dados.Q_Familia_Grupo.locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(3), db::Value(3)}));
    ASSERT_TRUE(s.dados.Q_Solicitacao_Pendente.locate("CODIGO_MATERIAL", {db::Value(3010)}));
    EXPECT_EQ(s.corDaLinha(s.dados.Q_Solicitacao_Pendente.currentRow()), QColor(Qt::red));
    ASSERT_TRUE(s.dados.Q_Familia_Grupo.locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(4), db::Value(1)}));
    EXPECT_FALSE(s.corDaLinha(0).isValid());
}

// With the BRC standard a quotation is all tracked or all untracked, and a
// tracked material needs every participant homologated for its type.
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
        int itens;
        int familia, grupo, material;
        std::vector<int> homologacoes;
        QString recusa; // "" when it is added
    } casos[] = {
        {true, 1, 1, 2, 1008, {}, naoRastreado},    {true, 0, 2, 1, 2001, {}, rastreado},
        {true, -1, 2, 1, 2001, {1, 0}, naoVigente}, {true, 1, 2, 1, 2001, {1, 3}, tipo},
        {true, 1, 2, 1, 2001, {1, -1}, ""},         {false, 1, 1, 2, 1008, {0}, ""},
    };
    const ProcessoMapa p = processo(1, {5001});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.material);
        usaBrc = c.brc;
        itensRastreados = c.itens;
        homologacoes = c.homologacoes;
        prompts->clear();
        TF_CotacaoCompraDetalheSolicitacao s(mapaDe(p), nullptr);
        s.show();
        adiciona(s, c.familia, c.grupo, {c.material});
        const std::string vinculada = valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE ano_processo = "
                                            "2031 AND codigo_material = " +
                                            std::to_string(c.material));
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(vinculada, "1");
        } else {
            EXPECT_EQ(mensagens(), QStringList{c.recusa});
            EXPECT_EQ(vinculada, "0");
        }
        EXPECT_TRUE(loading.isHidden());
    }
}

// Contract suppliers join only when all of them fit in the 5 columns.
TEST_F(Seletor, ContractSuppliersJoinUpToFiveColumns)
{
    usaBrc = false;
    const ProcessoMapa p = comParticipantes(1, {11, 12, 13, 15});
    executa("INSERT INTO norva_mat.contrato_fornecedor VALUES (50, 19, 1, current_date + 5, 'C', 1, 2, 1), "
            "(51, 10, 1, current_date + 5, 'C', 1, 2, 1)");
    executa("INSERT INTO norva_mat.contrato_fornecedor_item VALUES (50, 50, 4005, 1, 0), (51, 51, 4005, 1, 0)");
    homologacoes = {0, 0, 0, 0};
    TF_CotacaoCompraDetalheSolicitacao s(mapaDe(p), nullptr);
    s.show();
    adiciona(s, 4, 1, {4005});
    EXPECT_EQ(mensagens(), QStringList{"Não é possivel adicionar todos os fornecedores com contrato automaticamente, "
                                       "pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, "
                                       "adicione manualmente!"});
    EXPECT_TRUE(inseridos.empty());
    EXPECT_EQ(colunas(p), "11:1 12:2 13:3 15:4");

    prompts->clear();
    adiciona(s, 1, 2, {1008});
    EXPECT_EQ(mensagens(),
              QStringList{"Existe fornecedor com contrato para esse material. Será incluso automaticamente."});
    EXPECT_EQ(inseridos, (std::vector<std::pair<int, int>>{{1008, 10}}));
    EXPECT_EQ(colunas(p), "11:1 12:2 13:3 15:4 10:5");
    // The requisitions added are gone from the list and tied to the process.
    EXPECT_EQ(valor("SELECT string_agg(codigo_material::text, ' ' ORDER BY codigo_material) FROM "
                    "norva_mat.solicitacao_compra WHERE ano_processo = 2031 AND numero_processo = 1"),
              "1008 4005 5001 5002");
    EXPECT_FALSE(s.dados.Q_Solicitacao_Pendente.locate("CODIGO_MATERIAL", {db::Value(1008)}));
}

// A filter lists only the families and groups of the requisitions it keeps;
// emptied, the full list comes back.
TEST_F(Seletor, AFilterNarrowsTheFamiliesAndAnEmptyOneRestoresThem)
{
    TF_CotacaoCompraDetalheSolicitacao s(mapaDe(processo(1, {5001})), nullptr);
    s.show();
    const auto filtra = [&s](const QString &criterio) {
        noModal([criterio](QDialog *d) {
            auto *filtro = dynamic_cast<TF_FiltroGlobal *>(d);
            ASSERT_NE(filtro, nullptr);
            filtro->MemoWhere->setPlainText(criterio);
            filtro->B_OK->click();
        });
        s.B_Filtro->click();
    };
    const auto familias = [&s] {
        QStringList r;
        db::Query &q = s.dados.Q_Familia_Grupo;
        for (int linha = 0; linha < q.recordCount(); ++linha)
            r << q.rowValue(linha, q.fieldByName("CODIGO_FAMILIA").index()).toString() + "/" +
                     q.rowValue(linha, q.fieldByName("CODIGO_GRUPO").index()).toString();
        return r;
    };
    EXPECT_EQ(familias(), (QStringList{"1/2", "2/1", "3/3", "4/1", "5/2"}));
    filtra("codigo_material in (4005, 5008)");
    EXPECT_EQ(familias(), (QStringList{"4/1", "5/2"}));
    EXPECT_EQ(s.dados.Q_Solicitacao_Pendente.recordCount(), 1); // 4005 in 4/1
    EXPECT_EQ(s.ULTIMO_CRITERIO_Filtro, "codigo_material in (4005, 5008)");
    filtra("");
    EXPECT_EQ(familias(), (QStringList{"1/2", "2/1", "3/3", "4/1", "5/2"}));
    EXPECT_EQ(s.dados.Q_Solicitacao_Pendente.recordCount(), 1); // 1008 in 1/2
}

// A criterion runs as one in the list and in the families read through it:
// what it took (an advisory lock) does not outlive either statement.
TEST_F(Seletor, TheFamiliesReadThroughAFilteredListKeepNoLockOfItsCriterion)
{
    TF_CotacaoCompraDetalheSolicitacao s(mapaDe(processo(1, {5001})), nullptr);
    s.show();
    noModal([](QDialog *d) {
        auto *filtro = dynamic_cast<TF_FiltroGlobal *>(d);
        ASSERT_NE(filtro, nullptr);
        filtro->MemoWhere->setPlainText("pg_try_advisory_lock(9) and codigo_material in (4005, 5008)");
        filtro->B_OK->click();
    });
    s.B_Filtro->click();
    EXPECT_EQ(s.dados.Q_Familia_Grupo.recordCount(), 2);
    EXPECT_TRUE(s.dados.Q_Familia_Grupo.carriesCriterion());
    // Only the buyer's session counts: tests running beside this one take locks of their own.
    EXPECT_EQ(valor("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = " +
                    std::to_string(PQbackendPID(sessao))),
              "0");
}

// A requisition another buyer took while the picker was open ends the walk;
// the ones added before it stay added, and the list and the map show them.
TEST_F(Seletor, AFailureInTheWalkKeepsWhatWasAddedAndShowsIt)
{
    usaBrc = false;
    const ProcessoMapa p = processo(1, {5001});
    processo(2, {5002});
    TF_CotacaoCompraDetalheSolicitacao s(mapaDe(p), nullptr);
    s.show();
    ASSERT_TRUE(s.dados.Q_Familia_Grupo.locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(4), db::Value(1)}));
    s.DBGrid1->selectAll();
    executa("UPDATE norva_mat.solicitacao_compra SET ano_processo = 2031, numero_processo = 2 "
            "WHERE codigo_material = 4005 AND ano_processo IS NULL");
    Erros erros;
    ui::guarded([&] { s.B_OKClick(); });
    ASSERT_EQ(erros.textos.size(), 1);
    EXPECT_EQ(valor("SELECT string_agg(codigo_material || ':' || numero_processo, ' ' ORDER BY codigo_material) "
                    "FROM norva_mat.solicitacao_compra WHERE codigo_material IN (4003, 4005) AND ano_processo = 2031"),
              "4003:1 4005:2");
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_EQ(s.dados.Q_Solicitacao_Pendente.recordCount(), 0);
    EXPECT_TRUE(loading.isHidden());
}
