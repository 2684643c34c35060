#pragma once
// "Observações e Histórico": for one participant of the quotation map, the
// buyer's proposal observation (typed here), the observation the supplier
// wrote (shown only), and the history of changes to the participant's item
// values, where the buyer notes why each changed. Everything is read-only
// once the participant's quotation is closed. "&Imprime" prints all three.
// The map creates the window once and points it at a participant each time.

#include "ObservationsData.h"
#include "framework/TF_DetailGrid2.h"

#include <memory>

class QGroupBox;
class TDBMemo;
class TDBGrid;
class ObservationsReport;

class TF_CotacaoCompraObservacao : public TF_DetailGrid2 {
public:
    explicit TF_CotacaoCompraObservacao(QWidget *parent = nullptr);
    ~TF_CotacaoCompraObservacao() override;

    // The process shown in the report's title ("year/number").
    QString processoCompra;

    // Shows and edits participant's observations: the header dataset of its
    // column, saved with the participant's header.
    void AlteraObservacao(tavolin::db::Query &participante);

    void FormShow() override;
    bool FormClose() override;
    void Grava() override;
    // The report of the last run of "&Imprime", kept for tests.
    ObservationsReport *relatorio() const { return relatorio_.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    tavolin::purchasing::ObservationsData dados;

    // Found by their object names.
    QGroupBox *GroupBoxProposta;
    TDBMemo *DBMemo1;
    QGroupBox *GroupBoxHistorico;
    TDBGrid *DBGrid1;
    QGroupBox *GroupBoxFornecedor;
    TDBMemo *DBMemo2;
    QToolButton *B_Print;

    std::unique_ptr<ObservationsReport> relatorio_;

    void B_PrintClick();

    bool encerrada() const;
    // Hands what is being typed in a memo to its field.
    void encerraDigitacao();
    void postaHistorico();
};
