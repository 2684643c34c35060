#pragma once
// "Legenda": what the colours of the requisition list mean.

#include "framework/TF_Single_Form.h"

class TF_Solicitacao_Compra2_Novo_Legenda : public TF_Single_Form {
public:
    explicit TF_Solicitacao_Compra2_Novo_Legenda(QWidget *parent = nullptr);
};
