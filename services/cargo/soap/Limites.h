#pragma once
// How much a message that is read may hold: the whole document and any one
// text in it (a value, a comment, an attribute). Settings of the installation,
// read once on first use: each from its environment variable, else from the
// [soap] group of the configuration file that TAVOLIN_CONFIG names, else its
// default. Values are in megabytes (MiB).
//
//   setting    environment variable            configuration key     default
//   document   TAVOLIN_SOAP_DOCUMENTO_MAX_MB   soap/documento_max_mb  64
//   text       TAVOLIN_SOAP_TEXTO_MAX_MB       soap/texto_max_mb      16

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

namespace tavolin::soap {

struct LimitesLeitura {
    qint64 documento = 64 << 20;  // bytes
    qint64 texto = 16 << 20;      // bytes of the message, as sent
};

LimitesLeitura LeLimitesLeitura(const QProcessEnvironment &ambiente);
// The process's settings, read on first use.
const LimitesLeitura &limitesLeitura();

// A limit in words, for the message that refuses what passes it.
QString tamanhoDoLimite(qint64 bytes);
// The message itself, or ErroSoap before anything is parsed where it is
// larger than the document limit or holds one text larger than the text limit.
const QByteArray &dentroDosLimites(const QByteArray &xml, const LimitesLeitura &limites);

} // namespace tavolin::soap
