#include "services/documents/Provedores.h"

#include <QSettings>

#include <memory>

namespace tavolin::documents {

namespace {

struct Configuracao {
    const char *variavel;
    const char *chave;
    const char *padrao;
};

constexpr Configuracao kRavex{"TAVOLIN_RAVEX_HOST", "provedores/ravex_host", "ravex.example"};
constexpr Configuracao kPamCard{"TAVOLIN_PAMCARD_HOST", "provedores/pamcard_host", "pamcard.example"};
constexpr Configuracao kSafeTrace{"TAVOLIN_SAFETRACE_HOST", "provedores/safetrace_host", "safetrace.example"};

QString le(const Configuracao &c, const QProcessEnvironment &ambiente, const QSettings *arquivo)
{
    QString valor = ambiente.value(QString::fromLatin1(c.variavel)).trimmed();
    if (valor.isEmpty() && arquivo)
        valor = arquivo->value(QString::fromLatin1(c.chave)).toString().trimmed();
    return valor.isEmpty() ? QString::fromLatin1(c.padrao) : valor;
}

} // namespace

HostsProvedores LeHostsProvedores(const QProcessEnvironment &ambiente)
{
    const QString caminho = ambiente.value(QStringLiteral("TAVOLIN_CONFIG"));
    std::unique_ptr<QSettings> arquivo;
    if (!caminho.isEmpty())
        arquivo = std::make_unique<QSettings>(caminho, QSettings::IniFormat);
    return {le(kRavex, ambiente, arquivo.get()), le(kPamCard, ambiente, arquivo.get()),
            le(kSafeTrace, ambiente, arquivo.get())};
}

const HostsProvedores &hostsProvedores()
{
    static const HostsProvedores hosts = LeHostsProvedores(QProcessEnvironment::systemEnvironment());
    return hosts;
}

QString nsRavex()
{
    return QStringLiteral("http://") + hostsProvedores().ravex + QStringLiteral("/sivirafull/Service.asmx");
}

QString nsPamCard()
{
    return QStringLiteral("http://") + hostsProvedores().pamCard;
}

QString nsSafeTrace()
{
    return QStringLiteral("http://") + hostsProvedores().safeTrace + u'/';
}

} // namespace tavolin::documents
