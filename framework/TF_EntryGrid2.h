#pragma once
// List-form base: a toolbar over a grid of the descendant's query, with the
// user's rights on the buttons, a filter through TF_FiltroGlobal, a title
// sort, a printed listing and the re-reading of one row in place. The
// descendant assigns MainTable and opens its record editor from its own
// "&Novo", "&Altera" and "&Exclui" handlers.

#include "framework/TF_Global_Form.h"
#include "framework/form_window.h"
#include "platform/db/criterion.h"

namespace tavolin::db {
class Query;
}
namespace tavolin::ui {
class Translation;
}
class TDBGrid;

class TF_EntryGrid2 : public TF_Global_Form, public ListMenu {
public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);

    QToolButton *B_Novo;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;
    QToolButton *B_Filtro;
    QToolButton *B_Print;
    QToolButton *B_Sair;
    QAction *Permisses1;
    // The base's own texts (buttons, menu, messages) in the three languages.
    tavolin::ui::Translation *siLang_F_EntryGrid2;

    tavolin::db::Query *MainTable = nullptr;
    tavolin::db::Query *MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // What "&Imprime" lists: the first one set.
    TDBGrid *Grid = nullptr;
    TDBGrid *cxGridTV = nullptr;
    TDBGrid *cxGridBandTV = nullptr;

    void SetMaintableFiltro(tavolin::db::Query *query) { MainTableFiltro = query; }
    // What was typed as the list's criterion; SQL only through Query::criterionSql.
    tavolin::db::TypedCriterion GetCriterioFiltro() const
    {
        return tavolin::db::TypedCriterion(ULTIMO_CRITERIO_Filtro);
    }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The last filter again, with an extra condition, without the dialog.
    void AplicaFiltro(const QString &Condicao);
    // Reads the current row of MainTable again by its key column and shows
    // the fresh values; nothing is written to the database.
    void AtualizaValueFields(const QString &pChaveUnica);

    // Sorts any grid over a query by a column, ascending.
    static void CliqueTituloGrid(TDBGrid *grid, int column);
    // The title click of the descendants' grids: toggles the direction.
    void OnCliqueTitulo(TDBGrid *grid, int column);
    // Binds OnCliqueTitulo to the grid's titles.
    void ligaCliqueTitulo(TDBGrid *grid);

    virtual void FormShow();
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    void B_FiltroClick();
    virtual void B_PrintClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void traduz();
    void filtra(bool oculto, const QString &condicao);
};
