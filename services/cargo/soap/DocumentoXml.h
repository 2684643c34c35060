#pragma once
// A parsed XML element tree, held by reference: the schema of a dataset that
// a trip-monitoring record carries whole, and the data (a diffgram) that
// follows it. Kept as read, so that it goes out again as it came in.

#include <QString>
#include <QXmlStreamAttributes>

#include <memory>
#include <vector>

namespace tavolin::soap {

struct NoXml {
    bool elemento = true;
    QString texto;  // a text node's characters
    QString ns;
    QString prefixo;  // as written: attribute values may name prefixes
    QString nome;
    QXmlStreamAttributes atributos;
    // The root declares every namespace in scope where it was read, so the
    // document stands on its own.
    QXmlStreamNamespaceDeclarations declaracoes;
    std::vector<NoXml> filhos;
};

struct DocumentoXml {
    NoXml raiz;
};

using Documento = std::shared_ptr<const DocumentoXml>;

} // namespace tavolin::soap
