#pragma once
// How much a message that is read may hold: the whole document, any one text
// in it (a value, a comment, an attribute), one tag with its attributes and
// namespace declarations, and the XML documents kept whole (a dataset's
// schema and diffgram). Settings of the installation, read once on first use:
// each from its environment variable, else from the [soap] group of the
// configuration file that TAVOLIN_CONFIG names, else its default.
//
//   setting       environment variable             configuration key        default
//   document      TAVOLIN_SOAP_DOCUMENTO_MAX_MB    soap/documento_max_mb    64 MB
//   text          TAVOLIN_SOAP_TEXTO_MAX_MB        soap/texto_max_mb        16 MB
//   tag           TAVOLIN_SOAP_MARCA_MAX_KB        soap/marca_max_kb        64 KB
//   attributes    TAVOLIN_SOAP_ATRIBUTOS_MAX       soap/atributos_max       64 per element
//   declarations  TAVOLIN_SOAP_DECLARACOES_MAX     soap/declaracoes_max     64 in scope
//   nodes         TAVOLIN_SOAP_NOS_MAX             soap/nos_max             100000
//
// The tag, attribute and declaration limits hold for every tag of the
// message and are checked on its bytes before the parser sees it, which
// compares each attribute of a tag with every other and looks each prefix up
// among all the namespace declarations in scope (an element's own and its
// ancestors'). The nodes are those of all the XML documents a message holds
// (elements, attributes, namespace declarations and texts), since each costs
// a few hundred bytes held: at the default, at most about 45 MB.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

namespace tavolin::soap {

struct LimitesLeitura {
    qint64 documento = 64 << 20;  // bytes
    qint64 texto = 16 << 20;      // bytes of the message, as sent
    qint64 marca = 64 << 10;      // bytes of a tag, from its '<' to its '>'
    qint64 atributos = 64;        // of one element, its namespace declarations apart
    qint64 declaracoes = 64;      // namespace declarations in scope at one element
    qint64 nos = 100'000;         // of the XML documents a message holds
};

LimitesLeitura LeLimitesLeitura(const QProcessEnvironment &ambiente);
// The process's settings, read on first use.
const LimitesLeitura &limitesLeitura();

// A limit in words, for the message that refuses what passes it.
QString tamanhoDoLimite(qint64 bytes);
// The message itself, or ErroSoap before anything is parsed where it is
// larger than the document limit, holds one text larger than the text limit
// or one tag past the tag, attribute or declaration limits.
const QByteArray &dentroDosLimites(const QByteArray &xml, const LimitesLeitura &limites);

} // namespace tavolin::soap
