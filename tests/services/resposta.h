#pragma once
// A response envelope of a platform service's operation, built from a
// record written alone: for the tests and the benchmarks.

#include "services/cargo/soap/Mensagens.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace teste {

inline const QString kTempuri = QStringLiteral("http://tempuri.org/");

// A response envelope around a record written alone: the record's children
// go into the operation's result element.
inline QByteArray resposta(const QString &operacao, const QByteArray &registro)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    const QString envelope = QString::fromLatin1(ns_envelope);
    w.writeStartDocument();
    w.writeStartElement(envelope, QStringLiteral("Envelope"));
    w.writeStartElement(envelope, QStringLiteral("Body"));
    w.writeStartElement(kTempuri, operacao + QStringLiteral("Response"));
    w.writeStartElement(kTempuri, operacao + QStringLiteral("Result"));
    QXmlStreamReader r(registro);
    int nivel = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && nivel++ == 0) {
            for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations())
                w.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
        } else if (r.isEndElement() && --nivel == 0) {
            break;
        } else if (nivel > 0) {
            w.writeCurrentToken(r);
        }
    }
    w.writeEndDocument();
    return saida;
}

} // namespace teste
