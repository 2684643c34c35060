#pragma once
// The rows of a query as a report walks them, each field as the query shows
// it (the display text under the format settings and the field's own format).

#include "platform/report/data_source.h"

namespace tavolin::db {
class Query;
}

class QueryDataSource : public tavolin::report::DataSource {
public:
    explicit QueryDataSource(tavolin::db::Query &query) : query_(query) {}

    // By position, so the query's own end-of-data rule (the last row stays
    // current past the end) does not matter.
    int rowCount() const override;
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    void prior() override { --row_; }
    bool eof() const override { return row_ >= rowCount(); }
    QVariant value(const QString &field) const override { return text(field); }
    QString text(const QString &field) const override;

private:
    tavolin::db::Query &query_;
    int row_ = 0;
};
