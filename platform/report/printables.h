#pragma once
// What a band holds. Positions and sizes are millimetres relative to the band;
// a band's hook may change any of it (or hide it) before each printing.

#include "platform/report/page.h"

#include <QByteArray>
#include <QDateTime>
#include <QLineF>

#include <functional>
#include <memory>
#include <vector>

namespace tavolin::report {

class DataSource;

// The longest start of `text` that fits `width` mm: a single-line printable
// never prints beyond its box.
QString fitted(const QString &text, const QFontMetricsF &metrics, qreal width);
// Greedy word wrap into lines of at most `width` mm; a word wider than the
// line is broken where it must be.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, qreal width);

// What a printable needs to know while it is put on a page.
struct PlaceContext {
    const DataSource *source = nullptr; // the rows of the band being printed
    int pageNumber = 0;
    QDateTime printedAt;
    QPointF origin; // the band's top-left corner on the page, mm
};

class Printable {
public:
    virtual ~Printable() = default;

    QString name;
    QRectF rect;
    bool visible = true;
    Style style{defaultFont()};

    // How far the printable wants to reach below its designed bottom.
    virtual qreal growth(const PlaceContext &) const { return 0; }
    virtual void place(const PlaceContext &ctx, std::vector<PageItem> &out) const = 0;

    static QFont defaultFont(qreal pointSize = 8, bool bold = false);

protected:
    std::shared_ptr<const Style> sharedStyle() const;
    QRectF onPage(const PlaceContext &ctx, const QRectF &r) const { return r.translated(ctx.origin); }

private:
    mutable std::shared_ptr<const Style> shared_;
};

// One line of text, cut to the printable's width.
class TextPrintable : public Printable {
public:
    void place(const PlaceContext &ctx, std::vector<PageItem> &out) const override;

protected:
    virtual QString text(const PlaceContext &ctx) const = 0;
};

class Label : public TextPrintable {
public:
    QString caption;

protected:
    QString text(const PlaceContext &) const override { return caption; }
};

// A field of the band's rows, or of `source` when set.
class FieldText : public TextPrintable {
public:
    QString field;
    const DataSource *source = nullptr;

protected:
    QString text(const PlaceContext &ctx) const override;
};

class PageNumber : public TextPrintable {
public:
    QString format = QStringLiteral("%1");

protected:
    QString text(const PlaceContext &ctx) const override;
};

// The moment the report began, the same on every page.
class DateTimeText : public TextPrintable {
public:
    QString format; // Qt date-time format; empty: the module's date and time

protected:
    QString text(const PlaceContext &ctx) const override;
};

// Wrapped text that stretches its band; its text, or a field when set.
class Memo : public Printable {
public:
    QString text;
    QString field;
    const DataSource *source = nullptr;

    qreal growth(const PlaceContext &ctx) const override;
    void place(const PlaceContext &ctx, std::vector<PageItem> &out) const override;
    QStringList lines(const PlaceContext &ctx) const;

private:
    QString content(const PlaceContext &ctx) const;
    qreal lineHeight() const;
};

class Image : public Printable {
public:
    enum class Fit { Stretch, KeepAspect, Natural };
    QByteArray bytes;
    Fit fit = Fit::Stretch;

    void place(const PlaceContext &ctx, std::vector<PageItem> &out) const override;

private:
    mutable QByteArray decodedFrom_;
    mutable std::shared_ptr<const Style> imageStyle_;
};

class Line : public Printable {
public:
    QLineF line; // mm within the band; `rect` is not used
    void place(const PlaceContext &ctx, std::vector<PageItem> &out) const override;
};

class Shape : public Printable {
public:
    enum class Kind { Rectangle, Ellipse, RoundRect };
    Kind kind = Kind::Rectangle;
    void place(const PlaceContext &ctx, std::vector<PageItem> &out) const override;
};

// Bars from the caller's widths (mm), bar first, then space, alternating.
class Barcode : public Printable {
public:
    std::vector<qreal> widths;
    void place(const PlaceContext &ctx, std::vector<PageItem> &out) const override;
};

class Band {
public:
    qreal height = 0; // mm
    bool visible = true;
    QColor background = Qt::transparent;
    // Called before every printing of the band: it may hide the band, change
    // its height or change its printables.
    std::function<void(Band &)> beforePrint;
    std::function<void()> afterPrint;

    template <class T> T &add(const QRectF &rect, const QString &name = {})
    {
        auto p = std::make_unique<T>();
        p->rect = rect;
        p->name = name;
        T &ref = *p;
        items_.push_back(std::move(p));
        return ref;
    }
    Label &addLabel(const QRectF &rect, const QString &caption, const QString &name = {});
    FieldText &addField(const QRectF &rect, const QString &field, const QString &name = {});
    void remove(const Printable *p);

    template <class T = Printable> T *find(const QString &name) const
    {
        for (const auto &p : items_)
            if (p->name == name)
                return dynamic_cast<T *>(p.get());
        return nullptr;
    }
    const std::vector<std::unique_ptr<Printable>> &items() const { return items_; }

    bool used() const { return height > 0 || !items_.empty(); }

private:
    std::vector<std::unique_ptr<Printable>> items_;
};

} // namespace tavolin::report
