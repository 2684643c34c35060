#include "platform/report/printables.h"

#include "platform/format/format_settings.h"
#include "platform/report/data_source.h"

#include <algorithm>

namespace tavolin::report {

namespace {

qreal toMm(qreal px)
{
    return px * Style::mmPerPixel();
}

QString sourceText(const PlaceContext &ctx, const DataSource *own, const QString &field)
{
    const DataSource *src = own ? own : ctx.source;
    return src ? src->text(field) : QString();
}

} // namespace

QString fitted(const QString &text, const QFontMetricsF &fm, qreal width)
{
    if (toMm(fm.horizontalAdvance(text)) <= width)
        return text;
    int lo = 0, hi = text.size();
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (toMm(fm.horizontalAdvance(text.left(mid))) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

QStringList wrapped(const QString &text, const QFontMetricsF &fm, qreal width)
{
    QStringList out;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (toMm(fm.horizontalAdvance(candidate)) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line = word;
            while (line.size() > 1 && toMm(fm.horizontalAdvance(line)) > width) {
                QString head = fitted(line, fm, width);
                if (head.isEmpty())
                    head = line.left(1);
                out << head;
                line = line.mid(head.size());
            }
        }
        out << line;
    }
    return out;
}

QFont Printable::defaultFont(qreal pointSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

std::shared_ptr<const Style> Printable::sharedStyle() const
{
    if (!shared_ || !shared_->sameLook(style)) {
        auto s = std::make_shared<Style>(style.font);
        s->color = style.color;
        s->fill = style.fill;
        s->alignment = style.alignment;
        s->penWidth = style.penWidth;
        s->penStyle = style.penStyle;
        s->image = style.image;
        shared_ = std::move(s);
    }
    return shared_;
}

void TextPrintable::place(const PlaceContext &ctx, std::vector<PageItem> &out) const
{
    auto s = sharedStyle();
    QString shown = text(ctx);
    // A left-aligned text needs its width only to know whether it fits.
    if (!(s->alignment & (Qt::AlignHCenter | Qt::AlignRight)) &&
        s->surelyFits(shown, rect.width() / Style::mmPerPixel())) {
        out.push_back({PageItem::Kind::Text, onPage(ctx, rect), std::move(shown), s});
        return;
    }
    qreal width = s->textWidth(shown);
    if (toMm(width) > rect.width()) {
        shown = fitted(shown, s->metrics, rect.width());
        width = s->textWidth(shown);
    }
    out.push_back({PageItem::Kind::Text, onPage(ctx, rect), std::move(shown), s, width});
}

QString FieldText::text(const PlaceContext &ctx) const
{
    return sourceText(ctx, source, field);
}

QString PageNumber::text(const PlaceContext &ctx) const
{
    return format.arg(ctx.pageNumber);
}

QString DateTimeText::text(const PlaceContext &ctx) const
{
    if (format.isEmpty())
        return FormatSettings::current().dateTime(ctx.printedAt);
    return ctx.printedAt.toString(format);
}

QString Memo::content(const PlaceContext &ctx) const
{
    return field.isEmpty() ? text : sourceText(ctx, source, field);
}

qreal Memo::lineHeight() const
{
    return toMm(sharedStyle()->metrics.lineSpacing());
}

QStringList Memo::lines(const PlaceContext &ctx) const
{
    QString t = content(ctx);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (t.isEmpty())
        return {};
    return wrapped(t, sharedStyle()->metrics, rect.width());
}

qreal Memo::growth(const PlaceContext &ctx) const
{
    return std::max<qreal>(0, lines(ctx).size() * lineHeight() - rect.height());
}

void Memo::place(const PlaceContext &ctx, std::vector<PageItem> &out) const
{
    auto s = sharedStyle();
    const qreal h = lineHeight();
    qreal y = rect.top();
    for (const QString &line : lines(ctx)) {
        out.push_back({PageItem::Kind::Text, onPage(ctx, QRectF(rect.left(), y, rect.width(), h)), line, s});
        y += h;
    }
}

void Image::place(const PlaceContext &ctx, std::vector<PageItem> &out) const
{
    if (bytes != decodedFrom_) {
        decodedFrom_ = bytes;
        auto s = std::make_shared<Style>(style.font);
        s->image = QImage::fromData(bytes);
        imageStyle_ = std::move(s);
    }
    if (!imageStyle_ || imageStyle_->image.isNull())
        return;
    const QImage &decoded = imageStyle_->image;
    QRectF r = rect;
    if (fit == Fit::Natural) {
        QSizeF natural(decoded.width() * 1000.0 / decoded.dotsPerMeterX(),
                       decoded.height() * 1000.0 / decoded.dotsPerMeterY());
        r.setSize(natural.boundedTo(rect.size()));
    } else if (fit == Fit::KeepAspect) {
        QSizeF s = QSizeF(decoded.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        r = QRectF(rect.center() - QPointF(s.width() / 2, s.height() / 2), s);
    }
    out.push_back({PageItem::Kind::Image, onPage(ctx, r), {}, imageStyle_});
}

void Line::place(const PlaceContext &ctx, std::vector<PageItem> &out) const
{
    QRectF r(line.p1(), line.p2());
    out.push_back({PageItem::Kind::Line, onPage(ctx, r), {}, sharedStyle()});
}

void Shape::place(const PlaceContext &ctx, std::vector<PageItem> &out) const
{
    static constexpr PageItem::Kind kinds[] = {PageItem::Kind::Rect, PageItem::Kind::Ellipse,
                                               PageItem::Kind::RoundRect};
    out.push_back({kinds[int(kind)], onPage(ctx, rect), {}, sharedStyle()});
}

void Barcode::place(const PlaceContext &ctx, std::vector<PageItem> &out) const
{
    Style bar(style.font);
    bar.fill = style.color;
    bar.penWidth = 0;
    auto shared = std::make_shared<const Style>(bar);
    qreal x = rect.left();
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i % 2 == 0)
            out.push_back(
                {PageItem::Kind::Rect, onPage(ctx, QRectF(x, rect.top(), widths[i], rect.height())), {}, shared});
        x += widths[i];
    }
}

Label &Band::addLabel(const QRectF &rect, const QString &caption, const QString &name)
{
    auto &l = add<Label>(rect, name);
    l.caption = caption;
    return l;
}

FieldText &Band::addField(const QRectF &rect, const QString &field, const QString &name)
{
    auto &f = add<FieldText>(rect, name);
    f.field = field;
    return f;
}

void Band::remove(const Printable *p)
{
    std::erase_if(items_, [p](const auto &item) { return item.get() == p; });
}

} // namespace tavolin::report
