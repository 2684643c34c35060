#pragma once
// "Condição de Pagamento": the due date and value of one instalment of the
// closing form's order; the payment form's description is shown only. A
// changed due date must stay within the company's tolerance of the expected
// date and is moved to the next valid due date.

#include "framework/TF_DetailGrid5.h"

class TDBEdit;
class TF_CotacaoCompraDetalheFechamento;

namespace tavolin::purchasing {
class PurchaseClosingData;
}

class TF_CotacaoCompraDetalheFechamentoCondicao : public TF_DetailGrid5 {
public:
    explicit TF_CotacaoCompraDetalheFechamentoCondicao(TF_CotacaoCompraDetalheFechamento &fechamento);
    ~TF_CotacaoCompraDetalheFechamentoCondicao() override;

    void FormShow() override;

private:
    tavolin::purchasing::PurchaseClosingData &dados_;
    TDBEdit *DBEdit1; // Vencimento
    TDBEdit *DBEdit2; // Valor Parcela
    TDBEdit *DBEdit3; // Descrição
};
