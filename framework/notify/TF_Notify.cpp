#include "framework/notify/TF_Notify.h"

#include "framework/CaixaMarcacao.h"
#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/ToolBarFrame.h"
#include "platform/files/files.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tavolin;
using framework::TAnexo;

namespace {

QToolButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TF_Notify::TF_Notify(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Notify"));
    setWindowTitle(QStringLiteral("Notificação"));
    btnEnviar = Panel_ToolBar->addButton("btnEnviar", QStringLiteral("&Enviar"), QStringLiteral("Enviar Notificação"));
    btnEnviar->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));

    auto *corpo = new QVBoxLayout(body());
    montaRemetente(body());
    corpo->addWidget(pnlRemetente);
    montaDestinatarios(body());
    corpo->addWidget(grpDestinatarios, 1);
    montaMensagem(body());
    montaAnexos(body());
    corpo->addWidget(pnlAnexo);
    ligaEventos();
    resize(760, 720);
}

void TF_Notify::montaRemetente(QWidget *corpo)
{
    pnlRemetente = new QWidget(corpo);
    pnlRemetente->setObjectName(QStringLiteral("pnlRemetente"));
    auto *linha = new QHBoxLayout(pnlRemetente);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Remetente"), pnlRemetente));
    cmbRemetente = new QComboBox(pnlRemetente);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    linha->addWidget(cmbRemetente, 1);
}

void TF_Notify::montaDestinatarios(QWidget *corpo)
{
    grpDestinatarios = new QGroupBox(QStringLiteral("Destinatários"), corpo);
    auto *linha = new QHBoxLayout(grpDestinatarios);
    grdDestinatario = new TDBGrid(grpDestinatarios);
    grdDestinatario->setObjectName(QStringLiteral("grdDestinatario"));
    grdDestinatario->setDataSet(dados_.qryDestinatario);
    grdDestinatario->setItemDelegateForColumn(0, new CaixaMarcacao(grdDestinatario));
    grdDestinatario->horizontalHeader()->setStretchLastSection(true);
    linha->addWidget(grdDestinatario, 1);
    auto *botoes = new QVBoxLayout;
    btnEmailDestinatario = botao(grpDestinatarios, "btnEmailDestinatario", QStringLiteral("..."),
                                 QStringLiteral("Selecionar um e-mail do destinatário"));
    b_SelecionarTodos = botao(grpDestinatarios, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"),
                              QStringLiteral("Selecionar todos os destinatários"));
    b_DesmarcarTodos = botao(grpDestinatarios, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"),
                             QStringLiteral("Desmarcar todos os destinatários"));
    b_InverterSelecao = botao(grpDestinatarios, "b_InverterSelecao", QStringLiteral("Inverter Seleção"),
                              QStringLiteral("Inverter a seleção dos destinatários"));
    for (QToolButton *b : {btnEmailDestinatario, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    linha->addLayout(botoes);
}

void TF_Notify::montaMensagem(QWidget *corpo)
{
    auto *layout = static_cast<QVBoxLayout *>(corpo->layout());
    auto *assunto = new QHBoxLayout;
    assunto->addWidget(new QLabel(QStringLiteral("Assunto"), corpo));
    edtAssunto = new QLineEdit(corpo);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    assunto->addWidget(edtAssunto, 1);
    btnLocalizarAssunto = botao(corpo, "btnLocalizarAssunto", QStringLiteral("..."),
                                QStringLiteral("Selecionar o Assunto"));
    assunto->addWidget(btnLocalizarAssunto);
    layout->addLayout(assunto);
    layout->addWidget(new QLabel(QStringLiteral("Mensagem"), corpo));
    meMensagens = new QPlainTextEdit(corpo);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    layout->addWidget(meMensagens);
}

void TF_Notify::montaAnexos(QWidget *corpo)
{
    pnlAnexo = new QGroupBox(QStringLiteral("Anexo"), corpo);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *linha = new QHBoxLayout(pnlAnexo);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvAnexos->setMaximumHeight(110);
    linha->addWidget(lvAnexos, 1);
    auto *botoes = new QVBoxLayout;
    btnAnexarArquivo = botao(pnlAnexo, "btnAnexarArquivo", QStringLiteral("+"), QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = botao(pnlAnexo, "btnRemoverAnexo", QStringLiteral("-"), QStringLiteral("Remover Anexo"));
    botoes->addWidget(btnAnexarArquivo);
    botoes->addWidget(btnRemoverAnexo);
    botoes->addStretch();
    linha->addLayout(botoes);
}

void TF_Notify::ligaEventos()
{
    ui::onSignal(btnEnviar, &QToolButton::clicked, this, [this](bool) { btnEnviarClick(); });
    ui::onSignal(btnEmailDestinatario, &QToolButton::clicked, this, [this](bool) { btnEmailDestinatarioClick(); });
    ui::onSignal(btnLocalizarAssunto, &QToolButton::clicked, this, [this](bool) { btnLocalizarAssuntoClick(); });
    ui::onSignal(btnAnexarArquivo, &QToolButton::clicked, this, [this](bool) { btnAnexarArquivoClick(); });
    ui::onSignal(btnRemoverAnexo, &QToolButton::clicked, this, [this](bool) { btnRemoverAnexoClick(); });
    ui::onSignal(lvAnexos, &QTreeWidget::itemDoubleClicked, this,
                 [this](QTreeWidgetItem *, int) { lvAnexosDblClick(); });
    ui::onSignal(cmbRemetente, &QComboBox::activated, this, [this](int i) { dados_.qryRemetente.moveTo(i); });
    const std::pair<QToolButton *, NotifyData::Selecao> selecoes[] = {
        {b_SelecionarTodos, NotifyData::Selecao::Todos},
        {b_DesmarcarTodos, NotifyData::Selecao::Nenhum},
        {b_InverterSelecao, NotifyData::Selecao::Inverter},
    };
    for (const auto &[b, selecao] : selecoes)
        ui::onSignal(b, &QToolButton::clicked, this, [this, selecao = selecao](bool) { dados_.seleciona(selecao); });
}

void TF_Notify::gerenciarNotificacoes(int idTipoProcesso, const QString &tabela,
                                      const std::vector<std::shared_ptr<framework::TEntidade>> &ListaEntidade,
                                      qint64 vCodigoEmpresa, bool vExibiListaAnexos)
{
    pnlAnexo->setVisible(vExibiListaAnexos);
    meMensagens->setMinimumHeight(vExibiListaAnexos ? 248 : 378);
    dados_.abre(idTipoProcesso, tabela, vCodigoEmpresa);
    preencheRemetentes(cmbRemetente, dados_.qryRemetente);
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
    dados_.alimentarGridDestinatario(ListaEntidade);
    const struct {
        const char *campo, *titulo;
    } colunas[] = {{"SELECIONADO", ""}, {"CODIGO_CLIENTE", "Código"}, {"RAZAO_SOCIAL", "Razão Social"},
                   {"EMAIL", "e-mail"}};
    for (const auto &c : colunas)
        dados_.qryDestinatario.fieldByName(QLatin1String(c.campo)).setDisplayLabel(QString::fromUtf8(c.titulo));
    for (const char *campo : {"CODIGO_CLIENTE", "RAZAO_SOCIAL"})
        dados_.qryDestinatario.fieldByName(QLatin1String(campo)).setReadOnly(true);
    grdDestinatario->setColumnWidth(0, 28);
    grdDestinatario->setColumnWidth(2, 280);
}

void preencheRemetentes(QComboBox *combo, db::Query &qryRemetente)
{
    combo->clear();
    for (qryRemetente.first(); !qryRemetente.eof(); qryRemetente.next())
        combo->addItem(qryRemetente.fieldByName(QStringLiteral("REMETENTE_DEFAULT")).asString());
    if (!qryRemetente.isEmpty())
        qryRemetente.first();
}

bool TF_Notify::adicionarAnexo(const TAnexo &anexo, qint64 idEntidade)
{
    return dados_.adicionarAnexo(anexo, idEntidade);
}

void TF_Notify::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    lvAnexos->clear();
    for (const auto &anexo : dados_.listaAnexos)
        mostraAnexo(*anexo);
}

void TF_Notify::mostraAnexo(const TAnexo &anexo)
{
    new QTreeWidgetItem(lvAnexos, {anexo.nomeArquivo, anexo.tamanhoArquivo});
}

TF_PesquisaGlobal2 &TF_Notify::pesquisa()
{
    if (!pesquisa_)
        pesquisa_ = new TF_PesquisaGlobal2(this);
    return *pesquisa_;
}

void TF_Notify::btnEmailDestinatarioClick()
{
    db::Query &q = dados_.qryDestinatario;
    if (q.isEmpty())
        return;
    if (q.state() != db::Query::State::Browse)
        q.post();
    const db::Value email = pesquisa().Open(dados_.sqlEmailsDestinatario(), 1, 2, 3, pgWordSearch);
    if (!email.isNull())
        dados_.acrescentaEmail(email.toString());
}

void TF_Notify::btnLocalizarAssuntoClick()
{
    const db::Value id = pesquisa().Open(dados_.sqlModelos(), 1, 2, 3, pgWordSearch);
    if (id.isNull())
        return;
    const auto [assunto, mensagem] = dados_.modelo(id);
    edtAssunto->setText(assunto);
    meMensagens->appendPlainText(mensagem);
}

void TF_Notify::btnAnexarArquivoClick()
{
    const QString caminho = ui::prompts().openFileName(QStringLiteral("Anexar Arquivo"), QStringLiteral("*.*"));
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    const TAnexo anexo{QFileInfo(caminho).fileName(), caminho, framework::getTamanhoArquivoFormatado(caminho), 0};
    if (dados_.adicionarAnexo(anexo, 0))
        mostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item)
        return;
    dados_.removerAnexo(item->text(0));
    delete item;
}

void TF_Notify::lvAnexosDblClick()
{
    const QTreeWidgetItem *item = lvAnexos->currentItem();
    const auto anexo = item ? dados_.anexo(item->text(0)) : nullptr;
    if (!anexo || anexo->caminhoArquivo.trimmed().isEmpty())
        return;
    try {
        files::openFile(anexo->caminhoArquivo.trimmed());
    } catch (const files::FileError &e) {
        ui::refuse(e.message());
    }
}

void TF_Notify::btnEnviarClick()
{
    if (!ui::confirm(QStringLiteral("Deseja Enviar as Notificações?")))
        return;
    if (!dados_.algumSelecionado()) {
        ui::showMessage(
            QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."),
            ui::MessageKind::Warning);
        return;
    }
    try {
        const framework::ListaNotificacoes lista =
            dados_.alimentarListaNotificacoes(edtAssunto->text(), meMensagens->toPlainText());
        // A refused address leaves the window open, with everything typed.
        if (!framework::validarListaDeEmail(lista))
            return;
        framework::GravaEmailsEntidade(lista);
        if (framework::notificar(lista))
            ui::showMessage(QStringLiteral("Notificações Geradas com Sucesso!"), ui::MessageKind::Warning);
    } catch (const ui::EAbort &) {
        throw;
    } catch (...) {
        ui::showMessage(QStringLiteral("Erro: ") + ui::exceptionText(std::current_exception()),
                        ui::MessageKind::Warning);
        return;
    }
    B_Sair->click();
}
