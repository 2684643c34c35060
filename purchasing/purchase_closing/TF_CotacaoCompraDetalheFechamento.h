#pragma once
// "Fechamento Cotação de Compra": the orders a closed purchase produced, one
// tab per order, with the order's figures, its items and its instalments.
// Here the buyer changes instalments, releases every order of the process
// for approval, or undoes the closing, which deletes the orders. Its opener
// gives it the process at each showing and is told what became of it.

#include "PurchaseClosingData.h"
#include "framework/TF_Single_Form5.h"

#include <QStringList>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabBar;
class TDBGrid;
class TF_CotacaoCompraDetalheFechamentoCondicao;

class TF_CotacaoCompraDetalheFechamento : public TF_Single_Form5 {
public:
    // The process the closing works on; the datasets are its opener's.
    struct Processo {
        tavolin::db::Query *processos = nullptr;  // on the process row (its CODIGO_SITUACAO_COMPRA)
        tavolin::db::Query *parametros = nullptr; // the company's purchase parameters (the tolerances)
        tavolin::db::Query *materiais = nullptr;  // read again when the closing is undone
        QString processoCompra;                   // "year/number", for the undo's audit row
    };
    // What became of the orders while the form was shown.
    enum class Resultado { Nada, Liberado, Desfeito };

    explicit TF_CotacaoCompraDetalheFechamento(QWidget *parent);
    ~TF_CotacaoCompraDetalheFechamento() override;

    tavolin::purchasing::PurchaseClosingData &dados() { return dados_; }
    TF_CotacaoCompraDetalheFechamentoCondicao &condicao() { return *condicao_; }

    // Shows the orders ("year/number", one tab each) of the process, modally.
    Resultado exibe(const Processo &processo, const QStringList &ordens);
    void atualizaDados(int indice);
    void tabOCChange();
    void B_AlteraServicoClick();
    void btnEnviarParaAprovacaoClick();
    void btnDesfazerFechamentoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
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

    Processo processo_;
    Resultado resultado_ = Resultado::Nada;
    tavolin::purchasing::PurchaseClosingData dados_;
    std::unique_ptr<TF_CotacaoCompraDetalheFechamentoCondicao> condicao_;
    QStringList ordens_;

    void mostraOrdens(const QStringList &ordens);
    QWidget *criaOrdem();
    QWidget *criaGrades();
    void mostraTotalParcelas();
};

extern TF_CotacaoCompraDetalheFechamento *F_CotacaoCompraDetalheFechamento;
