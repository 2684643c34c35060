#pragma once
// The quotation map of one process: the record editor of the process list.
// For now it shows and saves the process's own data. The form holds the
// widgets, texts and wiring; QuotationMapData reads and writes.

#include "QuotationMapData.h"
#include "framework/TF_DetailGrid2.h"

class QLabel;
class TDBEdit;

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2 {
public:
    explicit TF_CotacaoCompraDetalhe(QWidget *parent = nullptr);

    QLabel *lbProcesso;
    TDBEdit *edDescricao;

    QuotationMapData &dados() { return dados_; }

    void FormShow() override;

private:
    QuotationMapData dados_;
};

extern TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe;
