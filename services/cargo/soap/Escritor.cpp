// The document/literal writer.

#include "services/cargo/soap/Mensagens.h"
#include "services/cargo/soap/NomesRegistrados.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace tavolin::soap {

namespace {

const QString kXsi = QString::fromLatin1(ns::xsi);

// The xsi:type of an anyType value, in the XML Schema namespace.
QString tipoXsd(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Bool: return QStringLiteral("boolean");
    case QMetaType::Int: return QStringLiteral("int");
    case QMetaType::LongLong: return QStringLiteral("long");
    case QMetaType::Double: return QStringLiteral("double");
    case QMetaType::QDateTime: return QStringLiteral("dateTime");
    default: return QStringLiteral("string");
    }
}

QString textoVariante(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Bool: return lexico::logico(valor.toBool());
    case QMetaType::Double: return lexico::real(valor.toDouble(), Genero::Real64);
    case QMetaType::QDateTime: return TXSDateTime(valor.toDateTime()).NativeToXS();
    default: return valor.toString();
    }
}

class Escritor {
public:
    Escritor(QByteArray &saida, Registros registros) : w_(&saida), nomes_(registros) {}

    QXmlStreamWriter &w() { return w_; }
    NomesRegistrados &nomes() { return nomes_; }

    // Every namespace that the message uses is declared once, on the root
    // element (a, b, c ... in order of use), so that no element declares
    // its own.
    void declaraPrefixos()
    {
        w_.writeNamespace(kXsi, QStringLiteral("xsi"));
        w_.writeNamespace(QString::fromLatin1(ns::xsd), QStringLiteral("xs"));
        for (std::size_t i = 0; i < usados_.size(); ++i)
            w_.writeNamespace(usados_[i], i < 26 ? QString(QChar(u'a' + int(i))) : QStringLiteral("n%1").arg(i));
    }

    void usa(const QString &ns)
    {
        if (!ns.isEmpty() && std::find(usados_.begin(), usados_.end(), ns) == usados_.end())
            usados_.push_back(ns);
    }

    // The namespaces of what valor() will write.
    void usa(const Lugar &lugar, const TipoValor &tipo, const Valor &v)
    {
        if (ehNulo(v) && !lugar.ocorrencia.tem(req_nil))
            return;
        usa(lugar.ns);
        if (const auto *r = std::get_if<std::unique_ptr<TRemotable>>(&v); r && *r)
            usa(**r);
        if (tipo.genero != Genero::Arranjo || ehNulo(v))
            return;
        const auto *objetos = std::get_if<Objetos>(&v);
        const auto *lista = std::get_if<QVariantList>(&v);
        if (!lugar.ocorrencia.tem(unbounded) && ((objetos && !objetos->empty()) || (lista && !lista->isEmpty())))
            usa(lugar.itemNs);
        if (objetos)
            for (const auto &item : *objetos)
                if (item)
                    usa(*item);
    }

    void usa(const TRemotable &r)
    {
        const NomesClasse &nomes = nomes_.classe(r.classe());
        const auto &campos = r.classe().campos();
        for (int i = 0; i < int(campos.size()); ++i)
            if (r.especificado(i))
                usa(nomes.campos[i], campos[i].tipo, r.valor(i));
    }

    void registro(const TRemotable &r, const QString &ns, const QString &nome)
    {
        w_.writeStartElement(ns, nome);
        campos(r);
        w_.writeEndElement();
    }

    // A value in its element; `tipo` says how the value is held.
    void valor(const Lugar &lugar, const TipoValor &tipo, const Valor &v)
    {
        if (ehNulo(v)) {
            nada(lugar);
        } else if (const auto *r = std::get_if<std::unique_ptr<TRemotable>>(&v)) {
            registro(**r, lugar.ns, lugar.nome);
        } else if (const auto *d = std::get_if<Documento>(&v)) {
            documento(lugar, **d);
        } else if (tipo.genero == Genero::Arranjo) {
            arranjo(lugar, *tipo.arranjo(), v);
        } else if (const auto *variante = std::get_if<QVariant>(&v)) {
            w_.writeStartElement(lugar.ns, lugar.nome);
            w_.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xs:") + tipoXsd(*variante));
            w_.writeCharacters(textoVariante(*variante));
            w_.writeEndElement();
        } else {
            w_.writeTextElement(lugar.ns, lugar.nome, texto(tipo, v, lugar));
        }
    }

private:
    // No value: nil where the element is nillable, nothing where it is
    // optional; a required element that cannot be nil is refused.
    void nada(const Lugar &lugar)
    {
        if (lugar.ocorrencia.tem(req_nil)) {
            w_.writeStartElement(lugar.ns, lugar.nome);
            w_.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("true"));
            w_.writeEndElement();
        } else if (!lugar.ocorrencia.tem(opt)) {
            throw ErroSoap(QStringLiteral("%1 is required and cannot be nil, but holds nothing").arg(lugar.onde));
        }
    }

    void campos(const TRemotable &r)
    {
        const NomesClasse &nomes = nomes_.classe(r.classe());
        const auto &campos = r.classe().campos();
        for (int i = 0; i < int(campos.size()); ++i)
            if (r.especificado(i))
                valor(nomes.campos[i], campos[i].tipo, r.valor(i));
    }

    QString texto(const TipoValor &tipo, const Valor &v, const Lugar &lugar) const
    {
        if (const auto *s = std::get_if<QString>(&v))
            return *s;
        if (const auto *n = std::get_if<qint64>(&v))
            return textoInteiro(tipo, *n, lugar);
        if (const auto *b = std::get_if<bool>(&v))
            return lexico::logico(*b);
        if (const auto *d = std::get_if<double>(&v))
            return lexico::real(*d, tipo.genero);
        if (const auto *d = std::get_if<std::unique_ptr<TXSDecimal>>(&v))
            return (*d)->DecimalString();
        if (const auto *h = std::get_if<std::unique_ptr<TXSDateTime>>(&v))
            return (*h)->NativeToXS();
        throw ErroSoap(QStringLiteral("%1 holds a value that is not a %2").arg(lugar.onde, tipo.descricao()));
    }

    static QString textoInteiro(const TipoValor &tipo, qint64 n, const Lugar &lugar)
    {
        const TipoEnumeracao *enumeracao = tipo.enumeracao();
        if (!enumeracao)
            return lexico::inteiro(n);
        if (n < 0 || n >= enumeracao->quantidade())
            throw ErroSoap(QStringLiteral("%1: %2 is not an ordinal of %3").arg(lugar.onde).arg(n).arg(enumeracao->nome()));
        return enumeracao->valor(int(n));
    }

    // The arrays: wrapped in the element with one element per item, or for
    // an unbounded element repeated once per item; bytes as base64. An empty
    // array is an empty element (nil is for a null one).
    void arranjo(const Lugar &lugar, const TipoArranjo &tipo, const Valor &v)
    {
        const auto *objetos = std::get_if<Objetos>(&v);
        const auto *lista = std::get_if<QVariantList>(&v);
        const auto *bytes = std::get_if<QByteArray>(&v);
        if (!objetos && !lista && !bytes)
            throw ErroSoap(QStringLiteral("%1 holds a value that is not a %2").arg(lugar.onde, tipo.nome()));
        const qsizetype tamanho = objetos ? qsizetype(objetos->size()) : lista ? lista->size() : bytes->size();
        const bool repetido = lugar.ocorrencia.tem(unbounded);
        if (tamanho == 0 && repetido)
            return;
        if (bytes) {
            w_.writeTextElement(lugar.ns, lugar.nome, QString::fromLatin1(bytes->toBase64()));
            return;
        }
        Lugar item = lugar;
        item.ocorrencia = req_nil;  // a null record item is written nil
        if (!repetido) {
            w_.writeStartElement(lugar.ns, lugar.nome);
            item.ns = lugar.itemNs;
            item.nome = lugar.itemNome;
        }
        for (qsizetype i = 0; i < tamanho; ++i) {
            if (!objetos)
                itemEscalar(item, tipo.item(), lista->at(i));
            else if (const auto &r = objetos->at(i))
                registro(*r, item.ns, item.nome);
            else
                nada(item);
        }
        if (!repetido)
            w_.writeEndElement();
    }

    void itemEscalar(const Lugar &lugar, const TipoValor &tipo, const QVariant &item)
    {
        if (tipo.genero == Genero::Variante) {
            valor(lugar, tipo, Valor(std::in_place_type<QVariant>, item));
            return;
        }
        if (tipo.genero == Genero::Texto && !item.isValid()) {
            nada(lugar);  // a nil text item
            return;
        }
        bool ok = item.isValid();
        QString texto;
        if (tipo.genero == Genero::Enumeracao || (tipo.genero >= Genero::Inteiro8 && tipo.genero <= Genero::Inteiro64))
            texto = textoInteiro(tipo, item.toLongLong(&ok), lugar);
        else if (tipo.genero == Genero::Logico)
            texto = lexico::logico(item.toBool());
        else if (tipo.genero == Genero::Real32 || tipo.genero == Genero::Real64)
            texto = lexico::real(item.toDouble(&ok), tipo.genero);
        else
            texto = item.toString();
        if (!ok)
            throw ErroSoap(QStringLiteral("%1: an item is not a %2").arg(lugar.onde, tipo.descricao()));
        w_.writeTextElement(lugar.ns, lugar.nome, texto);
    }

    void documento(const Lugar &lugar, const DocumentoXml &d)
    {
        // A reference element is the document's root itself; any other
        // element wraps it.
        const bool referencia = lugar.ocorrencia.tem(ref) || lugar.ocorrencia.tem(qualquer);
        if (!referencia)
            w_.writeStartElement(lugar.ns, lugar.nome);
        no(d.raiz);
        if (!referencia)
            w_.writeEndElement();
    }

    // Written as read, prefixes included, since attribute values may name them.
    void no(const NoXml &n)
    {
        if (!n.elemento) {
            w_.writeCharacters(n.texto);
            return;
        }
        w_.writeStartElement(n.prefixo.isEmpty() ? n.nome : n.prefixo + u':' + n.nome);
        for (const QXmlStreamNamespaceDeclaration &d : n.declaracoes) {
            if (d.prefix().isEmpty())
                w_.writeDefaultNamespace(d.namespaceUri().toString());
            else
                w_.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
        }
        for (const QXmlStreamAttribute &atributo : n.atributos)
            w_.writeAttribute(atributo.qualifiedName().toString(), atributo.value().toString());
        for (const NoXml &filho : n.filhos)
            no(filho);
        w_.writeEndElement();
    }

    QXmlStreamWriter w_;
    NomesRegistrados nomes_;
    std::vector<QString> usados_;  // namespaces, in order of use
};

} // namespace

Requisicao EscreveRequisicao(const InterfaceSoap &interface, QStringView operacao, std::span<const Valor> argumentos,
                             Registros registros)
{
    const OperacaoSoap *op = interface.operacao(operacao);
    if (!op)
        throw ErroSoap(QStringLiteral("%1 has no operation %2").arg(interface.nome(), operacao));
    Requisicao requisicao;
    Escritor escritor(requisicao.envelope, registros);
    const NomesOperacao nomes = escritor.nomes().operacao(interface, *op);
    requisicao.acaoSoap = nomes.acaoSoap;

    escritor.usa(nomes.ns);
    for (std::size_t i = 0, proximo = 0; i < op->parametros.size() && proximo < argumentos.size(); ++i)
        if (op->parametros[i].declaracao->direcao != Direcao::saida)
            escritor.usa(nomes.parametros[i], op->parametros[i].tipo, argumentos[proximo++]);

    QXmlStreamWriter &w = escritor.w();
    const QString envelope = QString::fromLatin1(ns_envelope);
    w.writeStartDocument();
    w.writeNamespace(envelope, QStringLiteral("soap"));
    escritor.declaraPrefixos();
    w.writeStartElement(envelope, QStringLiteral("Envelope"));
    w.writeStartElement(envelope, QStringLiteral("Body"));
    w.writeStartElement(nomes.ns, nomes.nomeExterno);
    std::size_t proximo = 0;
    for (std::size_t i = 0; i < op->parametros.size(); ++i) {
        const ParametroSoap &p = op->parametros[i];
        if (p.declaracao->direcao == Direcao::saida)
            continue;
        if (proximo >= argumentos.size())
            throw ErroSoap(QStringLiteral("%1 has no argument").arg(nomes.parametros[i].onde));
        const Valor &argumento = argumentos[proximo++];
        if (!std::holds_alternative<std::monostate>(argumento)
            && argumento.index() != valorPadrao(p.tipo).index())
            throw ErroSoap(QStringLiteral("%1 takes a %2").arg(nomes.parametros[i].onde, p.tipo.descricao()));
        escritor.valor(nomes.parametros[i], p.tipo, argumento);
    }
    if (proximo != argumentos.size())
        throw ErroSoap(QStringLiteral("%1.%2 takes %3 arguments").arg(interface.nome(), op->nome).arg(proximo));
    w.writeEndDocument();
    return requisicao;
}

QByteArray EscreveRegistro(const TRemotable &registro, Registros registros)
{
    QByteArray saida;
    Escritor escritor(saida, registros);
    const NomesClasse &nomes = escritor.nomes().classe(registro.classe());
    escritor.usa(nomes.ns);
    escritor.usa(registro);
    escritor.w().writeStartDocument();
    escritor.declaraPrefixos();
    escritor.registro(registro, nomes.ns, nomes.nomeXml);
    escritor.w().writeEndDocument();
    return saida;
}

} // namespace tavolin::soap
