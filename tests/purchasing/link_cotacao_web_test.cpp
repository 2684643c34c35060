// The web-portal link against a link-token service on the loopback address:
// what is asked (path, basic authentication, accepted types), which answers
// give a link, and that every failure ends in the one message, in time,
// without the password in any message.
#include "purchasing/process_list/LinkCotacaoWeb.h"

#include "http_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using test_http::Servidor;

namespace {

const QString kPortal = QStringLiteral("https://portal.example/cotacao?t=");
const LinkCotacaoWeb::Credenciais kCredenciais{QStringLiteral("norva_web"), QStringLiteral("s3nh@:x,ç")};

// Every message Qt logs while the test runs.
QStringList registro;
void guardaMensagem(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    registro << texto;
}

class Link : public ::testing::Test {
protected:
    Servidor servico;
    QtMessageHandler anterior = qInstallMessageHandler(guardaMensagem);

    ~Link() override
    {
        qInstallMessageHandler(anterior);
        for (const QString &m : registro)
            EXPECT_FALSE(m.contains(kCredenciais.senha)) << m.toStdString();
        registro.clear();
    }

    // The link, or the error's message.
    QString pede(const QString &servicoUrl, std::chrono::milliseconds tempo = 2000ms)
    {
        try {
            return LinkCotacaoWeb(kCredenciais, tempo).link(servicoUrl, kPortal, QStringLiteral("42"));
        } catch (const ErroProcessoWeb &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), ErroProcessoWeb::mensagem());
            return QStringLiteral("erro");
        }
    }
};

TEST_F(Link, AsksWithBasicAuthenticationForTheParticipantsToken)
{
    servico.resposta = Servidor::http(200, "\"Ab-9_x.~=%2F\"");
    EXPECT_EQ(pede(servico.url("/token/")), kPortal + QStringLiteral("Ab-9_x.~=%2F"));
    ASSERT_EQ(servico.pedidos.size(), 1u);
    const test_http::Pedido &p = servico.pedidos[0];
    EXPECT_EQ(p.linha, "GET /token/42 HTTP/1.1");
    EXPECT_EQ(p.cabecalhos.value("authorization"),
              "Basic " + (kCredenciais.usuario + u':' + kCredenciais.senha).toUtf8().toBase64());
    EXPECT_EQ(p.cabecalhos.value("accept"), "text/html, */*");
}

TEST_F(Link, AnswersAndWhatTheyGive)
{
    const QString erro = QStringLiteral("erro");
    const struct {
        const char *caso;
        QByteArray resposta;
        QString link;
    } casos[] = {
        {"token", Servidor::http(200, "\"abc123\""), kPortal + "abc123"},
        {"blanks around", Servidor::http(200, "  \"abc123\"\r\n"), kPortal + "abc123"},
        {"empty token", Servidor::http(200, "\"\""), kPortal},
        {"server error", Servidor::http(500, "\"abc123\""), erro},
        {"not found", Servidor::http(404, "\"abc123\""), erro},
        {"html page", Servidor::http(200, "<html><body>erro</body></html>"), erro},
        {"unquoted", Servidor::http(200, "abc123"), erro},
        {"one quote", Servidor::http(200, "\""), erro},
        {"blank inside", Servidor::http(200, "\"abc 123\""), erro},
        {"address characters", Servidor::http(200, "\"abc/../x?y#z\""), erro},
        {"accent", Servidor::http(200, "\"ação\""), erro},
        {"too long", Servidor::http(200, "\"" + QByteArray(100 * 1024, 'a') + "\""), erro},
        {"garbage", QByteArray("\x16\x03\x01\x02\x00garbage", 10), erro},
    };
    for (const auto &c : casos) {
        servico.resposta = c.resposta;
        EXPECT_EQ(pede(servico.url("/token/")), c.link) << c.caso;
    }
}

TEST_F(Link, NoAnswerEndsAtTheTimeOut)
{
    servico.resposta.clear();
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(pede(servico.url("/token/"), 300ms), QStringLiteral("erro"));
    EXPECT_GE(relogio.elapsed(), 250);
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(servico.pedidos.size(), 1u);
}

TEST_F(Link, CredentialsNeverFollowARedirectElsewhere)
{
    Servidor outro;
    outro.resposta = Servidor::http(200, "\"roubado\"");
    servico.resposta = Servidor::http(302, {}, "Location: " + outro.url("/x").toUtf8() + "\r\n");
    EXPECT_EQ(pede(servico.url("/token/")), QStringLiteral("erro"));
    EXPECT_TRUE(outro.pedidos.empty());
}

TEST_F(Link, MissingOrUnusableSettingsAskNothing)
{
    servico.resposta = Servidor::http(200, "\"abc\"");
    EXPECT_EQ(pede(QString()), QStringLiteral("erro"));
    EXPECT_EQ(pede(QStringLiteral("   ")), QStringLiteral("erro"));
    EXPECT_EQ(pede(QStringLiteral("ftp://127.0.0.1/token/")), QStringLiteral("erro"));
    EXPECT_THROW(LinkCotacaoWeb(kCredenciais).link(servico.url("/token/"), QString(), QStringLiteral("42")),
                 ErroProcessoWeb);
    EXPECT_TRUE(servico.pedidos.empty());
    // Nothing listens on this port any more.
    QString fechado;
    {
        Servidor temporario;
        fechado = temporario.url("/token/");
    }
    EXPECT_EQ(pede(fechado), QStringLiteral("erro"));
}

TEST(LinkCredenciais, ReadFromTheInstallationsSettingsFile)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("tavolin.ini"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << "[processo_web]\nusuario=norva_web\nsenha=\"s3nh@:x,ç\"\n";
    }
    qputenv("TAVOLIN_CONFIG", arquivo.toUtf8());
    const LinkCotacaoWeb::Credenciais c = LinkCotacaoWeb::credenciaisDaInstalacao();
    EXPECT_EQ(c.usuario, kCredenciais.usuario);
    EXPECT_EQ(c.senha, kCredenciais.senha);
    qunsetenv("TAVOLIN_CONFIG");
    EXPECT_TRUE(LinkCotacaoWeb::credenciaisDaInstalacao().senha.isEmpty());
}

} // namespace
