#pragma once

#include <QDialog>

// Global search dialog; created at start-up and kept until the library exits.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
};
