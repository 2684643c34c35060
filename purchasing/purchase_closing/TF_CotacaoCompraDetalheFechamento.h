#pragma once
// "Fechamento Cotação de Compra": the orders a closed purchase produced, one
// tab per order, with the order's figures, its items and its instalments.
// Here the buyer changes instalments, releases every order of the process
// for approval, or undoes the closing, which deletes the orders. Created
// with the quotation map and released with it.

#include "PurchaseClosingData.h"
#include "framework/TF_Single_Form5.h"

#include <QStringList>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabBar;
class TDBGrid;
class TF_CotacaoCompraDetalhe;
class TF_CotacaoCompraDetalheFechamentoCondicao;

class TF_CotacaoCompraDetalheFechamento : public TF_Single_Form5 {
public:
    explicit TF_CotacaoCompraDetalheFechamento(TF_CotacaoCompraDetalhe &mapa);
    ~TF_CotacaoCompraDetalheFechamento() override;

    QToolButton *btnDesfazerFechamento;
    QToolButton *btnEnviarParaAprovacao;
    QToolButton *B_AlteraServico;
    QTabBar *tabOC;
    TDBGrid *gridMateriais;
    TDBGrid *gridParcelas;
    QLabel *lblTotalParcelas;
    QPlainTextEdit *memoObservacao;
    // The order's figures by field name ("SUBTOTAL", "TOTAL_ORDEM", ...).
    QWidget *pnlOrdem;

    tavolin::purchasing::PurchaseClosingData &dados() { return dados_; }
    TF_CotacaoCompraDetalheFechamentoCondicao &condicao() { return *condicao_; }

    // One tab per order ("year/number").
    void mostraOrdens(const QStringList &ordens);
    void atualizaDados(int indice);
    void tabOCChange();
    void B_AlteraServicoClick();
    void btnEnviarParaAprovacaoClick();
    void btnDesfazerFechamentoClick();
    void Q_CondicaoPagamentoBeforePost(tavolin::db::Query &q);

protected:
    void showEvent(QShowEvent *event) override;

private:
    TF_CotacaoCompraDetalhe &mapa_;
    tavolin::purchasing::PurchaseClosingData dados_;
    std::unique_ptr<TF_CotacaoCompraDetalheFechamentoCondicao> condicao_;
    QStringList ordens_;

    QWidget *criaOrdem();
    QWidget *criaGrades();
    void mostraTotalParcelas();
};

extern TF_CotacaoCompraDetalheFechamento *F_CotacaoCompraDetalheFechamento;
