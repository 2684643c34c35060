/*
 * Sends the approved orders of one purchasing process to their suppliers and records each one as
 * sent. abre loads the orders and attachments of a process, separaOrdens splits the ticked orders
 * into an e-mail list and a print list, and enviaEmails and preparaImpressas then work from those
 * lists. Both share one documento and the flag marcaAoImprimir_, so a printout must be finished
 * before e-mails are started. An e-mailed order is marked once its notification is accepted, a
 * printed one when its header prints.
 */
#include "purchasing/order_sending/OrderSendingData.h"

#include "platform/db/statement.h"
#include "platform/files/files.h"
#include "platform/format/format_settings.h"
#include "platform/report/output.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"

#include <QDir>

using namespace tavolin;
using framework::TAnexo;
using framework::TEntidade;
using framework::TNotificacoes;

namespace tavolin::purchasing {

namespace {

// Keys of two separate IN-lists, so that opening the document on one never brings in orders that
// belong to the other way of sending.
constexpr int kImpressas = runtime::kInOrdensImpressas;
constexpr int kPorEmail = runtime::kInOrdensEmail;
// Must match the text the supplier query builds for FORMA_ENVIO letter for letter. Whatever
// differs from it, "E-mail", "E-Mail" and "Web" alike, is sent by e-mail.
const QString kImpresso = QStringLiteral("Impresso");
// Serves both as the name of the PDF in the working folder, and so of the attachment, and as the
// value of the <LISTA_ANEXO> tag.
const QString kDocumento = QStringLiteral("ORDEM_COMPRA.PDF");

db::Field &campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome));
}

void param(db::Query &q, const char *nome, const db::Value &valor)
{
    q.paramByName(QLatin1String(nome)).setValue(valor);
}

} // namespace

OrderSendingData::OrderSendingData()
{
    // The quotation's sending format comes first; when there is no quotation row or its code is
    // not I, E or W, the supplier's own setting decides, where F means paper and anything else
    // e-mail. enviar_ordem starts at 1 for orders not yet sent and at 0 for sent ones, so a second
    // send does not repeat them unless the user ticks them.
    Q_Fornecedor.sql().setText(QStringLiteral(
        "select f.codigo_fornecedor,\n"
        "       coalesce(f.nome_fantasia, f.razao_social) as razao_social_fornecedor,\n"
        "       f.e_mail as e_mail_fornecedor, f.nome_vendedor,\n"
        "       coalesce(case cf.formato_envio when 'I' then 'Impresso' when 'E' then 'E-mail' when 'W' then 'Web' end,\n"
        "                case f.forma_envio_cotacao when 'F' then 'Impresso' else 'E-Mail' end) as forma_envio,\n"
        "       case when oc.enviada = 1 then 0 else 1 end as enviar_ordem,\n"
        "       oc.ano_ordem_compra, oc.numero_ordem_compra, f.id_entidade,\n"
        "       oc.ano_ordem_compra || '/' || oc.numero_ordem_compra as ordem_compra_fornecedor\n"
        "  from norva_mat.ordem_compra oc\n"
        "  join norva_mat.fornecedor f on f.codigo_fornecedor = oc.codigo_fornecedor\n"
        "  left join norva_mat.cotacao_compra cc\n"
        "    on cc.ano_processo = oc.ano_processo and cc.numero_processo = oc.numero_processo\n"
        "  left join norva_mat.cotacao_compra_fornecedor cf\n"
        "    on cf.id_cotacao_compra = cc.id_cotacao_compra and cf.codigo_fornecedor = oc.codigo_fornecedor\n"
        " where oc.aprovado = 'S' and oc.ano_processo = :ano_processo and oc.numero_processo = :numero_processo\n"
        " order by oc.ano_ordem_compra, oc.numero_ordem_compra"));
    // A process without a buyer's employee row gives no row: the buyer's tags stay empty.
    Q_Dados_Empresa.sql().setText(QStringLiteral(
        "select pm.link_cotacao_web, eb.nome as nome_comprador, e.e_mail_comprador,\n"
        "       e.razao_social as razao_social_empresa, concat_ws(', ', e.endereco, e.numero) as endereco_empresa,\n"
        "       e.fone as fone_empresa\n"
        "  from norva_mat.parametro_materiais pm\n"
        "  join norva_fis.empresa e on e.codigo_empresa = pm.codigo_empresa\n"
        "  join norva_rh.funcionario fu on btrim(fu.username) = btrim(norva.usuario_atual())\n"
        "  left join norva_ven.entidade eb on eb.id_entidade = fu.id_entidade\n"
        " where pm.codigo_empresa = :CODIGO_EMPRESA"));
    // Only addresses of type CP are used, and their id order becomes the order of the recipients
    // in the e-mail.
    qryEntidade.sql().setText(QStringLiteral("SELECT EMAIL FROM NORVA_VEN.ENTIDADE_EMAIL\n"
                                             " WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = 'CP'\n"
                                             " ORDER BY ID_ENTIDADE_EMAIL"));
    // The e-mail data of the order being sent (its year and number make the key).
    qryDadosEmail.sql().setText(QStringLiteral(
        "select cast(oc.ano_ordem_compra || '' || oc.numero_ordem_compra as numeric) as id_ordem_compra,\n"
        "       pm.id_auto_texto_ordem_compra, t.assunto, t.mensagem, f.razao_social,\n"
        "       pn.id_processo_notificacao, e.codigo_empresa, pm.tamanho_maximo_anexo\n"
        "  from norva_mat.fornecedor f\n"
        "  join norva_mat.ordem_compra oc on oc.codigo_fornecedor = f.codigo_fornecedor and oc.aprovado = 'S'\n"
        "  join norva_mat.parametro_materiais pm on pm.codigo_empresa = :CODIGO_EMPRESA\n"
        "  join norva_fis.empresa e on e.codigo_empresa = pm.codigo_empresa\n"
        "  left join norva.auto_texto t on t.id_auto_texto = pm.id_auto_texto_ordem_compra\n"
        "  left join norva.processo_notificacao pn\n"
        "    on pn.id_processo_notificacao = t.id_processo_notificacao and pn.id_processo_notificacao = 2\n"
        " where f.id_entidade = :ID_ENTIDADE\n"
        "   and oc.ano_processo = :ANO_PROCESSO and oc.numero_processo = :NUMERO_PROCESSO\n"
        "   and oc.ano_ordem_compra = :ANO_ORDEM and oc.numero_ordem_compra = :NUMERO_ORDEM"));
    // The attachments for suppliers of this process's own requisitions, with
    // their sizes measured on the server: a file is read only once it is
    // known to fit the limit, one at a time.
    qryAnexos.sql().setText(QStringLiteral(
        "select a.id_solicitacao_compra_anexos, a.ano_solicitacao, a.numero_solicitacao, a.nome_arquivo,\n"
        "       a.observacao, octet_length(a.anexo) as tamanho, a.enviar_fornecedor, a.usuario, s.numero_processo\n"
        "  from norva_mat.solicitacao_compra_anexos a\n"
        "  join norva_mat.solicitacao_compra s\n"
        "    on s.ano_solicitacao = a.ano_solicitacao and s.numero_solicitacao = a.numero_solicitacao\n"
        " where a.enviar_fornecedor = 1\n"
        "   and s.ano_processo = :ano_solicitacao and s.numero_processo = :numero_solicitacao\n"
        " order by a.id_solicitacao_compra_anexos"));

    // The report prints its headers also while a PDF is being written, so this runs for e-mailed
    // orders too. The flag keeps those from being marked here, because their e-mail may still
    // fail.
    documento.AfterPrintOrdem = [this](db::Query &q) {
        if (!marcaAoImprimir_)
            return;
        AtualizarOrdemCompra(campo(q, "ANO_ORDEM_COMPRA").value(), campo(q, "NUMERO_ORDEM_COMPRA").value());
        ++envio_.impressas;
    };
}

// Each query is closed before its parameters change, so that open runs it again for the new
// process. qryRemetente and qryAnexos then stay open and serve every order of the send.
void OrderSendingData::abre(const ProcessoCompra &processo)
{
    processo_ = processo;
    Q_Fornecedor.close();
    param(Q_Fornecedor, "ano_processo", db::Value(processo.ano));
    param(Q_Fornecedor, "numero_processo", db::Value(processo.numero));
    Q_Fornecedor.open();
    framework::abreRemetentes(qryRemetente, 2);
    qryAnexos.close();
    // Despite their names, these two parameters take the year and number of the process: the query
    // compares them with s.ano_processo and s.numero_processo.
    param(qryAnexos, "ano_solicitacao", db::Value(processo.ano));
    param(qryAnexos, "numero_solicitacao", db::Value(processo.numero));
    qryAnexos.open();
}

// Ticks orders already sent as well, so they will go out again. The cursor is left past the last
// row.
void OrderSendingData::selecionarTodos()
{
    for (Q_Fornecedor.first(); !Q_Fornecedor.eof(); Q_Fornecedor.next()) {
        Q_Fornecedor.edit();
        campo(Q_Fornecedor, "ENVIAR_ORDEM").setValue(db::Value(1));
        Q_Fornecedor.post();
    }
}

// Must run before enviaEmails and preparaImpressas, since it fills the lists both read.
// enviaEmails checks the ticks again, so they must not change in between: an order ticked later
// would be missing from its IN-list and its document would find no rows.
OrderSendingData::Selecao OrderSendingData::separaOrdens()
{
    // Counters and both lists start empty; numbers left from an earlier send would otherwise be
    // picked up again by the document.
    envio_ = {};
    runtime::LimpaClausulaIn(kImpressas);
    runtime::LimpaClausulaIn(kPorEmail);
    Selecao selecao;
    for (Q_Fornecedor.first(); !Q_Fornecedor.eof(); Q_Fornecedor.next()) {
        if (campo(Q_Fornecedor, "ENVIAR_ORDEM").asInteger() != 1)
            continue;
        const bool impresso = campo(Q_Fornecedor, "FORMA_ENVIO").asString() == kImpresso;
        runtime::InsereClausulaIn(impresso ? kImpressas : kPorEmail,
                                  campo(Q_Fornecedor, "NUMERO_ORDEM_COMPRA").value());
        // Stays true once a ticked order goes by e-mail, whatever the later rows hold.
        selecao.temEmail = selecao.temEmail || !impresso;
        ++selecao.marcadas;
    }
    // The instalment column follows the company's setting in every document of the send.
    const db::Value prazo =
        runtime::BuscaValor(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"), QStringLiteral("IMPRIME_PRAZO_PGTO_OC"),
                            QStringLiteral("CODIGO_EMPRESA"), db::Value(processo_.codigoEmpresa));
    // Only the setting "D" selects the due dates; every other value selects the column of days.
    documento.usaDiasVencimento(prazo.toString() != QLatin1String("D"));
    // Forgets the paths of the previous send, so each attachment is read from the database and
    // written again.
    arquivosAnexos_.clear();
    return selecao;
}

// Goes through the ticked e-mail orders one at a time: company data, document, PDF, notification.
// An order whose enviaEmail gives up with a message stays unmarked and the loop moves on to the
// next.
void OrderSendingData::enviaEmails()
{
    // One path serves all orders, and each PDF replaces the one before. enviaEmail therefore has
    // to run within the same turn of the loop, before the next writePdf.
    const QString pdf = QDir(files::workingFolder()).filePath(kDocumento);
    marcaAoImprimir_ = false;
    for (Q_Fornecedor.first(); !Q_Fornecedor.eof(); Q_Fornecedor.next()) {
        if (campo(Q_Fornecedor, "ENVIAR_ORDEM").asInteger() != 1 ||
            campo(Q_Fornecedor, "FORMA_ENVIO").asString() == kImpresso)
            continue;
        // Has to come before enviaEmail, because entidadeDaLinha fills the company and buyer tags
        // from this query.
        reabreDadosEmpresa();
        // The IN-list holds all the e-mail orders, so the order's number is passed to narrow the
        // document to this one; with 0 the PDF would carry every order on the list.
        documento.abre(kPorEmail, campo(Q_Fornecedor, "NUMERO_ORDEM_COMPRA").asInteger(),
                       int(campo(Q_Fornecedor, "ANO_ORDEM_COMPRA").asInteger()));
        documento.ppReport1.showPrintDialog = false;
        report::writePdf(documento.ppReport1, pdf);
        enviaEmail(pdf);
    }
}

void OrderSendingData::enviaEmail(const QString &arquivoDocumento)
{
    const db::Value ano = campo(Q_Fornecedor, "ANO_ORDEM_COMPRA").value();
    const db::Value numero = campo(Q_Fornecedor, "NUMERO_ORDEM_COMPRA").value();
    // On false nothing is marked or counted, and the order can be sent again later. The user has
    // already been shown the reason.
    if (!EnviaEmailOrdemCompra(entidadeDaLinha(), arquivoDocumento, ano.toInteger(), numero.toInteger()))
        return;
    AtualizarOrdemCompra(ano, numero);
    ++envio_.emails;
}

void OrderSendingData::reabreDadosEmpresa()
{
    Q_Dados_Empresa.close();
    param(Q_Dados_Empresa, "CODIGO_EMPRESA", db::Value(processo_.codigoEmpresa));
    Q_Dados_Empresa.open();
}

// Builds the recipient from the current row of Q_Fornecedor, with the tags that carry this order's
// values. It is shared because the notification keeps a pointer to it.
std::shared_ptr<TEntidade> OrderSendingData::entidadeDaLinha()
{
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = campo(Q_Fornecedor, "ID_ENTIDADE").asInteger();
    auto empresa = [this](const char *nome) {
        // Without a company row there is no field to read, so the tags get empty text and the
        // e-mail can still go.
        return Q_Dados_Empresa.isEmpty() ? QString() : campo(Q_Dados_Empresa, nome).asString();
    };
    entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), kDocumento);
    entidade->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), processo_.processoCompra);
    entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"),
                           campo(Q_Fornecedor, "ORDEM_COMPRA_FORNECEDOR").asString());
    entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), empresa("LINK_COTACAO_WEB"));
    entidade->adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), empresa("NOME_COMPRADOR"));
    entidade->adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), empresa("E_MAIL_COMPRADOR"));
    entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), empresa("RAZAO_SOCIAL_EMPRESA"));
    entidade->adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), empresa("ENDERECO_EMPRESA"));
    entidade->adicionarTag(QStringLiteral("<FONE_EMPRESA>"), empresa("FONE_EMPRESA"));
    entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"),
                           campo(Q_Fornecedor, "RAZAO_SOCIAL_FORNECEDOR").asString());
    entidade->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), campo(Q_Fornecedor, "NOME_VENDEDOR").asString());
    return entidade;
}

// Writes the limit as the user would: trailing zeros go only after a decimal point, and the point
// becomes the local separator. With a comma as separator, "2.50" gives "2,5" and "10.00" first
// becomes "10." and then "10", while "100" has no point and keeps its zeros.
QString OrderSendingData::textoLimite(const db::Value &megabytes)
{
    if (megabytes.isNull())
        return QStringLiteral("0");
    QString texto = megabytes.toString();
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    return texto.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator);
}

// Checks the settings first, then builds the notification, attaches the files and hands it over.
// True means that notificar accepted it, and only then does the caller mark the order.
bool OrderSendingData::EnviaEmailOrdemCompra(const std::shared_ptr<TEntidade> &entidade, const QString &arquivo,
                                             qint64 anoOrdem, qint64 numeroOrdem)
{
    db::Query &d = qryDadosEmail;
    d.close();
    param(d, "CODIGO_EMPRESA", db::Value(processo_.codigoEmpresa));
    param(d, "ID_ENTIDADE", db::Value(entidade->idEntidade));
    param(d, "ANO_PROCESSO", db::Value(processo_.ano));
    param(d, "NUMERO_PROCESSO", db::Value(processo_.numero));
    param(d, "ANO_ORDEM", db::Value(anoOrdem));
    param(d, "NUMERO_ORDEM", db::Value(numeroOrdem));
    d.open();
    // An empty result can have several causes. The parameter row is read by itself to name the
    // commonly fixable one, a company without an auto text; otherwise the general message is
    // shown.
    if (d.isEmpty()) {
        db::Query parametro(runtime::kDataBase);
        parametro.sql().setText(QStringLiteral("SELECT ID_AUTO_TEXTO_ORDEM_COMPRA FROM NORVA_MAT.PARAMETRO_MATERIAIS\n"
                                               " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        param(parametro, "CODIGO_EMPRESA", db::Value(processo_.codigoEmpresa));
        parametro.open();
        if (!parametro.isEmpty() && parametro.field(0).isNull())
            ui::refuse(QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos "
                                      "Parâmetros Materiais. Por favor verifique."),
                       ui::MessageKind::Error);
        ui::refuse(QStringLiteral("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros "
                                  "no Cadastro de Empresa."));
    }
    const QString remetente =
        qryRemetente.isEmpty() ? QString() : campo(qryRemetente, "REMETENTE_DEFAULT").asString().trimmed();
    if (remetente.isEmpty())
        ui::refuse(QStringLiteral("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor "
                                  "verifique."),
                   ui::MessageKind::Error);
    const db::Value autoTexto = campo(d, "ID_AUTO_TEXTO_ORDEM_COMPRA").value();
    // The auto text is joined with a left join, so the order's row arrives even when the setting
    // is null. Zero and negative ids count as not set.
    if (autoTexto.isNull() || autoTexto.toDouble() <= 0)
        ui::refuse(QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros "
                                  "Materiais. Por favor verifique."),
                   ui::MessageKind::Error);
    // No limit configured: files of any size go.
    const db::Value megabytes = campo(d, "TAMANHO_MAXIMO_ANEXO").value();
    // The setting is in megabytes of 1048576 bytes, and fractions count: 0.5 allows 524288 bytes.
    // An empty optional stands for no limit, which is different from a limit of 0.
    const std::optional<qint64> limite =
        megabytes.isNull() ? std::nullopt : std::optional<qint64>(qint64(megabytes.toDouble() * 1048576));

    auto n = std::make_shared<TNotificacoes>();
    // Year and number written one after the other: order 15 of 2024 has the key "202415".
    n->chave = QString::number(campo(d, "ID_ORDEM_COMPRA").asInteger());
    n->tabela = QStringLiteral("NORVA_MAT.ORDEM_COMPRA");
    n->remetente = remetente;
    QStringList destinatarios;
    qryEntidade.close();
    param(qryEntidade, "id_entidade", db::Value(entidade->idEntidade));
    qryEntidade.open();
    for (; !qryEntidade.eof(); qryEntidade.next())
        destinatarios << campo(qryEntidade, "EMAIL").asString();
    n->destinatario = destinatarios.join(QLatin1Char(';'));
    n->assunto = campo(d, "ASSUNTO").asString();
    n->mensagem = campo(d, "MENSAGEM").asString();
    n->nome = campo(d, "RAZAO_SOCIAL").asString();
    n->codigoEmpresa = campo(d, "CODIGO_EMPRESA").asInteger();
    const db::Value processo = campo(d, "ID_PROCESSO_NOTIFICACAO").value();
    // The query joins process 2 or nothing, so the result is 2 in both cases; the fallback covers
    // an auto text that is not tied to that process.
    n->idProcesso = processo.isNull() ? 2 : int(processo.toInteger());
    n->Entidade = entidade;

    // Comes before notificar so that an incomplete e-mail is never handed over.
    if (!anexaArquivos(*n, arquivo, limite)) {
        ui::showMessage(QStringLiteral("ATENÇÃO: A ordem de compra ") +
                            campo(Q_Fornecedor, "ORDEM_COMPRA_FORNECEDOR").asString() +
                            QStringLiteral(" não foi enviada, pois os seus arquivos não puderam ser anexados."),
                        ui::MessageKind::Error);
        return false;
    }
    if (framework::notificar({n}))
        return true;
    ui::showMessage(QStringLiteral("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."),
                    ui::MessageKind::Error);
    return false;
}

// The document and the requisitions' files, each up to the limit (a file of
// exactly the limit goes); the others are named in one warning. False when
// the e-mail cannot go whole: the order's document did not fit, or a file
// could not be written.
bool OrderSendingData::anexaArquivos(TNotificacoes &n, const QString &arquivo, std::optional<qint64> limite)
{
    QStringList recusados;
    // Without a limit every size fits. With a limit of 1 Mb, 1048576 bytes pass and 1048577 do
    // not.
    const auto cabe = [&](qint64 bytes) { return !limite || bytes <= *limite; };
    const auto anexa = [&](const QString &caminho) {
        n.ListaAnexos.push_back(std::make_shared<TAnexo>(
            TAnexo{QFileInfo(caminho).fileName(), caminho, framework::getTamanhoArquivoFormatado(caminho), 0}));
    };
    // Turns false for an order document over the limit or an attachment that cannot be written. A
    // requisition file over the limit leaves it true: the e-mail goes without that file and the
    // user is warned.
    bool completo = true;
    if (!arquivo.isEmpty()) {
        if (cabe(framework::TamanhoArquivoBytes(arquivo))) {
            anexa(arquivo);
        } else {
            QString processo;
            // The process number in the warning is taken from the first attachment row and stays
            // empty when the process has none.
            if (!qryAnexos.isEmpty()) {
                qryAnexos.first();
                processo = campo(qryAnexos, "NUMERO_PROCESSO").asString();
            }
            recusados << QStringLiteral("Arquivo: ") + QFileInfo(arquivo).fileName() + QStringLiteral(" Processo: ") +
                             processo;
            completo = false;
        }
    }
    QStringList ilegiveis;
    // The query stays open between orders and the previous e-mail left it at its end, so first is
    // needed for the next one to get its attachments.
    for (qryAnexos.first(); !qryAnexos.eof(); qryAnexos.next()) {
        if (campo(qryAnexos, "ENVIAR_FORNECEDOR").asInteger() != 1)
            continue;
        if (!cabe(campo(qryAnexos, "TAMANHO").asInteger())) {
            recusados << QStringLiteral("Arquivo: ") + campo(qryAnexos, "NOME_ARQUIVO").asString() +
                             QStringLiteral(" Solicitação: ") + campo(qryAnexos, "ANO_SOLICITACAO").asString() +
                             QLatin1Char('/') + campo(qryAnexos, "NUMERO_SOLICITACAO").asString();
            continue;
        }
        // A file error is noted and the loop goes on, so that one message can name all the files
        // that failed. Errors of other types are not caught here and leave the method.
        try {
            anexa(arquivoDoAnexo());
        } catch (const files::FileError &e) {
            ilegiveis << e.message();
            completo = false;
        }
    }
    // Files are refused only when a limit is set, so the limit shown here is never the "0" that
    // textoLimite gives for null.
    if (!recusados.isEmpty())
        ui::showMessage(QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo ") +
                            textoLimite(campo(qryDadosEmail, "TAMANHO_MAXIMO_ANEXO").value()) +
                            QStringLiteral(" Mb.\nOs Arquivos abaixo não serão anexados.\n") +
                            recusados.join(QStringLiteral(", ")),
                        ui::MessageKind::Warning);
    if (!ilegiveis.isEmpty())
        ui::showMessage(ilegiveis.join(QLatin1Char('\n')), ui::MessageKind::Warning);
    return completo;
}

// The current attachment's file in the private working folder, written once per send.
QString OrderSendingData::arquivoDoAnexo()
{
    const qint64 id = campo(qryAnexos, "ID_SOLICITACAO_COMPRA_ANEXOS").asInteger();
    // Attachments belong to the process and not to one order, so a second supplier's e-mail finds
    // the path here and the content is not fetched again.
    auto escrito = arquivosAnexos_.constFind(id);
    if (escrito != arquivosAnexos_.cend())
        return *escrito;
    db::Statement conteudo(runtime::kDataBase,
                           QStringLiteral("select anexo from norva_mat.solicitacao_compra_anexos\n"
                                          " where id_solicitacao_compra_anexos = :id"),
                           {{"id", db::Value(id)}});
    const QString caminho =
        files::saveForOpening(campo(qryAnexos, "NOME_ARQUIVO").asString(), conteudo.first().toBytes());
    // Stored only after the file has been written. If saving fails nothing is kept, and the next
    // order tries again.
    arquivosAnexos_.insert(id, caminho);
    return caminho;
}

// Shared by both ways of sending. The date is the database server's, and ordemEnviada, when set,
// is called after the update has run, so a listener can read the new state.
void OrderSendingData::AtualizarOrdemCompra(const db::Value &ano, const db::Value &numero)
{
    db::Query q(runtime::kDataBase);
    q.sql().setText(QStringLiteral("UPDATE NORVA_MAT.ORDEM_COMPRA\n"
                                   "   SET ENVIADA = 1, DATA_ENVIO = current_date\n"
                                   " WHERE ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA\n"
                                   "   AND NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA"));
    param(q, "ANO_ORDEM_COMPRA", ano);
    param(q, "NUMERO_ORDEM_COMPRA", numero);
    q.execSQL();
    if (ordemEnviada)
        ordemEnviada();
}

// Opens the document for printing, after separaOrdens has filled the print list; the printing
// itself is left to the caller. Returns false when the process has no orders or the document finds
// no rows to print.
bool OrderSendingData::preparaImpressas()
{
    Q_Fornecedor.last();
    if (Q_Fornecedor.isEmpty())
        return false;
    // Order number 0 means no single order: everything on the print list goes into one report.
    documento.abre(kImpressas, 0, int(campo(Q_Fornecedor, "ANO_ORDEM_COMPRA").asInteger()));
    documento.ppReport1.showPrintDialog = true;
    // From here each printed header marks its order as sent. The flag stays on until enviaEmails
    // clears it.
    marcaAoImprimir_ = true;
    return !documento.Q_Relatorio.isEmpty();
}

} // namespace tavolin::purchasing
