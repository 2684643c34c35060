/*
 * Builds and runs the SQL behind the purchase-requisition list and its editor. The constructor
 * loads the texts of three datasets; the list statement is joined from a common head, a block of
 * situation conditions and a common tail, and defineFiltro or restringeA must fill its parameters
 * before it is opened. estado reduces a loaded row to the few facts from which corDaSolicitacao
 * picks a colour. Edited records are written through the statements made by gravacao, while baixa
 * bypasses the dataset and updates the table directly.
 */
#include "purchasing/requisitions/list/RequisitionListData.h"

#include "platform/db/statement.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/codes.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <QStringList>

namespace tavolin::purchasing {

// restringeA searches for this text to find where to add its conditions, and rodapeLista spells it
// out again, so the two must stay identical.
const QString RequisitionListData::marcadorFiltro = QStringLiteral("/*FILTRO*/");

namespace {

// Company 0 makes the second half of the test true and so lifts the company condition; 3 keeps
// company 3 alone. A situation block is appended directly, so the text must end with a line break
// and leave the where clause open for an "and".
const QString cabecalhoLista = QStringLiteral(
    "select /*PRG# 2073*/ s.*\n"
    "  from norva_mat.v_solicitacao_compra_aberto s\n"
    " where (s.codigo_empresa = CAST(:codigo_empresa AS integer) or CAST(:codigo_empresa AS integer) = 0)\n");

// After the conditions: where the filter and a consultation add theirs, and
// the newest requisitions first.
const QString rodapeLista = QStringLiteral("/*FILTRO*/\n"
                                           "\n"
                                           "\n"
                                           "/* Clausula ORDER BY */\n"
                                           "order by s.ano_solicitacao desc, s.numero_solicitacao desc");

// Parameter names in the order of the array marcadas in defineFiltro, which pairs the two by
// index; moving an entry in one place alone would tie a check box to the wrong condition.
const char *const flags[] = {"aguardando", "aprovada", "nao_aprovada", "em_compra", "comprada", "baixada"};

// A change never touches the requisition's process link, approver or
// approval date; the cost object is written from the budget's.
db::UpdateSql gravacao()
{
    const QStringList colunas{"ANO_SOLICITACAO",
                              "NUMERO_SOLICITACAO",
                              "CODIGO_OBJETO_CUSTO",
                              "CODIGO_MATERIAL",
                              "ANO_PROCESSO",
                              "NUMERO_PROCESSO",
                              "DATA",
                              "QUANTIDADE",
                              "PREVISAO_ENTREGA",
                              "APROVADO",
                              "AUTORIZANTE",
                              "MARCA",
                              "CODIGO_USUARIO",
                              "TIPO",
                              "FORMA",
                              "CODIGO_OBJETO_CUSTO_ORCAMENTO",
                              "CODIGO_EMPENHO",
                              "OBSERVACAO",
                              "CODIGO_FUNCIONARIO",
                              "USO_INTERNO",
                              "CODIGO_UNIDADE_MEDIDA",
                              "CODIGO_EMPRESA",
                              "DATA_APROVACAO",
                              "PRIORIDADE",
                              "CODIGO_ALMOXARIFADO",
                              "SEQUENCIAL_ORDEM_SERVICO"};
    QStringList alteradas = colunas;
    // removeOne ignores a name it does not find, so a column renamed in the list above but not
    // here would silently become writable on a change.
    for (const char *c : {"ANO_PROCESSO", "NUMERO_PROCESSO", "AUTORIZANTE", "DATA_APROVACAO"})
        alteradas.removeOne(QLatin1String(c));
    // An insert carries all 26 columns and a change the 22 that are left; a deletion names a
    // database routine instead of a column list.
    return db::TableWrite{.table = "norva_mat.solicitacao_compra",
                          .keyFields = {"ANO_SOLICITACAO", "NUMERO_SOLICITACAO"},
                          .insertColumns = colunas,
                          .modifyColumns = alteradas,
                          .deleteRoutine = "norva_mat.exclui_solicitacao_compra",
                          .values = {{"CODIGO_OBJETO_CUSTO", ":CODIGO_OBJETO_CUSTO_ORCAMENTO"}},
                          .tag = "/*PRG# 2073*/"}
        .statements();
}

// The list conditions compare each flag with 'S', so an unticked box sends 'N' and its branch is
// false.
db::Value marca(bool marcada)
{
    return db::Value(marcada ? "S" : "N");
}

} // namespace

// The order of the tests decides the colour, because several can hold at once: a refused
// requisition with process 15 is red, not blue, and a written-off one is grey whatever its
// approval. Padrao is left for a row without a process that is neither approved, refused nor
// waiting.
CorSolicitacao corDaSolicitacao(const EstadoSolicitacao &e, bool baixaEmUso, bool selecionadaComFoco)
{
    const bool semProcesso = e.numeroProcesso == 0;
    if (selecionadaComFoco)
        return CorSolicitacao::Branca;
    if (baixaEmUso && e.baixada)
        return CorSolicitacao::Cinza;
    if (e.aprovado == QLatin1String("N"))
        return CorSolicitacao::Vermelha;
    // An approval date counts as approval even without "S". Once there is a process number this
    // test fails, and the row falls through to the blue or black case.
    if ((e.aprovado == QLatin1String("S") || e.comDataAprovacao) && semProcesso)
        return CorSolicitacao::Verde;
    if (e.aprovado == QLatin1String("P") && !e.comDataAprovacao)
        return CorSolicitacao::Roxa;
    // Process 15 with order 0 gives blue; the same process with order 7 gives black.
    if (!semProcesso)
        return e.ordemCompra > 0 ? CorSolicitacao::Preta : CorSolicitacao::Azul;
    return CorSolicitacao::Padrao;
}

// Reads by row index, not from the current record, so the grid can ask about any row it paints. A
// field the query does not have yields a default db::Value instead of an error.
EstadoSolicitacao RequisitionListData::estado(int linha) const
{
    const db::Query &q = Q_Solicitacao_Compra;
    auto valor = [&](const char *nome) {
        const db::Field *f = const_cast<db::Query &>(q).findField(QLatin1String(nome));
        return f ? q.rowValue(linha, f->index()) : db::Value();
    };
    // A null number becomes 0, which corDaSolicitacao reads as no process or no order.
    auto numero = [](const db::Value &v) { return v.isNull() ? 0 : v.toInteger(); };
    return {valor("APROVADO").toString(), !valor("DATA_APROVACAO").isNull(), numero(valor("NUMERO_PROCESSO")),
            numero(valor("ORDEM_COMPRA")), !valor("DATA_BAIXA").isNull()};
}

RequisitionListData::RequisitionListData()
{
    Q_Solicitacao_Compra.sql().setText(listaSemBaixa());
    Q_Solicitacao_Compra.setUpdateSql(gravacao());
    // The added row with code 0 is what the list statement takes as no company restriction. The
    // other names carry a two-digit code, so company 3 shows as "(03) " and its name, and
    // companies the user has no permission for are left out.
    Q_Empresa.sql().setText("select 0 as codigo_empresa, '<Todos>' as nome\n"
                            "union all\n"
                            "select codigo_empresa, '(' || to_char(codigo_empresa, 'FM09') || ') ' || razao_social\n"
                            "  from norva_fis.empresa\n"
                            " where norva.permissao_empresa(codigo_empresa) = 1\n"
                            " order by 2");
    Q_Parametros.sql().setText("select /*PRG# 2073*/ utiliza_baixa_solicit_compra from norva.config_norva");
}

// The branches are joined by "or", so with no box ticked the list is empty. An approved
// requisition with a null process number and an approval date comes under :aprovada; once it has
// process 15 and order 0 it moves to :em_compra. There is no :baixada parameter here.
QString RequisitionListData::listaSemBaixa()
{
    return cabecalhoLista +
           "   and ((CAST(:aguardando AS text) = 'S' and s.aprovado = 'P' and s.data_aprovacao is null)\n"
           "     or (CAST(:aprovada AS text) = 'S' and s.aprovado = 'S' and coalesce(s.numero_processo, 0) = 0\n"
           "         and s.data_aprovacao is not null)\n"
           "     or (CAST(:nao_aprovada AS text) = 'S' and s.aprovado = 'N' and s.data_baixa is null)\n"
           "     or (CAST(:em_compra AS text) = 'S' and coalesce(s.numero_processo, 0) <> 0 and s.ordem_compra = 0)\n"
           "     or (CAST(:comprada AS text) = 'S' and s.ordem_compra > 0))\n" +
           rodapeLista;
}

// The first five branches all require a null data_baixa, so a written-off requisition appears
// through :baixada and nowhere else. The approval date plays no part in these conditions.
QString RequisitionListData::listaComBaixa()
{
    return cabecalhoLista +
           "   and ((CAST(:aguardando AS text) = 'S' and s.aprovado = 'P' and s.data_baixa is null)\n"
           "     or (CAST(:aprovada AS text) = 'S' and s.aprovado = 'S' and coalesce(s.numero_processo, 0) = 0\n"
           "         and s.data_baixa is null)\n"
           "     or (CAST(:nao_aprovada AS text) = 'S' and s.aprovado = 'N' and s.data_baixa is null)\n"
           "     or (CAST(:em_compra AS text) = 'S' and coalesce(s.numero_processo, 0) <> 0 and s.ordem_compra = 0\n"
           "         and s.data_baixa is null)\n"
           "     or (CAST(:comprada AS text) = 'S' and s.ordem_compra > 0 and s.data_baixa is null)\n"
           "     or (CAST(:baixada AS text) = 'S' and s.data_baixa is not null))\n" +
           rodapeLista;
}

bool RequisitionListData::baixaEmUso()
{
    // The setting is read once and kept while the dataset stays open; close Q_Parametros first to
    // read it again. No row, or a value other than 1, means not in use.
    if (!Q_Parametros.isOpen())
        Q_Parametros.open();
    return !Q_Parametros.isEmpty() && Q_Parametros.field(0).value().toString() == QLatin1String("1");
}

// Replaces the whole text, so call it before defineFiltro: until then there is no :baixada for
// that method to find.
void RequisitionListData::usaListaComBaixa()
{
    Q_Solicitacao_Compra.sql().setText(listaComBaixa());
}

void RequisitionListData::defineFiltro(const db::Value &codigoEmpresa, const Situacoes &s)
{
    Q_Solicitacao_Compra.paramByName("codigo_empresa").setValue(codigoOuZero(codigoEmpresa));
    const bool marcadas[] = {s.aguardando, s.aprovada, s.naoAprovada, s.emCompra, s.comprada, s.baixada};
    // A parameter missing from the current statement is skipped, which lets one loop serve both
    // list texts; :baixada exists in one of them.
    for (size_t i = 0; i < std::size(flags); ++i)
        if (db::Param *p = Q_Solicitacao_Compra.params().find(QLatin1String(flags[i])))
            p->setValue(marca(marcadas[i]));
}

void RequisitionListData::restringeA(const db::Value &codigoEmpresa, const db::Value &ano, const db::Value &numero)
{
    db::SqlLines &sql = Q_Solicitacao_Compra.sql();
    const int marcador = sql.lastIndexOf(marcadorFiltro);
    // Both inserts go to the position just below the marker, so the second pushes the first down
    // and the year condition ends up above the number.
    sql.insert(marcador + 1, QStringLiteral("AND S.NUMERO_SOLICITACAO = CAST(:CHAVE2 AS integer)"));
    sql.insert(marcador + 1, QStringLiteral("AND S.ANO_SOLICITACAO = CAST(:CHAVE AS integer)"));
    Situacoes todas;
    todas.aguardando = todas.aprovada = todas.naoAprovada = todas.emCompra = todas.comprada = todas.baixada = true;
    // Values are set after the inserts because :CHAVE and :CHAVE2 exist only in the inserted
    // lines. Ticking every situation keeps the default check boxes from hiding the requisition.
    defineFiltro(codigoEmpresa, todas);
    Q_Solicitacao_Compra.paramByName("CHAVE").setValue(ano);
    Q_Solicitacao_Compra.paramByName("CHAVE2").setValue(numero);
}

// An empty list returns 0 without touching the database, since "in ()" is not valid SQL. The test
// on data_baixa skips requisitions already in the wanted state, so they keep their date and user
// and are not counted; a number given twice changes its row once.
int RequisitionListData::baixa(const std::vector<int> &numeros, bool baixar)
{
    if (numeros.empty())
        return 0;
    QStringList marcadores;
    // One parameter per number: {12, 15} gives :n0 and :n1, bound below to 12 and 15, so the
    // numbers never become part of the SQL text.
    for (size_t i = 0; i < numeros.size(); ++i)
        marcadores << QStringLiteral("CAST(:n%1 AS integer)").arg(i);
    db::Statement c(runtime::kDataBase,
                    QStringLiteral("update /*PRG# 2073*/ norva_mat.solicitacao_compra\n") +
                        (baixar ? "   set data_baixa = current_date, usuario_baixa = norva.usuario_atual()\n"
                                : "   set data_baixa = null, usuario_baixa = null\n") +
                        " where numero_solicitacao in (" + marcadores.join(", ") + ")\n" +
                        (baixar ? "   and data_baixa is null\n" : "   and data_baixa is not null\n") +
                        "   and norva.permissao_empresa(codigo_empresa) = 1");
    for (size_t i = 0; i < numeros.size(); ++i)
        c->paramByName(QStringLiteral("n%1").arg(i)).setValue(db::Value(numeros[i]));
    return c.exec();
}

// Fills the dataset's current record, so the new record must exist before the call. The employee
// is matched to the database user without regard to case.
void RequisitionListData::valoresIniciais(const db::Value &empresaSelecionada)
{
    db::Statement funcionario(runtime::kDataBase,
                              "select /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario from norva_rh.funcionario\n"
                              " where upper(username) = upper(norva.usuario_atual())");
    db::Query &q = Q_Solicitacao_Compra;
    q.fieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").setValue(funcionario.value("codigo_objeto_custo"));
    q.fieldByName("CODIGO_FUNCIONARIO").setValue(funcionario.value("codigo_funcionario"));
    const db::Value empresa = codigoOuZero(empresaSelecionada);
    // Code 0 stands for all companies in the list and cannot belong to a requisition, so the
    // current company takes its place.
    q.fieldByName("CODIGO_EMPRESA").setValue(empresa.toInteger() != 0 ? empresa : runtime::EmpresaAtual());
    q.fieldByName("PRIORIDADE").setValue(db::Value(0));
}

void RequisitionListData::antesDeExcluir()
{
    db::Query &q = Q_Solicitacao_Compra;
    const db::Value ano = q.fieldByName("ANO_SOLICITACAO").value();
    const db::Value numero = q.fieldByName("NUMERO_SOLICITACAO").value();
    // The link is read from the table, not from the list, which may be older than another user's
    // change. "for update" locks the row until the transaction ends, so no process or order can be
    // attached to it between this test and the deletion.
    db::Statement vinculo(
        runtime::kDataBase,
        "select /*PRG# 2073*/ coalesce(numero_processo, 0) as numero_processo, id_item_compra\n"
        "  from norva_mat.solicitacao_compra\n"
        " where ano_solicitacao = CAST(:ano AS integer) and numero_solicitacao = CAST(:numero AS integer)\n"
        "   for update",
        {{"ano", ano}, {"numero", numero}});
    if (vinculo.open() &&
        (vinculo.value("numero_processo").toInteger() != 0 || !vinculo.value("id_item_compra").isNull()))
        ui::refuse("Esta solicitação está vinculada a um processo de compra ou a uma ordem de compra e não pode ser "
                   "excluída!",
                   ui::MessageKind::Error);
}

} // namespace tavolin::purchasing
