#pragma once

#include <QDialog>

// The purchase-process list, "Compra de Suprimentos".
class TF_CotacaoCompra : public QDialog {
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);
};

extern TF_CotacaoCompra *F_CotacaoCompra;
