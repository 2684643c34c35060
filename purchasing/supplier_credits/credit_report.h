#pragma once
// The printed credit list "Identificação Crédito Fornecedor": a group per
// supplier, an inner one per currency closed by its sums, a summary line per
// currency symbol, and the period and situation in the header.

#include "framework/QueryDataSource.h"
#include "platform/report/report.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tavolin::db {
class Query;
}

struct CreditReportHeader {
    QByteArray logotipo; // PNG; empty for none
    QString periodo;     // "Período: ..."
    QString situacao;    // "Situação: ..."
};

class CreditReport {
public:
    // Over the list's credits and the sums per currency; the header is asked
    // for before the report prints.
    CreditReport(tavolin::db::Query &creditos, tavolin::db::Query &resumo,
                 std::function<CreditReportHeader()> cabecalho);

    tavolin::report::Report &report() { return report_; }

private:
    tavolin::db::Query &creditos_;
    tavolin::db::Query &resumo_;
    std::function<CreditReportHeader()> cabecalho_;
    QueryDataSource linhas_;
    tavolin::report::Report report_;

    void criaCabecalho();
    void criaGrupos();
    void criaDetalhe();
    void criaResumo();
    void criaRodape();
    // The sums of the currency group the current row closes.
    void somaGrupo(tavolin::report::Band &rodape);
    void linhasResumo(tavolin::report::Band &resumo);
};
