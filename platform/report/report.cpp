#include "platform/report/report.h"

#include "platform/report/data_source.h"

#include <QPageSize>

#include <algorithm>
#include <iterator>

namespace tavolin::report {

QSizeF PageSetup::paperSize() const
{
    QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Portrait ? a4 : a4.transposed();
}

qreal PageSetup::printableWidth(QPageLayout::Orientation orientation, const QMarginsF &margins)
{
    return PageSetup{orientation, margins}.paperSize().width() - margins.left() - margins.right();
}

qreal PageSetup::printableWidth() const
{
    return printableWidth(orientation, margins);
}

namespace {

class Engine {
public:
    Engine(Report &r, PageSink &sink, BandSink *bands)
        : r_(r), sink_(sink), bands_(bands), printedAt_(QDateTime::currentDateTime())
    {
    }

    void run();

private:
    void body();
    void row(const std::vector<QVariant> &keys, size_t changedFrom);
    void subDetail(SubDetail &sub);
    std::vector<QVariant> groupKeys() const;
    size_t firstChange(const std::vector<QVariant> &a, const std::vector<QVariant> &b) const;

    void openPage();
    void closePage();
    void newPage();
    void print(Band &band, BandKind kind, const DataSource *source);
    std::vector<PageItem> lay(Band &band, BandKind kind, const DataSource *source, qreal top, qreal height);
    void flow(std::vector<PageItem> items, qreal height);
    std::shared_ptr<const Style> fillStyle(const QColor &color);
    PlaceContext context(const DataSource *source, qreal top) const;

    Report &r_;
    PageSink &sink_;
    BandSink *bands_;
    QDateTime printedAt_;
    Page page_;
    int pageCount_ = 0;
    int rows_ = 0;
    qreal y_ = 0;
    qreal bodyBottom_ = 0;
    bool bodyOnPage_ = false;
    std::shared_ptr<const Style> fill_;
};

PlaceContext Engine::context(const DataSource *source, qreal top) const
{
    return {source, page_.number, printedAt_, QPointF(r_.page.margins.left(), top)};
}

void Engine::openPage()
{
    page_ = Page{++pageCount_, r_.page.paperSize(), {}};
    y_ = r_.page.margins.top();
    const qreal footer = r_.pageFooter.visible ? r_.pageFooter.height : 0;
    bodyBottom_ = page_.size.height() - r_.page.margins.bottom() - footer;
    bodyOnPage_ = false;
    print(r_.pageHeader, BandKind::PageHeader, r_.source);
    if (pageCount_ == 1)
        print(r_.title, BandKind::Title, r_.source);
    print(r_.columnHeader, BandKind::ColumnHeader, r_.source);
}

void Engine::closePage()
{
    Band &footer = r_.pageFooter;
    if (footer.used()) {
        if (footer.beforePrint)
            footer.beforePrint(footer);
        if (footer.visible) {
            const qreal top = page_.size.height() - r_.page.margins.bottom() - footer.height;
            std::vector<PageItem> items = lay(footer, BandKind::PageFooter, r_.source, top, footer.height);
            std::move(items.begin(), items.end(), std::back_inserter(page_.items));
            if (footer.afterPrint)
                footer.afterPrint();
        }
    }
    sink_.addPage(std::move(page_));
    if (r_.progress)
        r_.progress({pageCount_, rows_, r_.source ? r_.source->rowCount() : 0});
}

void Engine::newPage()
{
    closePage();
    openPage();
}

std::shared_ptr<const Style> Engine::fillStyle(const QColor &color)
{
    if (!fill_ || fill_->fill != color) {
        auto s = std::make_shared<Style>();
        s->fill = color;
        s->penWidth = 0;
        fill_ = std::move(s);
    }
    return fill_;
}

std::vector<PageItem> Engine::lay(Band &band, BandKind kind, const DataSource *source, qreal top, qreal height)
{
    std::vector<PageItem> items;
    const PlaceContext ctx = context(source, top);
    if (bands_)
        bands_->addBand(kind, band, ctx);
    if (band.background.alpha())
        items.push_back({PageItem::Kind::Rect,
                         QRectF(ctx.origin, QSizeF(r_.page.printableWidth(), height)),
                         {},
                         fillStyle(band.background)});
    for (const auto &p : band.items())
        if (p->visible)
            p->place(ctx, items);
    return items;
}

// Where to cut a band at the foot of the page: above the first line of text
// that would be cut through, unless nothing at all would stay on the page.
qreal cutLine(const std::vector<PageItem> &items, qreal top, qreal bottom)
{
    qreal cut = bottom;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto &item : items) {
            if (item.kind == PageItem::Kind::Text && item.rect.top() < cut && item.rect.bottom() > cut) {
                cut = item.rect.top();
                moved = true;
            }
        }
    }
    return cut > top ? cut : bottom;
}

// Puts a laid-out body band on the page from y_ on. A band taller than what
// is left of a fresh page goes on over the following pages.
void Engine::flow(std::vector<PageItem> items, qreal height)
{
    qreal top = y_;
    while (top + height > bodyBottom_ && bodyBottom_ > top) {
        const qreal cut = cutLine(items, top, bodyBottom_);
        std::vector<PageItem> rest;
        for (auto &item : items) {
            if (item.rect.top() >= cut) {
                rest.push_back(std::move(item));
                continue;
            }
            const bool fill = item.kind == PageItem::Kind::Rect && item.style->penWidth <= 0;
            if (fill && item.rect.bottom() > cut) {
                rest.push_back({item.kind,
                                QRectF(item.rect.left(), cut, item.rect.width(), item.rect.bottom() - cut),
                                {},
                                item.style});
                item.rect.setBottom(cut);
            }
            page_.items.push_back(std::move(item));
        }
        height -= cut - top;
        newPage();
        top = y_;
        for (auto &item : rest)
            item.rect.translate(0, top - cut);
        items = std::move(rest);
    }
    std::move(items.begin(), items.end(), std::back_inserter(page_.items));
    y_ = top + height;
}

// Measure, then lay out: the band's hook runs, its stretched height decides
// whether it still fits, and only then are its items put on the page.
void Engine::print(Band &band, BandKind kind, const DataSource *source)
{
    const bool body = kind != BandKind::PageHeader && kind != BandKind::Title && kind != BandKind::ColumnHeader;
    if (!band.used())
        return;
    if (band.beforePrint)
        band.beforePrint(band);
    if (!band.visible)
        return;
    qreal growth = 0;
    const PlaceContext probe = context(source, y_);
    for (const auto &p : band.items())
        if (p->visible)
            growth = std::max(growth, p->growth(probe));
    const qreal height = band.height + growth;
    if (body && bodyOnPage_ && y_ + height > bodyBottom_)
        newPage();
    std::vector<PageItem> items = lay(band, kind, source, y_, height);
    if (body) {
        flow(std::move(items), height);
        bodyOnPage_ = true;
    } else {
        std::move(items.begin(), items.end(), std::back_inserter(page_.items));
        y_ += height;
    }
    if (band.afterPrint)
        band.afterPrint();
}

std::vector<QVariant> Engine::groupKeys() const
{
    std::vector<QVariant> keys;
    for (const auto &g : r_.groups)
        keys.push_back(r_.source ? r_.source->value(g.field) : QVariant());
    return keys;
}

size_t Engine::firstChange(const std::vector<QVariant> &a, const std::vector<QVariant> &b) const
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

void Engine::subDetail(SubDetail &sub)
{
    if (sub.requery)
        sub.requery();
    if (!sub.source) {
        print(sub.header, BandKind::SubDetailHeader, nullptr);
        print(sub.detail, BandKind::SubDetail, nullptr);
        print(sub.footer, BandKind::SubDetailFooter, nullptr);
        return;
    }
    sub.source->first();
    if (sub.source->eof() && !sub.printIfEmpty)
        return;
    print(sub.header, BandKind::SubDetailHeader, sub.source);
    for (; !sub.source->eof(); sub.source->next())
        print(sub.detail, BandKind::SubDetail, sub.source);
    print(sub.footer, BandKind::SubDetailFooter, sub.source);
}

// One master row: headers of the groups that begin here, the row, and the
// footers of the groups that end with it.
void Engine::row(const std::vector<QVariant> &keys, size_t changedFrom)
{
    const bool breaks =
        std::any_of(r_.groups.begin() + changedFrom, r_.groups.end(), [](const Group &g) { return g.newPage; });
    if (breaks && bodyOnPage_)
        newPage();
    for (size_t g = changedFrom; g < r_.groups.size(); ++g)
        print(r_.groups[g].header, BandKind::GroupHeader, r_.source);
    print(r_.detail, BandKind::Detail, r_.source);
    for (auto &sub : r_.subDetails)
        subDetail(sub);
    ++rows_;
    if (r_.groups.empty() || !r_.source)
        return;
    r_.source->next();
    size_t ending = r_.source->eof() ? 0 : firstChange(keys, groupKeys());
    r_.source->prior();
    for (size_t g = r_.groups.size(); g-- > ending;)
        print(r_.groups[g].footer, BandKind::GroupFooter, r_.source);
}

void Engine::body()
{
    if (!r_.source) {
        row({}, 0);
        return;
    }
    std::vector<QVariant> previous;
    for (r_.source->first(); !r_.source->eof(); r_.source->next()) {
        std::vector<QVariant> keys = groupKeys();
        row(keys, previous.empty() ? 0 : firstChange(previous, keys));
        previous = std::move(keys);
    }
}

void Engine::run()
{
    if (r_.beforePrint)
        r_.beforePrint();
    if (r_.source && r_.source->rowCount() == 0 && !r_.printIfEmpty)
        return;
    openPage();
    body();
    print(r_.summary, BandKind::Summary, r_.source);
    closePage();
}

} // namespace

void Report::generate(PageSink &sink, BandSink *bands)
{
    Engine(*this, sink, bands).run();
}

std::vector<Page> Report::pages()
{
    PageList list;
    generate(list);
    return std::move(list.pages);
}

} // namespace tavolin::report
