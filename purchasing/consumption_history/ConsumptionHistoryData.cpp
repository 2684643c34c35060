/*
 * Fetches what the consumption history window and its report show about purchase requisitions. The
 * constructor gives five long-lived queries their SQL once; seleciona, abreRelatorio and
 * abreMaterial then bind parameters and reopen them. Data flows from the filtered list of
 * seleciona, through the keys of the chosen rows given to abreRelatorio, to abreMaterial and
 * consumoMensal, which take the material and company of one requisition. Reopening replaces the
 * earlier rows, so an instance holds one list, one report and one material at a time.
 */
#include "purchasing/consumption_history/ConsumptionHistoryData.h"

#include "platform/db/statement.h"
#include "purchasing/requisitions/codes.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <QStringList>

namespace tavolin::purchasing {

qint64 sequencialSolicitacao(int ano, int numero)
{
    // The digits are joined as text, not added, and the SQL of Q_Solicitacao builds its key the
    // same way; change one and the other must follow. With a four-digit year and a number of up to
    // nine digits the key has at most 13 digits, which fits a qint64.
    return (QString::number(ano) + QString::number(numero)).toLongLong();
}

ConsumptionHistoryData::ConsumptionHistoryData()
{
    // Both ends of the period and of the requisition range are inclusive, and the timestamp is cut
    // to a date so that the whole last day counts. A material or company of 0 switches its own
    // condition off. The requisition range has no such value, so both of its ends must be given.
    // The permission test applies even when no company is chosen.
    Q_Solicitacao.sql().setText(
        "select /*PRG 1679*/ s.ano_solicitacao, s.numero_solicitacao, s.codigo_empresa, s.codigo_material,\n"
        "       substr(m.nome, 1, 40) as material, s.data,\n"
        "       (s.ano_solicitacao::text || s.numero_solicitacao::text)::bigint as sequencial_solicitacao\n"
        "  from norva_mat.solicitacao_compra s\n"
        "  join norva_mat.material m on m.codigo_material = s.codigo_material\n"
        " where s.data::date between CAST(:data_inicial AS date) and CAST(:data_final AS date)\n"
        "   and (s.codigo_material = CAST(:material AS integer) or CAST(:material AS integer) = 0)\n"
        "   and (s.ano_solicitacao::text || s.numero_solicitacao::text)::bigint\n"
        "       between CAST(:Solicitacao_Inicial AS bigint) and CAST(:Solicitacao_Final AS bigint)\n"
        "   and (s.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) or CAST(:CODIGO_EMPRESA AS integer) = 0)\n"
        "   and norva.permissao_empresa(s.codigo_empresa) = 1\n"
        " order by s.codigo_empresa, s.ano_solicitacao, s.numero_solicitacao, s.codigo_material, m.nome, s.data");
    // The keys arrive as one array, and ordinality numbers them so that the rows come out in the
    // order of the array and not of the view. The joins are inner: a key the view does not have
    // gives no row, and a key listed twice gives its rows twice.
    Q_Relatorio.sql().setText(
        "select v.*, '(' || to_char(v.codigo_empresa, 'FM09') || ') ' || e.razao_social as razao_social\n"
        "  from norva_mat.v_historico_consumo_compra v\n"
        "  join norva_fis.empresa e on e.codigo_empresa = v.codigo_empresa\n"
        "  join unnest(CAST(:chaves AS bigint[])) with ordinality k(chave, ordem)\n"
        "    on k.chave = v.sequencial_solicitacao\n"
        " order by k.ordem");
    // This is the one statement of the three opened by abreMaterial that takes EMPRESA, because
    // the current stock is worked out per company while the minimum stock and lead time are read
    // from the material itself.
    Q_Dados.sql().setText(
        "select m.estoque_minimo, m.lead_time,\n"
        "       norva_mat.estoque_atual(m.codigo_material, localtimestamp(0), :EMPRESA) as estoque_atual\n"
        "  from norva_mat.material m\n"
        " where m.codigo_material = CAST(:MATERIAL AS integer)");
    // The three latest receipts of the material.
    Q_Ultima_Compra.sql().setText(
        "select * from (\n"
        "  select distinct oc.ano_ordem_compra || '/' || oc.numero_ordem_compra as ordem_compra, n.data_entrada,\n"
        "         f.cgc, substr(f.razao_social, 1, 40) as fornecedor, oc.previsao_entrega, ie.valor_unitario,\n"
        "         ie.quantidade, f.fone, coalesce(pc.vendedor, f.nome_vendedor) as vendedor,\n"
        "         ie.sequencial_item_entrada\n"
        "    from norva_mat.nota_entrada n\n"
        "    join norva_mat.fornecedor f on f.codigo_fornecedor = n.codigo_fornecedor\n"
        "    join norva_mat.ordem_compra_entregue oe on oe.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "    join norva_mat.ordem_compra oc\n"
        "      on oc.ano_ordem_compra = oe.ano_ordem_compra and oc.numero_ordem_compra = oe.numero_ordem_compra\n"
        "    left join norva_mat.participante_compra pc\n"
        "      on pc.ano_processo = oc.ano_processo and pc.numero_processo = oc.numero_processo\n"
        "     and pc.codigo_fornecedor = oc.codigo_fornecedor\n"
        "    join norva_mat.item_entrada ie\n"
        "      on ie.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "     and ie.codigo_material = CAST(:MATERIAL AS integer)) x\n"
        " order by data_entrada desc, sequencial_item_entrada desc\n"
        " limit 3");
    // The four latest of what is still asked for without a process and of
    // the orders not yet delivered.
    Q_Ultimo_Pedido.sql().setText(
        "select data, quantidade, situacao from (\n"
        "  select s.data::date as data, s.quantidade,\n"
        "         'PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:' || s.ano_solicitacao || '/' || s.numero_solicitacao\n"
        "           as situacao\n"
        "    from norva_mat.solicitacao_compra s\n"
        "   where s.codigo_material = CAST(:MATERIAL AS integer) and coalesce(s.numero_processo, 0) = 0\n"
        "  union all\n"
        "  select oc.data_emissao, sum(s.quantidade),\n"
        "         'ORDEM_COMPRA NÃO ENTREGUE, Nº:' || oc.ano_ordem_compra || '/' || oc.numero_ordem_compra\n"
        "    from norva_mat.ordem_compra oc\n"
        "    join norva_mat.solicitacao_compra s\n"
        "      on s.ano_processo = oc.ano_processo and s.numero_processo = oc.numero_processo\n"
        "     and s.codigo_material = CAST(:MATERIAL AS integer)\n"
        "   where exists (select 1 from norva_mat.item_compra i\n"
        "                  where i.ano_ordem_compra = oc.ano_ordem_compra\n"
        "                    and i.numero_ordem_compra = oc.numero_ordem_compra\n"
        "                    and i.codigo_material = CAST(:MATERIAL AS integer))\n"
        "     and not exists (select 1 from norva_mat.ordem_compra_entregue oe\n"
        "                      where oe.ano_ordem_compra = oc.ano_ordem_compra\n"
        "                        and oe.numero_ordem_compra = oc.numero_ordem_compra)\n"
        "   group by oc.data_emissao, oc.ano_ordem_compra, oc.numero_ordem_compra) x\n"
        " order by data desc, situacao\n"
        " limit 4");
}

// Rebinds all six parameters on each call, so nothing of an earlier filter stays behind. Opening
// also runs the afterOpen handler the window has set on this query, which prepares the grid's
// columns.
void ConsumptionHistoryData::seleciona(const FiltroHistorico &f)
{
    Q_Solicitacao.close();
    Q_Solicitacao.paramByName("data_inicial").setValue(db::Value(f.dataInicial));
    Q_Solicitacao.paramByName("data_final").setValue(db::Value(f.dataFinal));
    Q_Solicitacao.paramByName("material").setValue(db::Value(f.material));
    Q_Solicitacao.paramByName("Solicitacao_Inicial").setValue(db::Value(f.solicitacaoInicial));
    Q_Solicitacao.paramByName("Solicitacao_Final").setValue(db::Value(f.solicitacaoFinal));
    Q_Solicitacao.paramByName("CODIGO_EMPRESA").setValue(db::Value(f.empresa));
    Q_Solicitacao.open();
}

void ConsumptionHistoryData::abreRelatorio(const std::vector<qint64> &chaves)
{
    QStringList lista;
    for (qint64 chave : chaves)
        lista << QString::number(chave);
    Q_Relatorio.close();
    // The keys become a PostgreSQL array literal, for example {200732657,200732658}. An empty list
    // gives {}, which unnests to nothing, so the report query opens without rows.
    Q_Relatorio.paramByName("chaves").setValue(db::Value("{" + lista.join(',') + "}"));
    Q_Relatorio.open();
    Q_Relatorio.fieldByName("QUANTIDADE").setDisplayFormat(2, false);
    for (const char *imposto : {"ICMS_ENTRADA", "IPI_ENTRADA", "ICMS_SAIDA", "IPI_SAIDA"})
        Q_Relatorio.fieldByName(imposto).setDisplayFormat(2, false);
}

void ConsumptionHistoryData::abreMaterial(const db::Value &material, const db::Value &empresa)
{
    // The three queries always move to the same material together, so the report never mixes the
    // figures of one material with the purchases of another.
    for (db::Query *q : {&Q_Dados, &Q_Ultima_Compra, &Q_Ultimo_Pedido}) {
        q->close();
        q->paramByName("MATERIAL").setValue(codigoOuZero(material));
        // Looking the parameter up by name lets one loop serve all three statements; the two
        // without EMPRESA return null here and are skipped.
        if (db::Param *p = q->params().find(QStringLiteral("EMPRESA")))
            p->setValue(codigoOuZero(empresa));
        q->open();
    }
    Q_Ultima_Compra.fieldByName("QUANTIDADE").setDisplayFormat(2, false);
    Q_Ultima_Compra.fieldByName("VALOR_UNITARIO").setDisplayFormat(2, true);
    Q_Ultimo_Pedido.fieldByName("QUANTIDADE").setDisplayFormat(2, true);
}

std::vector<ConsumoMes> ConsumptionHistoryData::consumoMensal(const db::Value &material, const db::Value &empresa)
{
    // Balances are summed by calendar month over the warehouses of the company, and the newest six
    // months are kept. A month without balance rows is left out and not counted as zero, so the
    // six may reach back further than half a year. Sorting uses the month's date, since the text
    // label would sort by name. PostgreSQL arrays start at 1, so month 3 picks MAR and the label
    // reads MAR/2007.
    db::Statement c(runtime::kDataBase,
                    "select (array['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'])\n"
                    "         [extract(month from m.mes)::integer] || '/' || extract(year from m.mes) as mes,\n"
                    "       m.quantidade\n"
                    "  from (select date_trunc('month', s.data_saldo) as mes, sum(s.quantidade_saida) as quantidade\n"
                    "          from norva_mat.saldo_estoque s\n"
                    "          join norva_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado\n"
                    "         where a.codigo_empresa = CAST(:EMPRESA AS integer)\n"
                    "           and s.codigo_material = CAST(:MATERIAL AS integer)\n"
                    "         group by 1) m\n"
                    " order by m.mes desc\n"
                    " limit 6",
                    {{"EMPRESA", codigoOuZero(empresa)}, {"MATERIAL", codigoOuZero(material)}});
    // The result is copied into a vector because the statement is local and ends with this
    // function; without matching balances the vector is empty, which the caller has to allow for.
    std::vector<ConsumoMes> meses;
    db::Query &q = c.query();
    for (q.open(); !q.eof(); q.next())
        meses.push_back({q.fieldByName("mes").asString(), q.fieldByName("quantidade").asFloat()});
    return meses;
}

QString ConsumptionHistoryData::nomeMaterial(const db::Value &codigo)
{
    return runtime::BuscaValor("NORVA_MAT.MATERIAL", "nome", "codigo_material", codigo).toString();
}

QString ConsumptionHistoryData::pesquisaMaterial()
{
    // The name is compared in upper case, so the pattern bound to WordSearch only matches when it
    // is in upper case too. The code is the second column, and b_materialClick passes that
    // position to pesquisaPalavra; reordering the columns means changing it there.
    return QStringLiteral("select substr(nome, 1, 60) as \"Material\", codigo_material as \"Código\"\n"
                          "  from norva_mat.material\n"
                          " where upper(nome) like :WordSearch");
}

QString ConsumptionHistoryData::pesquisaEmpresa()
{
    // Here the code is the first column, which is the position b_EmpresaClick passes. The
    // permission test is the one used by Q_Solicitacao, so a company that would list nothing for
    // lack of permission is not offered.
    return QStringLiteral("select codigo_empresa as \"Codigo Empresa\", razao_social as \"Razão Social\"\n"
                          "  from norva_fis.empresa\n"
                          " where norva.permissao_empresa(codigo_empresa) = 1\n"
                          "   and upper(razao_social) like :WordSearch\n"
                          " order by razao_social");
}

} // namespace tavolin::purchasing
