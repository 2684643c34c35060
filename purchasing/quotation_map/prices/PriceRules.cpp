/*
 * Checks, recalculates and stores the participants' prices when a materials row is posted. The
 * before-post handler validates the row, may put typed values back, and recomputes totals; the
 * after-post handler writes the open participants' prices in one transaction and then refreshes
 * the row and headers with what was stored. Field indexes are cached per participant, so
 * materiaisAbertos has to run after each opening of the materials. Decisions on justifications
 * pass from the first handler to the second through pendentes_, and postando_ keeps a post from
 * starting another one.
 */
#include "PriceRules.h"

#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "purchasing/quotation_common/map_styles.h"
#include "platform/db/statement.h"
#include "purchasing/quotation_map/data/price_sql.h"
#include "purchasing/quotation_common/MapaCotacao.h"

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
const char *const kTravaveis[] = {"QUANTIDADE_COMPRA", "UNIDADE_COMPRA", "VALOR_UNITARIO", "VALOR_IMPOSTO",
                                  "PERCENTUAL_ICMS",   "TIPO_IMPOSTO",   "MARCA",          "VALOR_ACRESCIMO",
                                  "VALOR_DESCONTO",    "VALOR_ICMS_ST"};

// The decimal text of a number without sign noise or trailing zeros.
QString decimalKey(const db::Value &v)
{
    QString t = v.toString();
    bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    // Zeros are cut only behind a decimal point: "1.50" becomes "1.5" and "10.00" becomes "10",
    // while "100" stays whole.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // Leading zeros go, except the one before the point: "007" becomes "7" and "0.5" stays.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1) != QLatin1Char('.'))
        t.remove(0, 1);
    // Zero loses its sign here, so "-0.00" and "0" give the same key.
    if (t.isEmpty() || t == QLatin1String("0"))
        return QStringLiteral("0");
    return negativo ? QLatin1Char('-') + t : t;
}

// The number goes behind the name, so VALOR_TOTAL and 3 give VALOR_TOTAL_3.
QString sufixado(const char *nome, int n)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n);
}

// Computed fields are read-only to the grids, not to the rules.
void atribui(db::Field &f, const db::Value &v)
{
    const bool somenteLeitura = f.isReadOnly();
    f.setReadOnly(false);
    // A failing setValue must not leave a computed field writable, so the flag is restored before
    // the exception goes on.
    try {
        f.setValue(v);
    } catch (...) {
        f.setReadOnly(somenteLeitura);
        throw;
    }
    f.setReadOnly(somenteLeitura);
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

// Null equals only null, so clearing a price or typing 0 into an empty one counts as a change.
// Otherwise the decimal texts are compared, without rounding through a double.
bool sameNumber(const db::Value &a, const db::Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return decimalKey(a) == decimalKey(b);
}

// Indexes of one participant's fields in the materials.
struct PriceRules::Campos {
    // The member order is a contract with materiaisAbertos, which fills this by position. All
    // members are int, so two swapped entries would compile and silently mix up fields.
    int unidadeCompra, quantidade, quantidadeCompra, valorUnitario, tipoImposto, valorImposto, percentualIcms,
        valorIcmsSt, valorDesconto, valorAcrescimo, valorTotal, valorTotalConvertido, percentualMenorValor,
        prazoEntrega, marca, encerrada, rowVersion;
};

PriceRules::PriceRules(purchasing::QuotationMapData &dados, MapaCotacao &mapa, Hooks hooks)
    : dados_(dados), mapa_(mapa), hooks_(std::move(hooks))
{
    db::Query &q = dados_.Q_Material();
    q.events.beforePost = [this](db::Query &) { Q_MaterialBeforePost(); };
    q.events.afterPost = [this](db::Query &) { Q_MaterialAfterPost(); };
}

PriceRules::~PriceRules() = default;

// Zero until materiaisAbertos has run, which makes the loops over participants do nothing.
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

// Compared as numbers: typing 1.50 over a stored 1.5 is no change and triggers neither the
// quantity nor the contract check.
bool PriceRules::mudou(int indice)
{
    const db::Field &f = materiais().field(indice);
    return !sameNumber(f.value(), f.oldValue());
}

// Null unless the header is open and has a row. Code that dereferences the result relies on an
// earlier check for the same participant.
db::Query *PriceRules::cabecalho(int n)
{
    db::Query *q = mapa_.participante(n);
    return q && q->isOpen() && !q->isEmpty() ? q : nullptr;
}

void PriceRules::materiaisAbertos()
{
    campos_.clear();
    db::Query &q = materiais();
    // Participants are numbered from 1 without gaps: the first missing VALOR_TOTAL_n ends the
    // count, so fields _1, _2 and _4 would give two participants.
    for (int n = 1; q.findField(sufixado("VALOR_TOTAL", n)); ++n) {
        const auto i = [&](const char *nome) { return q.fieldByName(sufixado(nome, n)).index(); };
        campos_.push_back({i("UNIDADE_COMPRA"), i("QUANTIDADE"), i("QUANTIDADE_COMPRA"), i("VALOR_UNITARIO"),
                           i("TIPO_IMPOSTO"), i("VALOR_IMPOSTO"), i("PERCENTUAL_ICMS"), i("VALOR_ICMS_ST"),
                           i("VALOR_DESCONTO"), i("VALOR_ACRESCIMO"), i("VALOR_TOTAL"), i("VALOR_TOTAL_CONVERTIDO"),
                           i("PERCENTUAL_MENOR_VALOR"), i("PRAZO_ENTREGA"), i("MARCA"), i("ENCERRADA"),
                           i("ROW_VERSION")});
    }
    // Both statements were built for the previous set of participants, so they are dropped and
    // built again when next needed.
    recalculo_.reset();
    gravacao_.reset();
    gravados_.clear();
}

void PriceRules::Q_MaterialBeforePost()
{
    // Validation can open windows and move the focus; while this flag is set
    // AtualizaDadosMateriais will not post the row again. The flag returns to its former value on
    // an exception too.
    const QScopedValueRollback<bool> postando(postando_, true);
    pendentes_.clear();
    validaTipoEUnidade();
    ValidaMaterialBRC();
    ValidaQuantidadeItem();
    ValidaValorItem();
    // Runs after the quantity and price checks because either may restore an old value, and the
    // totals must come from what the row finally holds.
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
        // An empty unit or the quotation's own unit needs no conversion, so the database is asked
        // only about a different one.
        if (unidade.isNull() || unidade.toString() == unidadeCotacao.toString() || unidadeCadastrada(unidade))
            continue;
        ui::showMessage(QStringLiteral("A unidade de medida informada não está cadastrada para o material ") +
                            campoDe(materiais(), "CODIGO_MATERIAL").toString() + QStringLiteral("!\n") +
                            QStringLiteral("Por favor informe uma unidade válida ou cadastre-a no Cadastro de "
                                           "Materiais, aba Compras , grupo Conversão de Unidades!"),
                        ui::MessageKind::Error);
        // The focus goes to the participant's grid before the abort, so the buyer is left where
        // the unit has to be corrected.
        if (hooks_.focaGrade)
            hooks_.focaGrade(n);
        ui::Abort();
    }
}

bool PriceRules::unidadeCadastrada(const db::Value &unidade)
{
    db::Statement c(runtime::kDataBase, sql::unidadeConvertida(),
                    {{"codigo_material", campoDe(materiais(), "CODIGO_MATERIAL")}, {"unidade_medida", unidade}});
    return c.open();
}

void PriceRules::ValidaMaterialBRC()
{
    if (!dados_.usaNormativaBrc())
        return;
    const int rastreados = mapa_.itensRastreados();
    const db::Value tipo = campoDe(materiais(), "ID_TIPO_MATERIAL_BRC");
    // A null or zero type counts as untracked. With 2 tracked items in the map, a row with a null
    // type is refused; with none, a row of type 3 is refused.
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
    // Only an edit is checked: without a stored row behind it there is no old quantity to compare
    // with or return to.
    if (q.state() != db::Query::State::Edit)
        return;
    for (int n = 1; n <= participantes(); ++n) {
        const Campos &c = campos_[size_t(n - 1)];
        if (!mudou(c.quantidadeCompra) || !cabecalho(n))
            continue;
        if (quantidadeConfere(n)) {
            // A matching quantity needs no justification, so the write is told to clear the stored
            // one.
            pendentes_[n] = {Justificativa::Limpa, {}};
            continue;
        }
        // No text means the buyer declined, or that no hook is set: the old quantity returns and
        // the stored justification is left alone. An empty text that was given still counts as an
        // answer.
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
    db::Statement c(runtime::kDataBase, sql::quantidadeSolicitada(),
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
        // Unlike the refusals above, this only puts the old price back; the post goes on with the
        // row's other changes.
        ui::showMessage(
            QStringLiteral("Não é possivel alterar o valor do item, pois o mesmo é de origem de um contrato!"),
            ui::MessageKind::Error);
        atribui(q.field(c.valorUnitario), q.field(c.valorUnitario).oldValue());
    }
}

// The participant's supplier quotes this material under a contract of the
// company (in any quotation).
bool PriceRules::precoDeContrato(int n)
{
    // The header is dereferenced unchecked, so the caller must have found it present first, as
    // ValidaValorItem does.
    db::Statement c(runtime::kDataBase, sql::precoDeContrato(),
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
    // The text depends on the number of participants, so the query is kept between posts and only
    // its parameters change until the materials are reopened.
    if (!recalculo_) {
        recalculo_ = std::make_unique<db::Query>(runtime::kDataBase);
        recalculo_->sql().setText(sql::recalculoPrecos(participantes()));
    }
    db::Query &r = *recalculo_;
    r.close();
    const auto param = [&r](const QString &nome, const db::Value &v) { r.paramByName(nome).setValue(v); };
    const db::Param *converter = q.params().find(QStringLiteral("converter"));
    // The recalculation follows the conversion choice the materials were opened with, and uses "N"
    // when that query has no such parameter.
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
        db::Query *cab = mapa_.participante(n);
        // A participant whose header is not open still needs its parameter, so its currency goes
        // in as null.
        param(sufixado("codigo_moeda", n), cab && cab->isOpen() ? campoDe(*cab, "CODIGO_MOEDA") : db::Value());
    }
    r.open();
    // Lives until the function returns, so all the assignments below belong to one batch.
    const db::Query::ChangeBatch umaMudanca(q);
    for (r.first(); !r.eof(); r.next()) {
        // The first field is the participant's number, counted from 1, so a result row with 2
        // fills campos_[1] whatever order the rows come in.
        const Campos &c = campos_[size_t(r.field(0).asInteger() - 1)];
        atribui(q.field(c.valorTotal), r.field(1).value());
        atribui(q.field(c.valorTotalConvertido), r.field(2).value());
        atribui(q.field(c.percentualMenorValor), r.field(5).value());
    }
    // The lowest price and lowest total belong to the whole material, so they are taken from one
    // result row instead of one per participant.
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
    // Set again because the guard of the before-post handler has already ended by now.
    const QScopedValueRollback<bool> postando(postando_, true);
    try {
        // False means no participant was open to write, so there is no result to show.
        if (!gravaLinha())
            return;
    } catch (db::DatabaseError &e) {
        if (e.isConnectionLost()) {
            // Not written: what was typed stays in edit for the buyer to post again.
            materiais().edit();
            throw;
        }
        // One window tells both why and what was not saved.
        e.setUserNote(mostraRecusa());
        throw;
    } catch (...) {
        // As with a lost connection, the row returns to edit so that the typed values are not
        // lost.
        materiais().edit();
        throw;
    }
    mostraGravado();
}

QString PriceRules::mostraRecusa()
{
    db::Query &q = materiais();
    // Has to be read before refreshRow below, which replaces the typed values it lists.
    const QString recusados = valoresDigitados();
    db::Record gravada;
    try {
        gravada = dados_.linhaGravada(campoDe(q, "CODIGO_MATERIAL"));
    } catch (const db::DatabaseError &) {
        // Not read again: the row shows it as read, and the refusal is told.
    }
    // An empty record covers both a failed read and a row not found; the values from before the
    // edit are then shown.
    if (gravada.empty()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            gravada.push_back(q.field(i).oldValue());
    }
    q.refreshRow(gravada);
    return recusados.isEmpty() || !hooks_.textoRecusa ? QString() : hooks_.textoRecusa(recusados);
}

// The values typed into each open participant's prices, and the total they
// make, as the grids show them: "1 - NAME: Unitário 0,45000; Total 708,75".
QString PriceRules::valoresDigitados()
{
    db::Query &q = materiais();
    QStringList linhas;
    for (int n = 1; n <= participantes(); ++n) {
        db::Query *cab = cabecalho(n);
        if (!cab || !participantOpen(valor(campos_[size_t(n - 1)].encerrada)))
            continue;
        QStringList campos = lockableFields(n);
        // The total is computed, not typed, so it is not among the lockable fields and is added
        // here.
        campos << sufixado("VALOR_TOTAL", n);
        QStringList valores;
        for (const QString &nome : campos) {
            const db::Field &f = q.fieldByName(nome);
            // Plain equality settles equal texts; the second test drops numbers that differ only
            // in how they are written, such as 2.0 and 2.
            if (f.value() == f.oldValue() || sameNumber(f.value(), f.oldValue()))
                continue;
            const QString legenda = hooks_.legenda ? hooks_.legenda(nome) : nome;
            valores << QStringLiteral("%1 %2").arg(legenda, f.displayText());
        }
        // Name and values are filled in by a single arg call, so a text like %3 inside a
        // supplier's name is not taken for a placeholder.
        if (!valores.isEmpty())
            linhas << QStringLiteral("%1 - %2: %3")
                          .arg(n)
                          .arg(campoDe(*cab, "RAZAO_SOCIAL_FORNECEDOR").toString(), valores.join(QStringLiteral("; ")));
    }
    return linhas.join(QStringLiteral(" | "));
}

void PriceRules::preparaGravacao(const std::vector<int> &participantes)
{
    // The statement names its participants, so it is reused only for exactly the same list: after
    // {1,3}, a post with {1,2,3} builds a new one.
    if (gravacao_ && gravados_ == participantes)
        return;
    gravados_ = participantes;
    gravacao_ = std::make_unique<db::Query>(runtime::kDataBase);
    gravacao_->sql().setText(sql::gravacaoPrecos(participantes));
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
        // A row version means the participant already has a stored row. The count of these is what
        // the write must confirm further down.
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
        // Three outcomes reach the statement: "L" clears the justification, "G" stores the new
        // text, and null, for a participant without a pending decision, keeps what is there.
        const Justificativa acao = pendente == pendentes_.end() ? Justificativa::Mantem : pendente->second.acao;
        param(sufixado("justifica", n), acao == Justificativa::Limpa   ? db::Value("L")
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

    // The lock, the write, the stale check and the reading of the headers share this transaction;
    // an exception in any of them leaves before the commit.
    db::TransactionGuard transacao(db::Connection::byName(runtime::kDataBase));
    // The ids go as one parameter in braces, such as {12,15}.
    const db::Value listaIds(QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}'));
    db::Statement(runtime::kDataBase, sql::travaPrecos(),
                  {{"id_cotacao_compra", dados_.idCotacao()}, {"ids", listaIds}})
        .open();
    g.open();
    int escritas = 0;
    for (g.first(); !g.eof(); g.next())
        escritas += g.field(1).isNull() ? 0 : 1;
    // A written row comes back with its new version, and a null there means it was not written.
    // With three open participants of which two had a version, two must return; if one was changed
    // elsewhere only one does, and the whole post is refused as stale.
    if (escritas != comLinha)
        throw db::DatabaseError::staleRow();
    db::Statement cabecalhos(runtime::kDataBase, sql::cabecalhosGravados(), {{"ids", listaIds}});
    // Read after the prices are written and before the commit, so the totals and versions belong
    // to this very write.
    cabecalhos.open();
    db::Query &gravados = cabecalhos.query();
    cabecalhosGravados_.clear();
    for (gravados.first(); !gravados.eof(); gravados.next())
        cabecalhosGravados_[gravados.field(0).asInteger()] = {gravados.field(1).value(), gravados.field(2).value()};
    transacao.commit();
    // The decisions are used up once they are stored.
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
    // Relies on the result gravaLinha left open, which is walked twice: once for the row and once
    // for the headers.
    db::Query &g = *gravacao_;
    db::Record linha = valoresDaLinha(q);
    for (g.first(); !g.eof(); g.next()) {
        const Campos &c = campos_[size_t(g.field(0).asInteger() - 1)];
        // A null version means nothing was stored for this participant, so its cells keep what
        // they hold.
        if (!g.field(1).isNull()) {
            linha[size_t(c.rowVersion)] = g.field(1).value();
            linha[size_t(c.valorTotal)] = g.field(2).value();
            linha[size_t(c.unidadeCompra)] = g.field(3).value();
            // Whatever is not "%", an empty type included, is shown as "$".
            if (linha[size_t(c.tipoImposto)].toString() != QLatin1String("%"))
                linha[size_t(c.tipoImposto)] = db::Value("$");
        }
    }
    q.refreshRow(linha);
    for (g.first(); !g.eof(); g.next()) {
        // Safe to dereference because gravaLinha took only participants whose header is open and
        // has a row.
        db::Query &cab = *cabecalho(int(g.field(0).asInteger()));
        const auto gravado = cabecalhosGravados_.find(campoDe(cab, "ID_COTACAO_COMPRA_FORNECEDOR").toInteger());
        // The versions are compared as text; a header that does not show the expected one is left
        // untouched.
        if (gravado == cabecalhosGravados_.end() || campoDe(cab, "ROW_VERSION").toString() != g.field(5).asString())
            continue;
        atualizaCabecalho(cab, gravado->second.first, gravado->second.second, g.field(4).value());
    }
}

void PriceRules::atualizaCabecalho(db::Query &cab, const db::Value &total, const db::Value &versao,
                                   const db::Value &totalDigitado)
{
    const bool digitando = isEditing(cab);
    // Taken before cancel, which discards the typing. Reading the row again after it gives the
    // values as read, and the difference between the two tells which fields were typed.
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
    // Only typed fields are put back: a discount read as 5 and typed as 10 becomes 10 again. The
    // new ROW_VERSION survives because it was not typed, and the total is left out because it is
    // set separately below.
    for (int i = 0; i < cab.fieldCount(); ++i)
        if (i != iTotal && !(digitado[size_t(i)] == lido[size_t(i)]))
            atribui(cab.field(i), digitado[size_t(i)]);
    atribui(cab.field(iTotal), totalDigitado);
}

void PriceRules::AtualizaDadosMateriais()
{
    db::Query &q = materiais();
    // Only a row in edit is posted, and not while a post is already running, since a window opened
    // by that post could lead back here.
    if (!postando_ && q.isOpen() && q.state() == db::Query::State::Edit)
        q.post();
}

void PriceRules::HabilitaDesabilitaGrid(const QString &campoFocado)
{
    const int n = columnNumber(campoFocado);
    if (n < 1 || n > participantes())
        return;
    // A field outside the lockable ones, such as PRAZO_ENTREGA_3, changes nothing when it gets the
    // focus.
    const QStringList travaveis = lockableFields(n);
    if (!travaveis.contains(campoFocado.toUpper()))
        return;
    db::Query &q = materiais();
    const bool trava = !participantOpen(valor(campos_[size_t(n - 1)].encerrada));
    // The flag is set both ways, so an open participant's fields become writable again. The other
    // participants' fields are not touched until one of them is focused.
    for (const QString &f : travaveis)
        q.fieldByName(f).setReadOnly(trava);
}

} // namespace quotation_map
