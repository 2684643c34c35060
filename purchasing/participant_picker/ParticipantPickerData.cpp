/*
 * Builds and runs the two supplier lists of the picker. Both come from one inner statement, which
 * differs only in IN or NOT IN against the suppliers of the process's materials, so a supplier
 * shown in one list is not in the other. abre binds the process to both and opens them; a search
 * then swaps the condition line, binds the typed text and opens the list again, and a title sort
 * swaps the order line. A search binds only its own parameter, so abre has to come first.
 */
#include "ParticipantPickerData.h"

#include "framework/search_sql.h"
#include "platform/ui/prompt.h"
#include "runtime/module_names.h"

#include <stdexcept>

namespace tavolin::purchasing {

namespace {

// The suppliers of the process's materials and of their groups.
const QString kFornecedoresDosMateriais = QStringLiteral(
    "SELECT MF.CODIGO_FORNECEDOR\n"
    "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF\n"
    "  JOIN NORVA_MAT.SOLICITACAO_COMPRA S ON S.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
    " WHERE S.ANO_PROCESSO = :ano_processo::integer AND S.NUMERO_PROCESSO = :numero_processo::integer\n"
    "UNION ALL\n"
    "SELECT GF.CODIGO_FORNECEDOR\n"
    "  FROM NORVA_MAT.GRUPO_FORNECEDOR GF\n"
    "  JOIN NORVA_MAT.MATERIAL M ON M.CODIGO_GRUPO = GF.CODIGO_GRUPO AND M.CODIGO_FAMILIA = GF.CODIGO_FAMILIA\n"
    "  JOIN NORVA_MAT.SOLICITACAO_COMPRA S ON S.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    " WHERE S.ANO_PROCESSO = :ano_processo::integer AND S.NUMERO_PROCESSO = :numero_processo::integer");

// Active suppliers with an entity that are not yet in the quotation; the
// caller adds whether they supply the process's materials.
QString fornecedores(const QString &pertence)
{
    // The text stops after the parenthesis of the supplier subquery and leaves the outer "SELECT *
    // FROM (" open; each caller closes it with ") X" where its search condition needs it.
    return QStringLiteral("SELECT * FROM (\n"
                          "SELECT /*PRG #7128*/ F.CODIGO_FORNECEDOR \"Fornecedor\",\n"
                          "       coalesce(F.RAZAO_SOCIAL, ' ') \"Razão Social\",\n"
                          "       coalesce(F.NOME_FANTASIA, ' ') \"Nome Fantasia\",\n"
                          "       NORVA.SO_NUMERO(F.CGC) \"CNPJ\",\n"
                          "       substr(CASE WHEN F.TIPO_PESSOA = 'J' THEN NORVA.FORMATA_CNPJ(F.CGC)\n"
                          "                   ELSE NORVA.FORMATA_CPF(F.CGC) END, 1, 20) CNPJ_FORMATADO\n"
                          "  FROM NORVA_MAT.FORNECEDOR F\n"
                          "  JOIN NORVA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          " WHERE NORVA_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) <> 'B'\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF\n"
                          "                    WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra::integer\n"
                          "                      AND CF.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)\n"
                          "   AND F.CODIGO_FORNECEDOR ") +
           pertence + QStringLiteral(" (\n") + kFornecedoresDosMateriais + QStringLiteral(")\n");
}

// The closing of the inner statement, which the "Todos" search line writes
// again after its condition.
const QString kFimTodos = QStringLiteral(") X");

// The WHERE marker stands after ") X", so a search condition here filters the finished rows and
// names the quoted titles, such as "Razão Social".
QString sqlSugeridos()
{
    return fornecedores(QStringLiteral("IN")) + QStringLiteral(") X\n") + framework::marcadorWhere + '\n' +
           framework::marcadorOrderBy + QStringLiteral("\nORDER BY \"Razão Social\"");
}

// Here the marker stands before ") X", inside the inner statement, so a condition uses the F
// columns and is joined with AND to the WHERE already there.
QString sqlTodos()
{
    return fornecedores(QStringLiteral("NOT IN")) + framework::marcadorWhere + '\n' + kFimTodos +
           QStringLiteral("\n\n") + framework::marcadorOrderBy + QStringLiteral("\nORDER BY \"Razão Social\"");
}

// This list and kColunasTodos are read with the same position, and kFornecedor and kCnpj are
// positions in both: reorder all of them together. The titles must also match the aliases of the
// statement, since they are quoted into it.
const QStringList kColunas = {QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"),
                              QStringLiteral("Nome Fantasia"), QStringLiteral("CNPJ")};
// The same columns inside the "Todos" statement, compared as stored.
const QStringList kColunasTodos = {QStringLiteral("F.CODIGO_FORNECEDOR"), QStringLiteral("F.RAZAO_SOCIAL"),
                                   QStringLiteral("F.NOME_FANTASIA"), QStringLiteral("F.CGC")};
constexpr int kFornecedor = 0;
constexpr int kCnpj = 3;

// The order counts: comparaTexto takes the first three as text patterns, so a new pattern goes
// before "=" and moves that limit.
const QStringList kOperadores = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                 QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                 QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
const QString kParametro = QStringLiteral(":pParametro");

// "Finalizado" is at 2 and gives true, "=" is at 3 and gives false. An unknown operator is at -1
// and also gives true, but Predicado then throws on it.
bool comparaTexto(const QString &operador)
{
    return kOperadores.indexOf(operador) < 3;
}

// The whole text must convert: "120" passes, "12A" and an empty text do not. The caller therefore
// tests for an empty text separately.
bool ehNumero(const QString &texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

// A combo box without a choice reports -1, which is stopped here before it can index a list.
const QString &coluna(int posicao)
{
    if (posicao < 0 || posicao >= kColunas.size())
        throw std::invalid_argument("participant search: no such column");
    return kColunas.at(posicao);
}

// What the search compares: the typed text in upper case, the digits alone
// for the tax id.
QString valorPesquisa(int coluna, const QString &texto)
{
    const QString v = texto.toUpper();
    return coluna == kCnpj ? RetiraString(v) : v;
}

// The statement changes before the binding, because :pParametro is in it only once a condition
// line has been written.
void pesquisa(db::Query &lista, const QString &linha, const QString &valor)
{
    framework::trocaCondicao(lista.sql(), linha);
    lista.paramByName(QStringLiteral("pParametro")).setValue(db::Value(valor));
    lista.open();
}

} // namespace

// Keeps ASCII digits only, so "12.345-6" becomes "123456" and a text without digits becomes empty.
QString RetiraString(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

// An empty text is bound as null; the patterns keep their "%" then, so an
// empty search lists everything as it does for an empty pattern.
QString Predicado(const QString &operador, const QString &valor)
{
    if (operador == QLatin1String("Contendo"))
        return "LIKE ('%' || coalesce(" + valor + ", '') || '%')";
    if (operador == QLatin1String("Iniciado"))
        return "LIKE (coalesce(" + valor + ", '') || '%')";
    if (operador == QLatin1String("Finalizado"))
        return "LIKE ('%' || coalesce(" + valor + ", ''))";
    // The operator reaches the statement as text: only the listed ones.
    if (!kOperadores.contains(operador))
        throw std::invalid_argument("participant search: no such operator");
    // No coalesce here: with a null parameter the comparison is unknown for every row, so an empty
    // search with "=" lists nothing.
    return operador + ' ' + valor;
}

ParticipantPickerData::ParticipantPickerData() : sugeridos_(runtime::kDataBase), todos_(runtime::kDataBase)
{
    sugeridos_.sql().setText(sqlSugeridos());
    todos_.sql().setText(sqlTodos());
}

const QStringList &ParticipantPickerData::colunas()
{
    return kColunas;
}

const QStringList &ParticipantPickerData::operadores()
{
    return kOperadores;
}

// Only the process's parameters are bound again; a condition or an order set by an earlier search
// or sort stays in the statement.
void ParticipantPickerData::abre(const ProcessoMapa &processo)
{
    for (db::Query *lista : {&sugeridos_, &todos_}) {
        lista->close();
        lista->paramByName(QStringLiteral("id_cotacao_compra")).setValue(db::Value(processo.idCotacaoCompra));
        lista->paramByName(QStringLiteral("ano_processo")).setValue(db::Value(processo.anoProcesso));
        lista->paramByName(QStringLiteral("numero_processo")).setValue(db::Value(processo.numeroProcesso));
        lista->open();
    }
}

void ParticipantPickerData::pesquisaSugeridos(int posicao, const QString &operador, const QString &texto)
{
    // The cast to text lets UPPER and LIKE work on the supplier code as well as on the names.
    const QString linha =
        "WHERE UPPER(" + framework::aspasDuplas(coluna(posicao)) + "::text) " + Predicado(operador, kParametro);
    pesquisa(sugeridos_, linha, valorPesquisa(posicao, texto));
}

// The "Todos" condition joins the inner statement's and closes it again.
void ParticipantPickerData::pesquisaTodos(int posicao, const QString &operador, const QString &texto)
{
    // Called for its range check alone; the position is used on kColunasTodos next.
    coluna(posicao);
    const QString valor = valorPesquisa(posicao, texto);
    QString expressao = kColunasTodos.at(posicao);
    if (posicao == kFornecedor && comparaTexto(operador))
        expressao += QLatin1String("::text");
    // Without the cast the code is compared as a number, so "12A" is turned down before the
    // statement is touched.
    if (posicao == kFornecedor && !comparaTexto(operador) && !valor.isEmpty() && !ehNumero(valor))
        ui::refuse(QStringLiteral("Informe um número para comparar com o código do fornecedor."),
                   ui::MessageKind::Error);
    // With position 0, "Iniciado" and "12" the line is "AND F.CODIGO_FORNECEDOR::text LIKE
    // (coalesce(:pParametro, '') || '%')) X", and "12" travels in the parameter.
    pesquisa(todos_, "AND " + expressao + ' ' + Predicado(operador, kParametro) + kFimTodos, valor);
}

void ParticipantPickerData::ordena(db::Query &lista, QString campo)
{
    framework::trocaOrdem(lista.sql(), campo);
    lista.open();
}

} // namespace tavolin::purchasing
