#pragma once
// Second-generation list base: a toolbar over a grid of the form's own query
// MainTable, whose statement and update statements the descendant writes.
// The buttons follow the user's rights and whether the list has rows; the
// filter is a table of criteria rows (TF_FiltroGlobal2) kept while the form
// is open; the texts follow the active language. Descendants open their
// record editor from "&Novo", "&Altera" and "&Exclui".

#include "framework/TF_Global_Form5.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "runtime/module_names.h"

class TDBGrid;
class TF_FiltroGlobal2;

namespace tavolin::ui {
class Translation;
}

class TF_EntryGrid5 : public TF_Global_Form5, public ListMenu {
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    QToolButton *B_Novo;
    QToolButton *B_Altera;
    QToolButton *B_Exclui;
    QToolButton *B_Localiza;
    QToolButton *B_Pesquisa_Principal;
    QToolButton *B_Filtro;
    QToolButton *B_Print;
    QToolButton *B_Sair;
    tavolin::ui::Translation *siLang_F_EntryGrid5;

    tavolin::db::Query MainTable{tavolin::runtime::kDataBase};
    // The criteria of the last filter, offered again while the form is open.
    tavolin::db::Query Q_Criterio_Filtro2{tavolin::runtime::kDataBase};
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // What "&Imprime" lists: the first one set.
    TDBGrid *Grid = nullptr;
    TDBGrid *cxGridTV = nullptr;
    TDBGrid *cxGridBandTV = nullptr;

    // Copies every row of the source into the destination, reopened empty first.
    static void CopiaRegistros(tavolin::db::Query &destino, tavolin::db::Query &origem);

    virtual void FormShow();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    // Clears the focused control; descendants search after calling it.
    virtual void B_LocalizaClick();
    void B_FiltroClick();
    virtual void B_PrintClick();
    void Ativa_Desativa_Botoes();
    // Sorts the grid's query by the column.
    void CliqueTitulo(TDBGrid *grid, int column);
    // The same, in the opposite direction of the column's current order.
    void CliqueTituloCxGrid(TDBGrid *grid, int column);
    // Binds CliqueTitulo to the grid's titles.
    void ligaCliqueTitulo(TDBGrid *grid);

protected:
    virtual void MainTableAfterOpen();
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;

    void traduz();
};
