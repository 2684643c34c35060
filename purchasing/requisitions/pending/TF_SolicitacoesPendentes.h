#pragma once
// "Solicitações Pendentes": the other requisitions of a material still
// pending on a date, with what each still asks for, read only.
// PendingRequisitionsData reads them.

#include "framework/TF_Consult_Form5.h"
#include "purchasing/requisitions/pending/PendingRequisitionsData.h"

class QLabel;
class TDBGrid;

class TF_SolicitacoesPendentes : public TF_Consult_Form5 {
    // Before the members bound to its datasets.
    tavolin::purchasing::PendingRequisitionsData dados_;

public:
    explicit TF_SolicitacoesPendentes(QWidget *parent = nullptr);
    ~TF_SolicitacoesPendentes() override;

    // Company and warehouse 0 stand for any; the requisition being edited
    // is the one given by year and number.
    void atualiza_Grid(const tavolin::db::Value &p_codigo_material, const tavolin::db::Value &p_codigo_empresa,
                       const tavolin::db::Value &p_codigo_almoxarifado, const QDate &p_data_base,
                       const tavolin::db::Value &p_ano_solicitacao, const tavolin::db::Value &p_numero_solicitacao);
    // The footer's sum of "Quantidade".
    double total() const;

private:
    tavolin::db::Query &Q_SolicitacoesPendentes;
    TDBGrid *cxGrid1;
    QLabel *lblTotal;
};
