#include "platform/report/page.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <unordered_map>

namespace tavolin::report {

namespace {

constexpr int kLayoutDpi = 1200;

// Text is measured on a device of fixed resolution, so that a page lays out
// the same whether it goes to the screen, a printer or a PDF file.
const QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_Mono);
        img.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        return img;
    }();
    return &device;
}

QPen itemPen(const Style &s, qreal pxPerMm)
{
    if (s.penWidth <= 0 || s.penStyle == Qt::NoPen)
        return Qt::NoPen;
    QPen pen(s.color, s.penWidth * pxPerMm, s.penStyle);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QRectF scaled(const QRectF &r, qreal k)
{
    return {r.x() * k, r.y() * k, r.width() * k, r.height() * k};
}

// Where the baseline of a one-line text starts: placed here from the
// layout's metrics, since the general text layout costs far more than the
// line itself.
QPointF textOrigin(const PageItem &item, const QRectF &r, qreal k)
{
    const Style &s = *item.style;
    const qreal toDevice = Style::mmPerPixel() * k;
    qreal x = r.left();
    if (s.alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
        const qreal width = item.textWidth >= 0 ? item.textWidth : s.textWidth(item.text);
        const qreal free = r.width() - width * toDevice;
        x += s.alignment & Qt::AlignRight ? free : free / 2;
    }
    const qreal height = s.metrics.height() * toDevice;
    qreal top = r.top();
    if (s.alignment & Qt::AlignBottom)
        top = r.bottom() - height;
    else if (s.alignment & Qt::AlignVCenter)
        top = r.top() + (r.height() - height) / 2;
    return {x, top + s.metrics.ascent() * toDevice};
}

void paintItem(QPainter &p, const PageItem &item, qreal k, GlyphCache *glyphs)
{
    const Style &s = *item.style;
    const QRectF r = scaled(item.rect, k);
    switch (item.kind) {
    case PageItem::Kind::Text: {
        // A glyph run carries its own font: the painter's is set only for
        // the texts drawn through the general text layout.
        p.setPen(s.color);
        const QPointF origin = textOrigin(item, r, k);
        if (!glyphs || !glyphs->draw(p, item.text, s.font, origin)) {
            p.setFont(s.font);
            p.drawText(origin, item.text);
        }
        break;
    }
    case PageItem::Kind::Line:
        p.setPen(itemPen(s, k));
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case PageItem::Kind::Rect:
    case PageItem::Kind::Ellipse:
    case PageItem::Kind::RoundRect:
        p.setPen(itemPen(s, k));
        p.setBrush(s.fill.alpha() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        if (item.kind == PageItem::Kind::Rect)
            p.drawRect(r);
        else if (item.kind == PageItem::Kind::Ellipse)
            p.drawEllipse(r);
        else
            p.drawRoundedRect(r, 2 * k, 2 * k);
        break;
    case PageItem::Kind::Image:
        p.drawImage(r, s.image);
        break;
    }
}

} // namespace

Style::Style(const QFont &f) : font(f), metrics(f, layoutDevice()) {}

bool Style::sameLook(const Style &o) const
{
    return font == o.font && color == o.color && fill == o.fill && alignment == o.alignment && penWidth == o.penWidth &&
           penStyle == o.penStyle && image.cacheKey() == o.image.cacheKey();
}

qreal Style::textWidth(const QString &text) const
{
    auto it = widths_.constFind(text);
    if (it != widths_.constEnd())
        return *it;
    if (widths_.size() >= kMaxWidths)
        widths_.clear();
    return widths_.insert(text, metrics.horizontalAdvance(text)).value();
}

bool Style::surelyFits(const QString &text, qreal width) const
{
    // Kerning moves a pair by a small part of a character, most often
    // closer; a tenth of the text's width and its widest character are
    // room enough.
    constexpr qreal kSpare = 0.1;
    if (latin1Advances_.empty()) {
        latin1Advances_.resize(256);
        for (int c = 0x20; c < 256; ++c)
            latin1Advances_[c] = metrics.horizontalAdvance(QChar(c));
    }
    qreal sum = 0;
    qreal widest = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0xFF || (u >= 0x7F && u < 0xA0))
            return false;
        sum += latin1Advances_[u];
        widest = std::max(widest, latin1Advances_[u]);
    }
    return sum * (1 + kSpare) + widest <= width;
}

qreal Style::mmPerPixel()
{
    return 25.4 / layoutDevice()->logicalDpiY();
}

QStringList Page::texts() const
{
    QStringList out;
    for (const auto &item : items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

const PageItem *Page::find(const QString &text) const
{
    for (const auto &item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

void paintPage(QPainter &painter, const Page &page, GlyphCache *glyphs)
{
    const qreal pxPerMm = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &item : page.items)
        paintItem(painter, item, pxPerMm, glyphs);
    painter.restore();
}

struct GlyphCache::Glyphs {
    static constexpr size_t kMaxRuns = 1000;
    struct Key {
        QString text;
        QFont font;
        int dpi;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const { return qHashMulti(0, k.text, k.font, k.dpi); }
    };

    QRawFont rawFont(const QFont &font, int dpi)
    {
        const Key key{{}, font, dpi};
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            QFont sized(font);
            sized.setPixelSize(qRound(font.pointSizeF() * dpi / 72.0));
            it = fonts.emplace(key, QRawFont::fromFont(sized)).first;
        }
        return it->second;
    }

    // An empty run when the font lacks a character of the text.
    static QGlyphRun glyphRun(const QString &text, const QRawFont &font)
    {
        const QList<quint32> indexes = font.glyphIndexesForString(text);
        QGlyphRun run;
        if (indexes.contains(0u))
            return run;
        QList<QPointF> positions;
        positions.reserve(indexes.size());
        QPointF pen;
        for (const QPointF &advance : font.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances)) {
            positions << pen;
            pen += advance;
        }
        run.setRawFont(font);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        return run;
    }

    std::unordered_map<Key, QGlyphRun, KeyHash> runs;
    std::unordered_map<Key, QRawFont, KeyHash> fonts;
};

GlyphCache::GlyphCache() : glyphs_(std::make_unique<Glyphs>()) {}

GlyphCache::~GlyphCache() = default;

bool GlyphCache::draw(QPainter &p, const QString &text, const QFont &font, QPointF origin)
{
    auto &runs = glyphs_->runs;
    const Glyphs::Key key{text, font, p.device()->logicalDpiY()};
    auto it = runs.find(key);
    if (it == runs.end()) {
        if (runs.size() >= Glyphs::kMaxRuns)
            runs.clear();
        it = runs.emplace(key, Glyphs::glyphRun(text, glyphs_->rawFont(font, key.dpi))).first;
    }
    if (it->second.glyphIndexes().isEmpty())
        return text.isEmpty();
    p.drawGlyphRun(origin, it->second);
    return true;
}

} // namespace tavolin::report
