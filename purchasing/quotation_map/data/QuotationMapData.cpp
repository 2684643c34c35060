/*
 * Opens and formats the datasets behind the quotation map and answers questions about the current
 * process, which is taken from the current row of processos_. The materials statement is built for
 * a number of participants, opened with the converter flag and then formatted, and formatting
 * relies on the participant count kept when it was built. A participant is saved through its
 * dataset's post events: before the post the header is checked and the flag set, after it the row
 * is written and open materials are read again. The company's parameters must be open before their
 * flags mean anything.
 */
#include "QuotationMapData.h"

#include "ParticipantHeader.h"
#include "map_sql.h"
#include "purchasing/quotation_common/map_styles.h"
#include "materials_statement.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction_guard.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

using namespace tavolin;
using quotation_map::priceFields;

namespace tavolin::purchasing {

namespace {

// The dataset layer writes nothing for these: typed prices reach the item
// rows through the map's own price post.
db::UpdateSql semEscrita()
{
    // A bare SQL comment stands in all three places, so applying this dataset's updates changes no
    // row.
    const QString nada = QStringLiteral("/* item prices are written by the price post */");
    return {nada, nada, nada};
}

// Only sets the text. The query stays closed until its parameters are filled from the process.
std::unique_ptr<db::Query> consulta(const QString &sql)
{
    auto q = std::make_unique<db::Query>(runtime::kDataBase);
    q->sql().setText(sql);
    return q;
}

// Amount fields of a participant, shown with two decimals.
const char *const kValores[] = {"VALOR_IMPOSTO",   "PERCENTUAL_ICMS", "VALOR_TOTAL",
                                "VALOR_ACRESCIMO", "VALOR_DESCONTO",  "VALOR_ICMS_ST"};

} // namespace

QuotationMapData::QuotationMapData()
    : materiais_(std::make_unique<db::Query>(runtime::kDataBase)),
      parametros_(consulta(quotation_map::sql::parametros())),
      dadosEmpresa_(consulta(quotation_map::sql::dadosEmpresa()))
{
    materiais_->setUpdateSql(semEscrita());
    materiais_->events.onNewRecord = [this](db::Query &) { Q_MaterialAfterInsert(); };
}

// The map's materials take no new row: one started is dropped at once.
void QuotationMapData::Q_MaterialAfterInsert()
{
    materiais_->cancel();
}

QuotationMapData::~QuotationMapData() = default;

// processos_ must be set and on the wanted row before any method that reads the process is called.
db::Value QuotationMapData::campo(const char *nome)
{
    return processos_->fieldByName(QLatin1String(nome)).value();
}

// The query's text must already be set and must name both parameters.
void QuotationMapData::paraProcesso(db::Query &q)
{
    q.paramByName(QStringLiteral("ano_processo")).setValue(campo("ANO_PROCESSO"));
    q.paramByName(QStringLiteral("numero_processo")).setValue(campo("NUMERO_PROCESSO"));
}

QString QuotationMapData::processoCompra()
{
    return campo("PROCESSO_COMPRA").toString();
}

ProcessoMapa QuotationMapData::processoMapa()
{
    const auto inteiro = [this](const char *nome) { return int(campo(nome).toInteger()); };
    // The values go in by position: year, number, quotation, company.
    return {inteiro("ANO_PROCESSO"), inteiro("NUMERO_PROCESSO"), inteiro("ID_COTACAO_COMPRA"),
            inteiro("CODIGO_EMPRESA")};
}

db::Value QuotationMapData::idCotacao()
{
    return campo("ID_COTACAO_COMPRA");
}

// The first column of the first row of a statement with one parameter; Null when none.
db::Value QuotationMapData::valor(const QString &sql, const QString &parametro, const db::Value &v)
{
    db::Statement q(runtime::kDataBase, sql);
    q->paramByName(parametro).setValue(v);
    return q.first();
}

int QuotationMapData::TotalFornecedores()
{
    db::Statement q(runtime::kDataBase, quotation_map::sql::totalFornecedores());
    paraProcesso(q.query());
    const qint64 total = q.first().toInteger();
    return total < 1 ? 0 : int(total);
}

void QuotationMapData::abreParametros()
{
    // Closed first, so that the parameters of a company opened before are not kept for this one.
    parametros_->close();
    parametros_->paramByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    parametros_->open();
}

int QuotationMapData::flagParametro(const char *nome)
{
    // Closed, without a row or with a null field, the parameters all answer 0, which the callers
    // read as switched off.
    if (!parametros_->isOpen() || parametros_->isEmpty())
        return 0;
    const db::Field &f = parametros_->fieldByName(QLatin1String(nome));
    return f.isNull() ? 0 : int(f.asInteger());
}

bool QuotationMapData::permiteVariosVencedores()
{
    return flagParametro("PERMITE_VARIOS_VENCEDORES") != 0;
}

bool QuotationMapData::usaProcessoWeb()
{
    return flagParametro("UTILIZA_PROCESSO_WEB") != 0;
}

bool QuotationMapData::usaNormativaBrc()
{
    // Needs exactly 1, where the two flags above accept whatever is not zero: a 2 switches those
    // on and leaves this one off.
    return flagParametro("UTILIZA_NORMATIVA_BRC") == 1;
}

void QuotationMapData::verificaConversao()
{
    const db::Value v =
        valor(quotation_map::sql::verificaConversao(), QStringLiteral("id_cotacao_compra"), idCotacao());
    // No answer means no conversion, so the materials compare the totals as quoted.
    converter_ = v.isNull() ? QStringLiteral("N") : v.toString();
}

// Changes the flag for the next read and for linhaGravada, which copies the parameters; rows
// already open stay as they are. abreMateriais works the flag out again from the database.
void QuotationMapData::setConverter(const QString &converter)
{
    converter_ = converter;
    if (db::Param *p = materiais_->params().find(QStringLiteral("converter")))
        p->setValue(db::Value(converter));
}

int QuotationMapData::permiteAlterar()
{
    const db::Value v =
        valor(quotation_map::sql::permiteProrrogar(), QStringLiteral("USERNAME"), db::Value(runtime::UsuarioAtual()));
    // A user the query returns nothing for gets 0.
    return v.isNull() ? 0 : int(v.toInteger());
}

void QuotationMapData::MontaConsultaMateriais(int participantes)
{
    db::Query &q = *materiais_;
    q.close();
    participantes_ = participantes;
    // The text has to be set before the parameters, which are looked up by name in it.
    q.sql().setText(quotation_map::materialsStatement(participantes));
    paraProcesso(q);
    // The date is set only for a statement with participants, and its type is given explicitly
    // rather than left to the value.
    if (participantes > 0)
        q.paramByName(QStringLiteral("data_base")).setValue(db::DataType::Date, campo("DATA_ABERTURA"));
    abreMateriais();
}

// The currencies are read at every opening: a participant added, removed or
// quoting in another currency since the last one changes whether the
// materials compare converted totals.
void QuotationMapData::abreMateriais()
{
    db::Query &q = *materiais_;
    q.close();
    verificaConversao();
    // Uses find because a statement may have no converter parameter; it is then opened without
    // one.
    if (db::Param *p = q.params().find(QStringLiteral("converter")))
        p->setValue(db::Value(converter_));
    leMateriais(q);
}

// With room for the statement's sort (see kMaterialsWorkMem), in a
// transaction that ends with the read unless the caller's is open.
void QuotationMapData::leMateriais(db::Query &materiais)
{
    db::Connection &conexao = db::Connection::byName(runtime::kDataBase);
    db::TransactionGuard transacao(conexao);
    // SET LOCAL lasts until the transaction ends, so it must run inside one, and the session's own
    // setting returns afterwards. If the caller's transaction is open, the setting stays until
    // that one ends.
    conexao.execute(QStringLiteral("SET LOCAL work_mem = '%1'").arg(QLatin1String(quotation_map::kMaterialsWorkMem)));
    materiais.open();
    transacao.commit();
}

// Works on the fields of the opened statement, so it runs after the opening and with the same
// participant count. All fields are locked first and then the price fields of open participants
// are released; the reverse order would lock those again.
void QuotationMapData::formataMateriais()
{
    db::Query &q = *materiais_;
    // Nothing of the materials is typed but a participant's open prices.
    for (int i = 0; i < q.fieldCount(); ++i)
        q.field(i).setReadOnly(true);
    for (const char *f : {"MENOR_VALOR", "TOTAL_MENOR_VALOR", "VALOR_ULTIMA_COMPRA"})
        q.fieldByName(QLatin1String(f)).setDisplayFormat(2, true);
    for (int n = 1; n <= participantes_; ++n) {
        // Each participant's columns carry its number: participant 2 has VALOR_UNITARIO_2,
        // ENCERRADA_2 and so on.
        const QString sufixo = QStringLiteral("_%1").arg(n);
        q.fieldByName(QStringLiteral("VALOR_UNITARIO") + sufixo).setDisplayFormat(5, true);
        // A typed quantity shows as the stored ones do, at once.
        q.fieldByName(QStringLiteral("QUANTIDADE_COMPRA") + sufixo).setDisplayFormat(4, false);
        for (const char *f : kValores)
            q.fieldByName(QLatin1String(f) + sufixo).setDisplayFormat(2, true);
        // The first row speaks for the whole column. With no rows the participant counts as
        // closed.
        const bool aberto =
            !q.isEmpty() &&
            quotation_map::participantOpen(q.rowValue(0, q.fieldByName(QStringLiteral("ENCERRADA") + sufixo).index()));
        for (const QString &f : priceFields(n))
            q.fieldByName(f).setReadOnly(!aberto || somenteLeitura_);
    }
}

void QuotationMapData::casasDoParticipante(int n, int casas)
{
    db::Query &q = *materiais_;
    const QString sufixo = QStringLiteral("_%1").arg(n);
    // A participant beyond the columns of the open statement is passed over without an error.
    if (!q.isOpen() || !q.findField(QStringLiteral("VALOR_TOTAL") + sufixo))
        return;
    // The item's taxes, additions and discounts may be percentages: they keep two.
    q.fieldByName(QStringLiteral("VALOR_TOTAL") + sufixo).setDisplayFormat(casas, true);
    // These columns are shared by all participants, so they follow one participant's decimals only
    // while no conversion is made. With casas at 3, "N" shows three decimals and "S" shows two.
    for (const char *f : {"MENOR_VALOR", "TOTAL_MENOR_VALOR"})
        q.fieldByName(QLatin1String(f)).setDisplayFormat(converter_ == QLatin1String("N") ? casas : 2, true);
}

// Reads one material as the database has it now, in a query of its own, so the open materials keep
// their position and what was typed. Wrapping the same statement gives the values in the same
// column order as the materials. A material that is not found gives an empty record.
db::Record QuotationMapData::linhaGravada(const db::Value &codigoMaterial)
{
    db::Query &q = *materiais_;
    db::Query linha(runtime::kDataBase);
    linha.sql().setText(QStringLiteral("select * from (\n") + q.sql().text() +
                        QStringLiteral("\n) gravada where gravada.codigo_material = :codigo_material_gravada::integer"));
    // Copies each parameter, the converter included, so the row is computed under the same
    // conditions as the open materials.
    for (int i = 0; i < q.params().count(); ++i)
        linha.paramByName(q.params().at(i).name()).setValue(q.params().at(i).value());
    linha.paramByName(QStringLiteral("codigo_material_gravada")).setValue(codigoMaterial);
    linha.open();
    db::Record valores;
    for (int i = 0; !linha.isEmpty() && i < linha.fieldCount(); ++i)
        valores.push_back(linha.field(i).value());
    return valores;
}

int QuotationMapData::itensRastreados()
{
    db::Query &q = *materiais_;
    // -1 means there are no materials to judge, as distinct from a count of 0.
    if (q.isEmpty())
        return -1;
    return int(q.rowValue(0, q.fieldByName(QStringLiteral("ITENS_BRC_RASTREADO")).index()).toInteger());
}

void QuotationMapData::abreFornecedor(db::Query &fornecedor, int n)
{
    fornecedor.close();
    paraProcesso(fornecedor);
    fornecedor.paramByName(QStringLiteral("ordem")).setValue(n);
    fornecedor.open();
    // The fields are locked after the opening, and only in read-only mode; otherwise they keep
    // their own settings.
    for (int i = 0; somenteLeitura_ && i < fornecedor.fieldCount(); ++i)
        fornecedor.field(i).setReadOnly(true);
}

void QuotationMapData::abrePrazosPagamento(db::Query &prazos, const db::Value &codigoFornecedor)
{
    prazos.close();
    prazos.paramByName(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    prazos.open();
}

void QuotationMapData::gravaFornecedor(db::Query &fornecedor)
{
    // If this throws, the materials are not read again and the map keeps showing what it had.
    ParticipantHeaderData::aposGravar(fornecedor, processoMapa());
    if (materiais_->isOpen())
        abreMateriais();
}

int QuotationMapData::VerificaHologBRCFornecedor(const db::Value &codigoFornecedor)
{
    // A place with no supplier gives -1 without asking the database.
    return codigoFornecedor.isNull() ? -1 : ParticipantsData().VerificaHologBRCFornecedor(codigoFornecedor.toDouble());
}

QStringList QuotationMapData::ordensCompra()
{
    db::Statement ordem(runtime::kDataBase, quotation_map::sql::existeOrdemCompra());
    paraProcesso(ordem.query());
    ordem.open();
    QStringList ordens;
    for (db::Query &q = ordem.query(); !q.eof(); q.next())
        ordens << q.field(0).asString();
    return ordens;
}

bool QuotationMapData::existeVencedor()
{
    // Looks at the first column of the first row, so no row and a null there both mean no winner.
    return !valor(quotation_map::sql::existeVencedor(), QStringLiteral("id_cotacao_compra"), idCotacao()).isNull();
}

void QuotationMapData::abreDadosEmpresa()
{
    dadosEmpresa_->close();
    dadosEmpresa_->paramByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    dadosEmpresa_->open();
}

QStringList QuotationMapData::CarregaFormatosEnvio()
{
    // The portal flag would read as 0 with the parameters closed, and "Web" would be missing from
    // the list.
    if (!parametros_->isOpen())
        abreParametros();
    return ParticipantHeaderData::CarregaFormatosEnvio(usaProcessoWeb());
}

QString QuotationMapData::solicitanteMaterial(const db::Value &codigoMaterial)
{
    return db::Statement(runtime::kDataBase, quotation_map::sql::solicitanteMaterial(),
                         {{"ano_processo", campo("ANO_PROCESSO")},
                          {"numero_processo", campo("NUMERO_PROCESSO")},
                          {"codigo_material", codigoMaterial}})
        .first()
        .toString();
}

bool QuotationMapData::alterado(db::Query &query)
{
    // A closed dataset answers false before its updates or its record are looked at.
    return query.isOpen() && (query.updatesPending() || runtime::RegistroAlterado(&query));
}

// formatoEnvio is called at each post, not here, so the format saved is the one chosen at that
// moment. Both handlers keep this object's address, so it must outlive the posts of the dataset.
void QuotationMapData::ligaFornecedor(db::Query &fornecedor, std::function<int()> formatoEnvio)
{
    fornecedor.events.beforePost = [this, formatoEnvio = std::move(formatoEnvio)](db::Query &q) {
        Q_FornecedorBeforePost(q, formatoEnvio());
    };
    fornecedor.events.afterPost = [this](db::Query &q) { Q_FornecedorAfterPost(q); };
}

void QuotationMapData::Q_FornecedorBeforePost(db::Query &fornecedor, int formatoEnvio)
{
    // A refusal leaves by exception before setConverter runs, so the flag changes only for a
    // header that may be posted.
    setConverter(ParticipantHeaderData::antesDeGravar(fornecedor, formatoEnvio, processoMapa()));
}

void QuotationMapData::Q_FornecedorAfterPost(db::Query &fornecedor)
{
    gravaFornecedor(fornecedor);
}

} // namespace tavolin::purchasing

// A row being inserted counts as well, whereas the header's field exits act only in edit.
bool quotation_map::isEditing(const db::Query &q)
{
    return q.state() == db::Query::State::Edit || q.state() == db::Query::State::Insert;
}
