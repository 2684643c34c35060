#pragma once
// The data of "Identificação Crédito Fornecedor": the supplier credits of a
// period, of one supplier or all, pending, identified or both, each with
// what is still pending of it; the sums per currency for the report; and
// the supplier's name. Only credits of companies the user may use are
// listed.

#include "platform/db/query.h"

#include <QDate>

#include <memory>

namespace tavolin::purchasing {

class SupplierCreditsData {
public:
    SupplierCreditsData();

    // Q_Credito; its rows are never written, only refreshed in place.
    tavolin::db::Query &creditos() { return *creditos_; }
    // Q_Resumo: currency symbol, value and pending value per currency.
    tavolin::db::Query &resumo() { return *resumo_; }

    // The full statement, without the blocks that pick a situation.
    static QString sqlCreditos();

    // The list's statement, narrowed by the filter's condition when there
    // is one.
    void defineCondicao(const QString &principal, const tavolin::db::TypedCriterion &condicao);
    // Switches the situation blocks on and off: pending only, identified
    // only, or every credit of the period.
    void escolheSituacao(bool pendentes, bool identificados);
    // The list's parameters: supplier 0 for any, and one credit or 0 for any.
    void setFiltro(const tavolin::db::Value &fornecedor, const QDate &inicial, const QDate &final,
                   const tavolin::db::Value &chave);
    // Sums the list's statement (with the filter's condition, when given) by
    // currency; a criterion statement, as the list is.
    void abreResumo(const tavolin::db::TypedCriterion &condicao);

    static QString nomeFornecedor(const tavolin::db::Value &codigo);
    static QString sqlPesquisaFornecedor();

private:
    std::unique_ptr<tavolin::db::Query> creditos_;
    std::unique_ptr<tavolin::db::Query> resumo_;
};

} // namespace tavolin::purchasing
