// The quotation map's proposals and invitations: each column's send format
// and its button, which previews the printed proposal or prepares the
// participant's e-mail in the composer, and "Enviar Convites" for every open
// e-mail or web participant. Proposals decides and writes; this shows.
#include "ProposalsFlow.h"

#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "framework/TF_Preview.h"
#include "framework/notify/TF_Notify.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tavolin;
using purchasing::QuotationMapData;

namespace quotation_map {

// The references are kept, not copied, so the button, the map, its data, its columns and the
// images must outlive this object. An empty linkWeb is replaced by a function returning an empty
// string, so processoProposta can pass it on without testing it.
ProposalsFlow::ProposalsFlow(QToolButton &enviarConvites, MapaCotacao &mapa, QuotationMapData &dados,
                             ParticipantColumns &colunas, const ColumnImages &imagens,
                             std::function<QString(const QString &idCotacaoCompraFornecedor)> linkWeb)
    : enviarConvites_(enviarConvites), mapa_(mapa), dados_(dados), colunas_(colunas), imagens_(imagens),
      linkWeb_(linkWeb ? std::move(linkWeb) : [](const QString &) { return QString(); })
{
    ui::onSignal(&enviarConvites_, &QToolButton::clicked, &enviarConvites_, [this](bool) { b_EnviarConviteClick(); });
}

ProposalsFlow::~ProposalsFlow() = default;

// The handlers keep the column's number rather than the column, so each click looks the column up
// again and does nothing when it is gone.
void ProposalsFlow::ligaColuna(ParticipantColumn &c)
{
    const int n = c.number();
    // Both lists share one handler, which ignores the index it receives and rereads ComboProposta.
    // Qt sends activated for a user's choice, not for an index set in code; code that sets it must
    // call ComboPropostaClick itself.
    for (QComboBox *combo : {c.ComboProposta, c.cmbFormatoAnexo})
        ui::onSignal(combo, &QComboBox::activated, combo, [this, n](int) { ComboPropostaClick(n); });
    ui::onSignal(c.btnEnviarProposta, &QPushButton::clicked, c.btnEnviarProposta,
                 [this, n](bool) { EnviarProposta(n); });
}

void ProposalsFlow::habilita(bool habilita)
{
    enviarConvites_.setEnabled(habilita);
}

Proposals &ProposalsFlow::propostas()
{
    if (!propostas_)
        propostas_ = std::make_unique<Proposals>();
    return *propostas_;
}

// Filled anew on each call, so the order number and web setting are current. The company data is a
// pointer into dados_, not a copy.
ProcessoProposta ProposalsFlow::processoProposta()
{
    ProcessoProposta p;
    p.processoCompra = dados_.processoCompra();
    p.ordemCompra = mapa_.processo().fieldByName(QStringLiteral("ORDEM_COMPRA")).asString();
    p.usaProcessoWeb = dados_.usaProcessoWeb();
    p.dadosEmpresa = &dados_.Q_Dados_Empresa();
    p.linkWeb = linkWeb_;
    return p;
}

ParticipanteProposta ProposalsFlow::participanteProposta(ParticipantColumn &c)
{
    // Index 1 of the attachment format gives true; any other index, including -1 for no selection,
    // gives false.
    return {&c.Q_Fornecedor(), c.ComboProposta->currentIndex(), c.cmbFormatoAnexo->currentIndex() == 1};
}

void ProposalsFlow::ComboPropostaClick(int n)
{
    ParticipantColumn *c = colunas_.column(n);
    const std::optional<AparenciaEnvio> a = c ? Proposals::aparencia(c->ComboProposta->currentIndex()) : std::nullopt;
    if (!a)
        return;
    // Whatever is neither Fax nor Mail gets the web glyph, so a glyph added to AparenciaEnvio
    // needs its own case here.
    const QLabel *glifo = a->glifo == AparenciaEnvio::Fax    ? imagens_.fax
                          : a->glifo == AparenciaEnvio::Mail ? imagens_.mail
                                                             : imagens_.web;
    c->btnEnviarProposta->setText(a->legenda);
    c->btnEnviarProposta->setToolTip(a->dica);
    c->btnEnviarProposta->setIcon(QIcon(glifo->pixmap()));
    c->btnCadastroPrazoPagamento->setVisible(a->cadastroPrazoPagamento);
    c->cmbFormatoAnexo->setVisible(a->formatoAnexo);
}

void ProposalsFlow::EnviarProposta(int n)
{
    ParticipantColumn *c = colunas_.column(n);
    if (!c)
        return;
    mapa_.AtualizaDadosMateriais();
    const ParticipanteProposta participante = participanteProposta(*c);
    if (participante.formato == kImpresso) {
        // The report is a reference to what propostas() hands out. The inner block destroys the
        // preview before the print preference is recorded.
        report::Report &proposta = propostas().propostaImpressa(participante);
        {
            TF_Preview preview(mapa_.janela());
            preview.Execute(proposta);
        }
        Proposals::registraPreferenciaImpressa(participante);
    } else if (participante.formato == kEMail || participante.formato == kWeb) {
        // Without an invitation the method leaves here, before marcaEnviada, and the column keeps
        // its picture.
        const std::optional<Convite> convite = propostas().convite(processoProposta(), participante);
        if (!convite)
            return;
        NotificaFornecedores({convite->entidade}, convite->arquivo);
    } else {
        return;
    }
    if (Proposals::marcaEnviada(c->Q_Fornecedor())) {
        // The picture follows the column's parity: column 1 gets the blue one, column 2 the yellow
        // one. Its tooltip is copied along with it.
        const QLabel *figura = n % 2 == 0 ? imagens_.cotacaoAmarelo : imagens_.cotacaoAzul;
        c->imgFornecedor->setPixmap(figura->pixmap());
        c->imgFornecedor->setToolTip(figura->toolTip());
    }
}

void ProposalsFlow::b_EnviarConviteClick()
{
    mapa_.AtualizaDadosMateriais();
    mapa_.AtualizaDadosFornecedor(0);
    std::vector<ParticipanteProposta> participantes;
    // Columns count from 1 and a missing one is skipped, so a place in the list is not a column
    // number: with column 2 of 3 missing, the list holds 1 and 3.
    for (int n = 1, total = mapa_.TotalFornecedores(); n <= total; ++n)
        if (ParticipantColumn *c = colunas_.column(n))
            participantes.push_back(participanteProposta(*c));
    // No list ends the action silently. An empty list goes on to NotificaFornecedores, which
    // warns, and the participants are still reopened afterwards.
    const auto lista = propostas().convites(processoProposta(), participantes);
    if (!lista)
        return;
    NotificaFornecedores(*lista, {});
    mapa_.OpenQueryFornecedor();
}

void ProposalsFlow::NotificaFornecedores(const std::vector<std::shared_ptr<framework::TEntidade>> &lista,
                                         const QString &arquivo)
{
    if (lista.empty()) {
        ui::showMessage(QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."),
                        ui::MessageKind::Warning);
        return;
    }
    // The composer is modal: recipients, attachment and text must be in place before exec, and the
    // callers' next steps wait until it closes. The invitation to several participants passes no
    // file, so it gets no attachment here.
    TF_Notify composer(mapa_.janela());
    composer.gerenciarNotificacoes(2, QStringLiteral("NORVA_MAT.PROCESSO_COMPRA"), lista,
                                   dados_.processoMapa().codigoEmpresa, true);
    if (!arquivo.isEmpty())
        composer.adicionarAnexo(
            {QFileInfo(arquivo).fileName(), arquivo, framework::getTamanhoArquivoFormatado(arquivo)}, 0);
    if (const auto texto = Proposals::textoInicial(processoProposta())) {
        // The subject is replaced, while the initial text is added as a new paragraph after
        // anything the message already holds.
        composer.edtAssunto->setText(texto->first);
        composer.meMensagens->appendPlainText(texto->second);
    }
    composer.exec();
}

} // namespace quotation_map
