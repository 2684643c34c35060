#pragma once
// "Condições Pagamento": the purchase payment conditions, the global ones or
// one supplier's, chosen in the group box; new, change and delete through
// the condition editor. PaymentConditionListData reads and writes.

#include "PaymentConditionListData.h"
#include "framework/TF_EntryGrid5.h"

class QComboBox;
class TF_CondicaoPagamentoCompraDetalhe;

class TF_CondicaoPagamentoCompra : public TF_EntryGrid5 {
public:
    explicit TF_CondicaoPagamentoCompra(QWidget *parent = nullptr);
    ~TF_CondicaoPagamentoCompra() override;

    tavolin::purchasing::PaymentConditionListData &dados() { return dados_; }
    TF_CondicaoPagamentoCompraDetalhe *editor() const { return editor_; }

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void DBLookupComboBox1CloseUp();

protected:
    void MainTableAfterOpen() override;

private:
    QComboBox *DBLookupComboBox1;
    TDBGrid *DBGrid1;

    tavolin::purchasing::PaymentConditionListData dados_;
    TF_CondicaoPagamentoCompraDetalhe *editor_;

    void preencheGrupos(const tavolin::db::Value &codigoGrupo);
    tavolin::db::Value grupoEscolhido() const;
    void abreGrupo(const tavolin::db::Value &codigoGrupo);
};

// The quotation map's "Cadastrar Condições de Pagamento": the list, shown
// modally and released afterwards.
void MostraCondicoesPagamento();
