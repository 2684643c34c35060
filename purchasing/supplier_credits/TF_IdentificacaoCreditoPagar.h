#pragma once
// "Identificação Crédito Fornecedor": the supplier credits of a period, of
// one supplier or all, pending in red and identified in blue, each opened
// in the credit editor, and printed per supplier and currency with a
// summary per currency. SupplierCreditsData reads them.

#include "SupplierCreditsData.h"
#include "framework/TF_EntryGrid2.h"

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class TDBGrid;
class TF_IdentificacaoCreditoPagarDetalhe;
class TNumEdit;

class CreditReport;
struct CreditReportHeader;

class TF_IdentificacaoCreditoPagar : public TF_EntryGrid2 {
public:
    explicit TF_IdentificacaoCreditoPagar(QWidget *parent = nullptr);
    ~TF_IdentificacaoCreditoPagar() override;

    tavolin::purchasing::SupplierCreditsData &dados() { return dados_; }
    tavolin::db::Query &Q_Credito() { return dados_.creditos(); }
    TF_IdentificacaoCreditoPagarDetalhe *editor() const { return editor_; }
    CreditReport &ppReport1() { return *relatorio_; }

    void FormShow() override;
    void B_AlteraClick() override;
    void b_executaClick();
    void b_fornecedorClick();
    void EdFornecedorExit();
    void CheckBoxClick(QCheckBox *marcada);
    void B_PrintClick() override;
    // One credit of the supplier on its date, shown in the credit editor
    // where nothing can be changed.
    void ConsultaCredito(const tavolin::db::Value &codigoFornecedor, const QDate &data,
                         const tavolin::db::Value &idCredito);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TNumEdit *EdFornecedor;
    QToolButton *b_fornecedor;
    QLabel *lbRazaoFornecedor;
    QDateEdit *AdrockDateTimeEdit1;
    QDateEdit *AdrockDateTimeEdit2;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QToolButton *b_executa;
    QAction *Executar1;
    TDBGrid *DBGrid1;

    tavolin::purchasing::SupplierCreditsData dados_;
    TF_IdentificacaoCreditoPagarDetalhe *editor_;
    std::unique_ptr<CreditReport> relatorio_;
    bool logotipoLido_ = false;
    QByteArray logotipo_;

    void criaFiltro();
    void ligaEventos();
    CreditReportHeader cabecalhoRelatorio();
};

extern TF_IdentificacaoCreditoPagar *F_IdentificacaoCreditoPagar;
