#pragma once
// The rules of one title payment made from a supplier credit: the finance
// parameters of the credit's company (default accounts of the surcharges
// and discounts, and what the user may change of them), the accounts of
// the credit's company group looked up by their number, and the link that
// ties a payment to its credit.

#include "platform/db/query.h"

#include <QString>

#include <array>
#include <memory>

namespace tavolin::purchasing {

class TitlePaymentData {
public:
    // A surcharge or discount with its account: the amount, the account
    // number typed, its description, the column that stores the account's
    // code, and the parameters' default and permissions.
    struct Par {
        const char *valor;
        const char *conta;
        const char *descricao;
        const char *colunaConta;
        const char *padrao;
        const char *permiteValor;
        const char *permiteConta;
        const char *mensagemNivel;
        const char *mensagemInexistente;
    };
    static const std::array<Par, 4> &pares();

    TitlePaymentData();

    // The payments of the credit editor and the list's credits, whose current
    // row is the credit paid: each payment posted has its accounts checked
    // (validaContas) against the credit's company.
    void ligaPagamentos(tavolin::db::Query &pagamentos, tavolin::db::Query &creditos);
    // CODIGO_EMPRESA of the credit.
    tavolin::db::Value empresa() const;

    // Q_Parametros of the company; false when it has none.
    bool abreParametros(const tavolin::db::Value &empresa);
    tavolin::db::Query &parametros() { return *parametros_; }
    // The default account number of the pair (0 for none).
    tavolin::db::Value contaPadrao(const Par &par);
    bool permiteValor(const Par &par);
    bool permiteConta(const Par &par);

    // The payment's amount in that field, in cents.
    static qint64 centavosDe(tavolin::db::Query &pagamentos, const char *campo);
    // VALOR_LIQUIDO := gross + both additions - both discounts, in cents.
    static void calculaLiquido(tavolin::db::Query &pagamentos);
    // The description of the account with that number in the company's
    // group; empty when none matches.
    static QString descricaoConta(const tavolin::db::Value &numero, const tavolin::db::Value &empresa);
    // Before a payment is posted: each account number becomes its account's
    // code, or no account for an empty number or 0; a number of an account
    // with sub-accounts, or of none in the group, is refused. Then the
    // displayed sums.
    static void validaContas(tavolin::db::Query &pagamentos, const tavolin::db::Value &empresa);
    // The leaf accounts of the company's group whose description is like
    // the parameter "wordsearch".
    static QString sqlPesquisaContas();

    // Ties the payment to its credit, inside the caller's transaction.
    static void vincula(const tavolin::db::Value &idCredito, const tavolin::db::Value &idPagamento);
    // Inside the save or delete transaction of the current payment: a
    // payment saved as made here or settled at once (not a change of its
    // accounts) is tied to the current credit.
    void IdentificaCreditoTitulo(bool exclusao, bool alteracao);

private:
    tavolin::db::Query *pagamentos_ = nullptr;
    tavolin::db::Query *creditos_ = nullptr;
    std::unique_ptr<tavolin::db::Query> parametros_;
};

} // namespace tavolin::purchasing
