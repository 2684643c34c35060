// The quotation map's "&Fechar Compra" / "&Reabrir Compra": the server
// turns the winners into orders, and the closing form shows them.
#include "TF_CotacaoCompraDetalheFechamento.h"

#include "platform/db/query.h"
#include "platform/ui/prompt.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "purchasing/quotation_map/ParticipantColumn.h"
#include "purchasing/quotation_map/ParticipantColumns.h"
#include "purchasing/quotation_map/TF_CotacaoCompraDetalhe.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace tavolin;

namespace {

const QString kFechar = QStringLiteral("&Fechar Compra");

void recusaTelaAntiga(const QString &motivo)
{
    ui::refuse(motivo + QStringLiteral(" Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua "
                                       "tela! "),
               ui::MessageKind::Error);
}

// The server wrote the process row the map holds (the list's row): it is
// read again, the list showing the processes released for approval too, and
// stands on this process again, in edit, so the next save starts from it.
void releProcesso(db::Query &processo)
{
    const std::vector<db::Value> chave{processo.fieldByName(QStringLiteral("NUMERO_PROCESSO")).value(),
                                       processo.fieldByName(QStringLiteral("ANO_PROCESSO")).value()};
    if (F_CotacaoCompra && F_CotacaoCompra->Q_Maintable == &processo) {
        F_CotacaoCompra->ckbLiberadoAprovacao->setChecked(true);
        runtime::InsereClausulaIn(runtime::kInSituacoesCompra, db::Value(2));
    }
    processo.close();
    processo.open();
    if (processo.locate(QStringLiteral("NUMERO_PROCESSO;ANO_PROCESSO"), chave))
        processo.edit();
}

} // namespace

void TF_CotacaoCompraDetalhe::b_FecharCotacaoClick()
{
    db::Query &processo = dados_.processos();
    if (processo.state() == db::Query::State::Edit || processo.state() == db::Query::State::Insert) {
        Grava();
        Altera();
    }
    QStringList ordens = dados_.ordensCompra();
    const bool vencedor = dados_.existeVencedor();
    const bool fechar = b_FecharCotacao->text() == kFechar;
    if (ordens.isEmpty() && !vencedor && fechar)
        recusaTelaAntiga(QStringLiteral("Não é possível Fechar a Compra sem antes Apurar o Vencedor!"));
    if (ordens.isEmpty() && !fechar)
        recusaTelaAntiga(QStringLiteral("Esta Compra já foi reaberta por outro usuário!"));
    if (!ordens.isEmpty() && fechar)
        recusaTelaAntiga(QStringLiteral("Esta Compra já foi fechada por outro usuário!"));
    const QString pergunta =
        ordens.isEmpty() ? QStringLiteral("Deseja fechar a compra?") : QStringLiteral("Deseja reabrir a compra?");
    if (ui::confirmInPortuguese(pergunta)) {
        if (const QString abertos = participantesAbertos(); !abertos.isEmpty())
            ui::refuse(abertos, ui::MessageKind::Error);
        if (dados_.Q_Material().isEmpty() && fechar)
            ui::refuse(QStringLiteral("! Atenção! Não é possível fechar a compra sem os itens informados! "),
                       ui::MessageKind::Error);
        // Closing writes the orders, not what the map's materials show; they
        // are read once, with the participants, when the closing form is left.
        if (ordens.isEmpty()) {
            F_Fechamento->dados().setProcessos(processo);
            F_Fechamento->dados().fecharCompra();
        }
        ordens = dados_.ordensCompra();
        if (!ordens.isEmpty()) {
            releProcesso(processo);
            F_Fechamento->mostraOrdens(ordens);
            lbOrdemCompra->show();
            DBTxtOrdemCompra->show();
            colunas_->forEach(
                [](quotation_map::ParticipantColumn &c) { c.PanelFornecedorBotoes->setEnabled(false); });
            b_FecharCotacao->setText(QStringLiteral("&Reabrir Compra"));
            b_vencedor->setEnabled(false);
            F_Fechamento->exec();
        }
        // Released or undone in the closing: the map and the list show what the server holds.
        releProcesso(processo);
        B_LocalizaClick();
    }
    DBCkB_Redespacho->setEnabled(b_FecharCotacao->text() == kFechar);
}
