#pragma once
// Shows the pages of a laid-out report one at a time, on a grey field with
// dead space around the page, at a chosen zoom.

#include "platform/report/page.h"

#include <QScrollArea>

class ReportViewer : public QScrollArea {
    Q_OBJECT

public:
    enum class Zoom { PageWidth, WholePage, Percent };
    static constexpr int kDeadSpace = 30;

    explicit ReportViewer(QWidget *parent = nullptr);

    void setPages(std::vector<tavolin::report::Page> pages);
    const std::vector<tavolin::report::Page> &pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    int pageNo() const { return page_ + 1; }
    void gotoPage(int number); // 1-based, kept within the report
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(pageNo() - 1); }
    void nextPage() { gotoPage(pageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoom(Zoom zoom, int percent = 100);
    QRect pageRect() const; // where the page stands inside the scrolled canvas
    QString statusText() const;

signals:
    void pageChanged(int number);
    void statusChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;
    QSizeF pageSizeAt100() const;
    void relayout();

    std::vector<tavolin::report::Page> pages_;
    Canvas *canvas_;
    int page_ = 0;
    Zoom zoom_ = Zoom::PageWidth;
    int percent_ = 100;
    qreal scale_ = 1; // shown size against the page at 100 %
};
