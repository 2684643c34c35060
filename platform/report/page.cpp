#include "platform/report/page.h"

#include <QPainter>
#include <QPen>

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

void paintItem(QPainter &p, const PageItem &item, qreal k)
{
    const Style &s = *item.style;
    const QRectF r = scaled(item.rect, k);
    switch (item.kind) {
    case PageItem::Kind::Text:
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(r, int(s.alignment) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
        break;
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

void paintPage(QPainter &painter, const Page &page)
{
    const qreal pxPerMm = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto &item : page.items)
        paintItem(painter, item, pxPerMm);
    painter.restore();
}

} // namespace tavolin::report
