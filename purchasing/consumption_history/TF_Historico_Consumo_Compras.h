#pragma once
// "Consulta e Impressão de Solicitações de Compra": chooses requisitions by
// period, material, requisition range and company, and previews or prints
// the consumption history of those selected.

#include "framework/TF_Print_Form.h"
#include "purchasing/consumption_history/ConsumptionHistoryData.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDBGrid;

class TF_Historico_Consumo_Compras : public TF_Print_Form {
public:
    explicit TF_Historico_Consumo_Compras(QWidget *parent = nullptr);
    ~TF_Historico_Consumo_Compras() override;

    void SpeedButton2Click();
    void Button1Click();
    void b_materialClick();
    void b_EmpresaClick();
    void Edit1Exit();
    void Edit2Exit();
    // Previews, or prints after the printer dialog, the selected requisitions.
    void Imprime_Relatorio(bool imprimir);
    // One requisition's material over a period: the requisitions of the
    // period up to that requisition are listed, all selected and previewed.
    // False, with nothing shown, when the period has none.
    bool MostraUltimasCompras(const QString &codigoMaterial, const QString &codigoEmpresa, const QDate &inicio,
                              const QDate &fim, int anoSolicitacao, int numeroSolicitacao);

protected:
    void B_VisualizaClick() override { Imprime_Relatorio(false); }
    void B_ImprimeClick() override { Imprime_Relatorio(true); }

private:
    tavolin::purchasing::ConsumptionHistoryData dados;
    tavolin::db::Query *Q_Solicitacao;

    QLineEdit *DateEdit1, *DateEdit2;
    QLineEdit *Edit1;
    QToolButton *b_material;
    QLabel *Label4;
    QSpinBox *Edit_Ano_Sol_Inicial, *Edit_Numero_Sol_Inicial, *Edit_Ano_Sol_Final, *Edit_Numero_Sol_Final;
    QLineEdit *Edit2;
    QToolButton *b_Empresa;
    QLabel *Label8;
    QToolButton *SpeedButton2;
    QPushButton *Button1;
    TDBGrid *DBGrid1;

    QWidget *criaFiltro();
    void depoisDeAbrir();
};
