#pragma once
// "Vencedores": the participants offering the map's current material, where
// the company allows several winners per material. The buyer ticks the
// winners and splits the quantity; each posted row stores its quantity at
// once. OK gathers the winners into the session's IN-lists and asks why
// ("Justificativa"), and also why when the winners' quantities, in the
// requisition unit, exceed what was requested.

#include "framework/TFilter.h"

#include <QString>

#include <memory>

class QGroupBox;
class QPlainTextEdit;
class TDBGrid;

namespace tavolin::db {
class Query;
}
namespace quotation_map {
class MapaCotacao;
}

class TF_CotacaoCompraDetalheVencedores : public TFilter {
public:
    explicit TF_CotacaoCompraDetalheVencedores(quotation_map::MapaCotacao &mapa);

    bool vencedor = false;   // a winners' justification is due
    bool quantidade = false; // a quantity justification is due
    QString vencedores_anteriores;
    QString vencedores_atuais;

    tavolin::db::Query &Q_Vencedores() { return *vencedores_; }
    quotation_map::MapaCotacao &mapa() { return mapa_; }
    // Ticks or clears the row's winner box, posted at once.
    void marcaVencedor(int linha, bool marcado);

    void B_OKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDBGrid *cxGrid1; // found by its object name
    quotation_map::MapaCotacao &mapa_;
    std::unique_ptr<tavolin::db::Query> vencedores_;

    double quantidadeConvertida(tavolin::db::Query &q);
    QString anteriores();
};

class TF_CotacaoCompraDetalheVencedoresJustificativa : public TFilter {
public:
    static constexpr int kMaximo = 200; // characters of each memo

    explicit TF_CotacaoCompraDetalheVencedoresJustificativa(TF_CotacaoCompraDetalheVencedores &vencedores);

    void B_OKClick() override;
    void B_CancelaClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    // Only its own buttons close it: Esc and the window's close do nothing.
    void reject() override;

private:
    // Found by their object names.
    QGroupBox *GroupBox1;
    QPlainTextEdit *Memo1;
    QGroupBox *GroupBox2;
    QPlainTextEdit *Memo2;

    TF_CotacaoCompraDetalheVencedores &vencedores_;
    bool pelosBotoes_ = false;

    void fecha();
};
