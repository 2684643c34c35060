#include "purchasing/requisitions/pending/TF_SolicitacoesPendentes.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "platform/format/format_settings.h"
#include "purchasing/requisitions/Consulta.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

TF_SolicitacoesPendentes *F_SolicitacoesPendentes = nullptr;

QString TF_SolicitacoesPendentes::statement()
{
    // The installation's write-off setting picks one branch: with write-off,
    // what each requisition asks for less what was written off by the date;
    // without, the requisitions no order has served yet, but the one edited.
    return QStringLiteral(
        "select codigo_empresa, numero_solicitacao, ano_solicitacao, data, quantidade from (\n"
        "  select s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,\n"
        "         sum(s.quantidade)\n"
        "           - sum(case when s.data_baixa is not null and s.data_baixa <= CAST(:p_data_base AS date)\n"
        "                      then s.quantidade else 0 end) as quantidade\n"
        "    from (select distinct s.*\n"
        "            from norva_mat.solicitacao_compra s\n"
        "            join norva_mat.material m on m.codigo_material = s.codigo_material\n"
        "            join norva_mat.estoque e on e.codigo_material = m.codigo_material\n"
        "           where s.codigo_material = CAST(:p_codigo_material AS integer)\n"
        "             and (CAST(:p_codigo_empresa AS integer) = 0\n"
        "                  or s.codigo_empresa = CAST(:p_codigo_empresa AS integer))\n"
        "             and (CAST(:p_codigo_almoxarifado AS integer) = 0\n"
        "                  or s.codigo_almoxarifado = CAST(:p_codigo_almoxarifado AS integer))\n"
        "             and s.data::date <= CAST(:p_data_base AS date)\n"
        "             and s.aprovado in ('S', 'P')\n"
        "             and s.id_item_compra is null) s\n"
        "    join norva.config_norva c on c.utiliza_baixa_solicit_compra = 1\n"
        "   group by s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data\n"
        "  union all\n"
        "  select distinct s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data, s.quantidade\n"
        "    from norva_mat.solicitacao_compra s\n"
        "    join norva.config_norva c on c.utiliza_baixa_solicit_compra = 0\n"
        "   where s.codigo_material = CAST(:p_codigo_material AS integer)\n"
        "     and (CAST(:p_codigo_empresa AS integer) = 0 or s.codigo_empresa = CAST(:p_codigo_empresa AS integer))\n"
        "     and (CAST(:p_codigo_almoxarifado AS integer) = 0\n"
        "          or s.codigo_almoxarifado = CAST(:p_codigo_almoxarifado AS integer))\n"
        "     and s.data::date <= CAST(:p_data_base AS date)\n"
        "     and s.aprovado in ('S', 'P')\n"
        "     and s.id_item_compra is null\n"
        "     and not exists (select 1 from norva_mat.ordem_compra o\n"
        "                      where o.ano_processo = s.ano_processo\n"
        "                        and o.numero_processo = s.numero_processo)\n"
        "     and (s.ano_solicitacao, s.numero_solicitacao)\n"
        "         <> (CAST(:p_ano_solicitacao AS integer), CAST(:p_numero_solicitacao AS integer))) x\n"
        " order by codigo_empresa, data, numero_solicitacao, ano_solicitacao");
}

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget *parent)
    : TF_Consult_Form5(parent), cxGrid1(new TDBGrid(body())), lblTotal(new QLabel(body()))
{
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    setWindowTitle(QStringLiteral("Solicitações Pendentes"));
    for (QToolButton *b : {B_Localiza, b_detalhe, b_imprime, b_grafico})
        Panel_ToolBar->setButtonVisible(b, false);
    Q_SolicitacoesPendentes.sql().setText(statement());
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
    db::Query &q = Q_SolicitacoesPendentes;
    q.close();
    const std::pair<const char *, db::Value> valores[] = {
        {"p_codigo_material", purchasing::codigoOuZero(p_codigo_material)},
        {"p_codigo_empresa", purchasing::codigoOuZero(p_codigo_empresa)},
        {"p_codigo_almoxarifado", purchasing::codigoOuZero(p_codigo_almoxarifado)},
        {"p_data_base", db::Value(p_data_base)},
        {"p_ano_solicitacao", purchasing::codigoOuZero(p_ano_solicitacao)},
        {"p_numero_solicitacao", purchasing::codigoOuZero(p_numero_solicitacao)}};
    for (const auto &[nome, valor] : valores)
        q.paramByName(QLatin1String(nome)).setValue(valor);
    q.open();
    const double soma = total();
    lblTotal->setText(soma < 0 ? "- " + FormatSettings::current().number(-soma, 2, true)
                               : FormatSettings::current().number(soma, 2, true));
}

double TF_SolicitacoesPendentes::total() const
{
    const db::Query &q = Q_SolicitacoesPendentes;
    double soma = 0;
    const int coluna = 4;
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) {
        const db::Value v = q.rowValue(r, coluna);
        soma += v.isNull() ? 0 : v.toDouble();
    }
    return soma;
}
