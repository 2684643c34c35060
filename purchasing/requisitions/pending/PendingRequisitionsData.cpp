#include "purchasing/requisitions/pending/PendingRequisitionsData.h"

#include "purchasing/requisitions/codes.h"

namespace tavolin::purchasing {

QString PendingRequisitionsData::statement()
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

PendingRequisitionsData::PendingRequisitionsData()
{
    Q_SolicitacoesPendentes.sql().setText(statement());
}

void PendingRequisitionsData::abre(const db::Value &material, const db::Value &empresa, const db::Value &almoxarifado,
                                   const QDate &dataBase, const db::Value &ano, const db::Value &numero)
{
    db::Query &q = Q_SolicitacoesPendentes;
    q.close();
    const std::pair<const char *, db::Value> valores[] = {{"p_codigo_material", codigoOuZero(material)},
                                                          {"p_codigo_empresa", codigoOuZero(empresa)},
                                                          {"p_codigo_almoxarifado", codigoOuZero(almoxarifado)},
                                                          {"p_data_base", db::Value(dataBase)},
                                                          {"p_ano_solicitacao", codigoOuZero(ano)},
                                                          {"p_numero_solicitacao", codigoOuZero(numero)}};
    for (const auto &[nome, valor] : valores)
        q.paramByName(QLatin1String(nome)).setValue(valor);
    q.open();
}

double PendingRequisitionsData::total() const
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

} // namespace tavolin::purchasing
