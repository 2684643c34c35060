#pragma once
// The rows of a query as a report's data source: fields by name, as the
// screens show them. The report walks the rows by position, so the query's
// own end-of-data rule (the last row stays current past the end) does not
// matter.

#include "platform/report/data_source.h"

namespace tavolin::db {
class Query;
}

namespace tavolin::framework {

class QueryRows : public report::DataSource {
public:
    explicit QueryRows(db::Query &query) : query_(query) {}

    int rowCount() const override;
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    void prior() override { --row_; }
    bool eof() const override { return row_ >= rowCount(); }
    QVariant value(const QString &field) const override { return text(field); }
    QString text(const QString &field) const override;

private:
    db::Query &query_;
    int row_ = 0;
};

} // namespace tavolin::framework
