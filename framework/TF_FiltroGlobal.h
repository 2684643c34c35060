#pragma once
// Filter builder of the first-generation lists: a criterion on the list's
// columns and an order of columns, turned into a statement that wraps the
// list's base statement. The statement is tried on the server (returning
// no row) before the dialog accepts it.

#include "platform/db/params.h"
#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class ToolBarFrame;

class TF_FiltroGlobal : public QDialog {
public:
    explicit TF_FiltroGlobal(QWidget *parent = nullptr);

    ToolBarFrame *Panel_ToolBar;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QTabWidget *PageControl1;
    QListWidget *ListFieldWhere;
    QPlainTextEdit *MemoWhere;
    QListWidget *ListFieldOrder;
    QListWidget *ListFieldOrderSelect;
    QToolButton *B_adiciona;
    QToolButton *B_Remove;
    QCheckBox *ckDesc;
    // The operator buttons, by their number.
    QToolButton *SpeedButton[17] = {};
    tavolin::db::Query Query1{tavolin::runtime::kDataBase};

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    std::vector<tavolin::db::SavedParam> ParametersValues;
    int ParametersCount() const { return int(ParametersValues.size()); }
    QString ResultCommand;
    QString StrWhere;
    tavolin::db::Query *MTable = nullptr;

    // With Oculto the statement is built at once from what was given.
    // Returns the new statement, or the query's own when the user cancels.
    QString Filtro(tavolin::db::Query &query, bool Oculto);

    QStringList ordem() const;
    void setOrdem(const QStringList &itens);

    void B_OKClick();
    void B_adicionaClick();
    void B_RemoveClick();
    // " "F" op value" for the field selected in ListFieldWhere.
    void Expressao(const QString &titulo, const QString &operador);
    // 1: starts with, 2: contains, 3: ends with.
    void ExpressaoLike(int tipo);
    void Periodo();
    QString FormataValorFiltro(const QString &valor) const;

private:
    QWidget *paginaCriterio();
    QWidget *paginaOrdem();
    QToolButton *botao(int numero, const QString &caption, const QString &hint);
    void ligaOperadores();
    QString campoSelecionado() const;
    void acrescenta(const QString &texto);
    void preencheListas();
};
