#include "MaterialsModel.h"

#include "purchasing/quotation_common/map_styles.h"
#include "platform/db/query.h"

#include <QBrush>
#include <QFont>

namespace quotation_map {

using tavolin::db::Field;

MaterialsModel::MaterialsModel(tavolin::db::Query &materials, QObject *parent)
    : DatasetModel(materials, parent), materials_(materials)
{
    connect(this, &QAbstractItemModel::modelReset, this, [this] { reindex(); });
    reindex();
}

void MaterialsModel::setSeveralWinners(bool several)
{
    if (several == severalWinners_)
        return;
    severalWinners_ = several;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void MaterialsModel::reindex()
{
    columns_.assign(size_t(columnCount()), {});
    byName_.clear();
    const auto fieldIndex = [this](const QString &name) {
        const Field *f = materials_.findField(name);
        return f ? f->index() : -1;
    };
    rowWinnerField_ = fieldIndex(QStringLiteral("VENCEDOR"));
    for (int c = 0; c < columnCount(); ++c) {
        const QString name = fieldAt(c).name().toUpper();
        byName_.insert(name, c);
        const int n = columnNumber(name);
        if (n > 0)
            columns_[size_t(c)] = {n, fieldIndex(QStringLiteral("VENCEDOR_%1").arg(n))};
    }
}

int MaterialsModel::column(const QString &fieldName) const
{
    return byName_.value(fieldName.toUpper(), -1);
}

void MaterialsModel::setCaption(const QString &fieldName, const QString &caption)
{
    captions_.insert(fieldName.toUpper(), caption);
}

QVariant MaterialsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
        const auto caption = captions_.constFind(fieldAt(section).name().toUpper());
        if (caption != captions_.constEnd())
            return *caption;
    }
    return DatasetModel::headerData(section, orientation, role);
}

QVariant MaterialsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole && role != Qt::FontRole && role != Qt::ForegroundRole)
        return DatasetModel::data(index, role);
    if (!index.isValid() || size_t(index.column()) >= columns_.size())
        return {};
    const ColumnInfo &c = columns_[size_t(index.column())];
    if (c.participant == 0)
        return {};
    const auto value = [&](int field) {
        return field < 0 ? tavolin::db::Value() : materials_.rowValue(index.row(), field);
    };
    const CellStyle style =
        cxGridForStylesGetContentStyle(c.participant, severalWinners_, value(c.ownWinnerField), value(rowWinnerField_));
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(style.background);
    case Qt::ForegroundRole:
        return style.text.isValid() ? QVariant(QBrush(style.text)) : QVariant();
    default: {
        if (!style.bold)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    }
}

} // namespace quotation_map
