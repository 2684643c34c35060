/*
 * Holds the picker's statements and the write that ties a requisition to a process. The family
 * query drives the requisition query: opening or scrolling it reruns the requisitions with its
 * current company, family and group, so abre opens just the families. filtraFamilias replaces the
 * family statement with one wrapped around the filtered requisitions, or puts the plain one back.
 * vinculaSolicitacao works on the current requisition row and writes it in one transaction with
 * the generation of the quotation's items.
 */
#include "RequisitionPickerData.h"

#include "platform/db/statement.h"

#include "platform/db/transaction_guard.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// to_char with '09' pads the code to two digits, so ordering by the text puts company 3, shown as
// ( 03), before 12. Code 0 stands for all the permitted companies and matches the 0 test in
// kPendente.
const QString kEmpresa =
    QStringLiteral("select /*PRG# 7129*/ 0 codigo_empresa, '(0) <Todas>' nome\n"
                   "union all\n"
                   "select E.codigo_empresa, '(' || to_char(E.codigo_empresa, '09') || ') ' || E.razao_social\n"
                   "  from norva_fis.empresa E\n"
                   " where E.codigo_empresa in (select P.codigo_empresa from norva.empresas_permitidas P)\n"
                   " order by 2");

// Approved, of a permitted company (the chosen one unless 0), in no process
// and written off by nobody.
const QString kPendente =
    QStringLiteral("       S.ano_processo is null and S.numero_processo is null\n"
                   "   and S.forma = 1 and S.aprovado = 'S'\n"
                   "   and S.data_baixa is null and S.usuario_baixa is null\n"
                   "   and S.codigo_empresa in (select P.codigo_empresa from norva.empresas_permitidas P)\n"
                   "   and (:EMPRESA::integer = 0 or S.codigo_empresa = :EMPRESA::integer)\n");

// Every family and group with a row in the requisitions statement given.
QString familias(const QString &solicitacoes)
{
    // The text given becomes the body of an exists, so it has to refer to G; otherwise a single
    // pending requisition would bring in every family and group. The company parameter is also
    // returned as a column, where abreSolicitacoes reads it.
    return QStringLiteral("select /*PRG# 7129*/ F.codigo_familia, F.nome nome_familia, G.codigo_grupo,\n"
                          "       G.nome nome_grupo, :EMPRESA::integer empresa\n"
                          "  from norva_mat.familia F\n"
                          "  join norva_mat.grupo G on G.codigo_familia = F.codigo_familia\n"
                          " where exists (\n") +
           solicitacoes +
           QStringLiteral(")\n"
                          " order by F.codigo_familia, G.codigo_grupo");
}

QString familiasPendentes()
{
    return familias(QStringLiteral("select 1\n"
                                   "  from norva_mat.solicitacao_compra S\n"
                                   "  join norva_mat.material M on M.codigo_material = S.codigo_material\n"
                                   " where M.codigo_familia = G.codigo_familia and M.codigo_grupo = G.codigo_grupo\n"
                                   "   and") +
                    kPendente);
}

// The grid's columns first, in its order; the row version for the tie.
QString solicitacoes()
{
    // The grid does not list codigo_familia and codigo_grupo, yet filtraFamilias matches on them
    // when it wraps this statement. The left joins keep requisitions without an employee or a BRC
    // type. row_version is xmin, which PostgreSQL changes when the row is updated, so it shows
    // whether a requisition changed since it was read.
    return QStringLiteral(
               "select /*PRG# 7129*/ S.codigo_empresa, S.ano_solicitacao || '/' || S.numero_solicitacao solicitacao,\n"
               "       S.data, S.codigo_material, M.nome nome_material, S.codigo_unidade_medida, S.quantidade,\n"
               "       case S.tipo when 1 then 'Não' when 2 then 'Sim' end aplicao_direta, S.prioridade, S.marca,\n"
               "       S.codigo_funcionario, FU.nome nome_funcionario, substr(S.uso_interno, 1, 150) uso_interno,\n"
               "       S.ano_processo, S.numero_processo, S.ano_solicitacao, S.numero_solicitacao, S.aprovado,\n"
               "       M.minimo_participante, S.tipo, FA.nome nome_familia, G.nome nome_grupo, S.observacao,\n"
               "       S.previsao_entrega, S.forma, S.codigo_objeto_custo_orcamento, S.codigo_empenho,\n"
               "       M.codigo_familia, M.codigo_grupo, M.id_tipo_material_brc,\n"
               "       B.descricao desc_tipo_material_brc, cast(S.xmin as text) row_version\n"
               "  from norva_mat.solicitacao_compra S\n"
               "  join norva_mat.material M on M.codigo_material = S.codigo_material\n"
               "  join norva_mat.grupo G on G.codigo_familia = M.codigo_familia and G.codigo_grupo = M.codigo_grupo\n"
               "  join norva_mat.familia FA on FA.codigo_familia = M.codigo_familia\n"
               "  left join norva_rh.funcionario FU on FU.codigo_funcionario = S.codigo_funcionario\n"
               "  left join norva_mat.brc_tipo_material B on B.id_tipo_material_brc = M.id_tipo_material_brc\n"
               " where\n") +
           kPendente +
           QStringLiteral("   and (:CODIGO_FAMILIA::integer = 0 or M.codigo_familia = :CODIGO_FAMILIA::integer)\n"
                          "   and (:CODIGO_GRUPO::integer = 0 or M.codigo_grupo = :CODIGO_GRUPO::integer)\n"
                          " order by S.ano_solicitacao, S.numero_solicitacao");
}

// Only the process is written, and only on a requisition as it was read.
db::UpdateSql vinculo()
{
    return db::TableWrite{.table = "norva_mat.solicitacao_compra",
                          .keyFields = {"ANO_SOLICITACAO", "NUMERO_SOLICITACAO"},
                          .modifyColumns = {"ANO_PROCESSO", "NUMERO_PROCESSO"},
                          .tag = "/*PRG# 7129*/"}
        .statements();
}

const QString kTravaCotacao = QStringLiteral("select pkg_cotacao_compra.trava_cotacao(:id_cotacao_compra::integer)");

// vinculaSolicitacao passes 'M' as tipo and the material code as chave, not the requisition's
// number.
const QString kGeraCotacao = QStringLiteral("select /*PRG# 7129*/ pkg_cotacao_compra_material.gera_cotacao_material(\n"
                                            "  :id_cotacao_compra::integer, :tipo, :chave::integer)");

// A contract that ends today still counts. Grouping lists a supplier once however many contracts
// it holds, placed by its lowest contract id: supplier 8 with contracts 4 and 9 comes before
// supplier 5 with contract 6.
const QString kContratoDisponivel =
    QStringLiteral("select /*PRG# 7129*/ C.codigo_fornecedor\n"
                   "  from norva_mat.contrato_fornecedor C\n"
                   " where C.data_validade >= current_date\n"
                   "   and exists (select 1 from norva_mat.contrato_fornecedor_item I\n"
                   "                where I.id_contrato_fornecedor = C.id_contrato_fornecedor\n"
                   "                  and I.codigo_material = :CODIGO_MATERIAL::integer)\n"
                   "   and not exists (select 1 from norva_mat.cotacao_compra_fornecedor CF\n"
                   "                    where CF.id_cotacao_compra = :ID_COTACAO_COMPRA::integer\n"
                   "                      and CF.codigo_fornecedor = C.codigo_fornecedor)\n"
                   " group by C.codigo_fornecedor\n"
                   " order by min(C.id_contrato_fornecedor)");

// Works from the highest ordem and not from the number of rows: with 1, 2 and 4 taken the answer
// is 1, as the gap at 3 is not counted. A quotation without participants gives 5.
const QString kColunasDisponiveis = QStringLiteral("select /*PRG# 7129*/ (5 - coalesce(max(ordem), 0)) qtd_disponivel\n"
                                                   "  from norva_mat.cotacao_compra_fornecedor\n"
                                                   " where id_cotacao_compra = :id_cotacao_compra::integer");

db::Value campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome)).value();
}

} // namespace

RequisitionPickerData::RequisitionPickerData()
    : Q_Empresa(runtime::kDataBase), Q_Familia_Grupo(runtime::kDataBase), Q_Solicitacao_Pendente(runtime::kDataBase),
      Q_Familia_Grupo_bkp(familiasPendentes())
{
    Q_Empresa.sql().setText(kEmpresa);
    Q_Familia_Grupo.sql().setText(Q_Familia_Grupo_bkp);
    Q_Solicitacao_Pendente.sql().setText(solicitacoes());
    Q_Solicitacao_Pendente.setUpdateSql(vinculo());
    // The requisitions follow the current family and group.
    Q_Familia_Grupo.events.afterOpen = [this](db::Query &) { abreSolicitacoes(); };
    // Both handlers capture this, so the object must stay where it was built while its queries are
    // in use.
    Q_Familia_Grupo.events.afterScroll = [this](db::Query &) { abreSolicitacoes(); };
}

void RequisitionPickerData::abre(const db::Value &codigoEmpresa)
{
    Q_Familia_Grupo.close();
    Q_Familia_Grupo.paramByName(QStringLiteral("EMPRESA")).setValue(codigoEmpresa);
    Q_Familia_Grupo.open();
}

// Without a family and group (none holds a pending requisition), no requisition.
void RequisitionPickerData::abreSolicitacoes()
{
    db::Query &s = Q_Solicitacao_Pendente;
    const bool linha = Q_Familia_Grupo.isOpen() && !Q_Familia_Grupo.isEmpty();
    s.close();
    s.paramByName(QStringLiteral("EMPRESA")).setValue(campo(Q_Familia_Grupo, "EMPRESA"));
    // Null and not 0 when there is no family: 0 would open the list to every family, while null
    // makes both halves of the SQL condition unknown, so no row passes.
    s.paramByName(QStringLiteral("CODIGO_FAMILIA"))
        .setValue(linha ? campo(Q_Familia_Grupo, "CODIGO_FAMILIA") : db::Value());
    s.paramByName(QStringLiteral("CODIGO_GRUPO"))
        .setValue(linha ? campo(Q_Familia_Grupo, "CODIGO_GRUPO") : db::Value());
    s.open();
}

void RequisitionPickerData::filtraFamilias(bool comCriterio)
{
    // Read before the text changes and set again after it, so the chosen company carries over to
    // the new statement.
    const db::Value empresa = Q_Familia_Grupo.paramByName(QStringLiteral("EMPRESA")).value();
    // The families are read through the filtered list's statement, criterion and all.
    if (Q_Solicitacao_Pendente.carriesCriterion())
        Q_Familia_Grupo.carryCriterion();
    Q_Familia_Grupo.sql().setText(
        comCriterio ? familias(QStringLiteral("select 1 from (\n") + Q_Solicitacao_Pendente.sql().text() +
                               QStringLiteral("\n) P where P.codigo_familia = G.codigo_familia"
                                              " and P.codigo_grupo = G.codigo_grupo\n"))
                    : Q_Familia_Grupo_bkp);
    Q_Familia_Grupo.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    // The wrapped list brings its own family and group parameters into this statement. 0 turns
    // those two conditions off, so the filter is tried against all families and not just the one
    // that was current. The plain statement has no such parameters.
    if (comCriterio) {
        Q_Familia_Grupo.paramByName(QStringLiteral("CODIGO_FAMILIA")).setValue(db::Value(0));
        Q_Familia_Grupo.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(db::Value(0));
    }
    Q_Familia_Grupo.open();
}

void RequisitionPickerData::vinculaSolicitacao(const ProcessoMapa &processo)
{
    db::Query &s = Q_Solicitacao_Pendente;
    const db::Value cotacao(processo.idCotacaoCompra);
    try {
        s.edit();
        s.fieldByName(QStringLiteral("ANO_PROCESSO")).setValue(db::Value(processo.anoProcesso));
        s.fieldByName(QStringLiteral("NUMERO_PROCESSO")).setValue(db::Value(processo.numeroProcesso));
        s.post();
        // The quotation's row of steps is fixed: trava_cotacao runs first, then applyUpdates sends
        // the posted change, then the items are generated, with the tie already visible inside the
        // same transaction. If a step fails the commit is not reached, so the tie is not stored
        // without its items.
        db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
        db::Statement(runtime::kDataBase, kTravaCotacao, {{"id_cotacao_compra", cotacao}}).open();
        s.applyUpdates();
        db::Statement(runtime::kDataBase, kGeraCotacao,
                      {{"id_cotacao_compra", cotacao},
                       {"tipo", db::Value(QStringLiteral("M"))},
                       {"chave", campo(s, "CODIGO_MATERIAL")}})
            .open();
        transacao.commit();
    } catch (...) {
        // The list shows the requisition as it is stored.
        s.cancelUpdates();
        throw;
    }
    // Comes after the commit and outside the try: the query drops its pending change once the
    // database has it. Done earlier, a failed commit would leave cancelUpdates nothing to undo in
    // the list.
    s.commitUpdates();
}

std::vector<int> RequisitionPickerData::contratosDisponiveis(const db::Value &codigoMaterial,
                                                             const db::Value &idCotacaoCompra)
{
    db::Statement c(runtime::kDataBase, kContratoDisponivel,
                    {{"CODIGO_MATERIAL", codigoMaterial}, {"ID_COTACAO_COMPRA", idCotacaoCompra}});
    c.open();
    db::Query &q = c.query();
    std::vector<int> fornecedores;
    for (q.first(); !q.eof(); q.next())
        fornecedores.push_back(int(q.field(0).asInteger()));
    return fornecedores;
}

int RequisitionPickerData::colunasDisponiveis(const db::Value &idCotacaoCompra)
{
    // max without a group by returns one row even for an empty quotation, so first has a value to
    // read. If the highest ordem were 6 the answer would be -1, which adicionaContratos treats as
    // no room.
    return int(db::Statement(runtime::kDataBase, kColunasDisponiveis, {{"id_cotacao_compra", idCotacaoCompra}})
                   .first()
                   .toInteger());
}

} // namespace tavolin::purchasing
