// The editor's field checks and look-ups.
#include "purchasing/requisitions/editor/TF_Detalhe_Solicitacao_Compra2_Novo.h"

#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "platform/db/query.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/Pesquisas.h"
#include "purchasing/requisitions/codes.h"
#include "runtime/U_NORVA.h"

#include <QGroupBox>
#include <QLabel>

using namespace tavolin;
using namespace tavolin::purchasing;

// Field exits -----------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit()
{
    // Outside edit mode nothing is checked, because the steps below write to the record through
    // define().
    if (!editando())
        return;
    // The blocked-material test comes before the blank test, so materialBloqueado() is handed a
    // blank code too.
    const db::Value material = campo("CODIGO_MATERIAL");
    if (RequisitionSaveRules::materialBloqueado(material))
        ui::refuse(QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"),
                   ui::MessageKind::Error);
    // With no material there is nothing to look up. A new requisition also loses its delivery
    // forecast, since that date is worked out from the material.
    if (!preenchido(material)) {
        if (inserindo())
            define("PREVISAO_ENTREGA", db::Value());
        return;
    }
    // The radio group holds text: "1" is Estoque and "2" is Aplicação Direta, as set up in
    // criaCabecalho().
    const bool estoque = AdrockDBRadioGroup1->value() == "1";
    const std::optional<MaterialSolicitado> m =
        RequisitionEditorData::estoqueDoMaterial(material, campo("CODIGO_ALMOXARIFADO"), estoque);
    // ui::refuse() leaves the method by an exception, which ligaSaidas() catches to restore the
    // focus. That is why m is dereferenced below without another test.
    if (!m)
        ui::refuse(baixaEmUso_
                       ? QStringLiteral("Material não cadastrado para o almoxarifado informado ou não Existente !")
                       : QStringLiteral("Material não Existente !"),
                   ui::MessageKind::Error);
    if (!RequisitionEditorData::podeSolicitar(material))
        ui::refuse(QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste Material. "
                                  "Verificar permissão \"Solicitar Compra\" no cadastro de grupos de Família! !"),
                   ui::MessageKind::Error);
    if (m->almoxarifadoPadrao.isNull())
        ui::refuse(QStringLiteral("ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !"),
                   ui::MessageKind::Error);
    // DBEdit13Exit() makes the same check from the warehouse's side, so the pair is tested
    // whichever of the two codes is entered last.
    if (preenchido(campo("CODIGO_ALMOXARIFADO")))
        ValidaAlmoxarifado(campo("CODIGO_ALMOXARIFADO"), campo("CODIGO_EMPRESA"), material);
    // Proposes an account. A stock requisition takes the first account found, however many there
    // are. A direct one is looked up only when the group has no accounts of its own, and is filled
    // only when the choice is unique: with type "2" and three accounts the field is left alone,
    // with one it is filled.
    if (RequisitionEditorData::contasDoGrupo(m->codigoFamilia, m->codigoGrupo) == 0 || estoque) {
        const std::vector<ContaDaLista> contas = RequisitionEditorData::contasDoMaterial(
            campo("CODIGO_EMPRESA"), m->codigoFamilia, m->codigoGrupo, material, db::Value());
        if (!contas.empty() && (contas.size() == 1 || estoque)) {
            define("CODIGO_EMPENHO", contas.front().codigo);
            // Run by hand so that the account just written gets its description and checks. A
            // refusal in there also ends this method, and the steps below do not run.
            DBEdit14Exit();
        }
    }
    // Checks the cost object against the current record, whether it was typed or has just been
    // proposed by DBEdit14Exit(). A blank one passes.
    DBEdit12Exit();
    if (estoque && m->aplicacaoDireta)
        ui::refuse(QStringLiteral("Material imcompatível com o tipo de solicitação!\n"
                                  "Para o tipo de soliticação ESTOQUE, somente serão aceitos materiais de estoque."),
                   ui::MessageKind::Error);
    // The names are written before the two refusals below, so the requester can see which material
    // is being turned down.
    if (const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(material)) {
        define("MATERIAL", db::Value(nomes->material));
        define("FAMILIA", db::Value(nomes->familia));
        define("GRUPO", db::Value(nomes->grupo));
        define("UNIDADE_MEDIDA", db::Value(nomes->unidadeMedida));
        if (nomes->efetuaCompra == 0)
            ui::refuse(QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado "
                                      "para compra ! "),
                       ui::MessageKind::Error);
        if (nomes->grupoAtivo == 0)
            ui::refuse("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n(FAMILIA = " +
                           nomes->codigoFamilia.toString() + " - " + nomes->familia +
                           "; GRUPO = " + nomes->codigoGrupo.toString() + " - " + nomes->grupo + ")",
                       ui::MessageKind::Error);
    }
    // Reached only once every check above has passed, so a refused material does not refresh the
    // stock panel.
    AtualizaPainelEstoque();
    // Only a new requisition gets its forecast computed; editing an existing one keeps the stored
    // date. With lead times in use, a DATA of 10 March and a lead time of 15 days give 25 March.
    // Otherwise the date is emptied and the field opened for typing.
    if (inserindo()) {
        const bool leadTime = RequisitionEditorData::utilizaLeadTime();
        const db::Value data = campo("DATA");
        define("PREVISAO_ENTREGA", leadTime && !data.isNull()
                                       ? db::Value(data.toDate().addDays(RequisitionEditorData::leadTime(material)))
                                       : db::Value());
        AdrockDBDateTimeEdit2->setEnabled(!leadTime);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit()
{
    // isHidden() is true only when the group box itself was hidden, not when its tab is merely in
    // the background, so the account is still checked while another page is showing.
    const db::Value empenho = campo("CODIGO_EMPENHO");
    if (!editando() || !preenchido(empenho) || GroupBox1->isHidden())
        return;
    // In unified mode the field CODIGO_EMPENHO holds an accounting account. This changes the
    // messages and decides which of the two sets of checks below applies.
    const bool unificado = plano_contas_unificado == 1;
    const std::optional<RequisitionEditorData::Codigo> conta = RequisitionEditorData::empenho(empenho);
    // The label is cleared before refusing, so the description of the previous code does not stay
    // beside an unknown one.
    if (!conta) {
        Label18->clear();
        ui::refuse(unificado ? QStringLiteral("Conta contábil inexistente !") : QStringLiteral("Empenho Inexistente !"),
                   ui::MessageKind::Error);
    }
    Label18->setText(conta->descricao);
    if (unificado)
        verifica_conta_contabil(empenho);
    if (conta->ativo == 0)
        ui::refuse(QStringLiteral("Empenho Desativado!!"), ui::MessageKind::Warning);
    // Without a known material, family and group stay null and are passed on to the look-ups that
    // way.
    const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(campo("CODIGO_MATERIAL"));
    const db::Value familia = nomes ? nomes->codigoFamilia : db::Value();
    const db::Value grupo = nomes ? nomes->codigoGrupo : db::Value();
    // Outside unified mode the group's cost object is proposed, but only into an empty field, so
    // one already chosen is not overwritten. The checks further down are for unified accounts
    // only.
    if (!unificado) {
        const db::Value objeto = RequisitionEditorData::objetoDoGrupo(familia, grupo, empenho);
        if (preenchido(objeto) && !preenchido(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"))) {
            define("CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto);
            DBEdit12Exit();
        }
        return;
    }
    if (AdrockDBRadioGroup1->value() != "2")
        return;
    const db::Value empresa = campo("CODIGO_EMPRESA"), material = campo("CODIGO_MATERIAL");
    // One row for this very account is enough to accept it.
    if (!RequisitionEditorData::contasDoMaterial(empresa, familia, grupo, material, empenho).empty())
        return;
    // The account has failed by now, and each path below refuses. The look-up is repeated without
    // the account only to find the reason: no rows at all, a first row marked "1" for accounts
    // restricted by the material's group, or else an account that does not fit the company.
    const std::vector<ContaDaLista> todas =
        RequisitionEditorData::contasDoMaterial(empresa, familia, grupo, material, db::Value());
    Label18->clear();
    if (todas.empty())
        ui::refuse(QStringLiteral("Código conta contábil informado não existe"), ui::MessageKind::Warning);
    if (todas.front().mensagem == "1")
        ui::refuse(
            "Conta contábil inválida para o material informado (Material: " + (nomes ? nomes->material : QString()) +
                ").\nSó serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro "
                "do grupo deste material(Grupo: " +
                (nomes ? nomes->grupo : QString()) + ").",
            ui::MessageKind::Warning);
    ui::refuse(QStringLiteral("Conta contábil inválida para esta empresa"), ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit()
{
    // A blank cost object is accepted here, and a hidden classification box switches the check
    // off, as in DBEdit14Exit().
    const db::Value objeto = campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    if (!editando() || !preenchido(objeto) || GroupBox1->isHidden())
        return;
    const std::optional<RequisitionEditorData::Codigo> c = RequisitionEditorData::objetoCusto(objeto);
    Label17->setText(c ? c->descricao : QString());
    // A code that does not exist is no active one either: the requester
    // is told both.
    if (!c)
        ui::showMessage(QStringLiteral("Objeto de Custo Inexistente !"), ui::MessageKind::Error);
    // The test of c must come first, since c->ativo cannot be read when the code was not found.
    if (!c || c->ativo == 0)
        ui::refuse(QStringLiteral("Objeto de Custo não esta Ativo!!"), ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit()
{
    // Writes no field, only the label, so it does not ask for edit mode as DBEdit2Exit() does.
    const db::Value codigo = campo("CODIGO_FUNCIONARIO");
    if (!preenchido(codigo)) {
        Label21->clear();
        return;
    }
    const std::optional<QString> nome = RequisitionEditorData::funcionario(codigo);
    Label21->setText(nome.value_or(QString()));
    if (!nome)
        ui::refuse(QStringLiteral("Funcionário Inexistente !"), ui::MessageKind::Error);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit()
{
    // A blank company is not let through early as other blank codes are; it goes to the look-up
    // and is refused if that returns nothing.
    const std::optional<QString> empresa = RequisitionEditorData::empresaPermitida(campo("CODIGO_EMPRESA"));
    Label8->setText(empresa.value_or(QString()));
    if (!empresa)
        ui::refuse(QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique!"),
                   ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit()
{
    const db::Value codigo = campo("CODIGO_ALMOXARIFADO");
    if (!preenchido(codigo)) {
        lblAlmoxarifado->clear();
        return;
    }
    const std::optional<QString> nome = RequisitionEditorData::almoxarifado(codigo);
    // An unknown or inactive warehouse is also wiped from the record, but only in edit mode, when
    // fields may be written. The refusal ends the method, so *nome below has a value.
    if (!nome) {
        if (editando())
            define("CODIGO_ALMOXARIFADO", db::Value());
        lblAlmoxarifado->clear();
        ui::refuse(QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"), ui::MessageKind::Warning);
    }
    lblAlmoxarifado->setText(*nome);
    if (preenchido(campo("CODIGO_MATERIAL")))
        ValidaAlmoxarifado(codigo, campo("CODIGO_EMPRESA"), campo("CODIGO_MATERIAL"));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit()
{
    const db::Value codigo = campo("SEQUENCIAL_ORDEM_SERVICO");
    if (!preenchido(codigo)) {
        txtOrdemServico->clear();
        return;
    }
    // An unknown order and a closed one both come back empty, hence the single message for the two
    // cases.
    const std::optional<QString> descricao = RequisitionEditorData::ordemServicoAberta(codigo);
    txtOrdemServico->setText(descricao.value_or(QString()));
    if (!descricao)
        ui::refuse(QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"), ui::MessageKind::Error);
}

// Searches ------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click()
{
    // The search buttons take no focus themselves, so the field is given it first and still has it
    // when a search ends or its result is refused.
    DBEdit2->setFocus();
    const db::Value v = pesquisaCampo(
        this,
        RequisitionEditorData::pesquisaMaterial(AdrockDBRadioGroup1->value() == "1", campo("CODIGO_ALMOXARIFADO")), 1,
        2);
    if (v.isNull())
        return;
    // Writing the field and then running its exit puts a picked code through the same checks as a
    // typed one. The other searches follow this pattern, and a null result leaves the field as it
    // was.
    define("CODIGO_MATERIAL", v);
    DBEdit2Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick()
{
    DBEdit1->setFocus();
    const db::Value v = pesquisaCampo(this, RequisitionEditorData::pesquisaEmpresa(), 1, 2);
    if (v.isNull())
        return;
    define("CODIGO_EMPRESA", v);
    DBEdit1Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick()
{
    DBEdit13->setFocus();
    // The search receives the current company and material, so changing either can change which
    // warehouses are offered.
    const db::Value v = pesquisaCampo(
        this, RequisitionEditorData::pesquisaAlmoxarifado(campo("CODIGO_EMPRESA"), campo("CODIGO_MATERIAL")), 2, 1);
    if (v.isNull())
        return;
    define("CODIGO_ALMOXARIFADO", v);
    DBEdit13Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick()
{
    edtOrdemServico->setFocus();
    const db::Value v = pesquisaCampo(this, RequisitionEditorData::pesquisaOrdemServico(), 1, 1);
    if (v.isNull())
        return;
    define("SEQUENCIAL_ORDEM_SERVICO", v);
    edtOrdemServicoExit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick()
{
    DBEdit11->setFocus();
    const db::Value v = pesquisaPalavra(this, RequisitionEditorData::pesquisaFuncionario(), 2);
    if (v.isNull())
        return;
    define("CODIGO_FUNCIONARIO", v);
    DBEdit11Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click()
{
    DBEdit12->setFocus();
    std::optional<db::Value> conta;
    // verifica_conta_contabil() must run first, because the rules read just below are those of the
    // account now in the record. Only a possuiObjetoCusto above 1 narrows the search to that
    // account: 2 filters, 1 does not.
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
        if (regras.contaContabil().possuiObjetoCusto > 1)
            conta = regras.contaContabil().codigoContaContabil;
    }
    const db::Value v =
        pesquisaPalavra(this, RequisitionEditorData::pesquisaObjetoCusto(conta), 2, [conta](db::Query &q) {
            // The account parameter is bound only when the query was built with an account. Both
            // depend on conta and must stay in step.
            q.paramByName(QStringLiteral("username")).setValue(db::Value(runtime::UsuarioAtual()));
            if (conta)
                q.paramByName(QStringLiteral("codigo_conta_contabil")).setValue(*conta);
        });
    if (v.isNull())
        return;
    define("CODIGO_OBJETO_CUSTO_ORCAMENTO", v);
    DBEdit12Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click()
{
    DBEdit14->setFocus();
    db::Value v;
    if (plano_contas_unificado != 1) {
        v = pesquisaPalavra(this, RequisitionEditorData::pesquisaEmpenho(), 2);
    } else {
        // The unified search is limited by company and material. Missing family and group are sent
        // as 0, not null. The lambda may hold nomes by reference because the search returns its
        // result before this block ends.
        const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(campo("CODIGO_MATERIAL"));
        v = pesquisaPalavra(this, RequisitionEditorData::pesquisaContasDoMaterial(), 2, [&](db::Query &q) {
            q.paramByName(QStringLiteral("codigo_empresa")).setValue(codigoOuZero(campo("CODIGO_EMPRESA")));
            q.paramByName(QStringLiteral("codigo_familia")).setValue(nomes ? nomes->codigoFamilia : db::Value(0));
            q.paramByName(QStringLiteral("codigo_grupo")).setValue(nomes ? nomes->codigoGrupo : db::Value(0));
            q.paramByName(QStringLiteral("codigo_material")).setValue(codigoOuZero(campo("CODIGO_MATERIAL")));
        });
    }
    if (v.isNull())
        return;
    define("CODIGO_EMPENHO", v);
    DBEdit14Exit();
}
