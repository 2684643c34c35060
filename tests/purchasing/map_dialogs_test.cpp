// The quotation map's dialogs on the demo database: a supplier's contact
// data, a participant's observations and history with their report, and a
// material's last purchases.
#include "form_controls.h"
#include "map_fixture.h"

#include "../framework2/modal.h"
#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Preview.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/last_purchases/LastPurchases.h"
#include "purchasing/observations/Observations.h"
#include "purchasing/observations/ObservationsReport.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/supplier_contact/SupplierContact.h"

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
        EXPECT_FALSE(test::control<TDBEdit>(*f, "DBEdit1")->isEnabled());
        EXPECT_FALSE(test::control<TDBEdit>(*f, "DBEdit2")->isEnabled());
        EXPECT_TRUE(f->B_Novo->isHidden() || !f->B_Novo->isEnabled());
        EXPECT_EQ(test::control<QLabel>(*f, "DBTextCodigo")->text(), "13");
        digita(test::control<TDBEdit>(*f, "DBEdit3"), "(54) 3000-1111");
        test::control<TDBEdit>(*f, "DBEdit4")->setFocus();
        test::control<TDBEdit>(*f, "DBEdit4")->selectAll();
        QTest::keyClicks(test::control<TDBEdit>(*f, "DBEdit4"), "Vendas@SerraVerde.example");
        EXPECT_EQ(test::control<TDBEdit>(*f, "DBEdit4")->text(), "vendas@serraverde.example");
        test::control<TDBEdit>(*f, "DBEdit4")->UpdateRecord();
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
        digita(test::control<TDBEdit>(*f, "DBEdit5"), "PEDRO");
        f->B_Grava->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(test::control<TDBEdit>(*f, "DBEdit5")->text(), "PEDRO");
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
        digita(test::control<TDBEdit>(*f, "DBEdit5"), "PEDRO");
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
        EXPECT_FALSE(test::control<TDBMemo>(janela, "DBMemo1")->isReadOnly());
        EXPECT_TRUE(test::control<TDBMemo>(janela, "DBMemo2")->isReadOnly());
        EXPECT_FALSE(test::control<TDBGrid>(janela, "DBGrid1")->isReadOnly());
        EXPECT_EQ(test::control<TDBMemo>(janela, "DBMemo1")->toPlainText(), "ENTREGA PARCIAL ACEITA");
        EXPECT_EQ(test::control<TDBMemo>(janela, "DBMemo2")->toPlainText(), "PRECO PARA PAGAMENTO A VISTA");
        db::Query &h = *test::control<TDBGrid>(janela, "DBGrid1")->dataSet();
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
        test::control<QToolButton>(janela, "B_Print")->click();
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
        EXPECT_TRUE(test::control<TDBMemo>(janela, "DBMemo1")->isReadOnly());
        EXPECT_TRUE(test::control<TDBGrid>(janela, "DBGrid1")->isReadOnly());
        EXPECT_EQ(test::control<TDBGrid>(janela, "DBGrid1")->dataSet()->recordCount(), 0);
        // Without history the report shows only the two observations.
        noModal([](QDialog *) {});
        test::control<QToolButton>(janela, "B_Print")->click();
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
    EXPECT_EQ(test::control<QTabWidget>(janela, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(test::control<QLabel>(janela, "lbnTextQtde")->text(), "10 UN");
    db::Query &ajustadas = *test::control<TDBGrid>(janela, "DBGridQtdeAjustada")->dataSet();
    ASSERT_EQ(ajustadas.recordCount(), 1);
    EXPECT_EQ(ajustadas.fieldByName("CODIGO_FORNECEDOR").asInteger(), 19);
    EXPECT_EQ(ajustadas.fieldByName("QUANTIDADE_AJUSTADA").displayText(), "10,00");
    // The justification is edited for the participant's header, and the list read again.
    test::control<QToolButton>(janela, "btnAlterar")->click();
    EXPECT_EQ(editada, "19: SO TEMOS 8 EM ESTOQUE");
    EXPECT_EQ(ajustadas.fieldByName("JUSTIFICATIVA_QUANTIDADE").asString(), "SO 8 NO ESTOQUE DO FORNECEDOR");
}
