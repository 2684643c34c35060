#pragma once
// "Materiais Aplicação Direta": registers a new direct-application material
// from the requisition editor and hands its code back (materialCriado).
// DirectMaterialData reads and writes.

#include "framework/TF_Single_Form.h"
#include "purchasing/requisitions/material/DirectMaterialData.h"

class QComboBox;
class QLabel;
class TDBEdit;

class TF_Material_Aplicacao_Novo : public TF_Single_Form {
public:
    explicit TF_Material_Aplicacao_Novo(QWidget *parent = nullptr);

    tavolin::purchasing::DirectMaterialData &dados() { return dados_; }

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

    tavolin::purchasing::DirectMaterialData dados_;
    int current_material_ = 0;

    void descartaNovo();
};
