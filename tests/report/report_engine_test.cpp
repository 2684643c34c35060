#include "platform/report/model_data_source.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

using namespace tavolin::report;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// Rows of (group, item) under the headers "GRUPO" and "ITEM".
void fill(QStandardItemModel &model, const Rows &data)
{
    model.clear();
    model.setHorizontalHeaderLabels({QStringLiteral("GRUPO"), QStringLiteral("ITEM")});
    for (const auto &[group, item] : data)
        model.appendRow({new QStandardItem(group), new QStandardItem(item)});
}

std::unique_ptr<QStandardItemModel> rows(const Rows &data)
{
    auto model = std::make_unique<QStandardItemModel>();
    fill(*model, data);
    return model;
}

// Items "0" to "n - 1", 120 of them fill three pages of 5 mm lines.
Rows numbered(int n)
{
    Rows data;
    for (int i = 0; i < n; ++i)
        data.push_back({QString(), QString::number(i)});
    return data;
}

Report listReport(DataSource &source)
{
    Report r;
    r.source = &source;
    r.detail.height = 5;
    r.detail.addField({0, 0, 60, 5}, QStringLiteral("item"));
    return r;
}

std::vector<QStringList> textsPerPage(const std::vector<Page> &pages)
{
    std::vector<QStringList> out;
    for (const auto &p : pages)
        out.push_back(p.texts());
    return out;
}

} // namespace

TEST(ReportEngine, GroupBreakStartsNewPageAndFooterSeesItsOwnRows)
{
    auto model = rows({{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"C", "c1"}, {"C", "c2"}});
    ModelDataSource source(model.get());
    Report r = listReport(source);
    Group g;
    g.field = QStringLiteral("GRUPO");
    g.newPage = true;
    g.header.height = 6;
    g.header.addField({0, 0, 40, 6}, QStringLiteral("grupo"));
    g.footer.height = 6;
    g.footer.addLabel({0, 0, 20, 6}, QStringLiteral("Fim"));
    g.footer.addField({20, 0, 20, 6}, QStringLiteral("grupo"));
    r.groups.push_back(std::move(g));

    auto pages = textsPerPage(r.pages());
    std::vector<QStringList> expected = {
        {"A", "a1", "a2", "Fim", "A"}, {"B", "b1", "Fim", "B"}, {"C", "c1", "c2", "Fim", "C"}};
    EXPECT_EQ(pages, expected);
}

TEST(ReportEngine, GrowingMemoWrapsAndStretchesItsBand)
{
    auto model = rows({{"", "x"}, {"", "y"}});
    ModelDataSource source(model.get());
    Report r = listReport(source);
    auto &memo = r.detail.add<Memo>({0, 5, 40, 4});
    memo.text = QStringLiteral("uma observação longa que não cabe numa linha de quarenta milímetros de largura");
    r.detail.height = 10;

    Page page = r.pages().at(0);
    const PageItem *first = page.find(QStringLiteral("x"));
    const PageItem *second = page.find(QStringLiteral("y"));
    ASSERT_TRUE(first && second);
    QStringList lines = memo.lines({});
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(' '), memo.text);
    const PageItem *last = page.find(lines.last());
    ASSERT_TRUE(last);
    // The band grew by what the memo needs beyond its designed 4 mm.
    EXPECT_NEAR(second->rect.top() - first->rect.top(), 10 + (last->rect.bottom() - first->rect.top() - 9), 0.01);
    for (const auto &item : page.items)
        EXPECT_LE(item.rect.left(), 10 + 40);
}

// A band whose memo stretches it past what is left of the page goes whole to
// the next page, even where its designed height would still have fitted.
TEST(ReportEngine, BandThatGrowsAtThePageFootMovesWholeToTheNextPage)
{
    Rows data;
    for (int i = 0; i < 80; ++i) {
        const QString n = QString::number(i);
        data.push_back({n + ".1\n" + n + ".2\n" + n + ".3\n" + n + ".4", n});
    }
    auto model = rows(data);
    ModelDataSource source(model.get());
    Report r = listReport(source);
    r.detail.add<Memo>({70, 0, 60, 5}).field = QStringLiteral("GRUPO");

    const auto pages = r.pages();
    ASSERT_GT(pages.size(), 1u);
    const auto pageOf = [&](const QString &text) {
        for (const auto &page : pages)
            if (page.find(text))
                return page.number;
        return -1;
    };
    for (int i = 0; i < 80; ++i) {
        const QString n = QString::number(i);
        for (const char *line : {".1", ".2", ".3", ".4"})
            EXPECT_EQ(pageOf(n + line), pageOf(n)) << "row " << i << " line " << line;
    }
    // Some page ends with room for the designed height but not the stretched.
    const qreal bodyBottom = pages[0].size.height() - r.page.margins.bottom();
    bool roomLeft = false;
    for (size_t p = 0; p + 1 < pages.size(); ++p) {
        qreal lowest = 0;
        for (const auto &item : pages[p].items)
            lowest = std::max(lowest, item.rect.bottom());
        roomLeft = roomLeft || bodyBottom - lowest >= r.detail.height;
    }
    EXPECT_TRUE(roomLeft);
}

TEST(ReportEngine, MemoTallerThanAPageGoesOnOverTheNextPages)
{
    Report r;
    r.pageFooter.height = 10;
    r.pageFooter.add<PageNumber>({0, 0, 20, 10});
    r.detail.height = 5;
    auto &memo = r.detail.add<Memo>({0, 0, 100, 5});
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    memo.text = lines.join('\n');

    auto pages = r.pages();
    ASSERT_EQ(pages.size(), 3u);
    QStringList printed;
    for (const auto &page : pages) {
        for (const auto &item : page.items) {
            if (item.text == QString::number(page.number))
                continue;
            printed << item.text;
            EXPECT_LE(item.rect.bottom(), 297 - 10 - 10 + 0.01); // above the page footer
        }
    }
    EXPECT_EQ(printed, lines);
}

TEST(ReportEngine, SubDetailIsRequeriedForEveryMasterRow)
{
    auto master = rows({{"1", "m1"}, {"2", "m2"}, {"3", "m3"}});
    ModelDataSource masterSource(master.get());
    const std::map<QString, Rows> children = {{"1", {{"1", "s1a"}, {"1", "s1b"}}}, {"3", {{"3", "s3a"}}}};
    std::unique_ptr<QStandardItemModel> child = rows({});
    ModelDataSource childSource(child.get());

    Report r = listReport(masterSource);
    SubDetail sub;
    sub.source = &childSource;
    sub.requery = [&] {
        auto it = children.find(masterSource.text(QStringLiteral("GRUPO")));
        fill(*child, it == children.end() ? Rows{} : it->second);
    };
    sub.header.height = 4;
    sub.header.addLabel({0, 0, 20, 4}, QStringLiteral("Sub"));
    sub.detail.height = 4;
    sub.detail.addField({5, 0, 20, 4}, QStringLiteral("ITEM"));
    r.subDetails.push_back(std::move(sub));

    EXPECT_EQ(r.pages().at(0).texts(), QStringList({"m1", "Sub", "s1a", "s1b", "m2", "m3", "Sub", "s3a"}));
}

TEST(ReportEngine, PagesCarryHeadersFootersAndNumbers)
{
    auto model = rows(numbered(120));
    ModelDataSource source(model.get());
    Report r = listReport(source);
    r.title.height = 10;
    r.title.addLabel({0, 0, 50, 10}, QStringLiteral("Título"));
    r.pageHeader.height = 8;
    r.pageHeader.addLabel({0, 0, 50, 8}, QStringLiteral("Cabeçalho"));
    r.columnHeader.height = 5;
    r.columnHeader.addLabel({0, 0, 50, 5}, QStringLiteral("Coluna"));
    r.pageFooter.height = 6;
    r.pageFooter.add<PageNumber>({170, 0, 20, 6}).format = QStringLiteral("Página %1");
    std::vector<Progress> told;
    r.progress = [&](const Progress &p) { told.push_back(p); };

    auto pages = r.pages();
    ASSERT_EQ(pages.size(), 3u); // 277 mm of body: 47, then 50, then the rest of 120 rows
    for (size_t i = 0; i < pages.size(); ++i) {
        QStringList t = pages[i].texts();
        EXPECT_EQ(t.first(), "Cabeçalho");
        EXPECT_EQ(t.contains("Título"), i == 0);
        EXPECT_EQ(t.last(), QStringLiteral("Página %1").arg(i + 1));
        EXPECT_NEAR(pages[i].find(t.last())->rect.bottom(), 297 - 10, 0.01);
        EXPECT_EQ(told[i].pages, int(i) + 1);
    }
    EXPECT_EQ(told.back().rows, 120);
}

TEST(ReportEngine, HookHidesBandOrChangesItsPrintables)
{
    auto model = rows({{"0", "a"}, {"1", "b"}, {"0", "c"}});
    ModelDataSource source(model.get());
    Report r = listReport(source);
    r.detail.addLabel({60, 0, 20, 5}, {}, QStringLiteral("mark"));
    r.detail.beforePrint = [&](Band &band) {
        band.visible = source.text(QStringLiteral("GRUPO")) == "0";
        band.find<Label>(QStringLiteral("mark"))->caption = source.text(QStringLiteral("ITEM")).toUpper();
    };
    EXPECT_EQ(r.pages().at(0).texts(), QStringList({"a", "A", "c", "C"}));
}

TEST(ReportEngine, EmptySourcePrintsOnlyWhenAsked)
{
    auto model = rows({});
    ModelDataSource source(model.get());
    Report r = listReport(source);
    r.summary.height = 5;
    r.summary.addLabel({0, 0, 20, 5}, QStringLiteral("Total"));
    EXPECT_TRUE(r.pages().empty());
    r.printIfEmpty = true;
    auto pages = r.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].texts(), QStringList({"Total"}));
}

TEST(ReportEngine, SingleLineTextIsCutToItsBox)
{
    Report r;
    auto &label = r.detail.addLabel({0, 0, 10, 5}, QStringLiteral("um texto muito mais largo que a caixa"));
    r.detail.height = 5;
    QString printed = r.pages().at(0).texts().at(0);
    EXPECT_TRUE(label.caption.startsWith(printed));
    EXPECT_LT(printed.size(), label.caption.size());
}

// Left-aligned texts are told to fit without being shaped when they surely
// do: at the edge, kerned pairs and ligatures still decide as shaping does.
TEST(ReportEngine, ATextJustWiderThanItsBoxIsCutAndOneJustNarrowerIsNot)
{
    const char *texts[] = {
        "AVAVAVAVAVAVAVAVAV", "To Te Ty Yo Va Vo LT",     "WAWAWAWAWA",    "LTLTLTLTLTLT", "11111111111111",
        "fi fl ffi ffl",      "Ação, pé, maçã: São João", "r.,r.,r.,y.,y."};
    const Style style(Printable::defaultFont());
    for (const char *text : texts) {
        const QString caption = QString::fromUtf8(text);
        const qreal width = style.metrics.horizontalAdvance(caption) * Style::mmPerPixel();
        for (const auto &[box, whole] : {std::pair{width + 0.01, true}, std::pair{width - 0.01, false}}) {
            Report r;
            r.detail.height = 5;
            r.detail.addLabel({0, 0, box, 5}, caption);
            const QStringList printed = r.pages().at(0).texts();
            ASSERT_EQ(printed.size(), 1) << text;
            EXPECT_EQ(printed[0] == caption, whole) << text << " in " << box << " mm";
        }
    }
}

TEST(ReportEngine, PrinterGetsThePagesTheDialogChose)
{
    auto model = rows(numbered(120));
    ModelDataSource source(model.get());
    Report r = listReport(source);
    QTemporaryDir dir;
    auto *scripted = new tavolin::ui::ScriptedPrompts;
    auto previous = tavolin::ui::setPromptBackend(std::unique_ptr<tavolin::ui::PromptBackend>(scripted));

    QPrinter cancelled;
    EXPECT_FALSE(print(r, cancelled));

    // Pages 2 to 3, and pages 1 and 3: the first rows of the pages printed
    // (55 rows a page).
    QPageRanges oneAndThree;
    oneAndThree.addPage(1);
    oneAndThree.addPage(3);
    QPageRanges twoToThree;
    twoToThree.addRange(2, 3);
    for (auto [ranges, firstLines] :
         std::vector<std::pair<QPageRanges, QStringList>>{{twoToThree, {"55", "110"}}, {oneAndThree, {"0", "110"}}}) {
        scripted->answerPrint(true);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("impresso.pdf"));
        printer.setPageRanges(ranges);
        EXPECT_TRUE(print(r, printer));

        QProcess text;
        text.start("pdftotext", {dir.filePath("impresso.pdf"), "-"});
        text.waitForFinished();
        QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
        QStringList printed;
        for (const QString &page : pages)
            printed << page.section('\n', 0, 0);
        EXPECT_EQ(printed, firstLines) << ranges.toString().toStdString();
    }
    tavolin::ui::setPromptBackend(std::move(previous));
}

TEST(ReportEngine, GraphicPrintablesLandWhereTheBandPutsThem)
{
    Report r; // margins of 10 mm: the band starts at (10, 10)
    r.detail.height = 40;
    r.detail.add<Barcode>({0, 0, 0, 10}).widths = {0.5, 1, 1.5, 0.5, 0.5};
    r.detail.add<Line>({}).line = QLineF(0, 12, 50, 12);
    QImage picture(20, 10, QImage::Format_RGB32);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    auto &logo = r.detail.add<Image>({0, 15, 40, 40});
    logo.bytes = png;
    logo.fit = Image::Fit::KeepAspect;
    r.detail.add<Image>({0, 15, 40, 40}).bytes = "not a picture";

    using K = PageItem::Kind;
    const std::vector<std::pair<K, QRectF>> expected = {
        {K::Rect, {10, 10, 0.5, 10}},
        {K::Rect, {11.5, 10, 1.5, 10}},
        {K::Rect, {13.5, 10, 0.5, 10}},
        {K::Line, {10, 22, 50, 0}},
        {K::Image, {10, 35, 40, 20}}}; // 20 x 10 pixels kept in shape, centred
    std::vector<std::pair<K, QRectF>> placed;
    const Page page = r.pages().at(0);
    for (const auto &item : page.items)
        placed.push_back({item.kind, item.rect});
    EXPECT_EQ(placed, expected);
}

// The file is the report's whole output or nothing: a report without pages,
// or one that fails half-way, leaves no earlier file that could pass for it.
TEST(ReportEngine, PdfWithoutPagesOrFailedLeavesNoFile)
{
    auto model = rows(numbered(120));
    ModelDataSource source(model.get());
    auto empty = rows({});
    ModelDataSource none(empty.get());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("relatorio.pdf"));
    for (bool fails : {false, true}) {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("relatório anterior");
        earlier.close();
        Report r = listReport(fails ? source : none);
        r.detail.beforePrint = [&](Band &) {
            if (source.text(QStringLiteral("ITEM")) == QLatin1String("100"))
                throw std::runtime_error("falha no meio do relatório");
        };
        if (fails)
            EXPECT_THROW(writePdf(r, file), std::runtime_error);
        else
            EXPECT_EQ(writePdf(r, file), 0);
        EXPECT_FALSE(QFile::exists(file)) << fails;
    }
}

TEST(ReportEngine, PdfThatCannotBeWrittenIsAnError)
{
    Report r;
    r.detail.addLabel({0, 0, 20, 5}, QStringLiteral("x"));
    EXPECT_THROW(writePdf(r, QStringLiteral("/nonexistent-folder/relatorio.pdf")), std::runtime_error);
}

namespace {

// The columns of the page picture that hold ink, in one band of rows.
std::pair<int, int> inkColumns(const QImage &image, int top, int bottom)
{
    int first = image.width(), last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

QImage painted(const Page &page, GlyphCache *glyphs)
{
    QImage image(800, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(300 / 0.0254)); // 300 dpi: 11.8 pixels a millimetre
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, glyphs);
    return image;
}

} // namespace

// One-line texts stand where their alignment puts them in the box, drawn
// from cached glyphs or shaped anew alike; a text the font cannot show
// all of is shaped anew, with a fallback font.
TEST(ReportEngine, TextsAlignedInTheirBoxesWithOrWithoutCachedGlyphs)
{
    Report r;
    r.page.margins = {0, 0, 0, 0};
    r.detail.height = 30;
    const qreal top[] = {0, 6, 12, 18};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
    const QString texts[] = {"Esquerda", "Centro", "Direita", QStringLiteral("Preço 中文")};
    for (int i = 0; i < 4; ++i) {
        auto &label = r.detail.addLabel({10, top[i], 40, 5}, texts[i]);
        label.style.alignment = alignments[i] | Qt::AlignTop;
    }
    const Page page = r.pages().at(0);
    const qreal pxPerMm = 300 / 25.4;
    GlyphCache glyphs;
    const QImage shaped = painted(page, nullptr);
    const QRect fallback(0, int(top[3] * pxPerMm), shaped.width(), int(5 * pxPerMm));
    for (GlyphCache *cache : {static_cast<GlyphCache *>(nullptr), &glyphs, &glyphs}) {
        const QImage image = painted(page, cache);
        EXPECT_EQ(image.copy(fallback), shaped.copy(fallback));
        const auto band = [&](int i) { return inkColumns(image, int(top[i] * pxPerMm), int((top[i] + 5) * pxPerMm)); };
        EXPECT_NEAR(band(0).first, 10 * pxPerMm, 3);
        EXPECT_NEAR((band(1).first + band(1).second) / 2.0, 30 * pxPerMm, 3);
        EXPECT_NEAR(band(2).second, 50 * pxPerMm, 3);
    }
}
