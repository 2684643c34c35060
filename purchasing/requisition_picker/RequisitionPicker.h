#pragma once
// "Adiciona Solicitação na Cotação de Compra": the buyer picks approved
// requisitions that belong to no process, by company, family and group or
// through a filter, and adds them to the process on the map: each is tied
// to the process, its material becomes (or adds to) an item of every
// participant, and suppliers holding a contract for the material join as
// participants while the quotation keeps at most 5 columns. Priority
// requisitions are drawn in red.

#include "purchasing/quotation_common/Participants.h"
#include "RequisitionPickerData.h"
#include "framework/TFilter.h"

#include <functional>

class QComboBox;
class QGroupBox;
class TDBGrid;
class TF_Loading;

namespace quotation_map {

// What the picker needs of the quotation map it adds to.
struct MapaDaSolicitacao {
    QWidget *mapa = nullptr;       // the overlay covers it
    TF_Loading *loading = nullptr; // the map's overlay
    tavolin::purchasing::ProcessoMapa processo; // its company is the one chosen in the process list
    bool usaNormativaBrc = false;
    // BRC-tracked materials of the quotation, -1: not counted.
    std::function<int()> itensRastreados;
    std::function<int()> totalFornecedores;
    // The BRC homologation of participant column n (0: none in force).
    std::function<int(int n)> homologacao;
    // Adds a supplier as a participant, for the material.
    std::function<void(const tavolin::db::Value &codigoMaterial, int codigoFornecedor)> insereFornecedor;
    // The material's row after contract suppliers joined: its totals worked
    // out again and written for every participant.
    std::function<void(const tavolin::db::Value &codigoMaterial)> recalculaMaterial;
    // After the requisitions were added: the materials and participants read
    // again, each participant's total recomputed and saved.
    std::function<void()> atualizaMapa;
};

} // namespace quotation_map

class TF_CotacaoCompraDetalheSolicitacao : public TFilter {
public:
    TF_CotacaoCompraDetalheSolicitacao(quotation_map::MapaDaSolicitacao mapa, QWidget *parent);
    ~TF_CotacaoCompraDetalheSolicitacao() override;

    tavolin::purchasing::RequisitionPickerData dados;

    // The filter's state while the dialog lives.
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    tavolin::db::Query *MainTableFiltro = nullptr;
    void SetMaintableFiltro(tavolin::db::Query *query) { MainTableFiltro = query; }

    QToolButton *B_Filtro;
    QToolButton *BtnDetalhe;
    QToolButton *b_UltimaCompra;
    QComboBox *DBLookupComboBox1;
    QGroupBox *GroupBoxFamilia;
    TDBGrid *DBGrid3;
    QGroupBox *GroupBoxSolicitacoes;
    TDBGrid *DBGrid1;

    // Priority requisitions in red; the rest in the grid's colour.
    QColor corDaLinha(int linha);

    void FormShow();
    void DBLookupComboBox1CloseUp();
    void B_FiltroClick();
    void BtnDetalheClick();
    void b_UltimaCompraClick();
    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    quotation_map::MapaDaSolicitacao mapa_;

    QWidget *criaEmpresa();
    void preencheEmpresas();
    tavolin::db::Value empresaEscolhida() const;
    void adiciona(const std::vector<int> &linhas);
    // Refuses a requisition the BRC standard keeps out of this quotation.
    void verificaBRC();
    void adicionaContratos(const tavolin::db::Value &codigoMaterial);
};

extern TF_CotacaoCompraDetalheSolicitacao *F_CotacaoCompraDetalheSolicitacao;
