#pragma once
// Consultation screen: locate, details, print and chart buttons, and the
// title-click sort of its grids.

#include "framework/TF_Single_Form5.h"

class QTableView;

namespace tavolin::db {
class Query;
class SqlLines;
} // namespace tavolin::db

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;

    // Descendants call it first: an editor being typed into hands its value
    // over before the search.
    virtual void B_LocalizaClick();

    // A click on a title of the grid sorts its query by that column.
    void ordenaPeloTitulo(QTableView *grid, tavolin::db::Query &query);
    // The name is taken by value: changing the SQL closes the query and
    // frees its fields, whose names callers pass.
    void CliqueTitulo(tavolin::db::Query &query, QString fieldName);
    // What follows the last "/* Clausula ORDER BY */" line becomes the sort
    // by the field; a statement without that line (or with it only on its
    // first line) gets both marker lines.
    static void ordenaPorCampo(tavolin::db::SqlLines &sql, const QString &fieldName);
};
