/*
 * Shows a report in the preview window and checks paging, scrolling, zooming and what happens when
 * it is shown again. A fixture ties a model to a report and the report to the preview; tests then
 * act as the user would, by sending keys to the page edit or emitting the zoom list's activated
 * signal, and read the page number, scroll bar and page rectangle from the viewer. The number of
 * rows decides the number of pages, and the layout is made when the preview is shown.
 */
#include "framework/ReportViewer.h"
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "platform/report/model_data_source.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include "qt_print.h"

using namespace tavolin::report;

namespace {

// A report of one 10 mm line per model row: 27 rows fill a page.
struct Fixture {
    // The order of these members matters: each of the later ones refers to one before it, and
    // destruction in reverse takes the preview down first and the model last.
    QStandardItemModel model;
    ModelDataSource source{&model};
    Report report;
    TF_Preview preview;

    explicit Fixture(int rows)
    {
        setRows(rows);
        report.source = &source;
        report.detail.height = 10;
        report.detail.addField({0, 0, 50, 10}, QStringLiteral("#0"));
        preview.setReport(report);
        preview.resize(900, 700);
        preview.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }

    // Changes the model alone, without telling the preview, so a test can see whether the report
    // was laid out again from the page count.
    void setRows(int rows)
    {
        model.clear();
        for (int i = 0; i < rows; ++i)
            model.appendRow(new QStandardItem(QString::number(i)));
    }

    QScrollBar *vertical() const { return preview.ppViewer1->verticalScrollBar(); }
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the page edit, so paging and zoom keys have to work from there.
        QTest::keyClick(preview.NumEdit1, Qt::Key(key), mods);
    }
};

// TenUp and TenDown are relative to the position before the key; the other three are places on the
// bar itself.
enum class Pos { Top, Middle, Bottom, TenUp, TenDown };

struct KeyCase {
    int page;
    Pos start;
    int key;
    Qt::KeyboardModifiers mods;
    int expectedPage;
    Pos expected;
};

class PreviewKeys : public ::testing::TestWithParam<KeyCase> {};

int position(QScrollBar *bar, Pos pos, int from)
{
    switch (pos) {
    case Pos::Top:
        return bar->minimum();
    case Pos::Bottom:
        return bar->maximum();
    case Pos::Middle:
        return bar->maximum() / 2;
    case Pos::TenUp:
        return from - 10 * bar->singleStep();
    case Pos::TenDown:
        return from + 10 * bar->singleStep();
    }
    return -1;
}

} // namespace

TEST_P(PreviewKeys, PageKeysScrollThenCrossPages)
{
    const KeyCase &c = GetParam();
    Fixture f(70); // three pages
    ASSERT_EQ(f.preview.ppViewer1->pageCount(), 3);
    f.preview.AdrockComboBox1->activated(8); // 150 %: the page scrolls
    f.preview.ppViewer1->gotoPage(c.page);
    const int from = position(f.vertical(), c.start, 0);
    f.vertical()->setValue(from);
    // Ten steps either way from the middle must stay on the bar. With a maximum above 20 steps the
    // middle lies at least 10 steps from both ends, so the expected positions are not clamped.
    ASSERT_GT(f.vertical()->maximum(), 20 * f.vertical()->singleStep());

    f.key(c.key, c.mods);
    EXPECT_EQ(f.preview.ppViewer1->pageNo(), c.expectedPage);
    EXPECT_EQ(f.vertical()->value(), position(f.vertical(), c.expected, from));
    EXPECT_EQ(f.preview.NumEdit1->value(), c.expectedPage);
}

// A page key crosses to the next page only from the end of the bar it moves towards. On the first
// or last page there is nowhere to go, yet the bar still jumps to the opposite end, as in the
// third and sixth cases. Control with Home or End changes the page and leaves the scroll position
// alone.
INSTANTIATE_TEST_SUITE_P(Table, PreviewKeys,
                         ::testing::Values(KeyCase{2, Pos::Middle, Qt::Key_PageUp, {}, 2, Pos::TenUp},
                                           KeyCase{2, Pos::Top, Qt::Key_PageUp, {}, 1, Pos::Bottom},
                                           KeyCase{1, Pos::Top, Qt::Key_PageUp, {}, 1, Pos::Bottom},
                                           KeyCase{2, Pos::Middle, Qt::Key_PageDown, {}, 2, Pos::TenDown},
                                           KeyCase{2, Pos::Bottom, Qt::Key_PageDown, {}, 3, Pos::Top},
                                           KeyCase{3, Pos::Bottom, Qt::Key_PageDown, {}, 3, Pos::Top},
                                           KeyCase{2, Pos::Middle, Qt::Key_End, {}, 2, Pos::Bottom},
                                           KeyCase{2, Pos::Middle, Qt::Key_Home, {}, 2, Pos::Top},
                                           KeyCase{1, Pos::Middle, Qt::Key_End, Qt::ControlModifier, 3, Pos::Middle},
                                           KeyCase{3, Pos::Middle, Qt::Key_Home, Qt::ControlModifier, 1, Pos::Middle}));

TEST(Preview, ZoomListSizesThePage)
{
    Fixture f(1);
    ReportViewer *viewer = f.preview.ppViewer1;
    const QSize room = viewer->viewport()->size() - QSize(60, 60);
    // The width of an A4 page, 210 mm, in screen pixels: about 794 at 96 dpi. The checks allow one
    // pixel for rounding.
    const double normal = 210 * viewer->logicalDpiX() / 25.4;
    struct Case {
        int index;
        std::function<bool(QRect)> fits;
    };
    // Captures the width by value, because the returned check outlives the parameter.
    auto width = [](double w) { return [w](QRect r) { return std::abs(r.width() - w) <= 1; }; };
    const std::vector<Case> cases = {
        {0, [&](QRect r) { return std::abs(r.width() - room.width()) <= 1; }},
        {1, [&](QRect r) { return r.width() <= room.width() + 1 && std::abs(r.height() - room.height()) <= 1; }},
        {2, width(normal)},
        {3, width(normal * 0.10)},
        {4, width(normal * 0.25)},
        {5, width(normal * 0.50)},
        {6, width(normal * 0.75)},
        {7, width(normal)},
        {8, width(normal * 1.5)}};
    for (const auto &c : cases) {
        f.preview.AdrockComboBox1->activated(c.index);
        EXPECT_TRUE(c.fits(viewer->pageRect())) << c.index;
    }
}

// A report that opens at a percentage of its own: one the list lacks takes
// its place among the percentages, in that window; the page is drawn at it.
TEST(Preview, AStartPercentIsShownInItsPlaceInTheList)
{
    const QStringList fitted = {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                                QStringLiteral("Tamanho Normal")};
    // The index counts the three fitted entries first. 80 comes fifth among the percentages, so it
    // stands at 3 + 4 = 7; 50 is already listed and adds no second entry, at 3 + 2 = 5; 5 and 200
    // go to the two ends, at 3 and 9.
    const struct {
        int percent;
        QStringList percentages;
        int index;
    } cases[] = {
        {80, {"10%", "25%", "50%", "75%", "80%", "100%", "150%"}, 7},
        {50, {"10%", "25%", "50%", "75%", "100%", "150%"}, 5},
        {5, {"5%", "10%", "25%", "50%", "75%", "100%", "150%"}, 3},
        {200, {"10%", "25%", "50%", "75%", "100%", "150%", "200%"}, 9},
    };
    for (const auto &c : cases) {
        Fixture f(1);
        // The fixture has already shown the preview, so it is hidden and shown again for the start
        // percentage to be applied.
        f.preview.hide();
        f.preview.setStartPercent(c.percent);
        f.preview.show();
        QComboBox *list = f.preview.AdrockComboBox1;
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, fitted + c.percentages) << c.percent;
        EXPECT_EQ(list->currentIndex(), c.index) << c.percent;
        const double normal = 210 * f.preview.ppViewer1->logicalDpiX() / 25.4;
        EXPECT_NEAR(f.preview.ppViewer1->pageRect().width(), normal * c.percent / 100, 1) << c.percent;
    }
    Fixture other(1);
    EXPECT_EQ(other.preview.AdrockComboBox1->count(), 9) << "other previews keep their list";
}

TEST(Preview, EnterGoesToTheTypedPageWithinTheReport)
{
    Fixture f(70);
    // A number beyond the report goes to the nearest page. Each expected page differs from the one
    // before it, so an Enter that did nothing would fail.
    for (auto [typed, shown] : std::vector<std::pair<QString, int>>{{"2", 2}, {"9", 3}, {"0", 1}}) {
        f.preview.NumEdit1->setFocus();
        f.preview.NumEdit1->selectAll();
        QTest::keyClicks(f.preview.NumEdit1, typed);
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.preview.ppViewer1->pageNo(), shown);
        EXPECT_EQ(f.preview.L_Status->text(), QStringLiteral("Página %1 de 3").arg(shown));
    }
}

// Showing the preview again lays the report out anew; restoring it from
// the task bar is no new showing and keeps the page the user was on.
TEST(Preview, ShowingAgainLaysTheReportOutAgain)
{
    struct Case {
        std::function<void(QWidget &)> hide, show;
        int pages, page;
    };
    // The model drops to 5 rows while the window is away. After hide and show that gives one page,
    // and page 1; after minimizing and restoring, the three pages of the old 70 rows remain, still
    // at page 3.
    const std::vector<Case> cases = {{[](QWidget &w) { w.hide(); }, [](QWidget &w) { w.show(); }, 1, 1},
                                     {[](QWidget &w) { w.setWindowState(Qt::WindowMinimized); },
                                      [](QWidget &w) { w.setWindowState(Qt::WindowNoState); }, 3, 3}};
    for (const auto &c : cases) {
        Fixture f(70);
        f.preview.ppViewer1->lastPage();
        c.hide(f.preview);
        f.setRows(5);
        c.show(f.preview);
        EXPECT_EQ(f.preview.ppViewer1->pageCount(), c.pages);
        EXPECT_EQ(f.preview.ppViewer1->pageNo(), c.page);
    }
}

// The zoom menu key reaches the menu also from the page edit, where the
// focus stays after paging and zooming.
TEST(Preview, ZoomKeyWorksFromThePageEdit)
{
    Fixture f(1);
    f.preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.preview));
    f.preview.NumEdit1->setFocus();
    // A line edit normally takes Ctrl+Z as undo, so the preview has to get hold of the key before
    // the page edit uses it.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.preview.AdrockComboBox1->hasFocus());
}
