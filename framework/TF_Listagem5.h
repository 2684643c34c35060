#pragma once
// The second generation's listing of a grid: numbers right-aligned, every
// other field left-aligned; printed even when the grid has no rows.

#include "framework/TF_Relatorio_Default5.h"

#include <memory>

class QTableView;

namespace tavolin::report {
class ModelDataSource;
}

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    void CriaRelatorio(const QTableView *Grid);

private:
    std::unique_ptr<tavolin::report::ModelDataSource> source_;
};
