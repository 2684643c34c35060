#pragma once
// "Detalhe Solicitação de Compra": the editor of one purchase requisition of
// the list, with its field checks and look-ups, the stock and consumption
// panel and the attached files. It works on the list's dataset, given when
// it is created, whose post runs the requisition's save rules; the list
// tells it whether a requisition is new or changed and whether write-offs
// are in use, and hears through OnSituacao when the editor moves from one
// to the other. Shown for consultation, nothing can be changed.

#include "framework/TF_DetailGrid2.h"
#include "purchasing/requisitions/RequisitionSaveRules.h"
#include "purchasing/requisitions/editor/RequisitionEditorData.h"

#include <functional>

class QGroupBox;
class QStyledItemDelegate;
class QLabel;
class QTabWidget;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;

class TF_Detalhe_Solicitacao_Compra2_Novo : public TF_DetailGrid2 {
public:
    // Edits the rows of the list's requisition dataset.
    explicit TF_Detalhe_Solicitacao_Compra2_Novo(tavolin::db::Query &solicitacao, QWidget *parent = nullptr);
    ~TF_Detalhe_Solicitacao_Compra2_Novo() override;

    // "N" for a new requisition, "A" for a changed one, as the list opens it.
    void defineSituacao(const QString &situacao);
    // The requisition was saved ("A") or a new one started ("N").
    std::function<void(const QString &situacao)> OnSituacao;
    // The installation writes requisitions off (as the list read it).
    void defineBaixaEmUso(bool emUso) { baixaEmUso_ = emUso; }

    // The save rules the list's post runs, and what they read of this screen.
    tavolin::purchasing::RequisitionSaveRules &regrasDeGravacao() { return regras; }
    tavolin::purchasing::ContextoGravacao contextoGravacao() const;

    // The requisition shown read-only, as the requisition picker does.
    void Consulta(tavolin::db::Query &solicitacao);
    // A new requisition with these values, for a caller of its own.
    void CriaSolicitacao(tavolin::db::Query &MTable, double CodigoMaterial, double Quantidade, double CodigoObjetoCusto,
                         double CodigoSolicitante);

protected:
    void FormShow() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    bool FormClose() override;

private:
    tavolin::purchasing::RequisitionEditorData dados;
    tavolin::purchasing::RequisitionSaveRules regras;
    int plano_contas_unificado = 0;
    int current_material = 0;

    // Header.
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TDBEdit *DBEdit7, *DBEdit8;
    TDBRadioGroup *AdrockDBRadioGroup1;
    TDBEdit *DBEdit1;
    QToolButton *b_Empresa;
    QLabel *Label8;
    QTabWidget *PageControl1;
    // Page "Geral".
    TDBEdit *DBEdit2;
    QToolButton *SpeedButton6;
    TDBEdit *DBEdit4, *DBEdit6, *DBEdit9, *DBEdit10;
    TDBEdit *DBEdit3;
    TDBEdit *DBEdit5;
    TDBDateEdit *AdrockDBDateTimeEdit2;
    TDBEdit *DBEdit11;
    QToolButton *b_usuario;
    QLabel *Label21;
    TDBEdit *DBEdit13;
    QToolButton *B_Almoxarifado;
    QLabel *lblAlmoxarifado;
    TDBEdit *edtOrdemServico;
    QToolButton *btnOrdemServico;
    QLabel *txtOrdemServico;
    TDBMemo *DBMemo1, *DBMemo2;
    TDBCheckBox *DBCheckBox1;
    QGroupBox *GroupBox1;
    TDBEdit *DBEdit12;
    QToolButton *SpeedButton4;
    QLabel *Label17;
    TDBEdit *DBEdit14;
    QLabel *Label15;
    QToolButton *SpeedButton5;
    QLabel *Label18;
    // Stock panel.
    QGroupBox *GrupoEstoque, *GrupoConsumo, *GroupBox2;
    QLabel *stEstoqueInicial, *stEstoqueMinimo, *stEstoqueMaximo;
    QLabel *stConsumoAtual, *stConsumoAnterior, *stConsumoTrimestral;
    QLabel *stSolicitacoesPendentes, *stOrdensPendentes, *stPrecoUltimaCompra;
    QToolButton *B_SolicitacoesPendentes;
    // Page "Anexos".
    TDBGrid *cxGrid5;
    QToolButton *B_AdicionaAnexo, *B_ExcluiAnexo, *B_VisualizaAnexo;
    QMenu *PopupMenuAnexos;

    tavolin::db::Query &solicitacao_;
    QString situacao_;
    bool baixaEmUso_ = false;
    bool consulta_ = false;
    QStyledItemDelegate *enviar_ = nullptr;
    tavolin::db::Value almoxarifadoPainel_;

    void ValidaAlmoxarifado(const tavolin::db::Value &codigoAlmoxarifado, const tavolin::db::Value &codigoEmpresa,
                            const tavolin::db::Value &codigoMaterial);
    void verifica_conta_contabil(const tavolin::db::Value &codigoEmpenho);
    void HabilitaEdicao(bool habilita);
    void VerificaPermissaoEmpenho();
    void AtualizaPainelEstoque();
    void ValidaAplicacaoDireta();

    // Field exits; a refusal shows its message and keeps the focus there.
    void DBEdit2Exit();
    void DBEdit14Exit();
    void DBEdit12Exit();
    void DBEdit11Exit();
    void DBEdit1Exit();
    void DBEdit13Exit();
    void edtOrdemServicoExit();
    void AdrockDBRadioGroup1Click();

    // Searches (F3 in their fields).
    void SpeedButton6Click();
    void b_EmpresaClick();
    void B_AlmoxarifadoClick();
    void btnOrdemServicoClick();
    void b_usuarioClick();
    void SpeedButton4Click();
    void SpeedButton5Click();

    // Handlers no control of this screen triggers.
    void SpeedButton1Click();
    void B_ExcluiClick();

    void B_SolicitacoesPendentesClick();
    void B_AdicionaAnexoClick();
    void B_ExcluiAnexoClick();
    void B_VisualizaAnexoClick();

    tavolin::db::Query &solicitacao() const;
    tavolin::db::Value campo(const char *nome) const;
    void define(const char *nome, const tavolin::db::Value &valor);
    bool editando() const;
    bool inserindo() const;
    void mudaSituacao(const QString &situacao);

    QWidget *criaCabecalho();
    QWidget *criaGeral();
    QWidget *criaPainel();
    QWidget *criaAnexos();
    void ligaSaidas();
    void ligaPesquisas();
    void traduz();

    void preencheRotulos();
    void numeraNova();
    void mostraClassificacao();
    void habilitaOrdemServico(bool habilita);
    void testaContaESolicitante();
    void tomaDigitado();
    void executaSaidaDeGravacao();
    void aplicaConsulta();
};
