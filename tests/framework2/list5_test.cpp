// A sample second-generation list: buttons by rights and rows, the criteria
// dialog's operators written as SQL and run on the server, refilters that
// replace the WHERE part and keep the ORDER BY part, refused criteria
// leaving the list as it was, and criteria kept while the form is open.
#include "fixture.h"
#include "modal.h"

#include "framework/TDBGrid.h"
#include "framework/TF_EntryGrid5.h"
#include "framework/ReportViewer.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/TF_Preview.h"
#include "platform/db/query.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

class ListaItem5 : public TF_EntryGrid5 {
public:
    ListaItem5() : Grade(new TDBGrid)
    {
        setWindowTitle("Itens");
        MainTable.sql().setText("select * from (\n"
                                "  select id, nome, valor, data, nome is null as sem_nome from item\n"
                                "   where grupo >= :grupo) V\n"
                                "/* Clausula ORDER BY */\n"
                                "ORDER BY \"id\"");
        MainTable.paramByName("grupo").setValue(db::Value(1));
        (new QVBoxLayout(body()))->addWidget(Grade);
        Grade->setDataSet(MainTable);
        Grid = Grade;
    }
    void MainTableAfterOpen() override
    {
        ++aberturas;
        TF_EntryGrid5::MainTableAfterOpen();
    }
    TDBGrid *Grade;
    int aberturas = 0;
};

struct Linha {
    QString conector, campo, operador, valor1, valor2;
};

class Lista5 : public Banco {
protected:
    std::unique_ptr<ListaItem5> lista = std::make_unique<ListaItem5>();

    Lista5() { lista->show(); }

    // The criteria go into the dialog as the last filter's, and it is confirmed.
    void filtra(const std::vector<Linha> &linhas)
    {
        db::Query &criterios = lista->Q_Criterio_Filtro2;
        criterios.close();
        criterios.open();
        for (const Linha &l : linhas) {
            criterios.append();
            const std::pair<const char *, QString> campos[] = {{"conector", l.conector},
                                                               {"campo", l.campo},
                                                               {"operador", l.operador},
                                                               {"valor1", l.valor1},
                                                               {"valor2", l.valor2}};
            for (const auto &[nome, valor] : campos)
                criterios.fieldByName(nome).setValue(db::Value(valor));
            criterios.post();
        }
        noModal([](QDialog *d) { static_cast<TF_FiltroGlobal2 *>(d)->B_OK->click(); });
        lista->B_Filtro->click();
    }
    QStringList linhasWhere() const
    {
        const QStringList sql = lista->MainTable.sql().lines();
        const int where = int(sql.lastIndexOf("/* Clausula WHERE */"));
        return where < 0 ? QStringList() : sql.mid(where, sql.lastIndexOf("/* Clausula ORDER BY */") - where);
    }
};

} // namespace

TEST_F(Lista5, OperatorsWrittenAsSqlAndRunOnTheServer)
{
    const struct {
        Linha criterio;
        QString sql, ids;
    } casos[] = {
        {{"E", "nome", "IGUAL", "O'BRIEN", ""}, "  \"nome\" = 'O''BRIEN'", "3"},
        {{"E", "valor", "DIFERENTE", "9", ""}, "  \"valor\" <> 9", "1,3,4,5"},
        {{"E", "valor", "MAIOR", "9", ""}, "  \"valor\" > 9", "1,3"},
        {{"E", "valor", "MAIOR IGUAL", " 9 ", ""}, "  \"valor\" >= 9", "1,2,3"},
        {{"E", "valor", "MENOR", "2,25", ""}, "  \"valor\" < 2.25", "5"},
        {{"E", "valor", "MENOR IGUAL", "2,25", ""}, "  \"valor\" <= 2.25", "4,5"},
        {{"E", "nome", "INICIADO", "P", ""}, "  \"nome\" LIKE 'P%'", "1,2"},
        {{"E", "nome", "FINALIZADO", "a", ""}, "  \"nome\" LIKE '%a'", "2,4"},
        {{"E", "nome", "CONTENDO", "RI", ""}, "  \"nome\" LIKE '%RI%'", "3"},
        {{"E", "data", "ENTRE", "01/02/2024", "15/02/2024"},
         "  \"data\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('15/02/2024', 'DD-MM-YYYY')",
         "1,2"},
        {{"E", "data", "MAIOR", "29/02/2024", ""}, "  \"data\" > TO_DATE('29/02/2024', 'DD-MM-YYYY')", "3"},
        {{"E", "valor", "DENTRO", "1, 9,100", ""}, "  \"valor\" IN (1,9,100)", "2,3,5"},
        {{"E", "nome", "DENTRO", "Porca,O'BRIEN", ""}, "  \"nome\" IN ('Porca','O''BRIEN')", "2,3"},
        {{"E", "data", "NULO", "", ""}, "  \"data\" IS NULL ", "5"},
    };
    for (const auto &c : casos) {
        filtra({c.criterio});
        EXPECT_EQ(linhasWhere(), (QStringList{"/* Clausula WHERE */", "WHERE ", c.sql}))
            << c.criterio.operador.toStdString();
        EXPECT_EQ(ids(lista->MainTable), c.ids) << c.criterio.operador.toStdString();
    }
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Lista5, ConnectorsJoinTheRowsInOrder)
{
    filtra({{"", "valor", "MAIOR", "9", ""}, {"OU", "nome", "IGUAL", "Porca", ""}, {"E", "id", "MENOR", "3", ""}});
    EXPECT_EQ(linhasWhere(), (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"valor\" > 9", "OR  \"nome\" = 'Porca'",
                                          "AND  \"id\" < 3"}));
    EXPECT_EQ(ids(lista->MainTable), "1,2,3") << "AND binds before OR, as the user wrote it";
}

TEST_F(Lista5, RefilteringReplacesTheWherePartAndKeepsTheOrderPartAndTheParameters)
{
    lista->MainTable.paramByName("grupo").setValue(db::Value(2));
    lista->MainTable.open();
    filtra({{"E", "valor", "MAIOR", "1", ""}});
    EXPECT_EQ(ids(lista->MainTable), "3,4");
    filtra({{"E", "valor", "MENOR", "50", ""}});
    const QStringList sql = lista->MainTable.sql().lines();
    EXPECT_EQ(sql.count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(sql.count("WHERE "), 1);
    EXPECT_EQ(sql.mid(sql.size() - 2), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"id\""}));
    EXPECT_EQ(ids(lista->MainTable), "4,5");
    filtra({});
    EXPECT_TRUE(linhasWhere().isEmpty()) << "no criterion: the whole list again";
    EXPECT_EQ(ids(lista->MainTable), "3,4,5");
    EXPECT_EQ(lista->MainTable.paramByName("grupo").value(), db::Value(2));
}

TEST_F(Lista5, RefusedCriteriaLeaveTheListUnchanged)
{
    filtra({{"E", "valor", "MAIOR", "9", ""}});
    const QString filtrada = lista->MainTable.sql().text();
    const struct {
        Linha criterio;
        QString mensagem;
    } casos[] = {
        {{"E", "data", "IGUAL", "31/02/2024", ""}, "Data Inválida!\nFormato válido : DD/MM/AAAA"},
        {{"E", "valor", "IGUAL", "abc", ""}, "Valor numérico inválido!"},
        {{"E", "id", "DENTRO", "1,,2", ""}, "Valor numérico inválido!"},
        {{"E", "sem_nome", "IGUAL", "1", ""}, "Erro no Critério de Seleção!"},
        {{"E", "nome\" or 1=1 --", "IGUAL", "x", ""}, "Campo inválido no Critério de Seleção: nome\" or 1=1 --"},
        {{"E", "nome", "LIKE", "x", ""}, "Operador inválido no Critério de Seleção: LIKE"},
    };
    for (const auto &c : casos) {
        prompts->clear();
        const int aberturas = lista->aberturas;
        filtra({c.criterio});
        EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.criterio.campo.toStdString();
        EXPECT_EQ(lista->MainTable.sql().text(), filtrada) << c.criterio.campo.toStdString();
        EXPECT_EQ(lista->aberturas, aberturas) << c.criterio.campo.toStdString();
        EXPECT_EQ(ids(lista->MainTable), "1,3") << c.criterio.campo.toStdString();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Lista5, TheDialogEditsItsRowsByTheOperatorsRules)
{
    noModal([&](QDialog *d) {
        auto *f = static_cast<TF_FiltroGlobal2 *>(d);
        EXPECT_EQ(f->CampoDefault, "id");
        f->DBNavigator1_Insert->click();
        db::Query &q = f->Q_Criterio;
        EXPECT_EQ(q.fieldByName("conector").asString(), "E");
        EXPECT_EQ(q.fieldByName("operador").asString(), "IGUAL");
        EXPECT_EQ(q.fieldByName("campo").asString(), "id");
        q.fieldByName("operador").setValue(db::Value("ENTRE"));
        q.fieldByName("valor1").setValue(db::Value("2"));
        q.fieldByName("valor2").setValue(db::Value("4"));
        q.fieldByName("operador").setValue(db::Value("MAIOR"));
        EXPECT_EQ(q.fieldByName("valor1").asString(), "2");
        EXPECT_TRUE(q.fieldByName("valor2").isNull()) << "only ENTRE keeps a second value";
        q.fieldByName("operador").setValue(db::Value("NULO"));
        EXPECT_TRUE(q.fieldByName("valor1").isNull());
        q.fieldByName("operador").setValue(db::Value("MAIOR"));
        q.fieldByName("valor1").setValue(db::Value("3"));
        f->B_OK->click();
    });
    lista->B_Filtro->click();
    EXPECT_EQ(ids(lista->MainTable), "4,5");
}

TEST_F(Lista5, CriteriaComeBackWhileTheFormLivesAndGoWhenItCloses)
{
    filtra({{"E", "valor", "MAIOR", "9", ""}});
    QStringList vistos;
    auto olha = [&](QDialog *d) {
        db::Query &q = static_cast<TF_FiltroGlobal2 *>(d)->Q_Criterio;
        for (q.first(); !q.eof(); q.next())
            vistos << q.fieldByName("campo").asString().trimmed() + ' ' + q.fieldByName("operador").asString();
        static_cast<TF_FiltroGlobal2 *>(d)->B_Cancela->click();
    };
    noModal(olha);
    lista->B_Filtro->click();
    EXPECT_EQ(vistos, QStringList{"valor MAIOR"});
    EXPECT_EQ(ids(lista->MainTable), "1,3") << "a cancelled dialog changes nothing";

    lista->close();
    lista->show();
    vistos.clear();
    noModal(olha);
    lista->B_Filtro->click();
    EXPECT_TRUE(vistos.isEmpty());
}

TEST_F(Lista5, ButtonsFollowTheRightsAndTheRows)
{
    const struct {
        int insert, del;
        int grupo;
        bool novo, altera, exclui;
    } casos[] = {
        {0, 0, 1, true, true, true},
        {1, 0, 1, false, true, true},
        {0, 1, 1, true, true, false},
        {0, 0, 9, true, false, false},
    };
    for (const auto &c : casos) {
        tavolin::test::exec(session, "select pkg_norva.set_direitos(" + std::to_string(c.insert) + ", 0, " +
                                         std::to_string(c.del) + ")");
        lista = std::make_unique<ListaItem5>();
        lista->MainTable.paramByName("grupo").setValue(db::Value(c.grupo));
        lista->show();
        EXPECT_EQ(lista->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(lista->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista->B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(lista->Altera1->isEnabled(), c.altera);
        EXPECT_EQ(lista->B_Print->isEnabled(), c.altera);
        EXPECT_EQ(lista->Imprime1->isEnabled(), c.altera);
        EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista->Exclui1->isEnabled(), c.exclui);
    }
    filtra({{"E", "id", "IGUAL", "999", ""}});
    EXPECT_FALSE(lista->B_Altera->isEnabled()) << "a filter that empties the list";
}

TEST_F(Lista5, TitleClickAndHeaderClickSortBehindTheMarkers)
{
    lista->CliqueTitulo(lista->Grade, 2);
    QStringList sql = lista->MainTable.sql().lines();
    EXPECT_EQ(sql.mid(sql.size() - 3),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"valor\""}));
    EXPECT_EQ(ids(lista->MainTable), "5,4,2,1,3");
    filtra({{"E", "valor", "MAIOR", "2", ""}});
    EXPECT_EQ(ids(lista->MainTable), "4,2,1,3") << "the filter keeps the sort";
    lista->CliqueTituloCxGrid(lista->Grade, 0);
    sql = lista->MainTable.sql().lines();
    EXPECT_EQ(sql.back(), "ORDER BY \"id\" ASC");
    EXPECT_EQ(ids(lista->MainTable), "1,2,3,4");
    lista->CliqueTituloCxGrid(lista->Grade, 0);
    EXPECT_EQ(lista->MainTable.sql().lines().back(), "ORDER BY \"id\" DESC");
    EXPECT_EQ(ids(lista->MainTable), "4,3,2,1");
    EXPECT_EQ(lista->MainTable.sql().lines().count("/* Clausula WHERE */"), 1);
}

TEST_F(Lista5, PrintTitleFollowsTheLanguage)
{
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::English);
    EXPECT_EQ(lista->B_Sair->text(), "E&xit");
    EXPECT_EQ(lista->B_Localiza->text(), "&Find");
    int previas = 0;
    noModal([&](QDialog *) { ++previas; });
    lista->B_Print->click();
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese);
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(lista->B_Sair->text(), "&Sair");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The listing's title is the prefix and the caption apart, in each language.
TEST_F(Lista5, PrintTitleKeepsTheWordsApart)
{
    const struct {
        ui::Language idioma;
        const char *titulo;
    } casos[] = {{ui::Language::Portuguese, "Listagem Itens"},
                 {ui::Language::Spanish, "Listado Itens"},
                 {ui::Language::English, "Report Itens"}};
    for (const auto &c : casos) {
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        QStringList textos;
        noModal([&](QDialog *d) {
            if (auto *p = qobject_cast<TF_Preview *>(d); p && p->ppViewer1 && p->ppViewer1->pageCount() > 0)
                textos = p->ppViewer1->pages()[0].texts();
        });
        lista->B_Print->click();
        EXPECT_TRUE(textos.contains(c.titulo)) << c.titulo << ": " << textos.join('|').toStdString();
    }
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese);
}

// Values pasted with a line break, a tab or the markers' own text (blanks
// and controls at their ends are trimmed by the dialog): the builder takes
// only marker lines it wrote, refuses control characters inside, and
// what it builds runs read-only, so no value turns into SQL that writes.
TEST_F(Lista5, AMarkerInAValueIsNeverTakenForOneAndNothingIsWritten)
{
    tavolin::test::exec(session, "CREATE SEQUENCE sq");
    const QString recusa = QString::fromUtf8(
        "Valor inválido no Critério de Seleção: quebras de linha e caracteres de controle não são aceitos.");
    const struct {
        Linha criterio;
        QString mensagem; // "" when accepted
        QString ids;
    } casos[] = {
        {{"E", "nome", "IGUAL", "x\n/* Clausula WHERE */", ""}, recusa, "1,2,3,4,5"},
        {{"E", "nome", "IGUAL", " OR nextval($$sq$$) > 0 --", ""}, "", ""},
        {{"E", "nome", "IGUAL", "/* Clausula WHERE */", ""}, "", ""},
        {{"E", "nome", "DENTRO", "Porca,/* Clausula ORDER BY */", ""}, "", "2"},
        {{"E", "nome", "IGUAL", "Porca", ""}, "", "2"},
        {{"E", "nome", "IGUAL", "Por\rca", ""}, recusa, "2"},
        {{"E", "valor", "ENTRE", "1", "9\t0"}, recusa, "2"},
        {{"E", "nome", "CONTENDO", "a\x1b" "b", ""}, recusa, "2"},
    };
    for (const auto &c : casos) {
        prompts->clear();
        filtra({c.criterio});
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem})
            << c.criterio.valor1.toStdString();
        EXPECT_EQ(ids(lista->MainTable), c.ids) << c.criterio.valor1.toStdString();
        const QStringList sql = lista->MainTable.sql().lines();
        EXPECT_LE(sql.count("/* Clausula WHERE */"), 1) << c.criterio.valor1.toStdString();
        EXPECT_EQ(sql.mid(sql.size() - 2), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"id\""}));
    }
    // A title sort after a value holding the marker's text sorts the list.
    lista->Grade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(ids(lista->MainTable), "2");
    EXPECT_TRUE(lista->MainTable.carriesCriterion());
    EXPECT_EQ(valor("SELECT is_called FROM sq"), "f");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
