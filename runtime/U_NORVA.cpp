#include "U_NORVA.h"
#include "platform/db/statement.h"
#include "runtime/module_names.h"

#include <QBuffer>

namespace tavolin::runtime {

bool LogHabilitado = false;

void GravaLogAuditoria(const QString &texto, const QString &acao, const QString &form)
{
    const db::Value ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    if (UsuarioAtual() == QLatin1String("NORVA") || !LogHabilitado)
        return;

    db::Connection &conn = db::Connection::byName(kDataBase);
    // Inside the caller's transaction the row is written under a savepoint
    // and commits with the caller's work; a failure never breaks it.
    db::Statement c(kDataBase,
                    "insert into norva.log_norva (usuario, data, form, action, observacao)\n"
                    "values (norva.usuario_atual(), localtimestamp(0), :form, :action, :log)",
                    {{"form", db::Value(form)}, {"action", db::Value(acao)}, {"log", db::Value(texto)}});
    try {
        db::TransactionGuard transacao(conn);
        c.exec();
        transacao.commit();
    } catch (const db::DatabaseError &) {
        if (!conn.isConnected())
            throw;
    }
}

bool TemPermissao(const QString &, const QString &)
{
    return true;
}

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Statement c(kDataBase, "select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                    {{"empresa", db::Value(codigoEmpresa)}});
    return c.first().toString().toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        db::Statement c(kDataBase, "SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n"
                                   " WHERE CODIGO_EMPRESA = PKG_NORVA.GET_EMPRESA()");
        const db::Value v = c.first();
        if (v.isNull())
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(v.toBytes()))
            return std::nullopt;
        return image;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString UsuarioAtual()
{
    db::Statement c(kDataBase, "select norva.usuario_atual() as \"USER\"");
    return c.first().toString();
}

db::Value BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave, const db::Value &chave,
                     const QString &condicao)
{
    checkIdentifier(tabela, "BuscaValor: table");
    checkIdentifier(coluna, "BuscaValor: column");
    checkIdentifier(colunaChave, "BuscaValor: key column");
    QString sql = "SELECT " + coluna + " FROM " + tabela + " WHERE " + colunaChave + " = :1";
    if (!condicao.isEmpty())
        sql += "\nAND (" + condicao + ")";
    db::Statement c(kDataBase, sql, {{"1", db::Value(chave.toString())}});
    return c.first();
}

db::Value ValorConfiguracao(const QString &coluna)
{
    checkIdentifier(coluna, "ValorConfiguracao: column");
    db::Statement c(kDataBase, "SELECT " + coluna + " FROM NORVA.CONFIG_NORVA");
    return c.first();
}

db::Value EmpresaAtual()
{
    db::Statement c(kDataBase, "select PKG_NORVA.Get_Empresa() EMPRESA");
    const db::Value empresa = c.first();
    return empresa.isNull() ? empresa : db::Value(int(empresa.toInteger()));
}

double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        checkIdentifier(nome, "ProximoSequencial: sequence");
        db::Statement c(kDataBase, "SELECT nextval('" + nome + "') SEQUENCIAL");
        return c.first().toDouble();
    } catch (const std::exception &) {
        throw std::runtime_error(("Sequence " + nome + " não existe!").toStdString());
    }
}

QDateTime DataHoraServidor()
{
    // The server's clock as an instant (seconds since the epoch), shown in
    // this machine's time zone, so that comparing it with the local clock
    // never mixes zones, whatever zone the session shows its times in.
    db::Statement c(kDataBase, "select extract(epoch from now()) as \"Data\"");
    return QDateTime::fromMSecsSinceEpoch(qRound64(c.first().toDouble() * 1000));
}

bool RegistroAlterado(const db::Query *query)
{
    if (!query || !query->isOpen() || (query->isEmpty() && query->state() != db::Query::State::Insert))
        return false;
    auto &q = const_cast<db::Query &>(*query);
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field &f = q.field(i);
        const bool changed = f.type() == db::DataType::Bytes ? !(f.newValue() == f.oldValue())
                                                             : f.newValue().toString() != f.oldValue().toString();
        if (q.state() == db::Query::State::Edit && changed)
            return true;
        if (q.state() == db::Query::State::Insert && !f.isNull())
            return true;
    }
    return false;
}

void LimpaClausulaIn(int chave)
{
    db::Statement(kDataBase, "SELECT NORVA.EXCLUI_CLAUSULA_IN(CAST(:Chave AS integer))", {{"Chave", db::Value(chave)}})
        .open();
}

void InsereClausulaIn(int chave, const db::Value &valor)
{
    QString coluna;
    switch (valor.type()) {
    case db::DataType::Integer:
    case db::DataType::Float:
    case db::DataType::Numeric:
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case db::DataType::Date:
    case db::DataType::DateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case db::DataType::Text:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw std::invalid_argument("Tipo de dado inválido!");
    }
    db::Statement(kDataBase, "INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , \n" + coluna + "\nVALUES ( :CHAVE , :DADOS )",
                  {{"CHAVE", db::Value(chave)}, {"DADOS", valor}})
        .exec();
}

void AlternaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativar)
{
    query.sql().setText(AlternaBlocosSQLTexto(query.sql().text(), blocos, ativar));
}

db::Query &AbreConsulta(std::unique_ptr<db::Query> &query, const QString &sql)
{
    query = std::make_unique<db::Query>(kDataBase);
    query->sql().setText(sql);
    query->open();
    return *query;
}

int EntidadeAtiva(double idEntidade)
{
    db::Statement c(kDataBase, " select ativa \n   from norva_ven.entidade \n  where id_entidade = :id_entidade ",
                    {{"id_entidade", db::Value(idEntidade)}});
    const db::Value v = c.first();
    return v.isNull() ? 0 : int(v.toInteger());
}

QStringList LeParametrosSessao()
{
    db::Statement c(kDataBase, "select * from norva.norva_session where name like '*BDE*%' order by n_value");
    c->open();
    QStringList linhas;
    for (; !c->eof(); c->next())
        linhas << c->fieldByName("name").asString().remove(QStringLiteral("*BDE*")) + "=" +
                      c->fieldByName("c_value").asString();
    c->close();
    db::Statement(kDataBase, "select norva.exclui_norva_session('*BDE*%')").open();
    return linhas;
}

} // namespace tavolin::runtime
