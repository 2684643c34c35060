#pragma once
// "Solicitação de Compras": one page per chosen requisition with the
// requisition, its material's taxes, its consumption over the last six months
// with their average, the stock figures, the three last purchases and the
// four last requisitions or undelivered orders of the material.

#include "framework/TF_Relatorio_Default.h"
#include "purchasing/consumption_history/ConsumptionHistoryData.h"

#include <vector>

class TF_Rel_Historico_Consumo_Compras : public TF_Relatorio_Default {
public:
    TF_Rel_Historico_Consumo_Compras();

    tavolin::purchasing::ConsumptionHistoryData dados;

    // The requisitions with these keys, in this order.
    void abre(const std::vector<qint64> &chaves);

    // What the detail band's boxes show (filled before each requisition prints).
    tavolin::report::Label *lblSolicitacao = nullptr;
    tavolin::report::Memo *reConsumo = nullptr;
    tavolin::report::Label *lblMediaConsumo = nullptr;
    tavolin::report::Label *lblEstoqueMinimo = nullptr;
    tavolin::report::Label *lblEstoque = nullptr;
    tavolin::report::Label *lblLeadTime = nullptr;

private:
    std::unique_ptr<tavolin::report::DataSource> compras_;
    std::unique_ptr<tavolin::report::DataSource> pedidos_;

    void montaSolicitacao();
    void montaConsumo();
    void montaCompras();
    void montaPedidos();
    void antesDaSolicitacao();
};
