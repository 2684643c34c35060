#pragma once
// "Detalhes Crédito Fornecedor": one supplier credit and the open titles of
// its supplier, company and currency it pays. A title named by its key,
// number or bank number is settled at once ("&Baixar") or through the
// payment dialog ("Baixar(&Detalhes)"); payments are changed (accounts
// only) and deleted. Each of these is written in one transaction together
// with the credit's identification, which holds exactly while the payments
// add up to the credit's value. CreditIdentificationData reads and writes.

#include "CreditIdentificationData.h"
#include "framework/TF_DetailGrid2.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TDBEdit;
class TDBGrid;
class TF_IdentificacaoCreditoPagarDetalheTitulo;

class TF_IdentificacaoCreditoPagarDetalhe : public TF_DetailGrid2 {
public:
    // Shows the current row of the list's credits.
    explicit TF_IdentificacaoCreditoPagarDetalhe(tavolin::db::Query &creditos, QWidget *parent = nullptr);
    ~TF_IdentificacaoCreditoPagarDetalhe() override;

    tavolin::purchasing::CreditIdentificationData &dados() { return dados_; }
    TF_IdentificacaoCreditoPagarDetalheTitulo *titulo() const { return titulo_; }

    void FormShow() override;
    // The current credit of the given dataset, where nothing can be changed.
    void Consulta(tavolin::db::Query &creditos);
    bool FormClose() override;
    void b_titulosClick();
    void b_baixarClick();
    void b_baixardetalheClick();
    void b_modificaClick();
    void b_excluiClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;
    QLineEdit *edPesquisa;
    QToolButton *b_titulos;
    QToolButton *b_baixar;
    QToolButton *b_baixardetalhe;
    QToolButton *b_modifica;
    QToolButton *b_exclui;
    TDBGrid *DBGrid1;
    QLabel *lbTotal;

    tavolin::purchasing::CreditIdentificationData dados_;
    TF_IdentificacaoCreditoPagarDetalheTitulo *titulo_;

    QWidget *criaCabecalho(tavolin::db::Query &creditos);
    QWidget *criaTitulos();
    void ligaEventos();
    tavolin::purchasing::CreditIdentificationData::Criterio criterio() const;
    // The payment of the title named in edPesquisa, for the next new row;
    // a refusal empties the search.
    void preparaPagamento();
    void aposGravar(bool exclusao);
    void mostraTotal();
    void habilitaBaixa();
};
