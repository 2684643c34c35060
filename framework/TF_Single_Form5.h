#pragma once
// Second-generation single-window screen: "&Sair", and Enter as Tab except
// in a memo, where Enter starts a new line.

#include "framework/TF_Global_Form5.h"

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
};
