#pragma once
// Asking suppliers for prices, in the way chosen for each participant: a
// printed proposal form, an e-mail with that form attached as "COTACAO.PDF"
// or "COTACAO.XLS", or an e-mail inviting the supplier to the web portal
// with its own link. E-mails are not sent from here: each participant
// becomes a recipient entity with its template tags, for the composer.
//
// The class takes the participant as its column gives it (header dataset,
// send format, attachment format) and the process as the map shows it; the
// form shows the preview and the composer.

#include "framework/notify/U_Notify.h"
#include "ProposalDocument.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavolin::db {
class Query;
}

namespace quotation_map {

// ComboProposta_N's items.
enum FormatoProposta { kImpresso = 0, kEMail = 1, kWeb = 2 };

// The process the proposals are for.
struct ProcessoProposta {
    QString processoCompra; // PROCESSO_COMPRA of the process row
    QString ordemCompra;    // its ORDEM_COMPRA
    bool usaProcessoWeb = false;
    // Q_Dados_Empresa: buyer, company and the e-mail templates; its columns
    // are read only while it is open.
    tavolin::db::Query *dadosEmpresa = nullptr;
    // The participant's portal link (LinkCotacaoWebFornecedor); empty when
    // none was obtained. May throw.
    std::function<QString(const QString &idCotacaoCompraFornecedor)> linkWeb;
};

// A participant as its column gives it.
struct ParticipanteProposta {
    tavolin::db::Query *fornecedor = nullptr; // Q_Fornecedor_N, on its row
    int formato = kImpresso;                  // ComboProposta_N's item
    bool excel = false;                       // cmbFormatoAnexo_N shows "Excel"
};

// What a send format makes of the participant's controls.
struct AparenciaEnvio {
    QString legenda; // btnEnviarProposta_N
    QString dica;
    enum Glifo { Fax, Mail, Web } glifo;
    bool cadastroPrazoPagamento; // btnCadastroPrazoPagamento_N shown
    bool formatoAnexo;           // cmbFormatoAnexo_N shown
};

// One e-mail for the composer: its recipient and the proposal file, if any.
struct Convite {
    std::shared_ptr<tavolin::framework::TEntidade> entidade;
    QString arquivo; // full path; empty when nothing is attached
};

class Proposals {
public:
    static const QString kArquivoPdf;   // "COTACAO.PDF"
    static const QString kArquivoExcel; // "COTACAO.XLS"

    // Nothing for an item outside the three.
    static std::optional<AparenciaEnvio> aparencia(int formato);

    ProposalDocument documento;

    // The printed proposal, ready for the preview.
    tavolin::report::Report &propostaImpressa(const ParticipanteProposta &participante);
    // After it was shown: the supplier takes printed proposals from now on.
    static void registraPreferenciaImpressa(const ParticipanteProposta &participante);

    // The e-mail of one participant in format "E-Mail" (with the proposal
    // written into the working folder) or "Web" (with its portal link when
    // the company uses the portal). Nothing when the portal link came back
    // empty: then nothing is prepared.
    std::optional<Convite> convite(const ProcessoProposta &processo, const ParticipanteProposta &participante);
    // The invitations of every participant, in column order, that has a row,
    // goes by e-mail or web and is not closed; no file. Nothing at all when
    // a portal link came back empty.
    std::optional<std::vector<std::shared_ptr<tavolin::framework::TEntidade>>>
    convites(const ProcessoProposta &processo, const std::vector<ParticipanteProposta> &participantes);

    // The subject and message the composer starts with, when the company has
    // them: the web portal's with the portal in use, else the quotation
    // template's when one is chosen.
    static std::optional<std::pair<QString, QString>> textoInicial(const ProcessoProposta &processo);

    // vTexto with the lower-case tags replaced, every occurrence, in this
    // order: "<numero_processo>", "<numero_ordem_compra>" (the process row),
    // "<link_cotacao>", "<nome_comprador>", "<e_mail_comprador>",
    // "<razao_social_empresa>", "<endereco_empresa>", "<fone_empresa>"
    // (Q_Dados_Empresa) and "<razao_social_fornecedor>", "<nome_vendedor>"
    // (the participant). The e-mails above carry the composer's upper-case
    // tags instead, which this leaves as they stand.
    static QString SubstituiVariaveisMail(const QString &vTexto, const ProcessoProposta &processo,
                                          tavolin::db::Query &QueryFornecedor);

    // ENVIOU_PROPOSTA := 1 and the header posted (saved by the map's own
    // post handlers), when it was 0; true when it changed.
    static bool marcaEnviada(tavolin::db::Query &fornecedor);

private:
    QString escreveProposta(const ParticipanteProposta &participante);
    // The tags every e-mail of a participant carries, "<LINK_COTACAO>" aside.
    static void adicionaTags(tavolin::framework::TEntidade &entidade, const ProcessoProposta &processo,
                             tavolin::db::Query &fornecedor);
    // "<LINK_COTACAO>": the portal link for a web participant when the
    // company uses the portal, else the company's fixed link; false when the
    // portal link came back empty.
    static bool adicionaLink(tavolin::framework::TEntidade &entidade, const ProcessoProposta &processo,
                             const ParticipanteProposta &participante);
};

} // namespace quotation_map
