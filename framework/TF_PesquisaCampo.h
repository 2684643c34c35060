#pragma once
// What the field-operator-value search dialogs share: the caller's statement
// wrapped as a sub-query, a column, an operator, a typed value and a case
// mode narrowing it, and a title sort. TF_PesquisaGlobal2 and
// TF_PesquisaGlobal5 differ in their operator order, search button, focus,
// the ROWID column and what a one-row result does.

#include "framework/TF_PesquisaBase.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QRadioButton;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaCampo : public TF_PesquisaBase {
public:
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QAction *Localizar1;

    static QString Predicado(const QString &operador, const QString &valor);

    void DBGrid1TitleClick(int column);

protected:
    TF_PesquisaCampo(QWidget *parent, const char *name, const QStringList &operadores, const QString &pesquisarCaption);

    // Null when the user cancels.
    tavolin::db::Value abre(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                            const QString &orderField);
    // Replaces the condition by the one the panel describes (and a line of
    // the caller's after it) and reopens.
    void pesquisa(const QString &linhaExtra = {});

    virtual void mostraBotaoPesquisa(bool visivel) = 0;
    virtual void depoisDeEscolherColuna() {}
    virtual void focaAoMostrar(pgStyle style) = 0;

private:
    void preencheColunas(int defaultField, int defaultOperator);
};
