#include "framework/filter2_sql.h"

#include "framework/search_sql.h"
#include "platform/db/sql_lines.h"
#include "platform/format/format_settings.h"
#include "platform/ui/prompt.h"

namespace tavolin::framework {

namespace {

enum class Forma { Valor, Iniciado, Finalizado, Contendo, Entre, Dentro, Nenhum };

struct Operador {
    QString nome;
    QString sql;
    Forma forma;
};

const std::vector<Operador> &operadores()
{
    static const std::vector<Operador> tabela = {
        {"CONTENDO", "LIKE", Forma::Contendo},     {"DENTRO", "IN", Forma::Dentro},
        {"DIFERENTE", "<>", Forma::Valor},         {"ENTRE", "BETWEEN", Forma::Entre},
        {"FINALIZADO", "LIKE", Forma::Finalizado}, {"IGUAL", "=", Forma::Valor},
        {"INICIADO", "LIKE", Forma::Iniciado},     {"MAIOR", ">", Forma::Valor},
        {"MAIOR IGUAL", ">=", Forma::Valor},       {"MENOR", "<", Forma::Valor},
        {"MENOR IGUAL", "<=", Forma::Valor},       {"NULO", "IS NULL", Forma::Nenhum},
    };
    return tabela;
}

const Operador &operador(const QString &nome)
{
    for (const Operador &o : operadores())
        if (o.nome == nome)
            return o;
    ui::refuse("Operador inválido no Critério de Seleção: " + nome, ui::MessageKind::Error);
}

QString formata(const QString &valor, ClasseCampo classe)
{
    recusaControles(valor);
    const QString v = valor.trimmed();
    const FormatSettings &f = FormatSettings::current();
    switch (classe) {
    case ClasseCampo::Texto:
        return literalTexto(v);
    case ClasseCampo::Data: {
        const std::optional<QDate> data = f.parseDate(v);
        if (!data)
            ui::refuse("Data Inválida!\nFormato válido : DD/MM/AAAA", ui::MessageKind::Error);
        return "TO_DATE('" + data->toString(QStringLiteral("dd/MM/yyyy")) + "', 'DD-MM-YYYY')";
    }
    case ClasseCampo::Numero:
        break;
    }
    const std::optional<QString> numero = f.canonicalNumber(v);
    if (!numero)
        ui::refuse("Valor numérico inválido!", ui::MessageKind::Error);
    return *numero;
}

QString parteValor(const Operador &o, const Criterio &c, ClasseCampo classe)
{
    switch (o.forma) {
    case Forma::Valor:
        return formata(c.valor1, classe);
    case Forma::Iniciado:
        return formata(c.valor1 + '%', classe);
    case Forma::Finalizado:
        return formata('%' + c.valor1, classe);
    case Forma::Contendo:
        return formata('%' + c.valor1 + '%', classe);
    case Forma::Entre:
        return formata(c.valor1, classe) + " AND " + formata(c.valor2, classe);
    case Forma::Dentro: {
        QStringList itens;
        for (const QString &item : c.valor1.split(','))
            itens << formata(item, classe);
        return '(' + itens.join(',') + ')';
    }
    case Forma::Nenhum:
        break;
    }
    return {};
}

} // namespace

void ordenaPorMarcador(db::SqlLines &sql, const QString &campo, const QString &direcao, MarcaWhere regra)
{
    const bool temWhere = linhaMarcador(sql.lines(), marcadorWhere) >= 0;
    const int orderBy = linhaMarcador(sql.lines(), marcadorOrderBy);
    QStringList linhas = sql.lines();
    if (orderBy > 0)
        linhas.erase(linhas.begin() + orderBy, linhas.end());
    if (regra == MarcaWhere::SemWhere ? !temWhere : orderBy < 0)
        linhas << marcadorWhere;
    linhas << marcadorOrderBy << "ORDER BY " + aspasDuplas(campo) + (direcao.isEmpty() ? QString() : ' ' + direcao);
    sql.setText(linhas.join('\n'));
}

const QStringList &operadoresFiltro()
{
    static const QStringList nomes = [] {
        QStringList n;
        for (const Operador &o : operadores())
            n << o.nome;
        return n;
    }();
    return nomes;
}

LinhasFiltro montaFiltro(const QStringList &linhas, const std::vector<Criterio> &criterios,
                         const std::function<std::optional<ClasseCampo>(const QString &)> &classe)
{
    LinhasFiltro f{linhas, {}};
    const int where = linhaMarcador(f.linhas, marcadorWhere);
    const int orderBy = linhaMarcador(f.linhas, marcadorOrderBy);
    if (orderBy > 0) {
        f.ordem = f.linhas.mid(orderBy);
        f.linhas.erase(f.linhas.begin() + orderBy, f.linhas.end());
    }
    if (where > 0 && where < f.linhas.size())
        f.linhas.erase(f.linhas.begin() + where, f.linhas.end());
    bool primeiro = true;
    for (const Criterio &c : criterios) {
        const std::optional<ClasseCampo> classeCampo = classe(c.campo);
        if (!classeCampo)
            ui::refuse("Campo inválido no Critério de Seleção: " + c.campo, ui::MessageKind::Error);
        const Operador &o = operador(c.operador);
        QString conector;
        if (primeiro)
            f.linhas << marcadorWhere << QStringLiteral("WHERE ");
        else
            conector = c.conector == QLatin1String("OU") ? QStringLiteral("OR") : QStringLiteral("AND");
        primeiro = false;
        f.linhas << conector + "  " + aspasDuplas(c.campo) + ' ' + o.sql + ' ' + parteValor(o, c, *classeCampo);
    }
    return f;
}

} // namespace tavolin::framework
