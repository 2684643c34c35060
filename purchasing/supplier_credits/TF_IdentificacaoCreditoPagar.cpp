#include "TF_IdentificacaoCreditoPagar.h"

#include "credit_report.h"
#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "framework/grid_columns.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "purchasing/credit_identification/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

TF_IdentificacaoCreditoPagar *F_IdentificacaoCreditoPagar = nullptr;

namespace {

// Pending credits in red, identified ones in blue; the selected row of the
// focused grid in white.
class CorSituacao : public QStyledItemDelegate {
public:
    explicit CorSituacao(TDBGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        db::Query *q = grid_->dataSet();
        const db::Field *data = q ? q->findField(QStringLiteral("DATA_IDENTIFICACAO")) : nullptr;
        if (!data)
            return;
        const QColor cor = q->rowValue(index.row(), data->index()).isNull() ? Qt::red : Qt::blue;
        option->palette.setColor(QPalette::Text, cor);
        option->palette.setColor(QPalette::HighlightedText, grid_->hasFocus() ? QColor(Qt::white) : cor);
    }

private:
    TDBGrid *grid_;
};

QByteArray png(const QImage &imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TF_IdentificacaoCreditoPagar::TF_IdentificacaoCreditoPagar(QWidget *parent)
    : TF_EntryGrid2(parent), DBGrid1(new TDBGrid)
{
    setObjectName("F_IdentificacaoCreditoPagar");
    setWindowTitle("Identificação Crédito Fornecedor");
    MainTable = &Q_Credito();
    criaFiltro();
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSet(Q_Credito());
    DBGrid1->setReadOnly(true);
    DBGrid1->setItemDelegate(new CorSituacao(DBGrid1));
    DBGrid1->setColumnOrder({"DATA", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "DOCUMENTO", "CIFRA_INDICE",
                             "VALOR", "DATA_IDENTIFICACAO"});
    DBGrid1->setMinimumSize(760, 320);
    body()->layout()->addWidget(DBGrid1);
    ligaCliqueTitulo(DBGrid1);

    for (QToolButton *b : {B_Novo, B_Exclui}) {
        b->setEnabled(false);
        Panel_ToolBar->setButtonVisible(b, false);
    }
    for (QAction *a : {Novo1, Exclui1}) {
        a->setEnabled(false);
        a->setVisible(false);
    }
    B_Altera->setText("&Detalhes");
    B_Altera->setToolTip("Exibe detalhes do registro corrente");
    Altera1->setText("&Detalhes");
    B_Print->setEnabled(true);
    relatorio_ = std::make_unique<CreditReport>(Q_Credito(), dados_.resumo(), [this] { return cabecalhoRelatorio(); });
    editor_ = new TF_IdentificacaoCreditoPagarDetalhe(Q_Credito(), this);
    ligaEventos();
}

TF_IdentificacaoCreditoPagar::~TF_IdentificacaoCreditoPagar() = default;

void TF_IdentificacaoCreditoPagar::criaFiltro()
{
    auto *painel = new QWidget;
    auto *linha = new QHBoxLayout(painel);
    linha->addWidget(new QLabel("Fornecedor"));
    EdFornecedor = new TNumEdit;
    EdFornecedor->setObjectName("EdFornecedor");
    EdFornecedor->setDecimals(0);
    EdFornecedor->setShowSeparator(true);
    EdFornecedor->setMaximumWidth(90);
    linha->addWidget(EdFornecedor);
    b_fornecedor = new QToolButton;
    b_fornecedor->setObjectName("b_fornecedor");
    b_fornecedor->setText("...");
    linha->addWidget(b_fornecedor);
    lbRazaoFornecedor = new QLabel("< Todos >");
    lbRazaoFornecedor->setObjectName("lbRazaoFornecedor");
    lbRazaoFornecedor->setMinimumWidth(220);
    linha->addWidget(lbRazaoFornecedor);
    linha->addWidget(new QLabel("Data"));
    for (QDateEdit **data : {&AdrockDateTimeEdit1, &AdrockDateTimeEdit2}) {
        *data = new QDateEdit;
        (*data)->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        (*data)->setCalendarPopup(true);
        linha->addWidget(*data);
    }
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    AdrockDateTimeEdit2->setObjectName("AdrockDateTimeEdit2");
    CheckBox1 = new QCheckBox("Pendentes");
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox("Identificados");
    CheckBox2->setObjectName("CheckBox2");
    linha->addWidget(CheckBox1);
    linha->addWidget(CheckBox2);
    b_executa = new QToolButton;
    b_executa->setObjectName("b_executa");
    b_executa->setText("Executar");
    b_executa->setToolTip("Executa a consulta");
    linha->addWidget(b_executa);
    linha->addStretch();
    Executar1 = addMenuItem(PopupMenu1, "Executar1", "Executar", QKeySequence(Qt::Key_F9));
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(painel);
}

void TF_IdentificacaoCreditoPagar::ligaEventos()
{
    ui::onSignal(b_executa, &QToolButton::clicked, this, [this](bool) { b_executaClick(); });
    ui::onSignal(Executar1, &QAction::triggered, this, [this](bool) { b_executaClick(); });
    ui::onSignal(b_fornecedor, &QToolButton::clicked, this, [this](bool) { b_fornecedorClick(); });
    ui::onSignal(EdFornecedor, &TNumEdit::exited, this, [this] { EdFornecedorExit(); });
    for (QCheckBox *c : {CheckBox1, CheckBox2})
        ui::onSignal(c, &QCheckBox::clicked, this, [this, c](bool) { CheckBoxClick(c); });
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
    Q_Credito().events.afterOpen = [](db::Query &q) {
        framework::mostraColunas(q, {{"DATA", "Data"},
                                     {"CODIGO_FORNECEDOR", "Fornecedor"},
                                     {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"},
                                     {"DOCUMENTO", "Documento"},
                                     {"CIFRA_INDICE", "Moeda"},
                                     {"VALOR", "Valor"},
                                     {"DATA_IDENTIFICACAO", "Data Identificação"}});
        framework::formataValores(q, {"VALOR", "VALOR_PENDENTE"});
    };
    EdFornecedor->installEventFilter(this);
}

void TF_IdentificacaoCreditoPagar::FormShow()
{
    dados_.escolheSituacao(false, false);
    TF_EntryGrid2::FormShow();
    const QDate hoje = runtime::DataHoraServidor().date();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
}

void TF_IdentificacaoCreditoPagar::b_executaClick()
{
    dados_.defineCondicao(GetSQLPrincipal(), GetCriterioFiltro());
    dados_.escolheSituacao(CheckBox1->isChecked(), CheckBox2->isChecked());
    dados_.setFiltro(db::Value(qint64(EdFornecedor->value())), AdrockDateTimeEdit1->date(), AdrockDateTimeEdit2->date(),
                     db::Value(0));
    Q_Credito().open();
}

// One situation always stays ticked.
void TF_IdentificacaoCreditoPagar::CheckBoxClick(QCheckBox *marcada)
{
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked())
        (marcada == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
    b_executaClick();
}

void TF_IdentificacaoCreditoPagar::b_fornecedorClick()
{
    EdFornecedor->setFocus();
    TF_PesquisaGlobal2 pesquisa(this);
    const db::Value codigo =
        pesquisa.Open(purchasing::SupplierCreditsData::sqlPesquisaFornecedor(), 2, 1, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    EdFornecedor->setValue(codigo.toDouble());
    EdFornecedorExit();
}

void TF_IdentificacaoCreditoPagar::EdFornecedorExit()
{
    const qint64 codigo = qint64(EdFornecedor->value());
    lbRazaoFornecedor->setText(codigo == 0 ? QStringLiteral("< Todos >")
                                           : purchasing::SupplierCreditsData::nomeFornecedor(db::Value(codigo)));
}

void TF_IdentificacaoCreditoPagar::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (!Q_Credito().isOpen() || Q_Credito().isEmpty())
        return;
    editor_->MainTable = &Q_Credito();
    editor_->exec();
    AtualizaValueFields(QStringLiteral("ID_CREDITO_PAGAR"));
}

void TF_IdentificacaoCreditoPagar::ConsultaCredito(const db::Value &codigoFornecedor, const QDate &data,
                                                   const db::Value &idCredito)
{
    dados_.setFiltro(codigoFornecedor, data, data, idCredito);
    dados_.escolheSituacao(false, false);
    Q_Credito().open();
    editor_->Consulta(Q_Credito());
}

CreditReportHeader TF_IdentificacaoCreditoPagar::cabecalhoRelatorio()
{
    if (!logotipoLido_) {
        logotipoLido_ = true;
        try {
            if (const std::optional<QImage> logo = runtime::LogotipoEmpresa())
                logotipo_ = png(*logo);
        } catch (...) {
            // The report prints without a logo.
        }
    }
    const FormatSettings &f = FormatSettings::current();
    const bool pendentes = CheckBox1->isChecked();
    const bool identificados = CheckBox2->isChecked();
    return {logotipo_, "Período: " + f.date(AdrockDateTimeEdit1->date()) + " a " + f.date(AdrockDateTimeEdit2->date()),
            pendentes && identificados ? QStringLiteral("Situação: Pendente, Identificado")
            : pendentes                ? QStringLiteral("Situação: Pendente")
                                       : QStringLiteral("Situação: Identificado")};
}

void TF_IdentificacaoCreditoPagar::B_PrintClick()
{
    TF_EntryGrid2::B_PrintClick();
    dados_.abreResumo(GetCriterioFiltro());
    TF_Preview previa(this);
    previa.Execute(relatorio_->report());
}

bool TF_IdentificacaoCreditoPagar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdFornecedor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        b_fornecedor->click();
        return true;
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}
