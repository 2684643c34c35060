#pragma once
// The small database chores every screen shares: audit rows, configuration,
// current company and user, single values, sequences, the server clock,
// IN-lists and optional SQL blocks. Each routine runs its own short query on
// "Data_Base", inside the host's session and its current transaction.

#include "platform/db/query.h"
#include "runtime/sql_text.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavolin::runtime {

// Set by the list-form bases when a list form is created; audit rows are
// written only after that.
extern bool LogHabilitado;

void GravaLogAuditoria(const QString &texto, const QString &acao, const QString &form);
bool TemPermissao(const QString &acao, const QString &form);
QString NomeEmpresa(double codigoEmpresa);
std::optional<QImage> LogotipoEmpresa();
QString UsuarioAtual();
// Table, column and key column must be SQL names (checked); the condition is
// SQL written by the caller's code, never typed input.
db::Value BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave, const db::Value &chave,
                     const QString &condicao = {});
db::Value ValorConfiguracao(const QString &coluna);
db::Value EmpresaAtual();
double ProximoSequencial(const QString &sequencia);
QDateTime DataHoraServidor();
bool RegistroAlterado(const db::Query *query);
void LimpaClausulaIn(int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; anything else is
// refused with "Tipo de dado inválido!" before the table is touched.
void InsereClausulaIn(int chave, const db::Value &valor);
void AlternaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativar);
// The caller owns the open query.
db::Query &AbreConsulta(std::unique_ptr<db::Query> &query, const QString &sql);
int EntidadeAtiva(double idEntidade);
template <class T> T IIf(bool condicao, const T &seVerdadeiro, const T &seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

// Reads the host's "*BDE*" rows of this session in their order, deletes them
// and returns them as "NAME=value" lines.
QStringList LeParametrosSessao();

} // namespace tavolin::runtime
