#pragma once
// A produced page: a light display list of what to draw, in millimetres from
// the paper's top-left corner. Tests read it; the preview, the printer and the
// PDF writer paint it.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace tavolin::report {

// How an item looks; shared by every item a printable puts out until its
// look changes.
struct Style {
    explicit Style(const QFont &f = QFont());

    QFont font;
    QFontMetricsF metrics; // at the engine's layout resolution, in device pixels
    QColor color = Qt::black;
    QColor fill = Qt::transparent;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    qreal penWidth = 0.2; // mm
    Qt::PenStyle penStyle = Qt::SolidLine;
    QImage image;

    bool sameLook(const Style &o) const;
    // The advance of a one-line text in device pixels of `metrics`; a
    // listing's columns repeat their texts, so the latest are kept.
    qreal textWidth(const QString &text) const;
    // Whether a one-line text of Latin-1 characters surely fits `width`
    // device pixels, from its characters' own advances with room to spare
    // for kerning, without shaping it; false when that cannot be told.
    bool surelyFits(const QString &text, qreal width) const;
    // Millimetres per device pixel of `metrics`.
    static qreal mmPerPixel();

private:
    static constexpr qsizetype kMaxWidths = 512;
    mutable QHash<QString, qreal> widths_;
    mutable std::vector<qreal> latin1Advances_; // made on first use
};

struct PageItem {
    enum class Kind : quint8 { Text, Line, Rect, Ellipse, RoundRect, Image };
    Kind kind = Kind::Text;
    // Text, shapes and images: the box. Lines: from the top-left to the
    // bottom-right corner (width or height may be zero or negative).
    QRectF rect;
    QString text;
    std::shared_ptr<const Style> style;
    // A text's advance (Style::textWidth), when the layout measured it.
    qreal textWidth = -1;
};

struct Page {
    int number = 0;
    QSizeF size; // mm
    std::vector<PageItem> items;

    QStringList texts() const;
    // The first text item that reads exactly `text`, or nullptr.
    const PageItem *find(const QString &text) const;
};

// The glyphs of the one-line texts drawn on the pages of one document, by
// font and resolution: pages repeat their captions, and shaping a text costs
// more than drawing it. It holds a thousand texts at most, starting afresh
// when full, so that a long listing's values do not pile up; texts that need
// a fallback font are not kept.
class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache &) = delete;
    GlyphCache &operator=(const GlyphCache &) = delete;

    // Draws the text's glyphs with their baseline starting at `origin`;
    // false, and nothing drawn, when the font lacks a character of it.
    bool draw(QPainter &painter, const QString &text, const QFont &font, QPointF origin);

private:
    struct Glyphs;
    std::unique_ptr<Glyphs> glyphs_;
};

// Draws a page on a device whose origin is the paper's corner, at the
// device's own resolution (and under any scale already set on the painter);
// with a cache, texts drawn before are not shaped again.
void paintPage(QPainter &painter, const Page &page, GlyphCache *glyphs = nullptr);

// Receives pages as the engine finishes them.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page &&page) = 0;
};

class PageList : public PageSink {
public:
    void addPage(Page &&page) override { pages.push_back(std::move(page)); }
    std::vector<Page> pages;
};

} // namespace tavolin::report
