#pragma once
// Root of the second-generation screens: the first generation's toolbar
// frame with a white strip under the buttons.

#include "framework/TF_Global_Form.h"

class TF_Global_Form5 : public TF_Global_Form {
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QWidget *Panel_Separator_1;
};
