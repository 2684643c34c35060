#pragma once
// "Detalhes Compra de Suprimentos", the quotation map of one process and the
// record editor of the process list: the materials as rows on the left, one
// column per participant (supplier) side by side in a scrolling area, and
// the lowest value of each row on the right. Participant columns are built
// at run time, named with "_N", and kept, hidden, for the next process. The
// form holds the widgets, texts and wiring; QuotationMapData reads and writes.

#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "framework/TF_DetailGrid2.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemView;
class QFrame;
class QItemSelectionModel;
class QLabel;
class QPoint;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class QToolButton;
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TF_Loading;
class TF_CotacaoCompraObservacao;

namespace quotation_map {
class ClosingFlow;
struct ColumnImages;
class MaterialsModel;
class MaterialsView;
class ParticipantColumn;
class ParticipantColumns;
class ProposalsFlow;
class RequisitionsFlow;
class WinnerActions;
class PriceRules;
class DetailsButtonDelegate;
} // namespace quotation_map
namespace tavolin::framework {
class TEntidade;
}

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2, public quotation_map::MapaCotacao {
public:
    // What the opener gives the map, whose process dataset is the opener's,
    // and what the map tells it back.
    struct Abertura {
        // Participant ID_COTACAO_COMPRA_FORNECEDOR's portal link; empty when
        // none was obtained. May throw.
        std::function<QString(const QString &idCotacaoCompraFornecedor)> linkWeb;
        // The map closed (false), or the closing ran and the server wrote
        // the process row (true): the opener reads its processes again.
        std::function<void(bool fechamento)> releProcessos;
    };

    explicit TF_CotacaoCompraDetalhe(QWidget *parent = nullptr, Abertura abertura = {});
    ~TF_CotacaoCompraDetalhe() override;

    std::unique_ptr<TF_Loading> FLoading;
    int FItensRastreados = -1;
    int v_permiteAlterar = 0;
    // The hint over the materials: showing, and the row and column it was computed for.
    bool FHintDisplayed = false;
    int FGridRecord = -1;
    int FItem = -1;

    tavolin::purchasing::QuotationMapData &dados() { return dados_; }
    quotation_map::MaterialsModel &materiais() { return *materiais_; }

    // The participant columns (ParticipantColumns.h); column n, or nothing
    // when it was never built.
    quotation_map::ParticipantColumns &colunas() { return *colunas_; }
    quotation_map::ParticipantColumn *coluna(int n) const;
    QObject *BuscaComponenteFornecedor(const QString &name) const;

    // What the map offers its parts and the screens it opens (map_parts.cpp).
    QWidget *janela() override { return this; }
    tavolin::db::Query &Q_Material() override;
    tavolin::db::Query &processo() override;
    tavolin::purchasing::ProcessoMapa processoMapa() override;
    int TotalFornecedores() override;
    tavolin::db::Query *participante(int n) override;
    int itensRastreados() override { return FItensRastreados; }
    bool usaNormativaBrc() override;
    int homologacaoBRC(int n) override;
    void AtualizaDadosMateriais() override;
    void AtualizaDadosFornecedor(int n) override;
    void gravaProcesso() override;
    void InsereFornecedor(const tavolin::db::Value &codigoMaterial, int codigoFornecedor) override;
    void recalculaMaterial(const tavolin::db::Value &codigoMaterial) override;
    void solicitacoesAdicionadas() override;
    void OpenQueryFornecedor() override;
    void AtualizaGradesFornecedor() override;
    void HabilitaDesabilitaBotaoVencedor() override;
    void carregando(const std::function<void()> &tarefa) override;
    void comOverlay(const std::function<void(TF_Loading &)> &tarefa) override;

    void HabilitaDesabilitaGrid(QAbstractItemView *sender);
    void cxGridForEditKeyPress(QAbstractItemView *sender);
    void cxGridForMouseMove(quotation_map::MaterialsView *grid, const QPoint &position);
    void cxGridForMouseUp(quotation_map::MaterialsView *grid, const QPoint &position);
    void Timer1Timer();
    void cxGridDBTableView5Column4PropertiesButtonClick();
    // The map's parts.
    quotation_map::WinnerActions &vencedores() { return *vencedores_; }
    // Closing the purchase into orders (ClosingFlow).
    quotation_map::ClosingFlow &fechamento() { return *fechamento_; }

    // Adding and removing participants, the process header's delivery
    // place (map_participants.cpp).
    void ExcluiParticipante(int n);

    void FormShow() override;
    bool FormClose() override;
    void B_LocalizaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The form's widgets; the parts act on the ones the form hands them.
    // Toolbar.
    QToolButton *B_Localiza;
    QToolButton *b_EnviarConvite;
    QToolButton *b_vencedor;
    QToolButton *b_FecharCotacao;
    // Process header.
    QFrame *Panel1;
    TDBText *DBTxtProcessoCompra;
    TDBText *DBTxtDataAbertura;
    TDBEdit *DBEdit2;
    TDBEdit *DBEdit3;
    QToolButton *b_Local;
    TDBText *DBTxtDescricaoLocal;
    TDBCheckBox *DBCkB_Redespacho;
    QLabel *lbOrdemCompra;
    TDBText *DBTxtOrdemCompra;
    QLabel *lbDestino;
    QLabel *DBT_Destino;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton2;
    // Pictures the columns copy (hidden).
    QLabel *ImageCotacaoAzul;
    QLabel *ImageCotacaoAmarelo;
    QLabel *ImageEncerradoAzul;
    QLabel *ImageEncerradoAmarelo;
    QLabel *ImageEncerradoWebAzul;
    QLabel *ImageEncerradoWebAmarelo;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *ImageFax;
    QLabel *ImageMail;
    QLabel *ImageWeb;
    // Left: the materials.
    QWidget *pnlLabels;
    QToolButton *b_AdicionaSolicitacao;
    QToolButton *b_ExcluiSolicitacao;
    QToolButton *btnAdicionaFornecedor;
    QLabel *imgBRCFOOD;
    quotation_map::MaterialsView *cxGrid6;
    QWidget *Panel23;
    // Middle: the participants.
    QScrollArea *ScrollBox1;
    // Right: "Valor Ideal".
    QWidget *pnlFornecedorTotal;
    quotation_map::MaterialsView *cxGrid5;
    QLabel *cxGrid5Footer;
    QTimer *Timer1;
    // The form's own handlers and state.
    bool FInserindoFornecedor = false;
    bool FConsultandoMaterial = false;
    void Q_MaterialBeforeOpen();
    void Q_MaterialAfterOpen();
    void cxGridExit();
    void btnAdicionaFornecedorClick();
    void IncluiParticipante();
    // The participant picker, over the map with the overlay it shows while adding.
    void escolheParticipantes(TF_Loading &loading);
    // The participants there are now, after the picker.
    void mostraParticipantes();
    void b_LocalClick();
    void DBEdit3Exit();
    void DBEdit3KeyDown();
    void DBCkB_RedespachoClick();
    void SpeedButton3Click();
    void SpeedButton2Click();

    Abertura abertura_;
    tavolin::purchasing::QuotationMapData dados_;
    std::unique_ptr<quotation_map::PriceRules> precos_;
    quotation_map::MaterialsModel *materiais_;
    quotation_map::DetailsButtonDelegate *detalhes_ = nullptr;
    int colunaDetalhes_ = -1; // the model column showing the details buttons
    QItemSelectionModel *linhaAtual_;
    std::unique_ptr<quotation_map::ParticipantColumns> colunas_;
    std::vector<quotation_map::MaterialsView *> grades_;
    std::unique_ptr<quotation_map::ClosingFlow> fechamento_;
    std::unique_ptr<quotation_map::ColumnImages> imagens_; // the pictures the parts copy
    TF_CotacaoCompraObservacao *observacoes_ = nullptr;    // one window, pointed at a participant each time
    bool rolando_ = false;
    tavolin::db::Query *cabecalhoLigado_ = nullptr; // the process dataset the header controls show

    tavolin::purchasing::ParticipantsData participantes_;
    std::unique_ptr<quotation_map::ProposalsFlow> propostas_;
    std::unique_ptr<quotation_map::WinnerActions> vencedores_;
    std::unique_ptr<quotation_map::RequisitionsFlow> solicitacoes_;

    // The parts made and wired together (map_parts.cpp).
    void criaPartes();

    void criaCabecalho();
    QVBoxLayout *criaLado(QWidget *&lado, const char *nome, int largura);
    void ligaCabecalhoProcesso();
    QWidget *criaMateriais();
    QWidget *criaValorIdeal();
    void criaImagens();
    void criaColunas();
    void ligaColuna(quotation_map::ParticipantColumn &c);
    void valorIdealPorUltimo(const quotation_map::ParticipantColumn &c);
    // The side areas end level with the columns' grids.
    void pnlFornecedorResize(int alturaColuna);
    void registraGrade(quotation_map::MaterialsView *grade, Qt::ScrollBarPolicy barra);
    void rolaGrades(int posicao);
    // The loading overlay, shown while the guard lives.
    struct Carregando {
        TF_CotacaoCompraDetalhe &form;
        ~Carregando();
    };
    [[nodiscard]] Carregando mostraCarregando(const QString &mensagem);
    [[nodiscard]] Carregando mostraCarregando();
    void estadoDaTela();
    void travaSemDireitoDeAlterar();
    void atualizaValorIdeal();
    // The typed values the server refused, named for the buyer.
    QString textoRecusa(const QString &valores) const;
    // The controls of a purchase closed into orders, or reopened.
    void mostraFechada(bool fechada);
    // The buttons of a quotation with or without its winners settled.
    void botoesVencedor(bool vencedor);
    void ligaDetalhes();
    void selecionaLinhaAtual();
    void moveLinha(const QModelIndex &atual);
    std::optional<QString> justificaQuantidade(int n);
    quotation_map::MaterialsView *gradeDe(QWidget *w) const;
};

extern TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe;
