#include "U_CotacaoCompra_sql.h"

#include <QStringList>

namespace cotacao_compra_sql {

QString listaProcessos()
{
    // Situations from 9 down to 1; the first that holds wins. A process that
    // meets none is never listed.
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
        "               substr(pkg_cotacao_compra.concatena_ordem_compra(c.ano_processo, c.numero_processo), 1, 100) as ordem_compra,\n"
        "               case\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                 and o.data_baixa is not null\n"
        "                                 and exists (select 1 from norva_mat.item_compra i\n"
        "                                              where i.ano_ordem_compra = o.ano_ordem_compra\n"
        "                                                and i.numero_ordem_compra = o.numero_ordem_compra\n"
        "                                                and i.quantidade_recebida = 0)) then 9\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo)\n"
        "                  and not exists (select 1 from norva_mat.ordem_compra o\n"
        "                                   where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                     and o.data_baixa is null\n"
        "                                     and exists (select 1 from norva_mat.item_compra i\n"
        "                                                  where i.ano_ordem_compra = o.ano_ordem_compra\n"
        "                                                    and i.numero_ordem_compra = o.numero_ordem_compra\n"
        "                                                    and i.quantidade_recebida <> i.quantidade)) then 8\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                 and o.data_baixa is null\n"
        "                                 and exists (select 1 from norva_mat.item_compra i\n"
        "                                              where i.ano_ordem_compra = o.ano_ordem_compra\n"
        "                                                and i.numero_ordem_compra = o.numero_ordem_compra\n"
        "                                                and i.quantidade_recebida < i.quantidade)\n"
        "                                 and exists (select 1 from norva_mat.ordem_compra_entregue e\n"
        "                                              where e.ano_ordem_compra = o.ano_ordem_compra\n"
        "                                                and e.numero_ordem_compra = o.numero_ordem_compra)) then 7\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                 and o.enviada = 1 and o.previsao_entrega < current_date\n"
        "                                 and not exists (select 1 from norva_mat.ordem_compra_entregue e\n"
        "                                                  where e.ano_ordem_compra = o.ano_ordem_compra\n"
        "                                                    and e.numero_ordem_compra = o.numero_ordem_compra)) then 6\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                 and o.enviada = 1 and o.previsao_entrega >= current_date\n"
        "                                 and not exists (select 1 from norva_mat.ordem_compra_entregue e\n"
        "                                                  where e.ano_ordem_compra = o.ano_ordem_compra\n"
        "                                                    and e.numero_ordem_compra = o.numero_ordem_compra)) then 5\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo)\n"
        "                  and not exists (select 1 from norva_mat.ordem_compra o\n"
        "                                   where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                     and o.aprovado is distinct from 'N') then 4\n"
        "                 when exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                 and o.aprovado = 'S' and o.enviada = 0) then 3\n"
        "                 when p.situacao = 'E'\n"
        "                  and exists (select 1 from norva_mat.ordem_compra o\n"
        "                               where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo\n"
        "                                 and o.aprovado is null) then 2\n"
        "                 when not exists (select 1 from norva_mat.ordem_compra o\n"
        "                                   where o.ano_processo = p.ano_processo and o.numero_processo = p.numero_processo)\n"
        "                   or p.situacao <> 'E' then 1\n"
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
        "          join norva_mat.cotacao_compra c on c.ano_processo = p.ano_processo and c.numero_processo = p.numero_processo\n"
        "          left join (select id_cotacao_compra,\n"
        "                            sum(encerrada) as qtde_encerrada,\n"
        "                            count(id_cotacao_compra_fornecedor) as qtde_total\n"
        "                       from norva_mat.cotacao_compra_fornecedor\n"
        "                      group by id_cotacao_compra) f on f.id_cotacao_compra = c.id_cotacao_compra\n"
        "         where p.codigo_empresa = :codigo_empresa\n"
        "           and p.data_abertura between :data_inicial and :data_final) x\n"
        " where x.codigo_situacao_compra in (select numero from norva.clausula_in where chave = 99)\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " order by x.id_cotacao_compra desc\n");
}

tavolin::db::UpdateSql atualizaProcessos()
{
    return {
        QStringLiteral("insert into norva_mat.processo_compra\n"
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
    return QStringLiteral(
        "select e.codigo_empresa,\n"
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
    const QString daCotacao = QStringLiteral(
        "(select id_cotacao_compra from norva_mat.cotacao_compra\n"
        "  where ano_processo = :ano_processo and numero_processo = :numero_processo)");
    return {
        "delete from norva_mat.hist_alt_cotacao_compra where id_cotacao_compra in " + daCotacao,
        "delete from norva_mat.cotacao_compra_fornecedor where id_cotacao_compra in " + daCotacao,
        QStringLiteral("delete from norva_mat.cotacao_compra\n"
                       " where ano_processo = :ano_processo and numero_processo = :numero_processo"),
    };
}

} // namespace cotacao_compra_sql
