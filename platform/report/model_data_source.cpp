#include "platform/report/model_data_source.h"

#include "platform/format/format_settings.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>

namespace tavolin::report {

namespace {

// A model's display value as the module writes it, whatever the C locale says.
QString displayText(const QVariant &v)
{
    const auto &fmt = FormatSettings::current();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return fmt.date(v.toDate());
    case QMetaType::QDateTime:
        return fmt.dateTime(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), fmt.decimalSeparator);
    default:
        return v.toString();
    }
}

} // namespace

ModelDataSource::ModelDataSource(QAbstractItemModel *model) : model_(model) {}

QString ModelDataSource::columnField(int column)
{
    return QLatin1Char('#') + QString::number(column);
}

int ModelDataSource::rowCount() const
{
    return model_ ? model_->rowCount() : 0;
}

int ModelDataSource::column(const QString &field) const
{
    if (!model_)
        return -1;
    if (field.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        int c = field.mid(1).toInt(&ok);
        return ok && c >= 0 && c < model_->columnCount() ? c : -1;
    }
    const QString key = field.toLower();
    auto it = columns_.constFind(key);
    // The model may have been reset with other columns since the look-up.
    if (it != columns_.constEnd() && *it < model_->columnCount() &&
        model_->headerData(*it, Qt::Horizontal).toString().toLower() == key)
        return *it;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (model_->headerData(c, Qt::Horizontal).toString().toLower() == key)
            return *columns_.insert(key, c);
    }
    return -1;
}

QVariant ModelDataSource::value(const QString &field) const
{
    int c = column(field);
    if (c < 0 || row_ < 0 || row_ >= rowCount())
        return {};
    return model_->data(model_->index(row_, c), Qt::EditRole);
}

QString ModelDataSource::text(const QString &field) const
{
    int c = column(field);
    if (c < 0 || row_ < 0 || row_ >= rowCount())
        return {};
    return displayText(model_->data(model_->index(row_, c), Qt::DisplayRole));
}

} // namespace tavolin::report
