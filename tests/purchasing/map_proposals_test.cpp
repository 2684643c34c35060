// Proposals and invitations in the quotation map as a buyer meets them, on
// the demo's cleaning-material process (supplier 11 closed, 10 by e-mail
// with its proposal sent, 17 on the web portal without one): the printed
// proposal in the preview, the e-mail with the proposal in Excel queued
// through the composer, "Enviar Convites" with the portal links of a
// link-token service on the loopback address, and their refusals.
#include "map_module_fixture.h"

#include "../framework2/modal.h"
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "framework/TDBGrid.h"
#include "framework/notify/TF_Notify.h"
#include "http_server.h"
#include "purchasing/quotation_map/flows/Proposals.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

namespace {

// The demo's web parameters are pointed at a loopback service before each test runs, so a request
// for a portal link lands in servico.pedidos. The tests can then check which links were asked for,
// as well as what the map shows and what the database stores.
class MapProposals : public QuotationMap {
protected:
    // A test sets resposta before the map asks for a link. It is built before the constructor
    // body, which needs its address.
    test_http::Servidor servico;
    // Holds the configuration file for the life of the fixture; Qt removes the folder when this
    // member is destroyed.
    QTemporaryDir pasta;

    MapProposals()
    {
        // What is appended to each address matters: the map adds the participant's row id to the
        // first and the returned token to the second. Both therefore end in a slash.
        exec(admin.get(), "UPDATE norva_mat.parametro_materiais SET url_criptografia_cotacao = '" +
                              servico.url("/token/").toStdString() +
                              "', url_processo_web = 'https://portal.example/c/' WHERE codigo_empresa = 1");
        // One tag for the attachment names and one for the link, so a single stored message shows
        // both replacements. The row is found through company 1's parameter, as the expected
        // subject is later.
        exec(admin.get(), "UPDATE norva.auto_texto SET mensagem = 'Segue <LISTA_ANEXO>; acesse <LINK_COTACAO>' "
                          "WHERE id_auto_texto = (SELECT id_auto_texto_processo_web FROM "
                          "norva_mat.parametro_materiais WHERE codigo_empresa = 1)");
        const QString config = pasta.filePath("tavolin.ini");
        QFile arquivo(config);
        arquivo.open(QIODevice::WriteOnly);
        // The temporary stream flushes at the end of the statement and the file closes when the
        // constructor returns, so the settings are on disk before a test body starts.
        QTextStream(&arquivo) << "[processo_web]\nusuario=norva_web\nsenha=segredo\n";
        qputenv("TAVOLIN_CONFIG", config.toUtf8());
    }
    // The variable belongs to the whole process and would outlive this fixture, naming a file that
    // is gone. The destructor body runs before pasta removes its folder.
    ~MapProposals() override { qunsetenv("TAVOLIN_CONFIG"); }

    // Chooses a send format as the buyer does, and the attachment format.
    static void formato(TF_CotacaoCompraDetalhe &m, int n, int indice, int anexo = 0)
    {
        // A failed assertion leaves this helper, not the calling test, so callers that use the
        // column themselves check it again.
        ASSERT_NE(m.coluna(n), nullptr) << n;
        ParticipantColumn &c = *m.coluna(n);
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice.
        // The signal is emitted by hand so that the map reacts as it does to the buyer.
        c.ComboProposta->setCurrentIndex(indice);
        emit c.ComboProposta->activated(indice);
        c.cmbFormatoAnexo->setCurrentIndex(anexo);
        emit c.cmbFormatoAnexo->activated(anexo);
    }

    // Reads the stored flag, "1" or "0", of the participant at that position, so a test sees what
    // was saved and not what the column displays.
    std::string enviou(int ordem) { return participantRow(kLimpeza, ordem, "enviou_proposta"); }
};

} // namespace

TEST_F(MapProposals, EachSendFormatShowsItsButton)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(3), nullptr);
        ParticipantColumn &c = *m.coluna(3);
        EXPECT_EQ(c.ComboProposta->currentText(), "Web");
        EXPECT_EQ(c.btnEnviarProposta->text(), "Enviar Convite");
        // isHidden looks at the widget's own state, whether or not its parents are on screen.
        EXPECT_TRUE(c.cmbFormatoAnexo->isHidden());
        EXPECT_TRUE(c.btnCadastroPrazoPagamento->isHidden());
        formato(m, 3, kEMail);
        EXPECT_EQ(c.btnEnviarProposta->text(), "Enviar Proposta");
        EXPECT_EQ(c.btnEnviarProposta->toolTip(), "Enviar por E-mail a Proposta Compra");
        EXPECT_FALSE(c.cmbFormatoAnexo->isHidden());
        EXPECT_FALSE(c.btnCadastroPrazoPagamento->isHidden());
        formato(m, 3, kImpresso);
        EXPECT_EQ(c.btnEnviarProposta->text(), "Imprimir Proposta");
        EXPECT_TRUE(c.cmbFormatoAnexo->isHidden());
    });
}

TEST_F(MapProposals, ThePrintedProposalInThePreview)
{
    list();
    QStringList textos;
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        formato(m, 3, kImpresso);
        // Prepared before the click, because the click does not return while the modal preview is
        // open.
        noModalDe<TF_Preview>([&](TF_Preview &p) {
            for (const auto &pagina : p.ppViewer1->pages())
                textos << pagina.texts();
        });
        ASSERT_NE(m.coluna(3), nullptr);
        m.coluna(3)->btnEnviarProposta->click();
        EXPECT_EQ(m.coluna(3)->imgFornecedor->toolTip(), "Liberado para digitação de preços");
    });
    for (const char *t : {"Solicitamos proposta para fornecimento de materiais abaixo relacionados.",
                          "DETERGENTE NEUTRO CONCENTRADO 5L", "ALCOOL PARA A ENFERMARIA", "Observação:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString &t) { return t.startsWith("17 "); }));
    EXPECT_EQ(enviou(3), "1");
    EXPECT_EQ(participantRow(kLimpeza, 3, "formato_envio"), "I");
    // The format chosen in the map is saved as "I" on this participant, while the supplier's own
    // default keeps its "F".
    EXPECT_EQ(scalar(admin.get(), "SELECT forma_envio_cotacao FROM norva_mat.fornecedor WHERE codigo_fornecedor = 17"),
              "F");
}

TEST_F(MapProposals, TheEMailedProposalInExcelIsQueuedWithItsFile)
{
    list();
    // The demo has this proposal as sent already. Clearing the flag makes the final "1" a result
    // of this run.
    exec(admin.get(), "UPDATE norva_mat.cotacao_compra_fornecedor SET enviou_proposta = 0 WHERE codigo_fornecedor = 10");
    QStringList anexos;
    QString assunto;
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // Attachment index 1 gives the Excel file; the default 0 would not test it.
        formato(m, 2, kEMail, 1);
        noModalDe<TF_Notify>([&](TF_Notify &n) {
            for (int i = 0; i < n.lvAnexos->topLevelItemCount(); ++i)
                anexos << n.lvAnexos->topLevelItem(i)->text(0);
            assunto = n.edtAssunto->text();
            // The answer is queued first, since the question comes up inside the click on the send
            // button.
            prompts->answer(ui::Answer::Yes);
            n.btnEnviar->click();
        });
        ASSERT_NE(m.coluna(2), nullptr);
        m.coluna(2)->btnEnviarProposta->click();
    });
    EXPECT_EQ(anexos, QStringList{"COTACAO.XLS"});
    EXPECT_EQ(assunto.toStdString(), scalar(admin.get(), "SELECT assunto FROM norva.auto_texto WHERE id_auto_texto = "
                                                         "(SELECT id_auto_texto_processo_web FROM "
                                                         "norva_mat.parametro_materiais WHERE codigo_empresa = 1)"));
    // The attachment tag became the file name. The link tag became a plain phrase, as this
    // participant answers by e-mail and has no portal link.
    EXPECT_EQ(scalar(admin.get(), "SELECT mensagem FROM norva.notificacao"),
              "Segue COTACAO.XLS; acesse Acesse o portal de cotações");
    // The name alone would not prove the content, so the first eight bytes are compared too.
    // PostgreSQL joins the boolean to the name as text, which gives "COTACAO.XLS:true".
    EXPECT_EQ(scalar(admin.get(), "SELECT nome_arquivo || ':' || (substr(anexo, 1, 8) = '\\xD0CF11E0A1B11AE1'::bytea) "
                                  "FROM norva.notificacao_anexo"),
              "COTACAO.XLS:true");
    EXPECT_EQ(enviou(2), "1");
    EXPECT_TRUE(servico.pedidos.empty());
}

TEST_F(MapProposals, InvitationsWithThePortalLinksOfTheOpenParticipants)
{
    list();
    // The token arrives in quotes, as a JSON string, and the expected link ends in Tk17 without
    // them.
    servico.resposta = test_http::Servidor::http(200, "\"Tk17\"");
    std::vector<qint64> entidades;
    QStringList links;
    // Starts at a value no count can have, so the 0 expected below shows that the composer was
    // opened and read.
    int anexos = -1;
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        noModalDe<TF_Notify>([&](TF_Notify &n) {
            ASSERT_TRUE(n.dados().ListaEntidades);
            for (const auto &e : *n.dados().ListaEntidades) {
                entidades.push_back(e->idEntidade);
                for (const auto &t : e->ListaTags)
                    if (t.variavel == "<LINK_COTACAO>")
                        links << t.valor;
            }
            anexos = n.lvAnexos->topLevelItemCount();
        });
        control<QToolButton>(m, "b_EnviarConvite")->click();
    });
    // The closed supplier 11 is left out; the e-mail and the web participants are both invited.
    EXPECT_EQ(entidades, (std::vector<qint64>{10, 17}));
    EXPECT_EQ(links, (QStringList{QStringLiteral("Acesse o portal de cotações"), "https://portal.example/c/Tk17"}));
    EXPECT_EQ(anexos, 0);
    // Two recipients but one request: the link is asked for just for the web participant. This
    // must hold before the first request is read.
    ASSERT_EQ(servico.pedidos.size(), 1u);
    EXPECT_EQ(servico.pedidos[0].linha.toStdString(),
              "GET /token/" + participantRow(kLimpeza, 3, "id_cotacao_compra_fornecedor") + " HTTP/1.1");
    // The composer was looked at but nothing was sent from it, so the flag stays clear.
    EXPECT_EQ(enviou(3), "0");
}

TEST_F(MapProposals, NobodyToInviteWhenEveryoneIsClosedOrPrinted)
{
    list();
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        // With supplier 11 closed, printing for the other two leaves no one to invite by e-mail or
        // portal.
        formato(m, 2, kImpresso);
        formato(m, 3, kImpresso);
        control<QToolButton>(m, "b_EnviarConvite")->click();
    });
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).")});
    EXPECT_TRUE(servico.pedidos.empty());
}

TEST_F(MapProposals, NoPortalLinkNoInvitation)
{
    list();
    servico.resposta = test_http::Servidor::http(500, "erro");
    CapturedErrors erros;
    bool composer = false;
    // The composer is not expected here, but if it opened it would block the click. The timer
    // notes it and closes it, so the test fails instead of hanging.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *n = dynamic_cast<TF_Notify *>(QApplication::activeModalWidget())) {
            composer = true;
            n->done(QDialog::Rejected);
        }
    });
    vigia.start(10);
    inMap(kLimpeza, [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_NE(m.coluna(3), nullptr);
        // Both ways to invite are tried: the column's own button, then the one for the whole map.
        m.coluna(3)->btnEnviarProposta->click();
        control<QToolButton>(m, "b_EnviarConvite")->click();
    });
    // Supplier 10 needs no link, yet the second click opens no composer: one link that fails stops
    // the invitation for all.
    EXPECT_FALSE(composer);
    EXPECT_EQ(erros.messages(), (QStringList{"Erro ao comunicar com o servidor referente ao Processo WEB!",
                                             "Erro ao comunicar com o servidor referente ao Processo WEB!"}));
    // One request for each click, so a failed one is not repeated.
    EXPECT_EQ(servico.pedidos.size(), 2u);
    EXPECT_EQ(enviou(3), "0");
}
