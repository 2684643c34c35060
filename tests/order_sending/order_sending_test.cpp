// "Enviar Orden(s) de Compra" over the real server: which orders go by
// e-mail and which are previewed, what the queue receives, the attachment
// limit, refusals, and when an order counts as sent.
#include "../framework2/modal.h"
#include "../notify/queue_fixture.h"
#include "../purchasing/form_controls.h"
#include "order_fixture.h"

#include "framework/ReportViewer.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Preview.h"
#include "platform/files/files.h"
#include "platform/ui/translation.h"
#include "purchasing/order_sending/TF_CotacaoCompraEnviarOrdemCompra.h"

#include <QComboBox>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>

using namespace tavolin;
using test::control;
using test::lastOf;

namespace {

class Envio : public Fila {
protected:
    PGconn *admin = database.connect();
    TF_CotacaoCompraEnviarOrdemCompra f;
    // Texts of the pages each preview showed.
    std::vector<QStringList> previas;

    Envio()
    {
        test::exec(session, pedidosDeTeste);
        anexo(901, "desenho.pdf", "%PDF-1.4 desenho", 1);
        anexo(902, "interno.txt", "nao vai", 0);
        f.abre({2030, 9001, 1, "2030/9001"});
    }
    ~Envio() override { PQfinish(admin); }

    void anexo(int solicitacao, const std::string &nome, const std::string &conteudo, int enviar)
    {
        test::exec(session, "INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, "
                            "nome_arquivo, anexo, enviar_fornecedor) VALUES (2030, " +
                                std::to_string(solicitacao) + ", '" + nome + "', convert_to('" + conteudo +
                                "', 'UTF8'), " + std::to_string(enviar) + ")");
    }

    // Sends, answering the e-mail question and closing each preview.
    void envia(ui::Answer resposta = ui::Answer::Yes)
    {
        prompts->answer(resposta);
        fechaPrevia();
        control<QToolButton>(f, "b_Enviar")->click();
        QCoreApplication::processEvents(); // a send without preview leaves no step waiting
    }
    void fechaPrevia()
    {
        noModalSe([this](QDialog *d) {
            if (auto *p = qobject_cast<TF_Preview *>(d)) {
                QStringList textos;
                for (const auto &pagina : p->ppViewer1->pages())
                    textos << pagina.texts();
                previas.push_back(textos);
            }
        });
    }
    // As noModal, but a send that previews nothing leaves the steps unrun.
    void noModalSe(std::function<void(QDialog *)> passos)
    {
        QTimer::singleShot(0, &f, [passos] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                passos(d);
                d->done(QDialog::Rejected);
            }
        });
    }

    std::string enviadas()
    {
        return valor("SELECT string_agg(numero_ordem_compra || ':' || enviada || ':' || "
                     "coalesce((data_envio = current_date)::text, '-'), ',' ORDER BY numero_ordem_compra) "
                     "FROM norva_mat.ordem_compra WHERE ano_ordem_compra = 2030");
    }
    std::string anexosNaFila()
    {
        return valor("SELECT string_agg(nome_arquivo || ':' || length(anexo), ',' ORDER BY id_notificacao_anexo) "
                     "FROM norva.notificacao_anexo");
    }
    // The text of the order's PDF the queue holds.
    QString textoDoPdfNaFila()
    {
        PGresult *r = PQexec(session, "SELECT anexo FROM norva.notificacao_anexo WHERE nome_arquivo = 'ORDEM_COMPRA.PDF'");
        QTemporaryFile pdf;
        pdf.open();
        const QByteArray hex(PQgetvalue(r, 0, 0) + 2);
        PQclear(r);
        pdf.write(QByteArray::fromHex(hex));
        pdf.flush();
        QProcess texto;
        texto.start("pdftotext", {pdf.fileName(), "-"});
        texto.waitForFinished(30000);
        return QString::fromUtf8(texto.readAllStandardOutput());
    }
    void marca(int linha, const char *campo, const db::Value &valor)
    {
        db::Query &q = f.dados().Q_Fornecedor;
        q.moveTo(linha);
        q.edit();
        q.fieldByName(campo).setValue(valor);
        q.post();
    }
};

} // namespace

TEST_F(Envio, OpensWithTheApprovedOrdersAndTheirSendFormats)
{
    const QAbstractItemModel *m = control<TDBGrid>(f, "cxGrid1")->model();
    ASSERT_NE(m, nullptr);
    QStringList titulos, linhas;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < m->rowCount(); ++r)
        linhas << m->index(r, 0).data().toString() + "|" + m->index(r, 1).data().toString() + "|" +
                      m->index(r, 2).data().toString() + "|" + m->index(r, 3).data().toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Fornecedor", "Formato Envio", "Enviar"}));
    EXPECT_EQ(linhas, (QStringList{"17|OFFICE WORLD|E-mail|1", "13|SERRA VERDE|Impresso|1"}));
    EXPECT_EQ(control<QComboBox>(f, "cmbRemetente")->currentIndex(), -1) << "no entry preselected";
    EXPECT_EQ(control<QComboBox>(f, "cmbRemetente")->itemText(0), "compras@tavolin.example");
    EXPECT_EQ(f.windowTitle(), "Enviar Orden(s) de Compra");

    // An order already sent starts unticked; "Selecionar Todos" ticks it.
    test::exec(session, "UPDATE norva_mat.ordem_compra SET enviada = 1, data_envio = DATE '2030-01-12' "
                        "WHERE numero_ordem_compra = 802");
    f.abre({2030, 9001, 1, "2030/9001"});
    EXPECT_EQ(m->index(1, 3).data().toString(), "0");
    control<QAction>(f, "SelecionarTodos1")->trigger();
    EXPECT_EQ(m->index(1, 3).data().toString(), "1");

    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Spanish);
    EXPECT_EQ(f.windowTitle(), "Enviar Orden(es) de Compra");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Proveedor");
    EXPECT_EQ(control<QToolButton>(f, "b_SelecionarTodos")->text(), "Se&leccionar Todos");
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Formato Envio");
}

TEST_F(Envio, NothingTickedIsRefusedAndLeavesTheInListsEmpty)
{
    test::exec(session, "INSERT INTO norva.clausula_in (chave, numero) VALUES (1, 5), (2, 6)");
    marca(0, "ENVIAR_ORDEM", db::Value(0));
    marca(1, "ENVIAR_ORDEM", db::Value(0));
    control<QAction>(f, "Enviar1")->trigger();
    EXPECT_EQ(mensagens(),
              QStringList{"É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"});
    EXPECT_EQ(prompts->asked()[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(valor("SELECT count(*) FROM norva.clausula_in WHERE chave IN (1, 2)"), "0");
    EXPECT_EQ(enviadas(), "801:0:-,802:0:-");
}

TEST_F(Envio, EmailedOrderIsQueuedWithItsPdfAndAttachmentsAndPrintedOrderPreviewed)
{
    envia();
    // The send says what it did, as the composer does.
    EXPECT_EQ(mensagens(), (QStringList{"Deseja enviar o E-Mail para todos os fornecedores selecionados ?",
                                        "Ordens de compra enviadas: 1 por e-mail (na fila de envio), 1 impressa(s)."}));
    EXPECT_EQ(enviadas(), "801:1:true,802:1:true");

    EXPECT_EQ(valor("SELECT concat_ws('|', chave, tabela, remetente, destinatario, assunto, id_processo_notificacao, "
                    "codigo_empresa) FROM norva.notificacao"),
              "2030801|NORVA_MAT.ORDEM_COMPRA|compras@tavolin.example|orcamentos@officeworld.example|"
              "Ordem de compra 2030/801 - TAVOLIN INDUSTRIA DE MOVEIS LTDA|2|1");
    EXPECT_EQ(valor("SELECT mensagem FROM norva.notificacao"),
              "Prezado(a) FERNANDA KOWALSKI,\n\nSegue em anexo a ordem de compra 2030/801 do processo 2030/9001 "
              "(arquivos: ORDEM_COMPRA.PDF; desenho.pdf).\nFavor confirmar o recebimento.\n\nAtenciosamente,\n"
              "ANA BEATRIZ COMPRADORA - compras@tavolin.example\nTAVOLIN INDUSTRIA DE MOVEIS LTDA\n"
              "AV. GODOFREDO MACIEL, 2300 - (85) 3456-7800");
    // The order's PDF, then this process's requisition files meant for suppliers.
    const std::string anexos = anexosNaFila();
    EXPECT_EQ(anexos.substr(0, 17), "ORDEM_COMPRA.PDF:");
    EXPECT_EQ(anexos.substr(anexos.find(',')), ",desenho.pdf:16");
    const QString t = textoDoPdfNaFila();
    EXPECT_TRUE(t.contains("2030/801"));
    EXPECT_FALSE(t.contains("2030/802")) << "only the e-mailed order";

    ASSERT_EQ(previas.size(), 1u);
    EXPECT_TRUE(previas[0].contains("2030/802"));
    EXPECT_FALSE(previas[0].contains("2030/801"));
}

// The question and the refusal are in the language of the window and of
// the orders it sends (the language of the question's Yes and No too); the
// previewed order speaks it.
TEST_F(Envio, QuestionsAndDocumentInTheSessionsLanguage)
{
    const struct {
        ui::Language idioma;
        const char *pergunta, *recusa, *documento, *resumo;
    } casos[] = {
        {ui::Language::Spanish, "¿Desea enviar el E-Mail a todos los proveedores seleccionados?",
         "¡Es necesario informar el(los) proveedor(es) a quien desea enviar la orden de compra!", "Proveedor:",
         "Órdenes de compra enviadas: 0 por e-mail (en la cola de envío), 1 impresa(s)."},
        {ui::Language::English, "Do you want to send the e-mail to all selected suppliers?",
         "Choose the supplier(s) you want to send the purchase order to!", "Supplier:",
         "Purchase orders sent: 0 by e-mail (in the send queue), 1 printed."},
    };
    struct Portugues {
        ~Portugues() { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }
    } depois;
    for (const auto &c : casos) {
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        prompts->clear();
        previas.clear();
        envia(ui::Answer::No);
        marca(0, "ENVIAR_ORDEM", db::Value(0));
        marca(1, "ENVIAR_ORDEM", db::Value(0));
        control<QAction>(f, "Enviar1")->trigger();
        marca(0, "ENVIAR_ORDEM", db::Value(1));
        marca(1, "ENVIAR_ORDEM", db::Value(1));
        const QStringList m = mensagens();
        ASSERT_GE(m.size(), 2) << c.documento;
        EXPECT_EQ(m.first(), QString::fromUtf8(c.pergunta));
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.resumo))) << m.join('|').toStdString();
        EXPECT_EQ(m.last(), QString::fromUtf8(c.recusa));
        ASSERT_EQ(previas.size(), 1u) << c.documento;
        EXPECT_TRUE(previas[0].contains(c.documento)) << c.documento;
    }
}

TEST_F(Envio, AFormatChangedInTheGridDecidesAndNoStillPreviews)
{
    marca(0, "FORMA_ENVIO", db::Value("Impresso"));
    marca(1, "FORMA_ENVIO", db::Value("Web"));
    envia(ui::Answer::No);
    EXPECT_EQ(valor("SELECT count(*) FROM norva.notificacao"), "0");
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_TRUE(previas[0].contains("2030/801"));
    EXPECT_EQ(enviadas(), "801:1:true,802:0:-") << "the web order was not e-mailed, so it stays unsent";
}

TEST_F(Envio, InstalmentColumnFollowsTheCompanySettingInTheEmailedDocument)
{
    test::exec(session, "UPDATE norva_mat.parametro_materiais SET imprime_prazo_pgto_oc = 'P' WHERE codigo_empresa = 1");
    marca(1, "ENVIAR_ORDEM", db::Value(0));
    envia();
    const QString t = textoDoPdfNaFila();
    EXPECT_TRUE(t.contains("Dias Vencimento")) << t.toStdString();
    EXPECT_FALSE(t.contains("24/02/2030"));
}

TEST_F(Envio, FilesOverTheLimitAreNamedAndLeftOutAndOneOfExactlyTheLimitGoes)
{
    test::exec(session, "UPDATE norva_mat.parametro_materiais SET tamanho_maximo_anexo = 1 WHERE codigo_empresa = 1");
    test::exec(session, "INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, "
                        "nome_arquivo, anexo, enviar_fornecedor) VALUES "
                        "(2030, 902, 'exato.bin', convert_to(repeat('x', 1048576), 'UTF8'), 1), "
                        "(2030, 902, 'grande.bin', convert_to(repeat('x', 1048577), 'UTF8'), 1)");
    f.abre({2030, 9001, 1, "2030/9001"});
    marca(1, "ENVIAR_ORDEM", db::Value(0));
    envia();
    ASSERT_GE(mensagens().size(), 2);
    EXPECT_EQ(mensagens()[mensagens().size() - 2].toStdString(),
              "ATENÇÃO: Cada arquivo anexado deverá ter no máximo 1 Mb.\nOs Arquivos abaixo não serão anexados.\n"
              "Arquivo: grande.bin Solicitação: 2030/902");
    const std::string anexos = anexosNaFila();
    EXPECT_NE(anexos.find(",desenho.pdf:16,exato.bin:1048576"), std::string::npos) << anexos;
    EXPECT_EQ(anexos.find("grande.bin"), std::string::npos);
    EXPECT_EQ(enviadas(), "801:1:true,802:0:-");
}

TEST_F(Envio, ARefusedEmailLeavesItsOrderUnmarked)
{
    test::exec(admin, "CREATE FUNCTION norva.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                      "RAISE EXCEPTION 'fila fora do ar'; END $$; "
                      "CREATE TRIGGER recusa BEFORE INSERT ON norva.notificacao FOR EACH ROW "
                      "EXECUTE FUNCTION norva.recusa()");
    envia();
    const QStringList m = mensagens();
    ASSERT_GE(m.size(), 3);
    EXPECT_TRUE(m[1].startsWith("Erro ao gerar Notificação. Erro: fila fora do ar")) << m[1].toStdString();
    EXPECT_EQ(m[2].toStdString(), "ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente.");
    EXPECT_EQ(enviadas(), "801:0:-,802:1:true") << "the printed order still went";
}

TEST_F(Envio, RefusalsOfTheEmailDataStopTheWholeSend)
{
    // The company's parameters are removed by the administration (the
    // buyer's login deletes none), committed: that case comes last.
    const struct {
        const char *sql;
        const char *mensagem;
        bool daAdministracao = false;
    } casos[] = {
        {"UPDATE norva_mat.parametro_materiais SET id_auto_texto_ordem_compra = NULL",
         "ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. Por favor verifique."},
        {"UPDATE norva.processo_notificacao SET remetente_default = ' ' WHERE id_processo_notificacao = 2",
         "ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor verifique."},
        {"DELETE FROM norva_mat.parametro_materiais WHERE codigo_empresa = 1",
         "ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no Cadastro de Empresa.",
         true},
    };
    for (const auto &c : casos) {
        test::exec(session, "BEGIN");
        test::exec(c.daAdministracao ? admin : session, c.sql);
        f.abre({2030, 9001, 1, "2030/9001"});
        prompts->clear();
        envia();
        EXPECT_EQ(lastOf(mensagens()).toStdString(), c.mensagem);
        EXPECT_TRUE(previas.empty()) << "the printed orders are skipped too";
        EXPECT_EQ(enviadas(), "801:0:-,802:0:-");
        test::exec(session, "ROLLBACK");
    }
    EXPECT_EQ(valor("SELECT count(*) FROM norva.notificacao"), "0");
}

TEST_F(Envio, StoredNamesStayInsideThePrivateFolder)
{
    test::exec(admin, "ALTER TABLE norva_mat.solicitacao_compra_anexos "
                      "DROP CONSTRAINT solicitacao_compra_anexos_nome_arquivo_check");
    anexo(901, "../../fuga.txt", "fora?", 1);
    anexo(901, "..", "nada", 1);
    f.abre({2030, 9001, 1, "2030/9001"});
    marca(1, "ENVIAR_ORDEM", db::Value(0));
    envia();
    QStringList escritos;
    for (QDirIterator i(files::workingFolder(), {"fuga.txt"}, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
        escritos << i.next();
    EXPECT_EQ(escritos.size(), 1) << "written under its base name inside the working folder";
    const QStringList m = mensagens();
    ASSERT_GE(m.size(), 3);
    EXPECT_EQ(m[m.size() - 3].toStdString(), "O nome de arquivo \"..\" não é válido.");
    EXPECT_FALSE(QFile::exists(files::workingFolder() + "/../fuga.txt"));
    EXPECT_FALSE(QFile::exists(files::workingFolder() + "/../../fuga.txt"));
    // The e-mail cannot go with all its files: neither queued nor marked sent.
    EXPECT_EQ(m[m.size() - 2].toStdString(), "ATENÇÃO: A ordem de compra 2030/801 não foi enviada, pois os seus "
                                             "arquivos não puderam ser anexados.");
    EXPECT_EQ(m.last().toStdString(), "Ordens de compra enviadas: 0 por e-mail (na fila de envio), 0 impressa(s).");
    EXPECT_EQ(valor("SELECT count(*) FROM norva.notificacao"), "0");
    EXPECT_EQ(enviadas(), "801:0:-,802:0:-");
}

// Without a configured limit every file goes, the order's document first;
// with one the document does not fit, the e-mail is not queued and the
// order stays unsent.
TEST_F(Envio, TheLimitDecidesWhetherTheEmailGoesWithItsDocument)
{
    const struct {
        const char *limite;
        const char *fila;
        const char *enviadas;
        const char *antesDoResumo; // the message before the send's own summary
        const char *resumo;
    } casos[] = {
        {"NULL", "ORDEM_COMPRA.PDF,desenho.pdf,grande.bin", "801:1:true,802:0:-",
         "Deseja enviar o E-Mail para todos os fornecedores selecionados ?",
         "Ordens de compra enviadas: 1 por e-mail (na fila de envio), 0 impressa(s)."},
        {"0.001", "", "801:0:-,802:0:-",
         "ATENÇÃO: A ordem de compra 2030/801 não foi enviada, pois os seus arquivos não puderam ser anexados.",
         "Ordens de compra enviadas: 0 por e-mail (na fila de envio), 0 impressa(s)."},
    };
    test::exec(session, "INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, "
                        "nome_arquivo, anexo, enviar_fornecedor) VALUES "
                        "(2030, 902, 'grande.bin', convert_to(repeat('x', 3 * 1048576), 'UTF8'), 1)");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.limite);
        test::exec(session, "BEGIN");
        test::exec(session, std::string("UPDATE norva_mat.parametro_materiais SET tamanho_maximo_anexo = ") +
                                c.limite + " WHERE codigo_empresa = 1");
        f.abre({2030, 9001, 1, "2030/9001"});
        marca(1, "ENVIAR_ORDEM", db::Value(0));
        prompts->clear();
        envia();
        EXPECT_EQ(valor("SELECT coalesce(string_agg(nome_arquivo, ',' ORDER BY id_notificacao_anexo), '') "
                        "FROM norva.notificacao_anexo"),
                  c.fila);
        EXPECT_EQ(enviadas(), c.enviadas);
        const QStringList m = mensagens();
        ASSERT_GE(m.size(), 2);
        EXPECT_EQ(m[m.size() - 2].toStdString(), c.antesDoResumo);
        EXPECT_EQ(m.last().toStdString(), c.resumo);
        test::exec(session, "ROLLBACK");
    }
}

TEST_F(Envio, AnotherProcesssAttachmentsAreNeverAttached)
{
    // A process of another year with the same number, and its requisition's file.
    test::exec(session, "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, "
                        "sequencial_local_entrega) VALUES (2029, 9001, 1, 1); "
                        "INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
                        "codigo_material, quantidade, ano_processo, numero_processo) "
                        "VALUES (2030, 999, 1, 1001, 1, 2029, 9001); ");
    anexo(999, "de_outro_processo.txt", "nao", 1);
    f.abre({2030, 9001, 1, "2030/9001"});
    marca(1, "ENVIAR_ORDEM", db::Value(0));
    envia();
    EXPECT_EQ(anexosNaFila().find("de_outro_processo"), std::string::npos);
    EXPECT_EQ(valor("SELECT count(*) FROM norva.notificacao_anexo"), "2");
}

// "&Enviar" is worked by its Alt letter, in every language.
TEST_F(Envio, AltLetterSends)
{
    marca(0, "ENVIAR_ORDEM", db::Value(0));
    marca(1, "ENVIAR_ORDEM", db::Value(0));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (ui::Language l : {ui::Language::Portuguese, ui::Language::Spanish, ui::Language::English}) {
        ui::TranslationDispatcher::instance().setLanguage(l);
        prompts->clear();
        QTest::keyClick(&f, l == ui::Language::English ? Qt::Key_S : Qt::Key_E, Qt::AltModifier);
        QTest::qWait(400); // the button shows itself pressed first
        EXPECT_EQ(mensagens().size(), 1) << int(l);
    }
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese);
}
