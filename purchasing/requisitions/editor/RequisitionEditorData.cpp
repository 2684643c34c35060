#include "purchasing/requisitions/editor/RequisitionEditorData.h"

#include "platform/db/statement.h"
#include "purchasing/requisitions/RequisitionSaveRules.h"
#include "purchasing/requisitions/codes.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

double numeroOuZero(const db::Value &v)
{
    return v.isNull() ? 0 : v.toDouble();
}

QString inteiroSql(const db::Value &v)
{
    return QString::number(codigoOuZero(v).toInteger());
}

// A description, when the statement finds the code.
std::optional<QString> descricao(const QString &sql, const db::Value &codigo)
{
    db::Statement c(runtime::kDataBase, sql, {{"codigo", codigoOuZero(codigo)}});
    if (!c.open())
        return std::nullopt;
    return c.value("descricao").toString();
}

// The group accounts of a material and, without any, every valid account of
// the company; each an account of the company's chart without sub-accounts.
const QString contasDoMaterialSql = QStringLiteral(
    "select * from (\n"
    "  with grupo_contas as (\n"
    "    select goe.codigo_empenho from norva_mat.grupo_objeto_empenho goe\n"
    "     where goe.codigo_familia = CAST(:codigo_familia AS integer)\n"
    "       and goe.codigo_grupo = CAST(:codigo_grupo AS integer)\n"
    "    union\n"
    "    select g.codigo_empenho from norva_mat.grupo g\n"
    "     where g.codigo_familia = CAST(:codigo_familia AS integer)\n"
    "       and g.codigo_grupo = CAST(:codigo_grupo AS integer)\n"
    "       and g.permite_todas_contas_consumo = 0 and g.codigo_empenho is not null),\n"
    "  folhas as (\n"
    "    select cc.conta from norva_fis.conta_contabil cc\n"
    "     where %1\n"
    "       and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0)\n"
    "  select e.descricao as \"DESCRIÇÃO\", e.codigo_empenho as \"CÓDIGO\", '1' as mensagem\n"
    "    from norva_ger.empenho e\n"
    "   where e.codigo_empenho in (select conta from folhas)\n"
    "     and (e.codigo_empenho in (select codigo_empenho from grupo_contas)\n"
    "          or (e.ativo = 1\n"
    "              and exists (select 1 from norva_mat.material m\n"
    "                            join norva_mat.grupo g\n"
    "                              on g.codigo_familia = m.codigo_familia and g.codigo_grupo = m.codigo_grupo\n"
    "                           where m.codigo_material = CAST(:codigo_material AS integer)\n"
    "                             and g.permite_todas_contas_consumo = 1)))\n"
    "  union\n"
    "  select e.descricao, e.codigo_empenho, '0'\n"
    "    from norva_ger.empenho e\n"
    "   where not exists (select 1 from grupo_contas)\n"
    "     and e.ativo = 1 and e.tipo_empenho_financeiro = 1\n"
    "     and e.codigo_empenho in (select conta from folhas)) x\n");

} // namespace

RequisitionEditorData::RequisitionEditorData()
{
    Q_Anexos.sql().setText("select /*PRG #1597*/ id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao,\n"
                           "       nome_arquivo, observacao, enviar_fornecedor, usuario, data,\n"
                           "       cast(xmin as text) as row_version\n"
                           "  from norva_mat.solicitacao_compra_anexos\n"
                           " where ano_solicitacao = CAST(:ano_solicitacao AS integer)\n"
                           "   and numero_solicitacao = CAST(:numero_solicitacao AS integer)\n"
                           " order by id_solicitacao_compra_anexos");
    // Rows are added by their own insert; a grid row without an id is never written.
    Q_Anexos.setUpdateSql(db::TableWrite{.table = "norva_mat.solicitacao_compra_anexos",
                                         .keyFields = {"ID_SOLICITACAO_COMPRA_ANEXOS"},
                                         .modifyColumns = {"OBSERVACAO", "ENVIAR_FORNECEDOR"},
                                         .deleteRoutine = "norva_mat.exclui_solicitacao_compra_anexos",
                                         .tag = "/*PRG #1597*/"}
                              .statements());
}

qint64 RequisitionEditorData::proximoNumero()
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ nextval('norva_mat.sq_solicitacao_compra') as \"NUMERO\"");
    return c.value("NUMERO").toInteger();
}

bool RequisitionEditorData::utilizaLeadTime()
{
    db::Statement c(runtime::kDataBase, "select /*PRG #1597*/ utiliza_lead_time from norva.config_norva");
    return inteiro(c.value("utiliza_lead_time")) == 1;
}

int RequisitionEditorData::leadTime(const db::Value &material)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ coalesce(lead_time, 0) as lead_time from norva_mat.material\n"
                    " where codigo_material = CAST(:material AS integer)",
                    {{"material", codigoOuZero(material)}});
    return inteiro(c.value("lead_time"));
}

std::optional<MaterialSolicitado> RequisitionEditorData::estoqueDoMaterial(const db::Value &material,
                                                                           const db::Value &almoxarifado, bool estoque)
{
    db::Statement c(
        runtime::kDataBase,
        "select distinct /*PRG #1597*/ m.codigo_familia, m.codigo_grupo, m.codigo_material, m.nome,\n"
        "       m.codigo_almoxarifado, coalesce(m.aplicacao_direta, 0) as aplicacao_direta,\n"
        "       m.tipo_material, e.ativo\n"
        "  from norva_mat.estoque e\n"
        "  join norva_mat.almoxarifado a on a.codigo_almoxarifado = e.codigo_almoxarifado\n"
        "  left join norva_mat.endereco_almoxarifado ea\n"
        "    on ea.id_endereco_almoxarifado = e.id_endereco_almoxarifado\n"
        "  join norva_mat.material m on m.codigo_material = e.codigo_material\n" +
            grupoDoSolicitante +
            " where e.codigo_material = CAST(:material AS integer)\n"
            "   and (CAST(:estoque AS integer) = 0 or coalesce(m.aplicacao_direta, 0) = 0)\n"
            "   and (CAST(:almoxarifado AS integer) = 0 or e.codigo_almoxarifado = CAST(:almoxarifado AS integer))\n"
            " order by m.nome",
        {{"material", codigoOuZero(material)},
         {"estoque", db::Value(estoque ? 1 : 0)},
         {"almoxarifado", codigoOuZero(almoxarifado)}});
    if (!c.open())
        return std::nullopt;
    return MaterialSolicitado{c.value("codigo_familia"), c.value("codigo_grupo"), c.value("codigo_almoxarifado"),
                              inteiro(c.value("aplicacao_direta")) == 1};
}

bool RequisitionEditorData::exigeAplicacaoDireta(const db::Value &material)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ coalesce(aplicacao_direta, 0) as aplicacao_direta, tipo_material\n"
                    "  from norva_mat.material where codigo_material = CAST(:material AS integer)",
                    {{"material", codigoOuZero(material)}});
    return c.open() && c.value("tipo_material").toString() != "S" && inteiro(c.value("aplicacao_direta")) == 1;
}

bool RequisitionEditorData::podeSolicitar(const db::Value &material)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ m.codigo_material\n"
                    "  from norva_mat.material m\n" +
                        grupoDoSolicitante + " where m.codigo_material = CAST(:material AS integer)",
                    {{"material", codigoOuZero(material)}});
    return c.open();
}

std::optional<NomesMaterial> RequisitionEditorData::nomesMaterial(const db::Value &material)
{
    db::Statement c(
        runtime::kDataBase,
        "select /*PRG #1597*/ m.nome as material, f.nome as familia, g.nome as grupo,\n"
        "       g.ativo as grupo_ativo, u.descricao as unidade_medida,\n"
        "       coalesce(i.compra, 0) as efetua_compra, m.codigo_familia, m.codigo_grupo\n"
        "  from norva_mat.material m\n"
        "  join norva_mat.familia f on f.codigo_familia = m.codigo_familia\n"
        "  join norva_mat.grupo g on g.codigo_familia = m.codigo_familia and g.codigo_grupo = m.codigo_grupo\n"
        "  left join norva_mat.unidade_medida u on u.codigo_unidade_medida = m.codigo_unidade_medida\n"
        "  left join norva_mat.identificacao i on i.codigo_identificacao = m.codigo_identificacao\n"
        " where m.codigo_material = CAST(:material AS integer)",
        {{"material", codigoOuZero(material)}});
    if (!c.open())
        return std::nullopt;
    return NomesMaterial{c.value("material").toString(),    c.value("familia").toString(),
                         c.value("grupo").toString(),       c.value("unidade_medida").toString(),
                         inteiro(c.value("efetua_compra")), inteiro(c.value("grupo_ativo")),
                         c.value("codigo_familia"),         c.value("codigo_grupo")};
}

int RequisitionEditorData::contasDoGrupo(const db::Value &familia, const db::Value &grupo)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ count(*) as quantas from norva_mat.grupo_objeto_empenho\n"
                    " where codigo_familia = CAST(:familia AS integer) and codigo_grupo = CAST(:grupo AS integer)",
                    {{"familia", codigoOuZero(familia)}, {"grupo", codigoOuZero(grupo)}});
    return inteiro(c.value("quantas"));
}

db::Value RequisitionEditorData::objetoDoGrupo(const db::Value &familia, const db::Value &grupo,
                                               const db::Value &empenho)
{
    db::Statement c(
        runtime::kDataBase,
        "select /*PRG #1597*/ codigo_empenho, codigo_objeto_custo from norva_mat.grupo_objeto_empenho\n"
        " where codigo_familia = CAST(:familia AS integer) and codigo_grupo = CAST(:grupo AS integer)\n"
        "   and codigo_empenho = CAST(:empenho AS bigint)\n"
        " order by codigo_objeto_custo",
        {{"familia", codigoOuZero(familia)}, {"grupo", codigoOuZero(grupo)}, {"empenho", codigoOuZero(empenho)}});
    return c.value("codigo_objeto_custo");
}

std::vector<ContaDaLista> RequisitionEditorData::contasDoMaterial(const db::Value &empresa, const db::Value &familia,
                                                                  const db::Value &grupo, const db::Value &material,
                                                                  const db::Value &empenho)
{
    const QString filtro =
        empenho.isNull() ? QString() : QStringLiteral("WHERE \"CÓDIGO\" = CAST(:CODIGO_EMPENHO AS bigint)\n");
    db::Statement c(runtime::kDataBase,
                    contasDoMaterialSql.arg(planoDaEmpresa) + filtro + "order by mensagem desc, \"CÓDIGO\"",
                    {{"codigo_empresa", codigoOuZero(empresa)},
                     {"codigo_familia", codigoOuZero(familia)},
                     {"codigo_grupo", codigoOuZero(grupo)},
                     {"codigo_material", codigoOuZero(material)}});
    if (!empenho.isNull())
        c->paramByName(QStringLiteral("CODIGO_EMPENHO")).setValue(empenho);
    std::vector<ContaDaLista> contas;
    db::Query &q = c.query();
    for (q.open(); !q.eof(); q.next())
        contas.push_back({q.field(0).asString(), q.field(1).value(), q.field(2).asString()});
    return contas;
}

QString RequisitionEditorData::pesquisaContasDoMaterial()
{
    return contasDoMaterialSql.arg(planoDaEmpresa) +
           "WHERE upper(\"DESCRIÇÃO\") like :WordSearch\norder by \"DESCRIÇÃO\"";
}

std::optional<RequisitionEditorData::Codigo> RequisitionEditorData::empenho(const db::Value &codigo)
{
    db::Statement c(runtime::kDataBase,
                    "select descricao, ativo from norva_ger.empenho where codigo_empenho = CAST(:codigo AS bigint)",
                    {{"codigo", codigoOuZero(codigo)}});
    if (!c.open())
        return std::nullopt;
    return Codigo{c.value("descricao").toString(), inteiro(c.value("ativo"))};
}

std::optional<RequisitionEditorData::Codigo> RequisitionEditorData::objetoCusto(const db::Value &codigo)
{
    db::Statement c(runtime::kDataBase,
                    "select descricao, ativo from norva_ger.objeto_custo\n"
                    " where codigo_objeto_custo = CAST(:codigo AS integer)",
                    {{"codigo", codigoOuZero(codigo)}});
    if (!c.open())
        return std::nullopt;
    return Codigo{c.value("descricao").toString(), inteiro(c.value("ativo"))};
}

std::optional<QString> RequisitionEditorData::funcionario(const db::Value &codigo)
{
    return descricao("select nome as descricao from norva_rh.funcionario\n"
                     " where codigo_funcionario = CAST(:codigo AS integer)",
                     codigo);
}

std::optional<QString> RequisitionEditorData::empresaPermitida(const db::Value &codigo)
{
    return descricao("select razao_social as descricao from norva_fis.empresa e\n"
                     " where norva.permissao_empresa(e.codigo_empresa) = 1\n"
                     "   and e.codigo_empresa = CAST(:codigo AS integer)",
                     codigo);
}

std::optional<QString> RequisitionEditorData::almoxarifado(const db::Value &codigo)
{
    return descricao("select nome as descricao from norva_mat.v_almoxarifado\n"
                     " where codigo_almoxarifado = CAST(:codigo AS integer)",
                     codigo);
}

std::optional<QString> RequisitionEditorData::ordemServicoAberta(const db::Value &codigo)
{
    return descricao("select descricao_ordem_servico as descricao from norva_man.ordem_servico\n"
                     " where sequencial_ordem_servico = CAST(:codigo AS integer)\n"
                     "   and data_pre_encerramento is null and data_encerramento is null",
                     codigo);
}

bool RequisitionEditorData::alteraEmpenho()
{
    db::Statement c(runtime::kDataBase, "select alterar_empenho_solicit_compra from norva_rh.funcionario\n"
                                        " where upper(username) = upper(norva.usuario_atual())");
    return inteiro(c.value("alterar_empenho_solicit_compra")) == 1;
}

FigurasEstoque RequisitionEditorData::figurasEstoque(const db::Value &material, const db::Value &almoxarifado,
                                                     const db::Value &empresa, const QDate &data, const db::Value &ano,
                                                     const db::Value &numero)
{
    FigurasEstoque figuras;
    if (codigoOuZero(material).toInteger() == 0)
        return figuras;
    db::Statement c(
        runtime::kDataBase,
        "select /*prg #1597*/\n"
        "  norva_mat.estoque_atual_almoxarifado(m.codigo_material, w.almoxarifado, localtimestamp(0))\n"
        "    as estoque_atual,\n"
        "  coalesce(e.estoque_minimo, m.estoque_minimo) as estoque_minimo,\n"
        "  coalesce(e.estoque_maximo, m.estoque_maximo) as estoque_maximo,\n"
        "  norva_mat.saidas(m.codigo_material, date_trunc('month', current_date)::date, current_date,\n"
        "                   a.codigo_empresa) as consumo_mes_atual,\n"
        "  norva_mat.saidas(m.codigo_material, (date_trunc('month', current_date) - interval '1 month')::date,\n"
        "                   (date_trunc('month', current_date) - interval '1 day')::date,\n"
        "                   a.codigo_empresa) as consumo_mes_anterior,\n"
        "  coalesce(pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material,\n"
        "           CAST(:data_solicitacao AS date), a.codigo_empresa), 0) as consumo_medio_trimestral,\n"
        "  coalesce(pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, w.almoxarifado,\n"
        "           CAST(:codigo_empresa AS numeric), CAST(:data_solicitacao AS date),\n"
        "           CAST(:ano_solicitacao AS numeric), CAST(:numero_solicitacao AS numeric)), 0)\n"
        "    as qtde_solicitacao_pendente,\n"
        "  coalesce(pkg_ordem_compra.quantidade_pendente(m.codigo_material, CAST(:codigo_empresa AS numeric)), 0)\n"
        "    as oc_pendente,\n"
        "  coalesce(pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, CAST(:data_solicitacao AS date),\n"
        "           CAST(:codigo_empresa AS numeric)), 0) as preco_ultima_compra,\n"
        "  w.almoxarifado\n"
        "  from norva_mat.material m\n"
        "  left join norva_mat.almoxarifado a on a.codigo_almoxarifado = m.codigo_almoxarifado\n"
        "  left join norva_mat.estoque e\n"
        "    on e.codigo_material = m.codigo_material\n"
        "   and e.codigo_almoxarifado = coalesce(nullif(CAST(:codigo_almoxarifado AS integer), 0),\n"
        "                                        m.codigo_almoxarifado)\n"
        "  cross join lateral (select coalesce(nullif(CAST(:codigo_almoxarifado AS integer), 0),\n"
        "                                      e.codigo_almoxarifado, m.codigo_almoxarifado) as almoxarifado) w\n"
        " where m.codigo_material = CAST(:codigo_material AS integer)\n"
        "   and e.ativo = 1",
        {{"codigo_almoxarifado", codigoOuZero(almoxarifado)},
         {"codigo_material", codigoOuZero(material)},
         {"data_solicitacao", db::Value(data)},
         {"codigo_empresa", codigoOuZero(empresa)},
         {"ano_solicitacao", codigoOuZero(ano)},
         {"numero_solicitacao", codigoOuZero(numero)}});
    if (!c.open())
        return figuras;
    for (size_t i = 0; i < figuras.valores.size(); ++i)
        figuras.valores[i] = numeroOuZero(c->field(int(i)).value());
    figuras.almoxarifado = c.value("almoxarifado");
    return figuras;
}

void RequisitionEditorData::abreAnexos(const db::Value &ano, const db::Value &numero)
{
    Q_Anexos.close();
    Q_Anexos.paramByName(QStringLiteral("ano_solicitacao")).setValue(codigoOuZero(ano));
    Q_Anexos.paramByName(QStringLiteral("numero_solicitacao")).setValue(codigoOuZero(numero));
    Q_Anexos.open();
}

QByteArray RequisitionEditorData::conteudoAnexo(const db::Value &id)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ anexo from norva_mat.solicitacao_compra_anexos\n"
                    " where id_solicitacao_compra_anexos = CAST(:id AS integer)",
                    {{"id", codigoOuZero(id)}});
    return c.value("anexo").isNull() ? QByteArray() : c.value("anexo").toBytes();
}

void RequisitionEditorData::gravaAnexos()
{
    Q_Anexos.applyUpdates();
    Q_Anexos.commitUpdates();
}

// The delete is written as the row goes (see gravaAnexos); a refused one
// (another user changed the file's row meanwhile) brings the row back.
void RequisitionEditorData::excluiAnexo()
{
    try {
        Q_Anexos.remove();
    } catch (...) {
        Q_Anexos.cancelUpdates();
        throw;
    }
}

void RequisitionEditorData::insereAnexo(const db::Value &ano, const db::Value &numero, const QString &nomeArquivo,
                                        const QByteArray &conteudo)
{
    db::Statement c(runtime::kDataBase,
                    "insert /*PRG #1597*/ into norva_mat.solicitacao_compra_anexos\n"
                    "  (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao, nome_arquivo, anexo,\n"
                    "   enviar_fornecedor, usuario, data)\n"
                    "values (nextval('norva_mat.sq_solicitacao_compra_anexos'), CAST(:ano AS integer),\n"
                    "        CAST(:numero AS integer), :nome_arquivo, :anexo, 1, norva.usuario_atual(), current_date)",
                    {{"ano", ano}, {"numero", numero}, {"nome_arquivo", db::Value(nomeArquivo)}});
    c->paramByName(QStringLiteral("anexo")).setValue(db::Value::bytes(conteudo));
    c.exec();
}

QString RequisitionEditorData::pesquisaMaterial(bool estoque, const db::Value &almoxarifado)
{
    QString sql = "select distinct m.codigo_material as \"Código\", m.nome as \"Descrição\"\n"
                  "  from norva_mat.material m\n"
                  "  join norva_mat.estoque e on e.codigo_material = m.codigo_material\n"
                  "  join norva_mat.almoxarifado a on a.codigo_almoxarifado = e.codigo_almoxarifado\n" +
                  grupoDoSolicitante +
                  " where coalesce((select h.tipo from norva_mat.historico_bloqueio_material h\n"
                  "                  where h.codigo_material = m.codigo_material\n"
                  "                  order by h.data desc, h.id_historico_bloqueio desc limit 1), 'D') <> 'B'\n";
    if (estoque)
        sql += "   and coalesce(m.aplicacao_direta, 0) = 0\n";
    if (codigoOuZero(almoxarifado).toInteger() != 0)
        sql += "   and e.codigo_almoxarifado = " + inteiroSql(almoxarifado) + "\n";
    return sql + " order by m.nome";
}

QString RequisitionEditorData::pesquisaEmpresa()
{
    return QStringLiteral("select codigo_empresa as \"Código Empresa\", razao_social as \"Razão Social\"\n"
                          "  from norva_fis.empresa\n"
                          " where norva.permissao_empresa(codigo_empresa) = 1");
}

QString RequisitionEditorData::pesquisaAlmoxarifado(const db::Value &empresa, const db::Value &material)
{
    QString sql = "select distinct a.nome as \"Nome\", a.codigo_almoxarifado as \"Almoxarifado\"\n"
                  "  from norva_mat.v_almoxarifado a\n"
                  "  join norva_mat.estoque e on e.codigo_almoxarifado = a.codigo_almoxarifado\n"
                  " where a.codigo_empresa = " +
                  inteiroSql(empresa) + "\n   and e.ativo = 1\n";
    if (codigoOuZero(material).toInteger() != 0)
        sql += "   and e.codigo_material = " + inteiroSql(material) + "\n";
    return sql;
}

QString RequisitionEditorData::pesquisaOrdemServico()
{
    return QStringLiteral("select sequencial_ordem_servico as \"Código\", data_abertura as \"Data Abertura\",\n"
                          "       descricao_ordem_servico as \"Descrição\"\n"
                          "  from norva_man.ordem_servico\n"
                          " where data_pre_encerramento is null and data_encerramento is null\n"
                          " order by data_abertura desc");
}

QString RequisitionEditorData::pesquisaFuncionario()
{
    return QStringLiteral("select nome as \"Nome\", codigo_funcionario as \"Código\"\n"
                          "  from norva_rh.funcionario\n"
                          " where upper(nome) like :WordSearch\n"
                          " order by nome");
}

QString RequisitionEditorData::pesquisaObjetoCusto(const std::optional<db::Value> &contaContabil)
{
    QString sql = "select distinct oc.descricao as \"Descrição\", oc.codigo_objeto_custo as \"Objeto de Custo\"\n"
                  "  from norva_ger.objeto_custo oc\n"
                  "  join norva_rh.funcionario f on upper(f.username) = upper(:username)\n"
                  " where oc.ativo = 1\n"
                  "   and upper(oc.descricao) like :WordSearch\n"
                  "   and (oc.codigo_objeto_custo = f.codigo_objeto_custo\n"
                  "        or exists (select 1 from norva_ger.objeto_custo_funcionario o\n"
                  "                    where o.codigo_funcionario = f.codigo_funcionario\n"
                  "                      and o.codigo_objeto_custo = oc.codigo_objeto_custo))\n";
    if (contaContabil)
        sql += "   and oc.codigo_objeto_custo in (select r.codigo_objeto_custo\n"
               "                                    from norva_fis.conta_contabil_objeto_custo r\n"
               "                                   where r.codigo_conta_contabil = CAST(:codigo_conta_contabil AS "
               "integer))\n";
    return sql + " order by 1";
}

QString RequisitionEditorData::pesquisaEmpenho()
{
    return QStringLiteral("select descricao as \"Descrição\", codigo_empenho as \"Código\"\n"
                          "  from norva_ger.empenho\n"
                          " where ativo = 1 and tipo_empenho_financeiro = 1\n"
                          "   and upper(btrim(descricao)) like btrim(upper(:WordSearch))\n"
                          " order by descricao");
}

} // namespace tavolin::purchasing
