#include "framework/search_sql.h"

#include "platform/db/sql_lines.h"
#include "platform/ui/prompt.h"

namespace tavolin::framework {

const QString marcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString marcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

QString aspasDuplas(const QString &nome)
{
    QString n = nome;
    return '"' + n.replace('"', QLatin1String("\"\"")) + '"';
}

QString literalTexto(const QString &valor)
{
    QString v = valor;
    return '\'' + v.replace('\'', QLatin1String("''")) + '\'';
}

QString aparaControles(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] <= QChar(' '))
        ++inicio;
    while (fim > inicio && texto[fim - 1] <= QChar(' '))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

int linhaMarcador(const QStringList &linhas, const QString &marcador)
{
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (linhas[i].trimmed() == marcador)
            return i;
    return -1;
}

void recusaControles(const QString &valor)
{
    for (const QChar c : valor)
        if (c.category() == QChar::Other_Control)
            ui::refuse("Valor inválido no Critério de Seleção: quebras de linha e caracteres de controle não são "
                       "aceitos.",
                       ui::MessageKind::Error);
}

QString padraoPesquisa(const QString &texto, ModoPesquisa modo)
{
    const QString v = aparaControles(texto.toUpper());
    switch (modo) {
    case ModoPesquisa::IniciadoPor:
        return v + '%';
    case ModoPesquisa::FinalizadoPor:
        return '%' + v;
    case ModoPesquisa::Conteudo:
        break;
    }
    return '%' + v + '%';
}

QString Predicado(const QString &operador, const QString &valor)
{
    QString v = aparaControles(valor);
    v.replace('\'', QLatin1String("''"));
    if (operador == QLatin1String("Contendo"))
        return "LIKE '%" + v + "%' ";
    if (operador == QLatin1String("Iniciado"))
        return "LIKE '" + v + "%' ";
    if (operador == QLatin1String("Finalizado"))
        return "LIKE '%" + v + "' ";
    return operador + " '" + v + "' ";
}

QString condicaoPesquisa(const QString &coluna, const QString &operador, const QString &valor, ModoCaixa modo)
{
    // Upper, Lower and LIKE take text; a number or date column is compared
    // as its text, as the server this screen was made for did by itself.
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                      operador == QLatin1String("Finalizado");
    const QString nome = aspasDuplas(coluna);
    QString expressao;
    QString v = valor;
    switch (modo) {
    case ModoCaixa::Maiusculas:
        expressao = "Upper(" + nome + "::text)";
        v = v.toUpper();
        break;
    case ModoCaixa::Minusculas:
        expressao = "Lower(" + nome + "::text)";
        v = v.toLower();
        break;
    case ModoCaixa::Identico:
        expressao = like ? nome + "::text" : nome;
        break;
    }
    return "WHERE " + expressao + ' ' + Predicado(operador, v);
}

void trocaCondicao(db::SqlLines &sql, const QString &linhaWhere)
{
    const int where = sql.lastIndexOf(marcadorWhere);
    const int orderBy = sql.lastIndexOf(marcadorOrderBy);
    for (int i = orderBy - 1; i >= where; --i)
        sql.remove(i);
    sql.insert(where, marcadorWhere);
    sql.insert(where + 1, linhaWhere);
}

void trocaOrdem(db::SqlLines &sql, const QString &campo)
{
    // The name may be a field's of the query these lines feed, which the
    // first change closes: the clause is written before.
    const QString ordem = "ORDER BY " + aspasDuplas(campo);
    const int orderBy = sql.lastIndexOf(marcadorOrderBy);
    while (sql.count() > orderBy && orderBy >= 0)
        sql.remove(sql.count() - 1);
    sql.add(marcadorOrderBy);
    sql.add(ordem);
}

} // namespace tavolin::framework
