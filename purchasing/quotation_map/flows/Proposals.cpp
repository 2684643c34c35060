/*
 * Prepares what a supplier receives when asked for prices: a report ready to show, or a recipient
 * with its tag values and possibly a file. Printed proposals take one path; e-mails and portal
 * invitations take another, singly or for all participants, and share the helpers that fill the
 * tags. When a portal link comes back empty, the e-mail path returns nothing instead of a message
 * without its link. All proposals use one document whose query is reopened each time, so a report
 * must be shown or written before the next is prepared. Marking a proposal as sent is a separate
 * step left to the caller.
 */
#include "Proposals.h"

#include "platform/db/query.h"
#include "platform/files/files.h"
#include "platform/report/output.h"
#include "platform/report/spreadsheet.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "runtime/sql_text.h"

#include <QDir>
#include <QFileInfo>

using namespace tavolin;
using framework::TEntidade;

namespace quotation_map {

namespace {

QString texto(db::Query &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo)).asString();
}

// A column of Q_Dados_Empresa; empty while it is closed or has no row.
QString daEmpresa(const ProcessoProposta &processo, const char *campo)
{
    db::Query *q = processo.dadosEmpresa;
    return q && q->isOpen() && !q->isEmpty() ? texto(*q, campo) : QString();
}

// Null reads as 0, so a participant with no value in ENCERRADA counts as open and one with none in
// ENVIOU_PROPOSTA as not yet sent.
qint64 inteiro(db::Query &q, const char *campo)
{
    const db::Field &f = q.fieldByName(QLatin1String(campo));
    return f.isNull() ? 0 : f.asInteger();
}

// The columns of Q_Dados_Empresa an e-mail's tags of the same names take.
constexpr const char *kColunasEmpresa[] = {"NOME_COMPRADOR", "E_MAIL_COMPRADOR", "RAZAO_SOCIAL_EMPRESA",
                                           "ENDERECO_EMPRESA", "FONE_EMPRESA"};

// Any other value, such as the -1 of a combo box with nothing selected, is not an e-mail, and
// convites passes that participant over.
bool porEmail(int formato)
{
    return formato == kEMail || formato == kWeb;
}

} // namespace

// Fixed names: each new proposal of the same kind takes the place of the last, so the file must be
// used before the next one is written.
const QString Proposals::kArquivoPdf = QStringLiteral("COTACAO.PDF");
const QString Proposals::kArquivoExcel = QStringLiteral("COTACAO.XLS");

// The last two values are cadastroPrazoPagamento and formatoAnexo. Printing shows only the first,
// e-mail both, and the web invitation neither, as it carries no file whose format could be chosen.
std::optional<AparenciaEnvio> Proposals::aparencia(int formato)
{
    switch (formato) {
    case kImpresso:
        return AparenciaEnvio{QStringLiteral("Imprimir Proposta"), QStringLiteral("Imprimir a Proposta Compra"),
                              AparenciaEnvio::Fax, true, false};
    case kEMail:
        return AparenciaEnvio{QStringLiteral("Enviar Proposta"),
                              QStringLiteral("Enviar por E-mail a Proposta Compra"), AparenciaEnvio::Mail, true, true};
    case kWeb:
        return AparenciaEnvio{QStringLiteral("Enviar Convite"),
                              QStringLiteral("Enviar Convite por E-mail da Proposta Compra"), AparenciaEnvio::Web,
                              false, false};
    default:
        return std::nullopt;
    }
}

// The reference is to the document's own report, so its content lasts only until the next proposal
// is opened. The participant's dataset must be open on its row.
report::Report &Proposals::propostaImpressa(const ParticipanteProposta &participante)
{
    documento.abre(participante.fornecedor->fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    return documento.ppReport1;
}

void Proposals::registraPreferenciaImpressa(const ParticipanteProposta &participante)
{
    // Goes by the supplier's code, not the participant's id, because the preference belongs to the
    // supplier and not to this process.
    purchasing::ParticipantHeaderData::AtualizaTipoEnvioFornecedor(
        QStringLiteral("F"), participante.fornecedor->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asFloat());
}

// The proposal as the chosen file in the working folder, replacing the last
// one; empty when the process has no material to propose.
QString Proposals::escreveProposta(const ParticipanteProposta &participante)
{
    documento.abre(participante.fornecedor->fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    const QString caminho =
        QDir(files::workingFolder()).filePath(participante.excel ? kArquivoExcel : kArquivoPdf);
    const int escritos = participante.excel ? report::writeExcel(documento.ppReportMail, caminho)
                                            : report::writePdf(documento.ppReportMail, caminho);
    // The writer's count decides: at zero the path is withheld, and convite then attaches nothing.
    return escritos > 0 ? caminho : QString();
}

void Proposals::adicionaTags(TEntidade &entidade, const ProcessoProposta &processo, db::Query &fornecedor)
{
    entidade.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), processo.processoCompra);
    entidade.adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), processo.ordemCompra);
    // The tag is the column's name in angle brackets, so a column added to kColunasEmpresa becomes
    // a tag here and, in lower case, in SubstituiVariaveisMail.
    for (const char *coluna : kColunasEmpresa)
        entidade.adicionarTag(u'<' + QLatin1String(coluna) + u'>', daEmpresa(processo, coluna));
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), texto(fornecedor, "RAZAO_SOCIAL_FORNECEDOR"));
    entidade.adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), texto(fornecedor, "NOME_VENDEDOR"));
}

bool Proposals::adicionaLink(TEntidade &entidade, const ProcessoProposta &processo,
                             const ParticipanteProposta &participante)
{
    QString link;
    // Both conditions are needed: with the portal in use, a participant in format "E-Mail" still
    // gets the company's fixed link.
    if (processo.usaProcessoWeb && participante.formato == kWeb) {
        link = processo.linkWeb(texto(*participante.fornecedor, "ID_COTACAO_COMPRA_FORNECEDOR"));
        // Returns before any tag is added; the callers then drop the entity. An empty fixed link,
        // by contrast, is accepted and added as it is.
        if (link.isEmpty())
            return false;
    } else {
        link = daEmpresa(processo, "LINK_COTACAO_WEB");
    }
    entidade.adicionarTag(QStringLiteral("<LINK_COTACAO>"), link);
    return true;
}

std::optional<Convite> Proposals::convite(const ProcessoProposta &processo, const ParticipanteProposta &participante)
{
    db::Query &fornecedor = *participante.fornecedor;
    Convite c{std::make_shared<TEntidade>(), {}};
    c.entidade->idEntidade = inteiro(fornecedor, "ID_ENTIDADE");
    if (participante.formato == kEMail) {
        c.arquivo = escreveProposta(participante);
        // Without a file the tag is left out, but the e-mail itself is still prepared.
        if (!c.arquivo.isEmpty())
            c.entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QFileInfo(c.arquivo).fileName());
    }
    // Only a web participant can fail here, and for that format no file was written above.
    if (!adicionaLink(*c.entidade, processo, participante))
        return std::nullopt;
    adicionaTags(*c.entidade, processo, fornecedor);
    return c;
}

std::optional<std::vector<std::shared_ptr<TEntidade>>>
Proposals::convites(const ProcessoProposta &processo, const std::vector<ParticipanteProposta> &participantes)
{
    std::vector<std::shared_ptr<TEntidade>> lista;
    for (const ParticipanteProposta &p : participantes) {
        db::Query &q = *p.fornecedor;
        // Whether the dataset is open and has a row is tested first, because reading ENCERRADA
        // needs both.
        if (!q.isOpen() || q.isEmpty() || !porEmail(p.formato) || inteiro(q, "ENCERRADA") != 0)
            continue;
        auto entidade = std::make_shared<TEntidade>();
        entidade->idEntidade = inteiro(q, "ID_ENTIDADE");
        adicionaTags(*entidade, processo, q);
        // All or nothing: if the second of three links is empty, the first invitation is discarded
        // and the third is never prepared.
        if (!adicionaLink(*entidade, processo, p))
            return std::nullopt;
        lista.push_back(std::move(entidade));
    }
    // May be empty when no participant qualifies, which differs from the empty optional of a
    // missing link.
    return lista;
}

std::optional<std::pair<QString, QString>> Proposals::textoInicial(const ProcessoProposta &processo)
{
    db::Query *q = processo.dadosEmpresa;
    if (!q || !q->isOpen() || q->isEmpty())
        return std::nullopt;
    // The portal's texts win even when they are blank; the quotation template is not tried after
    // them.
    if (processo.usaProcessoWeb)
        return std::pair{texto(*q, "ASSUNTO_AT_PROCESSO_WEB"), texto(*q, "MENSAGEM_AT_PROCESSO_WEB")};
    // A null or zero id means no template was chosen, and the composer gets no starting text.
    if (inteiro(*q, "ID_AUTO_TEXTO_COTACAO") > 0)
        return std::pair{texto(*q, "ASSUNTO_AT_COTACAO"), texto(*q, "MENSAGEM_AT_COTACAO")};
    return std::nullopt;
}

QString Proposals::SubstituiVariaveisMail(const QString &vTexto, const ProcessoProposta &processo,
                                          db::Query &QueryFornecedor)
{
    std::vector<std::pair<QString, QString>> tags{
        {QStringLiteral("<numero_processo>"), processo.processoCompra},
        {QStringLiteral("<numero_ordem_compra>"), processo.ordemCompra},
        {QStringLiteral("<link_cotacao>"), daEmpresa(processo, "LINK_COTACAO_WEB")}};
    for (const char *coluna : kColunasEmpresa)
        tags.emplace_back(u'<' + QString::fromLatin1(coluna).toLower() + u'>', daEmpresa(processo, coluna));
    tags.emplace_back(QStringLiteral("<razao_social_fornecedor>"), texto(QueryFornecedor, "RAZAO_SOCIAL_FORNECEDOR"));
    tags.emplace_back(QStringLiteral("<nome_vendedor>"), texto(QueryFornecedor, "NOME_VENDEDOR"));
    QString resultado = vTexto;
    // Each replacement works on the result of the one before, so the order of the list matters: a
    // tag inside an inserted value is replaced too if its turn comes later.
    for (const auto &[tag, valor] : tags)
        resultado = runtime::SubstituiTexto(resultado, tag, valor);
    return resultado;
}

bool Proposals::marcaEnviada(db::Query &fornecedor)
{
    // Any value but 0 or null leaves the row untouched, so no post takes place and the map's
    // handlers do not run again.
    if (inteiro(fornecedor, "ENVIOU_PROPOSTA") != 0)
        return false;
    fornecedor.edit();
    fornecedor.fieldByName(QStringLiteral("ENVIOU_PROPOSTA")).setValue(db::Value(1));
    fornecedor.post();
    return true;
}

} // namespace quotation_map
