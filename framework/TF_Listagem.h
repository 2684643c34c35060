#pragma once
// A plain listing of what a grid shows, built at run time from its visible
// columns; the first generation's, with the columns' own alignments.

#include "framework/TF_Relatorio_Default.h"

class QTableView;

class TF_Listagem : public TF_Relatorio_Default {
public:
    void CriaRelatorio(const QTableView *Grid);
};
