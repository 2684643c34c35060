#pragma once
// The data of the quotation map of one process: its datasets, statements,
// server routine calls and transactions. For now the map edits the process
// row it is opened on, in the process list's dataset.

#include <QString>

namespace tavolin::db {
class Query;
}

class QuotationMapData {
public:
    // The dataset whose current row is the process the map shows.
    void setProcessos(tavolin::db::Query &processos) { processos_ = &processos; }
    tavolin::db::Query &processos() { return *processos_; }

    // "year/number" of the process.
    QString processoCompra();

private:
    tavolin::db::Query *processos_ = nullptr;
};
