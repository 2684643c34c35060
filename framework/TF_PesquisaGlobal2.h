#pragma once
// First-generation field-operator-value search; created at start-up and kept
// until the library exits.

#include "framework/TF_PesquisaCampo.h"

class TF_PesquisaGlobal2 : public TF_PesquisaCampo {
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QToolButton *B_Pesquisa;

    // DefaultField and DefaultOperator are 1-based positions in the column
    // list and in "Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">",
    // ">=", "<>"; the result is column ResultField (1-based) of the chosen row.
    tavolin::db::Value Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick();

protected:
    void mostraBotaoPesquisa(bool visivel) override;
    void focaAoMostrar(pgStyle style) override;
    void Localizar() override;
};
