// The document/literal reader. It takes only what the registries and the
// records' tables allow: no DTD (so no entity is ever expanded), no element
// the contract does not have, no text where elements belong, nothing nested
// deeper than profundidade_maxima, and every scalar in its lawful form.

#include "services/cargo/soap/Mensagens.h"
#include "services/cargo/soap/NomesRegistrados.h"

#include <QXmlStreamReader>

#include <map>
#include <set>

namespace tavolin::soap {

namespace {

const QString kXsi = QString::fromLatin1(ns::xsi);
const QString kEnvelope = QString::fromLatin1(ns_envelope);

class Leitor {
public:
    Leitor(const QByteArray &xml, Registros registros) : x_(xml), nomes_(registros) {}

    NomesRegistrados &nomes() { return nomes_; }

    // The document's root element, which must be this one.
    void raiz(const QString &ns, const QString &nome)
    {
        for (;;) {
            const auto token = proximo();
            if (token == QXmlStreamReader::StartElement)
                break;
            if (token == QXmlStreamReader::EndDocument
                || (token == QXmlStreamReader::Characters && !x_.isWhitespace()))
                throw ErroSoap(QStringLiteral("the document has no %1 element").arg(nome));
        }
        espera(ns, nome);
    }

    // After the root element: nothing but the end of the document.
    void fim()
    {
        while (proximo() != QXmlStreamReader::EndDocument) {
        }
    }

    // The next child element of the current element, or false at its end.
    bool filho()
    {
        for (;;) {
            switch (proximo()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::Characters:
                if (!x_.isWhitespace())
                    throw ErroSoap(QStringLiteral("unexpected text \"%1\" in %2").arg(x_.text().left(40), aberto()));
                break;
            case QXmlStreamReader::EndDocument: throw ErroSoap(QStringLiteral("the document ends too soon"));
            default: break;
            }
        }
    }

    void espera(const QString &ns, const QString &nome)
    {
        if (x_.namespaceUri() != ns || x_.name() != nome)
            throw ErroSoap(QStringLiteral("unexpected element %1 where %2 belongs").arg(atual(), nome));
    }

    bool eh(const QString &ns, const QString &nome) const { return x_.namespaceUri() == ns && x_.name() == nome; }

    // Past the end of the element just opened, whatever it holds.
    void pula()
    {
        for (int nivel = 1; nivel > 0;) {
            const auto token = proximo();
            if (token == QXmlStreamReader::StartElement)
                ++nivel;
            else if (token == QXmlStreamReader::EndElement)
                --nivel;
            else if (token == QXmlStreamReader::EndDocument)
                throw ErroSoap(QStringLiteral("the document ends too soon"));
        }
    }

    // The text of the element just opened, up to its end.
    QString texto()
    {
        QString texto;
        for (;;) {
            const auto token = proximo();
            if (token == QXmlStreamReader::Characters)
                texto += x_.text();
            else if (token == QXmlStreamReader::EndElement)
                return texto;
            else if (token == QXmlStreamReader::StartElement)
                throw ErroSoap(QStringLiteral("unexpected element %1 inside a value").arg(atual()));
        }
    }

    QString atual() const { return u'{' + x_.namespaceUri().toString() + u'}' + x_.name().toString(); }

    // A value of a type from the element just opened, up to its end.
    Valor valor(const Lugar &lugar, const TipoValor &tipo)
    {
        if (nil()) {
            if (!lugar.ocorrencia.tem(req_nil))
                throw ErroSoap(QStringLiteral("%1 cannot be nil").arg(lugar.onde));
            if (filho())
                throw ErroSoap(QStringLiteral("%1 is nil but has content").arg(lugar.onde));
            return valorPadrao(tipo);
        }
        switch (tipo.genero) {
        case Genero::Registro: return registro(*tipo.classe());
        case Genero::Arranjo: return arranjo(lugar, *tipo.arranjo());
        case Genero::DocumentoXml: return documento(lugar);
        case Genero::Variante: return variante(lugar);
        default: return escalar(lugar, tipo, texto());
        }
    }

    std::unique_ptr<TRemotable> registro(const Classe &classe)
    {
        auto r = TRemotable::cria(classe);
        const NomesClasse &nomes = nomes_.classe(classe);
        const auto &campos = classe.campos();
        std::vector<bool> lidos(campos.size(), false);
        std::vector<Objetos> repetidosObjetos(campos.size());
        std::vector<QVariantList> repetidosLista(campos.size());
        while (filho()) {
            const int i = campo(nomes);
            if (i < 0)
                throw ErroSoap(QStringLiteral("unexpected element %1 in %2").arg(atual(), nomes.nomeXml));
            const Lugar &lugar = nomes.campos[i];
            const TipoValor &tipo = campos[i].tipo;
            if (lugar.ocorrencia.tem(unbounded) && tipo.genero == Genero::Arranjo) {
                lidos[i] = true;
                itemRepetido(lugar, tipo.arranjo()->item(), repetidosObjetos[i], repetidosLista[i]);
                continue;
            }
            if (lidos[i])
                throw ErroSoap(QStringLiteral("%1 stands twice").arg(lugar.onde));
            lidos[i] = true;
            guarda(*r, i, valor(lugar, tipo));
        }
        for (int i = 0; i < int(campos.size()); ++i)
            if (lidos[i] && nomes.campos[i].ocorrencia.tem(unbounded) && campos[i].tipo.genero == Genero::Arranjo) {
                if (std::holds_alternative<Objetos>(r->valor(i)))
                    guarda(*r, i, std::move(repetidosObjetos[i]));
                else
                    guarda(*r, i, std::move(repetidosLista[i]));
            }
        return r;
    }

private:
    QXmlStreamReader::TokenType proximo()
    {
        const auto token = x_.readNext();
        if (token == QXmlStreamReader::DTD)
            throw ErroSoap(QStringLiteral("a document type declaration is not accepted"));
        if (token == QXmlStreamReader::EntityReference)
            throw ErroSoap(QStringLiteral("the entity %1 is not accepted").arg(x_.name()));
        if (x_.hasError())
            throw ErroSoap(QStringLiteral("malformed XML at line %1: %2").arg(x_.lineNumber()).arg(x_.errorString()));
        if (token == QXmlStreamReader::StartElement) {
            if (escopo_.size() >= std::size_t(profundidade_maxima))
                throw ErroSoap(QStringLiteral("elements nest deeper than %1").arg(profundidade_maxima));
            escopo_.push_back({x_.name().toString(), x_.namespaceDeclarations()});
        } else if (token == QXmlStreamReader::EndElement) {
            escopo_.pop_back();
        }
        return token;
    }

    QString aberto() const { return escopo_.empty() ? QString() : escopo_.back().nome; }

    bool nil() const
    {
        const QStringView valor = x_.attributes().value(kXsi, QStringLiteral("nil"));
        return valor == u"true" || valor == u"1";
    }

    int campo(const NomesClasse &nomes) const
    {
        for (int i = 0; i < int(nomes.campos.size()); ++i) {
            const Lugar &l = nomes.campos[i];
            // A reference stands for a global element of its own namespace.
            if (x_.name() == l.nome && (x_.namespaceUri() == l.ns || l.ocorrencia.tem(ref)))
                return i;
        }
        return -1;
    }

    static void guarda(TRemotable &r, int i, Valor &&valor)
    {
        try {
            r.troca(i, std::move(valor));
        } catch (const ErroCampo &erro) {
            throw ErroSoap(QString::fromStdString(erro.what()));
        }
    }

    Valor escalar(const Lugar &lugar, const TipoValor &tipo, const QString &texto)
    {
        auto erro = [&] {
            return ErroSoap(QStringLiteral("%1: \"%2\" is not a %3").arg(lugar.onde, texto.left(40), tipo.descricao()));
        };
        switch (tipo.genero) {
        case Genero::Texto: return texto;
        case Genero::Logico:
            if (const auto b = lexico::leLogico(texto))
                return *b;
            throw erro();
        case Genero::Real32:
        case Genero::Real64:
            if (const auto d = lexico::leReal(texto))
                return *d;
            throw erro();
        case Genero::Decimal:
            if (lexico::decimalValido(texto.trimmed()))
                return std::make_unique<TXSDecimal>(texto);
            throw erro();
        case Genero::DataHora:
            if (lexico::dataHoraValida(texto.trimmed())) {
                auto valor = std::make_unique<TXSDateTime>();
                valor->XSToNative(texto);
                return valor;
            }
            throw erro();
        case Genero::Enumeracao: {
            const int ordinal = tipo.enumeracao()->ordinal(texto);
            if (ordinal < 0)
                throw ErroSoap(QStringLiteral("%1: \"%2\" is not a value of %3")
                                   .arg(lugar.onde, texto.left(40), tipo.enumeracao()->nomeXml()));
            return qint64(ordinal);
        }
        default:
            if (const auto n = lexico::leInteiro(texto, tipo.genero))
                return *n;
            throw erro();
        }
    }

    // An item of a list of scalars, as the list holds it.
    QVariant itemEscalar(const Lugar &lugar, const TipoValor &tipo)
    {
        if (tipo.genero == Genero::Variante)
            return std::get<QVariant>(variante(lugar));
        if (nil()) {
            // Lists of texts may carry nil items; they are read as empty texts.
            if (tipo.genero != Genero::Texto)
                throw ErroSoap(QStringLiteral("%1: an item of %2 cannot be nil").arg(lugar.onde, tipo.descricao()));
            if (filho())
                throw ErroSoap(QStringLiteral("%1: a nil item has content").arg(lugar.onde));
            return QString();
        }
        Valor v = escalar(lugar, tipo, texto());
        if (const auto *s = std::get_if<QString>(&v))
            return *s;
        if (const auto *n = std::get_if<qint64>(&v))
            return *n;
        if (const auto *b = std::get_if<bool>(&v))
            return *b;
        if (const auto *d = std::get_if<double>(&v))
            return *d;
        if (const auto *d = std::get_if<std::unique_ptr<TXSDecimal>>(&v))
            return (*d)->DecimalString();
        return std::get<std::unique_ptr<TXSDateTime>>(v)->NativeToXS();
    }

    void itemRepetido(const Lugar &lugar, const TipoValor &item, Objetos &objetos, QVariantList &lista)
    {
        if (item.genero != Genero::Registro) {
            lista.append(itemEscalar(lugar, item));
        } else if (nil()) {
            if (filho())
                throw ErroSoap(QStringLiteral("%1: a nil item has content").arg(lugar.onde));
            objetos.push_back(nullptr);
        } else {
            objetos.push_back(registro(*item.classe()));
        }
    }

    Valor arranjo(const Lugar &lugar, const TipoArranjo &tipo)
    {
        if (tipo.item().genero == Genero::Inteiro8SemSinal) {
            const auto bytes = QByteArray::fromBase64Encoding(texto().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!bytes)
                throw ErroSoap(QStringLiteral("%1 is not base64").arg(lugar.onde));
            return *bytes;
        }
        Objetos objetos;
        QVariantList lista;
        Lugar item = lugar;
        item.ocorrencia = req_nil;
        while (filho()) {
            if (!eh(lugar.itemNs, lugar.itemNome))
                throw ErroSoap(QStringLiteral("unexpected element %1 where the items %2 of %3 belong")
                                   .arg(atual(), lugar.itemNome, lugar.onde));
            itemRepetido(item, tipo.item(), objetos, lista);
        }
        if (tipo.item().genero == Genero::Registro)
            return objetos;
        return lista;
    }

    Valor variante(const Lugar &lugar)
    {
        if (nil()) {
            if (filho())
                throw ErroSoap(QStringLiteral("%1 is nil but has content").arg(lugar.onde));
            return QVariant();
        }
        const QString tipo = x_.attributes().value(kXsi, QStringLiteral("type")).toString().section(u':', -1);
        const QString valor = texto();
        static const Escalar *const conhecidos[] = {&xs::boolean, &xs::int_, &xs::long_, &xs::short_,
                                                    &xs::byte, &xs::double_, &xs::float_};
        for (const Escalar *e : conhecidos)
            if (tipo == QLatin1String(e->nome)) {
                const Valor v = escalar(lugar, {e->genero, nullptr, e}, valor);
                if (const auto *b = std::get_if<bool>(&v))
                    return QVariant(*b);
                if (const auto *d = std::get_if<double>(&v))
                    return QVariant(*d);
                const qint64 n = std::get<qint64>(v);
                return e->genero == Genero::Inteiro64 ? QVariant(n) : QVariant(int(n));
            }
        if (tipo == u"dateTime") {
            const Valor v = escalar(lugar, {Genero::DataHora, nullptr, &xs::dateTime}, valor);
            return QVariant(std::get<std::unique_ptr<TXSDateTime>>(v)->AsDateTime());
        }
        return QVariant(valor);
    }

    Valor documento(const Lugar &lugar)
    {
        auto d = std::make_shared<DocumentoXml>();
        if (lugar.ocorrencia.tem(ref)) {
            d->raiz = raizDeDocumento();
        } else {
            if (!filho())
                return Documento();
            d->raiz = raizDeDocumento();
            if (filho())
                throw ErroSoap(QStringLiteral("%1 holds more than one document").arg(lugar.onde));
        }
        return Documento(std::move(d));
    }

    // The element just opened, whole, with these namespace declarations.
    NoXml elemento(const QXmlStreamNamespaceDeclarations &declaracoes)
    {
        NoXml n;
        n.ns = x_.namespaceUri().toString();
        n.prefixo = x_.prefix().toString();
        n.nome = x_.name().toString();
        n.atributos = x_.attributes();
        n.declaracoes = declaracoes;
        for (;;) {
            const auto token = proximo();
            if (token == QXmlStreamReader::StartElement) {
                n.filhos.push_back(elemento(x_.namespaceDeclarations()));
            } else if (token == QXmlStreamReader::Characters) {
                NoXml texto;
                texto.elemento = false;
                texto.texto = x_.text().toString();
                n.filhos.push_back(std::move(texto));
            }
            else if (token == QXmlStreamReader::EndElement)
                return n;
            else if (token == QXmlStreamReader::EndDocument)
                throw ErroSoap(QStringLiteral("the document ends too soon"));
        }
    }

    // The element just opened as a document of its own: its root also
    // declares the namespaces of the enclosing message that it uses, in its
    // names or as prefixes of attribute values (QNames).
    NoXml raizDeDocumento()
    {
        std::map<QString, QString> porPrefixo;
        for (const Nivel &nivel : escopo_)
            for (const QXmlStreamNamespaceDeclaration &d : nivel.declaracoes)
                porPrefixo[d.prefix().toString()] = d.namespaceUri().toString();
        NoXml raiz = elemento(x_.namespaceDeclarations());
        std::set<QString> usados;
        prefixosUsados(raiz, usados);
        for (const QXmlStreamNamespaceDeclaration &d : raiz.declaracoes)
            usados.erase(d.prefix().toString());
        for (const QString &prefixo : usados)
            if (const auto it = porPrefixo.find(prefixo); it != porPrefixo.end())
                raiz.declaracoes.append(QXmlStreamNamespaceDeclaration(prefixo, it->second));
        return raiz;
    }

    static void prefixosUsados(const NoXml &n, std::set<QString> &usados)
    {
        if (!n.elemento)
            return;
        usados.insert(n.prefixo);
        for (const QXmlStreamAttribute &a : n.atributos) {
            if (!a.prefix().isEmpty())
                usados.insert(a.prefix().toString());
            for (const QString &parte : a.value().toString().split(u' ', Qt::SkipEmptyParts))
                if (parte.contains(u':'))
                    usados.insert(parte.section(u':', 0, 0));
        }
        for (const NoXml &filho : n.filhos)
            prefixosUsados(filho, usados);
    }

    QXmlStreamReader x_;
    NomesRegistrados nomes_;
    struct Nivel {
        QString nome;
        QXmlStreamNamespaceDeclarations declaracoes;
    };
    std::vector<Nivel> escopo_;  // one level per open element
};

[[noreturn]] void falha(Leitor &leitor)
{
    QString codigo;
    QString texto;
    while (leitor.filho()) {
        if (leitor.eh({}, QStringLiteral("faultcode")))
            codigo = leitor.texto();
        else if (leitor.eh({}, QStringLiteral("faultstring")))
            texto = leitor.texto();
        else
            leitor.pula();
    }
    throw FalhaSoap(codigo, texto);
}

} // namespace

Valor LeResposta(const InterfaceSoap &interface, QStringView operacao, const QByteArray &envelope, Registros registros)
{
    const OperacaoSoap *op = interface.operacao(operacao);
    if (!op)
        throw ErroSoap(QStringLiteral("%1 has no operation %2").arg(interface.nome(), operacao));
    Leitor leitor(envelope, registros);
    const NomesOperacao nomes = leitor.nomes().operacao(interface, *op);
    leitor.raiz(kEnvelope, QStringLiteral("Envelope"));
    bool corpo = false;
    Valor resultado;
    while (leitor.filho()) {
        if (leitor.eh(kEnvelope, QStringLiteral("Header")) && !corpo) {
            leitor.pula();
            continue;
        }
        leitor.espera(kEnvelope, QStringLiteral("Body"));
        if (corpo || !leitor.filho())
            throw ErroSoap(QStringLiteral("the envelope has no single body"));
        corpo = true;
        if (leitor.eh(kEnvelope, QStringLiteral("Fault")))
            falha(leitor);
        leitor.espera(nomes.ns, nomes.nomeExterno + QStringLiteral("Response"));
        resultado = op->temResultado ? valorPadrao(op->resultado) : Valor();
        bool lido = false;
        while (leitor.filho()) {
            if (!op->temResultado || lido || !leitor.eh(nomes.resultado.ns, nomes.resultado.nome))
                throw ErroSoap(QStringLiteral("unexpected element %1 in the response to %2").arg(leitor.atual(), op->nome));
            resultado = leitor.valor(nomes.resultado, op->resultado);
            lido = true;
        }
        if (op->temResultado && !lido && !nomes.resultado.ocorrencia.tem(opt))
            throw ErroSoap(QStringLiteral("the response to %1 has no %2").arg(op->nome, nomes.resultado.nome));
        if (leitor.filho())
            throw ErroSoap(QStringLiteral("unexpected element %1 after the response").arg(leitor.atual()));
    }
    if (!corpo)
        throw ErroSoap(QStringLiteral("the envelope has no body"));
    leitor.fim();
    return resultado;
}

std::unique_ptr<TRemotable> LeRegistro(const QByteArray &xml, const Classe &classe, Registros registros)
{
    Leitor leitor(xml, registros);
    const NomesClasse &nomes = leitor.nomes().classe(classe);
    leitor.raiz(nomes.ns, nomes.nomeXml);
    auto registro = leitor.registro(classe);
    leitor.fim();
    return registro;
}

} // namespace tavolin::soap
