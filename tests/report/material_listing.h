#pragma once
// A grid of N material rows and its listing, as the listing test and the
// benchmark print it: six columns that fit a portrait page, 54 rows a page.

#include "framework/TF_Listagem5.h"

#include <QDate>
#include <QStandardItemModel>
#include <QTableView>

struct MaterialListing {
    QStandardItemModel model;
    QTableView view;
    TF_Listagem5 listing;

    explicit MaterialListing(int rows)
    {
        model.setHorizontalHeaderLabels({"Código", "Descrição", "Unidade", "Quantidade", "Valor", "Data"});
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> row;
            row << new QStandardItem(QString::number(r + 1))
                << new QStandardItem(QStringLiteral("Material %1").arg(r + 1))
                << new QStandardItem(QStringLiteral("UN"));
            for (QVariant v :
                 {QVariant(r % 97 * 1.5), QVariant(1000.5 + r), QVariant(QDate(2026, 12, 17).addDays(r % 365))}) {
                auto *item = new QStandardItem;
                item->setData(v, Qt::DisplayRole);
                row << item;
            }
            model.appendRow(row);
        }
        view.setModel(&model);
        listing.CriaRelatorio(&view);
        listing.QRLabel1->caption = QStringLiteral("Listagem Materiais");
    }
};
