#include "ClosingFlow.h"

#include "purchasing/quotation_map/data/QuotationMapData.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamento.h"

#include <QToolButton>

using namespace tavolin;

namespace quotation_map {

namespace {

void recusaTelaAntiga(const QString &motivo)
{
    ui::refuse(motivo + QStringLiteral(" Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua "
                                       "tela! "),
               ui::MessageKind::Error);
}

} // namespace

ClosingFlow::ClosingFlow(QToolButton &botao, purchasing::QuotationMapData &dados, QWidget *janela, Mapa mapa)
    : botao_(botao), dados_(dados), mapa_(std::move(mapa)),
      dialogo_(std::make_unique<TF_CotacaoCompraDetalheFechamento>(janela))
{
    ui::onSignal(&botao_, &QToolButton::clicked, &botao_, [this](bool) { b_FecharCotacaoClick(); });
}

ClosingFlow::~ClosingFlow() = default;

void ClosingFlow::mostra(bool fechada)
{
    fechada_ = fechada;
    botao_.setText(fechada ? QStringLiteral("&Reabrir Compra") : QStringLiteral("&Fechar Compra"));
}

// What the server holds against what the map shows.
void ClosingFlow::confereTela(const QStringList &ordens)
{
    if (ordens.isEmpty() && !dados_.existeVencedor() && !fechada_)
        recusaTelaAntiga(QStringLiteral("Não é possível Fechar a Compra sem antes Apurar o Vencedor!"));
    if (ordens.isEmpty() && fechada_)
        recusaTelaAntiga(QStringLiteral("Esta Compra já foi reaberta por outro usuário!"));
    if (!ordens.isEmpty() && !fechada_)
        recusaTelaAntiga(QStringLiteral("Esta Compra já foi fechada por outro usuário!"));
}

// The server wrote the process row the map holds: it is read again and
// stands on this process again, in edit, so the next save starts from it.
void ClosingFlow::releProcesso()
{
    db::Query &processo = dados_.processos();
    const std::vector<db::Value> chave{processo.fieldByName(QStringLiteral("NUMERO_PROCESSO")).value(),
                                       processo.fieldByName(QStringLiteral("ANO_PROCESSO")).value()};
    if (mapa_.releProcessos) {
        mapa_.releProcessos(true);
    } else {
        processo.close();
        processo.open();
    }
    if (processo.locate(QStringLiteral("NUMERO_PROCESSO;ANO_PROCESSO"), chave))
        processo.edit();
}

void ClosingFlow::b_FecharCotacaoClick()
{
    db::Query &processo = dados_.processos();
    if (isEditing(processo))
        mapa_.gravaProcesso();
    QStringList ordens = dados_.ordensCompra();
    confereTela(ordens);
    const QString pergunta =
        ordens.isEmpty() ? QStringLiteral("Deseja fechar a compra?") : QStringLiteral("Deseja reabrir a compra?");
    if (ui::confirmInPortuguese(pergunta)) {
        if (const QString abertos = mapa_.participantesAbertos(); !abertos.isEmpty())
            ui::refuse(abertos, ui::MessageKind::Error);
        if (dados_.Q_Material().isEmpty() && !fechada_)
            ui::refuse(QStringLiteral("! Atenção! Não é possível fechar a compra sem os itens informados! "),
                       ui::MessageKind::Error);
        // Closing writes the orders, not what the map's materials show; they
        // are read once, with the participants, when the closing form is left.
        if (ordens.isEmpty()) {
            dialogo_->dados().setProcessos(processo);
            dialogo_->dados().fecharCompra();
        }
        ordens = dados_.ordensCompra();
        if (!ordens.isEmpty()) {
            releProcesso();
            mostra(true);
            mapa_.mostraFechada(true);
            const auto resultado = dialogo_->exibe(
                {&processo, &dados_.Q_Parametros(), &dados_.Q_Material(), dados_.processoCompra()}, ordens);
            if (resultado == TF_CotacaoCompraDetalheFechamento::Resultado::Desfeito) {
                mostra(false);
                mapa_.mostraFechada(false);
            }
        }
        // Released or undone in the closing: the map and the list show what the server holds.
        releProcesso();
        mapa_.releMapa();
    }
    mapa_.permiteRedespacho(!fechada_);
}

} // namespace quotation_map
