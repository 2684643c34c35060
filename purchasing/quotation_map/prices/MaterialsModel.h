#pragma once
// The one model over the materials dataset of the quotation map. Every grid
// of the map (the material list, each participant's prices, "Valor Ideal")
// is a view over it showing its own columns, so they share one current row
// and read the same values. A participant's cells carry its column's tones
// and the winners' strong style as data, decided by the map's style rules.

#include "platform/db/dataset_model.h"

#include <QHash>
#include <QString>

#include <vector>

namespace quotation_map {

class MaterialsModel : public tavolin::db::DatasetModel {
    Q_OBJECT

public:
    explicit MaterialsModel(tavolin::db::Query &materials, QObject *parent = nullptr);

    // PERMITE_VARIOS_VENCEDORES of the company: each participant's own
    // winner flag decides its strong cells instead of the row's winner.
    void setSeveralWinners(bool several);

    // The model column of a field (any case); -1 when the dataset has none.
    int column(const QString &fieldName) const;

    // The grids' caption of a field, the same wherever it is shown.
    void setCaption(const QString &fieldName, const QString &caption);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct ColumnInfo {
        int participant = 0;     // 0: not a participant's field
        int ownWinnerField = -1; // VENCEDOR_N
    };

    tavolin::db::Query &materials_;
    bool severalWinners_ = false;
    int rowWinnerField_ = -1; // VENCEDOR
    std::vector<ColumnInfo> columns_;
    QHash<QString, int> byName_;
    QHash<QString, QString> captions_;

    void reindex();
};

} // namespace quotation_map
