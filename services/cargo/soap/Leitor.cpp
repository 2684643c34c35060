// The document/literal reader. It takes only what the registries and the
// records' tables allow: no DTD (so no entity is ever expanded), no element
// the contract does not have or out of its order, no required element left
// out, no text where elements belong, nothing nested deeper than
// profundidade_maxima, nothing larger than the limits, and every scalar in
// its lawful form. Names go into a message only when it is refused.
// The parser reads the message through a device, so that it decodes a few
// kilobytes at a time rather than the whole of it at once (as UTF-16, twice
// its size).

#include "services/cargo/soap/Mensagens.h"
#include "services/cargo/soap/NomesRegistrados.h"

#include <QBuffer>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <set>
#include <type_traits>

namespace tavolin::soap {

namespace {

// Turns the bytes of a SOAP response, or of a lone record, into typed values in one forward pass
// over a pull parser. LeResposta and LeRegistro each build a Leitor, open the root, read what
// stands below it and demand the end of the document before they return anything. Tokens come
// through proximo, which holds the rules on depth, entities and well-formedness, so the methods
// above it deal only with structure. Those that read a value expect the parser on an element just
// opened and leave it on that element's end tag; nested records and lists depend on this
// hand-over. A refused message ends in ErroSoap, a SOAP fault in FalhaSoap.
const QString kXsi = QString::fromLatin1(ns::xsi);
const QString kEnvelope = QString::fromLatin1(ns_envelope);

// One object reads one message: the position in the document, the depth, the declarations in scope
// and the node count are shared by its methods and never reset.
class Leitor {
public:
    // The bytes are scanned against the limits before the parser is given its device, so an
    // oversized token is refused before the parser can build it in memory.
    Leitor(const QByteArray &xml, Registros registros, const LimitesLeitura &limites)
        : nomes_(registros), limiteTexto_(limites.texto), limiteNos_(limites.nos)
    {
        bytes_.setData(dentroDosLimites(xml, limites));
        bytes_.open(QIODevice::ReadOnly);
        x_.setDevice(&bytes_);
    }

    NomesRegistrados &nomes() { return nomes_; }

    // The document's root element, which must be this one.
    void raiz(const QString &ns, const QString &nome)
    {
        // Comments and processing instructions before the root are passed over; the loop ends only
        // on the first start tag or on an exception.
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
        // The loop is needed even though its body is empty: a malformed tail after the root
        // element shows up only when it is read, and proximo then throws.
        while (proximo() != QXmlStreamReader::EndDocument) {
        }
    }

    // The next child element of the current element (named `dentro` for
    // messages), or false at its end.
    bool filho(const QString &dentro = {})
    {
        // True leaves the parser on the child's start tag, and the caller must read that child to
        // its end before asking again, or the child's own children would be taken for siblings.
        // False means that the parent's end tag has been consumed, so a call that expects false
        // also closes the element. White space, comments and processing instructions between
        // children are passed over.
        for (;;) {
            switch (proximo()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::Characters:
                if (!x_.isWhitespace())
                    throw ErroSoap(QStringLiteral("unexpected text \"%1\" in %2").arg(x_.text().left(40), dentro));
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
        // The count starts at 1 for the element already open. For <a><b/></a>, entered on a, it
        // goes 1, 2, 1, 0 and stops on the end tag of a. Skipped content still passes through
        // proximo, so the depth limit and the ban on entities hold there too.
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
        leTexto(texto);
        return texto;
    }

    // A scalar other than a text: its few characters are parsed where they
    // were gathered, on the stack.
    Valor escalarCurto(const Lugar &lugar, const TipoValor &tipo)
    {
        // Up to 64 characters need no heap allocation; a longer text still works, up to the text
        // limit. The view passed on points into this array, so the value returned must own
        // whatever it keeps of the text.
        QVarLengthArray<QChar, 64> texto;
        leTexto(texto);
        return escalar(lugar, tipo, QStringView(texto.constData(), texto.size()));
    }

    QString atual() const { return u'{' + x_.namespaceUri().toString() + u'}' + x_.name().toString(); }

    // A value of a type from the element just opened, up to its end.
    Valor valor(const Lugar &lugar, const TipoValor &tipo)
    {
        // Nil is looked at before anything else is read, because the attributes belong to the
        // start tag and are gone once the parser moves on. The call to filho both proves the
        // element empty and consumes its end tag.
        if (nil()) {
            if (!lugar.ocorrencia.tem(req_nil))
                throw ErroSoap(QStringLiteral("%1 cannot be nil").arg(lugar.onde));
            if (filho(lugar.onde))
                throw ErroSoap(QStringLiteral("%1 is nil but has content").arg(lugar.onde));
            return valorNulo(tipo);
        }
        switch (tipo.genero) {
        case Genero::Registro: return registro(*tipo.classe());
        case Genero::Arranjo: return arranjo(lugar, *tipo.arranjo());
        case Genero::DocumentoXml: return documento(lugar);
        case Genero::Variante: return variante(lugar);
        case Genero::Texto: return texto();
        default: return escalarCurto(lugar, tipo);
        }
    }

    // Reads the children of the element just opened into a new object of this class. An index
    // means the same field in the class's table and in the names' table, and `ultimo` only ever
    // grows or stays, which is what enforces the order. Nested records come back here through
    // valor or itemRepetido, and profundidade_maxima bounds that recursion.
    std::unique_ptr<TRemotable> registro(const Classe &classe)
    {
        auto r = TRemotable::cria(classe);
        const NomesClasse &nomes = nomes_.classe(classe);
        const auto &campos = classe.campos();
        QVarLengthArray<bool, 256> lidos(qsizetype(campos.size()));
        std::fill(lidos.begin(), lidos.end(), false);
        std::vector<Objetos> repetidosObjetos;  // sized when a repeated element comes
        std::vector<QVariantList> repetidosLista;
        int ultimo = -1;
        while (filho(nomes.nomeXml)) {
            const int i = campo(nomes, ultimo);
            if (i < 0)
                throw ErroSoap(QStringLiteral("unexpected element %1 in %2").arg(atual(), nomes.nomeXml));
            const Lugar &lugar = nomes.campos[i];
            const TipoValor &tipo = campos[i].tipo;
            // An unbounded array has no wrapper element: its items stand directly among the
            // record's children, one element for each item. They are gathered over several turns
            // of the loop and stored once, after it.
            const bool repetido = lugar.ocorrencia.tem(unbounded) && tipo.genero == Genero::Arranjo;
            // Only a repeated field may come again, and only in an unbroken run. With a repeated
            // field a and a plain field b, the order a, a, b passes, while in a, b, a the last a
            // finds `ultimo` on b and is refused.
            if (lidos[i] && !(repetido && i == ultimo))
                throw ErroSoap(QStringLiteral("%1 stands twice").arg(lugar.onde));
            if (i < ultimo)
                throw ErroSoap(
                    QStringLiteral("%1 stands out of its order, after %2").arg(lugar.onde, nomes.campos[ultimo].onde));
            lidos[i] = true;
            ultimo = i;
            // Most records need no such lists, so both tables are made on the first repeated
            // element, with a slot for each field so that `i` indexes them directly.
            if (repetido && repetidosObjetos.empty()) {
                repetidosObjetos.resize(campos.size());
                repetidosLista.resize(campos.size());
            }
            if (repetido)
                itemRepetido(lugar, tipo.arranjo()->item(), repetidosObjetos[i], repetidosLista[i]);
            else
                guarda(*r, i, valor(lugar, tipo));
        }
        // What is missing can be known only after the end tag. A repeated field that never came
        // counts as a list of no items and is not an error; like an absent optional field, it is
        // not stored, and the object keeps what its creation gave it.
        for (int i = 0; i < int(campos.size()); ++i) {
            const Ocorrencia ocorrencia = nomes.campos[i].ocorrencia;
            const bool repetido = ocorrencia.tem(unbounded) && campos[i].tipo.genero == Genero::Arranjo;
            if (!lidos[i] && !ocorrencia.tem(opt) && !repetido)
                throw ErroSoap(QStringLiteral("%1 is required but missing").arg(nomes.campos[i].onde));
            if (lidos[i] && repetido) {
                // itemRepetido filled only one of the two lists, chosen by the item's type; the
                // same test here picks the one that was filled.
                if (campos[i].tipo.arranjo()->item().genero == Genero::Registro)
                    guarda(*r, i, std::move(repetidosObjetos[i]));
                else
                    guarda(*r, i, std::move(repetidosLista[i]));
            }
        }
        return r;
    }

private:
    // The only place that advances the parser. Code that called readNext directly would escape the
    // checks below and put profundidade_ and declaracoes_ out of step with the document.
    QXmlStreamReader::TokenType proximo()
    {
        const auto token = x_.readNext();
        if (token == QXmlStreamReader::DTD)
            throw ErroSoap(QStringLiteral("a document type declaration is not accepted"));
        if (token == QXmlStreamReader::EntityReference)
            throw ErroSoap(QStringLiteral("the entity %1 is not accepted").arg(x_.name()));
        // A message cut short also ends here, since the parser reports a premature end as an
        // error.
        if (x_.hasError())
            throw ErroSoap(QStringLiteral("malformed XML at line %1: %2").arg(x_.lineNumber()).arg(x_.errorString()));
        if (token == QXmlStreamReader::StartElement) {
            // Checked before counting, so exactly profundidade_maxima elements may be open at
            // once. The same bound limits the recursion of the methods that read nested elements.
            if (profundidade_ >= profundidade_maxima)
                throw ErroSoap(QStringLiteral("elements nest deeper than %1").arg(profundidade_maxima));
            ++profundidade_;
            // Kept only where an element declares some, for the documents
            // read whole (raizDeDocumento).
            if (!x_.namespaceDeclarations().isEmpty())
                declaracoes_.push_back({profundidade_, x_.namespaceDeclarations()});
        } else if (token == QXmlStreamReader::EndElement) {
            // The entry was pushed with the depth counted after opening, so it must be compared
            // before the depth is lowered. An element that declared nothing finds an ancestor's
            // smaller depth on top and removes nothing.
            if (!declaracoes_.empty() && declaracoes_.back().profundidade == profundidade_)
                declaracoes_.pop_back();
            --profundidade_;
        }
        return token;
    }

    template <class Texto> void acrescenta(Texto &texto, QStringView pedaco) const
    {
        // The parser may deliver one value in several pieces, for instance around a comment or a
        // CDATA section, so the limit is put on the sum. With a limit of 10, a piece of 6
        // characters is taken and a following one of 5 is refused before it is appended.
        if (texto.size() + pedaco.size() > limiteTexto_)
            throw ErroSoap(QStringLiteral("a text of the message is larger than the limit of %1").arg(tamanhoDoLimite(limiteTexto_)));
        if constexpr (std::is_same_v<Texto, QString>) {
            if (texto.isEmpty()) {  // most often the only piece: no room to spare
                texto = pedaco.toString();
                return;
            }
        }
        texto.append(pedaco.data(), pedaco.size());
    }

    template <class Texto> void leTexto(Texto &texto)
    {
        // Comments and processing instructions are dropped without ending the value, so a<!-- x
        // -->b reads as ab. The end tag is consumed, which leaves the parser ready for the next
        // sibling.
        for (;;) {
            const auto token = proximo();
            if (token == QXmlStreamReader::Characters)
                acrescenta(texto, x_.text());
            else if (token == QXmlStreamReader::EndElement)
                return;
            else if (token == QXmlStreamReader::StartElement)
                throw ErroSoap(QStringLiteral("unexpected element %1 inside a value").arg(atual()));
        }
    }

    bool nil() const
    {
        // An absent attribute gives an empty view and so counts as not nil. The comparison is
        // exact: "TRUE" or a value with spaces around it is not nil either.
        const QStringView valor = x_.attributes().value(kXsi, QStringLiteral("nil"));
        return valor == u"true" || valor == u"1";
    }

    // The field of the element just opened, after the last one read: by
    // name, else the field that takes any element; failing both, an earlier
    // field of its name (refused as out of order or twice). Elements mostly
    // come in order, so the names are compared from the last one read on.
    int campo(const NomesClasse &nomes, int ultimo) const
    {
        const QStringView nome = x_.name();
        const QStringView ns = x_.namespaceUri();
        const int n = int(nomes.campos.size());
        // The next field, or the last one again where it repeats.
        const int inicio = ultimo < 0 ? 0 : nomes.campos[ultimo].ocorrencia.tem(unbounded) ? ultimo : ultimo + 1;
        int anterior = -1;
        // The search wraps around, so the fields after `ultimo` are compared before the earlier
        // ones. With four fields and `ultimo` at 1, not repeated, the order is 2, 3, 0, 1; an
        // element in its place is found at the first comparison. With no fields the loop does not
        // run, and the modulo never sees a zero.
        for (int k = 0; k < n; ++k) {
            const int i = (inicio + k) % n;
            const Lugar &l = nomes.campos[i];
            // A reference stands for a global element of its own namespace.
            if (nome.size() != l.nome.size() || nome != l.nome || (ns != l.ns && !l.ocorrencia.tem(ref)))
                continue;
            // A match here is in order, or is one more item of the repeated field just read. Any
            // other match is an earlier field, remembered only so that registro can name it when
            // refusing.
            if (i > ultimo || (i == ultimo && l.ocorrencia.tem(unbounded)))
                return i;
            anterior = i;
            break;
        }
        int qualquerUm = -1;
        // Going downwards, the last assignment wins, which gives the first wildcard after
        // `ultimo`. One at or before `ultimo` is taken only if no later one exists and no field
        // has the element's name; registro then judges it as a repetition or as out of order.
        for (int i = n - 1; i >= 0; --i)
            if (nomes.campos[i].ocorrencia.tem(qualquer) && (i > ultimo || (anterior < 0 && qualquerUm < 0)))
                qualquerUm = i;
        // A wildcard still ahead goes before an earlier field of the same name, so a foreign
        // element that happens to share that name is accepted. The result is -1 when nothing fits
        // at all.
        return qualquerUm > ultimo || anterior < 0 ? qualquerUm : anterior;
    }

    static void guarda(TRemotable &r, int i, Valor &&valor)
    {
        // A value the field itself refuses is reported as a refused message, so that callers see
        // the same kind of error as for the rest of the reading.
        try {
            r.troca(i, std::move(valor));
        } catch (const ErroCampo &erro) {
            throw ErroSoap(QString::fromStdString(erro.what()));
        }
    }

    // Parses text already gathered, without touching the parser; variante relies on this, as it
    // has read its text before it knows the type. Messages quote at most 40 characters of the
    // text.
    Valor escalar(const Lugar &lugar, const TipoValor &tipo, QStringView texto)
    {
        auto erro = [&] {
            return ErroSoap(QStringLiteral("%1: \"%2\" is not a %3").arg(lugar.onde, texto.left(40), tipo.descricao()));
        };
        switch (tipo.genero) {
        case Genero::Texto: return texto.toString();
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
            try {
                return std::make_unique<TXSDecimal>(texto.toString());
            } catch (const ErroLexico &) {
                throw erro();
            }
        case Genero::DataHora:
            try {
                auto valor = std::make_unique<TXSDateTime>();
                valor->XSToNative(texto.toString());
                return valor;
            } catch (const ErroLexico &) {
                throw erro();
            }
        case Genero::Enumeracao: {
            // An enumeration travels on as its ordinal, in a qint64 like the integers; a negative
            // ordinal means that the name is unknown.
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
            // Lists of texts may carry nil items: an unassigned variant.
            if (tipo.genero != Genero::Texto)
                throw ErroSoap(QStringLiteral("%1: an item of %2 cannot be nil").arg(lugar.onde, tipo.descricao()));
            if (filho(lugar.onde))
                throw ErroSoap(QStringLiteral("%1: a nil item has content").arg(lugar.onde));
            return QVariant();
        }
        Valor v = tipo.genero == Genero::Texto ? Valor(texto()) : escalarCurto(lugar, tipo);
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

    // Shared by lists with a wrapper element (arranjo) and those without one (registro). Exactly
    // one of the two lists grows at each call. A nil record is kept as a null pointer, so the
    // items after it keep their positions.
    void itemRepetido(const Lugar &lugar, const TipoValor &item, Objetos &objetos, QVariantList &lista)
    {
        if (item.genero != Genero::Registro) {
            lista.append(itemEscalar(lugar, item));
        } else if (nil()) {
            if (filho(lugar.onde))
                throw ErroSoap(QStringLiteral("%1: a nil item has content").arg(lugar.onde));
            objetos.push_back(nullptr);
        } else {
            objetos.push_back(registro(*item.classe()));
        }
    }

    Valor arranjo(const Lugar &lugar, const TipoArranjo &tipo)
    {
        // An array of unsigned bytes is not a list of elements but one base64 text. A character
        // outside Latin-1 becomes a question mark in the conversion, which is not in the base64
        // alphabet, so it is refused and not lost.
        if (tipo.item().genero == Genero::Inteiro8SemSinal) {
            const auto bytes = QByteArray::fromBase64Encoding(texto().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!bytes)
                throw ErroSoap(QStringLiteral("%1 is not base64").arg(lugar.onde));
            return *bytes;
        }
        Objetos objetos;
        QVariantList lista;
        while (filho(lugar.onde)) {
            if (!eh(lugar.itemNs, lugar.itemNome))
                throw ErroSoap(QStringLiteral("unexpected element %1 where the items %2 of %3 belong")
                                   .arg(atual(), lugar.itemNome, lugar.onde));
            itemRepetido(lugar, tipo.item(), objetos, lista);
        }
        if (tipo.item().genero == Genero::Registro)
            return objetos;
        return lista;
    }

    Valor variante(const Lugar &lugar)
    {
        // Only list items arrive here nil: for a field, valor has already dealt with nil,
        // including whether it is allowed.
        if (nil()) {
            if (filho(lugar.onde))
                throw ErroSoap(QStringLiteral("%1 is nil but has content").arg(lugar.onde));
            return QVariant();
        }
        // Must come before texto(), which moves the parser off the start tag that holds the
        // attribute. Only the part after the last colon is kept, so "xsd:int" and "int" both give
        // "int".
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
                // Only long stays 64 bits wide; int, short and byte become a plain int. Thus "7"
                // typed as xsd:long yields a qint64 variant, and as xsd:short an int one.
                return e->genero == Genero::Inteiro64 ? QVariant(n) : QVariant(int(n));
            }
        if (tipo == u"dateTime") {
            const Valor v = escalar(lugar, {Genero::DataHora, nullptr, &xs::dateTime}, valor);
            return QVariant(std::get<std::unique_ptr<TXSDateTime>>(v)->AsDateTime());
        }
        // With no type, or one not listed above, the value stays a string just as it was read.
        return QVariant(valor);
    }

    Valor documento(const Lugar &lugar)
    {
        auto d = std::make_shared<DocumentoXml>();
        // For a reference or a wildcard the element just opened is itself the root of the
        // document. Otherwise it is a wrapper around the document: an empty wrapper gives an empty
        // Documento, and after the first child only the wrapper's end tag may follow.
        if (lugar.ocorrencia.tem(ref) || lugar.ocorrencia.tem(qualquer)) {
            d->raiz = raizDeDocumento(lugar.onde);
        } else {
            if (!filho(lugar.onde))
                return Documento();
            d->raiz = raizDeDocumento(lugar.onde);
            if (filho(lugar.onde))
                throw ErroSoap(QStringLiteral("%1 holds more than one document").arg(lugar.onde));
        }
        return Documento(std::move(d));
    }

    // The documents kept whole hold a few hundred bytes a node, whatever the
    // bytes of the message: all of them together have at most the limit.
    void contaNos(const QString &onde, qint64 quantos)
    {
        // The sum runs over the whole message, not one document, so many small documents cannot
        // add up past the limit. An element counts 1 plus its attributes and declarations, a text
        // 1: <a x="1">t</a> makes 3.
        nos_ += quantos;
        if (nos_ > limiteNos_)
            throw ErroSoap(QStringLiteral("%1: the XML documents of the message have more than %2 nodes")
                               .arg(onde)
                               .arg(limiteNos_));
    }

    // The element just opened, whole, with these namespace declarations, in
    // the field `onde`.
    NoXml elemento(const QXmlStreamNamespaceDeclarations &declaracoes, const QString &onde)
    {
        // The names and attributes are copied before proximo is called, since the parser's views
        // last only until the next token. The children are then read by recursion, each up to its
        // own end tag.
        NoXml n;
        n.ns = x_.namespaceUri().toString();
        n.prefixo = x_.prefix().toString();
        n.nome = x_.name().toString();
        n.atributos = x_.attributes();
        n.declaracoes = declaracoes;
        contaNos(onde, 1 + n.atributos.size() + n.declaracoes.size());
        for (;;) {
            const auto token = proximo();
            if (token == QXmlStreamReader::StartElement) {
                n.filhos.push_back(elemento(x_.namespaceDeclarations(), onde));
            } else if (token == QXmlStreamReader::Characters) {
                // Counted before the node is built. White space is kept as a node too, since in a
                // document kept whole it may matter; comments and processing instructions are left
                // out.
                contaNos(onde, 1);
                NoXml texto;
                texto.elemento = false;
                acrescenta(texto.texto, x_.text());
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
    NoXml raizDeDocumento(const QString &onde)
    {
        // The levels run from the outermost element inwards, so an inner declaration replaces an
        // outer one of the same prefix, as XML scoping demands.
        std::map<QString, QString> porPrefixo;
        for (const Declaracoes &nivel : declaracoes_)
            for (const QXmlStreamNamespaceDeclaration &d : nivel.declaracoes)
                porPrefixo[d.prefix().toString()] = d.namespaceUri().toString();
        NoXml raiz = elemento(x_.namespaceDeclarations(), onde);
        std::set<QString> usados;
        prefixosUsados(raiz, usados);
        // What the root declares itself must not be declared twice, so it is taken out before the
        // rest is added.
        for (const QXmlStreamNamespaceDeclaration &d : raiz.declaracoes)
            usados.erase(d.prefix().toString());
        // Some collected prefixes are none: an attribute value of 10:30 yields "10". Those without
        // a declaration in the message are dropped here.
        for (const QString &prefixo : usados)
            if (const auto it = porPrefixo.find(prefixo); it != porPrefixo.end())
                raiz.declaracoes.append(QXmlStreamNamespaceDeclaration(prefixo, it->second));
        return raiz;
    }

    // Gathers too much rather than too little, since raizDeDocumento discards what was never
    // declared. An unprefixed element adds the empty prefix, which stands for the default
    // namespace; an unprefixed attribute adds nothing, because that namespace does not apply to
    // attributes.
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

    // Declared before x_, which reads from it, so that it is destroyed after the parser.
    QBuffer bytes_;
    QXmlStreamReader x_;
    NomesRegistrados nomes_;
    qint64 limiteTexto_;
    qint64 limiteNos_;
    qint64 nos_ = 0;  // of the documents read whole
    int profundidade_ = 0;  // of the open elements
    struct Declaracoes {
        int profundidade;
        QXmlStreamNamespaceDeclarations declaracoes;
    };
    // Used as a stack: the depths grow strictly towards the back, so the innermost declaring
    // element is the one proximo compares.
    std::vector<Declaracoes> declaracoes_;  // of the open elements that declare some
};

// Entered with the parser on the Fault element, and never returns. The children may come in any
// order, and those other than the two read are skipped whole; one that is absent leaves its string
// empty. A malformed fault throws ErroSoap from the reading instead.
[[noreturn]] void falha(Leitor &leitor)
{
    QString codigo;
    QString texto;
    while (leitor.filho(QStringLiteral("Fault"))) {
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

Valor LeResposta(const InterfaceSoap &interface, QStringView operacao, const QByteArray &envelope, Registros registros,
                 const LimitesLeitura &limites)
{
    const OperacaoSoap *op = interface.operacao(operacao);
    if (!op)
        throw ErroSoap(QStringLiteral("%1 has no operation %2").arg(interface.nome(), operacao));
    Leitor leitor(envelope, registros, limites);
    const NomesOperacao nomes = leitor.nomes().operacao(interface, *op);
    leitor.raiz(kEnvelope, QStringLiteral("Envelope"));
    bool corpo = false;
    Valor resultado;
    while (leitor.filho(QStringLiteral("Envelope"))) {
        // Headers are accepted only before the body. Their content is not interpreted; a header
        // after the body falls through to espera and is refused.
        if (leitor.eh(kEnvelope, QStringLiteral("Header")) && !corpo) {
            leitor.pula();
            continue;
        }
        leitor.espera(kEnvelope, QStringLiteral("Body"));
        // Refuses a second body and an empty one. When the test passes, filho has already opened
        // the body's first child, which the next lines take as a fault or as the response.
        if (corpo || !leitor.filho(QStringLiteral("Body")))
            throw ErroSoap(QStringLiteral("the envelope has no single body"));
        corpo = true;
        if (leitor.eh(kEnvelope, QStringLiteral("Fault")))
            falha(leitor);
        leitor.espera(nomes.ns, nomes.nomeExterno + QStringLiteral("Response"));
        // The default stands if the response leaves out an optional result; an operation without a
        // result returns an empty Valor.
        resultado = op->temResultado ? valorPadrao(op->resultado) : Valor();
        bool lido = false;
        while (leitor.filho(nomes.nomeExterno + QStringLiteral("Response"))) {
            if (!op->temResultado || lido || !leitor.eh(nomes.resultado.ns, nomes.resultado.nome))
                throw ErroSoap(QStringLiteral("unexpected element %1 in the response to %2").arg(leitor.atual(), op->nome));
            resultado = leitor.valor(nomes.resultado, op->resultado);
            lido = true;
        }
        if (op->temResultado && !lido && !nomes.resultado.ocorrencia.tem(opt))
            throw ErroSoap(QStringLiteral("the response to %1 has no %2").arg(op->nome, nomes.resultado.nome));
        // Also consumes the end tag of Body, so that the outer loop goes on among the children of
        // Envelope.
        if (leitor.filho(QStringLiteral("Body")))
            throw ErroSoap(QStringLiteral("unexpected element %1 after the response").arg(leitor.atual()));
    }
    if (!corpo)
        throw ErroSoap(QStringLiteral("the envelope has no body"));
    // The result is handed over only once the rest of the document has proved well formed.
    leitor.fim();
    return resultado;
}

std::unique_ptr<TRemotable> LeRegistro(const QByteArray &xml, const Classe &classe, Registros registros,
                                       const LimitesLeitura &limites)
{
    Leitor leitor(xml, registros, limites);
    // A reference into the reader's own tables, so it must not outlive `leitor`.
    const NomesClasse &nomes = leitor.nomes().classe(classe);
    leitor.raiz(nomes.ns, nomes.nomeXml);
    auto registro = leitor.registro(classe);
    leitor.fim();
    return registro;
}

} // namespace tavolin::soap
