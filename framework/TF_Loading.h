#pragma once
// Please-wait overlay: a message over a dimmed form while a long task runs.
// Callers create one without owner, show it with ExecutaLoading, and hide or
// release it when the work is done.

#include <QColor>
#include <QDialog>

class QLabel;

class TF_Loading : public QDialog {
public:
    TF_Loading();

    QLabel *pnlMsg;
    QWidget *imgLoading;

    // Covers AOwner exactly; ATransparencia is the alpha value (0-255).
    void ExecutaLoading(QWidget *AOwner, const QString &AMensagem, int ATransparencia, const QColor &ACorFundo);
};
