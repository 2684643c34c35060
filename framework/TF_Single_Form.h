#pragma once
// First-generation single-window screen: "&Sair", and Enter as Tab (also out
// of a memo).

#include "framework/TF_Global_Form.h"

class TF_Single_Form : public TF_Global_Form {
public:
    explicit TF_Single_Form(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;
};
