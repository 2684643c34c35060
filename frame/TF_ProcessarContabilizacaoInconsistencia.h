#pragma once
// The accounting inconsistencies the online-accounting check recorded for
// this session, with their printed list.

#include "framework/TF_Single_Form5.h"

#include <memory>

class QLabel;
class QTableView;

namespace tavolin::db {
class DatasetModel;
class Query;
} // namespace tavolin::db

namespace tavolin::report {
class DataSource;
class Report;
} // namespace tavolin::report

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    std::unique_ptr<tavolin::db::Query> Q_Inconsistencia;
    QTableView *cxGrid1;
    QLabel *Total;
    QToolButton *B_Imprime;
    // One line per inconsistency, its description in full.
    std::unique_ptr<tavolin::report::Report> Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();

private:
    tavolin::db::DatasetModel *DS_Inconsistencia;
    std::unique_ptr<tavolin::report::DataSource> relatorioDados_;

    void Q_InconsistenciaAfterOpen();
    void montaRelatorio();
};
