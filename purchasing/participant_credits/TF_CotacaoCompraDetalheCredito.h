#pragma once
// "Detalhes Créditos": the pending credits of one quotation participant's
// supplier, each shown read-only in the credit editor on "&Detalhes".

#include "ParticipantCreditsData.h"
#include "framework/TF_Single_Form.h"

class TDBGrid;

class TF_CotacaoCompraDetalheCredito : public TF_Single_Form {
    // Before the members bound to its datasets.
    tavolin::purchasing::ParticipantCreditsData dados_;

public:
    explicit TF_CotacaoCompraDetalheCredito(QWidget *parent = nullptr);

    // The caller opens the supplier's credits before showing the form.
    tavolin::purchasing::ParticipantCreditsData &dados() { return dados_; }

    // The current credit in the credit editor, where nothing can be changed.
    void b_detalhesClick();

private:
    tavolin::db::Query &Q_Credito;
    TDBGrid *DBGrid1;
    QToolButton *b_detalhes;
};

extern TF_CotacaoCompraDetalheCredito *F_CotacaoCompraDetalheCredito;

// The quotation map's "Existem Créditos...": the supplier's pending credits,
// shown modally over the map and released afterwards.
void MostraCreditosFornecedor(QWidget *mapa, const tavolin::db::Value &codigoFornecedor);
