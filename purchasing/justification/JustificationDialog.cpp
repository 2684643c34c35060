/*
 * Asks the buyer for a justification and acts on OK according to the mode: it changes the winner,
 * rewrites a stored quantity justification, or keeps the text for the caller. The caller sets the
 * mode flags, and QueryFornecedor for the two modes that store, before the dialog is shown. The
 * material is whatever row the map's Q_Material stands on, so that row must not move while the
 * dialog is open. Afterwards the caller reads informouJustificativa() and, in quantity mode,
 * justificativa().
 */
#include "JustificationDialog.h"

#include "framework/form_window.h"

#include "JustificationData.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using purchasing::JustificationData;

namespace {

// Reads from the query's current row, so the query must be open and positioned.
db::Value campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome)).value();
}

} // namespace

// Keeps a reference to the map, which must outlive the dialog. The mode is not known yet at this
// point, so the label stays empty until showEvent.
TF_CotacaoCompraDetalheJustificativa::TF_CotacaoCompraDetalheJustificativa(quotation_map::MapaCotacao &mapa)
    : TFilter(mapa.janela()), mapa_(mapa)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
    setWindowTitle(QStringLiteral("Justificativa"));
    // Closed only by its own buttons, as the winners' justification.
    setNoWindowButtons(this);
    B_OK->setToolTip(QStringLiteral("Grava e fecha a tela"));
    B_Cancela->setToolTip(QStringLiteral("Fechar a tela sem gravar"));
    auto *corpo = new QVBoxLayout(body());
    Label1 = new QLabel(body());
    Label1->setObjectName(QStringLiteral("Label1"));
    Memo1 = new QPlainTextEdit(body());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumSize(420, 120);
    corpo->addWidget(Label1);
    corpo->addWidget(Memo1);
    // Nothing past the limit gets in, typed or pasted.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Also cuts a text given through setJustificativa, as that fires the same signal. What is
        // lost is the end: typing one character in the middle of a full 500 drops the last one.
        const QString texto = Memo1->toPlainText();
        if (texto.size() <= kMaximo)
            return;
        // Fires textChanged again, and the nested call returns at the length test because the text
        // now has 500 characters. It also puts the cursor at the start, hence the move to the end.
        Memo1->setPlainText(texto.left(kMaximo));
        Memo1->moveCursor(QTextCursor::End);
    });
}

void TF_CotacaoCompraDetalheJustificativa::setJustificativa(const QString &texto)
{
    Memo1->setPlainText(texto);
}

// The label follows the vencedor flag at the moment of showing, so a flag changed later leaves the
// wrong question on screen. Editing a stored justification shares the quantity wording.
void TF_CotacaoCompraDetalheJustificativa::showEvent(QShowEvent *event)
{
    Memo1->setEnabled(true);
    Panel_ToolBar->setButtonVisible(B_Cancela, true);
    if (vencedor) {
        Label1->setText(QStringLiteral("Digite a justificativa para mudar o vencedor da proposta de compra"));
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        Memo1->setPalette(p);
    } else {
        Label1->setText(QStringLiteral("Digite a justificativa para informar quantidade diferente da solicitada"));
    }
    TFilter::showEvent(event);
}

QString TF_CotacaoCompraDetalheJustificativa::nomeMaterial() const
{
    return campo(mapa_.Q_Material(), "NOME_MATERIAL").toString();
}

// vencedor is tested first and starts as true, so alteracaoJustificativa has no effect until the
// caller sets vencedor to false. A refusal from valida has to skip the base call at the end, which
// is what keeps the dialog open for correction.
void TF_CotacaoCompraDetalheJustificativa::B_OKClick()
{
    const QString texto = Memo1->toPlainText();
    if (vencedor) {
        mudaVencedor();
    } else if (alteracaoJustificativa) {
        JustificationData::valida(texto, QStringLiteral("A justificativa deve ter no mínimo 15 caracteres"));
        // This mode asks no question and stores at once; the flag is set after the write, so a
        // failed write does not count as justified.
        JustificationData::gravaQuantidade(campo(*QueryFornecedor, "ID_COTACAO_COMPRA_FORNECEDOR"),
                                           campo(mapa_.Q_Material(), "CODIGO_MATERIAL"), texto);
        v_informouJustificativa = true;
    } else if (ui::confirmInPortuguese(
                   QStringLiteral("Deseja realmente informar uma quantidade diferente da solicitada do "
                                  "material ") +
                   nomeMaterial() + QStringLiteral(" ?"))) {
        // Checked after the question: a No goes on to the base call even with an empty memo,
        // leaving justificativa_ without a value and the flag false.
        JustificationData::valida(texto, QStringLiteral("A justificativa deve ter no mínimo 15 caracteres"));
        // Kept in memory; nothing is written to the database in this mode.
        justificativa_ = texto;
        v_informouJustificativa = true;
    }
    TFilter::B_OKClick();
}

// Reads what it needs from the material row first, then writes, then reloads the materials. The
// reload and the flag apply to a No as well.
void TF_CotacaoCompraDetalheJustificativa::mudaVencedor()
{
    db::Query &material = mapa_.Q_Material();
    if (ui::confirmInPortuguese(QStringLiteral("Deseja mudar o vencedor do material ") + nomeMaterial() +
                                QStringLiteral(" ?"))) {
        const QString texto = Memo1->toPlainText();
        JustificationData::valida(texto, QStringLiteral("A justificativa deve ter no minimo 15 caracteres"));
        const db::Value codigoMaterial = campo(material, "CODIGO_MATERIAL");
        // The supplier of the row's winner column; none while nobody wins it.
        db::Query *anterior = mapa_.participante(int(campo(material, "VENCEDOR").toInteger()));
        // Taken before the change, while the row still names the old winner. With no earlier
        // winner the audit text simply has nothing after "Vencedor Anterior: ".
        const QString vencedorAnterior =
            anterior && !anterior->isEmpty() ? campo(*anterior, "CODIGO_FORNECEDOR").toString() : QString();
        // For process 120, material 45 and suppliers 7 and 9 the audit text ends in "120
        // (Material: 45 - Vencedor Anterior: 7 - Vencedor Atual: 9)".
        JustificationData::mudaVencedor(campo(*QueryFornecedor, "ID_COTACAO_COMPRA"),
                                        campo(*QueryFornecedor, "ID_COTACAO_COMPRA_FORNECEDOR"), codigoMaterial, texto,
                                        QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: ") +
                                            campo(mapa_.processo(), "PROCESSO_COMPRA").toString() +
                                            QStringLiteral(" (Material: ") + codigoMaterial.toString() +
                                            QStringLiteral(" - Vencedor Anterior: ") + vencedorAnterior +
                                            QStringLiteral(" - Vencedor Atual: ") +
                                            campo(*QueryFornecedor, "CODIGO_FORNECEDOR").toString() + QLatin1Char(')'));
    }
    // Reopening makes the map's material rows show the winner now stored.
    material.close();
    material.open();
    v_informouJustificativa = true;
}
