#pragma once
// "Detalhes Pagamento": one title payment made from a supplier credit, with
// its gross value, two surcharges and two discounts, their accounts and its
// net value. The credit editor uses it for a new payment shown to the user,
// for a payment settled at once without showing it, and for changing a
// payment's accounts. Its save ties a new payment to the credit in the
// same transaction. TitlePaymentData holds the rules.

#include "TitlePaymentData.h"
#include "framework/TF_DetailGrid2.h"

#include <array>
#include <functional>

class TDBEdit;

class TF_IdentificacaoCreditoPagarDetalheTitulo : public TF_DetailGrid2 {
public:
    enum class Modo { Novo, Direto, Alteracao };

    // Edits the rows of the credit editor's payments; the credit is the
    // current row of the list's credits.
    TF_IdentificacaoCreditoPagarDetalheTitulo(tavolin::db::Query &pagamentos, tavolin::db::Query &creditos,
                                              QWidget *parent = nullptr);

    tavolin::purchasing::TitlePaymentData &dados() { return dados_; }

    // Set by the credit editor before each use.
    void setModo(Modo modo) { modo_ = modo; }
    Modo modo() const { return modo_; }
    // The amounts (gross value, surcharges, discounts) writable and white,
    // or read-only and grey.
    void liberaValores(bool liberar);
    // Runs inside each save and delete transaction, after the payment's own
    // write: the credit editor's part of it.
    std::function<void(bool exclusao)> aposGravar;

    void FormShow() override;
    void Atualiza_Valor();
    void SaiConta(int par);
    void PesquisaConta(int par);
    // "&Sair", Esc and the window's close: the field being typed is left and
    // the net value recomputed before the close question.
    bool FormClose() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDBEdit *DBEdit1; // gross value
    // Surcharge 1, 2, discount 1, 2: amount, account number, account description.
    std::array<TDBEdit *, 4> valores;
    std::array<TDBEdit *, 4> contas;
    std::array<TDBEdit *, 4> descricoes;
    std::array<QToolButton *, 4> botoesConta;
    TDBEdit *edLiquido;

    tavolin::purchasing::TitlePaymentData dados_;
    tavolin::db::Query &pagamentos_;
    tavolin::db::Query &creditos_;
    Modo modo_ = Modo::Novo;

    QWidget *criaCampos();
    // The commit hook: TitlePaymentData::IdentificaCreditoTitulo, then aposGravar.
    void aoGravar(bool exclusao);
    void ligaEventos();
};
