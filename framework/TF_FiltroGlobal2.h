#pragma once
// Filter dialog of the second-generation lists: rows of criteria (connector,
// field, operator, one or two values) kept in memory, written as the list's
// WHERE part and tried on the server before the list is reopened with them.

#include "platform/db/params.h"
#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QDialog>

#include <vector>

class QToolButton;
class TDBGrid;
class ToolBarFrame;

class TF_FiltroGlobal2 : public QDialog {
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);

    ToolBarFrame *Panel_ToolBar;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    // One row per criterion; the connector, field and operator are chosen
    // from lists, the values typed.
    TDBGrid *DBCtrlGrid1;
    QToolButton *DBNavigator1_Insert;
    QToolButton *DBNavigator1_Delete;
    // The criteria: an in-memory table whose update statements write nothing.
    tavolin::db::Query Q_Criterio{tavolin::runtime::kDataBase};
    tavolin::db::Query QryTeste{tavolin::runtime::kDataBase};

    QString CampoDefault;
    std::vector<tavolin::db::SavedParam> ParametersValues;
    bool OK = false;

    // Opens the criteria table empty, with the columns of a criterion row.
    static void abreCriterios(tavolin::db::Query &criterios);
    // The names offered for the field column: the list's fields.
    const QStringList &campos() const { return campos_; }

    // Shows the dialog over the list; on OK the list is reopened with the
    // criteria, when the server accepts them.
    void Filtro(tavolin::db::Query &lista);
    bool TestaCriterio(tavolin::db::Query &query);

    void B_OK1Click();
    void B_Cancela1Click();

private:
    QStringList campos_;

    void Q_CriterioAfterInsert();
    void DBComboBox2Change();
    void aplica(tavolin::db::Query &lista, const QStringList &linhas);
};
