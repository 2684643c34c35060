#include "TF_CotacaoCompraDetalhe.h"

#include "framework/TDBEdit.h"
#include "platform/db/query.h"

#include <QFormLayout>
#include <QLabel>

using namespace tavolin;

TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe = nullptr;

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(QWidget *parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    setWindowTitle(QStringLiteral("Cotação de Compra"));
    auto *form = new QFormLayout(body());
    lbProcesso = new QLabel(body());
    lbProcesso->setObjectName(QStringLiteral("lbProcesso"));
    edDescricao = new TDBEdit(body());
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMinimumWidth(420);
    form->addRow(QStringLiteral("Processo"), lbProcesso);
    form->addRow(QStringLiteral("Descrição"), edDescricao);
    FirstTabField = edDescricao;
}

void TF_CotacaoCompraDetalhe::FormShow()
{
    dados_.setProcessos(*MainTable);
    lbProcesso->setText(dados_.processoCompra());
    edDescricao->setDataField(dados_.processos(), QStringLiteral("DESCRICAO"));
    TF_DetailGrid2::FormShow();
}
