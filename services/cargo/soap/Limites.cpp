#include "services/cargo/soap/Limites.h"

#include <QSettings>

#include <memory>

namespace tavolin::soap {

namespace {

// A setting in megabytes; a missing or unusable one keeps the default.
qint64 megabytes(const QProcessEnvironment &ambiente, const QSettings *arquivo, const char *variavel,
                 const char *chave, qint64 padrao)
{
    QString texto = ambiente.value(QString::fromLatin1(variavel)).trimmed();
    if (texto.isEmpty() && arquivo)
        texto = arquivo->value(QString::fromLatin1(chave)).toString().trimmed();
    bool ok = false;
    const qint64 mb = texto.toLongLong(&ok);
    return ok && mb > 0 && mb < (qint64(1) << 20) ? mb << 20 : padrao;
}

} // namespace

LimitesLeitura LeLimitesLeitura(const QProcessEnvironment &ambiente)
{
    const QString caminho = ambiente.value(QStringLiteral("TAVOLIN_CONFIG"));
    std::unique_ptr<QSettings> arquivo;
    if (!caminho.isEmpty())
        arquivo = std::make_unique<QSettings>(caminho, QSettings::IniFormat);
    const LimitesLeitura padrao;
    return {megabytes(ambiente, arquivo.get(), "TAVOLIN_SOAP_DOCUMENTO_MAX_MB", "soap/documento_max_mb", padrao.documento),
            megabytes(ambiente, arquivo.get(), "TAVOLIN_SOAP_TEXTO_MAX_MB", "soap/texto_max_mb", padrao.texto)};
}

const LimitesLeitura &limitesLeitura()
{
    static const LimitesLeitura limites = LeLimitesLeitura(QProcessEnvironment::systemEnvironment());
    return limites;
}

} // namespace tavolin::soap
