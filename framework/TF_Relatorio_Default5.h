#pragma once
// The second generation's base listing report: it prints even without rows.

#include "framework/TF_Relatorio_Default.h"

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    TF_Relatorio_Default5();
};
