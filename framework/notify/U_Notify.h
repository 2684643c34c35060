#pragma once
// The e-mail queue. The module sends no e-mail: it writes e-mails, not yet
// sent, into norva.notificacao with their files in norva.notificacao_anexo,
// and a sender outside the module reads the queue. notificar is the one
// writer of both tables; the composer (TF_Notify) and the order sending build
// the e-mails it writes.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavolin::db {
class Query;
}

namespace tavolin::framework {

// A template variable ("<NUMERO_PROCESSO>") and the text that replaces it.
struct TTag {
    QString variavel;
    QString valor;
};

// A file to attach; idEntidade 0 means "for every recipient".
struct TAnexo {
    QString nomeArquivo;    // without folder
    QString caminhoArquivo; // full path
    QString tamanhoArquivo; // as FormataTamanhoArquivo shows it
    qint64 idEntidade = 0;
};

// A recipient entity with its template tags, in the order added (a
// variable may occur more than once).
class TEntidade {
public:
    qint64 idEntidade = 0;
    std::vector<TTag> ListaTags;

    void adicionarTag(const TTag &tag) { ListaTags.push_back(tag); }
    void adicionarTag(const QString &variavel, const QString &valor) { ListaTags.push_back({variavel, valor}); }
};

// One e-mail to one recipient entity. Attachments and the entity are shared
// with the composer or the caller that made them, never copied.
struct TNotificacoes {
    QString chave;  // key of the record in `tabela` that caused the e-mail
    QString tabela; // e.g. "NORVA_MAT.ORDEM_COMPRA"
    QString remetente;
    QString destinatario; // addresses separated by ";"
    QString assunto;
    QString mensagem;
    QString nome; // the recipient's name, for messages only
    qint64 codigoEmpresa = 0;
    int idProcesso = 0; // row of NORVA.PROCESSO_NOTIFICACAO
    std::vector<std::shared_ptr<const TAnexo>> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using ListaNotificacoes = std::vector<std::shared_ptr<TNotificacoes>>;

// Syntax of one address; line breaks are refused (the sender would read them
// as mail headers).
bool ValidaEmail(const QString &email);
// "1024 bytes", "1,5 Kb", "2,25 Mb", "1 Gb": up to two decimals, none for 0.
QString FormataTamanhoArquivo(qint64 bytes);
// -1 when there is no such file.
qint64 TamanhoArquivoBytes(const QString &arquivo);
QString getTamanhoArquivoFormatado(const QString &caminho);
// Every tag's variable replaced by its value, ignoring case, tag after tag.
QString SubstituiVariavelMensagem(const std::vector<TTag> &ListaTags, const QString &mensagemOriginal);
// The attachments of the e-mail meant for its entity (or for everyone).
std::vector<std::shared_ptr<const TAnexo>> anexosDaNotificacao(const TNotificacoes &notificacao);

// Message, sender, subject and addresses of every e-mail; the first failure
// is shown (warning) and ends the check with false.
bool validarListaDeEmail(const ListaNotificacoes &lista);

// Queues the e-mails in order, each with its attachments in one transaction,
// so the sender never sees an e-mail without its files. A failed e-mail is
// shown and the loop goes on. True when every e-mail was written.
bool notificar(const ListaNotificacoes &pListaNotificacoes);

// Remembers each e-mail's addresses under its entity (chave) with the
// process's type ("FI" for process 1, "CP" for 2, "PE" otherwise). Database
// errors are ignored: the addresses are a convenience.
void GravaEmailsEntidade(const ListaNotificacoes &lista);

// The senders offered for a notification process: its default sender first,
// then the addresses of the current database user's own entity. The column
// REMETENTE_DEFAULT of the current row is the sender.
void abreRemetentes(db::Query &qryRemetente, int idProcesso);

// The e-mail type of the recipients of a notification process: "FI" for 1,
// "CP" for 2, "" (none) for any other.
QString tipoEmailProcesso(int idProcesso);

} // namespace tavolin::framework
