#pragma once
// The base of the grid listings: A4 portrait, 10 mm margins, a page header
// with the company logo, the title and a line, and a page footer with the
// product caption, the printing date and time and the page number.

#include "platform/report/data_source.h"
#include "platform/report/report.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QWidget;

class TF_Relatorio_Default {
public:
    TF_Relatorio_Default();
    virtual ~TF_Relatorio_Default();
    TF_Relatorio_Default(const TF_Relatorio_Default &) = delete;
    TF_Relatorio_Default &operator=(const TF_Relatorio_Default &) = delete;

    // The report, named after the title label's caption as it stands: the
    // title of the PDF file and of the print job is the listing's caption.
    tavolin::report::Report &report();
    // The rows of the detail band, kept as long as the report.
    void setSource(std::unique_ptr<tavolin::report::DataSource> source);

    // Where the company logo comes from (the current company's, unless set);
    // read once per report, a failure leaves the header without a logo.
    void setLogoSource(std::function<QByteArray()> source) { logoSource_ = std::move(source); }

    // Turns the page to landscape; what sits at the right of the footer moves
    // along, by the width the landscape page gains.
    void turnLandscape();

    // Shows the report in the framework's preview, modally, zoomed to its
    // whole page unless a zoom percentage was set.
    void preview(QWidget *parent = nullptr);
    void setPreviewZoom(int percent) { previewZoom_ = percent; }

    tavolin::report::Image *QRImage1 = nullptr;
    tavolin::report::Label *QRLabel1 = nullptr; // title
    tavolin::report::Line *headerLine = nullptr;
    tavolin::report::Line *footerLine = nullptr;
    tavolin::report::Label *QRLabel4 = nullptr; // product caption
    tavolin::report::Label *QRLabel5 = nullptr; // "Emissão:"
    tavolin::report::DateTimeText *QRSysData1 = nullptr;
    tavolin::report::Label *QRLabel6 = nullptr; // "Página:"
    tavolin::report::PageNumber *QRSysData2 = nullptr;

private:
    void buildHeader();
    void buildFooter();
    void loadLogo();

    tavolin::report::Report report_;
    std::unique_ptr<tavolin::report::DataSource> source_;
    std::function<QByteArray()> logoSource_;
    bool logoLoaded_ = false;
    int previewZoom_ = 0; // 0: the whole page
};
