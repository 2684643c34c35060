#pragma once
// The data of the purchase closing: generating, releasing and deleting the
// process's orders through the server, and, for the order of one tab, its
// figures, its approved items and its instalments, whose due dates and
// values the buyer may change within the company's tolerance.

#include "platform/db/query.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace tavolin::purchasing {

class PurchaseClosingData {
public:
    PurchaseClosingData();
    ~PurchaseClosingData();

    // The process row the map shows (ANO_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPRESA).
    void setProcessos(tavolin::db::Query &processos) { processos_ = &processos; }
    tavolin::db::Query &processos() { return *processos_; }
    // The company's purchase parameters (TIPO_/VALOR_TOLERANCIA_PRAZO_PAGTO).
    void setParametros(tavolin::db::Query &parametros) { parametros_ = &parametros; }

    tavolin::db::Query &Q_OrdemCompra() { return *ordem_; }
    tavolin::db::Query &Q_Materiais() { return *materiais_; }
    tavolin::db::Query &Q_CondicaoPagamento() { return *parcelas_; }

    // Reads the order of a tab caption ("year/number") with its items and instalments.
    void atualizaDados(const QString &ordem);

    // Generates the orders in one transaction.
    void fecharCompra();
    // Releases every order of the process for approval, the process marked
    // released, in one transaction: on failure nothing changed.
    void liberarParaAprovacao();
    // Deletes the orders, reopening the process, with its audit row, and
    // reads the map's materials again, in one transaction: on failure the
    // orders and the process stay as they were.
    void desfazerFechamento(tavolin::db::Query &materiais, const QString &auditoria);

    // Σ of the instalments of the order's supplier, rounded to cents.
    double totalParcelas();
    // The delivery forecast plus the instalment's days, moved to a valid due date.
    QDate vencimentoEsperado(int dias);
    QDate vencimentoProrrogado(const QDate &data);

    // The instalment's due date when its editor opened.
    QDate vDataOld;
    // Before an instalment is posted: a due date changed from vDataOld must
    // stay within the tolerance of the expected one, and moves to the next
    // valid due date.
    void Q_CondicaoPagamentoBeforePost(tavolin::db::Query &q);

    // The refusal of a due date deviating more than the tolerance allows; none within it.
    static std::optional<QString> foraDaTolerancia(const QString &tipo, double valor, double mediaDias,
                                                   int desvioDias);

private:
    // Decimals of the open order's currency.
    int casasDaOrdem() const;
    tavolin::db::Query *processos_ = nullptr;
    tavolin::db::Query *parametros_ = nullptr;
    std::unique_ptr<tavolin::db::Query> ordem_;
    std::unique_ptr<tavolin::db::Query> materiais_;
    std::unique_ptr<tavolin::db::Query> parcelas_;

    void noProcesso(const QString &chamada);
    void gerarOrdemCompra();
    void liberarOrdemCompra();
    void excluirOrdemCompra();
};

} // namespace tavolin::purchasing
