#pragma once
// "Detalhes" of the map's current material: its ten latest purchases, its
// stock per warehouse, and the participants whose quantity was adjusted,
// where the buyer edits the justification of an adjusted quantity.

#include "LastPurchasesData.h"
#include "framework/TF_Single_Form.h"

#include <functional>

class QLabel;
class QTabWidget;
class TDBGrid;

class TF_CotacaoCompraUltimasCompras : public TF_Single_Form {
public:
    // Edits the justification of the participant (its header row) for the
    // map's current material, starting from the text stored.
    using EditaJustificativa = std::function<void(tavolin::db::Query &fornecedor, const QString &justificativa)>;

    // materiais: the map's materials, on the material to show.
    TF_CotacaoCompraUltimasCompras(tavolin::db::Query &materiais, const tavolin::db::Value &anoProcesso,
                                   const tavolin::db::Value &numeroProcesso, EditaJustificativa editaJustificativa,
                                   QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    tavolin::db::Query &materiais_;
    tavolin::db::Value anoProcesso_;
    tavolin::db::Value numeroProcesso_;
    EditaJustificativa editaJustificativa_;

    tavolin::purchasing::LastPurchasesData dados;

    // Found by their object names.
    QLabel *DBTextMaterial;
    QLabel *DBTextNome;
    QLabel *lbnTextQtde;
    QTabWidget *PageControl1;
    TDBGrid *DBGridUltimasCompras;
    TDBGrid *DBGridEstoque;
    TDBGrid *DBGridQtdeAjustada;
    QToolButton *btnAlterar;

    void btnAlterarClick();
    QWidget *criaCabecalho();
    QWidget *criaQtdeAjustada();
};
