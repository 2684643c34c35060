#pragma once
// Participant column N of the quotation map: every control, dataset and grid
// the map names for a participant, each named as its template plus "_N"
// (pnlFornecedor_3, Q_Fornecedor_3, btnEncerrarCotacao_3), the names the
// map's other parts, translations and tests find them by. Everything hangs
// under the column's panel pnlFornecedor_N: a column is built whole or, when
// a step fails, not at all. The column handles its own controls' events (look-ups,
// total, saving the header when its panel is left, documents, closing) and
// reports what the rest of the map must follow through ColumnEvents.

#include "framework/TDBControls.h"
#include "platform/db/query.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TDBEdit;
class TF_CotacaoCompraObservacao;

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace quotation_map {

class MaterialsView;
class MapaCotacao;

// A dataset of a column, a component of the form found by its name like the
// controls (Q_Fornecedor_N, Q_PrazoPagamento_N).
class DatasetComponent : public QObject {
public:
    DatasetComponent(const QString &name, QObject *parent);
    tavolin::db::Query query;
};

// A radio group drawn as buttons side by side without a frame, one item
// each ("Emitente", "Destinatário", "A Retirar"), enabled and disabled as
// one control.
class RadioGroup : public TDBRadioGroup {
public:
    RadioGroup(const QStringList &items, const QStringList &values, QWidget *parent);
};

// Heights every column shares with the captions and the side areas, so
// that rows and header lines stand level across the map.
struct ColumnLayout {
    static constexpr int kWidth = 540;
    static constexpr int kTop = 46;       // pnlMovimentacao_N + PanelFornecedor_N
    static constexpr int kHeaderRow = 24; // one line of PanelFornecedorDados_N
    static constexpr int kObservationRow = 44;
    static constexpr int kAttachment = 26; // pnlAnexoFornecedor_N
    static constexpr int kButtons = 58;    // PanelFornecedorBotoes_N
    // The captions of the header lines, top down, and the height of each.
    static const QStringList &captions();
    static int rowHeight(int row);
    static int headerHeight(); // PanelFornecedorCotacao_N
};

// A column of the price grid: its caption and the field it shows, without
// the participant's suffix ("VENCEDOR" alone is the row's winner column).
struct GridColumnTemplate {
    const char *caption;
    const char *field;
    int width; // 0: takes what is left
    bool hidden;
};
// The price grid's columns, in its order.
const std::vector<GridColumnTemplate> &gridTemplate();
// Grid column name and field of a template column for participant n
// ("cxGridFor_3VALOR_UNITARIO_3", "VALOR_UNITARIO_3").
QString gridColumnName(int n, const GridColumnTemplate &column);
QString gridColumnField(int n, const GridColumnTemplate &column);

// The map's pictures a column copies to show its participant's state.
struct ColumnImages {
    const QLabel *cotacaoAzul = nullptr, *cotacaoAmarelo = nullptr;
    const QLabel *encerradoAzul = nullptr, *encerradoAmarelo = nullptr;
    const QLabel *encerradoWebAzul = nullptr, *encerradoWebAmarelo = nullptr;
    const QLabel *encerrar = nullptr, *desfazerEncerramento = nullptr;
    // The send formats' glyphs.
    const QLabel *fax = nullptr, *mail = nullptr, *web = nullptr;
};

// What the rest of the map follows of a column, and asks of it; each may be left empty.
struct ColumnEvents {
    std::function<void(int n)> removeRequested; // "Excluir participante"
    std::function<void()> decimalsChanged;      // its amounts show another currency's decimals
    std::function<void(int n)> sendFormatShown; // the stored send format was put in ComboProposta
    // A closed participant's delivery and payment terms may still change.
    std::function<bool()> mayExtendTerms;
};

struct ColumnContext {
    QWidget *parent = nullptr;                // where the column panels stand
    tavolin::db::Query *parametros = nullptr; // descricao_prazo_entrega of the company
    // The map and what the column reads and writes its participant with;
    // without them the column only builds (its handlers are not wired). The
    // map posts the price row being typed before a dialog or a closing, and
    // settles its winner button when the column closes or reopens.
    MapaCotacao *mapa = nullptr;
    tavolin::purchasing::QuotationMapData *dados = nullptr;
    const ColumnImages *images = nullptr;
    // The participant's "Observações e Histórico", opened by the column.
    TF_CotacaoCompraObservacao *observacoes = nullptr;
    ColumnEvents events;
};

class ParticipantColumn {
public:
    // Builds column n; throws, leaving nothing behind, when a step fails.
    static std::unique_ptr<ParticipantColumn> create(int n, const ColumnContext &context);
    ~ParticipantColumn();
    ParticipantColumn(const ParticipantColumn &) = delete;
    ParticipantColumn &operator=(const ParticipantColumn &) = delete;

    int number() const { return n_; }
    // Shows the header again, as its dataset now formats it.
    void refreshHeader();
    // Reads the participant again; false when it is gone (the column is
    // left hidden).
    bool open();
    // Posts the header when it is being edited.
    void postHeader();
    // The total brought up to date with the stored items.
    void updateTotal();
    // Freight typed only when the receiver pays it; zeroed otherwise.
    void rdgFretePorContaClick();
    // The amounts in the currency's decimals (the Guarani has none).
    void showCurrencyDecimals();
    // "Encerrar Cotação" / "Desfazer Encerramento Cotação".
    void closeOrReopen();
    tavolin::db::Query &Q_Fornecedor() { return fornecedor_->query; }
    tavolin::db::Query &Q_PrazoPagamento() { return prazos_->query; }

    // Without the right to change, nothing of the column may be worked.
    void lock();
    // A participant just added: closing and its documents enabled, no winner yet.
    void enableNew();

    // What the map's other parts work: the panel, the price grid, the
    // proposal's and the winner's controls.
    QFrame *pnlFornecedor = nullptr;
    QLabel *imgFornecedor;
    MaterialsView *cxGridFor;
    QToolButton *btnCadastroPrazoPagamento;
    QComboBox *ComboProposta;
    QComboBox *cmbFormatoAnexo;
    QPushButton *btnEnviarProposta;
    QFrame *PanelFornecedorBotoes;
    QPushButton *btnAlteraVencedor;
    QPushButton *btnVencedor;
    QPushButton *btnEncerrarCotacao;

private:
    explicit ParticipantColumn(int n) : n_(n) {}
    void build(const ColumnContext &context);
    QWidget *buildHeaderLine(int row, QWidget *parent);
    void bindHeader(const ColumnContext &context);

    // Handlers (ParticipantColumnHandlers.cpp).
    void wire();
    void Q_FornecedorAfterOpen();
    void showState(bool closed);
    void PanelFornecedorCotacaoExit();
    void btnExcluiFornecedorClick();
    void txtRazaoFornecedorClick();
    void AlteraParticipante();
    void VerificarCreditos();
    void btnMoedaClick();
    void edtMoedaExit();
    void edtMoedaKeyDown();
    void btnLocalEntregaClick();
    void edtLocalEntregaExit();
    void edtLocalEntregaKeyDown();
    // Freight, discount and surcharge bring the total up to date.
    void edtValorFreteExit();
    void edtDescontoExit();
    void edtTipoDescontoExit();
    void edtAcrescimoExit();
    void edtTipoAcrescimoExit();
    void cmbPrazoPagamentoEnter();
    void cmbPrazoPagamentoExit();
    void btnCadastroPrazoPagamentoClick();
    void AlterarObservacao();
    void btnAdicDocumentoClick();
    void btnExcDocumentoClick();
    void txtAnexoClick();
    void btnVoltaClick();
    void btnAvancaClick();
    // Selects the stored send format in ComboProposta (the proposal follows it).
    void ExibeTipoEnvioFornecedor(const QString &tipo);
    void postMaterials() const;

    int n_;
    // The column's own controls; tests find them by their object names.
    QWidget *pnlMovimentacao;
    QToolButton *btnVolta;
    QToolButton *btnAvanca;
    QFrame *PanelFornecedor;
    QFrame *pnlBotoesFornecedor;
    QToolButton *btnExcluiFornecedor;
    QLabel *txtRazaoFornecedor;
    QLabel *txtVendedorFornecedor;
    QWidget *cxGrid;
    QFrame *PanelFornecedorCotacao;
    QWidget *PanelFornecedorDados;
    TDBEdit *edtLocalEntrega;
    QToolButton *btnLocalEntrega;
    TDBText *txtLocalEntrega;
    TDBEdit *edtPrazoEntrega;
    TDBText *txtPrazoEntrega;
    TDBEdit *edtValidade;
    TDBLookupComboBox *cmbPrazoPagamento;
    TDBEdit *edtMoeda;
    QToolButton *btnMoeda;
    TDBText *txtMoeda;
    RadioGroup *rdgFretePorConta;
    TDBEdit *edtValorFrete;
    TDBMemo *edtObservacao;
    QToolButton *btnObservacao;
    TDBEdit *edtDesconto;
    TDBComboBox *edtTipoDesconto;
    TDBEdit *edtAcrescimo;
    TDBComboBox *edtTipoAcrescimo;
    TDBText *txtCifraMoeda;
    TDBText *txtValorTotal;
    QWidget *pnlAnexoFornecedor;
    QLabel *lblCaminhoDocumento;
    QToolButton *btnAdicDocumento;
    QToolButton *btnExcDocumento;
    TDBText *txtAnexo;
    QLabel *lblCreditoFornecedor;
    QFrame *pnlLinha;
    tavolin::purchasing::QuotationMapData *dados_ = nullptr;
    MapaCotacao *mapa_ = nullptr;
    const ColumnImages *images_ = nullptr;
    TF_CotacaoCompraObservacao *observacoes_ = nullptr;
    ColumnEvents events_;
    // The payment condition when the combo was entered.
    tavolin::db::Value oldCondicaoPagamento;
    DatasetComponent *fornecedor_ = nullptr;
    DatasetComponent *prazos_ = nullptr;
};

} // namespace quotation_map
