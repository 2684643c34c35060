/*
 * Builds listings from grids and checks what they print: which columns fit, how wide and how
 * aligned titles and values are, whether the logo appears, and what reaches a PDF. A test fills a
 * model, attaches a view and calls CriaRelatorio, then reads the report's header and detail bands
 * or has it laid out by pages() or writePdf. Data, column widths and hidden columns have to be in
 * place before CriaRelatorio; the title's caption is changed after it. The tests on DbListing need
 * a database.
 */
#include "framework/TDBGrid.h"
#include "framework/TF_Listagem.h"
#include "platform/report/output.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "material_listing.h"
#include "tests/db/db_fixture.h"

using namespace tavolin::report;

namespace {

constexpr qreal kMmPerPixel = 25.4 / 96;

// A grid with one column per width, titled "C0", "C1", ...
struct Grid {
    // Declared before the view so that it outlives it: members are destroyed in reverse order, and
    // the view keeps a plain pointer to its model.
    QStandardItemModel model;
    QTableView view;

    explicit Grid(const std::vector<int> &widths, int rows = 1) : model(rows, int(widths.size()))
    {
        // The model is attached before the loop sets widths, since the view has no columns to size
        // until then.
        view.setModel(&model);
        for (int c = 0; c < int(widths.size()); ++c) {
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("C%1").arg(c));
            view.setColumnWidth(c, widths[size_t(c)]);
            for (int r = 0; r < rows; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("v%1").arg(r)));
        }
    }
};

// Reads the captions in the order of the band's items. The cast is unchecked, so the column header
// must hold nothing but labels.
QStringList titles(Report &r)
{
    QStringList out;
    for (const auto &p : r.columnHeader.items())
        out << static_cast<const Label &>(*p).caption;
    return out;
}

// Waits for the program, 30 seconds at most by default, and returns its standard output. One that
// cannot start gives an empty string, which fails the callers' checks for expected text.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct WidthCase {
    std::vector<int> widths;
    std::vector<int> hidden;
    QPageLayout::Orientation orientation;
    QStringList printed;
};

class ListingWidths : public ::testing::TestWithParam<WidthCase> {};

} // namespace

// Portrait holds 718 pixels, landscape 1047; columns stand 10 pixels apart
// from 1 on.
TEST_P(ListingWidths, ColumnsTurnThePageOrDropOut)
{
    const WidthCase &c = GetParam();
    Grid grid(c.widths);
    for (int h : c.hidden)
        grid.view.setColumnHidden(h, true);
    TF_Listagem listing;
    listing.CriaRelatorio(&grid.view);
    EXPECT_EQ(listing.report().page.orientation, c.orientation);
    EXPECT_EQ(titles(listing.report()), c.printed);
    // An A4 page gains 297 - 210 = 87 mm in width when turned, and this label moves right by the
    // whole gain, from 160 to 247 mm.
    const qreal shift = c.orientation == QPageLayout::Landscape ? 87 : 0;
    EXPECT_NEAR(listing.QRLabel6->rect.left(), 160 + shift, 0.01);
    for (const auto &p : listing.report().detail.items())
        EXPECT_LE(p->rect.right(), listing.report().page.printableWidth());
}

// Three columns of 300 need 1 + 3 * 300 + 2 * 10 = 921 pixels, too many for portrait but not for
// landscape. In the third case C3 would run from 931 to 1531 and drops out; C4 then takes the same
// start and ends at 1031, inside 1047. The fourth case stays landscape although its one remaining
// column would fit portrait. A hidden column takes no room: 1 + 300 + 10 + 300 = 611.
INSTANTIATE_TEST_SUITE_P(
    Table, ListingWidths,
    ::testing::Values(WidthCase{{200, 200, 200}, {}, QPageLayout::Portrait, {"C0", "C1", "C2"}},
                      WidthCase{{300, 300, 300}, {}, QPageLayout::Landscape, {"C0", "C1", "C2"}},
                      WidthCase{{300, 300, 300, 600, 100}, {}, QPageLayout::Landscape, {"C0", "C1", "C2", "C4"}},
                      WidthCase{{1200, 2000, 100}, {}, QPageLayout::Landscape, {"C2"}},
                      WidthCase{{300, 300, 300}, {1}, QPageLayout::Portrait, {"C0", "C2"}}));

// Narrow grid columns still print their whole title and their values in the
// listing's fonts; a very long value stops widening its column at 60 mm.
TEST(Listing, TitlesAndValuesPrintWholeInNarrowColumns)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Condição Pagamento", "Percentual", "Observação"});
    // Column 0 gets its width from a value, column 1 from its title, and column 2 from a value
    // long enough to reach the limit.
    const QString valores[2][3] = {{"30/60/90 DIAS (SERRA VERDE)", "33,33", QString(200, QLatin1Char('X'))},
                                   {"A VISTA", "100,00", "curta"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(valores[r][c]));
    QTableView view;
    view.setModel(&model);
    for (int c = 0; c < 3; ++c)
        view.setColumnWidth(c, 30);
    TF_Listagem listing;
    listing.CriaRelatorio(&view);
    Report &r = listing.report();
    ASSERT_EQ(r.columnHeader.items().size(), 3u);
    const Style titulo(Printable::defaultFont(8, true));
    const Style texto(Printable::defaultFont(8));
    // Text advances are in pixels and the report's rectangles in millimetres, so the measured
    // widths are scaled before they are compared.
    const qreal mm = Style::mmPerPixel();
    for (int c = 0; c < 3; ++c) {
        const QString nome = model.headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(r.columnHeader.items()[size_t(c)]->rect.width(), titulo.metrics.horizontalAdvance(nome) * mm)
            << nome.toStdString();
    }
    EXPECT_GE(r.detail.items()[0]->rect.width(), texto.metrics.horizontalAdvance(valores[0][0]) * mm);
    EXPECT_NEAR(r.detail.items()[2]->rect.width(), 60, 1) << "the long value is cut at 60 mm";
}

// TF_Listagem takes a title's alignment from the header's role and a value's from its cell.
// TF_Listagem5 follows neither and right-aligns both title and value where the cell holds a
// number.
TEST(Listing, AlignmentsFollowTheGridOrTheFieldType)
{
    QStandardItemModel model(1, 3);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("texto")));
    auto *number = new QStandardItem;
    number->setData(12.5, Qt::EditRole);
    number->setTextAlignment(Qt::AlignCenter);
    model.setItem(0, 1, number);
    model.setItem(0, 2, new QStandardItem(QStringLiteral("x")));
    model.setHeaderData(2, Qt::Horizontal, int(Qt::AlignRight), Qt::TextAlignmentRole);
    QTableView view;
    view.setModel(&model);

    // Pairs title and value by index, so both bands must list their columns in the same order. The
    // mask drops the vertical part, which turns AlignCenter into AlignHCenter.
    auto alignments = [](Report &r) {
        std::vector<std::pair<Qt::Alignment, Qt::Alignment>> out;
        for (size_t i = 0; i < r.columnHeader.items().size(); ++i)
            out.push_back({r.columnHeader.items()[i]->style.alignment & Qt::AlignHorizontal_Mask,
                           r.detail.items()[i]->style.alignment & Qt::AlignHorizontal_Mask});
        return out;
    };
    using A = std::vector<std::pair<Qt::Alignment, Qt::Alignment>>;
    TF_Listagem first;
    first.CriaRelatorio(&view);
    EXPECT_EQ(alignments(first.report()),
              (A{{Qt::AlignLeft, Qt::AlignLeft}, {Qt::AlignLeft, Qt::AlignHCenter}, {Qt::AlignRight, Qt::AlignLeft}}));
    TF_Listagem5 second;
    second.CriaRelatorio(&view);
    EXPECT_EQ(alignments(second.report()),
              (A{{Qt::AlignLeft, Qt::AlignLeft}, {Qt::AlignRight, Qt::AlignRight}, {Qt::AlignLeft, Qt::AlignLeft}}));
}

using DbListing = tavolin::db::test::QueryTest;

// A grid over a query: its numbers right-aligned by the field's type, with
// or without rows.
TEST_F(DbListing, AlignmentsFollowTheFieldTypesOfAQuery)
{
    using A = std::vector<Qt::Alignment>;
    // The second pass adds a condition that no row meets, so the alignments have to come from the
    // query's field types and cannot be read off a value.
    for (const char *where : {"", " where false"}) {
        q.close();
        q.sql().setText(QStringLiteral("select 7::integer as codigo, 'x'::text as nome, 2.5::numeric as valor, "
                                       "1.5::float8 as peso, current_date as data") +
                        QString::fromLatin1(where));
        q.open();
        TDBGrid grid;
        grid.setDataSet(q);
        TF_Listagem5 listing;
        listing.CriaRelatorio(&grid);
        A titles, texts;
        for (const auto &p : listing.report().columnHeader.items())
            titles.push_back(p->style.alignment & Qt::AlignHorizontal_Mask);
        for (const auto &p : listing.report().detail.items())
            texts.push_back(p->style.alignment & Qt::AlignHorizontal_Mask);
        const A expected = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
        EXPECT_EQ(titles, expected) << where;
        EXPECT_EQ(texts, expected) << where;
    }
}

// The header shows the current company's logo.
TEST_F(DbListing, HeaderShowsTheCompanyLogo)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    exec("insert into norva_fis.empresa (codigo_empresa, razao_social, logotipo) values (1, 'Empresa', '\\x" +
         png.toHex().toStdString() + "')");
    exec("insert into norva.usuario_empresa values (upper(session_user), 1)");
    // The company is made current once its row and the user's link to it exist, and before the
    // listing is built.
    exec("select pkg_norva.set_empresa(1)");
    Grid grid({100});
    TF_Listagem listing;
    listing.CriaRelatorio(&grid.view);
    const Page page = listing.report().pages().at(0);
    EXPECT_TRUE(std::any_of(page.items.begin(), page.items.end(),
                            [](const PageItem &item) { return item.kind == PageItem::Kind::Image; }));
}

// With no rows the first listing has no page at all. The second gives one page even without a
// grid, so its CriaRelatorio has to accept null.
TEST(Listing, EmptyGridPrintsNothingInTheFirstGenerationAndAnEmptyPageInTheSecond)
{
    Grid grid({100}, 0);
    TF_Listagem first;
    first.CriaRelatorio(&grid.view);
    EXPECT_TRUE(first.report().pages().empty());
    TF_Listagem5 second;
    second.CriaRelatorio(nullptr);
    EXPECT_EQ(second.report().pages().size(), 1u);
}

TEST(Listing, FailingLogoLeavesTheTitle)
{
    Grid grid({100});
    TF_Listagem listing;
    // The return type is spelled out because a body that just throws would be deduced as void. The
    // exception must not escape from the listing, which goes on without an image.
    listing.setLogoSource([]() -> QByteArray { throw std::runtime_error("sem logotipo"); });
    listing.CriaRelatorio(&grid.view);
    listing.QRLabel1->caption = QStringLiteral("Listagem Teste");
    Page page = listing.report().pages().at(0);
    EXPECT_TRUE(page.find(QStringLiteral("Listagem Teste")));
    for (const auto &item : page.items)
        EXPECT_NE(item.kind, PageItem::Kind::Image);
}

TEST(Listing, FiveHundredRowsToPdf)
{
    // Nine full pages take 9 * 54 = 486 rows, which leaves 14 for the tenth. A 55th row on a page
    // would need 247.5 mm.
    MaterialListing grid(500);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));

    // 244 mm of body between the bands hold 54 rows of 4.5 mm.
    ASSERT_EQ(writePdf(grid.listing.report(), pdf), 10);
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+10\\n")))) << info.toStdString();
    // The document's title is the listing's caption.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Listagem Materiais\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // Extracts the first page alone. The blank after "Material 1" below keeps it from matching
    // "Material 10", and rows 54 and 55 pin the page break from both sides.
    const QString text = run(QStringLiteral("pdftotext"), {"-f", "1", "-l", "1", "-layout", pdf, "-"});
    for (const char *expected : {"Listagem Materiais", "Código", "Descrição", "Material 1 ", "1000,5", "17/12/2026",
                                 "Material 54", "Emissão:", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Material 55")));
}
