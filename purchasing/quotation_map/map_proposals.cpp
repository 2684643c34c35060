// The quotation map's proposals and invitations: each column's send format
// and its button, which previews the printed proposal or prepares the
// participant's e-mail in the composer, and "Enviar Convites" for every open
// e-mail or web participant. Proposals decides and writes; this shows.
#include "ParticipantColumn.h"
#include "Proposals.h"
#include "TF_CotacaoCompraDetalhe.h"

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
using namespace quotation_map;

void TF_CotacaoCompraDetalhe::ligaPropostas(ParticipantColumn &c)
{
    const int n = c.number();
    for (QComboBox *combo : {c.ComboProposta, c.cmbFormatoAnexo})
        ui::onSignal(combo, &QComboBox::activated, this, [this, n](int) { ComboPropostaClick(n); });
    ui::onSignal(c.btnEnviarProposta, &QPushButton::clicked, this, [this, n](bool) { EnviarProposta(n); });
}

Proposals &TF_CotacaoCompraDetalhe::propostas()
{
    if (!propostas_)
        propostas_ = std::make_unique<Proposals>();
    return *propostas_;
}

ProcessoProposta TF_CotacaoCompraDetalhe::processoProposta()
{
    ProcessoProposta p;
    p.processoCompra = dados_.processoCompra();
    p.ordemCompra = MainTable->fieldByName(QStringLiteral("ORDEM_COMPRA")).asString();
    p.usaProcessoWeb = dados_.usaProcessoWeb();
    p.dadosEmpresa = &dados_.Q_Dados_Empresa();
    p.linkWeb = abertura_.linkWeb ? abertura_.linkWeb : [](const QString &) { return QString(); };
    return p;
}

ParticipanteProposta TF_CotacaoCompraDetalhe::participanteProposta(ParticipantColumn &c)
{
    return {&c.Q_Fornecedor(), c.ComboProposta->currentIndex(), c.cmbFormatoAnexo->currentIndex() == 1};
}

void TF_CotacaoCompraDetalhe::ComboPropostaClick(int n)
{
    ParticipantColumn *c = coluna(n);
    const std::optional<AparenciaEnvio> a = c ? Proposals::aparencia(c->ComboProposta->currentIndex()) : std::nullopt;
    if (!a)
        return;
    const QLabel *glifo = a->glifo == AparenciaEnvio::Fax ? ImageFax : a->glifo == AparenciaEnvio::Mail ? ImageMail
                                                                                                          : ImageWeb;
    c->btnEnviarProposta->setText(a->legenda);
    c->btnEnviarProposta->setToolTip(a->dica);
    c->btnEnviarProposta->setIcon(QIcon(glifo->pixmap()));
    c->btnCadastroPrazoPagamento->setVisible(a->cadastroPrazoPagamento);
    c->cmbFormatoAnexo->setVisible(a->formatoAnexo);
}

void TF_CotacaoCompraDetalhe::EnviarProposta(int n)
{
    ParticipantColumn *c = coluna(n);
    if (!c)
        return;
    AtualizaDadosMateriais();
    const ParticipanteProposta participante = participanteProposta(*c);
    if (participante.formato == kImpresso) {
        report::Report &proposta = propostas().propostaImpressa(participante);
        {
            TF_Preview preview(this);
            preview.Execute(proposta);
        }
        Proposals::registraPreferenciaImpressa(participante);
    } else if (participante.formato == kEMail || participante.formato == kWeb) {
        const std::optional<Convite> convite = propostas().convite(processoProposta(), participante);
        if (!convite)
            return;
        NotificaFornecedores({convite->entidade}, convite->arquivo);
    } else {
        return;
    }
    if (Proposals::marcaEnviada(c->Q_Fornecedor())) {
        const QLabel *figura = n % 2 == 0 ? ImageCotacaoAmarelo : ImageCotacaoAzul;
        c->imgFornecedor->setPixmap(figura->pixmap());
        c->imgFornecedor->setToolTip(figura->toolTip());
    }
}

void TF_CotacaoCompraDetalhe::b_EnviarConviteClick()
{
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    std::vector<ParticipanteProposta> participantes;
    for (int n = 1, total = TotalFornecedores(); n <= total; ++n)
        if (ParticipantColumn *c = coluna(n))
            participantes.push_back(participanteProposta(*c));
    const auto lista = propostas().convites(processoProposta(), participantes);
    if (!lista)
        return;
    NotificaFornecedores(*lista, {});
    OpenQueryFornecedor();
}

void TF_CotacaoCompraDetalhe::NotificaFornecedores(const std::vector<std::shared_ptr<framework::TEntidade>> &lista,
                                                   const QString &arquivo)
{
    if (lista.empty()) {
        ui::showMessage(QStringLiteral("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."),
                        ui::MessageKind::Warning);
        return;
    }
    TF_Notify composer(this);
    composer.gerenciarNotificacoes(2, QStringLiteral("NORVA_MAT.PROCESSO_COMPRA"), lista,
                                   dados_.processoMapa().codigoEmpresa, true);
    if (!arquivo.isEmpty())
        composer.adicionarAnexo({QFileInfo(arquivo).fileName(), arquivo, framework::getTamanhoArquivoFormatado(arquivo)},
                                0);
    if (const auto texto = Proposals::textoInicial(processoProposta())) {
        composer.edtAssunto->setText(texto->first);
        composer.meMensagens->appendPlainText(texto->second);
    }
    composer.exec();
}
