#include "purchasing/requisitions/RequisitionSaveRules.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/codes.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

const QString grupoDoSolicitante =
    QStringLiteral("  join norva_mat.grupo g\n"
                   "    on g.codigo_familia = m.codigo_familia and g.codigo_grupo = m.codigo_grupo and g.ativo = 1\n"
                   "  join norva_mat.grupo_usuario gu\n"
                   "    on gu.codigo_familia = m.codigo_familia and gu.codigo_grupo = m.codigo_grupo\n"
                   "   and gu.usuario = btrim(norva.usuario_atual()) and gu.solicita_compra = 1\n");

const QString planoDaEmpresa =
    QStringLiteral("(cc.codigo_empresa = CAST(:codigo_empresa AS integer)\n"
                   "  or cc.codigo_empresa in (select f.codigo_empresa from norva_fis.filial f\n"
                   "                            where f.codigo_empresa_filial = CAST(:codigo_empresa AS integer)))");

namespace {

using ui::MessageKind;

db::Value campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome)).value();
}

void define(db::Query &q, const char *nome, const db::Value &valor)
{
    q.fieldByName(QLatin1String(nome)).setValue(valor);
}

QString texto(const db::Value &codigo)
{
    return codigoOuZero(codigo).toString();
}

// The material's identification and group, with the server's date.
struct Material {
    bool liberado = false; // cleared for purchase and identified
    int compra = 0;
    int confirma = 0;
    bool grupoAtivo = false;
    QString familia, grupo;
    db::Value hoje;
};

Material leMaterial(const db::Value &codigoMaterial)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG# 2073*/ m.data_visto, i.codigo_identificacao, coalesce(i.compra, 0) as compra,\n"
                    "       coalesce(i.confirma, 0) as confirma, current_date as hoje\n"
                    "  from norva_mat.material m\n"
                    "  left join norva_mat.identificacao i on i.codigo_identificacao = m.codigo_identificacao\n"
                    " where m.codigo_material = :codigo_material",
                    {{"codigo_material", codigoOuZero(codigoMaterial)}});
    Material m;
    if (c.open()) {
        m.hoje = c.value("hoje");
        m.liberado = !c.value("data_visto").isNull() && !c.value("codigo_identificacao").isNull();
        m.compra = inteiro(c.value("compra"));
        m.confirma = inteiro(c.value("confirma"));
    }
    db::Statement g(
        runtime::kDataBase,
        "select /*PRG# 2076*/ g.ativo, f.codigo_familia, f.nome as familia, g.codigo_grupo, g.nome as grupo\n"
        "  from norva_mat.material m\n"
        "  join norva_mat.familia f on f.codigo_familia = m.codigo_familia\n"
        "  join norva_mat.grupo g on g.codigo_familia = m.codigo_familia and g.codigo_grupo = m.codigo_grupo\n"
        " where m.codigo_material = :codigo_material",
        {{"codigo_material", codigoOuZero(codigoMaterial)}});
    if (g.open()) {
        m.grupoAtivo = inteiro(g.value("ativo")) == 1;
        m.familia = g.value("codigo_familia").toString() + " - " + g.value("familia").toString();
        m.grupo = g.value("codigo_grupo").toString() + " - " + g.value("grupo").toString();
    }
    return m;
}

bool semPendencia(const QString &texto)
{
    return texto == QLatin1String("0,00") || texto == QLatin1String("0.00");
}

} // namespace

bool RequisitionSaveRules::materialBloqueado(const db::Value &codigoMaterial)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG# 2073*/ tipo from norva_mat.historico_bloqueio_material\n"
                    " where codigo_material = :codigo_material\n"
                    " order by data desc, id_historico_bloqueio desc\n"
                    " limit 1",
                    {{"codigo_material", codigoOuZero(codigoMaterial)}});
    return c.value("tipo").toString() == QLatin1String("B");
}

void RequisitionSaveRules::validaAlmoxarifado(const db::Value &codigoAlmoxarifado, const db::Value &codigoEmpresa,
                                              const db::Value &codigoMaterial)
{
    const db::Value almoxarifado = codigoOuZero(codigoAlmoxarifado);
    const db::Value material = codigoOuZero(codigoMaterial);
    db::Statement c(
        runtime::kDataBase,
        "select distinct a.nome, a.codigo_almoxarifado, e.ativo\n"
        "  from norva_mat.v_almoxarifado a\n"
        "  join norva_mat.estoque e on e.codigo_almoxarifado = a.codigo_almoxarifado\n"
        " where a.codigo_empresa = CAST(:codigo_empresa AS integer)\n"
        "   and a.codigo_almoxarifado = CAST(:codigo_almoxarifado AS integer)\n"
        "   and (e.codigo_material = CAST(:codigo_material AS integer) or CAST(:codigo_material AS integer) = 0)\n"
        " order by e.ativo desc",
        {{"codigo_empresa", codigoOuZero(codigoEmpresa)},
         {"codigo_almoxarifado", almoxarifado},
         {"codigo_material", material}});
    if (!c.open())
        ui::refuse("ATENÇÃO: O almoxarifado " + almoxarifado.toString() + " não pertence a empresa " +
                       texto(codigoEmpresa) + ", ou não pertence ao material " + material.toString() +
                       "! Por favor, verifique! ",
                   MessageKind::Error);
    if (inteiro(c.value("ativo")) == 0)
        ui::refuse("Operação não permitida! Almoxarifado " + almoxarifado.toString() + " desativado para o Material " +
                       material.toString() + "! Verifique o cadastro de Materiais!",
                   MessageKind::Error);
}

void RequisitionSaveRules::atualizaAprovacao(db::Query &solicitacao)
{
    if (solicitacao.state() != db::Query::State::Edit)
        return;
    db::Statement c(runtime::kDataBase,
                    "select /*PRG# 2073*/ aprovado from norva_mat.solicitacao_compra\n"
                    " where ano_solicitacao = CAST(:ano_solicitacao AS integer)\n"
                    "   and numero_solicitacao = CAST(:numero_solicitacao AS integer)",
                    {{"ano_solicitacao", codigoOuZero(campo(solicitacao, "ANO_SOLICITACAO"))},
                     {"numero_solicitacao", codigoOuZero(campo(solicitacao, "NUMERO_SOLICITACAO"))}});
    if (c.open())
        define(solicitacao, "APROVADO", c.value("aprovado"));
}

void RequisitionSaveRules::verificaContaContabil(db::Query &solicitacao, const db::Value &codigoEmpenho)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG #1597*/ e.codigo_empenho, cc.possui_centro_custo,\n"
                    "       x.quantos as possui_objeto_custo,\n"
                    "       case when x.quantos = 1 then x.unico end as codigo_objeto_custo,\n"
                    "       cc.codigo_conta_contabil, cc.conta, oc.descricao\n"
                    "  from norva_ger.empenho e\n"
                    "  join norva_fis.conta_contabil cc on cc.conta = e.codigo_empenho\n"
                    "  cross join lateral (select count(*) as quantos, min(r.codigo_objeto_custo) as unico\n"
                    "                        from norva_fis.conta_contabil_objeto_custo r\n"
                    "                       where r.codigo_conta_contabil = cc.codigo_conta_contabil) x\n"
                    "  left join norva_ger.objeto_custo oc\n"
                    "    on oc.codigo_objeto_custo = case when x.quantos = 1 then x.unico end\n"
                    " where e.codigo_empenho = CAST(:codigo_empenho AS bigint)\n"
                    "   and " +
                        planoDaEmpresa +
                        "\n"
                        " order by (cc.codigo_empresa = CAST(:codigo_empresa AS integer)) desc",
                    {{"codigo_empenho", codigoOuZero(codigoEmpenho)},
                     {"codigo_empresa", codigoOuZero(campo(solicitacao, "CODIGO_EMPRESA"))}});
    conta_ = ContaContabil();
    if (c.open()) {
        conta_.encontrada = true;
        conta_.possuiCentroCusto = inteiro(c.value("possui_centro_custo"));
        conta_.possuiObjetoCusto = inteiro(c.value("possui_objeto_custo"));
        conta_.codigoObjetoCusto = c.value("codigo_objeto_custo");
        conta_.codigoContaContabil = c.value("codigo_conta_contabil");
        conta_.descricao = c.value("descricao").toString();
    }
    if (solicitacao.state() == db::Query::State::Browse)
        solicitacao.edit();
    CampoObjetoCusto campoObjeto = CampoObjetoCusto::Nenhum;
    if (conta_.possuiCentroCusto == 1 && conta_.possuiObjetoCusto == 1) {
        define(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO", conta_.codigoObjetoCusto);
        campoObjeto = CampoObjetoCusto::Fixo;
    } else if (conta_.possuiCentroCusto != 0) {
        campoObjeto = CampoObjetoCusto::Livre;
    } else {
        define(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO", db::Value());
    }
    if (aoVerificarConta)
        aoVerificarConta(campoObjeto, campoObjeto == CampoObjetoCusto::Fixo ? conta_.descricao : QString());
}

// Write-off in use: the warehouse must stock the material and the requester
// may ask for its group.
void RequisitionSaveRules::materialRequisitavel(db::Query &solicitacao)
{
    db::Statement c(runtime::kDataBase,
                    "select distinct /*PRG #1597*/ m.nome, m.codigo_material\n"
                    "  from norva_mat.estoque e\n"
                    "  join norva_mat.v_almoxarifado a on a.codigo_almoxarifado = e.codigo_almoxarifado\n"
                    "  left join norva_mat.endereco_almoxarifado ea\n"
                    "    on ea.id_endereco_almoxarifado = e.id_endereco_almoxarifado\n"
                    "  join norva_mat.material m on m.codigo_material = e.codigo_material\n" +
                        grupoDoSolicitante +
                        " where e.codigo_material = CAST(:codigo_material AS integer)\n"
                        "   and e.codigo_almoxarifado = CAST(:codigo_almoxarifado AS integer)\n"
                        "   and (CAST(:tipo AS integer) <> 1 or coalesce(m.aplicacao_direta, 0) = 0)\n"
                        " order by m.nome",
                    {{"codigo_material", codigoOuZero(campo(solicitacao, "CODIGO_MATERIAL"))},
                     {"codigo_almoxarifado", codigoOuZero(campo(solicitacao, "CODIGO_ALMOXARIFADO"))},
                     {"tipo", codigoOuZero(campo(solicitacao, "TIPO"))}});
    if (!c.open())
        ui::refuse("Material não pertence ao almoxarifado informado, verifique!", MessageKind::Information);
}

// A stock requisition is charged to the group's stock account and to the
// warehouse's cost object.
void RequisitionSaveRules::contaEObjetoDeEstoque(db::Query &solicitacao)
{
    db::Statement conta(
        runtime::kDataBase,
        "select /*PRG# 2073*/ cc.conta\n"
        "  from norva_mat.material m\n"
        "  join norva_mat.grupo g on g.codigo_familia = m.codigo_familia and g.codigo_grupo = m.codigo_grupo\n"
        "  left join norva_mat.grupo_conta_contabil gc\n"
        "    on gc.codigo_familia = m.codigo_familia and gc.codigo_grupo = m.codigo_grupo\n"
        "  join norva.config_norva cfg on true\n"
        "  join norva_fis.conta_contabil cc\n"
        "    on cc.codigo_conta_contabil = case cfg.utiliza_grupo_contas when 1 then gc.conta_estoque\n"
        "                                                              else g.conta_contabil end\n"
        " where m.codigo_material = CAST(:codigo_material AS integer)\n"
        "   and (cfg.utiliza_grupo_contas <> 1\n"
        "        or gc.codigo_empresa = CAST(:codigo_empresa AS integer)\n"
        "        or gc.codigo_empresa in (select f.codigo_empresa from norva_fis.filial f\n"
        "                                  where f.codigo_empresa_filial = CAST(:codigo_empresa AS integer)))\n"
        " order by (gc.codigo_empresa = CAST(:codigo_empresa AS integer)) desc nulls last",
        {{"codigo_material", codigoOuZero(campo(solicitacao, "CODIGO_MATERIAL"))},
         {"codigo_empresa", codigoOuZero(campo(solicitacao, "CODIGO_EMPRESA"))}});
    if (conta.open())
        define(solicitacao, "CODIGO_EMPENHO", conta.value("conta"));
    db::Statement objeto(runtime::kDataBase,
                         "select /*PRG# 2073*/ codigo_objeto_custo from norva_mat.v_almoxarifado\n"
                         " where codigo_almoxarifado = CAST(:codigo_almoxarifado AS integer)",
                         {{"codigo_almoxarifado", codigoOuZero(campo(solicitacao, "CODIGO_ALMOXARIFADO"))}});
    if (objeto.open())
        define(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto.value("codigo_objeto_custo"));
}

void RequisitionSaveRules::unidadeDefault(db::Query &solicitacao)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG# 2073*/ unidade_medida_conversao from norva_mat.conversao_unidade\n"
                    " where codigo_material = CAST(:codigo_material AS integer) and unidade_default = 1",
                    {{"codigo_material", codigoOuZero(campo(solicitacao, "CODIGO_MATERIAL"))}});
    if (!c.open())
        ui::refuse("ATENÇÃO: Este material não possui uma unidade conversão default !", MessageKind::Error);
    define(solicitacao, "CODIGO_UNIDADE_MEDIDA", c.value("unidade_medida_conversao"));
}

// The requester's own cost object, when the account needs one and none was given.
void RequisitionSaveRules::objetoCustoDoUsuario(db::Query &solicitacao)
{
    db::Statement conta(runtime::kDataBase,
                        "select /*PRG# 2073*/ cc.possui_centro_custo\n"
                        "  from norva_ger.empenho e\n"
                        "  join norva_fis.conta_contabil cc on cc.conta = e.codigo_empenho\n"
                        " where e.codigo_empenho = CAST(:codigo_empenho AS bigint)\n"
                        "   and " +
                            planoDaEmpresa +
                            "\n"
                            "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0\n"
                            " order by (cc.codigo_empresa = CAST(:codigo_empresa AS integer)) desc",
                        {{"codigo_empenho", codigoOuZero(campo(solicitacao, "CODIGO_EMPENHO"))},
                         {"codigo_empresa", codigoOuZero(campo(solicitacao, "CODIGO_EMPRESA"))}});
    if (inteiro(conta.value("possui_centro_custo")) != 1 ||
        preenchido(campo(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO")))
        return;
    db::Statement funcionario(runtime::kDataBase,
                              "select /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario from norva_rh.funcionario\n"
                              " where upper(username) = upper(norva.usuario_atual())");
    if (!funcionario.open())
        return;
    if (funcionario.value("codigo_objeto_custo").isNull())
        ui::refuse("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!", MessageKind::Error);
    define(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO", funcionario.value("codigo_objeto_custo"));
}

void RequisitionSaveRules::objetoCustoPermitido(db::Query &solicitacao)
{
    db::Statement c(runtime::kDataBase,
                    "select /*PRG# 2073*/ 1 as permitido\n"
                    "  from norva_rh.funcionario f\n"
                    " where upper(f.username) = upper(norva.usuario_atual())\n"
                    "   and (f.codigo_objeto_custo = CAST(:codigo_objeto_custo AS integer)\n"
                    "        or exists (select 1 from norva_ger.objeto_custo_funcionario o\n"
                    "                    where o.codigo_funcionario = f.codigo_funcionario\n"
                    "                      and o.codigo_objeto_custo = CAST(:codigo_objeto_custo AS integer)))",
                    {{"codigo_objeto_custo", campo(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO")}});
    if (!c.open())
        ui::refuse("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !",
                   MessageKind::Error);
}

void RequisitionSaveRules::contaDoPlanoUnificado(db::Query &solicitacao)
{
    verificaContaContabil(solicitacao, campo(solicitacao, "CODIGO_EMPENHO"));
    if (conta_.possuiObjetoCusto >= 1) {
        db::Statement c(
            runtime::kDataBase,
            "select /*PRG# 2073*/ 1 as permitido\n"
            "  from norva_fis.conta_contabil_objeto_custo r\n"
            "  join norva_ger.objeto_custo oc on oc.codigo_objeto_custo = r.codigo_objeto_custo and oc.ativo = 1\n"
            " where r.codigo_conta_contabil = CAST(:codigo_conta_contabil AS integer)\n"
            "   and r.codigo_objeto_custo = CAST(:codigo_objeto_custo AS integer)",
            {{"codigo_conta_contabil", conta_.codigoContaContabil},
             {"codigo_objeto_custo", campo(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO")}});
        if (!c.open())
            ui::refuse("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
                       MessageKind::Error);
    }
    if (conta_.encontrada && conta_.possuiCentroCusto == 0 &&
        preenchido(campo(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO")))
        define(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO", db::Value());
    const db::Value empenho = campo(solicitacao, "CODIGO_EMPENHO");
    if (!preenchido(empenho))
        return;
    db::Statement valida(
        runtime::kDataBase,
        "select /*PRG #2073*/ 1 as valida\n"
        "  from norva_ger.empenho e\n"
        "  join norva_fis.conta_contabil cc on cc.conta = e.codigo_empenho\n"
        " where e.codigo_empenho = CAST(:codigo_empenho AS bigint)\n"
        "   and e.ativo = 1 and e.tipo_empenho_financeiro = 1\n"
        "   and " +
            planoDaEmpresa +
            "\n"
            "   and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0",
        {{"codigo_empenho", empenho}, {"codigo_empresa", codigoOuZero(campo(solicitacao, "CODIGO_EMPRESA"))}});
    if (!valida.open())
        ui::refuse("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                   "É necessário configurá-la no cadastro de Plano de Contas! ",
                   MessageKind::Error);
}

void RequisitionSaveRules::pendencias(const ContextoGravacao &contexto)
{
    if (semPendencia(contexto.solicitacoesPendentes) && semPendencia(contexto.ordensPendentes))
        return;
    if (!ui::confirm("Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. "
                     "Realmente deseja continuar? "))
        ui::Abort();
}

void RequisitionSaveRules::executa(db::Query &solicitacao, const ContextoGravacao &contexto)
{
    const db::Value material = campo(solicitacao, "CODIGO_MATERIAL");
    const bool inserindo = solicitacao.state() == db::Query::State::Insert;
    const bool classificacaoUnificada = contexto.planoContasUnificado && contexto.classificacaoEmUso;

    validaAlmoxarifado(campo(solicitacao, "CODIGO_ALMOXARIFADO"), campo(solicitacao, "CODIGO_EMPRESA"), material);
    if (materialBloqueado(material))
        ui::refuse("Não é possível realizar esta operação com um material bloqueado !", MessageKind::Error);
    if (contexto.baixaEmUso)
        materialRequisitavel(solicitacao);
    if (inteiro(campo(solicitacao, "TIPO")) == 1)
        contaEObjetoDeEstoque(solicitacao);
    unidadeDefault(solicitacao);

    const Material m = leMaterial(material);
    if (!m.liberado)
        ui::refuse("ATENÇÃO: Este material não está liberado para compra.\n"
                   "Por favor entre em contato com o Departamento de Compras.",
                   MessageKind::Error);
    if (m.compra == 0)
        ui::refuse("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ",
                   MessageKind::Error);
    if (!m.grupoAtivo)
        ui::refuse("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n(FAMILIA = " +
                       m.familia + "; GRUPO = " + m.grupo + ")",
                   MessageKind::Error);

    atualizaAprovacao(solicitacao);
    if (campo(solicitacao, "APROVADO").isNull()) {
        if (m.confirma == 0) {
            define(solicitacao, "APROVADO", db::Value("S"));
            define(solicitacao, "DATA_APROVACAO", m.hoje);
        } else if (m.confirma == 1) {
            define(solicitacao, "APROVADO", db::Value("P"));
        }
    }

    if (classificacaoUnificada)
        objetoCustoDoUsuario(solicitacao);
    if (contexto.classificacaoEmUso && preenchido(campo(solicitacao, "CODIGO_OBJETO_CUSTO_ORCAMENTO")))
        objetoCustoPermitido(solicitacao);
    const db::Value quantidade = campo(solicitacao, "QUANTIDADE");
    if (quantidade.isNull() || quantidade.toDouble() <= 0)
        ui::refuse("A quantidade deve ser maior ZERO !", MessageKind::Error);
    if (classificacaoUnificada)
        contaDoPlanoUnificado(solicitacao);
    if (inserindo)
        pendencias(contexto);
}

} // namespace tavolin::purchasing
