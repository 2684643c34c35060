/*
 * Holds the SQL with which the purchase-process list reads, saves and starts a process; nothing is
 * run here, the functions just hand back statements. The list joins each process to its quotation
 * with an inner join, so a new process appears only after criaCotacao's statement has given it
 * one, and idCotacao's statement then reads the number it got. The list also depends on rows in
 * norva.clausula_in, which have to be filled with the wanted situations before the query opens.
 */
#include "U_CotacaoCompra_sql.h"

#include "runtime/module_names.h"

#include <QStringList>

namespace cotacao_compra_sql {

// The inner joins drop a process that lacks its user, delivery place or quotation. If clausula_in
// has no rows under the key put in %1, the list is empty. The participants' subquery is an
// aggregate, so it gives one row even for a quotation without participants. With encerrada at 1
// for two of three participants, qtde_grid is "2/3" and the colour amarelo; three of three is
// verde; none closed, or no participants ("0/0"), is vermelho. ordem_compra is cut at 100
// characters, so its last order number may be incomplete. row_version carries the row's xmin,
// which changes with each update.
QString listaProcessos()
{
    // The situation comes from norva_mat.v_situacao_compra; a process that
    // meets none of its states is never listed.
    return QStringLiteral(
               "select x.*\n"
               "  from (select p.*,\n"
               "               cast(p.xmin as text) as row_version,\n"
               "               p.ano_processo || '-' || p.numero_processo as documento,\n"
               "               to_char(p.data_abertura, 'MM') as mes_abertura,\n"
               "               to_char(p.data_abertura, 'YYYY') as ano_abertura,\n"
               "               c.id_cotacao_compra,\n"
               "               p.ano_processo || '/' || p.numero_processo as processo_compra,\n"
               "               l.descricao_local,\n"
               "               u.username as nome_usuario,\n"
               // pkg_cotacao_compra.concatena_ordem_compra written in place: a
               // function call per row cost as much as the rest of the row.
               "               substr((select string_agg(o.ano_ordem_compra || '/' || o.numero_ordem_compra, '; '\n"
               "                                         order by o.numero_ordem_compra)\n"
               "                         from norva_mat.ordem_compra o\n"
               "                        where o.ano_processo = c.ano_processo\n"
               "                          and o.numero_processo = c.numero_processo), 1, 100) as ordem_compra,\n"
               "               s.codigo_situacao_compra,\n"
               "               s.situacao_compra,\n"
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
               "          join norva_mat.v_situacao_compra s on s.ano_processo = p.ano_processo\n"
               "                                            and s.numero_processo = p.numero_processo\n"
               "          left join lateral (select sum(cf.encerrada) as qtde_encerrada,\n"
               "                                    count(cf.id_cotacao_compra_fornecedor) as qtde_total\n"
               "                               from norva_mat.cotacao_compra_fornecedor cf\n"
               "                              where cf.id_cotacao_compra = c.id_cotacao_compra) f on true\n"
               "         where p.codigo_empresa = :codigo_empresa\n"
               "           and p.data_abertura between :data_inicial and :data_final) x\n"
               " where x.codigo_situacao_compra in (select numero from norva.clausula_in where chave = %1)\n"
               " order by x.id_cotacao_compra desc\n")
        .arg(tavolin::runtime::kInSituacoesCompra);
}

// The process is opened by the session's user; REDESPACHO takes the table's
// default until it is changed.
tavolin::db::UpdateSql atualizaProcessos()
{
    // The key, opening date, situation, user and company are written on insert only; a change to
    // them in an existing row is not saved. CODIGO_USUARIO gets the server expression
    // norva.usuario_atual() as its value. Deleting goes through a server routine instead of a
    // plain delete on the table.
    return tavolin::db::TableWrite{.table = "norva_mat.processo_compra",
                                   .keyFields = {"ANO_PROCESSO", "NUMERO_PROCESSO"},
                                   .insertColumns = {"ANO_PROCESSO", "NUMERO_PROCESSO", "DATA_ABERTURA",
                                                     "DATA_ENCERRAMENTO", "DESCRICAO", "SITUACAO", "CODIGO_USUARIO",
                                                     "CODIGO_EMPRESA", "SEQUENCIAL_LOCAL_ENTREGA", "POS_FOR1",
                                                     "POS_FOR2", "POS_FOR3", "POS_FOR4", "POS_FOR5"},
                                   .modifyColumns = {"DESCRICAO", "SEQUENCIAL_LOCAL_ENTREGA", "POS_FOR1", "POS_FOR2",
                                                     "POS_FOR3", "POS_FOR4", "POS_FOR5", "REDESPACHO"},
                                   .deleteRoutine = "norva_mat.exclui_processo_compra",
                                   .values = {{"CODIGO_USUARIO", "norva.usuario_atual()"}}}
        .statements();
}

// The label pads the code to two digits, so company 7 reads "( 07) name"; to_char keeps the blank
// before the digits for a sign. "order by 2" sorts by that label, and the padding makes 2 come
// before 10. Putting another column second would change the sorting.
QString empresasPermitidas()
{
    return QStringLiteral("select e.codigo_empresa,\n"
                          "       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social as razao_social,\n"
                          "       e.smtp, e.porta, e.e_mail_comprador\n"
                          "  from norva_fis.empresa e\n"
                          " where e.codigo_empresa in (select codigo_empresa from norva.empresas_permitidas)\n"
                          " order by 2");
}

// Running it again for the same process inserts nothing, because the select then yields no row;
// the sequence is not advanced in that case either.
QString criaCotacao()
{
    return QStringLiteral(
        "insert into norva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)\n"
        "select nextval('norva_mat.sq_cotacao_compra'), :ano_processo, :numero_processo\n"
        " where not exists (select 1 from norva_mat.cotacao_compra\n"
        "                    where ano_processo = :ano_processo and numero_processo = :numero_processo)");
}

// Gives no row while the process has no quotation, so criaCotacao's statement has to run first for
// a new process.
QString idCotacao()
{
    return QStringLiteral("select id_cotacao_compra from norva_mat.cotacao_compra\n"
                          " where ano_processo    = :ano_processo \n"
                          "   and numero_processo = :numero_processo ");
}

// The default is whichever place has Local_Default = 1; with none marked the result is empty, and
// the statement neither orders nor limits the rows if several are.
QString localEntregaPadrao()
{
    return QStringLiteral("SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM NORVA_MAT.Local_Entrega\n"
                          "WHERE  Local_Default=1");
}

// Only the columns named here can be read from the result; the tolerance fields
// PurchaseClosingData looks up are not among them. A company without a parameter row gives an
// empty result.
QString parametros()
{
    return QStringLiteral("select permite_varios_vencedores, id_parametro_materiais, utiliza_processo_web,\n"
                          "       url_processo_web, url_criptografia_cotacao, utiliza_normativa_brc\n"
                          "  from norva_mat.parametro_materiais\n"
                          " where codigo_empresa = :CODIGO_EMPRESA");
}

} // namespace cotacao_compra_sql
