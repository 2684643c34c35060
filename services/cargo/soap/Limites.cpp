#include "services/cargo/soap/Limites.h"

#include "services/cargo/soap/Mensagens.h"

#include <QSettings>

#include <cstring>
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

// Before anything is parsed: no run of text, comment, CDATA section,
// processing instruction or tag larger than the text limit. The parser
// holds a whole text token in memory, so a large one is refused here,
// from the bytes, before it is built.
void conferePedacos(const QByteArray &xml, qint64 limite)
{
    const char *p = xml.constData();
    const char *const fim = p + xml.size();
    auto excede = [&](const char *de, const char *ate) {
        if (ate - de > limite)
            throw ErroSoap(QStringLiteral("a text of the message at byte %1 is larger than the limit of %2")
                               .arg(de - xml.constData())
                               .arg(tamanhoDoLimite(limite)));
    };
    while (p < fim) {
        const char *menor = static_cast<const char *>(std::memchr(p, '<', std::size_t(fim - p)));
        if (!menor)
            menor = fim;
        // The rest of a tag, up to its '>' (attribute values hold no '<'), then
        // text: each apart only where both together are too large.
        if (menor - p > limite) {
            const auto *maior = static_cast<const char *>(memrchr(p, '>', std::size_t(menor - p)));
            const char *texto = maior ? maior + 1 : p;
            excede(p, texto);
            excede(texto, menor);
        }
        if (menor == fim)
            break;
        const QByteArrayView resto(menor, fim - menor);
        const char *marca = nullptr;
        if (resto.size() < 2 || (resto[1] != '!' && resto[1] != '?'))
            marca = nullptr;
        else if (resto.startsWith("<!--"))
            marca = "-->";
        else if (resto.startsWith("<![CDATA["))
            marca = "]]>";
        else if (resto.startsWith("<?"))
            marca = "?>";
        if (!marca) {
            p = menor + 1;
            continue;
        }
        const qsizetype fecha = resto.indexOf(QByteArrayView(marca));
        const char *depois = fecha < 0 ? fim : menor + fecha + qstrlen(marca);
        excede(menor, depois);
        p = depois;
    }
}

} // namespace

QString tamanhoDoLimite(qint64 bytes)
{
    return bytes % (1 << 20) == 0 ? QStringLiteral("%1 MB").arg(bytes >> 20) : QStringLiteral("%1 bytes").arg(bytes);
}

const QByteArray &dentroDosLimites(const QByteArray &xml, const LimitesLeitura &limites)
{
    if (xml.size() > limites.documento)
        throw ErroSoap(QStringLiteral("the message is larger than the limit of %1").arg(tamanhoDoLimite(limites.documento)));
    conferePedacos(xml, limites.texto);
    return xml;
}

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
