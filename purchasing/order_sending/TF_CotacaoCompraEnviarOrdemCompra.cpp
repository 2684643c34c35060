#include "purchasing/order_sending/TF_CotacaoCompraEnviarOrdemCompra.h"

#include "framework/CaixaMarcacao.h"
#include "framework/TDBGrid.h"
#include "framework/TF_Preview.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "framework/notify/TF_Notify.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

const QString kSemFornecedor =
    QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !");
const QString kEnviaEmail = QStringLiteral("Deseja enviar o E-Mail para todos os fornecedores selecionados ?");
const QString kEnviadas = QStringLiteral("Ordens de compra enviadas: %1 por e-mail (na fila de envio), %2 impressa(s).");

// The grid's columns, in order, with their titles; the others stay hidden.
const struct {
    const char *campo;
    ui::Texts titulo;
    bool somenteLeitura;
} kColunas[] = {
    {"CODIGO_FORNECEDOR", {"Código", "Código", "Code"}, true},
    {"RAZAO_SOCIAL_FORNECEDOR", {"Fornecedor", "Proveedor", "Supplier"}, true},
    {"FORMA_ENVIO", {"Formato Envio", "Formato Envío", "Send Format"}, false},
    {"ENVIAR_ORDEM", {"Enviar", "Enviar", "Send"}, false},
};

// "Formato Envio": one of the three ways an order goes out.
class FormatoEnvio : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->addItems({QStringLiteral("Impresso"), QStringLiteral("E-Mail"), QStringLiteral("Web")});
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        const int i = combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchFixedString);
        combo->setCurrentIndex(std::max(i, 0));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

} // namespace

TF_CotacaoCompraEnviarOrdemCompra::TF_CotacaoCompraEnviarOrdemCompra(QWidget *parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"));
    setWindowTitle(QStringLiteral("Enviar Orden(s) de Compra"));
    montaTela();
    traduz();
    resize(720, 420);
}

void TF_CotacaoCompraEnviarOrdemCompra::montaTela()
{
    b_Enviar = Panel_ToolBar->addButton("b_Enviar", QStringLiteral("&Enviar"), {});
    b_SelecionarTodos = Panel_ToolBar->addButton("b_SelecionarTodos", QStringLiteral("Se&lecionar Todos"), {});
    b_SelecionarTodos->setMinimumWidth(110);
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    Sair1->setText(QStringLiteral("&Sair"));
    Enviar1 = addMenuItem(PopupMenu3, "Enviar1", QStringLiteral("&Enviar"), QKeySequence(Qt::CTRL | Qt::Key_E));
    SelecionarTodos1 = addMenuItem(PopupMenu3, "SelecionarTodos1", QStringLiteral("Se&lecionar Todos"),
                                   QKeySequence(Qt::CTRL | Qt::Key_L));

    auto *corpo = new QVBoxLayout(body());
    auto *remetente = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Remetente"), body());
    rotulo->setObjectName(QStringLiteral("lbRemetente"));
    remetente->addWidget(rotulo);
    cmbRemetente = new QComboBox(body());
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    remetente->addWidget(cmbRemetente, 1);
    corpo->addLayout(remetente);
    cxGrid1 = new TDBGrid(body());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSet(dados_.Q_Fornecedor);
    cxGrid1->setItemDelegateForColumn(2, new FormatoEnvio(cxGrid1));
    cxGrid1->setItemDelegateForColumn(3, new CaixaMarcacao(cxGrid1));
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    corpo->addWidget(cxGrid1, 1);

    ui::onSignal(b_Enviar, &QToolButton::clicked, this, [this](bool) { b_EnviarClick(); });
    ui::onSignal(Enviar1, &QAction::triggered, this, [this](bool) { b_Enviar->click(); });
    ui::onSignal(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { b_SelecionarTodosClick(); });
    ui::onSignal(SelecionarTodos1, &QAction::triggered, this, [this](bool) { b_SelecionarTodos->click(); });
    ui::onSignal(cmbRemetente, &QComboBox::activated, this, [this](int i) { dados_.qryRemetente.moveTo(i); });
}

void TF_CotacaoCompraEnviarOrdemCompra::traduz()
{
    siLang_F_CotacaoCompraEnviarOrdemCompra = new ui::Translation(this);
    auto &t = *siLang_F_CotacaoCompraEnviarOrdemCompra;
    t.add(this, "windowTitle", {"Enviar Orden(s) de Compra", "Enviar Orden(es) de Compra", "Send Purchase Order(s)"});
    t.add(findChild<QLabel *>(QStringLiteral("lbRemetente")), "text", {"Remetente", "Remitente", "Sender"});
    t.add(b_Enviar, "text", {"&Enviar", "&Enviar", "&Send"});
    t.add(Enviar1, "text", {"&Enviar", "&Enviar", "&Send"});
    t.add(b_SelecionarTodos, "text", {"Se&lecionar Todos", "Se&leccionar Todos", "Se&lect All"});
    t.add(SelecionarTodos1, "text", {"Se&lecionar Todos", "Se&leccionar Todos", "Se&lect All"});
    t.add(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    t.add(B_Sair, "toolTip", {"Fechar a tela", "Cerrar la pantalla", "Close the screen"});
    t.add(Sair1, "text", {"&Sair", "&Salir", "E&xit"});
    // Asked in the language of the window and of the orders it sends, which
    // is also the language of its Yes and No.
    t.addMessage(kSemFornecedor, {kSemFornecedor,
                                  "¡Es necesario informar el(los) proveedor(es) a quien desea enviar la orden de compra!",
                                  "Choose the supplier(s) you want to send the purchase order to!"});
    t.addMessage(kEnviaEmail, {kEnviaEmail, "¿Desea enviar el E-Mail a todos los proveedores seleccionados?",
                               "Do you want to send the e-mail to all selected suppliers?"});
    t.addMessage(kEnviadas, {kEnviadas, "Órdenes de compra enviadas: %1 por e-mail (en la cola de envío), %2 impresa(s).",
                             "Purchase orders sent: %1 by e-mail (in the send queue), %2 printed."});
    for (const auto &c : kColunas)
        t.add([this, campo = c.campo](const QString &titulo) {
            if (db::Field *f = dados_.Q_Fornecedor.findField(QLatin1String(campo)))
                f->setDisplayLabel(titulo);
        }, c.titulo);
}

void TF_CotacaoCompraEnviarOrdemCompra::abre(const ProcessoCompra &processo)
{
    dados_.abre(processo);
    mostraColunas();
    preencheRemetentes(cmbRemetente, dados_.qryRemetente);
    cmbRemetente->setCurrentIndex(-1);
}

void TF_CotacaoCompraEnviarOrdemCompra::mostraColunas()
{
    db::Query &q = dados_.Q_Fornecedor;
    for (int i = 0; i < q.fieldCount(); ++i)
        q.field(i).setVisible(false);
    const ui::Language idioma = ui::TranslationDispatcher::instance().language();
    for (const auto &c : kColunas) {
        db::Field &f = q.fieldByName(QLatin1String(c.campo));
        f.setVisible(true);
        f.setDisplayLabel(c.titulo.in(idioma));
        f.setReadOnly(c.somenteLeitura);
    }
    cxGrid1->setColumnWidth(1, 300);
    cxGrid1->setColumnWidth(2, 120);
}

void TF_CotacaoCompraEnviarOrdemCompra::b_SelecionarTodosClick()
{
    dados_.selecionarTodos();
}

void TF_CotacaoCompraEnviarOrdemCompra::b_EnviarClick()
{
    const purchasing::OrderSendingData::Selecao selecao = dados_.separaOrdens();
    const ui::Translation &t = *siLang_F_CotacaoCompraEnviarOrdemCompra;
    if (selecao.marcadas == 0)
        ui::refuse(t.message(kSemFornecedor), ui::MessageKind::Error);
    if (selecao.temEmail && ui::confirm(t.message(kEnviaEmail)))
        dados_.enviaEmails();
    if (dados_.preparaImpressas()) {
        TF_Preview preview(this);
        preview.Execute(dados_.documento.ppReport1);
    }
    informaEnvio();
}

// As the notification composer, the send says what it did.
void TF_CotacaoCompraEnviarOrdemCompra::informaEnvio()
{
    const purchasing::OrderSendingData::Envio &envio = dados_.envio();
    ui::showMessage(siLang_F_CotacaoCompraEnviarOrdemCompra->message(kEnviadas)
                        .arg(envio.emails)
                        .arg(envio.impressas),
                    ui::MessageKind::Information);
}
