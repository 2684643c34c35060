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

class QComboBox;
class QGroupBox;
class TDBGrid;
class TF_Loading;

namespace quotation_map {
class MapaCotacao;
}

class TF_CotacaoCompraDetalheSolicitacao : public TFilter {
public:
    // loading: the overlay shown over the map while requisitions are added.
    TF_CotacaoCompraDetalheSolicitacao(quotation_map::MapaCotacao &mapa, TF_Loading &loading, QWidget *parent);

    // Priority requisitions in red; the rest in the grid's colour.
    QColor corDaLinha(int linha);

    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    quotation_map::MapaCotacao &mapa_;
    TF_Loading &loading_;
    tavolin::purchasing::RequisitionPickerData dados;

    // The filter's state while the dialog lives.
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    tavolin::db::Query *MainTableFiltro = nullptr;
    void SetMaintableFiltro(tavolin::db::Query *query) { MainTableFiltro = query; }

    // Found by their object names.
    QToolButton *B_Filtro;
    QToolButton *BtnDetalhe;
    QToolButton *b_UltimaCompra;
    QComboBox *DBLookupComboBox1;
    QGroupBox *GroupBoxFamilia;
    TDBGrid *DBGrid3;
    QGroupBox *GroupBoxSolicitacoes;
    TDBGrid *DBGrid1;

    void FormShow();
    void DBLookupComboBox1CloseUp();
    void B_FiltroClick();
    void BtnDetalheClick();
    void b_UltimaCompraClick();

    QWidget *criaEmpresa();
    void preencheEmpresas();
    tavolin::db::Value empresaEscolhida() const;
    void adiciona(const std::vector<int> &linhas);
    // Refuses a requisition the BRC standard keeps out of this quotation.
    void verificaBRC();
    void adicionaContratos(const tavolin::db::Value &codigoMaterial);
};
