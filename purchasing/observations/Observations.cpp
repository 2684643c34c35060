/*
 * Shows a participant's proposal remarks, the history of changes to its materials and the
 * supplier's remarks, and prints them as a report. AlteraObservacao is the way in: it binds the
 * memos and opens the history before handing the participant to the base form as the record to
 * edit. Two datasets can hold unsaved input, the participant's record and the history row, so
 * saving, closing and printing first finish the typing in the memos. History rows are posted
 * separately, when the grid loses focus, on close and before printing.
 */
#include "Observations.h"

#include "purchasing/quotation_common/GridColumns.h"
#include "ObservationsReport.h"

#include "framework/TDBControls.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Preview.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

// Takes a content widget without a parent; adding it to the layout makes it the group's child. An
// ampersand in the title marks the shortcut letter, so "&Proposta" answers to Alt+P.
QGroupBox *grupo(QWidget *parent, const char *nome, const QString &titulo, QWidget *conteudo)
{
    auto *g = new QGroupBox(titulo, parent);
    g->setObjectName(QLatin1String(nome));
    (new QVBoxLayout(g))->addWidget(conteudo);
    return g;
}

} // namespace

// The report is built on dados.Q_Relatorio in the initializer list, so dados must stay declared
// before relatorio_ in the class.
TF_CotacaoCompraObservacao::TF_CotacaoCompraObservacao(QWidget *parent)
    : TF_DetailGrid2(parent), relatorio_(std::make_unique<ObservationsReport>(dados.Q_Relatorio))
{
    setObjectName(QStringLiteral("F_CotacaoCompraObservacao"));
    setWindowTitle(QStringLiteral("Observações e Histórico"));
    // Records cannot be added here. The menu action is disabled too, since hiding the button alone
    // would leave that way open.
    Panel_ToolBar->setButtonVisible(B_Novo, false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    B_Print = Panel_ToolBar->addButton("B_Print", QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprime relatório de conferência"));
    ui::onSignal(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });

    DBMemo1 = new TDBMemo;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(dados.Q_Historico);
    // Routes the grid's events through eventFilter, which posts an edited history row when the
    // focus leaves.
    DBGrid1->installEventFilter(this);
    DBMemo2 = new TDBMemo;
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    // Stays read-only for good: FormShow switches the proposal memo and the grid, but not this
    // one.
    DBMemo2->setReadOnly(true);
    auto *corpo = new QVBoxLayout(body());
    GroupBoxProposta = grupo(body(), "GroupBoxProposta", QStringLiteral("Observações &Proposta"), DBMemo1);
    GroupBoxHistorico = grupo(body(), "GroupBoxHistorico", QStringLiteral("&Histórico Alterações Materiais"), DBGrid1);
    GroupBoxFornecedor = grupo(body(), "GroupBoxFornecedor", QStringLiteral("Observações &Fornecedor"), DBMemo2);
    corpo->addWidget(GroupBoxProposta, 1);
    corpo->addWidget(GroupBoxHistorico, 3);
    corpo->addWidget(GroupBoxFornecedor, 1);

    quotation_map::showColumnsOnOpen(dados.Q_Historico, {{"NOME_MATERIAL", "Material"},
                                                         {"DATA_ALTERACAO", "Data"},
                                                         {"USUARIO", "Usuário"},
                                                         {"NOME_CAMPO", "Campo"},
                                                         {"VALOR_ANTERIOR", "Valor Anterior"},
                                                         {"VALOR_ATUAL", "Valor Novo"},
                                                         {"OBSERVACAO", "Observações", false}});
    FirstTabField = DBGrid1;
    resize(820, 560);
}

// The report is complete here.
TF_CotacaoCompraObservacao::~TF_CotacaoCompraObservacao() = default;

// Expects the participant's query open on the row to edit. Memos and history are set up again on
// each call, so the form can move on to another participant.
void TF_CotacaoCompraObservacao::AlteraObservacao(db::Query &participante)
{
    DBMemo1->setDataField(participante, QStringLiteral("OBSERVACAO"));
    DBMemo2->setDataField(participante, QStringLiteral("OBSERVACAO_FORNECEDOR"));
    dados.abreHistorico(participante.fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    AlteraRegistro(participante);
}

// Anything but a non-zero ENCERRADA counts as open: no table, a closed table, a missing field, a
// null or 0 all give false, and 1 gives true.
bool TF_CotacaoCompraObservacao::encerrada() const
{
    const db::Field *f = MainTable && MainTable->isOpen() ? MainTable->findField(QStringLiteral("ENCERRADA")) : nullptr;
    return f && !f->isNull() && f->asInteger() != 0;
}

// A closed quotation is only shown: nothing of it can be changed or saved.
void TF_CotacaoCompraObservacao::FormShow()
{
    // The base runs first, so the states set below are the ones that remain.
    TF_DetailGrid2::FormShow();
    setWindowTitle(QStringLiteral("Observações e Histórico - ") +
                   MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString());
    const bool aberta = !encerrada();
    B_Grava->setEnabled(aberta);
    Grava1->setEnabled(aberta);
    DBGrid1->setReadOnly(!aberta);
    DBMemo1->setReadOnly(!aberta);
}

// A tool button does not take the focus when clicked, so a memo may still be in the middle of
// typing when a command starts. Clearing the focus sends it the same focus-out as leaving it by
// hand.
void TF_CotacaoCompraObservacao::encerraDigitacao()
{
    if (QWidget *foco = focusWidget(); foco && (foco == DBMemo1 || foco == DBMemo2))
        foco->clearFocus();
}

// Does nothing unless a history row is being edited, so it can be called at any point without
// testing first.
void TF_CotacaoCompraObservacao::postaHistorico()
{
    if (dados.Q_Historico.isOpen() && dados.Q_Historico.state() == db::Query::State::Edit)
        dados.Q_Historico.post();
}

void TF_CotacaoCompraObservacao::Grava()
{
    encerraDigitacao();
    TF_DetailGrid2::Grava();
}

// The base can refuse to close; the history row is then left in edit and the form stays as it was.
// It is posted once closing is certain.
bool TF_CotacaoCompraObservacao::FormClose()
{
    encerraDigitacao();
    if (!TF_DetailGrid2::FormClose())
        return false;
    postaHistorico();
    return true;
}

bool TF_CotacaoCompraObservacao::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on to the base, so the grid handles losing the focus as usual.
    if (watched == DBGrid1 && event->type() == QEvent::FocusOut)
        ui::guarded([this] { postaHistorico(); });
    return TF_DetailGrid2::eventFilter(watched, event);
}

// The report reads through its own query, so pending edits of the record and the history are
// posted before that query is opened; otherwise the paper would show the old text.
void TF_CotacaoCompraObservacao::B_PrintClick()
{
    encerraDigitacao();
    if (MainTable->state() == db::Query::State::Edit)
        MainTable->post();
    postaHistorico();
    dados.abreRelatorio(MainTable->fieldByName(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    // Not columns taken from the report's query: both are handed over just before each preview, so
    // they match the participant on screen.
    relatorio_->processoCompra = processoCompra;
    relatorio_->nomeParticipante = MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();
    // Lives on the stack and ends with this method, so Execute must be done with the report when
    // it returns.
    TF_Preview preview(this);
    preview.Execute(relatorio_->ppReport1);
}
