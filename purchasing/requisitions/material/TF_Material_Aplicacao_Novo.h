#pragma once
// "Materiais Aplicação Direta": registers a new direct-application material
// from the requisition editor and hands its code back.

#include "framework/TF_Single_Form.h"

class QComboBox;
class QLabel;
class TDBEdit;

namespace tavolin::purchasing {
class RequisitionEditorData;
}

class TF_Material_Aplicacao_Novo : public TF_Single_Form {
public:
    TF_Material_Aplicacao_Novo(tavolin::purchasing::RequisitionEditorData &dados, QWidget *parent = nullptr);

    TDBEdit *DBEdit1;
    TDBEdit *DBEdit11;
    QComboBox *DBLookupComboBox1;
    TDBEdit *DBEdit2;
    QLabel *Label5;
    TDBEdit *DBEdit3;
    QLabel *Label6;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton1;

    // The code of the material registered by "&Ok", 0 when none.
    int materialCriado() const { return current_material_; }

    void B_SairClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void DBEdit2Exit();
    void DBEdit3Exit();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    tavolin::purchasing::RequisitionEditorData &dados_;
    int current_material_ = 0;

    void descartaNovo();
};
