#include "purchasing/order_sending/order_document_sql.h"

namespace order_document_sql {

QString relatorio()
{
    // Amounts stay numeric to the end; tax amounts are rounded per item as
    // the order's totals were. Quantities lose their trailing zeros so that
    // the document shows them as typed. The delivery days and date come
    // apart as well, for the document to word them in its language; the
    // country is the company's own, else the installation's.
    return QStringLiteral(
        "select x.*,\n"
        "       trunc(sum(x.total_item_linha) over o, 2) as total_item,\n"
        "       trunc(sum(x.total_item_linha) over o, 2) as total_geral,\n"
        "       sum(x.icms_linha) over o as total_icms,\n"
        "       sum(round(x.valor_icms_st, 2)) over o as total_st,\n"
        "       sum(x.total_item_linha + x.valor_ipi + round(x.icms_linha, 2)) over o as total_item_imposto,\n"
        "       sum(x.valor) over o as total_item_imposto_st,\n"
        "       trunc(sum(x.total_item_linha) over o, 2) + x.total_ipi + sum(round(x.valor_icms_st, 2)) over o\n"
        "         + x.frete - x.valor_desconto + x.valor_acrescimo + sum(x.icms_linha) over o as valor_total_ordem\n"
        "  from (select oc.ano_ordem_compra || '/' || oc.numero_ordem_compra as ordem_compra,\n"
        "               oc.ano_ordem_compra, oc.numero_ordem_compra, oc.sequencial_ordem_compra,\n"
        "               oc.ano_processo || '/' || oc.numero_processo as processo,\n"
        "               oc.ano_processo, oc.numero_processo, oc.data_emissao, oc.frete, oc.acrescimos,\n"
        "               oc.desconto, oc.valor_acrescimos as valor_acrescimo, oc.valor_descontos as valor_desconto,\n"
        "               oc.ipi, oc.ipi as total_ipi, oc.codigo_empresa, oc.enviada, oc.observacao,\n"
        "               oc.data_aprovado, oc.valor_total as valor_ordem, oc.codigo_fornecedor,\n"
        "               substr(coalesce(norva_mat.f_condicao_pagamento(oc.ano_ordem_compra, oc.numero_ordem_compra),\n"
        "                               cp.descricao), 1, 400) as condicao_pagamento,\n"
        "               case oc.tipo_frete when 'C' then 'CIF' when 'F' then 'FOB' when 'R' then 'A Retirar' end\n"
        "                 as tipo_frete,\n"
        "               ind.cifra as cifra_moeda, ind.descricao as descricao_moeda,\n"
        "               ecri.nome as fantasia,\n"
        "               coalesce(\n"
        "                 (select string_agg(concat(fw.nome, ' (', hw.usuario, ') - ',\n"
        "                                           to_char(oc.data_aprovado, 'dd/mm/yyyy hh24:mi')),\n"
        "                                    ', ' order by hw.data_hora, hw.id_historico_workflow)\n"
        "                    from norva_ger.historico_workflow hw\n"
        "                    left join norva_rh.funcionario fw on fw.codigo_funcionario = hw.codigo_funcionario\n"
        "                   where hw.id_tabela_base = 2 and hw.resposta = 'A'\n"
        "                     and hw.chave = oc.sequencial_ordem_compra),\n"
        "                 (select coalesce(fa.nome, ap.usuario)\n"
        "                    from norva_mat.aprovacao_ordem_compra ap\n"
        "                    left join norva_rh.funcionario fa on fa.codigo_funcionario = ap.codigo_funcionario\n"
        "                   where ap.sequencial_ordem_compra = oc.sequencial_ordem_compra\n"
        "                   order by ap.data_hora desc, ap.id_aprovacao_ordem_compra desc\n"
        "                   limit 1)) as usuario_aprovacao,\n"
        "               pm.imprime_prazo_pgto_oc,\n"
        "               oc.previsao_entrega -\n"
        "                 case when pm.metodo_calc_prazo_entrega_oc = 'A' and oc.aprovado = 'S'\n"
        "                           and oc.data_aprovado is not null then oc.data_aprovado::date\n"
        "                      when pm.metodo_calc_prazo_entrega_oc = 'V' then current_date\n"
        "                      else oc.data_emissao end as dias_previsao,\n"
        "               oc.previsao_entrega as data_previsao,\n"
        "               le.descricao_local, le.endereco as endereco_entrega, le.bairro as bairro_entrega,\n"
        "               le.cep as cep_entrega, cle.nome as cidade_entrega, cle.uf as uf_entrega,\n"
        "               f.codigo_fornecedor || ' - ' || f.razao_social as fornecedor,\n"
        "               f.razao_social as razao_social_fornecedor,\n"
        "               concat_ws(', ', f.endereco, f.numero) as for_endereco,\n"
        "               f.fone as for_fone, f.fax as for_fax, f.e_mail as e_mail_fornecedor,\n"
        "               translate(f.cgc, './-', '') as for_cgc,\n"
        "               translate(f.inscricao_estadual, './-', '') as for_inscricao_estadual,\n"
        "               f.cidade as for_cidade, f.cep as for_cep, f.nome_vendedor,\n"
        "               e.razao_social as empresa, e.fantasia as emp_fantasia,\n"
        "               concat_ws(', ', e.endereco, e.numero) as emp_endereco,\n"
        "               concat(e.cep, ' ', ce.nome, ' - ', ce.uf) as emp_municipio,\n"
        "               concat(e.fone, '  /  ', e.fax) as emp_fone_fax,\n"
        "               e.cgc as emp_cnpj, translate(e.inscricao_estadual, './-', '') as emp_ie,\n"
        "               coalesce(e.codigo_pais, cfg.codigo_pais_empresa) as codigo_pais_empresa,\n"
        "               concat(ce.nome, '/', ce.uf) as local_pagamento,\n"
        "               ic.codigo_material,\n"
        "               norva_mat.nome_material(ic.codigo_material, oc.codigo_fornecedor) as material,\n"
        "               ic.marca, ic.codigo_unidade_medida as unidade_medida,\n"
        "               trim_scale(ic.quantidade) as quantidade, ic.valor_unitario, ic.percentual_icms,\n"
        "               ic.percentual_ipi, ic.valor_icms_st, ic.valor_total as total_item_linha,\n"
        "               ic.quantidade * ic.valor_unitario * ic.percentual_icms / 100 as icms_linha,\n"
        "               round(ic.quantidade * ic.valor_unitario * ic.percentual_ipi / 100, 2) as valor_ipi,\n"
        "               ic.valor_total + round(ic.quantidade * ic.valor_unitario * ic.percentual_icms / 100, 2)\n"
        "                 + round(ic.quantidade * ic.valor_unitario * ic.percentual_ipi / 100, 2)\n"
        "                 + coalesce(ic.valor_icms_st, 0) as valor\n"
        "          from norva_mat.ordem_compra oc\n"
        "          join norva_mat.item_compra ic\n"
        "            on ic.ano_ordem_compra = oc.ano_ordem_compra and ic.numero_ordem_compra = oc.numero_ordem_compra\n"
        "          join norva_mat.fornecedor f on f.codigo_fornecedor = oc.codigo_fornecedor\n"
        "          join norva_fis.empresa e on e.codigo_empresa = oc.codigo_empresa\n"
        "          join norva_mat.local_entrega le on le.sequencial_local_entrega = oc.sequencial_local_entrega\n"
        "          join norva_fin.indice ind on ind.codigo_indice = oc.codigo_indice\n"
        "          join norva_mat.cotacao_compra cc\n"
        "            on cc.ano_processo = oc.ano_processo and cc.numero_processo = oc.numero_processo\n"
        "          join norva_mat.cotacao_compra_fornecedor cf\n"
        "            on cf.id_cotacao_compra = cc.id_cotacao_compra and cf.codigo_fornecedor = oc.codigo_fornecedor\n"
        "          left join norva_fin.cidade cle on cle.id_cidade = le.codigo_cidade\n"
        "          left join norva_fin.cidade ce on ce.id_cidade = e.codigo_cidade\n"
        "          left join norva.config_norva cfg on true\n"
        "          left join norva_mat.parametro_materiais pm on pm.codigo_empresa = oc.codigo_empresa\n"
        "          left join norva_rh.funcionario fcri on btrim(fcri.username) = btrim(oc.usuario_criacao)\n"
        "          left join norva_ven.entidade ecri on ecri.id_entidade = fcri.id_entidade\n"
        "          left join norva_mat.condicao_pagamento_compra cp\n"
        "            on cp.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra\n"
        "         where ic.aprovado = 1\n"
        "           and oc.ano_ordem_compra = :ano\n"
        "           and oc.numero_ordem_compra in (select numero from norva.clausula_in where chave = :chave)\n"
        "           and CAST(:numero AS integer) in (0, oc.numero_ordem_compra)) x\n"
        "window o as (partition by x.ano_ordem_compra, x.numero_ordem_compra)\n"
        " order by x.ano_ordem_compra, x.numero_ordem_compra, x.codigo_material");
}

QString solicitacao()
{
    // The account of the material's group stands in for the commitment of a
    // stock item under a unified chart of accounts; with per-company group
    // accounts, the requisition's company's or else its head office's.
    return QStringLiteral(
        "select ic.ano_ordem_compra, ic.numero_ordem_compra, ic.codigo_material,\n"
        "       s.ano_solicitacao || ' / ' || s.numero_solicitacao as solicitacao,\n"
        "       trim_scale(s.quantidade) as quantidade,\n"
        "       concat(ob.codigo_objeto_custo, ' - ', ob.descricao) as objeto,\n"
        "       case when cfg.plano_contas_unificado = 1 and s.tipo = 1 then\n"
        "              (select concat(ct.conta, ' - ', ct.descricao) from norva_fis.conta_contabil ct\n"
        "                where ct.codigo_conta_contabil =\n"
        "                      case when cfg.utiliza_grupo_contas = 1 then\n"
        "                             coalesce((select gc.conta_estoque from norva_mat.grupo_conta_contabil gc\n"
        "                                        where (gc.codigo_familia, gc.codigo_grupo)\n"
        "                                              = (m.codigo_familia, m.codigo_grupo)\n"
        "                                          and gc.codigo_empresa = s.codigo_empresa),\n"
        "                                      (select gc.conta_estoque from norva_mat.grupo_conta_contabil gc\n"
        "                                         join norva_fis.filial fl\n"
        "                                           on fl.codigo_empresa = gc.codigo_empresa\n"
        "                                        where (gc.codigo_familia, gc.codigo_grupo)\n"
        "                                              = (m.codigo_familia, m.codigo_grupo)\n"
        "                                          and fl.codigo_empresa_filial = s.codigo_empresa\n"
        "                                        limit 1))\n"
        "                           else g.conta_contabil end)\n"
        "            else (select concat(ep.codigo_empenho, ' - ', ep.descricao) from norva_ger.empenho ep\n"
        "                   where ep.codigo_empenho = s.codigo_empenho) end as empenho,\n"
        "       s.observacao, fs.nome as nome_solicitante, s.autorizante, s.codigo_usuario,\n"
        "       case when s.autorizante is distinct from s.codigo_usuario then s.autorizante end\n"
        "         as aprov_eletronicamente_por\n"
        "  from norva_mat.item_compra ic\n"
        "  join norva_mat.solicitacao_compra s on s.id_item_compra = ic.id_item_compra\n"
        "  join norva_mat.material m on m.codigo_material = s.codigo_material\n"
        "  join norva_mat.grupo g on (g.codigo_familia, g.codigo_grupo) = (m.codigo_familia, m.codigo_grupo)\n"
        "  left join norva_ger.objeto_custo ob on ob.codigo_objeto_custo = s.codigo_objeto_custo\n"
        "  left join norva_rh.funcionario fs on fs.codigo_funcionario = s.codigo_funcionario\n"
        "  cross join (select max(plano_contas_unificado) as plano_contas_unificado,\n"
        "                     max(utiliza_grupo_contas) as utiliza_grupo_contas from norva.config_norva) cfg\n"
        " where ic.ano_ordem_compra = :ano\n"
        "   and ic.numero_ordem_compra in (select numero from norva.clausula_in where chave = :chave)\n"
        "   and CAST(:numero AS integer) in (0, ic.numero_ordem_compra)\n"
        " order by ic.numero_ordem_compra, ic.codigo_material, s.ano_solicitacao, s.numero_solicitacao");
}

QString pagamentoCompra()
{
    return QStringLiteral(
        "select fp.dias, pc.data_vencimento, pc.valor_parcela\n"
        "  from norva_mat.pagamento_compra pc\n"
        "  join norva_mat.forma_pagamento fp on fp.codigo_forma_pagamento = pc.codigo_forma_pagamento\n"
        " where pc.ano_processo = :ano_processo and pc.numero_processo = :numero_processo\n"
        "   and pc.codigo_fornecedor = :codigo_fornecedor\n"
        " order by fp.dias, pc.data_vencimento");
}

QString condicaoF()
{
    return QStringLiteral(
        "select distinct c.codigo_condicoes_compra,\n"
        "       substr(c.codigo_condicoes_compra || ' - ' || c.descricao, 1, 255) as condicao\n"
        "  from norva_mat.condicoes_compra c\n"
        "  join norva_mat.alcada a\n"
        "    on a.codigo_empresa = c.codigo_empresa and a.codigo_condicoes_compra = c.codigo_condicoes_compra\n"
        " where c.codigo_empresa = :codigo_empresa and a.imprime = 1\n"
        " order by c.codigo_condicoes_compra");
}

QString condicaoFE()
{
    return QStringLiteral(
        "select distinct c.codigo_condicoes_compra,\n"
        "       substr(c.codigo_condicoes_compra || ' - ' || c.descricao, 1, 255) as condicao\n"
        "  from norva_mat.alcada_especial ae\n"
        "  join norva_mat.condicoes_compra c on c.codigo_condicoes_compra = ae.codigo_condicoes_compra\n"
        " where ae.codigo_empresa = :codigo_empresa and ae.imprime_condicoes = 1\n"
        "   and (ae.codigo_familia, ae.codigo_grupo) in\n"
        "       (select m.codigo_familia, m.codigo_grupo\n"
        "          from norva_mat.item_compra ic\n"
        "          join norva_mat.material m on m.codigo_material = ic.codigo_material\n"
        "         where ic.ano_ordem_compra = :ano and ic.numero_ordem_compra = :numero)\n"
        " order by c.codigo_condicoes_compra");
}

} // namespace order_document_sql
