#pragma once
// A DataSource over a Qt item model, so that what a grid shows can be printed.
// Fields are the horizontal header texts, or "#<column>" for a column by number.

#include "platform/report/data_source.h"

#include <QHash>
#include <QPointer>

class QAbstractItemModel;

namespace tavolin::report {

class ModelDataSource : public DataSource {
public:
    explicit ModelDataSource(QAbstractItemModel *model);

    static QString columnField(int column);

    int rowCount() const override;
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    void prior() override { --row_; }
    bool eof() const override { return row_ >= rowCount(); }

    QVariant value(const QString &field) const override;
    QString text(const QString &field) const override;

private:
    int column(const QString &field) const;

    QPointer<QAbstractItemModel> model_;
    mutable QHash<QString, int> columns_;
    int row_ = 0;
};

} // namespace tavolin::report
