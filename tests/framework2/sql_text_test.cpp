// The SQL text the search and filter dialogs write.
#include "framework/filter_sql.h"
#include "framework/search_sql.h"
#include "platform/db/sql_lines.h"

#include <gtest/gtest.h>

using namespace tavolin::framework;

TEST(SearchText, WordPatternPerMode)
{
    const struct {
        QString texto;
        ModoPesquisa modo;
        QString padrao;
    } casos[] = {
        {" par\t", ModoPesquisa::Conteudo, "%PAR%"},   {" par", ModoPesquisa::IniciadoPor, "PAR%"},
        {"par ", ModoPesquisa::FinalizadoPor, "%PAR"}, {"", ModoPesquisa::Conteudo, "%%"},
        {"", ModoPesquisa::IniciadoPor, "%"},          {"", ModoPesquisa::FinalizadoPor, "%"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(padraoPesquisa(c.texto, c.modo), c.padrao) << c.texto.toStdString();
}

TEST(SearchText, PredicateForEveryOperator)
{
    const struct {
        QString operador, comparacao;
    } casos[] = {
        {"Contendo", "LIKE '%O''B%' "},
        {"Iniciado", "LIKE 'O''B%' "},
        {"Finalizado", "LIKE '%O''B' "},
        {"=", "= 'O''B' "},
        {"<", "< 'O''B' "},
        {"<=", "<= 'O''B' "},
        {">", "> 'O''B' "},
        {">=", ">= 'O''B' "},
        {"<>", "<> 'O''B' "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Predicado(c.operador, " O'B\n"), c.comparacao) << c.operador.toStdString();
}

TEST(SearchText, ConditionPerCaseMode)
{
    const struct {
        ModoCaixa modo;
        QString operador, linha;
    } casos[] = {
        {ModoCaixa::Maiusculas, "Contendo", R"(WHERE Upper("Razão ""S"""::text) LIKE '%AB%' )"},
        {ModoCaixa::Minusculas, "=", R"(WHERE Lower("Razão ""S"""::text) = 'ab' )"},
        {ModoCaixa::Identico, "Iniciado", R"(WHERE "Razão ""S"""::text LIKE 'aB%' )"},
        {ModoCaixa::Identico, ">=", R"(WHERE "Razão ""S""" >= 'aB' )"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(condicaoPesquisa("Razão \"S\"", c.operador, " aB ", c.modo), c.linha) << c.linha.toStdString();
}

TEST(SearchText, ConditionAndOrderReplaceWhatFollowsTheLastMarkers)
{
    tavolin::db::SqlLines sql;
    sql.setText("SELECT * FROM (\nselect 1 /* Clausula WHERE */ a\n) X\n/* Clausula WHERE */\n/* Clausula ORDER BY */");
    trocaCondicao(sql, "WHERE x = 'a' ");
    trocaCondicao(sql, "WHERE y = 'b' ");
    trocaOrdem(sql, "nome");
    trocaOrdem(sql, "nome");
    trocaCondicao(sql, "WHERE z = 'c' ");
    EXPECT_EQ(sql.text(),
              "SELECT * FROM (\nselect 1 /* Clausula WHERE */ a\n) X\n/* Clausula WHERE */\nWHERE z = 'c' \n"
              "/* Clausula ORDER BY */\nORDER BY \"nome\"");
}

TEST(FilterText, CommaTextRoundTrip)
{
    const QStringList itens{"nome", "valor desc", "a\"b", "c,d"};
    EXPECT_EQ(escreveCommaText(itens), R"(nome,"valor desc","a""b","c,d")");
    EXPECT_EQ(lerCommaText(escreveCommaText(itens)), itens);
    EXPECT_EQ(lerCommaText("\"nome\""), QStringList{"nome"});
    EXPECT_EQ(ordemSql(itens), R"("nome", "valor" desc, "a""b", "c,d")");
}

TEST(FilterText, StatementsWrapTheBase)
{
    const struct {
        QString criterio, extra;
        QStringList ordem;
        QString teste, resultado;
    } casos[] = {
        {"", "", {}, "SELECT * FROM ( \nB\n) X\n where 1 = 0", "SELECT * FROM ( \nB\n) X"},
        {" a = 1 ",
         "",
         {},
         "SELECT * FROM ( \nB\n) X\n where (a = 1)\n and 1 = 0",
         "SELECT * FROM ( \nB\n) X\n where (a = 1)"},
        {"",
         "b = 2",
         {},
         "SELECT * FROM ( \nB\n) X\n where (b = 2)\n and 1 = 0",
         "SELECT * FROM ( \nB\n) X\n where (b = 2)"},
        {"a = 1",
         "b = 2",
         {"nome desc"},
         "SELECT * FROM ( \nB\n) X\n where (a = 1) AND (b = 2)\n and 1 = 0\n/* Clausula ORDER BY */\n order by "
         "\"nome\" desc",
         "SELECT * FROM ( \nB\n) X\n where (a = 1) AND (b = 2)\n/* Clausula ORDER BY */\n order by \"nome\" desc"},
    };
    for (const auto &c : casos) {
        const ComandoFiltro comando = montaComandoFiltro("B", condicaoFiltro(c.criterio, c.extra), c.ordem);
        EXPECT_EQ(comando.teste, c.teste);
        EXPECT_EQ(comando.resultado, c.resultado);
    }
}

TEST(FilterText, ListSortMarkers)
{
    tavolin::db::SqlLines sql;
    sql.setText("select * from item");
    const char *esperado[] = {"\"nome\" ASC /* ORDER ASC */", "\"nome\" DESC /* ORDER DESC */",
                              "\"nome\" ASC /* ORDER ASC */"};
    for (const char *e : esperado) {
        ordenaLista(sql, "nome", true);
        EXPECT_EQ(sql.text(),
                  QStringLiteral("SELECT * FROM (\nselect * from item\n) X\n/* Clausula ORDER BY */\nORDER BY ") + e);
    }
    ordenaLista(sql, "id", false);
    EXPECT_EQ(sql.line(sql.count() - 1), "ORDER BY \"id\"");
}

// The sort cuts at its own marker only: whatever the caller's statement
// holds stays as it was, line by line, inside the wrapper.
TEST(FilterText, TitleSortKeepsTheCallersStatementWhole)
{
    const QString statements[] = {
        "select id, row_number() over (order by nome) as n from item\nwhere grupo = :grupo",
        "select id from (select * from item where grupo = 2) i\nWHERE id > 1 order by id",
        "select id, nome as somewhere -- where the name\nfrom item\nwhere upper(nome) like :WordSearch -- word",
    };
    for (const QString &base : statements) {
        tavolin::db::SqlLines sql;
        sql.setText(base);
        ordenaLista(sql, "nome", true);
        ordenaLista(sql, "nome", true);
        EXPECT_EQ(sql.text(), "SELECT * FROM (\n" + base + "\n) X\n/* Clausula ORDER BY */\n"
                              "ORDER BY \"nome\" DESC /* ORDER DESC */");
    }
}
