#include "ProcessListData.h"

#include "LinkCotacaoWeb.h"
#include "U_CotacaoCompra_sql.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

namespace {

// Situation codes of norva_mat.v_situacao_compra: pending, released and
// rejected processes send no order.
constexpr int kPendente = 1;
constexpr int kLiberadoAprovacao = 2;
constexpr int kAprovado = 3;
constexpr int kReprovado = 4;
constexpr int kAguardandoRecebimento = 5;

void setProcesso(db::Query &q, const db::Value &ano, const db::Value &numero)
{
    q.paramByName(QStringLiteral("ano_processo")).setValue(db::DataType::Float, ano);
    q.paramByName(QStringLiteral("numero_processo")).setValue(db::DataType::Float, numero);
}

} // namespace

ProcessListData::ProcessListData()
    : processos_(std::make_unique<db::Query>(runtime::kDataBase)),
      empresas_(std::make_unique<db::Query>(runtime::kDataBase)),
      parametros_(std::make_unique<db::Query>(runtime::kDataBase))
{
    processos_->sql().setText(cotacao_compra_sql::listaProcessos());
    processos_->setUpdateSql(cotacao_compra_sql::atualizaProcessos());
    empresas_->sql().setText(cotacao_compra_sql::empresasPermitidas());
    parametros_->sql().setText(cotacao_compra_sql::parametros());
    auto &ev = processos_->events;
    ev.beforeOpen = [this](db::Query &) { antesDeAbrir(); };
    ev.onNewRecord = [this](db::Query &) { preencheNovo(); };
}

db::Value ProcessListData::campo(const char *nome)
{
    return processos_->fieldByName(QLatin1String(nome)).value();
}

void ProcessListData::setPeriodo(const QDate &inicial, const QDate &final)
{
    inicial_ = inicial;
    final_ = final;
}

void ProcessListData::escolheEmpresa(int posicao)
{
    empresas_->moveTo(std::max(posicao, 0));
}

void ProcessListData::filtraSituacoes(const std::vector<int> &codigos)
{
    runtime::LimpaClausulaIn(runtime::kInSituacoesCompra);
    for (int codigo : codigos)
        runtime::InsereClausulaIn(runtime::kInSituacoesCompra, db::Value(codigo));
}

void ProcessListData::reabre()
{
    const bool aberta = processos_->isOpen() && !processos_->isEmpty();
    const db::Value chave = aberta ? idCotacao() : db::Value();
    processos_->close();
    processos_->open();
    if (!chave.isNull() && !processos_->locate(QStringLiteral("ID_COTACAO_COMPRA"), {chave}))
        processos_->first();
}

void ProcessListData::antesDeAbrir()
{
    const db::Value empresa = empresas_->isOpen() && !empresas_->isEmpty()
                                  ? empresas_->fieldByName(QStringLiteral("codigo_empresa")).value()
                                  : db::Value();
    processos_->paramByName(QStringLiteral("codigo_empresa")).setValue(db::DataType::Float, empresa);
    processos_->paramByName(QStringLiteral("data_inicial")).setValue(db::Value(inicial_));
    processos_->paramByName(QStringLiteral("data_final")).setValue(db::Value(final_));
}

db::Value ProcessListData::idCotacao()
{
    return campo("ID_COTACAO_COMPRA");
}

int ProcessListData::codigoSituacao()
{
    const db::Value codigo = campo("CODIGO_SITUACAO_COMPRA");
    return codigo.isNull() ? 0 : int(codigo.toInteger());
}

bool ProcessListData::temHistorico()
{
    const db::Value historico = campo("EXISTE_HISTORICO");
    return !historico.isNull() && historico.toInteger() > 0;
}

QString ProcessListData::linkCotacaoWeb(const QString &idParticipante, const LinkCotacaoWeb &servico)
{
    parametros_->close();
    parametros_->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(db::DataType::Float, campo("CODIGO_EMPRESA"));
    parametros_->open();
    if (parametros_->isEmpty())
        throw ErroProcessoWeb();
    return servico.link(parametros_->fieldByName(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO")).asString(),
                        parametros_->fieldByName(QStringLiteral("URL_PROCESSO_WEB")).asString(), idParticipante);
}

bool ProcessListData::enviaOrdens()
{
    const int codigo = codigoSituacao();
    return codigo != kPendente && codigo != kLiberadoAprovacao && codigo != kReprovado;
}

ProcessoCompra ProcessListData::processoAtual()
{
    return {int(campo("ANO_PROCESSO").toInteger()), int(campo("NUMERO_PROCESSO").toInteger()),
            campo("CODIGO_EMPRESA").toInteger(), campo("PROCESSO_COMPRA").toString()};
}

void ProcessListData::mostraOrdemEnviada()
{
    if (codigoSituacao() != kAprovado)
        return;
    db::Record linha;
    for (int c = 0; c < processos_->fieldCount(); ++c)
        linha.push_back(processos_->field(c).value());
    linha[size_t(processos_->fieldByName(QStringLiteral("CODIGO_SITUACAO_COMPRA")).index())] =
        db::Value(kAguardandoRecebimento);
    linha[size_t(processos_->fieldByName(QStringLiteral("SITUACAO_COMPRA")).index())] =
        db::Value(QStringLiteral("Aguardando Recebimento"));
    processos_->refreshRow(linha);
}

void ProcessListData::preencheNovo()
{
    auto campoNovo = [this](const char *nome) -> db::Field & { return processos_->fieldByName(QLatin1String(nome)); };
    const double numero = runtime::ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NUMERO_PROCESSO_COMPRA"));
    const QDate hoje = runtime::DataHoraServidor().date();
    campoNovo("NUMERO_PROCESSO").setValue(db::Value(qint64(numero)));
    campoNovo("ANO_PROCESSO").setValue(db::Value(hoje.year()));
    campoNovo("PROCESSO_COMPRA")
        .setValue(db::Value(QString::number(hoje.year()) + "/" + QString::number(qint64(numero))));
    db::Query local(runtime::kDataBase);
    local.sql().setText(cotacao_compra_sql::localEntregaPadrao());
    local.open();
    campoNovo("SEQUENCIAL_LOCAL_ENTREGA").setValue(local.isEmpty() ? db::Value(0) : local.field(0).value());
    campoNovo("DESCRICAO_LOCAL").setValue(local.isEmpty() ? db::Value(QString()) : local.field(1).value());
    campoNovo("DATA_ABERTURA").setValue(db::Value(hoje));
    campoNovo("CODIGO_EMPRESA").setValue(empresas_->fieldByName(QStringLiteral("codigo_empresa")).value());
    campoNovo("NOME_USUARIO").setValue(db::Value(runtime::UsuarioAtual()));
    campoNovo("SITUACAO").setValue(db::Value(QStringLiteral("D")));
    campoNovo("MES_ABERTURA").setValue(db::Value(hoje.toString(QStringLiteral("MM"))));
    campoNovo("ANO_ABERTURA").setValue(db::Value(hoje.toString(QStringLiteral("yyyy"))));
    campoNovo("SITUACAO_COMPRA").setValue(db::Value(QStringLiteral("Pendente")));
    campoNovo("CODIGO_SITUACAO_COMPRA").setValue(db::Value(kPendente));
    campoNovo("REDESPACHO").setValue(db::Value(0));
}

// The process row was written in this transaction; the row stays marked as
// inserted until the transaction commits, so a failure here (or later in the
// save) leaves nothing on the server and the next save writes both again.
void ProcessListData::aposGravar()
{
    if (processos_->updateStatus() != db::UpdateStatus::Inserted)
        return;
    const db::Value ano = campo("ANO_PROCESSO");
    const db::Value numero = campo("NUMERO_PROCESSO");
    db::Query cotacao(runtime::kDataBase);
    cotacao.sql().setText(cotacao_compra_sql::criaCotacao());
    setProcesso(cotacao, ano, numero);
    cotacao.execSQL();
    db::Query id(runtime::kDataBase);
    id.sql().setText(cotacao_compra_sql::idCotacao());
    setProcesso(id, ano, numero);
    id.open();
    processos_->edit();
    processos_->fieldByName(QStringLiteral("ID_COTACAO_COMPRA")).setValue(id.field(0).value());
    processos_->post();
}

} // namespace tavolin::purchasing
