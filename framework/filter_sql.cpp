#include "framework/filter_sql.h"

#include "framework/search_sql.h"
#include "platform/db/sql_lines.h"

namespace tavolin::framework {

namespace {

const QString sufixoDesc = QStringLiteral(" desc");

bool precisaAspas(const QString &item)
{
    for (QChar c : item)
        if (c <= QChar(' ') || c == ',' || c == '"')
            return true;
    return item.isEmpty();
}

} // namespace

QStringList lerCommaText(const QString &texto)
{
    QStringList itens;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (true) {
        while (i < n && (texto[i] <= QChar(' ') || texto[i] == ','))
            ++i;
        if (i >= n)
            return itens;
        QString item;
        if (texto[i] == '"') {
            for (++i; i < n; ++i) {
                if (texto[i] == '"' && i + 1 < n && texto[i + 1] == '"')
                    item += texto[++i];
                else if (texto[i] == '"')
                    break;
                else
                    item += texto[i];
            }
            ++i;
        } else {
            while (i < n && texto[i] > QChar(' ') && texto[i] != ',')
                item += texto[i++];
        }
        itens << item;
    }
}

QString escreveCommaText(const QStringList &itens)
{
    QStringList partes;
    for (const QString &item : itens)
        partes << (precisaAspas(item) ? aspasDuplas(item) : item);
    return partes.join(',');
}

QString ordemSql(const QStringList &itens)
{
    QStringList partes;
    for (const QString &item : itens) {
        const bool desc = item.endsWith(sufixoDesc, Qt::CaseInsensitive);
        partes << aspasDuplas(desc ? item.chopped(sufixoDesc.size()) : item) + (desc ? sufixoDesc : QString());
    }
    return partes.join(QLatin1String(", "));
}

QString condicaoFiltro(const QString &criterio, const QString &extra)
{
    const QString c = criterio.trimmed();
    const QString e = extra.trimmed();
    if (!c.isEmpty() && !e.isEmpty())
        return '(' + c + ") AND (" + e + ')';
    if (!c.isEmpty())
        return '(' + c + ')';
    if (!e.isEmpty())
        return '(' + e + ')';
    return {};
}

// The base and the criterion keep lines of their own, so that a "--"
// comment in either ends where it ended.
ComandoFiltro montaComandoFiltro(const QString &base, const QString &condicao, const QStringList &ordem)
{
    const QString selecao = "SELECT * FROM ( \n" + base + "\n) X";
    const QString ordenacao = ordem.isEmpty() ? QString() : '\n' + marcadorOrderBy + "\n order by " + ordemSql(ordem);
    const QString teste =
        selecao + (condicao.isEmpty() ? QStringLiteral("\n where 1 = 0") : "\n where " + condicao + "\n and 1 = 0");
    const QString resultado = selecao + (condicao.isEmpty() ? QString() : "\n where " + condicao);
    return {teste + ordenacao, resultado + ordenacao};
}

void ordenaLista(db::SqlLines &sql, const QString &campo, bool comDirecao)
{
    const QString nome = aspasDuplas(campo);
    QString texto = sql.text();
    QString direcao;
    if (comDirecao)
        direcao = texto.contains("ORDER BY " + nome + " ASC /* ORDER ASC */") ? QStringLiteral(" DESC /* ORDER DESC */")
                                                                              : QStringLiteral(" ASC /* ORDER ASC */");
    const int marcador = linhaMarcador(sql.lines(), marcadorOrderBy);
    if (marcador >= 0)
        texto = sql.lines().first(marcador).join('\n');
    else
        texto = "SELECT * FROM (\n" + texto + "\n) X\n";
    if (!texto.endsWith('\n'))
        texto += '\n';
    sql.setText(texto + marcadorOrderBy + "\nORDER BY " + nome + direcao);
}

} // namespace tavolin::framework
