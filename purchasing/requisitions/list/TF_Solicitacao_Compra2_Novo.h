#pragma once
// "Solicitação de Compra": the purchase requisitions of a company in the
// ticked situations, coloured by situation, with their legend; new, change
// and delete through the requisition editor, and, where the installation
// writes requisitions off, the write-off of collected requisitions and its
// cancelling.

#include "framework/TF_EntryGrid2.h"
#include "purchasing/requisitions/list/RequisitionListData.h"

class QCheckBox;
class QColor;
class QComboBox;
class QLineEdit;
class QLabel;
class TDBGrid;
class TF_Detalhe_Solicitacao_Compra2_Novo;

class TF_Solicitacao_Compra2_Novo : public TF_EntryGrid2 {
public:
    explicit TF_Solicitacao_Compra2_Novo(QWidget *parent = nullptr);
    ~TF_Solicitacao_Compra2_Novo() override;

    // "N" while a new requisition is created, "A" while one is changed.
    QString situacao;

    // Shows one requisition read-only in the editor, without the list.
    static void ConsultaSolicitacao(QWidget *parent, const tavolin::db::Value &codigoEmpresa,
                                    const tavolin::db::Value &ano, const tavolin::db::Value &numero);

    static bool Material_Bloqueado(const tavolin::db::Value &codigoMaterial);
    void atualizaAprovacaoSolicitacaoCompra();
    // The text colour of a row of the grid.
    QColor corDaLinha(int linha, bool selecionadaComFoco = false);

    void FormShow() override;
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void b_executaClick();
    void b_legendaClick();
    void b_baixarClick();
    void b_LimparSolicitacoesClick();
    void DBLookupComboBox1CloseUp();
    void ColetaSolicitacao();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    tavolin::purchasing::RequisitionListData dados;
    tavolin::db::Query *Q_Solicitacao_Compra;
    tavolin::db::Query *Q_Parametros;
    tavolin::db::Query *Q_Empresa;

    QWidget *Panel1;
    QComboBox *DBLookupComboBox1;
    QToolButton *b_executa;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    QLabel *lblTipo;
    QComboBox *Combo_Tipo;
    QLabel *lblSolicitacoes;
    QLineEdit *Edit_Solicitacao;
    QWidget *divisorBaixa;
    QToolButton *b_legenda;
    QToolButton *b_baixar;
    QToolButton *b_LimparSolicitacoes;
    QAction *ExecutarConsulta1;
    TDBGrid *DBGrid1;

    // The requisition numbers collected for the write-off, and the last one.
    QString soma;
    QString aux;

    TF_Detalhe_Solicitacao_Compra2_Novo *editor_ = nullptr;
    bool baixaEmUso_ = false;
    QString tituloEmpenho_ = QStringLiteral("Empenho");

    void criaFiltro();
    void criaBotoes();
    void criaGrade();
    void ligaEventos();
    tavolin::purchasing::Situacoes situacoesMarcadas() const;
    tavolin::db::Value empresaEscolhida() const;
    void escolheEmpresa(const tavolin::db::Value &codigo);
    void preencheEmpresas();
    void depoisDeAbrir();
    void depoisDeRolar();
    tavolin::purchasing::ContextoGravacao contextoGravacao() const;
    void baixa(bool baixar);
};

extern TF_Solicitacao_Compra2_Novo *F_Solicitacao_Compra2_Novo;
