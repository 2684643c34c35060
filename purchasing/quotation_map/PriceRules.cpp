#include "PriceRules.h"

#include "QuotationMapData.h"
#include "map_styles.h"
#include "platform/db/statement.h"

#include "platform/db/query.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/module_names.h"

#include <QScopedValueRollback>

using namespace tavolin;

namespace quotation_map {

namespace {

// Participant fields of the materials, without the participant's suffix.
const char *const kTravaveis[] = {"QUANTIDADE_COMPRA", "UNIDADE_COMPRA", "VALOR_UNITARIO",  "VALOR_IMPOSTO",
                                  "PERCENTUAL_ICMS",   "TIPO_IMPOSTO",   "MARCA",           "VALOR_ACRESCIMO",
                                  "VALOR_DESCONTO",    "VALOR_ICMS_ST"};

// The decimal text of a number without sign noise or trailing zeros.
QString decimalKey(const db::Value &v)
{
    QString t = v.toString();
    bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1) != QLatin1Char('.'))
        t.remove(0, 1);
    if (t.isEmpty() || t == QLatin1String("0"))
        return QStringLiteral("0");
    return negativo ? QLatin1Char('-') + t : t;
}

QString sufixado(const char *nome, int n)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n);
}

// A participant's total over its items' total ("itens") and the header
// values of the row alias "p" (its columns kColunasCabecalho): freight and
// surcharge added, discount taken off; a "%" discount or surcharge is a
// percentage of the items.
QString totalParticipante(const QString &itens, const QString &p)
{
    const auto parte = [&](const char *valor, const char *tipo) {
        const QString v = p + QLatin1Char('.') + QLatin1String(valor);
        return QStringLiteral("case when coalesce(") + v + QStringLiteral(", 0) = 0 then 0 when ") + p +
               QLatin1Char('.') + QLatin1String(tipo) + QStringLiteral(" = '%' then ") + v + QStringLiteral(" / 100 * ") +
               itens + QStringLiteral(" else ") + v + QStringLiteral(" end");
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

// The item arithmetic of every participant of the row: item total (taxes in
// percent of the line for "%", as amounts otherwise), converted total, the
// lowest non-zero converted total (the one read before when all are zero)
// and each participant's distance to it, in percent.
QString recalculo(int participantes)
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
               "T as (select n,\n"
               "             coalesce(unitario, 0) * coalesce(quantidade, 0)\n"
               "             + case when tipo = '%' then coalesce(quantidade, 0) * coalesce(unitario, 0)\n"
               "                                         * (coalesce(icms, 0) + coalesce(ipi, 0)) / 100\n"
               "                    else coalesce(ipi, 0) + coalesce(icms, 0) end\n"
               "             + coalesce(st, 0) - coalesce(desconto, 0) + coalesce(acrescimo, 0) total,\n"
               "             case :converter::text when 'N' then 1\n"
               "                  else norva_fin.valor_indice(moeda, :data_base::date) end indice\n"
               "        from P),\n"
               "C as (select n, total, indice * total convertido from T),\n"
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
QString gravacao(const std::vector<int> &participantes)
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
                          " cross join lateral (select coalesce(sum(O.valor_total), 0) + coalesce(G.valor_total, 0) itens\n"
                          "                       from norva_mat.cotacao_compra_material O\n"
                          "                      where O.id_cotacao_compra_fornecedor = V.id\n"
                          "                        and O.codigo_material <> :codigo_material::integer) I\n"
                          " order by V.n");
}

// The participants' headers as the server keeps them after the post.
const QString kCabecalhosGravados =
    QStringLiteral("select /*PRG#7131*/ id_cotacao_compra_fornecedor, valor_total, cast(xmin as text) versao\n"
                   "  from norva_mat.cotacao_compra_fornecedor\n"
                   " where id_cotacao_compra_fornecedor = any(cast(:ids as integer[]))");

// The purchase first, as every write on a quotation; a quotation with a
// winner takes no price, nor does a participant closed meanwhile.
const QString kTravaPrecos =
    QStringLiteral("select pkg_cotacao_compra.trava_precos(:id_cotacao_compra::integer, cast(:ids as integer[]))");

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

namespace {

const QString kUnidade = QStringLiteral("select /*PRG#7131*/ * from norva_mat.v_conversao_unidade\n"
                                        " where codigo_material = :codigo_material::integer\n"
                                        "   and unidade_medida_conversao = :unidade_medida");

const QString kQuantidade = QStringLiteral(
    "SELECT /*PRG#7131*/ ROUND(CASE NORVA_MAT.F_Fator_Conversao_Compra(:codigo_material, :unidade_medida)\n"
    "                    WHEN 1 THEN :quantidade::numeric\n"
    "                    ELSE :quantidade::numeric * NORVA_MAT.F_Fator_Conversao_Compra(:codigo_material,"
    " :unidade_medida) END, 2)\n"
    "       = ROUND(:quantidade_solicitacao::numeric, 2) igual");

const QString kContrato = QStringLiteral(
    "select /*PRG#7131*/ 1\n"
    "  from norva_mat.cotacao_compra_material M\n"
    "  join norva_mat.cotacao_compra_fornecedor F on F.id_cotacao_compra_fornecedor = M.id_cotacao_compra_fornecedor\n"
    "  join norva_mat.contrato_fornecedor_item C on C.id_contrato_fornecedor_item = M.id_contrato_fornecedor_item\n"
    "  join norva_mat.contrato_fornecedor CF on CF.id_contrato_fornecedor = C.id_contrato_fornecedor\n"
    " where CF.codigo_empresa = :codigo_empresa::integer\n"
    "   and M.codigo_material = :codigo_material::integer\n"
    "   and F.codigo_fornecedor = :codigo_fornecedor::integer\n"
    " limit 1");

// Computed fields are read-only to the grids, not to the rules.
void atribui(db::Field &f, const db::Value &v)
{
    const bool somenteLeitura = f.isReadOnly();
    f.setReadOnly(false);
    try {
        f.setValue(v);
    } catch (...) {
        f.setReadOnly(somenteLeitura);
        throw;
    }
    f.setReadOnly(somenteLeitura);
}

bool editando(const db::Query &q)
{
    return q.state() == db::Query::State::Edit || q.state() == db::Query::State::Insert;
}

db::Value campoDe(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome)).value();
}

// The current row's values, in field order, as refreshRow takes them.
db::Record valoresDaLinha(db::Query &q)
{
    db::Record r;
    for (int i = 0; i < q.fieldCount(); ++i)
        r.push_back(q.field(i).value());
    return r;
}

} // namespace

QStringList lockableFields(int n)
{
    QStringList campos;
    for (const char *f : kTravaveis)
        campos << sufixado(f, n);
    return campos;
}

bool sameNumber(const db::Value &a, const db::Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return decimalKey(a) == decimalKey(b);
}

// Indexes of one participant's fields in the materials.
struct PriceRules::Campos {
    int unidadeCompra, quantidade, quantidadeCompra, valorUnitario, tipoImposto, valorImposto, percentualIcms,
        valorIcmsSt, valorDesconto, valorAcrescimo, valorTotal, valorTotalConvertido, percentualMenorValor, prazoEntrega,
        marca, encerrada, rowVersion;
};

PriceRules::PriceRules(purchasing::QuotationMapData &dados, Hooks hooks) : dados_(dados), hooks_(std::move(hooks)) {}

PriceRules::~PriceRules() = default;

int PriceRules::participantes() const
{
    return int(campos_.size());
}

db::Query &PriceRules::materiais()
{
    return dados_.Q_Material();
}

int PriceRules::campo(const char *nome)
{
    return materiais().fieldByName(QLatin1String(nome)).index();
}

db::Value PriceRules::valor(int indice)
{
    return materiais().field(indice).value();
}

bool PriceRules::mudou(int indice)
{
    const db::Field &f = materiais().field(indice);
    return !sameNumber(f.value(), f.oldValue());
}

db::Query *PriceRules::cabecalho(int n)
{
    db::Query *q = hooks_.participante ? hooks_.participante(n) : nullptr;
    return q && q->isOpen() && !q->isEmpty() ? q : nullptr;
}

void PriceRules::materiaisAbertos()
{
    campos_.clear();
    db::Query &q = materiais();
    for (int n = 1; q.findField(sufixado("VALOR_TOTAL", n)); ++n) {
        const auto i = [&](const char *nome) { return q.fieldByName(sufixado(nome, n)).index(); };
        campos_.push_back({i("UNIDADE_COMPRA"), i("QUANTIDADE"), i("QUANTIDADE_COMPRA"), i("VALOR_UNITARIO"),
                           i("TIPO_IMPOSTO"), i("VALOR_IMPOSTO"), i("PERCENTUAL_ICMS"), i("VALOR_ICMS_ST"),
                           i("VALOR_DESCONTO"), i("VALOR_ACRESCIMO"), i("VALOR_TOTAL"), i("VALOR_TOTAL_CONVERTIDO"),
                           i("PERCENTUAL_MENOR_VALOR"), i("PRAZO_ENTREGA"), i("MARCA"), i("ENCERRADA"),
                           i("ROW_VERSION")});
    }
    recalculo_.reset();
    gravacao_.reset();
    gravados_.clear();
}

void PriceRules::Q_MaterialBeforePost()
{
    const QScopedValueRollback<bool> postando(postando_, true);
    pendentes_.clear();
    validaTipoEUnidade();
    ValidaMaterialBRC();
    ValidaQuantidadeItem();
    ValidaValorItem();
    RecalculaTotalItem();
    VerificaCotacaoEncerrada();
}

void PriceRules::validaTipoEUnidade()
{
    const db::Value unidadeCotacao = campoDe(materiais(), "CODIGO_UNIDADE_MEDIDA");
    for (int n = 1; n <= participantes(); ++n) {
        const Campos &c = campos_[size_t(n - 1)];
        const db::Value tipo = valor(c.tipoImposto);
        if (!tipo.isNull() && tipo.toString() != QLatin1String("%") && tipo.toString() != QLatin1String("$"))
            ui::refuse(QStringLiteral("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"),
                       ui::MessageKind::Error);
        const db::Value unidade = valor(c.unidadeCompra);
        if (unidade.isNull() || unidade.toString() == unidadeCotacao.toString() || unidadeCadastrada(unidade))
            continue;
        ui::showMessage(QStringLiteral("A unidade de medida informada não está cadastrada para o material ") +
                            campoDe(materiais(), "CODIGO_MATERIAL").toString() + QStringLiteral("!\n") +
                            QStringLiteral("Por favor informe uma unidade válida ou cadastre-a no Cadastro de "
                                           "Materiais, aba Compras , grupo Conversão de Unidades!"),
                        ui::MessageKind::Error);
        if (hooks_.focaGrade)
            hooks_.focaGrade(n);
        ui::Abort();
    }
}

bool PriceRules::unidadeCadastrada(const db::Value &unidade)
{
    db::Statement c(runtime::kDataBase, kUnidade,
                    {{"codigo_material", campoDe(materiais(), "CODIGO_MATERIAL")}, {"unidade_medida", unidade}});
    return c.open();
}

void PriceRules::ValidaMaterialBRC()
{
    if (!dados_.usaNormativaBrc())
        return;
    const int rastreados = hooks_.itensRastreados ? hooks_.itensRastreados() : -1;
    const db::Value tipo = campoDe(materiais(), "ID_TIPO_MATERIAL_BRC");
    const bool rastreado = !tipo.isNull() && tipo.toDouble() > 0;
    if (rastreados > 0 && !rastreado)
        ui::refuse(QStringLiteral("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                                  "rastreado. Por favor verifique."),
                   ui::MessageKind::Error);
    if (rastreados == 0 && rastreado)
        ui::refuse(QStringLiteral("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                                  "rastreado. Por favor verifique."),
                   ui::MessageKind::Error);
}

void PriceRules::ValidaQuantidadeItem()
{
    db::Query &q = materiais();
    if (q.state() != db::Query::State::Edit)
        return;
    for (int n = 1; n <= participantes(); ++n) {
        const Campos &c = campos_[size_t(n - 1)];
        if (!mudou(c.quantidadeCompra) || !cabecalho(n))
            continue;
        if (quantidadeConfere(n)) {
            pendentes_[n] = {Justificativa::Limpa, {}};
            continue;
        }
        const std::optional<QString> texto =
            hooks_.justificaQuantidade ? hooks_.justificaQuantidade(n) : std::optional<QString>();
        if (texto)
            pendentes_[n] = {Justificativa::Grava, *texto};
        else
            atribui(q.field(c.quantidadeCompra), q.field(c.quantidadeCompra).oldValue());
    }
}

// The offered quantity, in the requisition's unit, is the requested one
// (both to two decimals).
bool PriceRules::quantidadeConfere(int n)
{
    const Campos &campos = campos_[size_t(n - 1)];
    db::Statement c(runtime::kDataBase, kQuantidade,
                    {{"codigo_material", campoDe(materiais(), "CODIGO_MATERIAL")},
                     {"unidade_medida", valor(campos.unidadeCompra)},
                     {"quantidade", valor(campos.quantidadeCompra)},
                     {"quantidade_solicitacao", campoDe(materiais(), "QUANTIDADE_SOLICITACAO")}});
    return c.first().toBool();
}

void PriceRules::ValidaValorItem()
{
    db::Query &q = materiais();
    if (q.state() != db::Query::State::Edit)
        return;
    for (int n = 1; n <= participantes(); ++n) {
        const Campos &c = campos_[size_t(n - 1)];
        if (!mudou(c.valorUnitario) || !cabecalho(n) || !precoDeContrato(n))
            continue;
        ui::showMessage(QStringLiteral("Não é possivel alterar o valor do item, pois o mesmo é de origem de um contrato!"),
                        ui::MessageKind::Error);
        atribui(q.field(c.valorUnitario), q.field(c.valorUnitario).oldValue());
    }
}

// The participant's supplier quotes this material under a contract of the
// company (in any quotation).
bool PriceRules::precoDeContrato(int n)
{
    db::Statement c(runtime::kDataBase, kContrato,
                    {{"codigo_empresa", dados_.processos().fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()},
                     {"codigo_material", campoDe(materiais(), "CODIGO_MATERIAL")},
                     {"codigo_fornecedor", campoDe(*cabecalho(n), "CODIGO_FORNECEDOR")}});
    return c.open();
}

void PriceRules::RecalculaTotalItem()
{
    db::Query &q = materiais();
    if (q.state() != db::Query::State::Edit || participantes() == 0)
        return;
    if (!recalculo_) {
        recalculo_ = std::make_unique<db::Query>(runtime::kDataBase);
        recalculo_->sql().setText(recalculo(participantes()));
    }
    db::Query &r = *recalculo_;
    r.close();
    const auto param = [&r](const QString &nome, const db::Value &v) { r.paramByName(nome).setValue(v); };
    const db::Param *converter = q.params().find(QStringLiteral("converter"));
    param(QStringLiteral("converter"), converter ? converter->value() : db::Value("N"));
    param(QStringLiteral("data_base"), dados_.processos().fieldByName("DATA_ABERTURA").value());
    const int menor = campo("MENOR_VALOR");
    const int totalMenor = campo("TOTAL_MENOR_VALOR");
    param(QStringLiteral("menor_valor"), valor(menor));
    param(QStringLiteral("total_menor_valor"), valor(totalMenor));
    for (int n = 1; n <= participantes(); ++n) {
        const Campos &c = campos_[size_t(n - 1)];
        const auto p = [&](const char *nome, int indice) { param(sufixado(nome, n), valor(indice)); };
        p("quantidade_compra", c.quantidadeCompra);
        p("valor_unitario", c.valorUnitario);
        p("tipo_imposto", c.tipoImposto);
        p("percentual_icms", c.percentualIcms);
        p("valor_imposto", c.valorImposto);
        p("valor_icms_st", c.valorIcmsSt);
        p("valor_desconto", c.valorDesconto);
        p("valor_acrescimo", c.valorAcrescimo);
        db::Query *cab = hooks_.participante ? hooks_.participante(n) : nullptr;
        param(sufixado("codigo_moeda", n), cab && cab->isOpen() ? campoDe(*cab, "CODIGO_MOEDA") : db::Value());
    }
    r.open();
    const db::Query::ChangeBatch umaMudanca(q);
    for (r.first(); !r.eof(); r.next()) {
        const Campos &c = campos_[size_t(r.field(0).asInteger() - 1)];
        atribui(q.field(c.valorTotal), r.field(1).value());
        atribui(q.field(c.valorTotalConvertido), r.field(2).value());
        atribui(q.field(c.percentualMenorValor), r.field(5).value());
    }
    r.first();
    atribui(q.field(menor), r.field(3).value());
    atribui(q.field(totalMenor), r.field(4).value());
}

void PriceRules::VerificaCotacaoEncerrada()
{
    if (dados_.existeVencedor())
        ui::refuse(QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"),
                   ui::MessageKind::Information);
}

void PriceRules::Q_MaterialAfterPost()
{
    const QScopedValueRollback<bool> postando(postando_, true);
    try {
        if (!gravaLinha())
            return;
    } catch (...) {
        // Not written: the row is back in edit with what was typed.
        materiais().edit();
        throw;
    }
    mostraGravado();
}

void PriceRules::preparaGravacao(const std::vector<int> &participantes)
{
    if (gravacao_ && gravados_ == participantes)
        return;
    gravados_ = participantes;
    gravacao_ = std::make_unique<db::Query>(runtime::kDataBase);
    gravacao_->sql().setText(gravacao(participantes));
}

bool PriceRules::gravaLinha()
{
    db::Query &q = materiais();
    // A closed participant's prices are not typed: its row stays as it is.
    std::vector<int> abertos;
    for (int n = 1; n <= participantes(); ++n)
        if (cabecalho(n) && participantOpen(valor(campos_[size_t(n - 1)].encerrada)))
            abertos.push_back(n);
    if (abertos.empty())
        return false;
    preparaGravacao(abertos);
    db::Query &g = *gravacao_;
    g.close();
    const auto param = [&g](const QString &nome, const db::Value &v) { g.paramByName(nome).setValue(v); };
    param(QStringLiteral("codigo_material"), campoDe(q, "CODIGO_MATERIAL"));
    param(QStringLiteral("codigo_unidade_medida"), campoDe(q, "CODIGO_UNIDADE_MEDIDA"));
    int comLinha = 0;
    QStringList ids;
    for (int n : abertos) {
        const Campos &c = campos_[size_t(n - 1)];
        db::Query &cab = *cabecalho(n);
        const auto p = [&](const char *nome, int indice) { param(sufixado(nome, n), valor(indice)); };
        const auto h = [&](const char *nome, const char *campoCabecalho) {
            param(sufixado(nome, n), campoDe(cab, campoCabecalho));
        };
        h("id", "ID_COTACAO_COMPRA_FORNECEDOR");
        ids << campoDe(cab, "ID_COTACAO_COMPRA_FORNECEDOR").toString();
        p("versao", c.rowVersion);
        comLinha += valor(c.rowVersion).isNull() ? 0 : 1;
        p("quantidade", c.quantidade);
        p("quantidade_compra", c.quantidadeCompra);
        p("valor_unitario", c.valorUnitario);
        p("tipo_imposto", c.tipoImposto);
        p("valor_imposto", c.valorImposto);
        p("percentual_icms", c.percentualIcms);
        p("valor_total", c.valorTotal);
        p("prazo_entrega", c.prazoEntrega);
        p("marca", c.marca);
        p("valor_acrescimo", c.valorAcrescimo);
        p("valor_desconto", c.valorDesconto);
        p("valor_icms_st", c.valorIcmsSt);
        const auto pendente = pendentes_.find(n);
        const Justificativa acao = pendente == pendentes_.end() ? Justificativa::Mantem : pendente->second.acao;
        param(sufixado("justifica", n), acao == Justificativa::Limpa  ? db::Value("L")
                                        : acao == Justificativa::Grava ? db::Value("G")
                                                                        : db::Value());
        param(sufixado("justificativa", n),
              acao == Justificativa::Grava ? db::Value(pendente->second.texto) : db::Value());
        h("valor_frete", "VALOR_FRETE");
        h("desconto", "DESCONTO");
        h("tipo_desconto", "DESCRICAO_TIPO_DESCONTO");
        h("acrescimo", "ACRESCIMO");
        h("tipo_acrescimo", "DESCRICAO_TIPO_ACRESCIMO");
    }

    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    const db::Value listaIds(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}'));
    db::Statement(runtime::kDataBase, kTravaPrecos, {{"id_cotacao_compra", dados_.idCotacao()}, {"ids", listaIds}})
        .open();
    g.open();
    int escritas = 0;
    for (g.first(); !g.eof(); g.next())
        escritas += g.field(1).isNull() ? 0 : 1;
    if (escritas != comLinha)
        throw db::DatabaseError::staleRow();
    db::Statement cabecalhos(runtime::kDataBase, kCabecalhosGravados, {{"ids", listaIds}});
    cabecalhos.open();
    db::Query &gravados = cabecalhos.query();
    cabecalhosGravados_.clear();
    for (gravados.first(); !gravados.eof(); gravados.next())
        cabecalhosGravados_[gravados.field(0).asInteger()] = {gravados.field(1).value(), gravados.field(2).value()};
    transacao.commit();
    pendentes_.clear();
    return true;
}

// The row holds what is stored now, with the rows' new versions, and each
// participant's header its stored total. A header another buyer changed
// since it was read keeps what it shows (its save is refused as stale); one
// being typed in keeps what was typed, now over the stored row, and shows
// the total of what it holds.
void PriceRules::mostraGravado()
{
    db::Query &q = materiais();
    db::Query &g = *gravacao_;
    db::Record linha = valoresDaLinha(q);
    for (g.first(); !g.eof(); g.next()) {
        const Campos &c = campos_[size_t(g.field(0).asInteger() - 1)];
        if (!g.field(1).isNull()) {
            linha[size_t(c.rowVersion)] = g.field(1).value();
            linha[size_t(c.valorTotal)] = g.field(2).value();
            linha[size_t(c.unidadeCompra)] = g.field(3).value();
            if (linha[size_t(c.tipoImposto)].toString() != QLatin1String("%"))
                linha[size_t(c.tipoImposto)] = db::Value("$");
        }
    }
    q.refreshRow(linha);
    for (g.first(); !g.eof(); g.next()) {
        db::Query &cab = *cabecalho(int(g.field(0).asInteger()));
        const auto gravado = cabecalhosGravados_.find(campoDe(cab, "ID_COTACAO_COMPRA_FORNECEDOR").toInteger());
        if (gravado == cabecalhosGravados_.end() || campoDe(cab, "ROW_VERSION").toString() != g.field(5).asString())
            continue;
        atualizaCabecalho(cab, gravado->second.first, gravado->second.second, g.field(4).value());
    }
}

void PriceRules::atualizaCabecalho(db::Query &cab, const db::Value &total, const db::Value &versao,
                                   const db::Value &totalDigitado)
{
    const bool digitando = editando(cab);
    const db::Record digitado = valoresDaLinha(cab);
    if (digitando)
        cab.cancel();
    const db::Record lido = valoresDaLinha(cab);
    db::Record gravado = lido;
    const int iTotal = cab.fieldByName(QStringLiteral("VALOR_TOTAL")).index();
    gravado[size_t(iTotal)] = total;
    gravado[size_t(cab.fieldByName(QStringLiteral("ROW_VERSION")).index())] = versao;
    cab.refreshRow(gravado);
    if (!digitando)
        return;
    cab.edit();
    for (int i = 0; i < cab.fieldCount(); ++i)
        if (i != iTotal && !(digitado[size_t(i)] == lido[size_t(i)]))
            atribui(cab.field(i), digitado[size_t(i)]);
    atribui(cab.field(iTotal), totalDigitado);
}

void PriceRules::AtualizaDadosMateriais()
{
    db::Query &q = materiais();
    if (!postando_ && q.isOpen() && q.state() == db::Query::State::Edit)
        q.post();
}

void PriceRules::HabilitaDesabilitaGrid(const QString &campoFocado)
{
    const int n = columnNumber(campoFocado);
    if (n < 1 || n > participantes() || !lockableFields(n).contains(campoFocado.toUpper()))
        return;
    db::Query &q = materiais();
    const bool trava = !participantOpen(valor(campos_[size_t(n - 1)].encerrada));
    for (const QString &f : lockableFields(n))
        q.fieldByName(f).setReadOnly(trava);
}

} // namespace quotation_map
