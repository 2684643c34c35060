#include "price_sql.h"

#include <QStringList>

namespace quotation_map {

namespace {

// A participant's total over its items' total ("itens") and the header
// values of the row alias "p" (its columns kColunasCabecalho): freight and
// surcharge added, discount taken off; a "%" discount or surcharge is a
// percentage of the items, rounded to the cent as the server rounds it.
QString totalParticipante(const QString &itens, const QString &p)
{
    const auto parte = [&](const char *valor, const char *tipo) {
        const QString v = p + QLatin1Char('.') + QLatin1String(valor);
        return QStringLiteral("case when coalesce(") + v + QStringLiteral(", 0) = 0 then 0 when ") + p +
               QLatin1Char('.') + QLatin1String(tipo) + QStringLiteral(" = '%' then round(") + v +
               QStringLiteral(" / 100 * ") + itens + QStringLiteral(", 2) else ") + v + QStringLiteral(" end");
    };
    return itens + QStringLiteral(" + coalesce(") + p + QStringLiteral(".valor_frete, 0) + ") +
           parte("acrescimo", "tipo_acrescimo") + QStringLiteral(" - ") + parte("desconto", "tipo_desconto");
}

// The header values of a participant as parameters named with the suffix,
// in the order of kColunasCabecalho.
QString parametrosCabecalho(const QString &sufixo)
{
    return QStringLiteral(":valor_frete%1::numeric, :desconto%1::numeric, :tipo_desconto%1::text, "
                          ":acrescimo%1::numeric, :tipo_acrescimo%1::text")
        .arg(sufixo);
}

const QString kColunasCabecalho = QStringLiteral("valor_frete, desconto, tipo_desconto, acrescimo, tipo_acrescimo");

} // namespace

QString totalFornecedorSql()
{
    return QStringLiteral("select /*PRG#7131*/ ") + totalParticipante(QStringLiteral("I.itens"), QStringLiteral("P")) +
           QStringLiteral(" valor_total\n"
                          "  from (select coalesce(sum(valor_total), 0) itens\n"
                          "          from norva_mat.cotacao_compra_material\n"
                          "         where id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer) I,\n"
                          "       (select ") +
           parametrosCabecalho(QString()) + QStringLiteral(") P (") + kColunasCabecalho + QLatin1Char(')');
}

namespace sql {

// The item arithmetic of every participant of the row: item total (the
// server's rule: taxes in percent of the line for "%", as amounts
// otherwise, each part to the cent), converted total (to the cent, as the
// materials statement reads it), the lowest non-zero converted total (the
// one read before when all are zero) and each participant's distance to
// it, in percent.
QString recalculoPrecos(int participantes)
{
    QStringList linhas;
    for (int n = 1; n <= participantes; ++n)
        linhas << QStringLiteral("(%1, :quantidade_compra_%1::numeric, :valor_unitario_%1::numeric, :tipo_imposto_%1::text,"
                                 " :percentual_icms_%1::numeric, :valor_imposto_%1::numeric, :valor_icms_st_%1::numeric,"
                                 " :valor_desconto_%1::numeric, :valor_acrescimo_%1::numeric, :codigo_moeda_%1::numeric)")
                      .arg(n);
    const QString menor = QStringLiteral("coalesce(M.menor, :menor_valor::numeric)");
    return QStringLiteral(
               "with P (n, quantidade, unitario, tipo, icms, ipi, st, desconto, acrescimo, moeda) as (values\n  ") +
           linhas.join(QStringLiteral(",\n  ")) +
           QStringLiteral(
               "),\n"
               "T as (select n, norva_mat.total_item(quantidade, unitario, tipo, icms, ipi, st, desconto, acrescimo)"
               " total,\n"
               "             case :converter::text when 'N' then 1\n"
               "                  else norva_fin.valor_indice(moeda, :data_base::date) end indice\n"
               "        from P),\n"
               "C as (select n, total,\n"
               "             case :converter::text when 'N' then total else round(total * indice, 2) end convertido\n"
               "        from T),\n"
               "M as (select min(convertido) filter (where convertido <> 0) menor from C)\n"
               "select /*PRG#7131*/ C.n, C.total, C.convertido, ") +
           menor +
           QStringLiteral(" menor_valor,\n"
                          "       case when M.menor is null then :total_menor_valor::numeric\n"
                          "            else coalesce(:total_menor_valor::numeric, 0) - coalesce(:menor_valor::numeric, 0)"
                          " + M.menor end total_menor_valor,\n"
                          "       case when C.convertido = 0 then null\n"
                          "            when C.convertido = %1 then 0\n"
                          "            when C.convertido > %1 then (C.convertido - %1) * 100 / %1\n"
                          "            when C.convertido < %1 then (100 - C.convertido * 100 / %1) * (-1) end percentual\n"
                          "  from C cross join M\n"
                          " order by C.n")
               .arg(menor);
}

// Every open participant's item row of the material, in one statement, each
// only while it still has the version read (refused whole otherwise), with
// the quantity justifications of the post. The server keeps each
// participant's stored total (its items, freight, surcharge and discount as
// stored); the statement gives, per participant, the item row's new
// version, total and unit, the total over the header values on screen (for
// a header being typed in) and the header's version before the write.
QString gravacaoPrecos(const std::vector<int> &participantes)
{
    QStringList linhas;
    for (int n : participantes)
        linhas << QStringLiteral("(%1, :id_%1::integer, :versao_%1::text, :quantidade_%1::numeric,"
                                 " :quantidade_compra_%1::numeric, :valor_unitario_%1::numeric, :tipo_imposto_%1::text,"
                                 " :valor_imposto_%1::numeric, :percentual_icms_%1::numeric, :valor_total_%1::numeric,"
                                 " :prazo_entrega_%1::integer, :marca_%1::text, :valor_acrescimo_%1::numeric,"
                                 " :valor_desconto_%1::numeric, :valor_icms_st_%1::numeric, :justifica_%1::text,"
                                 " :justificativa_%1::text, ")
                          .arg(n) +
                      parametrosCabecalho(QStringLiteral("_%1").arg(n)) + QLatin1Char(')');
    const QString justificativa = QStringLiteral("case V.justifica when 'L' then null when 'G' then %1 else CM.%2 end");
    return QStringLiteral(
               "with V (n, id, versao, quantidade, quantidade_compra, valor_unitario, tipo_imposto, valor_imposto,\n"
               "        percentual_icms, valor_total, prazo_entrega, marca, valor_acrescimo, valor_desconto,\n"
               "        valor_icms_st, justifica, justificativa, ") +
           kColunasCabecalho + QStringLiteral(") as (values\n  ") + linhas.join(QStringLiteral(",\n  ")) +
           QStringLiteral(
               "),\n"
               "G as (update /*PRG#7131*/ norva_mat.cotacao_compra_material CM\n"
               "         set quantidade = V.quantidade, quantidade_compra = V.quantidade_compra,\n"
               "             valor_unitario = V.valor_unitario, codigo_unidade_medida = :codigo_unidade_medida,\n"
               "             valor_imposto = V.valor_imposto, percentual_icms = V.percentual_icms,\n"
               "             tipo_imposto = case when V.tipo_imposto = '%' then 'P' else 'V' end,\n"
               "             valor_total = V.valor_total, prazo_entrega = V.prazo_entrega, marca = V.marca,\n"
               "             valor_acrescimo = V.valor_acrescimo, valor_desconto = V.valor_desconto,\n"
               "             valor_icms_st = V.valor_icms_st,\n"
               "             justificativa_quantidade = ") +
           justificativa.arg(QStringLiteral("V.justificativa"), QStringLiteral("justificativa_quantidade")) +
           QStringLiteral(",\n             data_justificativa_qtd = ") +
           justificativa.arg(QStringLiteral("current_date"), QStringLiteral("data_justificativa_qtd")) +
           QStringLiteral(",\n             usuario_justificativa_qtd = ") +
           justificativa.arg(QStringLiteral("btrim(norva.usuario_atual())"), QStringLiteral("usuario_justificativa_qtd")) +
           QStringLiteral("\n        from V\n"
                          "       where CM.id_cotacao_compra_fornecedor = V.id\n"
                          "         and CM.codigo_material = :codigo_material::integer\n"
                          "         and cast(CM.xmin as text) = V.versao\n"
                          "      returning CM.id_cotacao_compra_fornecedor id, cast(CM.xmin as text) versao,\n"
                          "                CM.valor_total, CM.codigo_unidade_medida)\n"
                          "select V.n, G.versao, G.valor_total, G.codigo_unidade_medida, ") +
           totalParticipante(QStringLiteral("I.itens"), QStringLiteral("V")) +
           QStringLiteral(" total,\n"
                          "       (select cast(CF.xmin as text) from norva_mat.cotacao_compra_fornecedor CF\n"
                          "         where CF.id_cotacao_compra_fornecedor = V.id) versao_cabecalho\n"
                          "  from V\n"
                          "  left join G on G.id = V.id\n"
                          "  left join norva_mat.itens_participantes((select array_agg(id) from V),\n"
                          "                                          :codigo_material::integer) O\n"
                          "    on O.id_cotacao_compra_fornecedor = V.id\n"
                          " cross join lateral (select coalesce(O.itens, 0) + coalesce(G.valor_total, 0) itens) I\n"
                          " order by V.n");
}

// The participants' headers as the server keeps them after the post.
QString cabecalhosGravados()
{
    return QStringLiteral("select /*PRG#7131*/ id_cotacao_compra_fornecedor, valor_total, cast(xmin as text) versao\n"
                   "  from norva_mat.cotacao_compra_fornecedor\n"
                   " where id_cotacao_compra_fornecedor = any(cast(:ids as integer[]))");
}

// The purchase first, as every write on a quotation; a quotation with a
// winner takes no price, nor does a participant closed meanwhile.
QString travaPrecos()
{
    return QStringLiteral("select pkg_cotacao_compra.trava_precos(:id_cotacao_compra::integer, cast(:ids as integer[]))");
}

QString unidadeConvertida()
{
    return QStringLiteral("select /*PRG#7131*/ * from norva_mat.v_conversao_unidade\n"
                          " where codigo_material = :codigo_material::integer\n"
                          "   and unidade_medida_conversao = :unidade_medida");
}

QString quantidadeSolicitada()
{
    return QStringLiteral(
    "SELECT /*PRG#7131*/ ROUND(CASE NORVA_MAT.F_Fator_Conversao_Compra(:codigo_material, :unidade_medida)\n"
    "                    WHEN 1 THEN :quantidade::numeric\n"
    "                    ELSE :quantidade::numeric * NORVA_MAT.F_Fator_Conversao_Compra(:codigo_material,"
    " :unidade_medida) END, 2)\n"
    "       = ROUND(:quantidade_solicitacao::numeric, 2) igual");
}

QString precoDeContrato()
{
    return QStringLiteral(
    "select /*PRG#7131*/ 1\n"
    "  from norva_mat.cotacao_compra_material M\n"
    "  join norva_mat.cotacao_compra_fornecedor F on F.id_cotacao_compra_fornecedor = M.id_cotacao_compra_fornecedor\n"
    "  join norva_mat.contrato_fornecedor_item C on C.id_contrato_fornecedor_item = M.id_contrato_fornecedor_item\n"
    "  join norva_mat.contrato_fornecedor CF on CF.id_contrato_fornecedor = C.id_contrato_fornecedor\n"
    " where CF.codigo_empresa = :codigo_empresa::integer\n"
    "   and M.codigo_material = :codigo_material::integer\n"
    "   and F.codigo_fornecedor = :codigo_fornecedor::integer\n"
    " limit 1");
}

} // namespace sql

} // namespace quotation_map
