// The editor's controls, their wiring and their texts in three languages.
#include "purchasing/requisitions/editor/TF_Detalhe_Solicitacao_Compra2_Novo.h"

#include "framework/CheckBoxDelegate.h"
#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"

#include <QAction>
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

namespace {

QToolButton *botaoPesquisa(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar (F3)"));
    // Without focus of its own, a click on the button does not pull the cursor out of the field,
    // so the field's exit check is not set off just by opening a search.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A largura of 0 sets no limit and lets the layout decide the width.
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
    // Adding the widgets to the row's layout makes them children of linha, whatever parent they
    // were created with. Both botao and descricao may be null.
    auto *linha = new QWidget(pai);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(campo);
    if (botao)
        l->addWidget(botao);
    // The description takes the spare width. Without one, a stretch fills it, so the button stays
    // next to its field.
    if (descricao)
        l->addWidget(descricao, 1);
    else
        l->addStretch();
    return linha;
}

} // namespace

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
    // Number and year are for display only.
    for (TDBEdit *e : {DBEdit7, DBEdit8})
        e->setEnabled(false);
    // Captions and values are paired by position: "1" is Estoque and "2" Aplicação Direta. The
    // field checks compare these texts, and traduz() replaces the captions by the same positions,
    // so the order must not change on one side alone.
    AdrockDBRadioGroup1 = new TDBRadioGroup(QStringLiteral("Tipo Solicitação"),
                                            {QStringLiteral("Estoque"), QStringLiteral("Aplicação Direta")},
                                            {QStringLiteral("1"), QStringLiteral("2")}, 2, cabecalho);
    AdrockDBRadioGroup1->setObjectName(QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->setDataField(q, QStringLiteral("TIPO"));
    DBEdit1 = campoDb(cabecalho, "DBEdit1", q, "CODIGO_EMPRESA", 60);
    b_Empresa = botaoPesquisa(cabecalho, "b_Empresa");
    Label8 = rotulo(cabecalho, "Label8");

    // Number and year share one grid cell with a slash between them, read as 123 / 2024.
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
    // The type box spans both rows in column 4. The company row below starts in column 1 and spans
    // three columns, so it ends at column 3, just before the box.
    grade->addWidget(AdrockDBRadioGroup1, 0, 4, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), cabecalho), 1, 0);
    grade->addWidget(linhaPesquisa(cabecalho, DBEdit1, b_Empresa, Label8), 1, 1, 1, 3);
    grade->setColumnStretch(3, 1);
    return cabecalho;
}

QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::criaGeral()
{
    db::Query &q = solicitacao();
    // The page is created without a parent, so the caller has to place it in the form. Until then
    // findChildren() on the form does not reach its labels, which traduz() depends on.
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
    // These four are not typed in: DBEdit2Exit() fills them from the material's record.
    for (TDBEdit *e : {DBEdit4, DBEdit6, DBEdit9, DBEdit10})
        e->setEnabled(false);
    // The material's name and family each take the column's whole width, the
    // group and the unit the line below: long names are shown whole.
    // Room for a name of some 40 capitals.
    DBEdit4->setMinimumWidth(DBEdit4->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('N'))));
    form->addRow(QStringLiteral("Material"), linhaPesquisa(pagina, DBEdit2, SpeedButton6, nullptr));
    form->addRow(QString(), DBEdit4);
    form->addRow(QStringLiteral("Família / Grupo / Und."), DBEdit6);
    auto *grupo = new QWidget(pagina);
    auto *lg = new QHBoxLayout(grupo);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(DBEdit9, 1);
    lg->addWidget(DBEdit10);
    form->addRow(QString(), grupo);

    DBEdit3 = campoDb(pagina, "DBEdit3", q, "QUANTIDADE", 120);
    DBEdit5 = campoDb(pagina, "DBEdit5", q, "MARCA");
    // DBEdit2Exit() disables this date on a new requisition when lead times are in use, since it
    // is then calculated.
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

    // The visibility of this box is more than appearance: while it is hidden, DBEdit12Exit() and
    // DBEdit14Exit() return without checking anything.
    GroupBox1 = new QGroupBox(QStringLiteral("Classificação Consumo"), pagina);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *classificacao = new QFormLayout(GroupBox1);
    DBEdit12 = campoDb(GroupBox1, "DBEdit12", q, "CODIGO_OBJETO_CUSTO_ORCAMENTO", 80);
    SpeedButton4 = botaoPesquisa(GroupBox1, "SpeedButton4");
    Label17 = rotulo(GroupBox1, "Label17");
    classificacao->addRow(QStringLiteral("Objeto Custo"), linhaPesquisa(GroupBox1, DBEdit12, SpeedButton4, Label17));
    DBEdit14 = campoDb(GroupBox1, "DBEdit14", q, "CODIGO_EMPENHO", 100);
    // This caption is kept as a member instead of being made by the form layout, so its text can
    // be set directly. The caption list in traduz() has no entry for it.
    Label15 = rotulo(GroupBox1, "Label15");
    Label15->setText(QStringLiteral("Empenho"));
    SpeedButton5 = botaoPesquisa(GroupBox1, "SpeedButton5");
    Label18 = rotulo(GroupBox1, "Label18");
    classificacao->addRow(Label15, linhaPesquisa(GroupBox1, DBEdit14, SpeedButton5, Label18));
    esquerda->addWidget(GroupBox1);
    esquerda->addStretch();
    // The left column has stretch 1 and the panel none, so extra width goes to the fields.
    colunas->addWidget(criaPainel());
    return pagina;
}

QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::criaPainel()
{
    auto *painel = new QWidget;
    painel->setObjectName(QStringLiteral("PainelEstoque"));
    auto *l = new QVBoxLayout(painel);
    // Builds one titled box of read-outs. It receives the addresses of the member pointers and
    // fills them in, so the box and its labels can be reached by name once this returns. The form
    // is handed back for callers that need to add rows.
    auto grupo = [&](QGroupBox *&caixa, const char *nome, const QString &titulo,
                     std::initializer_list<std::tuple<QLabel **, const char *, const char *>> textos) {
        caixa = new QGroupBox(titulo, painel);
        caixa->setObjectName(QLatin1String(nome));
        auto *form = new QFormLayout(caixa);
        // Object names are plain ASCII and are read as Latin-1, while the captions carry accents
        // and must go through fromUtf8().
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
    // Only this box keeps its form, as a button still has to be put between its rows.
    QFormLayout *pendencias = grupo(GroupBox2, "GroupBox2", QStringLiteral("Compras"),
                                    {{&stSolicitacoesPendentes, "stSolicitacoesPendentes", "Solicitações Pendentes"},
                                     {&stOrdensPendentes, "stOrdensPendentes", "Ordens Pendentes"},
                                     {&stPrecoUltimaCompra, "stPrecoUltimaCompra", "Preço da última compra"}});
    B_SolicitacoesPendentes = botaoPesquisa(GroupBox2, "B_SolicitacoesPendentes");
    // Replaces the tooltip given by botaoPesquisa(), which mentions F3; ligaPesquisas() gives this
    // button no such key.
    B_SolicitacoesPendentes->setToolTip(QStringLiteral("Solicitações Pendentes"));
    // Inserting at row 1 puts the button right under the pending requisitions in row 0 and moves
    // the orders to row 2 and the last price to row 3.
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
    // Each entry holds the address of a member pointer, so the loop below both creates the button
    // and stores it in the form.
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
    // The columns are arranged each time the attachments query opens, because its fields can be
    // inspected only then. The handler reads enviar_ when it runs, not when it is assigned, so the
    // query must not be opened before the delegate is created below.
    dados.Q_Anexos.events.afterOpen = [this](db::Query &q) {
        const std::pair<const char *, const char *> colunas[] = {{"OBSERVACAO", "Descrição"},
                                                                 {"NOME_ARQUIVO", "Nome Arquivo"},
                                                                 {"ENVIAR_FORNECEDOR", "Envia p/ Fornecedor"},
                                                                 {"USUARIO", "Usuário"},
                                                                 {"DATA", "Data"}};
        // Everything is hidden first and only the listed fields are shown again, so a column added
        // to the query stays out of sight until it is listed.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.field(i).setVisible(false);
        QHeaderView *h = cxGrid5->horizontalHeader();
        int posicao = 0;
        for (const auto &[nome, titulo] : colunas) {
            db::Field &f = q.fieldByName(QLatin1String(nome));
            f.setVisible(true);
            f.setDisplayLabel(QString::fromUtf8(titulo));
            // Only the description and the send-to-supplier mark can be edited in the grid. Names
            // are compared without regard to case, so the spelling the database returns does not
            // matter.
            f.setReadOnly(f.name().compare("OBSERVACAO", Qt::CaseInsensitive) != 0 &&
                          f.name().compare("ENVIAR_FORNECEDOR", Qt::CaseInsensitive) != 0);
            // The grid column is found by its field's name. moveSection() works with visual
            // positions, hence the conversion from c. Targets grow from 0 upwards, so a move takes
            // a column from at or after its target and leaves those already placed alone:
            // OBSERVACAO goes to 0, then NOME_ARQUIVO to 1.
            for (int c = 0; c < cxGrid5->model()->columnCount(); ++c)
                if (cxGrid5->fieldAt(c).name() == f.name())
                    h->moveSection(h->visualIndex(c), posicao);
            ++posicao;
        }
        // Every column is set, not just the check box one: a null delegate restores the default
        // and clears one left on that column by an earlier opening.
        for (int c = 0; c < cxGrid5->model()->columnCount(); ++c)
            cxGrid5->setItemDelegateForColumn(
                c,
                cxGrid5->fieldAt(c).name().compare("ENVIAR_FORNECEDOR", Qt::CaseInsensitive) == 0 ? enviar_ : nullptr);
        cxGrid5->resizeColumnsToContents();
    };
    // The grid is the parent and deletes the delegate. Setting it on a column does not pass
    // ownership.
    enviar_ = new CheckBoxDelegate(cxGrid5);
    l->addWidget(cxGrid5, 1);
    PopupMenuAnexos = new QMenu(this);
    PopupMenuAnexos->setObjectName(QStringLiteral("PopupMenuAnexos"));
    // Menu entry and shortcut both click the button, so there is one path to each action. A
    // disabled button ignores click(), which disables its menu entry and key in effect too.
    auto item = [&](const char *nome, const QString &texto, const QKeySequence &atalho, QToolButton *botao) {
        QAction *a = PopupMenuAnexos->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        // Together with adding the action to the grid, this limits the keys to when the grid or
        // one of its children has the focus. Insert pressed in a text field elsewhere on the form
        // adds no attachment.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        cxGrid5->addAction(a);
        ui::onSignal(a, &QAction::triggered, this, [botao](bool) { botao->click(); });
    };
    item("Adiciona2", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert), B_AdicionaAnexo);
    item("Exclui2", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiAnexo);
    // The empty key sequence means this entry has no shortcut.
    item("VisualizaAnexo1", QStringLiteral("Visualiza Anexo"), {}, B_VisualizaAnexo);
    cxGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal gives the point in viewport coordinates, so it is mapped
    // from the viewport. Mapping from the grid would shift the menu by the size of the headers.
    connect(cxGrid5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenuAnexos->exec(cxGrid5->viewport()->mapToGlobal(p)); });
    return pagina;
}

// Wiring ------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ligaSaidas()
{
    // A refused exit shows its message and puts the focus back on the field.
    auto liga = [this](auto *campo, void (TF_Detalhe_Solicitacao_Compra2_Novo::*saida)()) {
        // The field and the method pointer are captured by value, because the handler runs long
        // after this function and its parameters are gone.
        campo->OnExit = [this, campo, saida](QObject *) {
            try {
                (this->*saida)();
            } catch (...) {
                // The focus is set from the event loop, once the current focus change has
                // finished; set at once, it could be undone by the move still in progress. With
                // campo as the timer's context, nothing runs if the field has been destroyed
                // meanwhile.
                QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
                // The exception is passed on so that whoever triggered the exit learns that it was
                // refused and does not carry on as if the value were good.
                throw;
            }
        };
    };
    // The fields must already exist here, so the header and the general page have to be built
    // before the wiring.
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
    // The table copies the pointers as they are now, so the controls must have been created before
    // this runs. Each row ties a field, its search button and the method that does the search.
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
        // WidgetShortcut makes F3 answer only while this very field has the focus. With a wider
        // context the seven shortcuts on the same key would be ambiguous and none would fire.
        auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), campo, nullptr, nullptr, Qt::WidgetShortcut);
        // F3 goes through the button, so disabling the button also turns off the key for that
        // field.
        ui::onSignal(f3, &QShortcut::activated, this, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    // These buttons belong to no field, so they are connected to their clicks alone.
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
    // Must run after the pages are in the form and while the labels still show Portuguese, since
    // they are recognised by their text. The whole text has to match: "Solicitação" does not catch
    // "Solicitações Pendentes". Each label with a given caption is registered, so a caption used
    // twice is translated in both places.
    for (QLabel *l : findChildren<QLabel *>())
        for (const auto &[texto, traducoes] : rotulos)
            if (l->text() == QString::fromUtf8(texto))
                t.add(l, "text", traducoes);
    // The two radio captions travel as one string, split at the bar: from "Stock|Direct Use",
    // section 0 gives "Stock" and section 1 "Direct Use". Buttons are taken in the order they are
    // found, which has to be that of the captions. The stored values "1" and "2" do not change
    // with the language.
    t.add(
        [this](const QString &s) {
            for (int i = 0; i < 2; ++i)
                static_cast<QAbstractButton *>(AdrockDBRadioGroup1->findChildren<QRadioButton *>().at(i))
                    ->setText(s.section('|', i, i));
        },
        {"Estoque|Aplicação Direta", "Stock|Aplicación Directa", "Stock|Direct Use"});
    t.add(this, "windowTitle",
          {"Detalhe Solicitação de Compra", "Detalle Solicitud de Compra", "Purchase Requisition Detail"});
    // Box titles, the check box and the tooltips are not labels, so the search above cannot find
    // them and they are registered one by one.
    t.add(AdrockDBRadioGroup1, "title", {"Tipo Solicitação", "Tipo Solicitud", "Requisition Type"});
    t.add(GroupBox1, "title", {"Classificação Consumo", "Clasificación Consumo", "Consumption Classification"});
    t.add(DBCheckBox1, "text", {"Prioridade Compra?", "¿Prioridad Compra?", "Purchase Priority?"});
    t.add(GrupoEstoque, "title", {"Estoque", "Stock", "Stock"});
    t.add(GrupoConsumo, "title", {"Consumo", "Consumo", "Consumption"});
    t.add(GroupBox2, "title", {"Compras", "Compras", "Purchases"});
    // Tabs are addressed by position, so the general page has to be added first and the
    // attachments second.
    t.add([this](const QString &s) { PageControl1->setTabText(0, s); }, {"Geral", "General", "General"});
    t.add([this](const QString &s) { PageControl1->setTabText(1, s); }, {"Anexos", "Anexos", "Attachments"});
    t.add(B_AdicionaAnexo, "toolTip", {"Adiciona Anexo", "Agrega Anexo", "Add Attachment"});
    t.add(B_ExcluiAnexo, "toolTip", {"Exclui Anexo", "Excluye Anexo", "Delete Attachment"});
    t.add(B_VisualizaAnexo, "toolTip", {"Visualizar Anexo", "Visualizar Anexo", "View Attachment"});
}
