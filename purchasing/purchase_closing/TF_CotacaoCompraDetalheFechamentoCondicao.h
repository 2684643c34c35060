#pragma once
// "Condição de Pagamento": the due date and value of one instalment of the
// closing form's order; the payment form's description is shown only. A
// changed due date must stay within the company's tolerance of the expected
// date and is moved to the next valid due date.

#include "framework/TF_DetailGrid5.h"

#include <QDate>

class TDBEdit;
class TF_CotacaoCompraDetalheFechamento;

class TF_CotacaoCompraDetalheFechamentoCondicao : public TF_DetailGrid5 {
public:
    explicit TF_CotacaoCompraDetalheFechamentoCondicao(TF_CotacaoCompraDetalheFechamento &fechamento);
    ~TF_CotacaoCompraDetalheFechamentoCondicao() override;

    TDBEdit *DBEdit1; // Vencimento
    TDBEdit *DBEdit2; // Valor Parcela
    TDBEdit *DBEdit3; // Descrição
    // The instalment's due date when the editor opened.
    QDate vDataOld;

    void FormShow() override;
};

extern TF_CotacaoCompraDetalheFechamentoCondicao *F_CotacaoCompraDetalheFechamentoCondicao;
