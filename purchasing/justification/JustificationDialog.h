#pragma once
// "Justificativa": the quotation map asks the buyer why. Three modes, set
// before the dialog is shown: quantity (the price post found an offered
// quantity other than the requested one; confirmed, the text is handed
// back and stored with the post), edit (a stored quantity justification is
// changed and stored at once) and winner (the current material's winner
// moves to the participant, with an audit row). Whether a justification was
// given is the dialog's result, informouJustificativa().

#include "framework/TFilter.h"

#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavolin::db {
class Query;
}
namespace quotation_map {
class MapaCotacao;
}

class TF_CotacaoCompraDetalheJustificativa : public TFilter {
public:
    static constexpr int kMaximo = 500; // characters of Memo1

    explicit TF_CotacaoCompraDetalheJustificativa(quotation_map::MapaCotacao &mapa);

    // The participant's header: ID_COTACAO_COMPRA, ID_COTACAO_COMPRA_FORNECEDOR, CODIGO_FORNECEDOR.
    tavolin::db::Query *QueryFornecedor = nullptr;
    bool vencedor = true;
    bool alteracaoJustificativa = false;

    // The text the dialog opens with.
    void setJustificativa(const QString &texto);
    // Quantity mode: the justification confirmed, for the post to store.
    const std::optional<QString> &justificativa() const { return justificativa_; }
    // The buyer went through with it (winner mode: also when the answer was No,
    // as the materials were read again).
    bool informouJustificativa() const { return v_informouJustificativa; }

    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Found by their object names.
    QLabel *Label1;
    QPlainTextEdit *Memo1;

    quotation_map::MapaCotacao &mapa_;
    std::optional<QString> justificativa_;
    bool v_informouJustificativa = false;

    QString nomeMaterial() const;
    void mudaVencedor();
};
