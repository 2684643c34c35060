#pragma once
// "Detalhes Condição Pagamento": one purchase payment condition of the
// list (its description, discount and supplier, edited in the list's row)
// with its instalments: payment form, share in percent and, for the forms
// that fix one, a date. The instalments add up to 100 percent when the
// editor closes. PaymentConditionEditorData reads and writes them.

#include "PaymentConditionEditorData.h"
#include "framework/TF_DetailGrid5.h"

class QGroupBox;
class TDBEdit;

class TF_CondicaoPagamentoCompraDetalhe : public TF_DetailGrid5 {
public:
    // Edits the rows of the list's query of conditions.
    explicit TF_CondicaoPagamentoCompraDetalhe(tavolin::db::Query &condicoes, QWidget *parent = nullptr);

    tavolin::purchasing::PaymentConditionEditorData &dados() { return dados_; }

    void FormShow() override;
    bool FormClose() override;
    void B_AdicionaClick();
    void B_ExcluiClick();
    void b_fornecedorClick();
    void DBEdit3Exit();
    void PesquisaFormaPagamento();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDBEdit *DBText1; // the code, shown only
    TDBEdit *DBEdit1; // description
    TDBEdit *DBEdit2; // discount
    TDBEdit *DBEdit3; // supplier
    QToolButton *b_fornecedor;
    TDBEdit *DBText2; // the supplier's name
    QGroupBox *GroupBox1;
    TDBGrid *DBGrid1;
    QToolButton *B_Adiciona;
    QToolButton *B_Exclui;

    tavolin::purchasing::PaymentConditionEditorData dados_;

    QWidget *criaCabecalho(tavolin::db::Query &condicoes);
    QWidget *criaParcelas();
    void ligaEventos();
    void saiDaColuna(const QModelIndex &atual, const QModelIndex &anterior);
};
