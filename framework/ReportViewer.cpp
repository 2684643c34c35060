/*
 * Draws one page of a report at a time on a canvas inside a scroll area. Setting pages, changing
 * page, zoom or viewport size can lead to relayout, which works out scale_ and sizes the canvas;
 * painting then reads scale_, page_ and pageRect. Inside, page_ counts from zero, while pageNo and
 * the signals count from one.
 */
#include "framework/ReportViewer.h"

#include "platform/ui/guard.h"

#include <QPainter>
#include <QScrollBar>

using tavolin::report::Page;

class ReportViewer::Canvas : public QWidget {
public:
    explicit Canvas(ReportViewer *viewer) : QWidget(viewer), viewer_(viewer) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        tavolin::ui::guarded([&] {
            QPainter p(this);
            p.fillRect(rect(), Qt::darkGray);
            if (viewer_->pages_.empty())
                return;
            const QRect page = viewer_->pageRect();
            p.fillRect(page, Qt::white);
            p.translate(page.topLeft());
            p.scale(viewer_->scale_, viewer_->scale_);
            tavolin::report::paintPage(p, viewer_->pages_[size_t(viewer_->page_)]);
        });
    }

private:
    ReportViewer *viewer_;
};

ReportViewer::ReportViewer(QWidget *parent) : QScrollArea(parent), canvas_(new Canvas(this))
{
    setWidget(canvas_);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // A steady viewport width keeps the page-width zoom from flickering.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ReportViewer::setPages(std::vector<Page> pages)
{
    pages_ = std::move(pages);
    // Reset before relayout, which indexes pages_ by page_: index 7 kept from a longer report
    // would lie outside a three-page one.
    page_ = 0;
    relayout();
    emit pageChanged(pageNo());
    emit statusChanged(statusText());
}

void ReportViewer::gotoPage(int number)
{
    // With no pages the upper bound is still 1, so clamp gets a valid range and target is 0. In a
    // three-page report 9 becomes target 2.
    const int target = std::clamp(number, 1, std::max(1, pageCount())) - 1;
    if (target == page_)
        return;
    page_ = target;
    relayout();
    canvas_->update();
    emit pageChanged(pageNo());
    emit statusChanged(statusText());
}

QString ReportViewer::statusText() const
{
    if (pages_.empty())
        return tr("Nenhuma página");
    return tr("Página %1 de %2").arg(pageNo()).arg(pageCount());
}

void ReportViewer::setZoom(Zoom zoom, int percent)
{
    zoom_ = zoom;
    percent_ = percent;
    relayout();
}

QSizeF ReportViewer::pageSizeAt100() const
{
    const QSizeF mm = pages_.empty() ? QSizeF(210, 297) : pages_[size_t(page_)].size;
    // Page sizes are in millimetres, 25.4 to the inch: at 96 dpi a width of 210 gives about 794
    // pixels.
    return mm * (logicalDpiX() / 25.4);
}

QRect ReportViewer::pageRect() const
{
    const QSizeF size = pageSizeAt100() * scale_;
    return QRect(kDeadSpace, kDeadSpace, qRound(size.width()), qRound(size.height()));
}

void ReportViewer::relayout()
{
    const QSizeF page = pageSizeAt100();
    const QSizeF room = QSizeF(viewport()->size()) - QSizeF(2 * kDeadSpace, 2 * kDeadSpace);
    switch (zoom_) {
    case Zoom::PageWidth:
        scale_ = room.width() / page.width();
        break;
    case Zoom::WholePage:
        scale_ = std::min(room.width() / page.width(), room.height() / page.height());
        break;
    case Zoom::Percent:
        scale_ = percent_ / 100.0;
        break;
    }
    // A viewport narrower than the two margins makes room negative; the floor keeps the scale
    // positive.
    scale_ = std::max(scale_, 0.05);
    const QRect r = pageRect();
    canvas_->resize(r.width() + 2 * kDeadSpace, r.height() + 2 * kDeadSpace);
    canvas_->update();
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    tavolin::ui::guarded([&] {
        QScrollArea::resizeEvent(event);
        // A fixed percentage does not depend on the viewport, so only the fitting zooms are worked
        // out again.
        if (zoom_ != Zoom::Percent)
            relayout();
    });
}
