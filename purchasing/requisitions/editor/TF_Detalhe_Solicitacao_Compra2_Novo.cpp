/*
 * Fills, locks and checks the editing form of one purchase requisition held as the current row of
 * a dataset passed in by reference. Field values go through campo and define, which hide the
 * dataset's state from the rest of the code. FormShow numbers a new row, looks up the labels and
 * the stock panel, then enables or locks controls by approval, purchase process, settings and
 * consultation, in an order where later steps narrow earlier ones. Saving and starting anew take
 * over typed text, run the exit handlers and checks, report the new situation, and then hand over
 * to the base class. Attachments live in a second dataset, keyed by the requisition's year and
 * number.
 */
#include "purchasing/requisitions/editor/TF_Detalhe_Solicitacao_Compra2_Novo.h"

#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/ToolBarFrame.h"
#include "platform/db/query.h"
#include "platform/files/files.h"
#include "platform/format/format_settings.h"
#include "platform/ui/prompt.h"
#include "purchasing/requisitions/codes.h"
#include "purchasing/requisitions/material/TF_Material_Aplicacao_Novo.h"
#include "purchasing/requisitions/pending/TF_SolicitacoesPendentes.h"
#include "runtime/HabilitaControles.h"
#include "runtime/U_NORVA.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using namespace tavolin::purchasing;

namespace {

// Height with the classification group showing; mostraClassificacao subtracts the group's height
// from it when the group is hidden.
constexpr int kAltura = 660;

QString numeroPainel(double valor)
{
    return FormatSettings::current().number(valor, 2, true);
}

} // namespace

TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(db::Query &solicitacao, QWidget *parent)
    : TF_DetailGrid2(parent), solicitacao_(solicitacao)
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
    // The save rules report through this callback which kind of cost object the account allows.
    // Fixo shows its description, Livre opens the field and its search, and any other kind leaves
    // the label blank and the field locked.
    regras.aoVerificarConta = [this](CampoObjetoCusto c, const QString &descricao) {
        Label17->setText(c == CampoObjetoCusto::Fixo ? descricao : QString());
        const bool livre = c == CampoObjetoCusto::Livre;
        SpeedButton4->setEnabled(livre);
        DBEdit12->setReadOnly(!livre);
    };
    OnCommit = [](bool) {};
    resize(900, kAltura);
}

TF_Detalhe_Solicitacao_Compra2_Novo::~TF_Detalhe_Solicitacao_Compra2_Novo() = default;

db::Query &TF_Detalhe_Solicitacao_Compra2_Novo::solicitacao() const
{
    return solicitacao_;
}

// Gives a null value when the dataset is closed or has no current row, so callers can read a field
// without testing for either first.
db::Value TF_Detalhe_Solicitacao_Compra2_Novo::campo(const char *nome) const
{
    db::Query &q = solicitacao();
    return q.isOpen() && q.recNo() >= 0 ? q.fieldByName(QLatin1String(nome)).value() : db::Value();
}

// A row being browsed is put into edit before the write, so a call here can change what editando
// answers. Code that must not start an edit tests editando before calling.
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

// Stores the situation without calling OnSituacao; mudaSituacao is the one that also tells the
// listener.
void TF_Detalhe_Solicitacao_Compra2_Novo::defineSituacao(const QString &situacao)
{
    situacao_ = situacao;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::mudaSituacao(const QString &situacao)
{
    situacao_ = situacao;
    // Calling an empty std::function throws, and a caller may leave OnSituacao unset.
    if (OnSituacao)
        OnSituacao(situacao);
}

// Show ----------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow()
{
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow();
    PageControl1->setCurrentIndex(0);
    // The text "0" alone locks the date; any other setting, an empty one included, leaves it
    // editable.
    const bool dataEditavel = runtime::ValorConfiguracao(QStringLiteral("DATA_SOLICITACAO_COMPRA")).toString() != "0";
    AdrockDBDateTimeEdit1->setReadOnly(!dataEditavel);
    // The base colour is set in both cases, so a form shown again after the setting changed does
    // not keep the grey.
    QPalette p = AdrockDBDateTimeEdit1->palette();
    p.setColor(QPalette::Base, dataEditavel ? palette().color(QPalette::Base) : QColor(192, 192, 192));
    AdrockDBDateTimeEdit1->setPalette(p);
    preencheRotulos();

    // Read once, before numeraNova: its define calls can take the dataset from Browse to Edit, and
    // a later reading would then treat a new row as an existing one.
    const bool alterando = solicitacao().state() == db::Query::State::Edit;
    // The cast gives both branches of the conditional a common type, QWidget, because the radio
    // group and the date edit are different classes.
    if (alterando)
        (situacao_ == "N" ? static_cast<QWidget *>(AdrockDBRadioGroup1) : AdrockDBDateTimeEdit1)->setFocus();
    else
        habilitaOrdemServico(false);
    if (situacao_ != "N") {
        AdrockDBRadioGroup1->setEnabled(false);
    } else {
        AdrockDBRadioGroup1->setEnabled(true);
        numeraNova();
    }
    // Runs after numeraNova because the figures are asked for with the row's date, year and
    // number.
    AtualizaPainelEstoque();
    const bool aprovada = alterando && campo("APROVADO").toString() == "S";
    if (alterando) {
        HabilitaEdicao(!aprovada);
        // Has to follow HabilitaEdicao, which enables the same field and search button and would
        // undo the permission. It is skipped for an approved row, since it can enable as well as
        // disable and would reopen what was just locked.
        if (!aprovada)
            VerificaPermissaoEmpenho();
        // After enabling the rest: a requisition in a purchase process keeps
        // its material and quantity even before it is approved.
        const db::Value processo = campo("NUMERO_PROCESSO");
        // Null and 0 both mean no process. With 0 the material, its search and the quantity stay
        // open on an unapproved row; with 15 they are locked.
        const bool emProcesso = !processo.isNull() && processo.toInteger() != 0;
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit3, SpeedButton6})
            w->setEnabled(!emProcesso && !aprovada);
    } else if (solicitacao().state() != db::Query::State::Browse) {
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit3, SpeedButton6})
            w->setEnabled(true);
    }
    // An approved requisition keeps its company too.
    const bool replicacao = runtime::ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toString() == "1";
    // With data replication on, the company can be chosen only while the row is being inserted;
    // without it, approval alone decides.
    DBEdit1->setEnabled(!aprovada && (!replicacao || inserindo()));
    b_Empresa->setEnabled(!aprovada && (!replicacao || inserindo()));
    if (replicacao && inserindo())
        DBEdit1->setFocus();
    // Read before the account check, mostraClassificacao and contextoGravacao use it; until the
    // first show it is 0, which counts as not unified.
    plano_contas_unificado = int(runtime::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInteger());
    // Comes after HabilitaEdicao because the callback set in the constructor decides on
    // SpeedButton4, which HabilitaEdicao switches without regard to the account.
    if (alterando && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
    mostraClassificacao();
    // The year and number select the attachments, so a new row must have been numbered by now.
    dados.abreAnexos(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    // Stays last: the steps above enable controls and would reopen some of what consultation
    // locks.
    if (consulta_)
        aplicaConsulta();
}

// Gives a new row its starting values through define. FormShow calls it whenever the situation is
// "N", while B_NovoClick calls it only if the row has no number yet.
void TF_Detalhe_Solicitacao_Compra2_Novo::numeraNova()
{
    const QDateTime agora = QDateTime::currentDateTime();
    define("TIPO", db::Value(1));
    define("NUMERO_SOLICITACAO", db::Value(RequisitionEditorData::proximoNumero()));
    define("ANO_SOLICITACAO", db::Value(agora.date().year()));
    define("FORMA", db::Value(1));
    // Rebuilds the time from hour, minute and second to drop the milliseconds: 14:05:09.873 is
    // stored as 14:05:09.
    define("DATA", db::Value(QDateTime(agora.date(),
                                       QTime(agora.time().hour(), agora.time().minute(), agora.time().second()))));
}

// These labels are not bound to the dataset, so they are filled by looking each code up. A code
// that is blank or not found leaves its label empty.
void TF_Detalhe_Solicitacao_Compra2_Novo::preencheRotulos()
{
    auto descricao = [](const std::optional<QString> &d) { return d.value_or(QString()); };
    // Treats a blank code and 0 alike as null, which lets the lines below skip the database lookup
    // for either.
    auto codigo = [this](const char *nome) {
        const db::Value v = campo(nome);
        return preenchido(v) && v.toInteger() != 0 ? v : db::Value();
    };
    const db::Value empresa = codigo("CODIGO_EMPRESA"), objeto = codigo("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
                    empenho = codigo("CODIGO_EMPENHO"), funcionario = codigo("CODIGO_FUNCIONARIO"),
                    almoxarifado = codigo("CODIGO_ALMOXARIFADO");
    Label8->setText(empresa.isNull() ? QString() : nomeEmpresa(empresa));
    Label17->setText(
        objeto.isNull()
            ? QString()
            : RequisitionEditorData::objetoCusto(objeto).value_or(RequisitionEditorData::Codigo()).descricao);
    Label18->setText(empenho.isNull()
                         ? QString()
                         : RequisitionEditorData::empenho(empenho).value_or(RequisitionEditorData::Codigo()).descricao);
    Label21->setText(funcionario.isNull() ? QString() : descricao(RequisitionEditorData::funcionario(funcionario)));
    // The service order needs no lookup, as its description is a field of the row itself.
    txtOrdemServico->setText(campo("DESCRICAO_ORDEM_SERVICO").toString());
    lblAlmoxarifado->setText(almoxarifado.isNull() ? QString()
                                                   : descricao(RequisitionEditorData::almoxarifado(almoxarifado)));
}

// Without a unified chart of accounts the group shows for either type; with it, only for type "2".
// Whether the group is hidden is more than layout: testaContaESolicitante and contextoGravacao
// read it to decide if the classification counts.
void TF_Detalhe_Solicitacao_Compra2_Novo::mostraClassificacao()
{
    const bool unificado = plano_contas_unificado == 1;
    const bool mostra = !unificado || AdrockDBRadioGroup1->value() == "2";
    Label15->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    GroupBox1->setVisible(mostra);
    // The size hint is used because it does not depend on the group being laid out. With a hint of
    // 90 the form shrinks from 660 to 570 and returns to 660 when the group shows again.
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
    // isHidden tells whether the group itself was hidden. isVisible would also be false while
    // another tab is in front, and the classification would wrongly seem out of use.
    c.classificacaoEmUso = !GroupBox1->isHidden();
    // The pending figures are passed as the text on the panel, so they are as recent as the last
    // AtualizaPainelEstoque.
    c.solicitacoesPendentes = stSolicitacoesPendentes->text();
    c.ordensPendentes = stOrdensPendentes->text();
    return c;
}

// Takes in each TDBEdit below the form, at any depth, so a newly added one follows without being
// listed. The six exceptions are left as they are, not disabled; B_NovoClick disables them itself.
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
    // Leaving and starting a new requisition stay possible even when the current one is locked.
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
    // A row without a date is measured as of today; B_SolicitacoesPendentesClick uses the same
    // fallback, so both work from the same day.
    const db::Value data = campo("DATA");
    const FigurasEstoque f = RequisitionEditorData::figurasEstoque(
        campo("CODIGO_MATERIAL"), campo("CODIGO_ALMOXARIFADO"), campo("CODIGO_EMPRESA"),
        data.isNull() ? QDate::currentDate() : data.toDate(), campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    // The labels stand in the order of f.valores and are matched by index. A figure added or moved
    // there needs the same change here, and there must be no more figures than labels.
    QLabel *textos[] = {stEstoqueInicial,        stEstoqueMinimo,   stEstoqueMaximo,
                        stConsumoAtual,          stConsumoAnterior, stConsumoTrimestral,
                        stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
    // Without a material the panel shows its blank figure, not a formatted 0.
    const bool semMaterial = codigoOuZero(campo("CODIGO_MATERIAL")).toInteger() == 0;
    for (size_t i = 0; i < f.valores.size(); ++i)
        textos[i]->setText(semMaterial ? QStringLiteral("0.00") : numeroPainel(f.valores[i]));
    almoxarifadoPainel_ = f.almoxarifado;
    const QString pendente = stSolicitacoesPendentes->text();
    // The test compares text, so it covers both decimal signs: "0.00" is the literal used without
    // a material, and "0,00" is a zero formatted with a decimal comma.
    B_SolicitacoesPendentes->setVisible(pendente != "0,00" && pendente != "0.00");
}

// Consultation ----------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::Consulta(db::Query &solicitacao)
{
    // Set before the record is shown, because FormShow reads the flag to apply the consultation
    // and FormClose reads it to leave typed text alone.
    consulta_ = true;
    struct Fim {
        bool &consulta;
        // Clearing the flag in a destructor also covers leaving by an exception; otherwise the
        // next ordinary show would come up locked.
        ~Fim() { consulta = false; }
    } fim{consulta_};
    Panel_ToolBar->setButtonVisible(B_Novo, false);
    Panel_ToolBar->setButtonVisible(B_Grava, false);
    ConsultaRegistro(solicitacao);
    Panel_ToolBar->setButtonVisible(B_Novo, true);
    Panel_ToolBar->setButtonVisible(B_Grava, true);
    // Undoes aplicaConsulta, since the same form object can be shown again for editing. The
    // read-only marks are separate from the enabled state and need resetting on their own.
    runtime::HabilitaControles(body(), true);
    HabilitaEdicao(true);
    DBMemo1->setReadOnly(false);
    DBMemo2->setReadOnly(false);
    AdrockDBRadioGroup1->setReadOnly(false);
}

// Everything read-only but leaving, reading the notes and opening files.
void TF_Detalhe_Solicitacao_Compra2_Novo::aplicaConsulta()
{
    runtime::HabilitaControles(body(), false);
    B_Sair->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{DBMemo1, DBMemo2, AdrockDBRadioGroup1, B_VisualizaAnexo})
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Grava, DBCheckBox1, B_AdicionaAnexo, B_ExcluiAnexo})
        w->setEnabled(false);
    // The notes are enabled but read-only, so long text can still be scrolled and selected, which
    // a disabled control would not allow.
    DBMemo1->setReadOnly(true);
    DBMemo2->setReadOnly(true);
    AdrockDBRadioGroup1->setReadOnly(true);
    // FormShow pointed this at the request date at its start, and consultation has no field to
    // type in.
    FirstTabField = nullptr;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::CriaSolicitacao(db::Query &MTable, double CodigoMaterial, double Quantidade,
                                                          double CodigoObjetoCusto, double CodigoSolicitante)
{
    // The values below are written by define into the dataset given at construction, so MTable has
    // to be that same dataset for them to land in the new row.
    MainTable = &MTable;
    if (!MTable.isOpen())
        MTable.open();
    Novo();
    define("CODIGO_MATERIAL", db::Value(CodigoMaterial));
    define("QUANTIDADE", db::Value(Quantidade));
    define("CODIGO_OBJETO_CUSTO_ORCAMENTO", db::Value(CodigoObjetoCusto));
    define("CODIGO_FUNCIONARIO", db::Value(CodigoSolicitante));
    // The values are set before the form is shown because FormShow reads them for the labels and
    // the stock panel.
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
    // The outcome reaches the screen through the aoVerificarConta callback set in the constructor,
    // not as a return value.
    regras.verificaContaContabil(solicitacao(), codigoEmpenho);
}

// Type of requisition -------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAplicacaoDireta()
{
    const db::Value material = campo("CODIGO_MATERIAL");
    // Outside an edit nothing may change, and define would start one on a row that is only being
    // browsed.
    if (!preenchido(material) || !editando())
        return;
    // The type is compared first, so the database is asked only for type "1". A material that
    // requires direct application then moves the row from 1 to 2.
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
    // The classification group follows the type even while the radio group is locked, but the
    // service order is left untouched then.
    if (!AdrockDBRadioGroup1->isEnabled())
        return;
    const bool direta = AdrockDBRadioGroup1->value() == "2";
    habilitaOrdemServico(direta);
    // A service order goes with type "2" only, so switching from 2 to 1 removes the link from the
    // row and its description from the screen. The editando test keeps define from opening an edit
    // on a browsed row.
    if (!direta && editando()) {
        define("SEQUENCIAL_ORDEM_SERVICO", db::Value());
        txtOrdemServico->clear();
    }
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

// Runs one exit handler, not both: DBEdit14Exit when the row has a CODIGO_EMPENHO, DBEdit2Exit
// otherwise.
void TF_Detalhe_Solicitacao_Compra2_Novo::executaSaidaDeGravacao()
{
    if (preenchido(campo("CODIGO_EMPENHO")))
        DBEdit14Exit();
    else
        DBEdit2Exit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::testaContaESolicitante()
{
    // A hidden classification group demands nothing: with a unified chart of accounts and type "1"
    // the row passes without a CODIGO_EMPENHO. Focus moves before each refusal because the code
    // counts on ui::refuse not returning.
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
    // The typed text must reach the row first, as the exit handlers and checks below read the
    // dataset and not the controls.
    tomaDigitado();
    ExecutaOnExit();
    executaSaidaDeGravacao();
    const db::Value previsao = campo("PREVISAO_ENTREGA");
    if (previsao.isNull())
        ui::refuse(QStringLiteral("Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!"),
                   ui::MessageKind::Error);
    const db::Value data = campo("DATA");
    // Only the days are compared, so a request made on the 10th at 16:00 accepts delivery on the
    // 10th. A row without a request date skips the comparison.
    if (!data.isNull() && previsao.toDate() < data.toDate())
        ui::refuse(
            QStringLiteral("A data de solicitação (%1)\nnão pode ser maior do que a\ndata prevista para entrega (%2).")
                .arg(AdrockDBDateTimeEdit1->text(), AdrockDBDateTimeEdit2->text()),
            ui::MessageKind::Warning);
    testaContaESolicitante();
    // Reached only once the checks above have passed; the listener hears of "A" before the base
    // class starts its save.
    mudaSituacao(QStringLiteral("A"));
    TF_DetailGrid2::B_GravaClick();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_NovoClick()
{
    tomaDigitado();
    ExecutaOnExit();
    executaSaidaDeGravacao();
    // contextoGravacao hands two of these labels to the save rules, so they are brought up to date
    // for the current row before the base class takes over.
    AtualizaPainelEstoque();
    testaContaESolicitante();
    mudaSituacao(QStringLiteral("N"));
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    TF_DetailGrid2::B_NovoClick();
    // Plain labels do not follow the dataset and would go on showing the previous requisition's
    // names.
    for (QLabel *l : {Label8, Label17, Label18, Label21, lblAlmoxarifado, txtOrdemServico})
        l->clear();
    // The previous row may have been approved and locked, so the whole body is opened for the new
    // one.
    runtime::HabilitaControles(body(), true);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Grava, DBEdit2, DBEdit3, DBEdit13, DBEdit5, edtOrdemServico,
                                                       DBEdit1, btnOrdemServico, SpeedButton6, b_Empresa})
        w->setEnabled(true);
    // Opening the whole body also enabled these six edits, which HabilitaEdicao skips, so they are
    // disabled again here.
    for (TDBEdit *e : {DBEdit7, DBEdit8, DBEdit4, DBEdit6, DBEdit9, DBEdit10})
        e->setEnabled(false);
    DBEdit11Exit();
    AdrockDBRadioGroup1Click();
    define("TIPO", db::Value(1));
    // Keeps a number the new row may already have received, rather than using up another.
    if (campo("NUMERO_SOLICITACAO").isNull())
        numeraNova();
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::FormClose()
{
    if (!consulta_ && editando())
        tomaDigitado();
    // When the base class declines to close, the form stays open and must keep its labels and
    // locks, so the clean-up waits for its consent.
    if (!TF_DetailGrid2::FormClose())
        return false;
    // B_AdicionaAnexoClick leaves the attachment list in edit, and a change typed there would
    // otherwise remain unposted.
    if (dados.Q_Anexos.isOpen() && dados.Q_Anexos.state() != db::Query::State::Browse)
        dados.Q_Anexos.post();
    for (QLabel *l : {Label8, Label17, Label18, Label21, lblAlmoxarifado, txtOrdemServico})
        l->clear();
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    // Removes the locks of an approved row, so the next requisition starts from enabled controls.
    HabilitaEdicao(true);
    return true;
}

// Handlers kept for callers of their own ---------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton1Click()
{
    if (!ui::confirm(QStringLiteral("Deseja criar um novo material ?")))
        return;
    // 0 stands for no material created; it is reset first so that a code from an earlier call is
    // not used again.
    current_material = 0;
    {
        // The inner block destroys the dialog before the focus moves back to this form.
        TF_Material_Aplicacao_Novo dialogo(this);
        dialogo.exec();
        current_material = dialogo.materialCriado();
    }
    DBEdit5->setFocus();
    if (current_material == 0)
        return;
    define("CODIGO_MATERIAL", db::Value(current_material));
    // The names are copied into the row beside the code; if none are found, only the code is
    // written.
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
        // Saving ends the edit, so it is reopened at once for the user to go on with the
        // requisition.
        Grava();
        solicitacao().edit();
    }
    const QString arquivo = ui::prompts().openFileName(QStringLiteral("Adiciona Anexo"), QStringLiteral("Todos (*)"));
    // A cancelled prompt gives a blank name. That, or a path that is not a regular file, inserts
    // nothing, but the list below is still read again.
    if (!arquivo.trimmed().isEmpty() && QFileInfo(arquivo).isFile()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                ("Não foi possível ler o arquivo " + arquivo + ": " + f.errorString()).toStdString());
        RequisitionEditorData::insereAnexo(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"),
                                           files::baseName(QFileInfo(arquivo).fileName()), f.readAll());
    }
    dados.abreAnexos(campo("ANO_SOLICITACAO"), campo("NUMERO_SOLICITACAO"));
    // An empty list has no row to edit. FormClose posts whatever is still open here.
    if (!dados.Q_Anexos.isEmpty())
        dados.Q_Anexos.edit();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiAnexoClick()
{
    db::Query &q = dados.Q_Anexos;
    // With no current attachment, or a row without an identifier yet, there is nothing stored to
    // delete, so the user is not asked.
    if (!q.isOpen() || q.recNo() < 0 || q.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).isNull())
        return;
    if (!ui::confirm(QStringLiteral("Deseja excluir o arquivo?")))
        return;
    dados.excluiAnexo();
}

// Written under its base name into a new folder of the process's private
// working folder, and opened with the desktop's program for its type.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick()
{
    db::Query &q = dados.Q_Anexos;
    if (!q.isOpen() || q.recNo() < 0)
        return;
    try {
        // The content is fetched by identifier when the file is opened, separately from the rows
        // of the list.
        const QString caminho =
            files::saveForOpening(q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                                  RequisitionEditorData::conteudoAnexo(
                                      q.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).value()));
        files::openFile(caminho);
    } catch (const files::FileError &e) {
        // Only file errors become a message here; a failure while reading the content from the
        // database passes on to the caller.
        ui::refuse(e.message(), ui::MessageKind::Warning);
    }
}
