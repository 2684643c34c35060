#pragma once
// The framework's screen preview of a report: paging, zoom and printing.
// Callers create it, call Execute with their report and release it.

#include "platform/report/report.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QToolButton;
class ReportViewer;
class TNumEdit;

class TF_Preview : public QDialog {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Shows the report's pages, modally; the caller keeps the report.
    void Execute(tavolin::report::Report &report);
    // What Execute does before the modal run.
    void setReport(tavolin::report::Report &report);
    // Entries of the zoom list: "Largura da Página", "Página Inteira".
    static constexpr int kLarguraDaPagina = 0;
    static constexpr int kPaginaInteira = 1;
    // Opens at this entry of the zoom list instead of "Largura da Página".
    void setStartZoom(int index);
    // Opens at this percentage. One the list does not hold becomes an entry
    // of this window's list, in its place among the percentages.
    void setStartPercent(int percent);

    ReportViewer *ppViewer1 = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    QComboBox *AdrockComboBox1 = nullptr;
    QLabel *L_Status = nullptr;
    QToolButton *B_Sair = nullptr;
    QToolButton *B_Imprime = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildToolBar();
    QWidget *buildPaging();
    QWidget *buildZoom();
    void buildMenu();
    void print();
    void zoomChosen(int index);
    void applyZoom(int index);
    void gotoTypedPage();
    bool pageKey(int key, Qt::KeyboardModifiers modifiers);

    tavolin::report::Report *report_ = nullptr;
    int startZoom_ = kLarguraDaPagina;
};
