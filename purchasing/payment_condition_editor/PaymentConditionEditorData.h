#pragma once
// The data of "Detalhes Condição Pagamento": the instalments of one
// condition, each written as soon as it is posted and deleted in its own
// transaction, their payment form's description and fixed-date rule, the
// rule that they never add up to more than 100 percent, and the look-ups
// of the condition's supplier.

#include "platform/db/query.h"

#include <memory>

namespace tavolin::purchasing {

class PaymentConditionEditorData {
public:
    PaymentConditionEditorData();

    tavolin::db::Query &parcelas() { return *parcelas_; }

    // The condition whose instalments are shown (the list's current row).
    void setCondicao(tavolin::db::Query &condicoes) { condicoes_ = &condicoes; }
    void abreParcelas();

    // The current instalment's payment form fixes its date.
    bool dataFixa();
    // Refuses an instalment that brings the condition's instalments past
    // 100 percent.
    void verificaSoma();
    // True when the instalments stored add up to exactly 100 percent, or
    // when there is none.
    bool somaCompleta();
    // Deletes the current instalment in a transaction of its own.
    void excluiParcela();

    // The name of an active supplier, Null when there is none of that code.
    tavolin::db::Value nomeFornecedorAtivo(const tavolin::db::Value &codigo);

    // The statements of the supplier and payment-form searches.
    static QString pesquisaFornecedor();
    static QString pesquisaFormaPagamento();

private:
    std::unique_ptr<tavolin::db::Query> parcelas_;
    tavolin::db::Query *condicoes_ = nullptr;

    tavolin::db::Value idCondicao();
    void preencheNova();
    void formaMudou();
    void antesDeGravar();
    void grava();
};

// Refuses a supplier whose business entity is inactive: the editor's check
// on leaving the supplier, and the condition's before it is written.
void verificaFornecedorAtivo(const tavolin::db::Value &codigoFornecedor);

} // namespace tavolin::purchasing
