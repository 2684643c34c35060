#pragma once
// "Compra de Suprimentos": the purchase processes of one company opened in a
// date range, each with the situation its orders give it, filtered by the
// situations the buyer ticks. From here a process is created, opened in the
// quotation map, deleted, and its orders are sent.

#include "framework/TF_EntryGrid2.h"

#include <memory>

class QAbstractItemDelegate;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class GridFooter;
class TDBGrid;
class TF_CotacaoCompraDetalhe;

namespace tavolin::purchasing {
class ProcessListData;
}

namespace tavolin::db {
class Query;
}
namespace tavolin::ui {
class Translation;
}

class TF_CotacaoCompra : public TF_EntryGrid2 {
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);
    ~TF_CotacaoCompra() override;

    // The screen's datasets, statements, defaults, save and filter.
    tavolin::purchasing::ProcessListData &dados() { return *dados_; }
    tavolin::db::Query *Q_Maintable;
    QToolButton *B_Localiza;

    void FormShow() override;
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick();
    // The situations of the checked boxes, as the list's next opening reads them.
    void filtraSituacoesMarcadas();
    // The map closed, or its closing wrote the current process (fechamento).
    void releProcessos(bool fechamento);
    void Localiza1Click();
    void DBLookupComboBox1CloseUp();
    void DTVMaintableDblClick();
    void b_EnviarOrdemCompraClick();
    void b_HistoricoProrrogacaoClick();

    // The web-portal link of participant IdCotacaoCompra (its
    // ID_COTACAO_COMPRA_FORNECEDOR) of the current process, left in
    // URLcriptografado; on failure that stays empty and ErroProcessoWeb
    // ("Erro ao comunicar com o servidor referente ao Processo WEB!") is
    // thrown.
    void LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra);
    QString URLcriptografado;

private:
    tavolin::db::Query *Q_Empresa;

    QComboBox *DBLookupComboBox1;
    QDateEdit *cxDateEdit1;
    QDateEdit *cxDateEdit2;
    QCheckBox *ckbPendente;
    QCheckBox *ckbLiberadoAprovacao;
    QCheckBox *ckbAprovado;
    QCheckBox *ckbReprovado;
    QCheckBox *ckbAguardandoRecebimento;
    QCheckBox *ckbRecebidas;
    QCheckBox *ckbBaixadas;
    QToolButton *b_EnviarOrdemCompra;
    QToolButton *b_HistoricoProrrogacao;
    QAction *Localiza1;
    QAction *EnviarOC1;
    QAction *HistricoProrrogao1;
    TDBGrid *cxGrid3;
    // The grid's footer: the count of processes under "Situação".
    GridFooter *rodape;
    QLabel *lbTotal;
    tavolin::ui::Translation *siLang_F_CotacaoCompra;

    std::unique_ptr<tavolin::purchasing::ProcessListData> dados_;
    // The cells of "Cotações" and "Redespacho", placed on their columns at each open.
    QAbstractItemDelegate *corCotacoes_;
    QAbstractItemDelegate *caixaRedespacho_;

    void criaFiltro();
    void criaBotoes();
    void criaGrade();
    void traduz();
    void ligaEventos();

    void Q_MaintableAfterOpen();
    void Q_MaintableAfterScroll();

    void preencheEmpresas();
    void atualizaTotal();
};

extern TF_CotacaoCompra *F_CotacaoCompra;
