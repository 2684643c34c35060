#include "framework/notify/U_Notify.h"

#include "runtime/U_NORVA.h"
#include "platform/db/query.h"
#include "platform/db/transaction_guard.h"
#include "platform/format/format_settings.h"
#include "platform/ui/prompt.h"
#include "runtime/module_names.h"

#include <QFile>
#include <QFileInfo>

namespace tavolin::framework {

namespace {

// "#.##": up to two decimals, no digits at all for zero.
QString formatoTamanho(double valor)
{
    QString texto = QString::number(valor, 'f', 2);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    if (texto == QLatin1String("0") || texto == QLatin1String("-0"))
        return {};
    return texto.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator);
}

class FalhaAnexo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString textoDoErro(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const db::DatabaseError *>(&e))
        return erro->message();
    return QString::fromUtf8(e.what());
}

QByteArray conteudoDoArquivo(const TAnexo &anexo)
{
    QFile arquivo(anexo.caminhoArquivo.trimmed());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw FalhaAnexo(QStringLiteral("%1: %2").arg(anexo.nomeArquivo, arquivo.errorString()).toStdString());
    return arquivo.readAll();
}

void insereNotificacao(const TNotificacoes &n, qint64 id, const QString &assunto, const QString &mensagem)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral(
        "insert into norva.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao,\n"
        "  tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)\n"
        "values (:id_notificacao, :id_processo_notificacao, localtimestamp(0), btrim(norva.usuario_atual()),\n"
        "  :tipo, :remetente, :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa)"));
    q.paramByName(QStringLiteral("id_notificacao")).setValue(db::Value(id));
    q.paramByName(QStringLiteral("id_processo_notificacao")).setValue(db::Value(n.idProcesso));
    q.paramByName(QStringLiteral("tipo")).setValue(db::Value(QStringLiteral("E")));
    q.paramByName(QStringLiteral("remetente")).setValue(db::Value(n.remetente));
    q.paramByName(QStringLiteral("destinatario")).setValue(db::Value(n.destinatario));
    q.paramByName(QStringLiteral("assunto")).setValue(db::Value(assunto));
    q.paramByName(QStringLiteral("mensagem")).setValue(db::Value(mensagem));
    q.paramByName(QStringLiteral("tabela")).setValue(db::Value(n.tabela));
    q.paramByName(QStringLiteral("chave")).setValue(db::Value(n.chave));
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(db::Value(n.codigoEmpresa));
    q.execSQL();
}

void insereAnexo(qint64 idNotificacao, const TAnexo &anexo)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral(
        "INSERT INTO NORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\n"
        "VALUES (nextval('NORVA.SQ_NOTIFICACAO_ANEXO'), :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"));
    q.paramByName(QStringLiteral("ID_NOTIFICACAO")).setValue(db::Value(idNotificacao));
    q.paramByName(QStringLiteral("ANEXO")).setValue(db::Value::bytes(conteudoDoArquivo(anexo)));
    q.paramByName(QStringLiteral("NOME_ARQUIVO")).setValue(db::Value(anexo.nomeArquivo));
    try {
        q.execSQL();
    } catch (const db::DatabaseError &e) {
        throw FalhaAnexo(e.message().toStdString());
    }
}

// Fills "<LISTA_ANEXO>" (its first entry) with the names of the files.
void preencheListaAnexo(TEntidade &entidade, const std::vector<std::shared_ptr<const TAnexo>> &anexos)
{
    QStringList nomes;
    for (const auto &anexo : anexos)
        nomes << anexo->nomeArquivo;
    for (TTag &tag : entidade.ListaTags) {
        if (tag.variavel.compare(QLatin1String("<LISTA_ANEXO>"), Qt::CaseInsensitive) == 0) {
            tag.valor = nomes.join(QLatin1String("; "));
            return;
        }
    }
}

bool gravaNotificacao(const TNotificacoes &n)
{
    const auto anexos = anexosDaNotificacao(n);
    preencheListaAnexo(*n.Entidade, anexos);
    const QString assunto = SubstituiVariavelMensagem(n.Entidade->ListaTags, n.assunto);
    const QString mensagem = SubstituiVariavelMensagem(n.Entidade->ListaTags, n.mensagem);
    try {
        db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
        const qint64 id = qint64(runtime::ProximoSequencial(QStringLiteral("NORVA.SQ_NOTIFICACAO")));
        insereNotificacao(n, id, assunto, mensagem);
        for (const auto &anexo : anexos)
            insereAnexo(id, *anexo);
        transacao.commit();
        return true;
    } catch (const FalhaAnexo &e) {
        ui::showMessage(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + QString::fromUtf8(e.what()),
                        ui::MessageKind::Error);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Erro ao gerar Notificação. Erro: ") + textoDoErro(e), ui::MessageKind::Error);
    }
    return false;
}

const char *falhaDaNotificacao(const TNotificacoes &n)
{
    if (n.mensagem.trimmed().isEmpty())
        return "É Necessário Informar uma Mensagem para a Entidade: ";
    if (n.remetente.trimmed().isEmpty())
        return "É Necessário Informar o Remetente para a Entidade: ";
    if (n.assunto.trimmed().isEmpty())
        return "É Necessário Informar o Assunto para a Entidade: ";
    const QString destinatario = n.destinatario.trimmed();
    if (destinatario.isEmpty())
        return "É Necessário informar o Email para a Entidade: ";
    for (const QString &email : destinatario.split(QLatin1Char(';')))
        if (!ValidaEmail(email))
            return "Email Inválido para a Entidade: ";
    return nullptr;
}

void gravaEmailEntidade(qint64 idEntidade, const QString &tipo, const QString &email)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral(
        "INSERT INTO NORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\n"
        "SELECT nextval('NORVA_VEN.SQ_ENTIDADE_EMAIL'), CAST(:ID_ENTIDADE AS integer), CAST(:TIPO_MAIL AS text),\n"
        "       CAST(:EMAIL AS text)\n"
        " WHERE NOT EXISTS (SELECT 1 FROM NORVA_VEN.ENTIDADE_EMAIL\n"
        "                    WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO_MAIL\n"
        "                      AND LOWER(EMAIL) = :EMAIL)"));
    q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(db::Value(idEntidade));
    q.paramByName(QStringLiteral("TIPO_MAIL")).setValue(db::Value(tipo));
    q.paramByName(QStringLiteral("EMAIL")).setValue(db::Value(email));
    q.execSQL();
}

} // namespace

bool ValidaEmail(const QString &email)
{
    static const QString proibidos = QStringLiteral(
        "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³\r\n");
    if (email.size() < 8 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    auto pontoOuArroba = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('@'); };
    if (pontoOuArroba(email.front()) || pontoOuArroba(email.back()))
        return false;
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    if (email[arroba - 1] == QLatin1Char('.') || email[arroba + 1] == QLatin1Char('.'))
        return false;
    return std::none_of(email.begin(), email.end(), [](QChar c) { return proibidos.contains(c); });
}

QString FormataTamanhoArquivo(qint64 bytes)
{
    constexpr qint64 kb = 1024, mb = kb * 1024, gb = mb * 1024;
    if (bytes <= kb)
        return formatoTamanho(double(bytes)) + QStringLiteral(" bytes");
    if (bytes <= mb)
        return formatoTamanho(double(bytes) / kb) + QStringLiteral(" Kb");
    if (bytes <= gb)
        return formatoTamanho(double(bytes) / mb) + QStringLiteral(" Mb");
    return formatoTamanho(double(bytes) / gb) + QStringLiteral(" Gb");
}

qint64 TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.exists() ? info.size() : -1;
}

QString getTamanhoArquivoFormatado(const QString &caminho)
{
    return FormataTamanhoArquivo(TamanhoArquivoBytes(caminho));
}

QString SubstituiVariavelMensagem(const std::vector<TTag> &ListaTags, const QString &mensagemOriginal)
{
    QString texto = mensagemOriginal;
    for (const TTag &tag : ListaTags)
        if (!tag.variavel.isEmpty())
            texto.replace(tag.variavel, tag.valor, Qt::CaseInsensitive);
    return texto;
}

std::vector<std::shared_ptr<const TAnexo>> anexosDaNotificacao(const TNotificacoes &notificacao)
{
    std::vector<std::shared_ptr<const TAnexo>> anexos;
    for (const auto &anexo : notificacao.ListaAnexos)
        if (anexo->idEntidade == 0 || anexo->idEntidade == notificacao.Entidade->idEntidade)
            anexos.push_back(anexo);
    return anexos;
}

bool validarListaDeEmail(const ListaNotificacoes &lista)
{
    for (const auto &n : lista) {
        if (const char *falha = falhaDaNotificacao(*n)) {
            ui::showMessage(QString::fromUtf8(falha) + n->chave + QStringLiteral(" - ") + n->nome +
                                QLatin1Char('!'),
                            ui::MessageKind::Warning);
            return false;
        }
    }
    return true;
}

bool notificar(const ListaNotificacoes &pListaNotificacoes)
{
    bool todas = !pListaNotificacoes.empty();
    for (const auto &n : pListaNotificacoes)
        todas = gravaNotificacao(*n) && todas;
    return todas;
}

void GravaEmailsEntidade(const ListaNotificacoes &lista)
{
    for (const auto &n : lista) {
        bool numero = false;
        const qint64 idEntidade = n->chave.trimmed().toLongLong(&numero);
        if (!numero)
            continue;
        const QString tipo = n->idProcesso == 1 || n->idProcesso == 2 ? tipoEmailProcesso(n->idProcesso)
                                                                       : QStringLiteral("PE");
        QString enderecos = n->destinatario.trimmed();
        enderecos.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (const QString &parte : enderecos.split(QLatin1Char(';'))) {
            const QString email = parte.trimmed().toLower();
            if (email.isEmpty())
                continue;
            try {
                gravaEmailEntidade(idEntidade, tipo, email);
            } catch (const std::exception &) {
                // A failed address is simply not remembered.
            }
        }
    }
}

void abreRemetentes(db::Query &qryRemetente, int idProcesso)
{
    qryRemetente.close();
    qryRemetente.sql().setText(QStringLiteral(
        "SELECT REMETENTE_DEFAULT FROM (\n"
        "  SELECT 1 AS ORDEM, 0 AS ID, REMETENTE_DEFAULT FROM NORVA.PROCESSO_NOTIFICACAO\n"
        "   WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO\n"
        "  UNION ALL\n"
        "  SELECT 2, EE.ID_ENTIDADE_EMAIL, EE.EMAIL FROM NORVA_VEN.ENTIDADE_EMAIL EE\n"
        "    JOIN NORVA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = EE.ID_ENTIDADE\n"
        "   WHERE btrim(F.USERNAME) = btrim(:USUARIO)) X\n"
        " ORDER BY ORDEM, ID"));
    qryRemetente.paramByName(QStringLiteral("ID_PROCESSO")).setValue(db::Value(idProcesso));
    qryRemetente.paramByName(QStringLiteral("USUARIO")).setValue(db::Value(runtime::UsuarioAtual().trimmed()));
    qryRemetente.open();
}

QString tipoEmailProcesso(int idProcesso)
{
    switch (idProcesso) {
    case 1:
        return QStringLiteral("FI");
    case 2:
        return QStringLiteral("CP");
    default:
        return {};
    }
}

} // namespace tavolin::framework
