#include "materials_statement.h"

namespace quotation_map {

namespace {

// Every participant field, in the order of V. A participant's item row
// carries its value in its own column; in the columns of the other
// participants the row counts as the default (NULL or 0).
struct ParticipantField {
    const char *name;
    const char *value; // over CM and the participant P
    bool zeroElsewhere;
};

const ParticipantField kFields[] = {
    {"unidade_compra", "CM.codigo_unidade_medida", false},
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
    // The total in the national currency at the process's opening date, when
    // the participants quote in more than one currency.
    {"valor_total_convertido",
     "case :converter::text when 'N' then CM.valor_total else round(CM.valor_total * P.fator, 2) end", true},
    {"vencedor", "CM.vencedor", true},
    // An empty ENCERRADA is an open participant; NULL is left to say that the
    // participant has no item row for the material.
    {"encerrada", "coalesce(P.encerrada, 0)", false},
    {"prazo_entrega", "CM.prazo_entrega", true},
    {"marca", "CM.marca", false},
    // The item row's version: the price post writes it only while no one
    // else changed it since it was read.
    {"row_version", "cast(CM.xmin as text)", false},
};

// Fields of X and of the outer select, in their order; the outer select puts
// the percentage after the converted total.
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

// Participant N's value of a field in V's row of a material: the MAX over
// the material's item rows of "its value in N's row, the default in the
// others", written with FILTER so that each item row is read once for all
// columns instead of once per column.
QString pivoted(const ParticipantField &f, int n)
{
    const QString own = QStringLiteral("MAX(%1) filter (where P.ordem = %2)").arg(QLatin1String(f.value)).arg(n);
    if (!f.zeroElsewhere)
        return own + QLatin1Char(' ') + suffixed(f.name, n);
    // GREATEST leaves NULLs out, as MAX does.
    return QStringLiteral("greatest(%1, case when count(*) filter (where P.ordem <> %2) > 0 then 0 end) %3")
        .arg(own)
        .arg(n)
        .arg(suffixed(f.name, n));
}

// V: one row per material of the quotation, each participant's item row in
// its own columns. The currency factor is read once per participant (the
// derived table is kept apart by its OFFSET), not once per item row.
QString itemRows(int participants)
{
    QStringList columns{QStringLiteral("CM.codigo_material codigo_material")};
    for (int n = 1; n <= participants; ++n)
        for (const ParticipantField &f : kFields)
            columns << pivoted(f, n);
    const QString factor = participants > 0 ? QStringLiteral(",\n               case :converter::text when 'N' then 1 "
                                                             "else norva_fin.valor_indice(CF.codigo_moeda, "
                                                             ":data_base::date) end fator")
                                            : QString();
    return QStringLiteral("select ") + columns.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  from norva_mat.cotacao_compra_material CM\n"
                          "  join (select CF.id_cotacao_compra_fornecedor, CF.ordem, CF.encerrada") +
           factor +
           QStringLiteral("\n          from norva_mat.cotacao_compra_fornecedor CF\n"
                          "          join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
                          "         where C.ano_processo = :ano_processo::integer\n"
                          "           and C.numero_processo = :numero_processo::integer\n"
                          "        offset 0) P on P.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
                          " group by CM.codigo_material");
}

QString maxOf(const QString &field)
{
    return QStringLiteral("MAX(%1) %1").arg(field);
}

// The column of the row's winner; with several winners the highest.
QString winner(int participants)
{
    if (participants == 0)
        return QStringLiteral("0 vencedor");
    QStringList whens; // from the last column, so that the highest winner counts
    for (int n = participants; n >= 1; --n)
        whens << QStringLiteral("when vencedor_%1 = 1 then %1").arg(n);
    return QStringLiteral("MAX(case ") + whens.join(QLatin1Char(' ')) + QStringLiteral(" else 0 end) vencedor");
}

// Each participant's converted total, or when it is 0 the first non-zero one
// of the others, so that LEAST gives the lowest non-zero total, and 0 only
// when nobody priced the row.
QString lowestValue(int participants)
{
    if (participants == 0)
        return QStringLiteral("0 menor_valor");
    const auto nonZero = [](int n) {
        return QStringLiteral("when MAX(valor_total_convertido_%1) <> 0 then MAX(valor_total_convertido_%1)").arg(n);
    };
    QStringList cases;
    for (int r = 1; r <= participants; ++r) {
        QStringList whens{nonZero(r)};
        for (int j = 1; j <= participants; ++j)
            if (j != r)
                whens << nonZero(j);
        cases << QStringLiteral("case ") + whens.join(QLatin1Char(' ')) + QStringLiteral(" else 0 end");
    }
    return QStringLiteral("LEAST(") + cases.join(QStringLiteral(",\n             ")) + QStringLiteral(") menor_valor");
}

// X: one row per requisition of the process, with the values of every
// participant for its material.
QString requisitionRows(int participants)
{
    // The unit the material is quoted in, and the requested quantity in it.
    const QString unit = QStringLiteral("pkg_cotacao_compra_material.retorna_unidade_cotacao(C.id_cotacao_compra, "
                                        "S.codigo_material, MAX(S.codigo_unidade_medida))");
    const QString factor = QStringLiteral("norva_mat.f_fator_conversao_compra(S.codigo_material, %1)").arg(unit);
    QStringList columns{
        QStringLiteral("S.codigo_material"),
        QStringLiteral("substr(M.nome, 1, 250) nome_material"),
        QStringLiteral("S.quantidade quantidade_solicitacao"),
        unit + QStringLiteral(" codigo_unidade_medida"),
        QStringLiteral("M.id_tipo_material_brc"),
        QStringLiteral("B.descricao desc_tipo_material_brc"),
        QStringLiteral("case when %1 = 1 then S.quantidade else S.quantidade / %1 end qtde_convertida_solicitacao")
            .arg(factor),
        QStringLiteral("S.ano_solicitacao"),
        QStringLiteral("S.numero_solicitacao"),
        QStringLiteral("S.marca marca_solicitacao"),
    };
    for (int n = 1; n <= participants; ++n)
        for (const char *f : kGroupedFields)
            columns << maxOf(suffixed(f, n));
    columns << winner(participants) << lowestValue(participants);
    return QStringLiteral("select ") + columns.join(QStringLiteral(",\n       ")) +
           QStringLiteral(
               "\n  from norva_mat.solicitacao_compra S\n"
               "  join norva_mat.cotacao_compra C\n"
               "    on C.ano_processo = S.ano_processo and C.numero_processo = S.numero_processo\n"
               "  join norva_mat.material M on M.codigo_material = S.codigo_material\n"
               "  left join norva_mat.brc_tipo_material B on B.id_tipo_material_brc = M.id_tipo_material_brc\n"
               "  left join (") +
           itemRows(participants) +
           QStringLiteral(") V on V.codigo_material = S.codigo_material\n"
                          " where C.ano_processo = :ano_processo::integer\n"
                          "   and C.numero_processo = :numero_processo::integer\n"
                          " group by S.codigo_material, substr(M.nome, 1, 250), S.quantidade, S.ano_solicitacao,\n"
                          "          S.numero_solicitacao, S.marca, M.codigo_unidade_medida, C.id_cotacao_compra,\n"
                          "          M.id_tipo_material_brc, B.descricao");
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
    const QString t = QStringLiteral("MAX(X.valor_total_convertido_%1)").arg(n);
    const QString m = QStringLiteral("MAX(X.menor_valor)");
    return QStringLiteral("case when %1 = 0 then null when %1 = %2 then 0"
                          " when %1 > %2 then (%1 - %2) * 100 / %2"
                          " when %1 < %2 then (100 - %1 * 100 / %2) * (-1) else 0 end percentual_menor_valor_%3")
        .arg(t, m)
        .arg(n);
}

} // namespace

QString materialsStatement(int participants)
{
    QStringList columns{
        QStringLiteral("X.codigo_material"),
        QStringLiteral("X.nome_material"),
        QStringLiteral("SUM(X.quantidade_solicitacao) quantidade_solicitacao"),
        QStringLiteral("SUM(X.qtde_convertida_solicitacao) qtde_convertida_solicitacao"),
        QStringLiteral("MAX(X.marca_solicitacao) marca_solicitacao"),
        QStringLiteral("X.codigo_unidade_medida"),
        QStringLiteral("X.id_tipo_material_brc"),
        QStringLiteral("X.desc_tipo_material_brc"),
        QStringLiteral("MAX(UC.razao_social) fornecedor_ultima_compra"),
        QStringLiteral("MAX(UC.valor_ultima_compra) valor_ultima_compra"),
        QStringLiteral("MAX(UC.data_entrada) data_ultima_compra"),
        QStringLiteral("MAX(X.vencedor) vencedor"),
        QStringLiteral("MAX(X.menor_valor) menor_valor"),
        QStringLiteral("SUM(MAX(X.menor_valor)) over () total_menor_valor"),
        QStringLiteral("SUM(case when X.id_tipo_material_brc is null then 0 else 1 end) over () itens_brc_rastreado"),
        // Holds no value: the materials grid shows each row's details button in it.
        QStringLiteral("null::text detalhes"),
    };
    for (int n = 1; n <= participants; ++n) {
        for (int i = 0; i < kBeforePercentage; ++i)
            columns << QStringLiteral("MAX(X.%1) %1").arg(suffixed(kGroupedFields[i], n));
        columns << percentage(n);
        for (int i = kBeforePercentage; i < int(std::size(kGroupedFields)); ++i)
            columns << QStringLiteral("MAX(X.%1) %1").arg(suffixed(kGroupedFields[i], n));
    }
    return QStringLiteral("select /*PRG# 7131*/ ") + columns.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  from (") + requisitionRows(participants) + QStringLiteral(") X\n  left join (") +
           lastPurchases() +
           QStringLiteral(") UC on UC.codigo_material = X.codigo_material\n"
                          " group by X.codigo_material, X.nome_material, X.codigo_unidade_medida,\n"
                          "          X.id_tipo_material_brc, X.desc_tipo_material_brc\n"
                          " order by X.nome_material");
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
