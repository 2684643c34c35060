/*
 * Edits one instalment of the closing form directly in that form's own dataset: the three edits
 * are bound to Q_CondicaoPagamento, so a post here also refreshes the total shown there. The base
 * class supplies the toolbar and the editing, and FormShow records the date the instalment had
 * before the user changes it.
 */
#include "TF_CotacaoCompraDetalheFechamentoCondicao.h"

#include "TF_CotacaoCompraDetalheFechamento.h"

#include "framework/TDBEdit.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"

#include <QFormLayout>
#include <QToolButton>

using namespace tavolin;

TF_CotacaoCompraDetalheFechamentoCondicao::TF_CotacaoCompraDetalheFechamentoCondicao(
    TF_CotacaoCompraDetalheFechamento &fechamento)
    : TF_DetailGrid5(&fechamento), dados_(fechamento.dados())
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamentoCondicao"));
    setWindowTitle(QStringLiteral("Condição de Pagamento"));
    db::Query &parcelas = dados_.Q_CondicaoPagamento();
    auto *campos = new QFormLayout(body());
    // Takes the member pointer by reference, so creating the edit also fills the member. The rows
    // appear in the order of the calls.
    const auto edit = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo) {
        e = new TDBEdit(body());
        e->setObjectName(QLatin1String(nome));
        e->setDataField(parcelas, QLatin1String(campo));
        campos->addRow(QString::fromUtf8(rotulo), e);
    };
    edit(DBEdit1, "DBEdit1", "DATA_VENCIMENTO", "Vencimento");
    edit(DBEdit2, "DBEdit2", "VALOR_PARCELA", "Valor Parcela");
    edit(DBEdit3, "DBEdit3", "DESCRICAO_PAGAMENTO", "Descrição");
    DBEdit3->setReadOnly(true);
    DBEdit3->setFocusPolicy(Qt::NoFocus);
    FirstTabField = DBEdit1;
    // Instalments are changed here, not added, so the base form's button for a new record is
    // hidden.
    Panel_ToolBar->setButtonVisible(B_Novo, false);
}

TF_CotacaoCompraDetalheFechamentoCondicao::~TF_CotacaoCompraDetalheFechamentoCondicao() = default;

void TF_CotacaoCompraDetalheFechamentoCondicao::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Read at showing, before the user can type, so the date as it stood remains available to
    // dados_ after the field has changed.
    dados_.vDataOld = MainTable->fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDate();
}
