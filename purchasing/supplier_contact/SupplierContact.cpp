/*
 * Shows one supplier in a small data-bound form where the buyer changes its contact fields.
 * AlteraFornecedor is the way in: it builds the dialog, loads the supplier and hands the query to
 * the inherited AlteraRegistro. The constructor binds the controls to dados.Q_Fornecedor before
 * that query is opened; FormShow then locks the names, and FormClose discards what is still
 * unsaved.
 */
#include "SupplierContact.h"

#include "framework/TDBControls.h"
#include "framework/TDBEdit.h"
#include "framework/ToolBarFrame.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <memory>

using namespace tavolin;

TF_CotacaoCompraDetalheFornecedor::TF_CotacaoCompraDetalheFornecedor(QWidget *parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFornecedor"));
    setWindowTitle(QStringLiteral("Detalhes Participante"));
    // This dialog only changes existing suppliers, so the New command is shut off both on the
    // toolbar and in Novo1.
    Panel_ToolBar->setButtonVisible(B_Novo, false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);

    auto *grade = new QGridLayout(body());
    grade->setContentsMargins(8, 8, 8, 8);
    // A field's caption in column coluna, its edit beside it over largura columns.
    const auto campo = [this, grade](const QString &rotulo, const char *nome, const QString &field, int linha,
                                     int coluna, int largura) {
        // The edit starts one column after its caption: column 0 with width 3 fills columns 0 to
        // 3, while phone and fax, at columns 0 and 2 with width 1, share a row.
        auto *e = new TDBEdit(body());
        e->setObjectName(QLatin1String(nome));
        e->setDataField(dados.Q_Fornecedor, field);
        grade->addWidget(new QLabel(rotulo, body()), linha, coluna);
        grade->addWidget(e, linha, coluna + 1, 1, largura);
        return e;
    };
    const auto texto = [this, grade](const QString &rotulo, const char *nome, const QString &field, int coluna) {
        auto *l = new TDBText(body());
        l->setObjectName(QLatin1String(nome));
        l->setFrameShape(QFrame::StyledPanel);
        l->setDataField(dados.Q_Fornecedor, field);
        grade->addWidget(new QLabel(rotulo, body()), 0, coluna);
        grade->addWidget(l, 0, coluna + 1);
        return l;
    };
    DBTextCodigo = texto(QStringLiteral("Código"), "DBTextCodigo", QStringLiteral("CODIGO_FORNECEDOR"), 0);
    DBTextCGC = texto(QStringLiteral("CNPJ"), "DBTextCGC", QStringLiteral("CGC"), 2);
    DBEdit1 = campo(QStringLiteral("Razão Social"), "DBEdit1", QStringLiteral("RAZAO_SOCIAL"), 1, 0, 3);
    DBEdit2 = campo(QStringLiteral("Nome Fantasia"), "DBEdit2", QStringLiteral("NOME_FANTASIA"), 2, 0, 3);
    DBEdit3 = campo(QStringLiteral("Telefone"), "DBEdit3", QStringLiteral("FONE"), 3, 0, 1);
    DBEdit6 = campo(QStringLiteral("Fax"), "DBEdit6", QStringLiteral("FAX"), 3, 2, 1);
    DBEdit4 = campo(QStringLiteral("E-Mail"), "DBEdit4", QStringLiteral("E_MAIL"), 4, 0, 3);
    DBEdit5 = campo(QStringLiteral("Vendedor"), "DBEdit5", QStringLiteral("NOME_VENDEDOR"), 5, 0, 3);
    for (TDBEdit *e : {DBEdit3, DBEdit6})
        e->setMaxLength(15);
    for (TDBEdit *e : {DBEdit1, DBEdit2, DBEdit5})
        e->setCharCase(TDBEdit::CharCase::Upper);
    DBEdit4->setCharCase(TDBEdit::CharCase::Lower);
    FirstTabField = DBEdit1;
    resize(560, 220);
}

void TF_CotacaoCompraDetalheFornecedor::AlteraFornecedor(QWidget *owner, const db::Value &codigoFornecedor)
{
    // The unique_ptr deletes the dialog before its owner could, and Qt then takes it off the
    // owner's child list, so it is not deleted twice. abre comes first because AlteraRegistro is
    // given the query it loads.
    auto dialogo = std::make_unique<TF_CotacaoCompraDetalheFornecedor>(owner);
    dialogo->dados.abre(codigoFornecedor);
    dialogo->AlteraRegistro(dialogo->dados.Q_Fornecedor);
}

// Only phone, fax, e-mail and salesperson are typed here.
void TF_CotacaoCompraDetalheFornecedor::FormShow()
{
    TF_DetailGrid2::FormShow();
    const QColor menu = QApplication::palette().color(QPalette::Button);
    for (TDBEdit *e : {DBEdit1, DBEdit2}) {
        e->setEnabled(false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, menu);
        e->setPalette(p);
    }
    // With both names disabled, the phone is the first field that can be typed in; a disabled
    // widget would not take the focus.
    if (DBEdit3->isEnabled())
        DBEdit3->setFocus();
}

// Leaving drops what was typed, without a question.
bool TF_CotacaoCompraDetalheFornecedor::FormClose()
{
    db::Query &q = dados.Q_Fornecedor;
    if (q.isOpen()) {
        // An edit still open is cancelled first, then changes already posted to the cache are
        // dropped. A query that is not open has nothing to undo.
        if (q.state() != db::Query::State::Browse)
            q.cancel();
        q.cancelUpdates();
    }
    return true;
}
