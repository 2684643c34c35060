#pragma once
// Consultation screen: locate, details, print and chart buttons, and the
// title-click sort of its grids.

#include "framework/TF_Single_Form5.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;

    // Descendants call it first: an editor being typed into hands its value
    // over before the search.
    virtual void B_LocalizaClick();
};
