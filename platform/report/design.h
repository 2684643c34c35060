#pragma once
// Shorthands for documents laid out in code: fields and memos named after
// the field they show, in the engine's font at a size, and frames and rules.

#include "platform/report/printables.h"

namespace tavolin::report::design {

inline QFont font(qreal points, bool bold = false)
{
    return Printable::defaultFont(points, bold);
}

inline FieldText &field(Band &band, const QRectF &rect, const char *name, qreal points = 8,
                        Qt::Alignment alignment = Qt::AlignLeft)
{
    FieldText &f = band.addField(rect, QLatin1String(name), QLatin1String(name));
    f.style.font = font(points);
    f.style.alignment = alignment | Qt::AlignTop;
    return f;
}

inline Memo &memo(Band &band, const QRectF &rect, const char *name, qreal points = 8,
                  Qt::Alignment alignment = Qt::AlignLeft)
{
    Memo &m = band.add<Memo>(rect, QLatin1String(name));
    m.field = QLatin1String(name);
    m.style.font = font(points);
    m.style.alignment = alignment | Qt::AlignTop;
    return m;
}

inline void frame(Band &band, const QRectF &rect)
{
    band.add<Shape>(rect);
}

inline void rule(Band &band, qreal x1, qreal y1, qreal x2, qreal y2)
{
    band.add<Line>({}).line = QLineF(x1, y1, x2, y2);
}

} // namespace tavolin::report::design
