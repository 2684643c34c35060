#pragma once
// The rows of a query as a report walks them, shown as a grid would show
// them (the fields' display formats); values keep numbers as numbers and
// dates as dates. The report moves by position, so the query's own
// end-of-data rule does not matter; a closed query has no rows.

#include "platform/report/data_source.h"

namespace tavolin::db {
class Query;
}

class QueryDataSource : public tavolin::report::DataSource {
public:
    explicit QueryDataSource(tavolin::db::Query &query) : query_(query) {}

    // Only rows first..end-1 of the query (all of them by default).
    void limita(int first, int end);

    int rowCount() const override;
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    void prior() override { --row_; }
    bool eof() const override { return row_ >= rowCount(); }
    // Numbers as numbers, dates as dates, anything else as its text; null as
    // no value.
    QVariant value(const QString &field) const override;
    QString text(const QString &field) const override;

    // The query on the row being printed, for the report's hooks.
    tavolin::db::Query &current() const;

private:
    tavolin::db::Query &query_;
    int row_ = 0;
    int first_ = 0;
    int end_ = -1; // -1: to the last row
};
