// A sample list form: rights on the buttons, the title sort markers, the
// filter round trip on a parameterised statement, the filter builder's
// literals, and the single-row refresh.
#include "fixture.h"
#include "modal.h"

#include "framework/TDBGrid.h"
#include "framework/TF_EntryGrid2.h"
#include "framework/ReportViewer.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/TF_Preview.h"
#include "platform/db/query.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

class ListaItem : public TF_EntryGrid2 {
public:
    ListaItem() : Grade(new TDBGrid)
    {
        setWindowTitle("Itens");
        Q_Item.sql().setText("select id, nome, valor, data from item where grupo = :grupo order by id");
        Q_Item.paramByName("grupo").setValue(db::Value(2));
        Q_Item.setUpdateSql({"", "update item set nome = :nome where id = :OLD_id", ""});
        Q_Item.events.afterOpen = [this](db::Query &) { ++aberturas; };
        MainTable = &Q_Item;
        (new QVBoxLayout(body()))->addWidget(Grade);
        Grade->setDataSet(Q_Item);
        Grid = Grade;
        ligaCliqueTitulo(Grade);
    }
    db::Query Q_Item{QStringLiteral("Data_Base")};
    TDBGrid *Grade;
    int aberturas = 0;
};

void seleciona(QListWidget *lista, const QString &texto)
{
    lista->clearSelection();
    lista->setCurrentItem(texto.isEmpty() ? nullptr : lista->findItems(texto, Qt::MatchExactly).value(0));
}

class Lista : public Banco {
protected:
    std::unique_ptr<ListaItem> lista;

    void abreLista()
    {
        lista = std::make_unique<ListaItem>();
        lista->show();
    }
    void clicaTitulo(const QString &campo)
    {
        QHeaderView *h = lista->Grade->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            if (lista->Grade->fieldAt(c).name() == campo)
                emit h->sectionClicked(c);
    }
    QString ordem(const QString &sql) { return QString::fromStdString(valor(sql.toStdString())); }
};

} // namespace

TEST_F(Lista, RightsSetTheButtons)
{
    const struct {
        int insert, update, del;
        bool novo, exclui;
        QString altera;
    } casos[] = {
        {0, 0, 0, true, true, "&Altera"},
        {1, 0, 0, false, true, "&Altera"},
        {0, 1, 0, true, true, "&Visualiza"},
        {0, 0, 1, true, false, "&Altera"},
    };
    for (const auto &c : casos) {
        tavolin::test::exec(session, "select pkg_norva.set_direitos(" + std::to_string(c.insert) + ", " +
                                         std::to_string(c.update) + ", " + std::to_string(c.del) + ")");
        abreLista();
        EXPECT_EQ(lista->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(lista->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista->Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(lista->B_Altera->text(), c.altera);
        EXPECT_TRUE(lista->B_Altera->isEnabled());
        EXPECT_EQ(ids(lista->Q_Item), "3,4,5");
    }
}

// The base's buttons and right-click menu speak the session's language, in
// the words the second generation's lists use.
TEST_F(Lista, TheBasesButtonsAndMenuFollowTheLanguage)
{
    const struct {
        ui::Language idioma;
        QStringList menu;
        QString altera, visualiza;
    } casos[] = {
        {ui::Language::Spanish,
         {"&Nuevo", "&Edita", "&Borra", "&Filtro", "&Imprime", "&Salir", "Permisos"},
         "&Edita",
         "&Visualiza"},
        {ui::Language::English,
         {"&New", "&Edit", "&Delete", "&Filter", "&Print", "E&xit", "Permissions"},
         "&Edit",
         "&View"},
        {ui::Language::Portuguese,
         {"&Novo", "&Altera", "&Exclui", "&Filtro", "&Imprime", "&Sair", "Permissões"},
         "&Altera",
         "&Visualiza"},
    };
    for (const auto &c : casos) {
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        for (const int semAlterar : {0, 1}) {
            tavolin::test::exec(session, "select pkg_norva.set_direitos(0, " + std::to_string(semAlterar) + ", 0)");
            abreLista();
            QStringList menu;
            for (const QAction *item : lista->PopupMenu1->actions())
                if (!item->isSeparator())
                    menu << item->text();
            EXPECT_EQ(menu, c.menu);
            EXPECT_EQ(lista->B_Novo->text(), c.menu[0]);
            EXPECT_EQ(lista->B_Altera->text(), semAlterar ? c.visualiza : c.altera);
        }
    }
}

TEST_F(Lista, TitleSortTogglesTheMarkedDirection)
{
    abreLista();
    const struct {
        QString campo, ultimaLinha, ordemEsperada;
    } cliques[] = {
        {"nome", "ORDER BY \"nome\" ASC /* ORDER ASC */", "order by nome"},
        {"nome", "ORDER BY \"nome\" DESC /* ORDER DESC */", "order by nome desc"},
        {"nome", "ORDER BY \"nome\" ASC /* ORDER ASC */", "order by nome"},
        {"valor", "ORDER BY \"valor\" ASC /* ORDER ASC */", "order by valor"},
    };
    for (const auto &c : cliques) {
        clicaTitulo(c.campo);
        const db::SqlLines &sql = lista->Q_Item.sql();
        EXPECT_EQ(sql.line(0), "SELECT * FROM (");
        EXPECT_EQ(sql.line(sql.count() - 1), c.ultimaLinha);
        EXPECT_EQ(sql.lastIndexOf("/* Clausula ORDER BY */"), sql.count() - 2);
        EXPECT_EQ(ids(lista->Q_Item),
                  ordem("select string_agg(id::text, ',' " + c.ordemEsperada + ") from item where grupo = 2"));
    }
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"valor\"");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Lista, EnterLeavesTheGridForTheNextControl)
{
    abreLista();
    auto *depois = new QLineEdit;
    lista->body()->layout()->addWidget(depois);
    depois->show();
    lista->Grade->setCurrentIndex(lista->Grade->model()->index(0, 0));
    lista->Grade->setFocus();
    QTest::keyClick(lista->Grade, Qt::Key_Return);
    EXPECT_EQ(lista->focusWidget(), depois);
    EXPECT_EQ(lista->Grade->currentIndex().column(), 0);
    QTest::keyClick(depois, Qt::Key_Return);
    EXPECT_EQ(lista->focusWidget(), lista->Grade) << "the toolbar takes no focus";
}

TEST_F(Lista, RestoringTheMinimisedWindowKeepsTheListAsItWas)
{
    abreLista();
    const QString base = lista->GetSQLPrincipal();
    clicaTitulo("nome");
    const QString ordenada = lista->Q_Item.sql().text();
    const int aberturas = lista->aberturas;
    lista->setWindowState(Qt::WindowMinimized);
    lista->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(lista->aberturas, aberturas);
    EXPECT_EQ(lista->GetSQLPrincipal(), base);
    EXPECT_EQ(lista->Q_Item.sql().text(), ordenada);
}

TEST_F(Lista, FilterReopensTheParameterisedListOrRefusesWithTheListUnchanged)
{
    abreLista();
    clicaTitulo("nome");
    noModal([&](QDialog *d) {
        auto *f = dynamic_cast<TF_FiltroGlobal *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ordem(), QStringList{"nome"}) << "the title sort's order carries over";
        EXPECT_TRUE(f->ListFieldOrder->findItems("nome", Qt::MatchExactly).isEmpty());
        seleciona(f->ListFieldWhere, "valor");
        prompts->answerInput("2,5");
        f->SpeedButton[16]->click();
        EXPECT_EQ(f->MemoWhere->toPlainText(), " \"valor\" > 2.5");
        f->B_OK->click();
    });
    lista->B_Filtro->click();
    EXPECT_EQ(ids(lista->Q_Item), "3");
    EXPECT_EQ(lista->GetCriterioFiltro().shown(), " \"valor\" > 2.5");
    EXPECT_EQ(lista->Q_Item.paramByName("grupo").value(), db::Value(2));

    const QString filtrado = lista->Q_Item.sql().text();
    const int aberturas = lista->aberturas;
    noModal([&](QDialog *d) {
        auto *f = dynamic_cast<TF_FiltroGlobal *>(d);
        f->MemoWhere->setPlainText("\"valor\" >> 1");
        f->B_OK->click();
        EXPECT_TRUE(f->isVisible()) << "a refused criterion keeps the dialog open";
        f->B_Cancela->click();
    });
    lista->B_Filtro->click();
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n"));
    noModal([&](QDialog *d) { dynamic_cast<TF_FiltroGlobal *>(d)->B_OK->click(); });
    lista->B_Filtro->click();
    EXPECT_EQ(lista->Q_Item.sql().text(), filtrado);
    EXPECT_EQ(lista->aberturas, aberturas) << "neither a cancel nor an unchanged OK reopens the list";
    EXPECT_EQ(ids(lista->Q_Item), "3");

    EXPECT_FALSE(ui::guarded([&] { lista->AplicaFiltro("nada existe"); }));
    EXPECT_EQ(lista->Q_Item.sql().text(), filtrado);
    lista->AplicaFiltro("\"id\" > 3");
    EXPECT_EQ(lista->ULTIMA_CONDICAO_EXTRA, "\"id\" > 3");
    EXPECT_EQ(ids(lista->Q_Item), "");
}

// A typed criterion is SQL, but it only reads: one that calls a routine
// which writes is refused by the server, outside a transaction and inside
// the caller's, and nothing it did is kept; the caller's transaction can
// still write afterwards.
TEST_F(Lista, ACriterionThatWritesIsRefusedAndNothingIsKept)
{
    test::exec(session, "CREATE FUNCTION apaga_itens() RETURNS boolean LANGUAGE plpgsql AS "
          "$$ BEGIN DELETE FROM item; RETURN true; END $$");
    for (const bool naTransacao : {false, true}) {
        erros.clear();
        abreLista();
        if (naTransacao)
            connection.startTransaction();
        noModal([&](QDialog *d) {
            auto *f = dynamic_cast<TF_FiltroGlobal *>(d);
            f->MemoWhere->setPlainText("apaga_itens()");
            f->B_OK->click();
        });
        lista->B_Filtro->click();
        ASSERT_EQ(erros.size(), 1) << naTransacao;
        EXPECT_TRUE(erros[0].contains("read-only transaction")) << erros[0].toStdString();
        EXPECT_TRUE(lista->Q_Item.carriesCriterion());
        EXPECT_EQ(valor("SELECT count(*) FROM item"), "5") << naTransacao;
        if (naTransacao) {
            EXPECT_EQ(connection.inTransaction(), true);
            test::exec(session, "INSERT INTO item (id) VALUES (6)");
            connection.commit();
            EXPECT_EQ(valor("SELECT count(*) FROM item"), "6");
        }
    }
    // The dialog's own check of the criterion runs read-only too.
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().setText("select id from item");
    q.open();
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = "select id from item where apaga_itens()";
    f.Filtro(q, true);
    EXPECT_TRUE(f.Query1.carriesCriterion());
    EXPECT_EQ(valor("SELECT count(*) FROM item"), "6");
}

TEST_F(Lista, FilterBuilderWritesLiteralsAndQuotedNames)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().setText("select id, nome, valor, data from item order by id");
    q.open();
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = q.sql().text();
    f.Filtro(q, true);
    const QString periodo =
        " \"data\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY')";
    const struct {
        QString campo;
        int botao;
        QStringList valores;
        QString acrescimo, mensagem;
    } casos[] = {
        {"nome", 3, {"O'BRIEN"}, " \"nome\" = 'O''BRIEN'", {}},
        {"valor", 16, {"1.234,5"}, " \"valor\" > 1234.5", {}},
        {"valor", 14, {"abc"}, "", "Valor numérico inválido!"},
        {"valor", 14, {"nan"}, "", "Valor numérico inválido!"},
        {"valor", 16, {"-inf"}, "", "Valor numérico inválido!"},
        {"data", 12, {"01/02/2024", "29/02/2024"}, periodo, {}},
        {"data", 3, {"31/02/2024"}, "", "Data Inválida!\nEstilo válido : DD/MM/AAAA"},
        {"nome", 7, {" o'b "}, " \"nome\" like 'o''b%'", {}},
        {"nome", 11, {"o'b"}, " \"nome\" like '%o''b%'", {}},
        {"nome", 10, {"o'b"}, " \"nome\" like '%o''b'", {}},
        {"nome", 3, {""}, "", {}},
        {"", 6, {"1"}, "", "Selecione um campo disponível!"},
        {"", 12, {}, "", "Selecione um campo disponível!"},
        {"", 11, {}, "", {}},
    };
    for (const auto &c : casos) {
        f.MemoWhere->clear();
        prompts->clear();
        erros.clear();
        seleciona(f.ListFieldWhere, c.campo);
        for (const QString &v : c.valores)
            prompts->answerInput(v);
        f.SpeedButton[c.botao]->click();
        EXPECT_EQ(f.MemoWhere->toPlainText(), c.acrescimo) << c.botao;
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.botao;
    }
    EXPECT_EQ(erros, QStringList{"Nenhum campo foi selecionado !"});

    f.MemoWhere->setPlainText(periodo);
    seleciona(f.ListFieldOrder, "valor");
    f.ckDesc->setChecked(true);
    f.B_adiciona->click();
    EXPECT_EQ(f.ordem(), QStringList{"valor desc"});
    q.sql().setText(f.Filtro(q, true));
    q.open();
    EXPECT_EQ(ids(q), "1,2,4");

    seleciona(f.ListFieldOrderSelect, "valor desc");
    f.B_Remove->click();
    EXPECT_TRUE(f.ordem().isEmpty());
    EXPECT_EQ(f.ListFieldOrder->findItems("valor", Qt::MatchExactly).size(), 1);
}

TEST_F(Lista, SingleRowRefreshWritesNothing)
{
    abreLista();
    db::Query &q = lista->Q_Item;
    q.moveTo(1);
    q.edit();
    q.fieldByName("nome").setValue(db::Value("em cache"));
    q.post();
    PGconn *outra = database.connect();
    tavolin::test::exec(outra, "update item set nome = 'Novo', valor = 7 where id = 3; delete from item where id = 5");
    PQfinish(outra);

    q.first();
    lista->AtualizaValueFields("ID");
    EXPECT_EQ(q.fieldByName("nome").asString(), "Novo");
    EXPECT_EQ(q.fieldByName("valor").asString(), "7.00");
    q.last();
    lista->AtualizaValueFields("id");
    EXPECT_EQ(q.fieldByName("valor").asString(), "1.00") << "a key that no longer matches leaves the row";

    EXPECT_EQ(valor("select nome from item where id = 4"), "arruela");
    EXPECT_TRUE(q.updatesPending()) << "the pending change stays pending";
    EXPECT_FALSE(connection.inTransaction());
}

TEST_F(Lista, PrintPreviewsTheGridsListing)
{
    abreLista();
    EXPECT_FALSE(lista->B_Print->isEnabled()) << "descendants enable printing";
    lista->B_Print->setEnabled(true);
    int previas = 0;
    noModal([&](QDialog *d) {
        ++previas;
        // The listing opens zoomed to its whole page.
        auto *previa = dynamic_cast<TF_Preview *>(d);
        ASSERT_NE(previa, nullptr);
        EXPECT_EQ(previa->AdrockComboBox1->currentText(), "Página Inteira");
        const QRect pagina = previa->ppViewer1->pageRect();
        const QSize visivel = previa->ppViewer1->viewport()->size();
        EXPECT_LE(pagina.height(), visivel.height());
        EXPECT_LE(pagina.width(), visivel.width());
    });
    lista->B_Print->click();
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Criteria typed into the first-generation list: a write is refused, a
// statement that runs past the time-out is stopped with the server's
// time-out error, and neither leaves an advisory lock; the marker's text
// inside a criterion is not where the title sort cuts.
TEST_F(Lista, TypedCriteriaAreBoundedAndLeaveNothingBehind)
{
    test::exec(session, "CREATE SEQUENCE sq");
    db::setCriterionTimeout(std::chrono::milliseconds(300));
    const struct {
        const char *criterio;
        const char *erro; // "" when the list opens
        const char *ids;
    } casos[] = {
        {"nextval('sq') > 0", "read-only transaction", "3,4,5"},
        {"pg_advisory_lock(7) is not null and pg_sleep(5) is not null", "statement timeout", "3,4,5"},
        {"pg_try_advisory_lock(8)", "", "3,4,5"},
        {"\"nome\" <> '/* Clausula ORDER BY */'", "", "3,4"},
    };
    abreLista();
    for (const auto &c : casos) {
        erros.clear();
        noModal([&](QDialog *d) {
            auto *f = dynamic_cast<TF_FiltroGlobal *>(d);
            ASSERT_NE(f, nullptr);
            f->MemoWhere->setPlainText(c.criterio);
            f->B_OK->click();
        });
        lista->B_Filtro->click();
        EXPECT_EQ(erros.size(), *c.erro ? 1 : 0) << c.criterio;
        EXPECT_TRUE(erros.value(0).contains(c.erro)) << c.criterio << ": " << erros.join('\n').toStdString();
        // Only the list's session counts: tests running beside this one take locks of their own.
        EXPECT_EQ(valor("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = " +
                        std::to_string(PQbackendPID(session))),
                  "0")
            << c.criterio;
        if (!*c.erro) {
            EXPECT_EQ(ids(lista->Q_Item), c.ids) << c.criterio;
        }
    }
    clicaTitulo("nome");
    clicaTitulo("nome");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(ids(lista->Q_Item), "4,3") << "the second click sorts descending";
    EXPECT_EQ(valor("SELECT is_called FROM sq"), "f");
    db::setCriterionTimeout(db::kDefaultCriterionTimeout);
}
