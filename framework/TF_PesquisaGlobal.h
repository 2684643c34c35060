#pragma once
// Word-search dialog: the caller writes a statement with the text parameter
// "WordSearch" into Query; the user types a word, picks a row, and Open
// hands back one column of it, keeping the whole row for GetResults.

#include "framework/TF_PesquisaBase.h"

#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

class TF_PesquisaGlobal : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Word_Search;
    QToolButton *B_Pesquisa;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QAction *Pesquisar2;

    // Null when the user cancels or the list is empty.
    tavolin::db::Value Open();
    // 1-based, in the result set's column order; the last row chosen with OK.
    tavolin::db::Value GetResults(int index) const;

    void B_PesquisaClick();
    void FormShow();

    // The shared title sort of grids over a query: a first click sorts
    // ascending, the next on the same title descending. A statement the
    // database refuses shows "Erro no filtro!" and the old one comes back.
    static void OrdenaPorTitulo(TDBGrid *Grid, int Column);

protected:
    void Localizar() override;

private:
    std::vector<tavolin::db::Value> Results;
};
