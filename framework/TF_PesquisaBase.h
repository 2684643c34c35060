#pragma once
// What the search dialogs share: the toolbar with OK and cancel, a search
// panel over a read-only grid of their query, and the keys: Enter searches
// inside the search area and chooses the current row anywhere else, F3
// searches, Esc cancels.

#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QDialog>

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class TDBGrid;
class ToolBarFrame;

class TF_PesquisaBase : public QDialog {
public:
    ToolBarFrame *Panel_ToolBar;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Tabela;
    QWidget *Panel1;
    TDBGrid *DBGrid1;
    tavolin::db::Query Query{tavolin::runtime::kDataBase};
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;
    QMenu *PopupMenu2;

    int ResultField = 1;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;

protected:
    TF_PesquisaBase(QWidget *parent, const char *name, const QString &pesquisarCaption, const char *localizarName);

    QHBoxLayout *linhaPesquisa() const { return linha_; }
    // The Enter item of PopupMenu2.
    QAction *itemLocalizar() const { return localizar_; }
    // Where Enter searches instead of choosing the row.
    void setAreaLocalizar(QWidget *area) { areaLocalizar_ = area; }
    virtual void Localizar() = 0;
    // A double click on a row chooses it.
    virtual void DBGrid1DblClick() { accept(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Each column as wide as its title and its values, a long text up to a
    // third of the screen, so that neither a title nor a short value is cut.
    void ajustaColunas();

    QHBoxLayout *linha_;
    QAction *localizar_;
    QWidget *areaLocalizar_ = nullptr;
};
