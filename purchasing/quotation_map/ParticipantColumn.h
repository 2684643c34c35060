#pragma once
// Participant column N of the quotation map: every control, dataset and grid
// the map names for a participant, each named as its template plus "_N"
// (pnlFornecedor_3, Q_Fornecedor_3, btnEncerrarCotacao_3), so that a handler
// finds its siblings from its sender's name. Everything hangs under the
// column's panel pnlFornecedor_N: a column is built whole or, when a step
// fails, not at all. The form wires the handlers; the column only builds.

#include "framework/TDBControls.h"
#include "platform/db/query.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TDBEdit;

namespace quotation_map {

class MaterialsView;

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

struct ColumnContext {
    QWidget *parent = nullptr;                // where the column panels stand
    tavolin::db::Query *parametros = nullptr; // descricao_prazo_entrega of the company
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
    tavolin::db::Query &Q_Fornecedor() { return fornecedor_->query; }
    tavolin::db::Query &Q_PrazoPagamento() { return prazos_->query; }

    QFrame *pnlFornecedor = nullptr;
    QWidget *pnlMovimentacao;
    QToolButton *btnVolta;
    QToolButton *btnAvanca;
    QFrame *PanelFornecedor;
    QFrame *pnlBotoesFornecedor;
    QToolButton *btnExcluiFornecedor;
    QLabel *imgFornecedor;
    QLabel *txtRazaoFornecedor;
    QLabel *txtVendedorFornecedor;
    QWidget *cxGrid;
    MaterialsView *cxGridFor;
    QFrame *PanelFornecedorCotacao;
    QWidget *PanelFornecedorDados;
    TDBEdit *edtLocalEntrega;
    QToolButton *btnLocalEntrega;
    TDBText *txtLocalEntrega;
    TDBEdit *edtPrazoEntrega;
    TDBText *txtPrazoEntrega;
    TDBEdit *edtValidade;
    TDBLookupComboBox *cmbPrazoPagamento;
    QToolButton *btnCadastroPrazoPagamento;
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
    QComboBox *ComboProposta;
    QComboBox *cmbFormatoAnexo;
    QPushButton *btnEnviarProposta;
    QWidget *pnlAnexoFornecedor;
    QLabel *lblCaminhoDocumento;
    QToolButton *btnAdicDocumento;
    QToolButton *btnExcDocumento;
    TDBText *txtAnexo;
    QFrame *PanelFornecedorBotoes;
    QLabel *lblCreditoFornecedor;
    QPushButton *btnAlteraVencedor;
    QPushButton *btnVencedor;
    QFrame *pnlLinha;
    QPushButton *btnEncerrarCotacao;

private:
    explicit ParticipantColumn(int n) : n_(n) {}
    void build(const ColumnContext &context);
    QWidget *buildHeaderLine(int row, QWidget *parent);
    void bindHeader(const ColumnContext &context);

    int n_;
    DatasetComponent *fornecedor_ = nullptr;
    DatasetComponent *prazos_ = nullptr;
};

} // namespace quotation_map
