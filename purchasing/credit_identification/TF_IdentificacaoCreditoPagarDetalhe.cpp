#include "TF_IdentificacaoCreditoPagarDetalhe.h"

#include "framework/Direitos.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/ToolBarFrame.h"
#include "framework/grid_columns.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "purchasing/credit_title_payment/TF_IdentificacaoCreditoPagarDetalheTitulo.h"
#include "runtime/HabilitaControles.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

TDBEdit *mostra(db::Query &q, const char *dataField)
{
    auto *e = new TDBEdit;
    e->setObjectName(QStringLiteral("lb_") + QLatin1String(dataField));
    e->setDataField(q, QLatin1String(dataField));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QToolButton *botao(const char *nome, const QString &texto)
{
    auto *b = new QToolButton;
    b->setObjectName(nome);
    b->setText(texto);
    return b;
}

} // namespace

TF_IdentificacaoCreditoPagarDetalhe::TF_IdentificacaoCreditoPagarDetalhe(db::Query &creditos, QWidget *parent)
    : TF_DetailGrid2(parent)
{
    setObjectName("F_IdentificacaoCreditoPagarDetalhe");
    setWindowTitle("Detalhes Crédito Fornecedor");
    MainTable = &creditos;
    dados_.setCredito(creditos);
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(criaCabecalho(creditos));
    layout->addWidget(criaTitulos());
    for (QToolButton *b : {B_Novo, B_Grava}) {
        b->setEnabled(false);
        Panel_ToolBar->setButtonVisible(b, false);
    }
    for (QAction *a : {Novo1, Grava1}) {
        a->setEnabled(false);
        a->setVisible(false);
    }
    Adiciona1->setVisible(false);
    FirstTabField = edPesquisa;
    titulo_ = new TF_IdentificacaoCreditoPagarDetalheTitulo(dados_.pagamentos(), creditos, this);
    titulo_->aposGravar = [this](bool exclusao) { aposGravar(exclusao); };
    ligaEventos();
}

TF_IdentificacaoCreditoPagarDetalhe::~TF_IdentificacaoCreditoPagarDetalhe() = default;

QWidget *TF_IdentificacaoCreditoPagarDetalhe::criaCabecalho(db::Query &creditos)
{
    auto *painel = new QWidget;
    auto *g = new QGridLayout(painel);
    const struct {
        const char *rotulo;
        std::initializer_list<const char *> campos;
    } linhas[] = {
        {"Data", {"DATA"}},
        {"Fornecedor", {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"}},
        {"Documento", {"DOCUMENTO"}},
        {"Tipo Baixa", {"CODIGO_TIPO_BAIXA", "DESCRICAO_TIPO_BAIXA"}},
        {"Valor", {"VALOR", "CIFRA_INDICE"}},
        {"Valor Pendente", {"VALOR_PENDENTE", "CIFRA_INDICE"}},
    };
    int linha = 0;
    for (const auto &l : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(l.rotulo)), linha, 0);
        int coluna = 1;
        for (const char *campo : l.campos)
            g->addWidget(mostra(creditos, campo), linha, coluna++);
        ++linha;
    }
    g->setColumnStretch(2, 1);
    return painel;
}

QWidget *TF_IdentificacaoCreditoPagarDetalhe::criaTitulos()
{
    GroupBox1 = new QGroupBox("Títulos");
    GroupBox1->setObjectName("GroupBox1");
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems({"Chave", "Número Título", "Código Barras"});
    edPesquisa = new QLineEdit;
    edPesquisa->setObjectName("edPesquisa");
    b_titulos = botao("b_titulos", "...");
    b_baixar = botao("b_baixar", "&Baixar");
    b_baixardetalhe = botao("b_baixardetalhe", "Baixar(&Detalhes)");
    b_modifica = botao("b_modifica", "Modifica");
    b_exclui = botao("b_exclui", "Exclui");
    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSet(dados_.pagamentos());
    DBGrid1->setReadOnly(true);
    DBGrid1->setMinimumSize(640, 180);
    lbTotal = new QLabel;
    lbTotal->setObjectName("lbTotal");
    lbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotal->setMinimumWidth(110);

    auto *pesquisa = new QHBoxLayout;
    // Alt+C goes to the criterion box; the "&" marks the key, it is not shown.
    auto *criterio = new QLabel("&Critério");
    criterio->setBuddy(ComboBox1);
    pesquisa->addWidget(criterio);
    pesquisa->addWidget(ComboBox1);
    pesquisa->addWidget(edPesquisa, 1);
    pesquisa->addWidget(b_titulos);
    pesquisa->addWidget(b_baixar);
    pesquisa->addWidget(b_baixardetalhe);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(b_modifica);
    rodape->addWidget(b_exclui);
    rodape->addStretch();
    rodape->addWidget(new QLabel("Total"));
    rodape->addWidget(lbTotal);
    auto *layout = new QVBoxLayout(GroupBox1);
    layout->addLayout(pesquisa);
    layout->addWidget(DBGrid1);
    layout->addLayout(rodape);
    return GroupBox1;
}

void TF_IdentificacaoCreditoPagarDetalhe::ligaEventos()
{
    ui::onSignal(b_titulos, &QToolButton::clicked, this, [this](bool) { b_titulosClick(); });
    ui::onSignal(b_baixar, &QToolButton::clicked, this, [this](bool) { b_baixarClick(); });
    ui::onSignal(b_baixardetalhe, &QToolButton::clicked, this, [this](bool) { b_baixardetalheClick(); });
    ui::onSignal(b_modifica, &QToolButton::clicked, this, [this](bool) { b_modificaClick(); });
    ui::onSignal(b_exclui, &QToolButton::clicked, this, [this](bool) { b_excluiClick(); });
    ui::onSignal(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (b_modifica->isEnabled())
            b_modifica->click();
    });
    ui::onSignal(Modifica1, &QAction::triggered, this, [this](bool) { b_modifica->click(); });
    ui::onSignal(Exclui1, &QAction::triggered, this, [this](bool) { b_exclui->click(); });
    for (QWidget *w : {static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(edPesquisa)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &p) { PopupMenu2->popup(w->mapToGlobal(p)); });
        w->addAction(Modifica1);
        w->addAction(Exclui1);
    }
    for (QAction *a : {Modifica1, Exclui1})
        a->setShortcutContext(Qt::WidgetShortcut);
    connect(edPesquisa, &QLineEdit::textChanged, this, [this] { habilitaBaixa(); });
    edPesquisa->installEventFilter(this);
    dados_.pagamentos().events.afterOpen = [](db::Query &q) {
        framework::mostraColunas(q, {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                     {"NUMERO_TITULO", "Título"},
                                     {"CODIGO_ESPECIE", "Espécie"},
                                     {"VALOR_BRUTO", "Bruto"},
                                     {"ACRESCIMOS", "Acréscimos"},
                                     {"DESCONTOS", "Descontos"},
                                     {"VALOR_LIQUIDO", "Líquido"}});
        framework::formataValores(q,
                                  {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR", "VALOR_ABERTO",
                                   "VALOR_ABERTO_DIA", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"});
    };
    habilitaBaixa();
}

void TF_IdentificacaoCreditoPagarDetalhe::habilitaBaixa()
{
    const bool texto = !edPesquisa->text().trimmed().isEmpty() && !edPesquisa->isReadOnly();
    b_baixar->setEnabled(texto);
    b_baixardetalhe->setEnabled(texto);
}

void TF_IdentificacaoCreditoPagarDetalhe::Consulta(db::Query &creditos)
{
    runtime::HabilitaControles(this, false);
    MainTable = &creditos;
    B_Sair->setEnabled(true);
    Novo1->setVisible(false);
    Grava1->setVisible(false);
    B_Grava->setEnabled(false);
    exec();
}

void TF_IdentificacaoCreditoPagarDetalhe::FormShow()
{
    FirstTabField = edPesquisa;
    TF_DetailGrid2::FormShow();
    ComboBox1->setCurrentIndex(0);
    // Settling and deleting payments is a change of the credit.
    if (LeDireitos().NO_Update)
        runtime::HabilitaControles(GroupBox1, false);
    habilitaBaixa();
    framework::formataValores(*MainTable, {"VALOR", "VALOR_PENDENTE"});
    dados_.abrePagamentos();
    mostraTotal();
}

void TF_IdentificacaoCreditoPagarDetalhe::mostraTotal()
{
    lbTotal->setText(FormatSettings::current().decimal(dados_.total().toString(), 2, true));
}

purchasing::CreditIdentificationData::Criterio TF_IdentificacaoCreditoPagarDetalhe::criterio() const
{
    return purchasing::CreditIdentificationData::Criterio(std::max(0, ComboBox1->currentIndex()));
}

void TF_IdentificacaoCreditoPagarDetalhe::b_titulosClick()
{
    edPesquisa->setFocus();
    TF_PesquisaGlobal2 pesquisa(this);
    const db::Value escolhido = pesquisa.Open(dados_.sqlPesquisaTitulos(), int(criterio()) + 1, 2, 1, pgWordSearch);
    edPesquisa->setText(escolhido.isNull() ? QString() : escolhido.toString());
}

void TF_IdentificacaoCreditoPagarDetalhe::preparaPagamento()
{
    try {
        const db::Value titulo = dados_.localizaTitulo(criterio(), edPesquisa->text());
        dados_.preparaPagamento(dados_.calculaPagamento(titulo));
    } catch (const ui::EAbort &) {
        edPesquisa->clear();
        edPesquisa->setFocus();
        throw;
    }
}

// Settles the title at once: the payment, its link and the credit's
// identification in one transaction, never beyond what the credit has.
void TF_IdentificacaoCreditoPagarDetalhe::b_baixarClick()
{
    if (edPesquisa->text().trimmed().isEmpty())
        return;
    preparaPagamento();
    db::Query &pagamentos = dados_.pagamentos();
    titulo_->setModo(TF_IdentificacaoCreditoPagarDetalheTitulo::Modo::Direto);
    titulo_->MainTable = &pagamentos;
    pagamentos.append();
    try {
        titulo_->Grava();
    } catch (...) {
        pagamentos.cancel();
        pagamentos.cancelUpdates();
        throw;
    }
    dados_.AtualizaTotal();
    mostraTotal();
    edPesquisa->clear();
    edPesquisa->setFocus();
}

void TF_IdentificacaoCreditoPagarDetalhe::b_baixardetalheClick()
{
    if (edPesquisa->text().trimmed().isEmpty())
        return;
    preparaPagamento();
    titulo_->liberaValores(true);
    titulo_->setModo(TF_IdentificacaoCreditoPagarDetalheTitulo::Modo::Novo);
    titulo_->NovoRegistro(dados_.pagamentos());
    dados_.AtualizaTotal();
    mostraTotal();
    edPesquisa->clear();
}

void TF_IdentificacaoCreditoPagarDetalhe::b_modificaClick()
{
    if (dados_.pagamentos().isEmpty())
        return;
    titulo_->liberaValores(false);
    titulo_->setModo(TF_IdentificacaoCreditoPagarDetalheTitulo::Modo::Alteracao);
    titulo_->AlteraRegistro(dados_.pagamentos());
    dados_.AtualizaTotal();
    mostraTotal();
}

void TF_IdentificacaoCreditoPagarDetalhe::b_excluiClick()
{
    if (dados_.pagamentos().isEmpty())
        return;
    titulo_->setModo(TF_IdentificacaoCreditoPagarDetalheTitulo::Modo::Alteracao);
    titulo_->ExcluiRegistro(dados_.pagamentos());
    dados_.AtualizaTotal();
    mostraTotal();
}

// Inside the payment's transaction.
void TF_IdentificacaoCreditoPagarDetalhe::aposGravar(bool exclusao)
{
    if (!exclusao && titulo_->modo() == TF_IdentificacaoCreditoPagarDetalheTitulo::Modo::Direto)
        dados_.verificaSaldo();
    dados_.AtualizaDataIdentificacao();
}

bool TF_IdentificacaoCreditoPagarDetalhe::FormClose()
{
    if (!TF_DetailGrid2::FormClose())
        return false;
    dados_.AtualizaTotal();
    if (dados_.totalUltrapassa()) {
        ui::showMessage("ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !",
                        ui::MessageKind::Error);
        return false;
    }
    return true;
}

// F3 searches; leaving the search with a title in it settles it at once.
bool TF_IdentificacaoCreditoPagarDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edPesquisa && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        if (b_titulos->isEnabled())
            b_titulos->click();
        return true;
    }
    if (watched == edPesquisa && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible() &&
            b_baixar->isEnabled())
            ui::guarded([this] { b_baixarClick(); });
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}
