#include "services/cargo/soap/Limites.h"

#include "services/cargo/soap/Mensagens.h"

#include <QSettings>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace tavolin::soap {

namespace {

// A setting in units of `unidade` bytes (1 for a count); a missing or
// unusable one keeps the default.
qint64 ajuste(const QProcessEnvironment &ambiente, const QSettings *arquivo, const char *variavel, const char *chave,
              qint64 padrao, qint64 unidade)
{
    QString texto = ambiente.value(QString::fromLatin1(variavel)).trimmed();
    if (texto.isEmpty() && arquivo)
        texto = arquivo->value(QString::fromLatin1(chave)).toString().trimmed();
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    return ok && valor > 0 && valor < (qint64(1) << 20) ? valor * unidade : padrao;
}

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Before anything is parsed, from the bytes: no run of text, comment, CDATA
// section, processing instruction or tag larger than the text limit, and no
// tag past the tag, attribute or declaration limits. The parser holds a whole
// token in memory, compares each attribute of a tag with every other and
// looks each prefix up among all the declarations in scope, so what passes
// these is refused here, before the parser builds it.
class Varredura {
public:
    Varredura(const QByteArray &xml, const LimitesLeitura &limites)
        : inicio_(xml.constData()), fim_(inicio_ + xml.size()), limites_(limites)
    {
    }

    void confere()
    {
        for (const char *p = inicio_; p < fim_;) {
            const auto *menor = static_cast<const char *>(std::memchr(p, '<', std::size_t(fim_ - p)));
            if (!menor)
                menor = fim_;
            excede(p, menor);
            p = menor < fim_ ? depois(menor) : fim_;
        }
    }

private:
    // The first `c` from `de` on, or the end of the message.
    const char *ate(const char *de, char c) const
    {
        const auto *achado = static_cast<const char *>(std::memchr(de, c, std::size_t(fim_ - de)));
        return achado ? achado : fim_;
    }

    void excede(const char *de, const char *ate) const
    {
        if (ate - de > limites_.texto)
            throw ErroSoap(QStringLiteral("a text of the message at byte %1 is larger than the limit of %2")
                               .arg(de - inicio_)
                               .arg(tamanhoDoLimite(limites_.texto)));
    }

    // Past the markup that starts at `menor`.
    const char *depois(const char *menor)
    {
        static constexpr std::pair<QByteArrayView, QByteArrayView> delimitados[] = {
            {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
        if (menor + 1 == fim_ || (menor[1] != '!' && menor[1] != '?'))
            return marca(menor);
        const QByteArrayView resto(menor, fim_ - menor);
        for (const auto &[abre, fecha] : delimitados) {
            if (!resto.startsWith(abre))
                continue;
            const qsizetype i = resto.indexOf(fecha, abre.size());
            const char *fim = i < 0 ? fim_ : menor + i + fecha.size();
            excede(menor, fim);
            return fim;
        }
        return marca(menor);
    }

    // A tag, up to its '>' outside its attribute values, with its attributes
    // and namespace declarations counted as they come. In a tag that is well
    // formed (the parser refuses any other where it stops being so) each
    // equals sign stands between an attribute's name and its quoted value.
    const char *marca(const char *menor)
    {
        qint64 atributos = 0;
        qint64 declaracoes = 0;
        const char *q = menor + 1;
        const char *maior = q;
        for (;;) {
            if (maior <= q)
                maior = ate(q, '>');
            const auto *igual = static_cast<const char *>(std::memchr(q, '=', std::size_t(maior - q)));
            if (!igual) {
                q = maior;
                break;
            }
            if (!declaracao(menor, igual))
                confereQuantidade(menor, ++atributos, limites_.atributos, "attributes");
            else
                confereQuantidade(menor, emEscopo_ + ++declaracoes, limites_.declaracoes,
                                  "namespace declarations in scope");
            q = igual + 1;
            while (q < fim_ && espaco(*q))
                ++q;
            if (q < fim_ && (*q == '"' || *q == '\'')) {
                const char *fecha = ate(q + 1, *q);
                q = fecha < fim_ ? fecha + 1 : fim_;
            }
        }
        const char *fim = q < fim_ ? q + 1 : fim_;
        excede(menor + 1, fim);
        if (fim - menor > limites_.marca)
            throw ErroSoap(QStringLiteral("a tag of the message at byte %1 is larger than the limit of %2")
                               .arg(menor - inicio_)
                               .arg(tamanhoDoLimite(limites_.marca)));
        escopo(menor, fim, declaracoes);
        return fim;
    }

    // The declarations of an element stay in scope up to its end tag.
    void escopo(const char *menor, const char *fim, qint64 declaracoes)
    {
        const char segundo = menor + 1 < fim ? menor[1] : '\0';
        const bool vazio = fim - menor >= 3 && fim[-1] == '>' && fim[-2] == '/';
        if (segundo == '/') {
            if (!declarantes_.empty() && declarantes_.back().profundidade == profundidade_) {
                emEscopo_ -= declarantes_.back().declaracoes;
                declarantes_.pop_back();
            }
            --profundidade_;
        } else if (segundo != '!' && !vazio) {
            ++profundidade_;
            if (declaracoes > 0) {
                declarantes_.push_back({profundidade_, declaracoes});
                emEscopo_ += declaracoes;
            }
        }
    }

    void confereQuantidade(const char *menor, qint64 quantidade, qint64 limite, const char *oque) const
    {
        if (quantidade > limite)
            throw ErroSoap(QStringLiteral("a tag of the message at byte %1 has more than %2 %3")
                               .arg(menor - inicio_)
                               .arg(limite)
                               .arg(QLatin1String(oque)));
    }

    // Whether the attribute whose '=' stands at `igual` declares a namespace
    // (xmlns or xmlns:prefix).
    static bool declaracao(const char *menor, const char *igual)
    {
        const char *fimNome = igual;
        while (fimNome > menor && espaco(fimNome[-1]))
            --fimNome;
        const char *nome = fimNome;
        while (nome > menor + 1 && !espaco(nome[-1]) && nome[-1] != '"' && nome[-1] != '\'')
            --nome;
        const QByteArrayView n(nome, fimNome - nome);
        return n == "xmlns" || n.startsWith("xmlns:");
    }

    const char *inicio_;
    const char *fim_;
    const LimitesLeitura &limites_;
    qint64 profundidade_ = 0;  // of the open elements
    struct Declarante {
        qint64 profundidade;
        qint64 declaracoes;
    };
    std::vector<Declarante> declarantes_;  // the open elements that declare namespaces
    qint64 emEscopo_ = 0;                  // their declarations
};

} // namespace

QString tamanhoDoLimite(qint64 bytes)
{
    return bytes % (1 << 20) == 0 ? QStringLiteral("%1 MB").arg(bytes >> 20) : QStringLiteral("%1 bytes").arg(bytes);
}

const QByteArray &dentroDosLimites(const QByteArray &xml, const LimitesLeitura &limites)
{
    if (xml.size() > limites.documento)
        throw ErroSoap(QStringLiteral("the message is larger than the limit of %1").arg(tamanhoDoLimite(limites.documento)));
    Varredura(xml, limites).confere();
    return xml;
}

LimitesLeitura LeLimitesLeitura(const QProcessEnvironment &ambiente)
{
    const QString caminho = ambiente.value(QStringLiteral("TAVOLIN_CONFIG"));
    std::unique_ptr<QSettings> arquivo;
    if (!caminho.isEmpty())
        arquivo = std::make_unique<QSettings>(caminho, QSettings::IniFormat);
    const LimitesLeitura padrao;
    auto le = [&](const char *variavel, const char *chave, qint64 valorPadrao, qint64 unidade) {
        return ajuste(ambiente, arquivo.get(), variavel, chave, valorPadrao, unidade);
    };
    return {le("TAVOLIN_SOAP_DOCUMENTO_MAX_MB", "soap/documento_max_mb", padrao.documento, 1 << 20),
            le("TAVOLIN_SOAP_TEXTO_MAX_MB", "soap/texto_max_mb", padrao.texto, 1 << 20),
            le("TAVOLIN_SOAP_MARCA_MAX_KB", "soap/marca_max_kb", padrao.marca, 1 << 10),
            le("TAVOLIN_SOAP_ATRIBUTOS_MAX", "soap/atributos_max", padrao.atributos, 1),
            le("TAVOLIN_SOAP_DECLARACOES_MAX", "soap/declaracoes_max", padrao.declaracoes, 1),
            le("TAVOLIN_SOAP_NOS_MAX", "soap/nos_max", padrao.nos, 1)};
}

const LimitesLeitura &limitesLeitura()
{
    static const LimitesLeitura limites = LeLimitesLeitura(QProcessEnvironment::systemEnvironment());
    return limites;
}

} // namespace tavolin::soap
