// "Compra de Suprimentos" opened through the exports on the demo data, as the
// host opens it.
#include "framework/ReportViewer.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Preview.h"
#include "module_test.h"
#include "form_controls.h"
#include "platform/db/query.h"
#include "purchasing/order_sending/TF_CotacaoCompraEnviarOrdemCompra.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "runtime/TDataModule_Library.h"
#include "test_database.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace tavolin;
using tavolin::test::exec;
using tavolin::test::scalar;
using tavolin::test::control;
using tavolin::test::TestDatabase;

namespace {

using tavolin::test::Conn;

// Shared ground for the tests of the process list. Each test prepares rows over its own
// connection, opens the form on the host's connection, sets the situation boxes and then reads
// Q_Maintable, whose cursor the grid, the buttons and the helpers here all share. A helper that
// walks the list therefore moves the current row for the test as well.
class ProcessList : public tavolin::test::ModuleTest {
protected:
    // A second session beside the host's, closed by PQfinish when the fixture goes. It sees only
    // what the form has committed, so a check through it tells what really reached the server.
    Conn admin{db.connect(), &PQfinish};

    // gtest runs this before the fixture's members are destroyed, so the form goes while the admin
    // connection is still open. Deleting a null pointer does nothing, which covers a test that has
    // already deleted the form.
    void TearDown() override { delete F_CotacaoCompra; }

    // EXPECT is used because the ASSERT macros return void and cannot stand in a function that
    // returns a reference.
    TF_CotacaoCompra &open()
    {
        // The connection has to be handed over before the form is opened, since the form reads its
        // list while opening: the tests find rows without any search click.
        DBSync(nullptr, host.get(), nullptr);
        Ex_F_CotacaoCompra(nullptr, false);
        EXPECT_NE(F_CotacaoCompra, nullptr);
        return *F_CotacaoCompra;
    }

    // Description of each listed process and its situation.
    static std::map<std::string, std::string> listed(TF_CotacaoCompra &f)
    {
        // Keyed by description, so two processes with the same description would count once, and
        // the rows come out in alphabetical order rather than in the order of the list.
        std::map<std::string, std::string> rows;
        db::Query &q = *f.Q_Maintable;
        // The walk leaves the cursor past the last row. A test that needs a current row afterwards
        // must call first() or locate() itself.
        for (q.first(); !q.eof(); q.next())
            rows[q.fieldByName("DESCRICAO").asString().toStdString()] =
                q.fieldByName("SITUACAO_COMPRA").asString().toStdString();
        return rows;
    }

    static std::vector<QCheckBox *> situations(TF_CotacaoCompra &f)
    {
        std::vector<QCheckBox *> boxes;
        // Seven boxes stand for nine situations: "ckbRecebidas" alone covers late, partial and
        // complete receipt, and the other six cover one each.
        for (const char *nome : {"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                                 "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"})
            boxes.push_back(control<QCheckBox>(f, nome));
        return boxes;
    }

    // Leaves exactly the given boxes ticked and reads the list again. With no boxes at all the
    // list comes out empty, not unfiltered.
    static void tickOnly(TF_CotacaoCompra &f, const std::vector<QCheckBox *> &boxes)
    {
        // Each box is set either way, so the outcome does not depend on what an earlier call or
        // the opening of the form left ticked.
        for (QCheckBox *b : situations(f))
            b->setChecked(std::find(boxes.begin(), boxes.end(), b) != boxes.end());
        f.B_LocalizaClick();
    }

    // Every situation ticked: the whole list.
    static void tickAll(TF_CotacaoCompra &f) { tickOnly(f, situations(f)); }
};

} // namespace

// Checks the state the form opens in, before any box or date is touched, and then the layout of
// the grid and its footer.
TEST_F(ProcessList, OpensThroughTheExportsWithThePendingProcessesOfTheLast30Days)
{
    TF_CotacaoCompra &f = open();
    EXPECT_EQ(f.windowTitle(), "Compra de Suprimentos");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(control<QDateEdit>(f, "cxDateEdit2")->date(), QDate::currentDate());
    EXPECT_EQ(control<QDateEdit>(f, "cxDateEdit1")->date(), QDate::currentDate().addDays(-30));
    const auto rows = listed(f);
    // This counts distinct descriptions while the label below counts rows; both give 5 only
    // because no two of the pending processes share a description.
    EXPECT_EQ(rows.size(), 5u);
    for (const auto &[descricao, situacao] : rows)
        EXPECT_EQ(situacao, "Pendente") << descricao;
    EXPECT_EQ(control<QLabel>(f, "lbTotal")->text(), "Total: 5");
    // The grid shows the columns in the screen's order, with their titles.
    TDBGrid *grid = control<TDBGrid>(f, "cxGrid3");
    const QAbstractItemModel *m = grid->model();
    ASSERT_NE(m, nullptr);
    QStringList titles;
    // The loop goes by visual position and asks the header which model column stands there, so it
    // checks the order on the screen even where it differs from the order in the model.
    for (int v = 0; v < m->columnCount(); ++v)
        titles << m->headerData(grid->horizontalHeader()->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Ano", "Mês", "Processo", "Descrição", "Redespacho", "Abertura", "Cotações",
                                   "Usuário", "Situação", "Local Entrega", "Descrição", "Orden(s) Compra"}));

    // The total stands in the footer under "Situação", and follows it.
    QHeaderView *h = grid->horizontalHeader();
    // Visual positions start at zero, so 8 is the ninth title, "Situação". The logical index is
    // kept because it goes on naming the same column whatever the widths become.
    const int situacao = h->logicalIndex(8);
    // Both positions are mapped into the form's coordinates, since header and label have different
    // parents to measure from. The label must share the column's left edge and width, and its top
    // must not lie above the grid's bottom edge.
    const auto underSituacao = [&] {
        const QPoint column = h->viewport()->mapTo(&f, QPoint(h->sectionViewportPosition(situacao), 0));
        QLabel *rotulo = control<QLabel>(f, "lbTotal");
        const QPoint total = rotulo->mapTo(&f, QPoint(0, 0));
        EXPECT_TRUE(rotulo->isVisible());
        EXPECT_EQ(total.x(), column.x());
        EXPECT_EQ(rotulo->width(), h->sectionSize(situacao));
        EXPECT_GE(total.y(), grid->mapTo(&f, QPoint(0, grid->height())).y());
    };
    underSituacao();
    // Widening the first column by 40 pushes "Situação" to the right, and the next line changes
    // its own width. The second call therefore fails if the label follows only the position or
    // only the width.
    h->resizeSection(h->logicalIndex(0), h->sectionSize(h->logicalIndex(0)) + 40);
    h->resizeSection(situacao, 300);
    underSituacao();
}

TEST_F(ProcessList, EachDemoProcessInItsSituation)
{
    // Besides the demo: orders of one item, nothing received, awaiting approval, approved and rejected.
    const struct {
        // The last member is a PostgreSQL array literal with one element per order to create. An
        // unquoted NULL in it is a real null, an order nobody has decided on, while {N,S} makes
        // two orders, one rejected and one approved.
        const char *descricao, *situacao, *aprovados;
    } outros[] = {
        {"AGUARDA APROVACAO - ENCERRADO", "E", "{NULL}"},
        {"AGUARDA APROVACAO - EM DIGITACAO", "D", "{NULL}"},
        {"UMA REPROVADA E UMA APROVADA", "E", "{N,S}"},
        {"DUAS REPROVADAS", "E", "{N,N}"},
    };
    // One block per case writes the process, its quotation, and one order with a single item of
    // quantity 5 for each array element. The year 1999 is only part of the key; the opening date
    // is today, which keeps the process inside the 30-day window. Order numbers continue from the
    // highest of that year, starting at 1 when there is none.
    for (const auto &o : outros)
        exec(admin.get(),
             std::string("DO $$ DECLARE n integer := nextval('norva_mat.sq_numero_processo_compra'); a text; "
                         "oc integer; BEGIN "
                         "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, "
                         "descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega) "
                         "VALUES (1999, n, current_date, '") +
                 o.descricao + "', '" + o.situacao +
                 "', 'COMPRADOR', 1, 1); "
                 "INSERT INTO norva_mat.cotacao_compra VALUES (nextval('norva_mat.sq_cotacao_compra'), 1999, n); "
                 "FOREACH a IN ARRAY '" +
                 o.aprovados +
                 "'::text[] LOOP "
                 "SELECT coalesce(max(numero_ordem_compra), 0) + 1 INTO oc FROM norva_mat.ordem_compra "
                 "WHERE ano_ordem_compra = 1999; "
                 "INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, "
                 "numero_processo, codigo_fornecedor, codigo_empresa, codigo_indice, aprovado) "
                 "VALUES (1999, oc, 1999, n, (SELECT min(codigo_fornecedor) FROM norva_mat.fornecedor), 1, "
                 "(SELECT min(codigo_indice) FROM norva_fin.indice), a); "
                 "INSERT INTO norva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, "
                 "codigo_unidade_medida, quantidade) SELECT 1999, oc, codigo_material, codigo_unidade_medida, 5 "
                 "FROM norva_mat.material ORDER BY codigo_material LIMIT 1; END LOOP; END $$");
    TF_CotacaoCompra &f = open();
    tickAll(f);
    // The whole map is compared, so a process missing from the list or one too many fails as well
    // as a wrong situation. The last four entries show the rules: with an undecided order, "E"
    // gives "Liberado Aprovação" but "D" stays "Pendente"; one approval outweighs a rejection, and
    // only rejections give "Reprovado".
    const std::map<std::string, std::string> expected = {
        {"MATERIAL DE ESCRITORIO - REPOSICAO MENSAL", "Pendente"},
        {"MATERIAL DE LIMPEZA - TRIMESTRE", "Pendente"},
        {"FERRAGENS PARA LINHA DE COZINHAS", "Pendente"},
        {"FERRAGENS E ACESSORIOS - LINHA DE DORMITORIOS", "Pendente"},
        {"LAMPADAS LED - GALPAO 2", "Pendente"},
        {"CABOS ELETRICOS - QUADRO GERAL", "Liberado Aprovação"},
        {"EPI - REPOSICAO DO ESTOQUE", "Aprovado"},
        {"CHAPAS MDF - PEDIDO EXTRA", "Reprovado"},
        {"PAPEL A4 E A3 - CONTRATO ANUAL", "Aguardando Recebimento"},
        {"MADEIRA MACICA - PROJETO MESA DE JANTAR", "Recebimento em Atraso"},
        {"PARAFUSOS E MINIFIX - PRODUCAO", "Recebimento Parcial"},
        {"DESCARTAVEIS - LIMPEZA", "Recebimento Integral"},
        {"COMPONENTES ELETRICOS - MANUTENCAO", "Baixadas"},
        {"AGUARDA APROVACAO - ENCERRADO", "Liberado Aprovação"},
        {"AGUARDA APROVACAO - EM DIGITACAO", "Pendente"},
        {"UMA REPROVADA E UMA APROVADA", "Aprovado"},
        {"DUAS REPROVADAS", "Reprovado"},
    };
    EXPECT_EQ(listed(f), expected);
}

TEST_F(ProcessList, EachProcessListsItsOrdersAsTheServerJoinsThem)
{
    // A process of three orders, numbered out of order, besides the demo's.
    exec(admin.get(), "DO $$ DECLARE n integer := nextval('norva_mat.sq_numero_processo_compra'); oc integer; BEGIN "
                      "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, "
                      "descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega) "
                      "VALUES (1999, n, current_date, 'TRES ORDENS', 'E', 'COMPRADOR', 1, 1); "
                      "INSERT INTO norva_mat.cotacao_compra VALUES (nextval('norva_mat.sq_cotacao_compra'), 1999, n); "
                      "FOREACH oc IN ARRAY '{907,95,9100}'::integer[] LOOP "
                      "INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, "
                      "numero_processo, codigo_fornecedor, codigo_empresa, codigo_indice, aprovado) "
                      "VALUES (1998, oc, 1999, n, (SELECT min(codigo_fornecedor) FROM norva_mat.fornecedor), 1, "
                      "(SELECT min(codigo_indice) FROM norva_fin.indice), 'S'); END LOOP; END $$");
    TF_CotacaoCompra &f = open();
    tickAll(f);
    db::Query &q = *f.Q_Maintable;
    // Counts the processes that have orders, because the comparison in the loop would also pass if
    // both sides were empty for every row.
    int comOrdens = 0;
    for (q.first(); !q.eof(); q.next()) {
        const std::string ordens = q.fieldByName("ORDEM_COMPRA").asString().toStdString();
        // Year and number joined by a comma, so that the text can be put straight into the
        // function call as its two arguments, and also names the row when a check fails.
        const std::string processo = q.fieldByName("ANO_PROCESSO").asString().toStdString() + ", " +
                                     q.fieldByName("NUMERO_PROCESSO").asString().toStdString();
        // The expected text comes from the server's own function, called over the other connection
        // and cut to its first 100 characters. coalesce turns the null of a process without orders
        // into the empty string that the field reads as.
        EXPECT_EQ(ordens, scalar(admin.get(), "SELECT coalesce(substr(pkg_cotacao_compra.concatena_ordem_compra(" +
                                                  processo + "), 1, 100), '')"))
            << processo;
        comOrdens += ordens.empty() ? 0 : 1;
        if (q.fieldByName("DESCRICAO").asString() == "TRES ORDENS") {
            // The numbers 907, 95 and 9100 tell the possible orders apart: insertion would give
            // 907 first, sorting as text would give 907, 9100, 95, and only sorting as numbers
            // gives 95, 907, 9100. The year shown is that of the order, 1998, not that of the
            // process, 1999.
            EXPECT_EQ(ordens, "1998/95; 1998/907; 1998/9100");
        }
    }
    // More than one, so that at least one demo process with orders was compared besides the one
    // added here.
    EXPECT_GT(comOrdens, 1);
}

TEST_F(ProcessList, SituationAndCompanyFilters)
{
    TF_CotacaoCompra &f = open();
    // Taken before the list is read again several times. A delegate created at each refresh and
    // left as a child of the grid would raise the count compared at the end.
    const qsizetype delegates = control<TDBGrid>(f, "cxGrid3")->findChildren<QAbstractItemDelegate *>().size();
    tickOnly(f, {control<QCheckBox>(f, "ckbRecebidas")});
    // A set, because the question is which situations get through the filter and not how many
    // processes have each.
    std::set<std::string> situations;
    for (const auto &[d, s] : listed(f))
        situations.insert(s);
    EXPECT_EQ(situations,
              (std::set<std::string>{"Recebimento em Atraso", "Recebimento Parcial", "Recebimento Integral"}));

    tickOnly(f, {});
    EXPECT_TRUE(f.Q_Maintable->isEmpty());
    EXPECT_EQ(control<QLabel>(f, "lbTotal")->text(), "Total: 0");
    // With no rows there is no current process, so there is nothing whose orders could be sent.
    EXPECT_FALSE(control<QToolButton>(f, "b_EnviarOrdemCompra")->isEnabled());

    tickOnly(f, {control<QCheckBox>(f, "ckbPendente")});
    QComboBox *empresas = control<QComboBox>(f, "DBLookupComboBox1");
    // The item is found by the company code held in its data, not by its caption. Setting the
    // index in code closes no popup, so the handler of that event is called by hand on the next
    // line.
    empresas->setCurrentIndex(empresas->findData(2));
    f.DBLookupComboBox1CloseUp();
    f.Q_Maintable->first();
    EXPECT_EQ(f.Q_Maintable->recordCount(), 1);
    EXPECT_EQ(f.Q_Maintable->fieldByName("CODIGO_EMPRESA").asInteger(), 2);
    EXPECT_EQ(control<TDBGrid>(f, "cxGrid3")->findChildren<QAbstractItemDelegate *>().size(), delegates)
        << "refreshing keeps no old cells";
}

// An empty list says so in the grid, in the component suite's words: its
// built-in text, or the translation file's when the data module loaded one.
TEST_F(ProcessList, AnEmptyGridSaysSoInTheSuitesWords)
{
    TF_CotacaoCompra &f = open();
    tickOnly(f, {});
    ASSERT_TRUE(f.Q_Maintable->isEmpty());
    EXPECT_EQ(control<TDBGrid>(f, "cxGrid3")->textoSemDados(), "<No data to display>");
    // Comparing the painted viewport with and without the text shows that the message is really
    // drawn; textoSemDados() alone would only show that the grid knows the words.
    const QImage withText = control<TDBGrid>(f, "cxGrid3")->viewport()->grab().toImage();
    control<TDBGrid>(f, "cxGrid3")->setMostraSemDados(false);
    EXPECT_NE(control<TDBGrid>(f, "cxGrid3")->viewport()->grab().toImage(), withText);
    control<TDBGrid>(f, "cxGrid3")->setMostraSemDados(true);

    QTemporaryDir dir;
    QFile file(dir.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both sections hold the same key, so the text found afterwards shows which language was
    // taken. The two escapes are the UTF-8 bytes of "ê"; the second ends at the "s" because that
    // is no hexadecimal digit, and a letter from a to f in its place would be read into the
    // escape.
    file.write("[English]\nscxGridNoDataInfoText=<No data to display>\n"
               "[Portugu\xc3\xaas]\nscxGridNoDataInfoText=<Nenhum dado para exibir>\n");
    // Closing flushes the buffered text to disk, which has to happen before the localizer opens
    // the file by name.
    file.close();
    runtime::Localizer &localizer = runtime::DataModule_Library->cxLocalizer;
    localizer.loadIfPresent(file.fileName(), 1);
    EXPECT_EQ(control<TDBGrid>(f, "cxGrid3")->textoSemDados(), "<Nenhum dado para exibir>");
    // localizer is a reference, so this overwrites the data module's own object and does not
    // rebind the name. Without it the Portuguese text would stay in the shared object after this
    // test.
    localizer = runtime::Localizer();
}

TEST_F(ProcessList, TitleSortOfAFilteredListKeepsTheFilter)
{
    TF_CotacaoCompra &f = open();
    // The filter comes on top of the situation and date filters in force, and leaves two of the
    // five pending processes.
    f.AplicaFiltro("\"descricao\" like 'MATERIAL%'");
    ASSERT_EQ(listed(f).size(), 2u);
    TDBGrid *grade = control<TDBGrid>(f, "cxGrid3");
    ASSERT_NE(grade->model(), nullptr);
    // The column is looked up by its field name because the title "Descrição" stands over two
    // columns.
    int descricao = -1;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->fieldAt(c).name() == "descricao")
            descricao = c;
    // The first click on the title sorts upwards and the second downwards, so ESCRITORIO leads
    // first and LIMPEZA after it. The count is checked each time, since a sort that dropped the
    // filter would bring back all five rows.
    for (const char *primeira : {"MATERIAL DE ESCRITORIO - REPOSICAO MENSAL", "MATERIAL DE LIMPEZA - TRIMESTRE"}) {
        f.OnCliqueTitulo(grade, descricao);
        EXPECT_EQ(f.Q_Maintable->recordCount(), 2);
        f.Q_Maintable->first();
        EXPECT_EQ(f.Q_Maintable->fieldByName("DESCRICAO").asString(), primeira);
    }
}

TEST_F(ProcessList, TheTotalGroupsThousands)
{
    // A thousand processes without orders, in situation "D" and opened today, all pass the filters
    // the form opens with. Together with the five pending ones of the demo they make 1005, just
    // enough to need a thousands separator.
    exec(admin.get(),
         "DO $$ DECLARE n integer; BEGIN "
         "FOR d IN 1..1000 LOOP n := nextval('norva_mat.sq_numero_processo_compra'); "
         "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao, "
         "codigo_usuario, codigo_empresa, sequencial_local_entrega) "
         "VALUES (1999, n, current_date, 'LOTE ' || d, 'D', 'COMPRADOR', 1, 1); "
         "INSERT INTO norva_mat.cotacao_compra VALUES (nextval('norva_mat.sq_cotacao_compra'), 1999, n); "
         "END LOOP; END $$");
    EXPECT_EQ(control<QLabel>(open(), "lbTotal")->text(), "Total: 1.005");
}

TEST_F(ProcessList, TheWindowEndsExactly30DaysBack)
{
    // One process on each side of the limit: the one opened 30 days ago must be listed and the one
    // of 31 days ago must not, so the first date of the window is itself included. The difference
    // shows only in data_abertura; year and situation are the same.
    exec(admin.get(),
         "DO $$ DECLARE n integer; BEGIN "
         "FOR d IN 30..31 LOOP n := nextval('norva_mat.sq_numero_processo_compra'); "
         "INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao, "
         "codigo_usuario, codigo_empresa, sequencial_local_entrega) "
         "VALUES (1999, n, current_date - d, 'HA ' || d || ' DIAS', 'D', 'COMPRADOR', 1, 1); "
         "INSERT INTO norva_mat.cotacao_compra VALUES (nextval('norva_mat.sq_cotacao_compra'), 1999, n); "
         "END LOOP; END $$");
    TF_CotacaoCompra &f = open();
    const auto rows = listed(f);
    EXPECT_EQ(rows.count("HA 30 DIAS"), 1u);
    EXPECT_EQ(rows.count("HA 31 DIAS"), 0u);
}

TEST_F(ProcessList, ButtonsFollowTheCurrentRowAndTheQuotationColours)
{
    TF_CotacaoCompra &f = open();
    tickAll(f);
    db::Query &q = *f.Q_Maintable;
    // Nothing is refreshed by hand here: moving the cursor of Q_Maintable must be enough to switch
    // the buttons for the new row.
    for (q.first(); !q.eof(); q.next()) {
        const QString s = q.fieldByName("SITUACAO_COMPRA").asString();
        // Orders can be sent from approval onwards, and the button stays enabled for situations
        // after sending, such as "Recebimento Parcial" or "Baixadas".
        const bool sends = s != "Pendente" && s != "Liberado Aprovação" && s != "Reprovado";
        EXPECT_EQ(control<QToolButton>(f, "b_EnviarOrdemCompra")->isEnabled(), sends) << s.toStdString();
        EXPECT_EQ(control<QToolButton>(f, "b_HistoricoProrrogacao")->isEnabled(),
                  q.fieldByName("EXISTE_HISTORICO").asInteger() > 0);
        const QString grid = q.fieldByName("QTDE_GRID").asString();
        const QString colour = q.fieldByName("SITUACAO_COR_GRID").asString();
        // The field reads as closed/all. With "0/3" the colour is red, with "1/3" yellow and with
        // "3/3" green; zero is tested first, so "0/0" would be red although both numbers are
        // equal.
        const QString closed = grid.section('/', 0, 0), all = grid.section('/', 1);
        EXPECT_EQ(colour, closed == "0" ? "vermelho" : closed == all ? "verde" : "amarelo") << grid.toStdString();
    }
}

TEST_F(ProcessList, ANewProcessIsListedAtOnceWithItsQuotation)
{
    TF_CotacaoCompra &f = open();
    const int before = f.Q_Maintable->recordCount();
    // B_NovoClick does not return until the editor is closed, so the steps are queued beforehand
    // and run inside the editor's event loop. They reach it through its global pointer, which is
    // read only when the timer fires.
    QTimer::singleShot(0, [] {
        TDBEdit *descricao = control<TDBEdit>(*F_CotacaoCompraDetalhe, "DBEdit2");
        // Qt gives the keyboard focus only to a widget in the active window, so the window is
        // activated before the field is focused.
        QApplication::setActiveWindow(F_CotacaoCompraDetalhe);
        descricao->setFocus();
        descricao->setText("PROCESSO NOVO DE TESTE");
        descricao->setModified(true); // as typing leaves it
        F_CotacaoCompraDetalhe->B_Grava->click();
    });
    f.B_NovoClick();

    db::Query &q = *f.Q_Maintable;
    // The list has grown by one without being read again: the row comes from the editor's save,
    // not from a new search.
    EXPECT_EQ(q.recordCount(), before + 1);
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("PROCESSO NOVO DE TESTE")}));
    EXPECT_FALSE(q.fieldByName("ID_COTACAO_COMPRA").isNull());
    EXPECT_EQ(q.fieldByName("NOME_USUARIO").asString(), "COMPRADOR");
    // The count is 1 only if the process, its quotation and its user are stored and the
    // quotation's key is the very one the list shows in memory.
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva_mat.processo_compra p JOIN norva_mat.cotacao_compra c "
                                  "USING (ano_processo, numero_processo) WHERE p.descricao = 'PROCESSO NOVO DE TESTE' "
                                  "AND p.codigo_usuario = 'COMPRADOR' AND c.id_cotacao_compra = " +
                                      q.fieldByName("ID_COTACAO_COMPRA").asString().toStdString()),
              "1");
    // Read again from the database, it is there with its quotation and situation.
    f.B_LocalizaClick();
    EXPECT_EQ(listed(f).at("PROCESSO NOVO DE TESTE"), "Pendente");
    EXPECT_FALSE(runtime::DataModule_Library->Database1.inTransaction());
}

TEST_F(ProcessList, DeletingAProcessWithOrdersIsRefusedAndNothingIsLost)
{
    TF_CotacaoCompra &f = open();
    // Both boxes are needed: the process that must be refused is approved, and the one deleted
    // afterwards is pending.
    tickOnly(f, {control<QCheckBox>(f, "ckbPendente"), control<QCheckBox>(f, "ckbAprovado")});
    db::Query &q = *f.Q_Maintable;
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("EPI - REPOSICAO DO ESTOQUE")}));
    // Gives the three counts in one text, so that a single comparison notices a row lost from
    // processes, quotations or participants.
    const std::string counts = "SELECT (SELECT count(*) FROM norva_mat.processo_compra) || '/' || "
                               "(SELECT count(*) FROM norva_mat.cotacao_compra) || '/' || "
                               "(SELECT count(*) FROM norva_mat.cotacao_compra_fornecedor)";
    const std::string before = scalar(admin.get(), counts);
    const int rows = q.recordCount();

    // The answer is laid ready before the click, because the question is asked inside it and the
    // call does not return in between.
    prompts->answer(ui::Answer::Yes);
    EXPECT_THROW(f.B_ExcluiClick(), std::exception);
    EXPECT_EQ(scalar(admin.get(), counts), before);
    EXPECT_EQ(q.recordCount(), rows);
    // A refused deletion must also end its transaction; otherwise the next one would start inside
    // the failed one.
    EXPECT_FALSE(runtime::DataModule_Library->Database1.inTransaction());

    // A process without orders goes, with its quotation and participants.
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("MATERIAL DE LIMPEZA - TRIMESTRE")}));
    prompts->answer(ui::Answer::Yes);
    f.B_ExcluiClick();
    EXPECT_EQ(q.recordCount(), rows - 1);
    EXPECT_EQ(
        scalar(admin.get(),
               "SELECT count(*) FROM norva_mat.processo_compra WHERE descricao = 'MATERIAL DE LIMPEZA - TRIMESTRE'"),
        "0");
    // Looks for quotations whose process no longer exists, which is what a deletion of the process
    // row alone would leave behind.
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva_mat.cotacao_compra c WHERE NOT EXISTS (SELECT 1 FROM "
                                  "norva_mat.processo_compra p WHERE (p.ano_processo, p.numero_processo) = "
                                  "(c.ano_processo, c.numero_processo))"),
              "0");
}

TEST_F(ProcessList, RightsFromTheSessionSwitchTheButtons)
{
    const struct {
        // Each 1 takes a right away, in the order new, change, delete. Losing the right to change
        // does not disable the button but turns it into "&Visualiza", so the process can still be
        // opened to be read.
        const char *rights;
        bool novo, exclui;
        const char *altera;
    } cases[] = {
        {"0, 0, 0", true, true, "&Altera"},
        {"1, 0, 0", false, true, "&Altera"},
        {"0, 1, 0", true, true, "&Visualiza"},
        {"0, 0, 1", true, false, "&Altera"},
    };
    for (const auto &c : cases) {
        // Set over the host's connection and not over admin's, because the rights belong to the
        // session and the form works in the host's. They must be in place before open().
        exec(host.get(), std::string("SELECT pkg_norva.set_direitos(") + c.rights + ")");
        TF_CotacaoCompra &f = open();
        EXPECT_EQ(f.B_Novo->isEnabled(), c.novo) << c.rights;
        EXPECT_EQ(f.Novo1->isEnabled(), c.novo) << c.rights;
        EXPECT_EQ(f.B_Exclui->isEnabled(), c.exclui) << c.rights;
        EXPECT_EQ(f.B_Altera->text(), c.altera) << c.rights;
        // Each case needs a form opened under its own rights. TearDown deletes the same global
        // again, so it has to be null once the form is gone.
        delete F_CotacaoCompra;
    }
}

namespace {

// Types a description into the open editor, as a user does.
void typeDescription(const char *text)
{
    // Works only while the editor is up, so it is called from steps queued before the click that
    // opens it.
    TDBEdit *descricao = control<TDBEdit>(*F_CotacaoCompraDetalhe, "DBEdit2");
    QApplication::setActiveWindow(F_CotacaoCompraDetalhe);
    descricao->setFocus();
    descricao->setText(text);
    descricao->setModified(true);
}

// Passes only if the save throws a DatabaseError that reports a stale row. Another database error
// fails the check, and an exception of a different type is not caught here at all.
void expectStaleRow(const std::function<void()> &save)
{
    try {
        save();
        ADD_FAILURE() << "a save over a row changed by another user went through";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isStaleRow()) << e.message().toStdString();
    }
}

} // namespace

// One user ticks "Redespacho" while another, who read the process before,
// saves a new description: the older copy must not undo the tick.
TEST_F(ProcessList, AStaleSaveIsRefusedAndTheOtherUsersChangeKept)
{
    TF_CotacaoCompra &f = open();
    db::Query &q = *f.Q_Maintable;
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("MATERIAL DE LIMPEZA - TRIMESTRE")}));
    // LIKE finds the row under both its old description and the one saved at the end. The refused
    // text begins differently, so if it were stored the query would find no row and the comparison
    // would fail.
    const std::string row = "SELECT descricao || '/' || redespacho FROM norva_mat.processo_compra WHERE "
                            "descricao LIKE 'MATERIAL DE LIMPEZA%'";
    // Comes after the list was read and before the editor is opened, so the form goes on working
    // with a copy from before the change.
    exec(admin.get(), "UPDATE norva_mat.processo_compra SET redespacho = 1 "
                      "WHERE descricao = 'MATERIAL DE LIMPEZA - TRIMESTRE'");

    QTimer::singleShot(0, [this] {
        typeDescription("LIMPEZA - LIDO ANTES");
        // Grava() is called directly and not through the button, so that the exception arrives
        // here instead of leaving a slot through the event loop.
        expectStaleRow([] { F_CotacaoCompraDetalhe->Grava(); });
        EXPECT_FALSE(runtime::DataModule_Library->Database1.inTransaction());
        // Leaving the editor with unsaved text asks a question. The answer has to be ready before
        // the click, as the click itself waits for it.
        prompts->answer(ui::Answer::No); // drop what was typed
        F_CotacaoCompraDetalhe->B_Sair->click();
    });
    f.B_AlteraClick();
    EXPECT_EQ(scalar(admin.get(), row), "MATERIAL DE LIMPEZA - TRIMESTRE/1");
    // The refused change must not stay waiting in the list, where a later save could send it
    // again.
    EXPECT_FALSE(q.updatesPending());

    // Read again, the same change is saved and the tick stays.
    f.B_LocalizaClick();
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("MATERIAL DE LIMPEZA - TRIMESTRE")}));
    QTimer::singleShot(0, [] {
        typeDescription("MATERIAL DE LIMPEZA - LIDO DE NOVO");
        F_CotacaoCompraDetalhe->B_Grava->click();
    });
    f.B_AlteraClick();
    EXPECT_EQ(scalar(admin.get(), row), "MATERIAL DE LIMPEZA - LIDO DE NOVO/1");
}

// The quotation is refused after the process row was written: nothing stays
// on the server, and the next save writes the process once, with its quotation.
TEST_F(ProcessList, ANewProcessWhoseQuotationFailsIsWrittenOnceWhenSavedAgain)
{
    // The trigger refuses every quotation, so the save fails at its second step, when the process
    // row has already been inserted in the same transaction.
    exec(admin.get(), "CREATE FUNCTION public.recusa_cotacao() RETURNS trigger LANGUAGE plpgsql AS "
                      "$$ BEGIN RAISE EXCEPTION 'cotação recusada'; END $$; "
                      "CREATE TRIGGER recusa BEFORE INSERT ON norva_mat.cotacao_compra "
                      "FOR EACH ROW EXECUTE FUNCTION public.recusa_cotacao()");
    TF_CotacaoCompra &f = open();
    // Gives processes/quotations. count(c.id_cotacao_compra) skips the nulls of the left join, so
    // a process left without its quotation would read "1/0" and one written twice would begin with
    // 2.
    const std::string saved = "SELECT count(*) || '/' || count(c.id_cotacao_compra) FROM norva_mat.processo_compra p "
                              "LEFT JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo) "
                              "WHERE p.descricao = 'PROCESSO RECUSADO'";
    QTimer::singleShot(0, [&] {
        typeDescription("PROCESSO RECUSADO");
        EXPECT_THROW(F_CotacaoCompraDetalhe->Grava(), db::DatabaseError);
        EXPECT_EQ(scalar(admin.get(), saved), "0/0");
        // The server has nothing, yet the new row still waits in memory. Without that the second
        // save would have nothing to write.
        EXPECT_TRUE(f.Q_Maintable->updatesPending());
        // With the cause gone, the same editor saves the same row again; nothing is typed a second
        // time.
        exec(admin.get(), "DROP TRIGGER recusa ON norva_mat.cotacao_compra");
        F_CotacaoCompraDetalhe->B_Grava->click();
    });
    f.B_NovoClick();
    EXPECT_EQ(scalar(admin.get(), saved), "1/1");
    db::Query &q = *f.Q_Maintable;
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("PROCESSO RECUSADO")}));
    EXPECT_FALSE(q.fieldByName("ID_COTACAO_COMPRA").isNull());
    EXPECT_FALSE(q.updatesPending());
    EXPECT_FALSE(runtime::DataModule_Library->Database1.inTransaction());
}

// Runs steps once a modal dialog of that class is up (building a form may
// run the event loop before its own modal run starts).
template <class Dialogo, class F> void quandoAberto(F passos)
{
    // Asks every 10 ms whether the active modal widget is of the wanted class and hands it to the
    // steps. Dialogs of another class are passed over, so waits for two nested dialogs do not
    // disturb each other.
    auto *espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, [espera, passos]() mutable {
        if (auto *d = dynamic_cast<Dialogo *>(QApplication::activeModalWidget())) {
            // The timer is stopped before the steps run, since a dialog they open has its own
            // event loop in which it would fire again. It is freed by deleteLater because this
            // code runs inside its signal; Qt holds the deletion back until control returns to the
            // present loop, so the captured steps stay alive through nested dialogs.
            espera->stop();
            espera->deleteLater();
            passos(*d);
        }
    });
    espera->start(10);
}

TEST_F(ProcessList, SendingTheApprovedDemoOrdersOneByEmailOnePrinted)
{
    TF_CotacaoCompra &f = open();
    tickOnly(f, {control<QCheckBox>(f, "ckbAprovado")});
    db::Query &q = *f.Q_Maintable;
    ASSERT_TRUE(q.locate("DESCRICAO", {db::Value("EPI - REPOSICAO DO ESTOQUE")}));
    ASSERT_TRUE(control<QToolButton>(f, "b_EnviarOrdemCompra")->isEnabled());
    int previas = 0;
    prompts->answer(ui::Answer::Yes);
    // Registered before the click at the end, which does not return until the sending dialog
    // closes. The captures by reference hold because the test function is still waiting there
    // while the steps run.
    quandoAberto<TF_CotacaoCompraEnviarOrdemCompra>([&](TF_CotacaoCompraEnviarOrdemCompra &envio) {
        db::Query &ordens = envio.dados().Q_Fornecedor;
        EXPECT_EQ(ordens.recordCount(), 2);
        // Only the last of the two orders is switched to printing. The other keeps its way of
        // sending, so a single run goes through both.
        ordens.last();
        ordens.edit();
        ordens.fieldByName("FORMA_ENVIO").setValue(db::Value("Impresso"));
        ordens.post();
        // The preview opens from within the click on "b_Enviar", so its wait has to be set up
        // first. The steps close the preview, without which that click would not return.
        quandoAberto<TF_Preview>([&](TF_Preview &previa) {
            previas = previa.ppViewer1->pageCount();
            previa.close();
        });
        control<QToolButton>(envio, "b_Enviar")->click();
        // Until the list is read again it shows the approved process as awaiting receipt, writing nothing.
        EXPECT_EQ(q.fieldByName("SITUACAO_COMPRA").asString(), "Aguardando Recebimento");
        EXPECT_FALSE(q.updatesPending());
        envio.close();
    });
    control<QToolButton>(f, "b_EnviarOrdemCompra")->click();

    // Holds the page count taken inside the preview; it would still be 0 if no preview had come
    // up.
    EXPECT_EQ(previas, 1);
    // One notification for two orders: the e-mailed order makes one, the printed order none.
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva.notificacao"), "1");
    EXPECT_EQ(scalar(admin.get(), "SELECT string_agg(nome_arquivo, ', ' ORDER BY id_notificacao_anexo) "
                                  "FROM norva.notificacao_anexo"),
              "ORDEM_COMPRA.PDF, numeracao_botinas.txt");
    // Both orders are marked as sent today, whichever way they went out.
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva_mat.ordem_compra o "
                                  "JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo) "
                                  "WHERE p.descricao = 'EPI - REPOSICAO DO ESTOQUE' AND o.enviada = 1 "
                                  "AND o.data_envio = current_date"),
              "2");
    // The list was read again: the orders are out, their delivery date already past.
    tickOnly(f, {control<QCheckBox>(f, "ckbAguardandoRecebimento"), control<QCheckBox>(f, "ckbRecebidas")});
    // The subscript gives an empty text for a process that is not listed, so its absence shows as
    // a failed comparison and not as an exception.
    EXPECT_EQ(listed(f)["EPI - REPOSICAO DO ESTOQUE"], "Recebimento em Atraso");
}
