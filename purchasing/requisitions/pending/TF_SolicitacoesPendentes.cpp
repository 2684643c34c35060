#include "purchasing/requisitions/pending/TF_SolicitacoesPendentes.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "platform/format/format_settings.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget *parent)
    : TF_Consult_Form5(parent), Q_SolicitacoesPendentes(dados_.Q_SolicitacoesPendentes), cxGrid1(new TDBGrid(body())),
      lblTotal(new QLabel(body()))
{
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    setWindowTitle(QStringLiteral("Solicitações Pendentes"));
    for (QToolButton *b : {B_Localiza, b_detalhe, b_imprime, b_grafico})
        Panel_ToolBar->setButtonVisible(b, false);
    Q_SolicitacoesPendentes.events.afterOpen = [](db::Query &q) {
        const std::pair<const char *, const char *> titulos[] = {{"codigo_empresa", "Empresa"},
                                                                 {"data", "Data"},
                                                                 {"ano_solicitacao", "Ano"},
                                                                 {"numero_solicitacao", "Número"},
                                                                 {"quantidade", "Quantidade"}};
        for (const auto &[campo, titulo] : titulos)
            q.fieldByName(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(titulo));
        q.fieldByName(QStringLiteral("quantidade")).setDisplayFormat(2, true);
    };
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSet(Q_SolicitacoesPendentes);
    cxGrid1->setReadOnly(true);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(lblTotal);
    resize(520, 380);
}

TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes()
{
    delete cxGrid1;
}

void TF_SolicitacoesPendentes::atualiza_Grid(const db::Value &p_codigo_material, const db::Value &p_codigo_empresa,
                                             const db::Value &p_codigo_almoxarifado, const QDate &p_data_base,
                                             const db::Value &p_ano_solicitacao, const db::Value &p_numero_solicitacao)
{
    dados_.abre(p_codigo_material, p_codigo_empresa, p_codigo_almoxarifado, p_data_base, p_ano_solicitacao,
                p_numero_solicitacao);
    const double soma = total();
    lblTotal->setText(soma < 0 ? "- " + FormatSettings::current().number(-soma, 2, true)
                               : FormatSettings::current().number(soma, 2, true));
}

double TF_SolicitacoesPendentes::total() const
{
    return dados_.total();
}
