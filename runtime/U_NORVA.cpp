#include "U_NORVA.h"
#include "runtime/module_names.h"

#include <QBuffer>

namespace tavolin::frame {

bool LogHabilitado = false;

namespace {

// A short query of one routine; freed when the routine leaves, also on failure.
struct Consulta {
    db::Query q{kDataBase};
    explicit Consulta(const QString &sql) { q.sql().setText(sql); }
    db::Query *operator->() { return &q; }
};

db::Value firstValue(Consulta &c)
{
    c->open();
    return c->isEmpty() ? db::Value() : c->field(0).value();
}

} // namespace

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
    Consulta c("insert into norva.log_norva (usuario, data, form, action, observacao)\n"
               "values (norva.usuario_atual(), localtimestamp(0), :form, :action, :log)");
    c->paramByName("form").setValue(db::Value(form));
    c->paramByName("action").setValue(db::Value(acao));
    c->paramByName("log").setValue(db::Value(texto));
    try {
        db::TransactionGuard transacao(conn);
        c->execSQL();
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
    Consulta c("select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    c->paramByName("empresa").setValue(db::Value(codigoEmpresa));
    return firstValue(c).toString().toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        Consulta c("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n"
                   " WHERE CODIGO_EMPRESA = PKG_NORVA.GET_EMPRESA()");
        const db::Value v = firstValue(c);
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
    Consulta c("select norva.usuario_atual() as \"USER\"");
    return firstValue(c).toString();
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
    Consulta c(sql);
    c->paramByName("1").setValue(db::Value(chave.toString()));
    return firstValue(c);
}

db::Value ValorConfiguracao(const QString &coluna)
{
    checkIdentifier(coluna, "ValorConfiguracao: column");
    Consulta c("SELECT " + coluna + " FROM NORVA.CONFIG_NORVA");
    return firstValue(c);
}

db::Value EmpresaAtual()
{
    Consulta c("select PKG_NORVA.Get_Empresa() EMPRESA");
    const db::Value empresa = firstValue(c);
    return empresa.isNull() ? empresa : db::Value(int(empresa.toInteger()));
}

double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        checkIdentifier(nome, "ProximoSequencial: sequence");
        Consulta c("SELECT nextval('" + nome + "') SEQUENCIAL");
        return firstValue(c).toDouble();
    } catch (const std::exception &) {
        throw std::runtime_error(("Sequence " + nome + " não existe!").toStdString());
    }
}

QDateTime DataHoraServidor()
{
    // The server's clock as an instant (seconds since the epoch), shown in
    // this machine's time zone, so that comparing it with the local clock
    // never mixes zones, whatever zone the session shows its times in.
    Consulta c("select extract(epoch from now()) as \"Data\"");
    return QDateTime::fromMSecsSinceEpoch(qRound64(firstValue(c).toDouble() * 1000));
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
    Consulta c("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
    c->paramByName("Chave").setValue(db::Value(chave));
    c->execSQL();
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
    Consulta c("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , \n" + coluna + "\nVALUES ( :CHAVE , :DADOS )");
    c->paramByName("CHAVE").setValue(db::Value(chave));
    c->paramByName("DADOS").setValue(valor);
    c->execSQL();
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
    Consulta c(" select ativa \n   from norva_ven.entidade \n  where id_entidade = :id_entidade ");
    c->paramByName("id_entidade").setValue(db::Value(idEntidade));
    const db::Value v = firstValue(c);
    return v.isNull() ? 0 : int(v.toInteger());
}

QStringList LeParametrosSessao()
{
    Consulta c("select * from norva.norva_session where name like '*BDE*%' order by n_value");
    c->open();
    QStringList linhas;
    for (; !c->eof(); c->next())
        linhas << c->fieldByName("name").asString().remove(QStringLiteral("*BDE*")) + "=" +
                      c->fieldByName("c_value").asString();
    c->close();
    Consulta apaga("delete from norva.norva_session where name like '*BDE*%'");
    apaga->execSQL();
    return linhas;
}

} // namespace tavolin::frame
