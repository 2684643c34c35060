#pragma once

#include <QDialog>

// Global search dialog; created at start-up and kept until the library exits.
class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
};
