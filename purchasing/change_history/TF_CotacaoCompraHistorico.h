#pragma once
// "Histórico de Alterações Efetuadas": the recorded changes of the process
// chosen in the list, newest first, read-only. The list creates it, opens it
// for its current process and shows it modally.

#include "framework/TF_Single_Form5.h"
#include "purchasing/change_history/ChangeHistoryData.h"

class TDBGrid;

namespace tavolin::ui {
class Translation;
}

class TF_CotacaoCompraHistorico : public TF_Single_Form5 {
public:
    explicit TF_CotacaoCompraHistorico(QWidget *parent = nullptr);
    ~TF_CotacaoCompraHistorico() override;

    tavolin::purchasing::ChangeHistoryData &dados() { return dados_; }
    void abre(const tavolin::db::Value &idCotacaoCompra);

private:
    TDBGrid *DBGrid1;
    tavolin::ui::Translation *siLang_F_CotacaoCompraHistorico;
    tavolin::purchasing::ChangeHistoryData dados_;

    void traduz();
    void mostraColunas();
};

// The history being shown, while it is.
extern TF_CotacaoCompraHistorico *F_CotacaoCompraHistorico;
