#pragma once
// The second generation's listing of a grid: numbers right-aligned, every
// other field left-aligned; printed even when the grid has no rows.

#include "framework/TF_Relatorio_Default5.h"

class QTableView;

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    void CriaRelatorio(const QTableView *Grid);
};
