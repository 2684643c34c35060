#include "U_CotacaoCompra_sql.h"

#include <QStringList>

namespace cotacao_compra_sql {

QString listaProcessos()
{
    // The situation is tried from 9 down to 1; the first that holds wins. A
    // process that meets none is never listed.
    return QStringLiteral(
        "select x.*,\n"
        "       case x.codigo_situacao_compra when 1 then 'Pendente' when 2 then 'Liberado Aprovação'\n"
        "            when 3 then 'Aprovado' when 4 then 'Reprovado' when 5 then 'Aguardando Recebimento'\n"
        "            when 6 then 'Recebimento em Atraso' when 7 then 'Recebimento Parcial'\n"
        "            when 8 then 'Recebimento Integral' else 'Baixadas' end as situacao_compra\n"
        "  from (select p.*,\n"
        "               p.ano_processo || '-' || p.numero_processo as documento,\n"
        "               to_char(p.data_abertura, 'MM') as mes_abertura,\n"
        "               to_char(p.data_abertura, 'YYYY') as ano_abertura,\n"
        "               c.id_cotacao_compra,\n"
        "               p.ano_processo || '/' || p.numero_processo as processo_compra,\n"
        "               l.descricao_local,\n"
        "               u.username as nome_usuario,\n"
        "               substr(pkg_cotacao_compra.concatena_ordem_compra(c.ano_processo, c.numero_processo), 1, 100) "
        "as ordem_compra,\n"
        "               case when o.baixada then 9\n"
        "                    when o.ordens > 0 and o.integral then 8\n"
        "                    when o.parcial then 7\n"
        "                    when o.atrasada then 6\n"
        "                    when o.aguardando then 5\n"
        "                    when o.ordens > 0 and o.reprovadas then 4\n"
        "                    when o.aprovada then 3\n"
        "                    when p.situacao = 'E' and o.sem_decisao then 2\n"
        "                    when o.ordens = 0 or p.situacao <> 'E' then 1\n"
        "               end as codigo_situacao_compra,\n"
        "               (select count(*) from norva_mat.hist_alt_cotacao_compra h\n"
        "                 where h.id_cotacao_compra = c.id_cotacao_compra) as existe_historico,\n"
        "               coalesce(f.qtde_encerrada, 0) as qtde_encerrada,\n"
        "               coalesce(f.qtde_total, 0) as qtde_total,\n"
        "               coalesce(f.qtde_encerrada, 0) || '/' || coalesce(f.qtde_total, 0) as qtde_grid,\n"
        "               case when coalesce(f.qtde_encerrada, 0) = 0 then 'vermelho'\n"
        "                    when f.qtde_encerrada = f.qtde_total then 'verde'\n"
        "                    else 'amarelo' end as situacao_cor_grid\n"
        "          from norva_mat.processo_compra p\n"
        "          join all_users u on u.username = p.codigo_usuario\n"
        "          join norva_mat.local_entrega l on l.sequencial_local_entrega = p.sequencial_local_entrega\n"
        "          join norva_mat.cotacao_compra c on c.ano_processo = p.ano_processo and c.numero_processo = "
        "p.numero_processo\n"
        "          left join lateral (select sum(cf.encerrada) as qtde_encerrada,\n"
        "                                    count(cf.id_cotacao_compra_fornecedor) as qtde_total\n"
        "                               from norva_mat.cotacao_compra_fornecedor cf\n"
        "                              where cf.id_cotacao_compra = c.id_cotacao_compra) f on true\n"
        "          -- What the process's orders say, in one pass over them.\n"
        "          cross join lateral (\n"
        "                select count(*) as ordens,\n"
        "                       bool_or(oc.data_baixa is not null and oc.sem_receber) as baixada,\n"
        "                       bool_and(oc.data_baixa is not null or not oc.diferente) as integral,\n"
        "                       bool_or(oc.data_baixa is null and oc.falta and oc.entregue) as parcial,\n"
        "                       bool_or(oc.enviada = 1 and oc.previsao_entrega < current_date and not oc.entregue) as "
        "atrasada,\n"
        "                       bool_or(oc.enviada = 1 and oc.previsao_entrega >= current_date and not oc.entregue) as "
        "aguardando,\n"
        "                       bool_and(oc.aprovado is not distinct from 'N') as reprovadas,\n"
        "                       bool_or(oc.aprovado = 'S' and oc.enviada = 0) as aprovada,\n"
        "                       bool_or(oc.aprovado is null) as sem_decisao\n"
        "                  from (select oo.*,\n"
        "                               exists (select 1 from norva_mat.item_compra i\n"
        "                                        where i.ano_ordem_compra = oo.ano_ordem_compra\n"
        "                                          and i.numero_ordem_compra = oo.numero_ordem_compra\n"
        "                                          and i.quantidade_recebida = 0) as sem_receber,\n"
        "                               exists (select 1 from norva_mat.item_compra i\n"
        "                                        where i.ano_ordem_compra = oo.ano_ordem_compra\n"
        "                                          and i.numero_ordem_compra = oo.numero_ordem_compra\n"
        "                                          and i.quantidade_recebida <> i.quantidade) as diferente,\n"
        "                               exists (select 1 from norva_mat.item_compra i\n"
        "                                        where i.ano_ordem_compra = oo.ano_ordem_compra\n"
        "                                          and i.numero_ordem_compra = oo.numero_ordem_compra\n"
        "                                          and i.quantidade_recebida < i.quantidade) as falta,\n"
        "                               exists (select 1 from norva_mat.ordem_compra_entregue e\n"
        "                                        where e.ano_ordem_compra = oo.ano_ordem_compra\n"
        "                                          and e.numero_ordem_compra = oo.numero_ordem_compra) as entregue\n"
        "                          from norva_mat.ordem_compra oo\n"
        "                         where oo.ano_processo = p.ano_processo\n"
        "                           and oo.numero_processo = p.numero_processo) oc) o\n"
        "         where p.codigo_empresa = :codigo_empresa\n"
        "           and p.data_abertura between :data_inicial and :data_final) x\n"
        " where x.codigo_situacao_compra in (select numero from norva.clausula_in where chave = 99)\n"
        " order by x.id_cotacao_compra desc\n");
}

tavolin::db::UpdateSql atualizaProcessos()
{
    return {
        QStringLiteral(
            "insert into norva_mat.processo_compra\n"
            "  (ano_processo, numero_processo, data_abertura, data_encerramento, descricao, situacao,\n"
            "   codigo_usuario, codigo_empresa, sequencial_local_entrega,\n"
            "   pos_for1, pos_for2, pos_for3, pos_for4, pos_for5)\n"
            "values\n"
            "  (:ano_processo, :numero_processo, :data_abertura, :data_encerramento, :descricao, :situacao,\n"
            "   norva.usuario_atual(), :codigo_empresa, :sequencial_local_entrega,\n"
            "   :pos_for1, :pos_for2, :pos_for3, :pos_for4, :pos_for5)"),
        QStringLiteral("update norva_mat.processo_compra\n"
                       "   set descricao = :descricao, sequencial_local_entrega = :sequencial_local_entrega,\n"
                       "       pos_for1 = :pos_for1, pos_for2 = :pos_for2, pos_for3 = :pos_for3,\n"
                       "       pos_for4 = :pos_for4, pos_for5 = :pos_for5, redespacho = :redespacho\n"
                       " where ano_processo = :old_ano_processo\n"
                       "   and numero_processo = :old_numero_processo"),
        QStringLiteral("delete from norva_mat.processo_compra\n"
                       " where ano_processo = :old_ano_processo\n"
                       "   and numero_processo = :old_numero_processo"),
    };
}

QString empresasPermitidas()
{
    return QStringLiteral("select e.codigo_empresa,\n"
                          "       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social as razao_social,\n"
                          "       e.smtp, e.porta, e.e_mail_comprador\n"
                          "  from norva_fis.empresa e\n"
                          " where e.codigo_empresa in (select codigo_empresa from norva.empresas_permitidas)\n"
                          " order by 2");
}

QString criaCotacao()
{
    return QStringLiteral(
        "insert into norva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)\n"
        "select nextval('norva_mat.sq_cotacao_compra'), :ano_processo, :numero_processo\n"
        " where not exists (select 1 from norva_mat.cotacao_compra\n"
        "                    where ano_processo = :ano_processo and numero_processo = :numero_processo)");
}

QStringList apagaCotacao()
{
    const QString daCotacao =
        QStringLiteral("(select id_cotacao_compra from norva_mat.cotacao_compra\n"
                       "  where ano_processo = :ano_processo and numero_processo = :numero_processo)");
    return {
        "delete from norva_mat.hist_alt_cotacao_compra where id_cotacao_compra in " + daCotacao,
        "delete from norva_mat.cotacao_compra_fornecedor where id_cotacao_compra in " + daCotacao,
        QStringLiteral("delete from norva_mat.cotacao_compra\n"
                       " where ano_processo = :ano_processo and numero_processo = :numero_processo"),
    };
}

} // namespace cotacao_compra_sql
