#include "materials_statement.h"

namespace quotation_map {

namespace {

// Every participant field, in the order of In. A participant's item row
// carries its value in its own column; in the columns of the other
// participants the row counts as the default (NULL or 0).
struct ParticipantField {
    const char *name;
    const char *value; // over CM and the participant P, of the type the grids show
    bool zeroElsewhere;
};

// The total in the national currency at the process's opening date, when
// the participants quote in more than one currency.
const char *const kConvertedTotal =
    "case :converter::text when 'N' then CM.valor_total else round(CM.valor_total * P.fator, 2) end";

const ParticipantField kFields[] = {
    {"unidade_compra", "CM.codigo_unidade_medida::text", false},
    {"quantidade", "CM.quantidade", true},
    {"quantidade_compra", "CM.quantidade_compra", true},
    {"valor_unitario", "CM.valor_unitario", true},
    {"tipo_imposto", "case when CM.tipo_imposto = 'P' then '%' else '$' end", false},
    {"valor_imposto", "CM.valor_imposto", true},
    {"percentual_icms", "CM.percentual_icms", true},
    {"valor_acrescimo", "CM.valor_acrescimo", true},
    {"valor_desconto", "CM.valor_desconto", true},
    {"valor_icms_st", "CM.valor_icms_st", true},
    {"valor_total", "CM.valor_total", true},
    {"valor_total_convertido", kConvertedTotal, true},
    {"vencedor", "CM.vencedor", true},
    // An empty ENCERRADA is an open participant; NULL is left to say that the
    // participant has no item row for the material.
    {"encerrada", "coalesce(P.encerrada, 0)", false},
    {"prazo_entrega", "CM.prazo_entrega", true},
    {"marca", "CM.marca::text", false},
    // The item row's version: the price post writes it only while no one
    // else changed it since it was read.
    {"row_version", "cast(CM.xmin as text)", false},
};

// The participant fields of the outer select, in their order, with the
// percentage after the converted total.
const char *const kGroupedFields[] = {"unidade_compra",  "quantidade",      "quantidade_compra",
                                      "valor_unitario",  "tipo_imposto",    "valor_imposto",
                                      "percentual_icms", "valor_acrescimo", "valor_desconto",
                                      "valor_icms_st",   "valor_total",     "valor_total_convertido",
                                      "encerrada",       "prazo_entrega",   "marca",
                                      "vencedor",        "row_version"};
constexpr int kBeforePercentage = 12;

QString suffixed(const char *name, int n)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(n);
}

// The participants of the quotation (those that meet the condition) with
// their currency factor, read once per participant (the derived table is
// kept apart by its OFFSET), not once per item row; joined to their item
// rows CM.
QString itemRowsOfParticipants(const QString &condition = QString())
{
    return QStringLiteral(
               "norva_mat.cotacao_compra_material CM\n"
               "  join (select CF.id_cotacao_compra_fornecedor, CF.ordem, CF.encerrada,\n"
               "               case :converter::text when 'N' then 1\n"
               "               else norva_fin.valor_indice(CF.codigo_moeda, :data_base::date) end fator\n"
               "          from norva_mat.cotacao_compra_fornecedor CF\n"
               "          join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
               "         where C.ano_processo = :ano_processo::integer\n"
               "           and C.numero_processo = :numero_processo::integer") +
           condition +
           QStringLiteral("\n        offset 0) P on P.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor");
}

// In: the item rows of participant N, one per material. Kept apart by its
// OFFSET, so that each participant's rows are read and hashed once and the
// statement is planned as one join per participant.
QString participantItemRows(int n)
{
    QStringList columns{QStringLiteral("CM.codigo_material")};
    for (const ParticipantField &f : kFields)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(f.value), QLatin1String(f.name));
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral("\n  from ") +
           itemRowsOfParticipants(QStringLiteral(" and CF.ordem = %1").arg(n)) + QStringLiteral("\noffset 0");
}

// Participant N's value of a field: the one of its item row for the
// material. Where it has none, or none of that value, the fields that count
// as 0 elsewhere are 0 as soon as another participant has an item row for
// the material (W.linhas counts them all). No stored value is below 0, so
// the value itself wins over that 0 wherever it is set.
QString participantValue(const ParticipantField &f, int n)
{
    const QString own = QStringLiteral("I%1.%2").arg(n).arg(QLatin1String(f.name));
    if (!f.zeroElsewhere)
        return own + QLatin1Char(' ') + suffixed(f.name, n);
    return QStringLiteral("coalesce(%1, case when W.linhas > 1 or I%2.codigo_material is null and W.linhas = 1"
                          " then 0 end) %3")
        .arg(own)
        .arg(n)
        .arg(suffixed(f.name, n));
}

// L: per material of the quotation, its number of item rows, the column of
// its winner (with several winners the highest) and its lowest non-zero
// converted total, over the participants' columns 1 .. N. Read apart from
// the participants' columns so that the sums over all rows are taken over
// narrow rows.
QString winnersAndLowest(int participants)
{
    const QString total = QLatin1String(kConvertedTotal);
    return QStringLiteral("select CM.codigo_material, count(*) linhas,\n"
                          "       MAX(P.ordem) filter (where CM.vencedor = 1 and P.ordem <= %1) vencedor,\n"
                          "       MIN(%2) filter (where %2 <> 0 and P.ordem <= %1) menor_valor\n"
                          "  from ")
               .arg(participants)
               .arg(total) +
           itemRowsOfParticipants() + QStringLiteral("\n group by CM.codigo_material");
}

// X: one row per requisition of the process, with the unit the material is
// quoted in and the requested quantity in it. The unit and its factor are
// worked out once per requisition (the OFFSET keeps the factor from being
// worked out again wherever it is read).
QString requisitionRows()
{
    return QStringLiteral(
        "select U.codigo_material, U.nome_material, U.quantidade_solicitacao, U.codigo_unidade_medida,\n"
        "       U.id_tipo_material_brc, U.desc_tipo_material_brc,\n"
        "       case when U.fator = 1 then U.quantidade_solicitacao\n"
        "            else U.quantidade_solicitacao / U.fator end qtde_convertida_solicitacao,\n"
        "       U.ano_solicitacao, U.numero_solicitacao, U.marca_solicitacao\n"
        "  from (select R.*, norva_mat.f_fator_conversao_compra(R.codigo_material, R.codigo_unidade_medida) fator\n"
        "          from (select S.codigo_material, substr(M.nome, 1, 250) nome_material,\n"
        "                       S.quantidade quantidade_solicitacao,\n"
        "                       pkg_cotacao_compra_material.retorna_unidade_cotacao(C.id_cotacao_compra,\n"
        "                         S.codigo_material, MAX(S.codigo_unidade_medida)) codigo_unidade_medida,\n"
        "                       M.id_tipo_material_brc, B.descricao desc_tipo_material_brc,\n"
        "                       S.ano_solicitacao, S.numero_solicitacao, S.marca marca_solicitacao\n"
        "                  from norva_mat.solicitacao_compra S\n"
        "                  join norva_mat.cotacao_compra C\n"
        "                    on C.ano_processo = S.ano_processo and C.numero_processo = S.numero_processo\n"
        "                  join norva_mat.material M on M.codigo_material = S.codigo_material\n"
        "                  left join norva_mat.brc_tipo_material B on B.id_tipo_material_brc = M.id_tipo_material_brc\n"
        "                 where C.ano_processo = :ano_processo::integer\n"
        "                   and C.numero_processo = :numero_processo::integer\n"
        "                 group by S.codigo_material, substr(M.nome, 1, 250), S.quantidade, S.ano_solicitacao,\n"
        "                          S.numero_solicitacao, S.marca, M.codigo_unidade_medida, C.id_cotacao_compra,\n"
        "                          M.id_tipo_material_brc, B.descricao) R\n"
        "        offset 0) U");
}

// UC: the latest invoice holding each material of the process (the highest
// number among those of the latest entry date), kept when its supplier takes
// part in the quotation. One row per material: an invoice with two items of
// the material gives the higher unit value, and the requested quantities
// beside it are not counted twice.
QString lastPurchases()
{
    return QStringLiteral(
        "select L.data_entrada, L.sequencial_nota_entrada, F.razao_social, L.valor_ultima_compra, L.codigo_material\n"
        "  from (select distinct on (I.codigo_material)\n"
        "               N.data_entrada, N.sequencial_nota_entrada, N.codigo_fornecedor, I.codigo_material,\n"
        "               (I.valor_total / case when I.quantidade = 0 then 1 else I.quantidade end) valor_ultima_compra\n"
        "          from norva_mat.item_entrada I\n"
        "          join norva_mat.nota_entrada N on N.sequencial_nota_entrada = I.sequencial_nota_entrada\n"
        "         where I.codigo_material in (select R.codigo_material from norva_mat.solicitacao_compra R\n"
        "                                      where R.ano_processo = :ano_processo::integer\n"
        "                                        and R.numero_processo = :numero_processo::integer)\n"
        "         order by I.codigo_material, N.data_entrada desc, N.sequencial_nota_entrada desc,\n"
        "                  valor_ultima_compra desc) L\n"
        "  join norva_mat.fornecedor F on F.codigo_fornecedor = L.codigo_fornecedor\n"
        " where exists (select 1\n"
        "                 from norva_mat.cotacao_compra_fornecedor PF\n"
        "                 join norva_mat.cotacao_compra PC on PC.id_cotacao_compra = PF.id_cotacao_compra\n"
        "                 join norva_mat.cotacao_compra_material PM\n"
        "                   on PM.id_cotacao_compra_fornecedor = PF.id_cotacao_compra_fornecedor\n"
        "                where PF.codigo_fornecedor = L.codigo_fornecedor\n"
        "                  and PM.codigo_material = L.codigo_material\n"
        "                  and PC.ano_processo = :ano_processo::integer\n"
        "                  and PC.numero_processo = :numero_processo::integer)");
}

// How far the participant's converted total lies above the row's lowest
// value, in percent; NULL when it did not price the row.
QString percentage(int n)
{
    const QString t = QStringLiteral("M.valor_total_convertido_%1").arg(n);
    const QString m = QStringLiteral("M.menor_valor");
    return QStringLiteral("case when %1 = 0 then null when %1 = %2 then 0"
                          " when %1 > %2 then (%1 - %2) * 100 / %2"
                          " when %1 < %2 then (100 - %1 * 100 / %2) * (-1) else 0 end percentual_menor_valor_%3")
        .arg(t, m)
        .arg(n);
}

// G: one row per material of the process with what does not depend on the
// participants: the requisitions summed up and the last purchase.
QString materialRows()
{
    return QStringLiteral(
               "select X.codigo_material, X.nome_material,\n"
               "       SUM(X.quantidade_solicitacao) quantidade_solicitacao,\n"
               "       SUM(X.qtde_convertida_solicitacao) qtde_convertida_solicitacao,\n"
               "       MAX(X.marca_solicitacao) marca_solicitacao,\n"
               "       X.codigo_unidade_medida, X.id_tipo_material_brc, X.desc_tipo_material_brc,\n"
               "       MAX(UC.razao_social) fornecedor_ultima_compra,\n"
               "       MAX(UC.valor_ultima_compra) valor_ultima_compra,\n"
               "       MAX(UC.data_entrada) data_ultima_compra\n"
               "  from (") +
           requisitionRows() + QStringLiteral(") X\n  left join (") + lastPurchases() +
           QStringLiteral(") UC on UC.codigo_material = X.codigo_material\n"
                          " group by X.codigo_material, X.nome_material, X.codigo_unidade_medida,\n"
                          "          X.id_tipo_material_brc, X.desc_tipo_material_brc");
}

// W: G with each row's winner and lowest value, and the sums over all rows.
QString summedRows(int participants)
{
    QString rows = QStringLiteral("select G.*, 0 vencedor, 0 menor_valor\n  from (") + materialRows() +
                   QStringLiteral(") G");
    if (participants > 0)
        rows = QStringLiteral("select G.*, L.linhas, coalesce(L.vencedor, 0) vencedor,\n"
                              "       coalesce(L.menor_valor, 0) menor_valor\n"
                              "  from (") +
               materialRows() + QStringLiteral(") G\n  left join (") + winnersAndLowest(participants) +
               QStringLiteral(") L on L.codigo_material = G.codigo_material");
    return QStringLiteral(
               "select R.*, SUM(R.menor_valor) over () total_menor_valor,\n"
               "       SUM(case when R.id_tipo_material_brc is null then 0 else 1 end) over () itens_brc_rastreado\n"
               "  from (") +
           rows + QStringLiteral(") R");
}

// M: W with every participant's values beside each row, worked out once
// (the OFFSET keeps them from being repeated in the percentages that read
// them).
QString participantRows(int participants)
{
    QStringList columns{QStringLiteral("W.*")};
    QString joins;
    for (int n = 1; n <= participants; ++n) {
        for (const ParticipantField &f : kFields)
            columns << participantValue(f, n);
        joins += QStringLiteral("\n  left join (") + participantItemRows(n) +
                 QStringLiteral(") I%1 on I%1.codigo_material = W.codigo_material").arg(n);
    }
    return QStringLiteral("select ") + columns.join(QStringLiteral(",\n       ")) + QStringLiteral("\n  from (") +
           summedRows(participants) + QStringLiteral(") W") + joins + QStringLiteral("\noffset 0");
}

} // namespace

QString materialsStatement(int participants)
{
    QStringList columns;
    for (const char *f : {"codigo_material", "nome_material", "quantidade_solicitacao", "qtde_convertida_solicitacao",
                          "marca_solicitacao", "codigo_unidade_medida", "id_tipo_material_brc",
                          "desc_tipo_material_brc", "fornecedor_ultima_compra", "valor_ultima_compra",
                          "data_ultima_compra", "vencedor", "menor_valor", "total_menor_valor", "itens_brc_rastreado"})
        columns << QStringLiteral("M.") + QLatin1String(f);
    // Holds no value: the materials grid shows each row's details button in it.
    columns << QStringLiteral("null::text detalhes");
    for (int n = 1; n <= participants; ++n) {
        for (int i = 0; i < kBeforePercentage; ++i)
            columns << QStringLiteral("M.") + suffixed(kGroupedFields[i], n);
        columns << percentage(n);
        for (int i = kBeforePercentage; i < int(std::size(kGroupedFields)); ++i)
            columns << QStringLiteral("M.") + suffixed(kGroupedFields[i], n);
    }
    return QStringLiteral("select /*PRG# 7131*/ ") + columns.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  from (") + participantRows(participants) +
           QStringLiteral(") M\n order by M.nome_material");
}

QStringList priceFields(int n)
{
    QStringList fields;
    for (const char *f :
         {"quantidade_compra", "unidade_compra", "valor_unitario", "valor_imposto", "percentual_icms", "tipo_imposto",
          "marca", "prazo_entrega", "valor_acrescimo", "valor_desconto", "valor_icms_st"})
        fields << suffixed(f, n).toUpper();
    return fields;
}

} // namespace quotation_map
