#include "purchasing/requisitions/editor/TF_Detalhe_Solicitacao_Compra2_Novo.h"

#include "framework/CheckBoxDelegate.h"
#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/files/files.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"
#include "purchasing/requisitions/Consulta.h"
#include "purchasing/requisitions/Pesquisas.h"
#include "purchasing/requisitions/list/TF_Solicitacao_Compra2_Novo.h"
#include "purchasing/requisitions/material/TF_Material_Aplicacao_Novo.h"
#include "purchasing/requisitions/pending/TF_SolicitacoesPendentes.h"
#include "runtime/HabilitaControles.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using namespace tavolin::purchasing;

TF_Detalhe_Solicitacao_Compra2_Novo *F_Detalhe_Solicitacao_Compra2_Novo = nullptr;

namespace {

constexpr int kAltura = 660;

QString numeroPainel(double valor)
{
    return FormatSettings::current().number(valor, 2, true);
}

bool preenchido(const db::Value &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

QToolButton *botaoPesquisa(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar (F3)"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TDBEdit *campoDb(QWidget *pai, const char *nome, db::Query &q, const char *campo, int largura = 0)
{
    auto *e = new TDBEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDataField(q, QLatin1String(campo));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

QLabel *rotulo(QWidget *pai, const char *nome = nullptr)
{
    auto *l = new QLabel(pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

// A field, its search button and the description beside them, in one row.
QWidget *linhaPesquisa(QWidget *pai, QWidget *campo, QToolButton *botao, QLabel *descricao)
{
    auto *linha = new QWidget(pai);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(campo);
    if (botao)
        l->addWidget(botao);
    if (descricao)
        l->addWidget(descricao, 1);
    else
        l->addStretch();
    return linha;
}

} // namespace

TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Compra2_Novo"));
    setWindowTitle(QStringLiteral("Detalhe Solicitação de Compra"));
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(criaCabecalho());
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(criaGeral(), QStringLiteral("Geral"));
    PageControl1->addTab(criaAnexos(), QStringLiteral("Anexos"));
    layout->addWidget(PageControl1, 1);
    ligaSaidas();
    ligaPesquisas();
    traduz();
    regras.aoVerificarConta = [this](CampoObjetoCusto c, const QString &descricao) {
        Label17->setText(c == CampoObjetoCusto::Fixo ? descricao : QString());
        const bool livre = c == CampoObjetoCusto::Livre;
        SpeedButton4->setEnabled(livre);
        DBEdit12->setReadOnly(!livre);
    };
    OnCommit = [](bool) {};
    resize(900, kAltura);
    F_Detalhe_Solicitacao_Compra2_Novo = this;
}

TF_Detalhe_Solicitacao_Compra2_Novo::~TF_Detalhe_Solicitacao_Compra2_Novo()
{
    if (F_Detalhe_Solicitacao_Compra2_Novo == this)
        F_Detalhe_Solicitacao_Compra2_Novo = nullptr;
}

db::Query &TF_Detalhe_Solicitacao_Compra2_Novo::solicitacao() const
{
    return F_Solicitacao_Compra2_Novo->dados.Q_Solicitacao_Compra;
}

db::Value TF_Detalhe_Solicitacao_Compra2_Novo::campo(const char *nome) const
{
    db::Query &q = solicitacao();
    return q.isOpen() && q.recNo() >= 0 ? q.fieldByName(QLatin1String(nome)).value() : db::Value();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::define(const char *nome, const db::Value &valor)
{
    db::Query &q = solicitacao();
    if (q.state() == db::Query::State::Browse)
        q.edit();
    q.fieldByName(QLatin1String(nome)).setValue(valor);
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::editando() const
{
    const db::Query::State s = solicitacao().state();
    return s == db::Query::State::Edit || s == db::Query::State::Insert;
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::inserindo() const
{
    return solicitacao().state() == db::Query::State::Insert;
}

QString TF_Detalhe_Solicitacao_Compra2_Novo::situacaoLista() const
{
    return F_Solicitacao_Compra2_Novo->situacao;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::defineSituacaoLista(const QString &situacao)
{
    F_Solicitacao_Compra2_Novo->situacao = situacao;
}

// Layout -----------------------------------------------------------------------

QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::criaCabecalho()
{
    db::Query &q = solicitacao();
    auto *cabecalho = new QWidget(body());
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto *grade = new QGridLayout(cabecalho);
    grade->setContentsMargins(0, 0, 0, 0);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(cabecalho);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDataField(q, QStringLiteral("DATA"));
    AdrockDBDateTimeEdit1->setMaximumWidth(100);
    DBEdit7 = campoDb(cabecalho, "DBEdit7", q, "NUMERO_SOLICITACAO", 90);
    DBEdit8 = campoDb(cabecalho, "DBEdit8", q, "ANO_SOLICITACAO", 60);
    for (TDBEdit *e : {DBEdit7, DBEdit8})
        e->setEnabled(false);
    AdrockDBRadioGroup1 = new TDBRadioGroup(QStringLiteral("Tipo Solicitação"),
                                            {QStringLiteral("Estoque"), QStringLiteral("Aplicação Direta")},
                                            {QStringLiteral("1"), QStringLiteral("2")}, 2, cabecalho);
    AdrockDBRadioGroup1->setObjectName(QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->setDataField(q, QStringLiteral("TIPO"));
    DBEdit1 = campoDb(cabecalho, "DBEdit1", q, "CODIGO_EMPRESA", 60);
    b_Empresa = botaoPesquisa(cabecalho, "b_Empresa");
    Label8 = rotulo(cabecalho, "Label8");

    auto *numero = new QWidget(cabecalho);
    auto *ln = new QHBoxLayout(numero);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(DBEdit7);
    ln->addWidget(new QLabel(QStringLiteral("/"), numero));
    ln->addWidget(DBEdit8);
    ln->addStretch();
    grade->addWidget(new QLabel(QStringLiteral("Data"), cabecalho), 0, 0);
    grade->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Solicitação"), cabecalho), 0, 2);
    grade->addWidget(numero, 0, 3);
    grade->addWidget(AdrockDBRadioGroup1, 0, 4, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), cabecalho), 1, 0);
    grade->addWidget(linhaPesquisa(cabecalho, DBEdit1, b_Empresa, Label8), 1, 1, 1, 3);
    grade->setColumnStretch(3, 1);
    return cabecalho;
}

QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::criaGeral()
{
    db::Query &q = solicitacao();
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabGeral"));
    auto *colunas = new QHBoxLayout(pagina);
    auto *esquerda = new QVBoxLayout;
    colunas->addLayout(esquerda, 1);
    auto *form = new QFormLayout;
    esquerda->addLayout(form);

    DBEdit2 = campoDb(pagina, "DBEdit2", q, "CODIGO_MATERIAL", 80);
    SpeedButton6 = botaoPesquisa(pagina, "SpeedButton6");
    DBEdit4 = campoDb(pagina, "DBEdit4", q, "MATERIAL");
    DBEdit6 = campoDb(pagina, "DBEdit6", q, "FAMILIA");
    DBEdit9 = campoDb(pagina, "DBEdit9", q, "GRUPO");
    DBEdit10 = campoDb(pagina, "DBEdit10", q, "UNIDADE_MEDIDA", 120);
    for (TDBEdit *e : {DBEdit4, DBEdit6, DBEdit9, DBEdit10})
        e->setEnabled(false);
    auto *material = linhaPesquisa(pagina, DBEdit2, SpeedButton6, nullptr);
    static_cast<QHBoxLayout *>(material->layout())->insertWidget(2, DBEdit4, 1);
    form->addRow(QStringLiteral("Material"), material);
    auto *familia = new QWidget(pagina);
    auto *lf = new QHBoxLayout(familia);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(DBEdit6);
    lf->addWidget(DBEdit9);
    lf->addWidget(DBEdit10);
    form->addRow(QStringLiteral("Família / Grupo / Und."), familia);

    DBEdit3 = campoDb(pagina, "DBEdit3", q, "QUANTIDADE", 120);
    DBEdit5 = campoDb(pagina, "DBEdit5", q, "MARCA");
    AdrockDBDateTimeEdit2 = new TDBDateEdit(pagina);
    AdrockDBDateTimeEdit2->setObjectName(QStringLiteral("AdrockDBDateTimeEdit2"));
    AdrockDBDateTimeEdit2->setDataField(q, QStringLiteral("PREVISAO_ENTREGA"));
    AdrockDBDateTimeEdit2->setMaximumWidth(100);
    form->addRow(QStringLiteral("Qtde"), DBEdit3);
    form->addRow(QStringLiteral("Marca"), DBEdit5);
    form->addRow(QStringLiteral("Prev. Entrega"), AdrockDBDateTimeEdit2);

    DBEdit11 = campoDb(pagina, "DBEdit11", q, "CODIGO_FUNCIONARIO", 80);
    b_usuario = botaoPesquisa(pagina, "b_usuario");
    Label21 = rotulo(pagina, "Label21");
    form->addRow(QStringLiteral("Solicitante"), linhaPesquisa(pagina, DBEdit11, b_usuario, Label21));
    DBEdit13 = campoDb(pagina, "DBEdit13", q, "CODIGO_ALMOXARIFADO", 80);
    B_Almoxarifado = botaoPesquisa(pagina, "B_Almoxarifado");
    lblAlmoxarifado = rotulo(pagina, "lblAlmoxarifado");
    form->addRow(QStringLiteral("Almoxarifado"), linhaPesquisa(pagina, DBEdit13, B_Almoxarifado, lblAlmoxarifado));
    edtOrdemServico = campoDb(pagina, "edtOrdemServico", q, "SEQUENCIAL_ORDEM_SERVICO", 80);
    btnOrdemServico = botaoPesquisa(pagina, "btnOrdemServico");
    txtOrdemServico = rotulo(pagina, "txtOrdemServico");
    form->addRow(QStringLiteral("Ordem Serviço"),
                 linhaPesquisa(pagina, edtOrdemServico, btnOrdemServico, txtOrdemServico));

    DBMemo1 = new TDBMemo(pagina);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(q, QStringLiteral("OBSERVACAO"));
    DBMemo1->setMaxLength(1024);
    DBMemo2 = new TDBMemo(pagina);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setDataField(q, QStringLiteral("USO_INTERNO"));
    DBMemo2->setMaxLength(250);
    for (TDBMemo *m : {DBMemo1, DBMemo2})
        m->setMaximumHeight(60);
    form->addRow(QStringLiteral("Observação"), DBMemo1);
    form->addRow(QStringLiteral("Uso Interno"), DBMemo2);
    DBCheckBox1 = new TDBCheckBox(QStringLiteral("Prioridade Compra?"), pagina);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setDataField(q, QStringLiteral("PRIORIDADE"));
    form->addRow(QString(), DBCheckBox1);

    GroupBox1 = new QGroupBox(QStringLiteral("Classificação Consumo"), pagina);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *classificacao = new QFormLayout(GroupBox1);
    DBEdit12 = campoDb(GroupBox1, "DBEdit12", q, "CODIGO_OBJETO_CUSTO_ORCAMENTO", 80);
    SpeedButton4 = botaoPesquisa(GroupBox1, "SpeedButton4");
    Label17 = rotulo(GroupBox1, "Label17");
    classificacao->addRow(QStringLiteral("Objeto Custo"), linhaPesquisa(GroupBox1, DBEdit12, SpeedButton4, Label17));
    DBEdit14 = campoDb(GroupBox1, "DBEdit14", q, "CODIGO_EMPENHO", 100);
    Label15 = rotulo(GroupBox1, "Label15");
    Label15->setText(QStringLiteral("Empenho"));
    SpeedButton5 = botaoPesquisa(GroupBox1, "SpeedButton5");
    Label18 = rotulo(GroupBox1, "Label18");
    classificacao->addRow(Label15, linhaPesquisa(GroupBox1, DBEdit14, SpeedButton5, Label18));
    esquerda->addWidget(GroupBox1);
    esquerda->addStretch();
    colunas->addWidget(criaPainel());
    return pagina;
}

QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::criaPainel()
{
    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("PainelEstoque"));
    auto *l = new QVBoxLayout(painel);
    auto grupo = [&](QGroupBox *&caixa, const char *nome, const QString &titulo,
                     std::initializer_list<std::tuple<QLabel **, const char *, const char *>> textos) {
        caixa = new QGroupBox(titulo, painel);
        caixa->setObjectName(QLatin1String(nome));
        auto *form = new QFormLayout(caixa);
        for (const auto &[texto, objeto, legenda] : textos) {
            *texto = rotulo(caixa, objeto);
            (*texto)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            (*texto)->setMinimumWidth(90);
            (*texto)->setFrameShape(QFrame::StyledPanel);
            form->addRow(QString::fromUtf8(legenda), *texto);
        }
        l->addWidget(caixa);
        return form;
    };
    grupo(GrupoEstoque, "GrupoEstoque", QStringLiteral("Estoque"),
          {{&stEstoqueInicial, "stEstoqueInicial", "Atual"},
           {&stEstoqueMinimo, "stEstoqueMinimo", "Mínimo"},
           {&stEstoqueMaximo, "stEstoqueMaximo", "Máximo"}});
    grupo(GrupoConsumo, "GrupoConsumo", QStringLiteral("Consumo"),
          {{&stConsumoAtual, "stConsumoAtual", "Mês atual"},
           {&stConsumoAnterior, "stConsumoAnterior", "Mês anterior"},
           {&stConsumoTrimestral, "stConsumoTrimestral", "Consumo Médio"}});
    QFormLayout *pendencias = grupo(GroupBox2, "GroupBox2", QStringLiteral("Compras"),
                                    {{&stSolicitacoesPendentes, "stSolicitacoesPendentes", "Solicitações Pendentes"},
                                     {&stOrdensPendentes, "stOrdensPendentes", "Ordens Pendentes"},
                                     {&stPrecoUltimaCompra, "stPrecoUltimaCompra", "Preço da última compra"}});
    B_SolicitacoesPendentes = botaoPesquisa(GroupBox2, "B_SolicitacoesPendentes");
    B_SolicitacoesPendentes->setToolTip(QStringLiteral("Solicitações Pendentes"));
    pendencias->insertRow(1, QString(), B_SolicitacoesPendentes);
    l->addStretch();
    return painel;
}

QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::criaAnexos()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabAnexos"));
    auto *l = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    l->addLayout(botoes);
    const std::tuple<QToolButton **, const char *, const char *, const char *> lista[] = {
        {&B_AdicionaAnexo, "B_AdicionaAnexo", "Adiciona Anexo", "Adiciona"},
        {&B_ExcluiAnexo, "B_ExcluiAnexo", "Exclui Anexo", "Exclui"},
        {&B_VisualizaAnexo, "B_VisualizaAnexo", "Visualizar Anexo", "Visualiza"},
    };
    for (const auto &[botao, nome, dica, texto] : lista) {
        *botao = new QToolButton(pagina);
        (*botao)->setObjectName(QLatin1String(nome));
        (*botao)->setToolTip(QString::fromUtf8(dica));
        (*botao)->setText(QString::fromUtf8(texto));
        botoes->addWidget(*botao);
    }
    botoes->addStretch();
    cxGrid5 = new TDBGrid(pagina);
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    cxGrid5->setDataSet(dados.Q_Anexos);
    dados.Q_Anexos.events.afterOpen = [this](db::Query &q) {
        const std::pair<const char *, const char *> colunas[] = {{"OBSERVACAO", "Descrição"},
                                                                 {"NOME_ARQUIVO", "Nome Arquivo"},
                                                                 {"ENVIAR_FORNECEDOR", "Envia p/ Fornecedor"},
                                                                 {"USUARIO", "Usuário"},
                                                                 {"DATA", "Data"}};
        for (int i = 0; i < q.fieldCount(); ++i)
            q.field(i).setVisible(false);
        QHeaderView *h = cxGrid5->horizontalHeader();
        int posicao = 0;
        for (const auto &[nome, titulo] : colunas) {
            db::Field &f = q.fieldByName(QLatin1String(nome));
            f.setVisible(true);
            f.setDisplayLabel(QString::fromUtf8(titulo));
            f.setReadOnly(f.name().compare("OBSERVACAO", Qt::CaseInsensitive) != 0 &&
                          f.name().compare("ENVIAR_FORNECEDOR", Qt::CaseInsensitive) != 0);
            for (int c = 0; c < cxGrid5->model()->columnCount(); ++c)
                if (cxGrid5->fieldAt(c).name() == f.name())
                    h->moveSection(h->visualIndex(c), posicao);
            ++posicao;
        }
        for (int c = 0; c < cxGrid5->model()->columnCount(); ++c)
            cxGrid5->setItemDelegateForColumn(
                c,
                cxGrid5->fieldAt(c).name().compare("ENVIAR_FORNECEDOR", Qt::CaseInsensitive) == 0 ? enviar_ : nullptr);
        cxGrid5->resizeColumnsToContents();
    };
    // A changed description or flag goes to the table at once, and so does a deletion.
    dados.Q_Anexos.events.afterPost = [this](db::Query &) { dados.gravaAnexos(); };
    dados.Q_Anexos.events.afterDelete = [this](db::Query &) { dados.gravaAnexos(); };
    enviar_ = new CheckBoxDelegate(cxGrid5);
    l->addWidget(cxGrid5, 1);
    PopupMenuAnexos = new QMenu(this);
    PopupMenuAnexos->setObjectName(QStringLiteral("PopupMenuAnexos"));
    auto item = [&](const char *nome, const QString &texto, const QKeySequence &atalho, QToolButton *botao) {
        QAction *a = PopupMenuAnexos->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        cxGrid5->addAction(a);
        ui::onSignal(a, &QAction::triggered, this, [botao](bool) { botao->click(); });
    };
    item("Adiciona2", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), B_AdicionaAnexo);
    item("Exclui2", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiAnexo);
    item("VisualizaAnexo1", QStringLiteral("Visualiza Anexo"), {}, B_VisualizaAnexo);
    cxGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenuAnexos->exec(cxGrid5->viewport()->mapToGlobal(p)); });
    return pagina;
}

// Wiring ------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ligaSaidas()
{
    // A refused exit shows its message and puts the focus back on the field.
    auto liga = [this](auto *campo, void (TF_Detalhe_Solicitacao_Compra2_Novo::*saida)()) {
        campo->OnExit = [this, campo, saida](QObject *) {
            try {
                (this->*saida)();
            } catch (...) {
                QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
                throw;
            }
        };
    };
    liga(DBEdit2, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit);
    liga(DBEdit14, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit);
    liga(DBEdit12, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit);
    liga(DBEdit11, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit);
    liga(DBEdit1, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit);
    liga(DBEdit13, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit);
    liga(edtOrdemServico, &TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit);
    AdrockDBRadioGroup1->OnChange = [this] { ui::guarded([this] { ValidaAplicacaoDireta(); }); };
    AdrockDBRadioGroup1->OnClick = [this] { AdrockDBRadioGroup1Click(); };
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ligaPesquisas()
{
    const std::tuple<TDBEdit *, QToolButton *, void (TF_Detalhe_Solicitacao_Compra2_Novo::*)()> pesquisas[] = {
        {DBEdit2, SpeedButton6, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click},
        {DBEdit11, b_usuario, &TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick},
        {DBEdit12, SpeedButton4, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click},
        {DBEdit14, SpeedButton5, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click},
        {DBEdit1, b_Empresa, &TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick},
        {DBEdit13, B_Almoxarifado, &TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick},
        {edtOrdemServico, btnOrdemServico, &TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick},
    };
    for (const auto &[campo, botao, acao] : pesquisas) {
        ui::onSignal(botao, &QToolButton::clicked, this, [this, acao](bool) { (this->*acao)(); });
        auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), campo, nullptr, nullptr, Qt::WidgetShortcut);
        ui::onSignal(f3, &QShortcut::activated, this, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    ui::onSignal(B_SolicitacoesPendentes, &QToolButton::clicked, this,
                 [this](bool) { B_SolicitacoesPendentesClick(); });
    ui::onSignal(B_AdicionaAnexo, &QToolButton::clicked, this, [this](bool) { B_AdicionaAnexoClick(); });
    ui::onSignal(B_ExcluiAnexo, &QToolButton::clicked, this, [this](bool) { B_ExcluiAnexoClick(); });
    ui::onSignal(B_VisualizaAnexo, &QToolButton::clicked, this, [this](bool) { B_VisualizaAnexoClick(); });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::traduz()
{
    ui::Translation &t = *siLang_F_DetailGrid2;
    // The captions beside the fields, found by their Portuguese text.
    const std::pair<const char *, ui::Texts> rotulos[] = {
        {"Data", {"Data", "Fecha", "Date"}},
        {"Solicitação", {"Solicitação", "Solicitud", "Requisition"}},
        {"Empresa", {"Empresa", "Empresa", "Company"}},
        {"Material", {"Material", "Material", "Material"}},
        {"Família / Grupo / Und.", {"Família / Grupo / Und.", "Familia / Grupo / Und.", "Family / Group / Unit"}},
        {"Qtde", {"Qtde", "Cant.", "Qty"}},
        {"Marca", {"Marca", "Marca", "Brand"}},
        {"Prev. Entrega", {"Prev. Entrega", "Prev. Entrega", "Delivery Date"}},
        {"Solicitante", {"Solicitante", "Solicitante", "Requester"}},
        {"Almoxarifado", {"Almoxarifado", "Almacén", "Warehouse"}},
        {"Ordem Serviço", {"Ordem Serviço", "Orden Servicio", "Service Order"}},
        {"Observação", {"Observação", "Observación", "Notes"}},
        {"Uso Interno", {"Uso Interno", "Uso Interno", "Internal Use"}},
        {"Objeto Custo", {"Objeto Custo", "Objeto Costo", "Cost Object"}},
        {"Atual", {"Atual", "Actual", "Current"}},
        {"Mínimo", {"Mínimo", "Mínimo", "Minimum"}},
        {"Máximo", {"Máximo", "Máximo", "Maximum"}},
        {"Mês atual", {"Mês atual", "Mes actual", "This month"}},
        {"Mês anterior", {"Mês anterior", "Mes anterior", "Last month"}},
        {"Consumo Médio", {"Consumo Médio", "Consumo Promedio", "Average Use"}},
        {"Solicitações Pendentes", {"Solicitações Pendentes", "Solicitudes Pendientes", "Pending Requisitions"}},
        {"Ordens Pendentes", {"Ordens Pendentes", "Órdenes Pendientes", "Pending Orders"}},
        {"Preço da última compra", {"Preço da última compra", "Precio de la última compra", "Last purchase price"}},
    };
    for (QLabel *l : findChildren<QLabel *>())
        for (const auto &[texto, traducoes] : rotulos)
            if (l->text() == QString::fromUtf8(texto))
                t.add(l, "text", traducoes);
    t.add(
        [this](const QString &s) {
            for (int i = 0; i < 2; ++i)
                static_cast<QAbstractButton *>(AdrockDBRadioGroup1->findChildren<QRadioButton *>().at(i))
                    ->setText(s.section('|', i, i));
        },
        {"Estoque|Aplicação Direta", "Stock|Aplicación Directa", "Stock|Direct Use"});
    t.add(this, "windowTitle",
          {"Detalhe Solicitação de Compra", "Detalle Solicitud de Compra", "Purchase Requisition Detail"});
    t.add(AdrockDBRadioGroup1, "title", {"Tipo Solicitação", "Tipo Solicitud", "Requisition Type"});
    t.add(GroupBox1, "title", {"Classificação Consumo", "Clasificación Consumo", "Consumption Classification"});
    t.add(DBCheckBox1, "text", {"Prioridade Compra?", "¿Prioridad Compra?", "Purchase Priority?"});
    t.add(GrupoEstoque, "title", {"Estoque", "Stock", "Stock"});
    t.add(GrupoConsumo, "title", {"Consumo", "Consumo", "Consumption"});
    t.add(GroupBox2, "title", {"Compras", "Compras", "Purchases"});
    t.add([this](const QString &s) { PageControl1->setTabText(0, s); }, {"Geral", "General", "General"});
    t.add([this](const QString &s) { PageControl1->setTabText(1, s); }, {"Anexos", "Anexos", "Attachments"});
    t.add(B_AdicionaAnexo, "toolTip", {"Adiciona Anexo", "Agrega Anexo", "Add Attachment"});
    t.add(B_ExcluiAnexo, "toolTip", {"Exclui Anexo", "Excluye Anexo", "Delete Attachment"});
    t.add(B_VisualizaAnexo, "toolTip", {"Visualizar Anexo", "Visualizar Anexo", "View Attachment"});
}

// Show ----------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow()
{
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow();
    PageControl1->setCurrentIndex(0);
    const bool dataEditavel = frame::ValorConfiguracao(QStringLiteral("DATA_SOLICITACAO_COMPRA")).toString() != "0";
    AdrockDBDateTimeEdit1->setReadOnly(!dataEditavel);
    QPalette p = AdrockDBDateTimeEdit1->palette();
    p.setColor(QPalette::Base, dataEditavel ? palette().color(QPalette::Base) : QColor(192, 192, 192));
    AdrockDBDateTimeEdit1->setPalette(p);
    preencheRotulos();

    const bool alterando = solicitacao().state() == db::Query::State::Edit;
    if (alterando)
        (situacaoLista() == "N" ? static_cast<QWidget *>(AdrockDBRadioGroup1) : AdrockDBDateTimeEdit1)->setFocus();
    else
        habilitaOrdemServico(false);
    if (situacaoLista() != "N") {
        AdrockDBRadioGroup1->setEnabled(false);
    } else {
        AdrockDBRadioGroup1->setEnabled(true);
        numeraNova();
    }
    AtualizaPainelEstoque();
    if (alterando) {
        const db::Value processo = campo("NUMERO_PROCESSO");
        const bool emProcesso = !processo.isNull() && processo.toInteger() != 0;
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit3, SpeedButton6})
            w->setEnabled(!emProcesso);
        if (campo("APROVADO").toString() != "S") {
            HabilitaEdicao(true);
            VerificaPermissaoEmpenho();
        } else {
            HabilitaEdicao(false);
        }
    } else if (solicitacao().state() != db::Query::State::Browse) {
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit3, SpeedButton6})
            w->setEnabled(true);
    }
    const bool replicacao = frame::ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toString() == "1";
    DBEdit1->setEnabled(!replicacao || inserindo());
    b_Empresa->setEnabled(!replicacao || inserindo());
    if (replicacao && inserindo())
        DBEdit1->setFocus();
    plano_contas_unificado = int(frame::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInteger());
    if (alterando && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
    mostraClassificacao();
    dados.abreAnexos(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    if (consulta_)
        aplicaConsulta();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::numeraNova()
{
    const QDateTime agora = QDateTime::currentDateTime();
    define("TIPO", db::Value(1));
    define("NUMERO_SOLICITACAO", db::Value(RequisitionEditorData::proximoNumero()));
    define("ANO_SOLICITACAO", db::Value(agora.date().year()));
    define("FORMA", db::Value(1));
    define("DATA", db::Value(QDateTime(agora.date(),
                                       QTime(agora.time().hour(), agora.time().minute(), agora.time().second()))));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::preencheRotulos()
{
    auto descricao = [](const std::optional<QString> &d) { return d.value_or(QString()); };
    auto codigo = [this](const char *nome) {
        const db::Value v = campo(nome);
        return preenchido(v) && v.toInteger() != 0 ? v : db::Value();
    };
    const db::Value empresa = codigo("CODIGO_EMPRESA"), objeto = codigo("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
                    empenho = codigo("CODIGO_EMPENHO"), funcionario = codigo("CODIGO_FUNCIONARIO"),
                    almoxarifado = codigo("CODIGO_ALMOXARIFADO");
    Label8->setText(empresa.isNull()
                        ? QString()
                        : frame::BuscaValor("NORVA_FIS.EMPRESA", "razao_social", "codigo_empresa", empresa).toString());
    Label17->setText(
        objeto.isNull()
            ? QString()
            : RequisitionEditorData::objetoCusto(objeto).value_or(RequisitionEditorData::Codigo()).descricao);
    Label18->setText(empenho.isNull()
                         ? QString()
                         : RequisitionEditorData::empenho(empenho).value_or(RequisitionEditorData::Codigo()).descricao);
    Label21->setText(funcionario.isNull() ? QString() : descricao(RequisitionEditorData::funcionario(funcionario)));
    txtOrdemServico->setText(campo("DESCRICAO_ORDEM_SERVICO").toString());
    lblAlmoxarifado->setText(almoxarifado.isNull() ? QString()
                                                   : descricao(RequisitionEditorData::almoxarifado(almoxarifado)));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::mostraClassificacao()
{
    const bool unificado = plano_contas_unificado == 1;
    const bool mostra = !unificado || AdrockDBRadioGroup1->value() == "2";
    Label15->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    GroupBox1->setVisible(mostra);
    resize(width(), mostra ? kAltura : kAltura - GroupBox1->sizeHint().height());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::habilitaOrdemServico(bool habilita)
{
    edtOrdemServico->setEnabled(habilita);
    btnOrdemServico->setEnabled(habilita);
}

ContextoGravacao TF_Detalhe_Solicitacao_Compra2_Novo::contextoGravacao() const
{
    ContextoGravacao c;
    c.planoContasUnificado = plano_contas_unificado == 1;
    c.classificacaoEmUso = !GroupBox1->isHidden();
    c.solicitacoesPendentes = stSolicitacoesPendentes->text();
    c.ordensPendentes = stOrdensPendentes->text();
    return c;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::HabilitaEdicao(bool habilita)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        if (e != DBEdit7 && e != DBEdit8 && e != DBEdit4 && e != DBEdit6 && e != DBEdit9 && e != DBEdit10)
            e->setEnabled(habilita);
    for (QWidget *w : std::initializer_list<QWidget *>{
             AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, DBMemo1, DBMemo2, DBCheckBox1, AdrockDBRadioGroup1,
             b_Empresa, SpeedButton6, b_usuario, B_Almoxarifado, btnOrdemServico, SpeedButton4, SpeedButton5,
             B_SolicitacoesPendentes, B_AdicionaAnexo, B_ExcluiAnexo})
        w->setEnabled(habilita);
    B_Sair->setEnabled(true);
    B_Novo->setEnabled(true);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::VerificaPermissaoEmpenho()
{
    const bool permite = RequisitionEditorData::alteraEmpenho();
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit14, SpeedButton5, Label15, Label18})
        w->setEnabled(permite);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaPainelEstoque()
{
    const db::Value data = campo("DATA");
    const FigurasEstoque f = RequisitionEditorData::figurasEstoque(
        campo("CODIGO_MATERIAL"), campo("CODIGO_ALMOXARIFADO"), campo("CODIGO_EMPRESA"),
        data.isNull() ? QDate::currentDate() : data.toDate(), campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    QLabel *textos[] = {stEstoqueInicial,        stEstoqueMinimo,   stEstoqueMaximo,
                        stConsumoAtual,          stConsumoAnterior, stConsumoTrimestral,
                        stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
    for (size_t i = 0; i < f.valores.size(); ++i)
        textos[i]->setText(numeroPainel(f.valores[i]));
    almoxarifadoPainel_ = f.almoxarifado;
    const QString pendente = stSolicitacoesPendentes->text();
    B_SolicitacoesPendentes->setVisible(pendente != "0,00" && pendente != "0.00");
}

// Consultation ----------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::Consulta(db::Query &solicitacao)
{
    consulta_ = true;
    struct Fim {
        bool &consulta;
        ~Fim() { consulta = false; }
    } fim{consulta_};
    Panel_ToolBar->setButtonVisible(B_Novo, false);
    Panel_ToolBar->setButtonVisible(B_Grava, false);
    ConsultaRegistro(solicitacao);
    Panel_ToolBar->setButtonVisible(B_Novo, true);
    Panel_ToolBar->setButtonVisible(B_Grava, true);
    frame::HabilitaControles(body(), true);
    HabilitaEdicao(true);
    DBMemo1->setReadOnly(false);
    DBMemo2->setReadOnly(false);
    AdrockDBRadioGroup1->setReadOnly(false);
}

// Everything read-only but leaving, reading the notes and opening files.
void TF_Detalhe_Solicitacao_Compra2_Novo::aplicaConsulta()
{
    frame::HabilitaControles(body(), false);
    B_Sair->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{DBMemo1, DBMemo2, AdrockDBRadioGroup1, B_VisualizaAnexo})
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Grava, DBCheckBox1, B_AdicionaAnexo, B_ExcluiAnexo})
        w->setEnabled(false);
    DBMemo1->setReadOnly(true);
    DBMemo2->setReadOnly(true);
    AdrockDBRadioGroup1->setReadOnly(true);
    FirstTabField = nullptr;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::CriaSolicitacao(db::Query &MTable, double CodigoMaterial, double Quantidade,
                                                          double CodigoObjetoCusto, double CodigoSolicitante)
{
    MainTable = &MTable;
    if (!MTable.isOpen())
        MTable.open();
    Novo();
    define("CODIGO_MATERIAL", db::Value(CodigoMaterial));
    define("QUANTIDADE", db::Value(Quantidade));
    define("CODIGO_OBJETO_CUSTO_ORCAMENTO", db::Value(CodigoObjetoCusto));
    define("CODIGO_FUNCIONARIO", db::Value(CodigoSolicitante));
    exec();
}

// Rules shared with the save -----------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAlmoxarifado(const db::Value &codigoAlmoxarifado,
                                                             const db::Value &codigoEmpresa,
                                                             const db::Value &codigoMaterial)
{
    RequisitionSaveRules::validaAlmoxarifado(codigoAlmoxarifado, codigoEmpresa, codigoMaterial);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::verifica_conta_contabil(const db::Value &codigoEmpenho)
{
    regras.verificaContaContabil(solicitacao(), codigoEmpenho);
}

// Type of requisition -------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAplicacaoDireta()
{
    const db::Value material = campo("CODIGO_MATERIAL");
    if (!preenchido(material) || !editando())
        return;
    if (AdrockDBRadioGroup1->value() != "1" || !RequisitionEditorData::exigeAplicacaoDireta(material))
        return;
    define("TIPO", db::Value(2));
    AdrockDBRadioGroup1->setFocus();
    ui::showMessage(QStringLiteral("Para o material informado, o tipo de Aplicação deve ser Direta."),
                    ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1Click()
{
    mostraClassificacao();
    if (!AdrockDBRadioGroup1->isEnabled())
        return;
    const bool direta = AdrockDBRadioGroup1->value() == "2";
    habilitaOrdemServico(direta);
    if (!direta && editando()) {
        define("SEQUENCIAL_ORDEM_SERVICO", db::Value());
        txtOrdemServico->clear();
    }
}

// Field exits -----------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit()
{
    if (!editando())
        return;
    const db::Value material = campo("CODIGO_MATERIAL");
    if (TF_Solicitacao_Compra2_Novo::Material_Bloqueado(material))
        ui::refuse(QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"),
                   ui::MessageKind::Error);
    if (!preenchido(material)) {
        if (inserindo())
            define("PREVISAO_ENTREGA", db::Value());
        return;
    }
    const bool estoque = AdrockDBRadioGroup1->value() == "1";
    const std::optional<MaterialSolicitado> m =
        RequisitionEditorData::estoqueDoMaterial(material, campo("CODIGO_ALMOXARIFADO"), estoque);
    if (!m)
        ui::refuse(F_Solicitacao_Compra2_Novo->baixaEmUsoLida()
                       ? QStringLiteral("Material não cadastrado para o almoxarifado informado ou não Existente !")
                       : QStringLiteral("Material não Existente !"),
                   ui::MessageKind::Error);
    if (!RequisitionEditorData::podeSolicitar(material))
        ui::refuse(QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste Material. "
                                  "Verificar permissão \"Solicitar Compra\" no cadastro de grupos de Família! !"),
                   ui::MessageKind::Error);
    if (m->almoxarifadoPadrao.isNull())
        ui::refuse(QStringLiteral("ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !"),
                   ui::MessageKind::Error);
    if (preenchido(campo("CODIGO_ALMOXARIFADO")))
        ValidaAlmoxarifado(campo("CODIGO_ALMOXARIFADO"), campo("CODIGO_EMPRESA"), material);
    if (RequisitionEditorData::contasDoGrupo(m->codigoFamilia, m->codigoGrupo) == 0 || estoque) {
        const std::vector<ContaDaLista> contas = RequisitionEditorData::contasDoMaterial(
            campo("CODIGO_EMPRESA"), m->codigoFamilia, m->codigoGrupo, material, db::Value());
        if (!contas.empty() && (contas.size() == 1 || estoque)) {
            define("CODIGO_EMPENHO", contas.front().codigo);
            DBEdit14Exit();
        }
    }
    DBEdit12Exit();
    if (estoque && m->aplicacaoDireta)
        ui::refuse(QStringLiteral("Material imcompatível com o tipo de solicitação!\n"
                                  "Para o tipo de soliticação ESTOQUE, somente serão aceitos materiais de estoque."),
                   ui::MessageKind::Error);
    if (const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(material)) {
        define("MATERIAL", db::Value(nomes->material));
        define("FAMILIA", db::Value(nomes->familia));
        define("GRUPO", db::Value(nomes->grupo));
        define("UNIDADE_MEDIDA", db::Value(nomes->unidadeMedida));
        if (nomes->efetuaCompra == 0)
            ui::refuse(QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado "
                                      "para compra ! "),
                       ui::MessageKind::Error);
        if (nomes->grupoAtivo == 0)
            ui::refuse("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n(FAMILIA = " +
                           nomes->codigoFamilia.toString() + " - " + nomes->familia +
                           "; GRUPO = " + nomes->codigoGrupo.toString() + " - " + nomes->grupo + ")",
                       ui::MessageKind::Error);
    }
    AtualizaPainelEstoque();
    if (inserindo()) {
        const bool leadTime = RequisitionEditorData::utilizaLeadTime();
        const db::Value data = campo("DATA");
        define("PREVISAO_ENTREGA", leadTime && !data.isNull()
                                       ? db::Value(data.toDate().addDays(RequisitionEditorData::leadTime(material)))
                                       : db::Value());
        AdrockDBDateTimeEdit2->setEnabled(!leadTime);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit()
{
    const db::Value empenho = campo("CODIGO_EMPENHO");
    if (!editando() || !preenchido(empenho) || GroupBox1->isHidden())
        return;
    const bool unificado = plano_contas_unificado == 1;
    const std::optional<RequisitionEditorData::Codigo> conta = RequisitionEditorData::empenho(empenho);
    if (!conta) {
        Label18->clear();
        ui::refuse(unificado ? QStringLiteral("Conta contábil inexistente !") : QStringLiteral("Empenho Inexistente !"),
                   ui::MessageKind::Error);
    }
    Label18->setText(conta->descricao);
    if (unificado)
        verifica_conta_contabil(empenho);
    if (conta->ativo == 0)
        ui::refuse(QStringLiteral("Empenho Desativado!!"), ui::MessageKind::Warning);
    const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(campo("CODIGO_MATERIAL"));
    const db::Value familia = nomes ? nomes->codigoFamilia : db::Value();
    const db::Value grupo = nomes ? nomes->codigoGrupo : db::Value();
    if (!unificado) {
        const db::Value objeto = RequisitionEditorData::objetoDoGrupo(familia, grupo, empenho);
        if (preenchido(objeto) && !preenchido(campo("CODIGO_OBJETO_CUSTO_ORCAMENTO"))) {
            define("CODIGO_OBJETO_CUSTO_ORCAMENTO", objeto);
            DBEdit12Exit();
        }
        return;
    }
    if (AdrockDBRadioGroup1->value() != "2")
        return;
    const db::Value empresa = campo("CODIGO_EMPRESA"), material = campo("CODIGO_MATERIAL");
    if (!RequisitionEditorData::contasDoMaterial(empresa, familia, grupo, material, empenho).empty())
        return;
    const std::vector<ContaDaLista> todas =
        RequisitionEditorData::contasDoMaterial(empresa, familia, grupo, material, db::Value());
    Label18->clear();
    if (todas.empty())
        ui::refuse(QStringLiteral("Código conta contábil informado não existe"), ui::MessageKind::Warning);
    if (todas.front().mensagem == "1")
        ui::refuse(
            "Conta contábil inválida para o material informado (Material: " + (nomes ? nomes->material : QString()) +
                ").\nSó serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro "
                "do grupo deste material(Grupo: " +
                (nomes ? nomes->grupo : QString()) + ").",
            ui::MessageKind::Warning);
    ui::refuse(QStringLiteral("Conta contábil inválida para esta empresa"), ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit()
{
    const db::Value objeto = campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    if (!editando() || !preenchido(objeto) || GroupBox1->isHidden())
        return;
    const std::optional<RequisitionEditorData::Codigo> c = RequisitionEditorData::objetoCusto(objeto);
    Label17->setText(c ? c->descricao : QString());
    if (!c)
        ui::refuse(QStringLiteral("Objeto de Custo Inexistente !"), ui::MessageKind::Error);
    if (c->ativo == 0)
        ui::refuse(QStringLiteral("Objeto de Custo não esta Ativo!!"), ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit()
{
    const db::Value codigo = campo("CODIGO_FUNCIONARIO");
    if (!preenchido(codigo)) {
        Label21->clear();
        return;
    }
    const std::optional<QString> nome = RequisitionEditorData::funcionario(codigo);
    Label21->setText(nome.value_or(QString()));
    if (!nome)
        ui::refuse(QStringLiteral("Funcionário Inexistente !"), ui::MessageKind::Error);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit()
{
    const std::optional<QString> empresa = RequisitionEditorData::empresaPermitida(campo("CODIGO_EMPRESA"));
    Label8->setText(empresa.value_or(QString()));
    if (!empresa)
        ui::refuse(QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique!"),
                   ui::MessageKind::Warning);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit()
{
    const db::Value codigo = campo("CODIGO_ALMOXARIFADO");
    if (!preenchido(codigo)) {
        lblAlmoxarifado->clear();
        return;
    }
    const std::optional<QString> nome = RequisitionEditorData::almoxarifado(codigo);
    if (!nome) {
        if (editando())
            define("CODIGO_ALMOXARIFADO", db::Value());
        lblAlmoxarifado->clear();
        ui::refuse(QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"), ui::MessageKind::Warning);
    }
    lblAlmoxarifado->setText(*nome);
    if (preenchido(campo("CODIGO_MATERIAL")))
        ValidaAlmoxarifado(codigo, campo("CODIGO_EMPRESA"), campo("CODIGO_MATERIAL"));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit()
{
    const db::Value codigo = campo("SEQUENCIAL_ORDEM_SERVICO");
    if (!preenchido(codigo)) {
        txtOrdemServico->clear();
        return;
    }
    const std::optional<QString> descricao = RequisitionEditorData::ordemServicoAberta(codigo);
    txtOrdemServico->setText(descricao.value_or(QString()));
    if (!descricao)
        ui::refuse(QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"), ui::MessageKind::Error);
}

// Saving -----------------------------------------------------------------------------

// Toolbar buttons take no focus: what is typed in a memo or a date edit is
// taken over before a save or a close, as an edit's is.
void TF_Detalhe_Solicitacao_Compra2_Novo::tomaDigitado()
{
    for (TDBMemo *m : {DBMemo1, DBMemo2})
        m->UpdateRecord();
    for (TDBDateEdit *d : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2})
        d->UpdateRecord();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::executaSaidaDeGravacao()
{
    if (preenchido(campo("CODIGO_EMPENHO")))
        DBEdit14Exit();
    else
        DBEdit2Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::testaContaESolicitante()
{
    if (!GroupBox1->isHidden() && !preenchido(campo("CODIGO_EMPENHO"))) {
        DBEdit12->setFocus();
        ui::refuse(QStringLiteral("É necessário informar o Empenho !"), ui::MessageKind::Error);
    }
    if (!preenchido(campo("CODIGO_FUNCIONARIO"))) {
        DBEdit11->setFocus();
        ui::refuse(QStringLiteral("Precisa digitar Solicitante !"), ui::MessageKind::Error);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_GravaClick()
{
    tomaDigitado();
    ExecutaOnExit();
    executaSaidaDeGravacao();
    const db::Value previsao = campo("PREVISAO_ENTREGA");
    if (previsao.isNull())
        ui::refuse(QStringLiteral("Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!"),
                   ui::MessageKind::Error);
    const db::Value data = campo("DATA");
    if (!data.isNull() && previsao.toDate() < data.toDate())
        ui::refuse(
            QStringLiteral("A data de solicitação (%1)\nnão pode ser maior do que a\ndata prevista para entrega (%2).")
                .arg(AdrockDBDateTimeEdit1->text(), AdrockDBDateTimeEdit2->text()),
            ui::MessageKind::Warning);
    testaContaESolicitante();
    defineSituacaoLista(QStringLiteral("A"));
    TF_DetailGrid2::B_GravaClick();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_NovoClick()
{
    tomaDigitado();
    ExecutaOnExit();
    executaSaidaDeGravacao();
    AtualizaPainelEstoque();
    testaContaESolicitante();
    defineSituacaoLista(QStringLiteral("N"));
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    TF_DetailGrid2::B_NovoClick();
    for (QLabel *l : {Label8, Label17, Label18, Label21, lblAlmoxarifado, txtOrdemServico})
        l->clear();
    frame::HabilitaControles(body(), true);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Grava, DBEdit2, DBEdit3, DBEdit13, DBEdit5, edtOrdemServico,
                                                       DBEdit1, btnOrdemServico, SpeedButton6, b_Empresa})
        w->setEnabled(true);
    for (TDBEdit *e : {DBEdit7, DBEdit8, DBEdit4, DBEdit6, DBEdit9, DBEdit10})
        e->setEnabled(false);
    DBEdit11Exit();
    AdrockDBRadioGroup1Click();
    define("TIPO", db::Value(1));
    if (campo("NUMERO_SOLICITACAO").isNull())
        numeraNova();
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::FormClose()
{
    if (!consulta_ && editando())
        tomaDigitado();
    if (!TF_DetailGrid2::FormClose())
        return false;
    if (dados.Q_Anexos.isOpen() && dados.Q_Anexos.state() != db::Query::State::Browse)
        dados.Q_Anexos.post();
    for (QLabel *l : {Label8, Label17, Label18, Label21, lblAlmoxarifado, txtOrdemServico})
        l->clear();
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    HabilitaEdicao(true);
    return true;
}

// Searches ------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click()
{
    DBEdit2->setFocus();
    const db::Value v = pesquisaCampo(
        this,
        RequisitionEditorData::pesquisaMaterial(AdrockDBRadioGroup1->value() == "1", campo("CODIGO_ALMOXARIFADO")), 1,
        2);
    if (v.isNull())
        return;
    define("CODIGO_MATERIAL", v);
    DBEdit2Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick()
{
    DBEdit1->setFocus();
    const db::Value v = pesquisaCampo(this, RequisitionEditorData::pesquisaEmpresa(), 1, 2);
    if (v.isNull())
        return;
    define("CODIGO_EMPRESA", v);
    DBEdit1Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick()
{
    DBEdit13->setFocus();
    const db::Value v = pesquisaCampo(
        this, RequisitionEditorData::pesquisaAlmoxarifado(campo("CODIGO_EMPRESA"), campo("CODIGO_MATERIAL")), 2, 1);
    if (v.isNull())
        return;
    define("CODIGO_ALMOXARIFADO", v);
    DBEdit13Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick()
{
    edtOrdemServico->setFocus();
    const db::Value v = pesquisaCampo(this, RequisitionEditorData::pesquisaOrdemServico(), 1, 1);
    if (v.isNull())
        return;
    define("SEQUENCIAL_ORDEM_SERVICO", v);
    edtOrdemServicoExit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick()
{
    DBEdit11->setFocus();
    const db::Value v = pesquisaPalavra(this, RequisitionEditorData::pesquisaFuncionario(), 2);
    if (v.isNull())
        return;
    define("CODIGO_FUNCIONARIO", v);
    DBEdit11Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click()
{
    DBEdit12->setFocus();
    std::optional<db::Value> conta;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
        if (regras.contaContabil().possuiObjetoCusto > 1)
            conta = regras.contaContabil().codigoContaContabil;
    }
    const db::Value v =
        pesquisaPalavra(this, RequisitionEditorData::pesquisaObjetoCusto(conta), 2, [conta](db::Query &q) {
            q.paramByName(QStringLiteral("username")).setValue(db::Value(frame::UsuarioAtual()));
            if (conta)
                q.paramByName(QStringLiteral("codigo_conta_contabil")).setValue(*conta);
        });
    if (v.isNull())
        return;
    define("CODIGO_OBJETO_CUSTO_ORCAMENTO", v);
    DBEdit12Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click()
{
    DBEdit14->setFocus();
    db::Value v;
    if (plano_contas_unificado != 1) {
        v = pesquisaPalavra(this, RequisitionEditorData::pesquisaEmpenho(), 2);
    } else {
        const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(campo("CODIGO_MATERIAL"));
        v = pesquisaPalavra(this, RequisitionEditorData::pesquisaContasDoMaterial(), 2, [&](db::Query &q) {
            q.paramByName(QStringLiteral("codigo_empresa")).setValue(codigoOuZero(campo("CODIGO_EMPRESA")));
            q.paramByName(QStringLiteral("codigo_familia")).setValue(nomes ? nomes->codigoFamilia : db::Value(0));
            q.paramByName(QStringLiteral("codigo_grupo")).setValue(nomes ? nomes->codigoGrupo : db::Value(0));
            q.paramByName(QStringLiteral("codigo_material")).setValue(codigoOuZero(campo("CODIGO_MATERIAL")));
        });
    }
    if (v.isNull())
        return;
    define("CODIGO_EMPENHO", v);
    DBEdit14Exit();
}

// Handlers kept for callers of their own ---------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton1Click()
{
    if (!ui::confirm(QStringLiteral("Deseja criar um novo material ?")))
        return;
    current_material = 0;
    {
        TF_Material_Aplicacao_Novo dialogo(dados, this);
        dialogo.exec();
        current_material = dialogo.materialCriado();
    }
    DBEdit5->setFocus();
    if (current_material == 0)
        return;
    define("CODIGO_MATERIAL", db::Value(current_material));
    if (const std::optional<NomesMaterial> nomes = RequisitionEditorData::nomesMaterial(db::Value(current_material))) {
        define("MATERIAL", db::Value(nomes->material));
        define("FAMILIA", db::Value(nomes->familia));
        define("GRUPO", db::Value(nomes->grupo));
        define("UNIDADE_MEDIDA", db::Value(nomes->unidadeMedida));
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiClick()
{
    if (!ui::confirm(QStringLiteral("Deseja excluir este registro ?")))
        return;
    for (TDBEdit *e : {DBEdit2, DBEdit4, DBEdit6, DBEdit9, DBEdit10})
        e->clear();
}

// Pending requisitions -------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick()
{
    TF_SolicitacoesPendentes pendentes(this);
    const db::Value data = campo("DATA");
    // The panel's warehouse, so the list adds up to the panel's figure.
    pendentes.atualiza_Grid(campo("CODIGO_MATERIAL"), campo("CODIGO_EMPRESA"), codigoOuZero(almoxarifadoPainel_),
                            data.isNull() ? QDate::currentDate() : data.toDate(), campo("ANO_SOLICITACAO"),
                            campo("NUMERO_SOLICITACAO"));
    pendentes.exec();
}

// Attached files -------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AdicionaAnexoClick()
{
    // The requisition's key must exist in the database first.
    if (editando()) {
        Grava();
        solicitacao().edit();
    }
    const QString arquivo = ui::prompts().openFileName(QStringLiteral("Adiciona Anexo"), QStringLiteral("Todos (*)"));
    if (!arquivo.trimmed().isEmpty() && QFileInfo(arquivo).isFile()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                ("Não foi possível ler o arquivo " + arquivo + ": " + f.errorString()).toStdString());
        RequisitionEditorData::insereAnexo(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"),
                                           files::baseName(QFileInfo(arquivo).fileName()), f.readAll());
    }
    dados.abreAnexos(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    if (!dados.Q_Anexos.isEmpty())
        dados.Q_Anexos.edit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiAnexoClick()
{
    db::Query &q = dados.Q_Anexos;
    if (!q.isOpen() || q.recNo() < 0 || q.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).isNull())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir o arquivo?")))
        return;
    q.remove();
}

// Written under its base name into a new folder of the process's private
// working folder, and opened with the desktop's program for its type.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick()
{
    db::Query &q = dados.Q_Anexos;
    if (!q.isOpen() || q.recNo() < 0)
        return;
    try {
        const QString caminho =
            files::saveForOpening(q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                                  RequisitionEditorData::conteudoAnexo(
                                      q.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).value()));
        files::openFile(caminho);
    } catch (const files::FileError &e) {
        ui::refuse(e.message(), ui::MessageKind::Warning);
    }
}
