// The map's winner actions: settling and cancelling the winners, moving a
// material's winner to another participant, and several winners.
#include "TF_CotacaoCompraDetalhe.h"

#include "JustificationDialog.h"
#include "ParticipantColumn.h"
#include "ParticipantColumns.h"
#include "SeveralWinnersDialog.h"
#include "Winners.h"
#include "map_styles.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QPushButton>
#include <QToolButton>

using namespace tavolin;
using quotation_map::ParticipantColumn;
using quotation_map::Winners;

namespace {

const QString kObter = QStringLiteral("&Obter Vencedor");
const QString kLimpar = QStringLiteral("Limpar Venced&or");

} // namespace

void TF_CotacaoCompraDetalhe::ligaVencedores(ParticipantColumn &c)
{
    QPushButton *muda = c.btnVencedor;
    QPushButton *adiciona = c.btnAlteraVencedor;
    ui::onSignal(muda, &QPushButton::clicked, this, [this, muda](bool) { AlterarVencedor(muda); });
    ui::onSignal(adiciona, &QPushButton::clicked, this, [this, adiciona](bool) { AdicionarRemoverVencedor(adiciona); });
}

void TF_CotacaoCompraDetalhe::botoesVencedor(bool vencedor)
{
    b_vencedor->setText(vencedor ? kLimpar : kObter);
    b_EnviarConvite->setEnabled(!vencedor);
    b_FecharCotacao->setEnabled(vencedor);
    btnAdicionaFornecedor->setEnabled(!vencedor);
    colunas_->forEach([vencedor](ParticipantColumn &c) {
        c.btnEncerrarCotacao->setEnabled(!vencedor);
        c.btnVencedor->setEnabled(vencedor);
        c.btnAlteraVencedor->setEnabled(vencedor);
    });
}

QString TF_CotacaoCompraDetalhe::participantesAbertos()
{
    QStringList abertos;
    for (int n = 1, total = TotalFornecedores(); n <= total; ++n) {
        ParticipantColumn *c = coluna(n);
        if (!c)
            continue;
        db::Query &q = c->Q_Fornecedor();
        if (q.isOpen() && !q.isEmpty() && q.fieldByName(QStringLiteral("ENCERRADA")).asInteger() == 0)
            abertos << q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();
    }
    return Winners::participantesAbertos(abertos);
}

void TF_CotacaoCompraDetalhe::b_vencedorClick()
{
    const bool vencedor = dados_.existeVencedor();
    if (!vencedor && b_vencedor->text() != kObter)
        ui::refuse(QStringLiteral("O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! "
                                  "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua "
                                  "tela! "),
                   ui::MessageKind::Error);
    if (vencedor && b_vencedor->text() == kObter)
        ui::refuse(QStringLiteral("O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente "
                                  "neste Processo de Compra para Atualizar sua tela! "),
                   ui::MessageKind::Error);
    const int participantes = TotalFornecedores();
    if (!vencedor) {
        if (const QString abertos = participantesAbertos(); !abertos.isEmpty())
            ui::refuse(abertos, ui::MessageKind::Error);
        if (ui::confirmInPortuguese(QStringLiteral("Deseja apurar o vencedor deste processo de compra ?"))) {
            AtualizaDadosFornecedor(0);
            if (const QString abertos = participantesAbertos(); !abertos.isEmpty())
                ui::refuse(abertos, ui::MessageKind::Error);
            if (const auto material = Winners::materialSemValor(dados_.idCotacao()))
                ui::refuse(QStringLiteral("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material ") +
                               *material + QLatin1Char('.'),
                           ui::MessageKind::Error);
            Winners::verificaMinimoParticipantes(
                dados_.Q_Parametros().fieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS")).value(),
                dados_.idCotacao());
            {
                const Carregando carregando = mostraCarregando();
                Winners::apura(dados_, participantes);
            }
            botoesVencedor(true);
        }
    } else if (ui::confirmInPortuguese(QStringLiteral("Deseja cancelar o processo de apuração do vencedor deste processo de "
                                          "compra ?"))) {
        {
            const Carregando carregando = mostraCarregando();
            Winners::cancela(dados_, participantes);
        }
        botoesVencedor(false);
    }
    AtualizaGradesFornecedor();
}

void TF_CotacaoCompraDetalhe::AlterarVencedor(QObject *sender)
{
    const int n = quotation_map::columnNumber(sender->objectName());
    ParticipantColumn *c = coluna(n);
    if (!c)
        return;
    AtualizaDadosMateriais();
    const db::Field *total = dados_.Q_Material().findField(QStringLiteral("VALOR_TOTAL_%1").arg(n));
    if (!total || total->asFloat() <= 0)
        ui::refuse(QStringLiteral("Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores "
                                  "para o mesmo !"),
                   ui::MessageKind::Error);
    TF_CotacaoCompraDetalheJustificativa dialogo(*this);
    dialogo.vencedor = true;
    dialogo.QueryFornecedor = &c->Q_Fornecedor();
    dialogo.exec();
}

void TF_CotacaoCompraDetalhe::AdicionarRemoverVencedor(QObject *)
{
    AtualizaDadosMateriais();
    if (!dados_.permiteVariosVencedores())
        return;
    TF_CotacaoCompraDetalheVencedores dialogo(*this);
    dialogo.vencedor = true;
    dialogo.exec();
}
