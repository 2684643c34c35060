#pragma once
// The link a supplier opens to type its proposal on the web portal: the
// link-token service answers a participant's id with its token in quotes,
// and the portal's address followed by that token is the link. The request
// is a GET with basic authentication whose user and password are settings
// of the installation ("processo_web/usuario", "processo_web/senha"); it
// waits for the answer at most a time-out, with user input held back.

#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>

class QByteArray;

// Whatever went wrong while asking for a link; the message is for the user.
class ErroProcessoWeb : public std::runtime_error {
public:
    ErroProcessoWeb();
    static const QString &mensagem();
};

class LinkCotacaoWeb {
public:
    struct Credenciais {
        QString usuario;
        QString senha;
    };
    static Credenciais credenciaisDaInstalacao();
    static constexpr std::chrono::milliseconds kTempoLimite{30000};

    explicit LinkCotacaoWeb(Credenciais credenciais = credenciaisDaInstalacao(),
                            std::chrono::milliseconds tempoLimite = kTempoLimite);

    // `enderecoPortal` + the token the service at `enderecoServico` +
    // `idParticipante` answers. Throws ErroProcessoWeb when a setting is
    // missing, the service does not answer in time or answers with an error
    // status, or its answer is no quoted token.
    QString link(const QString &enderecoServico, const QString &enderecoPortal, const QString &idParticipante) const;

    // The token of an answer: one text in double quotes, surrounding blanks
    // ignored, holding only characters an address takes as they are
    // (letters, digits, "-._~=" and %-escapes); nothing for anything else.
    static std::optional<QString> tokenDaResposta(const QByteArray &resposta);

private:
    Credenciais credenciais_;
    std::chrono::milliseconds tempoLimite_;

    QByteArray busca(const QString &endereco) const;
};
