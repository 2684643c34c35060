/*
 * Asks a web service for a participant's token with an authenticated GET and appends it to the
 * portal's address to form the link. The call blocks its caller in a local event loop until the
 * answer, the time limit or the size limit ends it. Bad addresses, failed requests and malformed
 * answers all end in the same ErroProcessoWeb, so callers have one case to handle.
 */
#include "purchasing/process_list/LinkCotacaoWeb.h"

#include "framework/wait_cursor.h"
#include "runtime/installation_settings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {

// An answer is one short token; anything longer is not one.
constexpr qint64 kRespostaMaxima = 64 * 1024;

} // namespace

ErroProcessoWeb::ErroProcessoWeb() : std::runtime_error(mensagem().toStdString()) {}

const QString &ErroProcessoWeb::mensagem()
{
    static const QString texto = QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!");
    return texto;
}

LinkCotacaoWeb::Credenciais LinkCotacaoWeb::credenciaisDaInstalacao()
{
    return {tavolin::runtime::installationSetting(QStringLiteral("processo_web/usuario")),
            tavolin::runtime::installationSetting(QStringLiteral("processo_web/senha"))};
}

LinkCotacaoWeb::LinkCotacaoWeb(Credenciais credenciais, std::chrono::milliseconds tempoLimite)
    : credenciais_(std::move(credenciais)), tempoLimite_(tempoLimite)
{
}

// Accepts only a whole answer in double quotes, apart from outer white space: "aB3%2F" in quotes
// yields aB3%2F, and the same text without quotes yields nothing. The characters allowed need no
// further escaping in a URL, so link can append the token as it is.
std::optional<QString> LinkCotacaoWeb::tokenDaResposta(const QByteArray &resposta)
{
    static const QRegularExpression token(QStringLiteral("^\"((?:[A-Za-z0-9._~=-]|%[0-9A-Fa-f]{2})*)\"$"));
    const QRegularExpressionMatch m = token.match(QString::fromLatin1(resposta.trimmed()));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

QString LinkCotacaoWeb::link(const QString &enderecoServico, const QString &enderecoPortal,
                             const QString &idParticipante) const
{
    if (enderecoServico.trimmed().isEmpty() || enderecoPortal.trimmed().isEmpty())
        throw ErroProcessoWeb();
    // The id is joined without a separator, so the service's address must already end with what
    // has to precede it.
    const std::optional<QString> token = tokenDaResposta(busca(enderecoServico.trimmed() + idParticipante));
    if (!token)
        throw ErroProcessoWeb();
    return enderecoPortal.trimmed() + *token;
}

// The service's answer to a GET; throws ErroProcessoWeb on any failure. The
// credentials go only to the service's own origin: a redirect elsewhere is
// not followed.
QByteArray LinkCotacaoWeb::busca(const QString &endereco) const
{
    const QUrl url(endereco, QUrl::TolerantMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw ErroProcessoWeb();

    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    pedido.setRawHeader("Accept", "text/html, */*");
    // Sent with the first request, without waiting for the server to ask for it.
    pedido.setRawHeader("Authorization",
                        "Basic " + (credenciais_.usuario + u':' + credenciais_.senha).toUtf8().toBase64());
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    CursorEspera espera;
    QNetworkAccessManager rede;
    QNetworkReply *resposta = rede.get(pedido);
    QEventLoop laco;
    QTimer prazo;
    prazo.setSingleShot(true);
    // Aborting makes the reply emit finished, which ends the loop below; the time limit needs no
    // exit of its own.
    QObject::connect(&prazo, &QTimer::timeout, resposta, &QNetworkReply::abort);
    QObject::connect(resposta, &QNetworkReply::downloadProgress, resposta, [resposta](qint64 recebido, qint64) {
        if (recebido > kRespostaMaxima)
            resposta->abort();
    });
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    prazo.start(tempoLimite_);
    // A reply already finished would not emit the signal again and the loop would wait for
    // nothing. User input is held back while it runs.
    if (!resposta->isFinished())
        laco.exec(QEventLoop::ExcludeUserInputEvents);

    // Without an HTTP answer the attribute is empty and becomes 0, which fails the range test.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = resposta->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // Reads one byte past the limit to tell a full answer from an overlong one: 65536 bytes pass,
    // 65537 are refused.
    const QByteArray corpo = ok ? resposta->read(kRespostaMaxima + 1) : QByteArray();
    // Deleted before the throw, so both ways out release it, and while its network manager still
    // exists.
    delete resposta;
    if (!ok || corpo.size() > kRespostaMaxima)
        throw ErroProcessoWeb();
    return corpo;
}
