#pragma once
// "Enviar Orden(s) de Compra": the approved orders of a purchase process, one
// row per order and supplier with the way it goes out. "&Enviar" e-mails the
// ticked orders that do not go printed (as "ORDEM_COMPRA.PDF" with the
// requisitions' attachments, through the e-mail queue) and previews the
// printed ones; each order is marked as sent.

#include "framework/TF_Single_Form.h"
#include "purchasing/order_sending/OrderSendingData.h"

class QComboBox;
class TDBGrid;

namespace tavolin::ui {
class Translation;
}

class TF_CotacaoCompraEnviarOrdemCompra : public TF_Single_Form {
public:
    explicit TF_CotacaoCompraEnviarOrdemCompra(QWidget *parent = nullptr);

    // The process's orders, senders and attachments.
    void abre(const ProcessoCompra &processo);
    tavolin::purchasing::OrderSendingData &dados() { return dados_; }

    void b_EnviarClick();
    void b_SelecionarTodosClick();

private:
    QToolButton *b_Enviar;
    QToolButton *b_SelecionarTodos;
    QAction *Enviar1;
    QAction *SelecionarTodos1;
    QComboBox *cmbRemetente;
    TDBGrid *cxGrid1;
    tavolin::ui::Translation *siLang_F_CotacaoCompraEnviarOrdemCompra;
    tavolin::purchasing::OrderSendingData dados_;

    void montaTela();
    void traduz();
    void mostraColunas();
    void informaEnvio();
};
