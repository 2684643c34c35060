#pragma once
// A plain listing of what a grid shows, built at run time from its visible
// columns; the first generation's, with the columns' own alignments.

#include "framework/TF_Relatorio_Default.h"

#include <memory>

class QTableView;

namespace tavolin::report {
class ModelDataSource;
}

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    ~TF_Listagem() override;

    void CriaRelatorio(const QTableView *Grid);

private:
    std::unique_ptr<tavolin::report::ModelDataSource> source_;
};
