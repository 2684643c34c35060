#pragma once
// Second-generation field-operator-value search; created at start-up and kept
// until the library exits. A search that finds exactly one row chooses it.

#include "framework/TF_PesquisaCampo.h"

class TF_PesquisaGlobal5 : public TF_PesquisaCampo {
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;

    // As TF_PesquisaGlobal2::Open, with the operators in the order
    // "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>",
    // and OrderField, the initial sort column ("" for none).
    tavolin::db::Value Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                            const QString &OrderField = {});

    void B_LocalizaClick();

protected:
    void mostraBotaoPesquisa(bool visivel) override;
    void depoisDeEscolherColuna() override;
    void focaAoMostrar(pgStyle style) override;
    void Localizar() override;
};
