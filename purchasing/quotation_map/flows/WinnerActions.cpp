// The map's winner actions: settling and cancelling the winners, moving a
// material's winner to another participant, and several winners.
#include "WinnerActions.h"

#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/quotation_map/columns/ParticipantClosing.h"
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "purchasing/several_winners/SeveralWinnersDialog.h"
#include "Winners.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QPushButton>
#include <QToolButton>

using namespace tavolin;
using purchasing::QuotationMapData;

namespace quotation_map {

namespace {

// The captions also serve as state: b_vencedorClick compares the button's text with kObter to
// learn what the screen believes. Setting the text elsewhere, or without the mnemonic mark, would
// break that comparison.
const QString kObter = QStringLiteral("&Obter Vencedor");
const QString kLimpar = QStringLiteral("Limpar Venced&or");

} // namespace

WinnerActions::WinnerActions(QToolButton &botao, MapaCotacao &mapa, QuotationMapData &dados,
                             ParticipantColumns &colunas, std::function<void(bool vencedor)> mudaram)
    : botao_(botao), mapa_(mapa), dados_(dados), colunas_(colunas), mudaram_(std::move(mudaram))
{
    ui::onSignal(&botao_, &QToolButton::clicked, &botao_, [this](bool) { b_vencedorClick(); });
}

void WinnerActions::ligaColuna(ParticipantColumn &c)
{
    const int n = c.number();
    // btnVencedor moves the win to its own column and needs the number. btnAlteraVencedor opens
    // the dialog for several winners, which is the same from every column.
    ui::onSignal(c.btnVencedor, &QPushButton::clicked, c.btnVencedor, [this, n](bool) { AlterarVencedor(n); });
    ui::onSignal(c.btnAlteraVencedor, &QPushButton::clicked, c.btnAlteraVencedor,
                 [this](bool) { AdicionarRemoverVencedor(); });
}

// Sets the caption and the column buttons, but not whether the main button is enabled; libera and
// habilita decide that.
void WinnerActions::mostra(bool vencedor)
{
    botao_.setText(vencedor ? kLimpar : kObter);
    colunas_.forEach([vencedor](ParticipantColumn &c) {
        c.btnVencedor->setEnabled(vencedor);
        c.btnAlteraVencedor->setEnabled(vencedor);
    });
}

void WinnerActions::habilita(bool habilita)
{
    botao_.setEnabled(habilita);
}

// Also turns off the column buttons, which habilita does not turn back on; mostra(true) does.
void WinnerActions::desabilita()
{
    botao_.setEnabled(false);
    colunas_.forEach([](ParticipantColumn &c) {
        c.btnVencedor->setEnabled(false);
        c.btnAlteraVencedor->setEnabled(false);
    });
}

void WinnerActions::mostraAdicionar()
{
    const bool varios = dados_.permiteVariosVencedores();
    // Visibility is separate from enabling: a button shown here can still be disabled by mostra or
    // desabilita.
    colunas_.forEach([varios](ParticipantColumn &c) { c.btnAlteraVencedor->setVisible(varios); });
}

bool WinnerActions::libera()
{
    int com = 0;
    int encerrados = 0;
    for (int n = 1, total = mapa_.TotalFornecedores(); n <= total; ++n) {
        db::Query *q = mapa_.participante(n);
        // A column without a loaded participant enters neither count, so it cannot hold back the
        // release. With four columns, one of them empty and two closed, vencedorLiberado receives
        // 3 and 2.
        if (!q || !q->isOpen() || q->isEmpty())
            continue;
        ++com;
        encerrados += ParticipantClosing::encerrado(*q) ? 1 : 0;
    }
    const bool liberado = ParticipantClosing::vencedorLiberado(com, encerrados);
    botao_.setEnabled(liberado);
    return liberado;
}

QString WinnerActions::participantesAbertos() const
{
    QStringList abertos;
    for (int n = 1, total = mapa_.TotalFornecedores(); n <= total; ++n) {
        db::Query *q = mapa_.participante(n);
        if (q && q->isOpen() && !q->isEmpty() && q->fieldByName(QStringLiteral("ENCERRADA")).asInteger() == 0)
            abertos << q->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();
    }
    // The caller takes an empty text to mean that nobody is open, and anything else as the refusal
    // to show.
    return Winners::participantesAbertos(abertos);
}

void WinnerActions::b_vencedorClick()
{
    QuotationMapData &dados = dados_;
    // The winner state from the data is compared with the state the caption shows. When they
    // differ, another user has acted since this screen was drawn, and both mismatches are refused
    // before any question is asked.
    const bool vencedor = dados.existeVencedor();
    if (!vencedor && botao_.text() != kObter)
        ui::refuse(QStringLiteral("O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! "
                                  "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua "
                                  "tela! "),
                   ui::MessageKind::Error);
    if (vencedor && botao_.text() == kObter)
        ui::refuse(QStringLiteral("O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente "
                                  "neste Processo de Compra para Atualizar sua tela! "),
                   ui::MessageKind::Error);
    const int participantes = mapa_.TotalFornecedores();
    if (!vencedor) {
        if (const QString abertos = participantesAbertos(); !abertos.isEmpty())
            ui::refuse(abertos, ui::MessageKind::Error);
        if (ui::confirmInPortuguese(QStringLiteral("Deseja apurar o vencedor deste processo de compra ?"))) {
            // The participants are refreshed after the confirmation and checked for open ones
            // again, since one may have changed while the question was on screen. The first check
            // merely spares the user a pointless question.
            mapa_.AtualizaDadosFornecedor(0);
            if (const QString abertos = participantesAbertos(); !abertos.isEmpty())
                ui::refuse(abertos, ui::MessageKind::Error);
            // This and the minimum of participants are checked before apura, so a refusal leaves
            // no winner settled.
            if (const auto material = Winners::materialSemValor(dados.idCotacao()))
                ui::refuse(QStringLiteral("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material ") +
                               *material + QLatin1Char('.'),
                           ui::MessageKind::Error);
            Winners::verificaMinimoParticipantes(
                dados.Q_Parametros().fieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS")).value(), dados.idCotacao());
            mapa_.carregando([&] { Winners::apura(dados, participantes); });
            // Runs after apura has returned; if it throws, the owner is not told and the caption
            // keeps offering to settle.
            mudaram_(true);
        }
    } else if (ui::confirmInPortuguese(
                   QStringLiteral("Deseja cancelar o processo de apuração do vencedor deste processo de "
                                  "compra ?"))) {
        mapa_.carregando([&] { Winners::cancela(dados, participantes); });
        mudaram_(false);
    }
    // Also runs when the user declines either question.
    mapa_.AtualizaGradesFornecedor();
}

void WinnerActions::AlterarVencedor(int n)
{
    db::Query *participante = mapa_.participante(n);
    if (!participante)
        return;
    mapa_.AtualizaDadosMateriais();
    // The total is read after the materials are refreshed, from the column carrying the
    // participant's number: participant 3 uses VALOR_TOTAL_3. A missing field, zero or a negative
    // total is refused.
    const db::Field *total = mapa_.Q_Material().findField(QStringLiteral("VALOR_TOTAL_%1").arg(n));
    if (!total || total->asFloat() <= 0)
        ui::refuse(QStringLiteral("Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores "
                                  "para o mesmo !"),
                   ui::MessageKind::Error);
    TF_CotacaoCompraDetalheJustificativa dialogo(mapa_);
    dialogo.vencedor = true;
    // The dialog receives a pointer to the map's own query, not a copy, so that query must stay
    // alive until exec returns.
    dialogo.QueryFornecedor = participante;
    dialogo.exec();
}

void WinnerActions::AdicionarRemoverVencedor()
{
    mapa_.AtualizaDadosMateriais();
    // Tested again although mostraAdicionar hides the button, because visibility was set from an
    // earlier reading.
    if (!dados_.permiteVariosVencedores())
        return;
    TF_CotacaoCompraDetalheVencedores dialogo(mapa_);
    dialogo.vencedor = true;
    dialogo.exec();
}

} // namespace quotation_map
