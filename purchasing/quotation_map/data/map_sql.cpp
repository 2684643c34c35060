/*
 * Builds the fixed SQL texts behind the quotation map's header, look-ups and settings. The
 * functions take no arguments, share no state and can be called in any order; each returns text
 * whose named parameters the caller must bind before opening it. Some statements find the process
 * by year and number and others by id_cotacao_compra, so the two kinds of binding are not
 * interchangeable. participante() and atualizaParticipante() form a pair: the first reads the
 * header row with its key and version, the second writes that same row back.
 */
#include "map_sql.h"

namespace quotation_map::sql {

// The currency and supplier are inner joins, so a header lacking either gives no row at all. The
// payment condition and delivery place are left joins and merely leave their descriptions NULL.
QString participante()
{
    // xmin changes with every update of the row, which is what makes row_version usable as a
    // version. A discount or surcharge type other than 'P', NULL included, shows '$'. tem_credito
    // is a count, not a flag: three credits without data_identificacao give 3. A blank
    // formato_envio reads as 'W' in tipo_envio_proposta, while CF.* still carries the stored
    // blank.
    return QStringLiteral(
        "select /*PRG# 7131*/ CF.*,\n"
        "       cast(CF.xmin as text) row_version,\n"
        "       I.descricao descricao_moeda,\n"
        "       CP.descricao descricao_condicao_pagamento,\n"
        "       coalesce(nullif(btrim(F.nome_fantasia), ''), F.razao_social) razao_social_fornecedor,\n"
        "       F.e_mail e_mail_fornecedor,\n"
        "       I.cifra cifra_moeda,\n"
        "       case when CF.tipo_desconto = 'P' then '%' else '$' end descricao_tipo_desconto,\n"
        "       case when CF.tipo_acrescimo = 'P' then '%' else '$' end descricao_tipo_acrescimo,\n"
        "       (select count(*) from norva_fin.credito_pagar CR\n"
        "         where CR.codigo_fornecedor = CF.codigo_fornecedor and CR.data_identificacao is null) tem_credito,\n"
        "       case when nullif(btrim(F.nome_vendedor), '') is null then F.fone\n"
        "            else concat(F.nome_vendedor, ' - ', F.fone) end vendedor,\n"
        "       F.nome_vendedor,\n"
        "       coalesce(nullif(btrim(CF.formato_envio), ''), 'W') tipo_envio_proposta,\n"
        "       L.descricao_local,\n"
        "       0 ordem_compra,\n"
        "       F.id_entidade\n"
        "  from norva_mat.cotacao_compra_fornecedor CF\n"
        "  join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
        "  join norva_mat.fornecedor F on F.codigo_fornecedor = CF.codigo_fornecedor\n"
        "  join norva_fin.indice I on I.codigo_indice = CF.codigo_moeda\n"
        "  left join norva_mat.condicao_pagamento_compra CP\n"
        "    on CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
        "  left join norva_mat.local_entrega L on L.sequencial_local_entrega = CF.sequencial_local_entrega\n"
        " where CF.ordem = :ordem::integer\n"
        "   and C.ano_processo = :ano_processo::integer\n"
        "   and C.numero_processo = :numero_processo::integer");
}

// Participants are added and removed by the participant routines.
tavolin::db::UpdateSql atualizaParticipante()
{
    // The key arrives through the CF.* of participante(). The descriptions joined there belong to
    // other tables and stay out of this list; tipo_envio_proposta is computed, so the stored
    // FORMATO_ENVIO is the column named here.
    return tavolin::db::TableWrite{
        .table = "norva_mat.cotacao_compra_fornecedor",
        .keyFields = {"ID_COTACAO_COMPRA_FORNECEDOR"},
        .modifyColumns = {"CODIGO_MOEDA", "TIPO_FRETE", "VALOR_FRETE", "DESCONTO", "ACRESCIMO", "TIPO_ACRESCIMO",
                          "PRAZO_ENTREGA", "VALOR_TOTAL", "ENCERRADA", "TIPO_DESCONTO", "DATA_VALIDADE", "OBSERVACAO",
                          "ENVIOU_PROPOSTA", "SEQUENCIAL_LOCAL_ENTREGA", "ID_CONDICAO_PAGAMENTO_COMPRA", "NOME_ANEXO",
                          "FORMATO_ENVIO", "OBSERVACAO_FORNECEDOR"},
        .tag = "/*PRG# 7131*/"}
        .statements();
}

QString prazosPagamento()
{
    // With a NULL codigo_fornecedor the equality is never true, so only the conditions tied to no
    // supplier are returned.
    return QStringLiteral("select /*PRG# 7131*/ id_condicao_pagamento_compra, descricao, desconto\n"
                          "  from norva_mat.condicao_pagamento_compra\n"
                          " where codigo_fornecedor is null or codigo_fornecedor = :codigo_fornecedor::integer\n"
                          " order by descricao");
}

QString totalFornecedores()
{
    // An aggregate without grouping gives exactly one row, so an unknown process yields 0 and not
    // an empty result. Headers count even when they have no item rows.
    return QStringLiteral("select /*PRG# 7131*/ count(*) total\n"
                          "  from norva_mat.cotacao_compra_fornecedor CF\n"
                          "  join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
                          " where C.ano_processo = :ano_processo::integer\n"
                          "   and C.numero_processo = :numero_processo::integer");
}

QString verificaConversao()
{
    // count(distinct) skips NULL currencies, and no participants count as 0, which gives 'N'.
    // Currencies 1, 1, 2 count as 2 and give 'S'. The materials statement tests only for 'N' and
    // converts on anything else.
    return QStringLiteral("select /*PRG# 7131*/ case when count(distinct CF.codigo_moeda) <= 1 then 'N' else 'S' end"
                          " converter\n"
                          "  from norva_mat.cotacao_compra_fornecedor CF\n"
                          " where CF.id_cotacao_compra = :id_cotacao_compra::integer");
}

QString parametros()
{
    // A NULL or blank method counts as 'E', and an unknown code falls back to plain 'dias'. A
    // company without a settings row gets no row, so these defaults do not apply to it.
    return QStringLiteral(
        "select /*PRG# 7131*/ permite_varios_vencedores, id_parametro_materiais, utiliza_processo_web,\n"
        "       url_processo_web, tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto, utiliza_normativa_brc,\n"
        "       case coalesce(nullif(btrim(metodo_calc_prazo_entrega_oc), ''), 'E')\n"
        "            when 'E' then 'dias a contar da Data Emissão da O.C.'\n"
        "            when 'A' then 'dias a contar da Data Aprovação da O.C.'\n"
        "            when 'V' then 'dias a contar da Data Envio da O.C.'\n"
        "            else 'dias' end descricao_prazo_entrega\n"
        "  from norva_mat.parametro_materiais\n"
        " where codigo_empresa = :codigo_empresa::integer");
}

QString existeOrdemCompra()
{
    return QStringLiteral("select /*PRG# 7131*/ ano_ordem_compra || '/' || numero_ordem_compra ordem_compra\n"
                          "  from norva_mat.ordem_compra\n"
                          " where ano_processo = :ano_processo::integer\n"
                          "   and numero_processo = :numero_processo::integer\n"
                          " order by numero_ordem_compra");
}

QString existeVencedor()
{
    // The answer is whether a row comes back: without a winner the result is empty, not 0. Item
    // rows reach the quotation through their participant, hence the join.
    return QStringLiteral("select /*PRG# 7131*/ 1\n"
                          "  from norva_mat.cotacao_compra_material CM\n"
                          "  join norva_mat.cotacao_compra_fornecedor CF\n"
                          "    on CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
                          " where CF.id_cotacao_compra = :id_cotacao_compra::integer\n"
                          "   and CM.vencedor = 1\n"
                          " limit 1");
}

// The buyer is the employee whose user name is the session's user; the
// buyer, the addresses and the templates may be missing.
QString dadosEmpresa()
{
    // concat_ws skips NULL parts, so an address without a number gets no trailing comma, and with
    // both blank the result is an empty string. The template table is joined three times because
    // each purpose has its own id.
    return QStringLiteral(
        "select /*PRG# 7131*/ P.link_cotacao_web,\n"
        "       EB.nome nome_comprador,\n"
        "       E.e_mail_comprador,\n"
        "       E.razao_social razao_social_empresa,\n"
        "       concat_ws(', ', nullif(btrim(E.endereco), ''), nullif(btrim(E.numero), '')) endereco_empresa,\n"
        "       E.fone fone_empresa,\n"
        "       P.id_auto_texto_cotacao,\n"
        "       AC.assunto assunto_at_cotacao, AC.mensagem mensagem_at_cotacao,\n"
        "       AO.assunto assunto_at_ordem_compra, AO.mensagem mensagem_at_ordem_compra,\n"
        "       AW.assunto assunto_at_processo_web, AW.mensagem mensagem_at_processo_web,\n"
        "       P.utiliza_processo_web\n"
        "  from norva_mat.parametro_materiais P\n"
        "  join norva_fis.empresa E on E.codigo_empresa = P.codigo_empresa\n"
        "  left join norva_rh.funcionario FU on FU.username = norva.usuario_atual()\n"
        "  left join norva_ven.entidade EB on EB.id_entidade = FU.id_entidade\n"
        "  left join norva.auto_texto AC on AC.id_auto_texto = P.id_auto_texto_cotacao\n"
        "  left join norva.auto_texto AO on AO.id_auto_texto = P.id_auto_texto_ordem_compra\n"
        "  left join norva.auto_texto AW on AW.id_auto_texto = P.id_auto_texto_processo_web\n"
        " where P.codigo_empresa = :codigo_empresa::integer");
}

QString permiteProrrogar()
{
    // The user name comes from the caller here, whereas dadosEmpresa() takes it from the database
    // session. An unmatched name gives no row.
    return QStringLiteral("select /*PRG#7131*/ PERMITE_PRORROGAR_ENTR_VENC  from norva_rh.funcionario\n"
                          " where USERNAME    = :USERNAME");
}

QString solicitanteMaterial()
{
    // Several requisitions may ask for the same material; ordering by year and then number makes
    // the earliest win, so 950 of 2023 comes before 2 of 2024. The inner join passes over
    // requisitions whose employee row is absent.
    return QStringLiteral("SELECT /*PRG#7131*/ concat(F.codigo_funcionario, ' - ', F.nome) Solicitante\n"
                          "  FROM norva_mat.solicitacao_compra S\n"
                          "  JOIN norva_rh.funcionario F ON F.codigo_funcionario = S.codigo_funcionario\n"
                          " WHERE S.ano_processo = :ano_processo::integer\n"
                          "   AND S.numero_processo = :numero_processo::integer\n"
                          "   AND S.codigo_material = :codigo_material::integer\n"
                          " ORDER BY S.ano_solicitacao, S.numero_solicitacao\n"
                          " LIMIT 1");
}

} // namespace quotation_map::sql
