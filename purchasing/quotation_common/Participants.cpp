/*
 * Adds and removes the suppliers taking part in a quotation and checks whether a supplier may take
 * part. Adding and removing each run in one transaction that first takes the lock on the process,
 * so what is read after it, such as the next order number, cannot be overtaken by another buyer.
 * Adding creates the participant, then its material rows, then puts the contract's price on one of
 * them, and each step needs the one before. The checks stand apart from this: they read the
 * supplier's registration and BRC homologations and refuse with a message, so a caller has to run
 * them itself.
 */
#include "Participants.h"

#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

using namespace tavolin;

namespace tavolin::purchasing {

namespace {

// Takes the process row: adding, removing and renumbering participants of
// one process run one after the other, and none once it has a winner.
const QString kTravaProcesso =
    QStringLiteral("select pkg_cotacao_compra.trava_sem_vencedor(:id_cotacao_compra::integer)");

// Read after the lock: another buyer may have added the supplier meanwhile.
const QString kJaParticipa = QStringLiteral(
    "select pkg_cotacao_compra_fornecedor.recusa_ja_participante(:id_cotacao_compra::integer, "
    ":codigo_fornecedor::integer)");

// Read after the lock, so it sees what another buyer committed meanwhile.
const QString kProximaOrdem =
    QStringLiteral("select /*PRG#7131*/ coalesce(max(ordem), 0) + 1 ordem,\n"
                   "       nextval('norva_mat.sq_cotacao_compra_fornecedor') id_cotacao_compra_fornecedor\n"
                   "  from norva_mat.cotacao_compra_fornecedor\n"
                   " where id_cotacao_compra = :id_cotacao_compra::integer");

// The supplier's contract of the company in force today with an item for
// the material, the one that ends first.
const QString kContrato = QStringLiteral(
    "select c.id_contrato_fornecedor, c.tipo_frete, c.prazo_entrega, c.id_condicao_pagamento_compra,\n"
    "       c.sequencial_local_entrega, c.data_validade,\n"
    "       i.id_contrato_fornecedor_item, i.valor_unitario, i.valor_imposto\n"
    "  from norva_mat.contrato_fornecedor c\n"
    "  join norva_mat.contrato_fornecedor_item i on i.id_contrato_fornecedor = c.id_contrato_fornecedor\n"
    " where c.codigo_fornecedor = :codigo_fornecedor::integer\n"
    "   and c.codigo_empresa = :codigo_empresa::integer\n"
    "   and c.data_validade >= current_date\n"
    "   and i.codigo_material = :codigo_material::integer\n"
    " order by c.data_validade, c.id_contrato_fornecedor\n"
    " limit 1");

// The new participant takes the conditions of the supplier's last proposal
// still valid (any quotation), those of a contract in force over them, and
// the payment conditions that proposal accepted.
QString insereFornecedor()
{
    // Starts from a single dummy row with left joins, so one participant is inserted even with
    // neither a proposal nor a contract; it then gets currency 1, no discount, freight type 'C'
    // and a delivery time of 0. With both, discount and freight value come from the proposal,
    // while freight type, delivery, payment condition and validity come from the contract, even
    // where the contract leaves them null. The formas part runs although the final select does not
    // read it, as PostgreSQL completes every data-modifying WITH query; without a proposal it
    // inserts nothing.
    return QStringLiteral("with proposta as (\n"
                          "  select cf.*\n"
                          "    from norva_mat.cotacao_compra_fornecedor cf\n"
                          "   where cf.codigo_fornecedor = :codigo_fornecedor::integer\n"
                          "     and cf.data_validade >= current_date\n"
                          "   order by cf.data_validade desc, cf.id_cotacao_compra_fornecedor desc\n"
                          "   limit 1),\n"
                          "contrato as (\n") +
           kContrato +
           QStringLiteral(
               "),\n"
               "participante as (\n"
               "  insert into norva_mat.cotacao_compra_fornecedor\n"
               "         (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,\n"
               "          desconto, tipo_desconto, tipo_frete, valor_frete, prazo_entrega, sequencial_local_entrega,\n"
               "          id_condicao_pagamento_compra, data_validade)\n"
               "  select :id_cotacao_compra_fornecedor::integer, :id_cotacao_compra::integer,\n"
               "         :codigo_fornecedor::integer, :ordem::integer,\n"
               "         coalesce(p.codigo_moeda, 1),\n"
               "         case when p.id_cotacao_compra_fornecedor is null then 0 else p.desconto end,\n"
               "         case when p.id_cotacao_compra_fornecedor is null then 'P' else p.tipo_desconto end,\n"
               "         case when c.id_contrato_fornecedor is not null then c.tipo_frete\n"
               "              when p.id_cotacao_compra_fornecedor is not null then p.tipo_frete else 'C' end,\n"
               "         case when p.id_cotacao_compra_fornecedor is null then 0 else p.valor_frete end,\n"
               "         case when c.id_contrato_fornecedor is not null then c.prazo_entrega\n"
               "              when p.id_cotacao_compra_fornecedor is not null then p.prazo_entrega else 0 end,\n"
               "         case when c.id_contrato_fornecedor is not null then c.sequencial_local_entrega\n"
               "              else p.sequencial_local_entrega end,\n"
               "         case when c.id_contrato_fornecedor is not null then c.id_condicao_pagamento_compra\n"
               "              else p.id_condicao_pagamento_compra end,\n"
               "         case when c.id_contrato_fornecedor is not null then c.data_validade\n"
               "              else p.data_validade end\n"
               "    from (select 1) padrao\n"
               "    left join proposta p on true\n"
               "    left join contrato c on true\n"
               "  returning id_cotacao_compra_fornecedor),\n"
               "formas as (\n"
               "  insert into norva_mat.cotacao_compra_forma_pagar\n"
               "         (id_cotacao_compra_forma_pagar, id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)\n"
               "  select nextval('norva_mat.sq_cotacao_compra_forma_pagar'), n.id_cotacao_compra_fornecedor,\n"
               "         fp.id_condicao_pagamento_compra\n"
               "    from participante n\n"
               "    join proposta p on true\n"
               "    join norva_mat.cotacao_compra_forma_pagar fp\n"
               "      on fp.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor)\n"
               "select count(*) from participante");
}

// tipo says what kind of key chave is; InsereFornecedor passes 'F' with the new participant's id.
const QString kGeraCotacao = QStringLiteral(
    "select pkg_cotacao_compra_material.gera_cotacao_material(:id_cotacao_compra::integer, :tipo, :chave::integer)");

// The contract's price in the new participant's row of the material, which
// the price rules then keep.
QString precoContrato()
{
    // Uses the same contract query as the insertion, so the price and the conditions come from the
    // same contract. That query gives at most one row: without a contract nothing is updated and
    // the material's row stays as generated. With a quantity of 10 and a contract price of 2.50,
    // valor_total becomes 25.00.
    return QStringLiteral("update norva_mat.cotacao_compra_material cm\n"
                          "   set valor_unitario = c.valor_unitario,\n"
                          "       valor_total = cm.quantidade * c.valor_unitario,\n"
                          "       valor_imposto = c.valor_imposto,\n"
                          "       prazo_entrega = c.prazo_entrega,\n"
                          "       id_contrato_fornecedor_item = c.id_contrato_fornecedor_item\n"
                          "  from (\n") +
           kContrato +
           QStringLiteral(") c\n"
                          " where cm.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor::integer\n"
                          "   and cm.codigo_material = :codigo_material::integer");
}

// Only the row as it was read: a change by another user since leaves it.
const QString kExcluiParticipante =
    QStringLiteral("select norva_mat.exclui_cotacao_compra_fornecedor(:id_cotacao_compra_fornecedor::integer,\n"
                   "                                                  :row_version)");

// Takes only the process, so it works on whatever participants are left when it runs.
const QString kReorganizaOrdem =
    QStringLiteral("select pkg_cotacao_compra_fornecedor.reorganiza_ordem(:id_cotacao_compra::integer)");

// The order matters because only the first row is looked at: the homologation ending last comes
// first, and of two ending on the same day the one with the higher id. PostgreSQL sorts nulls
// first in descending order, so a row without an end date would precede the dated ones.
const QString kFornecedorHomologBRC = QStringLiteral("select /*PRG#7131*/ *\n"
                                                     "  from norva_mat.v_brc_homolog_forncedor\n"
                                                     " where codigo_fornecedor = :codigo_fornecedor::integer\n"
                                                     " order by data_final desc, id_homolog_fornecedor desc");

// The material type is left joined with its condition in the join itself, so a homologation that
// lacks the type still returns the supplier's code and name, with a null id. The refusal message
// needs that name.
const QString kTipoMaterialHomologBRC =
    QStringLiteral("select /*PRG#7128*/ f.codigo_fornecedor, f.razao_social, hm.id_homolog_fornec_material\n"
                   "  from norva_mat.v_brc_homolog_forncedor h\n"
                   "  join norva_mat.fornecedor f on f.codigo_fornecedor = h.codigo_fornecedor\n"
                   "  left join norva_mat.brc_homolog_fornec_material hm\n"
                   "    on hm.id_homolog_fornecedor = h.id_homolog_fornecedor\n"
                   "   and hm.id_tipo_material_brc = :id_tipo_material_brc::integer\n"
                   " where h.id_homolog_fornecedor = :id_homolog_fornecedor::integer");

} // namespace

// Returns the new participant's id and order number, and only after the commit. An error in any
// step leaves by exception before the commit is reached. Whether the supplier is active or
// homologated is not checked here.
NovoParticipante ParticipantsData::InsereFornecedor(const ProcessoMapa &processo, const db::Value &codigoMaterial,
                                                    int codigoFornecedor)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    const db::Value cotacao(processo.idCotacaoCompra);
    // Has to be the first statement: the checks and the next order number below are right only
    // while no other buyer can change the participants. The select is opened for its effect, and
    // its result is not read.
    db::Statement(runtime::kDataBase, kTravaProcesso, {{"id_cotacao_compra", cotacao}}).open();
    db::Statement(runtime::kDataBase, kJaParticipa,
                  {{"id_cotacao_compra", cotacao}, {"codigo_fornecedor", db::Value(codigoFornecedor)}})
        .open();
    // With participants numbered up to 3 the new one gets 4, and the first of a process gets 1.
    // Without the lock two buyers could both read the same maximum.
    db::Statement proximaOrdem(runtime::kDataBase, kProximaOrdem, {{"id_cotacao_compra", cotacao}});
    proximaOrdem.open();
    db::Query &proxima = proximaOrdem.query();
    NovoParticipante novo;
    novo.ordem = int(proxima.fieldByName(QStringLiteral("ordem")).asInteger());
    novo.idCotacaoCompraFornecedor =
        int(proxima.fieldByName(QStringLiteral("id_cotacao_compra_fornecedor")).asInteger());
    // The id is drawn from the sequence beforehand, so the three statements below can all refer to
    // the new row without reading it back.
    const db::Value id(novo.idCotacaoCompraFornecedor);
    // The material and the company are not stored in the participant; they are there for the
    // contract query embedded in the statement.
    db::Statement(runtime::kDataBase, insereFornecedor(),
                  {{"id_cotacao_compra_fornecedor", id},
                   {"id_cotacao_compra", cotacao},
                   {"codigo_fornecedor", db::Value(codigoFornecedor)},
                   {"ordem", db::Value(novo.ordem)},
                   {"codigo_material", codigoMaterial},
                   {"codigo_empresa", db::Value(processo.codigoEmpresa)}})
        .open();
    // Must come before the price update, which changes an existing row of the new participant and
    // would otherwise find none.
    db::Statement(runtime::kDataBase, kGeraCotacao, {{"id_cotacao_compra", cotacao}, {"tipo", "F"}, {"chave", id}})
        .open();
    // Touches the one material the supplier was added for; the participant's other materials keep
    // what was generated, even if the contract covers them too.
    db::Statement(runtime::kDataBase, precoContrato(),
                  {{"id_cotacao_compra_fornecedor", id},
                   {"codigo_fornecedor", db::Value(codigoFornecedor)},
                   {"codigo_material", codigoMaterial},
                   {"codigo_empresa", db::Value(processo.codigoEmpresa)}})
        .exec();
    transacao.commit();
    return novo;
}

// Removes a participant and renumbers the rest in one transaction. rowVersion is the version the
// caller read with the row, so a row changed by someone else since is not deleted from under them.
void ParticipantsData::ExcluiParticipante(const ProcessoMapa &processo, int idCotacaoCompraFornecedor,
                                          const QString &rowVersion)
{
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    const db::Value cotacao(processo.idCotacaoCompra);
    db::Statement(runtime::kDataBase, kTravaProcesso, {{"id_cotacao_compra", cotacao}}).open();
    // False means that the row no longer matches the version given. The exception then leaves
    // before the renumbering and the commit, and the caller has to read the row again.
    if (!db::Statement(
             runtime::kDataBase, kExcluiParticipante,
             {{"id_cotacao_compra_fornecedor", db::Value(idCotacaoCompraFornecedor)}, {"row_version", rowVersion}})
             .first()
             .toBool())
        throw db::DatabaseError::staleRow();
    // Runs after the deletion, so the removed participant no longer counts in the numbering, and
    // before the commit, so others see both changes together.
    db::Statement(runtime::kDataBase, kReorganizaOrdem, {{"id_cotacao_compra", cotacao}}).open();
    transacao.commit();
}

// Returns -1 when no supplier is given, 0 when the supplier has no homologation in force, and
// otherwise the homologation's id. Callers must therefore test for a value above zero, as -1 also
// counts as true.
int ParticipantsData::VerificaHologBRCFornecedor(double codigoFornecedor)
{
    if (codigoFornecedor <= 0)
        return -1;
    db::Statement homologacoes(runtime::kDataBase, kFornecedorHomologBRC,
                               {{"codigo_fornecedor", db::Value(codigoFornecedor)}});
    homologacoes.open();
    db::Query &h = homologacoes.query();
    if (h.isEmpty())
        return 0;
    // Only the newest homologation decides: if it is not in force the answer is 0, even when an
    // older row still says VIGENTE. The text is put in capitals first, so the case in which it is
    // stored does not matter.
    if (h.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).asString().toUpper() != QLatin1String("VIGENTE"))
        return 0;
    return int(h.fieldByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR")).asInteger());
}

// Looks up one material type within one homologation. An unknown homologation returns the result
// as it was constructed, while a known one without the type returns the supplier's code and name
// with an id of 0.
HomologacaoTipoMaterial ParticipantsData::TipoMaterialHomologBRC(int idTipoMaterialBrc, int idHomologFornecedor)
{
    db::Statement homologacao(runtime::kDataBase, kTipoMaterialHomologBRC,
                              {{"id_tipo_material_brc", db::Value(idTipoMaterialBrc)},
                               {"id_homolog_fornecedor", db::Value(idHomologFornecedor)}});
    homologacao.open();
    db::Query &h = homologacao.query();
    HomologacaoTipoMaterial r;
    if (h.isEmpty())
        return r;
    r.codigoFornecedor = h.fieldByName(QStringLiteral("codigo_fornecedor")).asString();
    r.razaoSocial = h.fieldByName(QStringLiteral("razao_social")).asString();
    const db::Field &id = h.fieldByName(QStringLiteral("id_homolog_fornec_material"));
    // Null comes from the left join and means that the type is not homologated; as 0 it fails the
    // caller's test for an id above zero.
    r.idHomologFornecMaterial = id.isNull() ? 0 : int(id.asInteger());
    return r;
}

// Goes from the supplier to its registered entity and refuses when that is inactive. A supplier
// without an entity is asked about as entity 0.
void ParticipantsData::VerificaEntidadeAtiva(int codigoFornecedor)
{
    const db::Value entidade =
        runtime::BuscaValor(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                            QStringLiteral("CODIGO_FORNECEDOR"), db::Value(codigoFornecedor));
    if (runtime::EntidadeAtiva(entidade.isNull() ? 0 : entidade.toDouble()) == 0)
        ui::refuse(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "),
                   ui::MessageKind::Error);
}

// Refuses at the first material whose type the supplier is not homologated for, so the user sees
// one problem at a time. It returns normally only when all the materials pass.
void ParticipantsData::VerificaHomologacaoBRC(int codigoFornecedor, db::Query &materiais)
{
    const int homologacao = VerificaHologBRCFornecedor(codigoFornecedor);
    // Below 1 covers both answers without a homologation, -1 and 0. ui::refuse is relied on to
    // leave the method, so the loop starts with a real homologation id.
    if (homologacao < 1)
        ui::refuse(QStringLiteral("ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."),
                   ui::MessageKind::Error);
    // Steps the caller's own dataset, so its current row moves: to the end when all pass, or to
    // the refused material. A caller that needs its former row has to restore it. An empty dataset
    // passes.
    for (materiais.first(); !materiais.eof(); materiais.next()) {
        const db::Field &tipo = materiais.fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"));
        const HomologacaoTipoMaterial h =
            TipoMaterialHomologBRC(tipo.isNull() ? 0 : int(tipo.asInteger()), homologacao);
        if (h.idHomologFornecMaterial <= 0)
            ui::refuse(QStringLiteral("ATENÇÃO! O Tipo de Material ") + tipo.asString() + QStringLiteral(" - ") +
                           materiais.fieldByName(QStringLiteral("DESC_TIPO_MATERIAL_BRC")).asString() +
                           QStringLiteral(" não está homologado para o fornecedor ") + h.codigoFornecedor +
                           QStringLiteral(" - ") + h.razaoSocial + QStringLiteral(". Por favor verifique."),
                       ui::MessageKind::Error);
    }
}

} // namespace tavolin::purchasing
