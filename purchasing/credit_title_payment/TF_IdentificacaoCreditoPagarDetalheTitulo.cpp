/*
 * Lays out the payment form over the payments query and keeps its current row consistent while the
 * user types. Leaving an amount recomputes the net value and fills or empties the accounts;
 * leaving an account looks up its description. One index from 0 to 3 stands for the same surcharge
 * or discount in the widget arrays and in TitlePaymentData::pares(), which supplies the field
 * names. Both queries are held by reference, so they must outlive the form. The mode has to be set
 * before the form is shown or the row saved, since FormShow and the commit hook branch on it.
 */
#include "TF_IdentificacaoCreditoPagarDetalheTitulo.h"

#include "framework/TDBEdit.h"
#include "framework/TF_PesquisaGlobal.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;

namespace {

// Writable fields are white, locked ones grey.
void pinta(QWidget *w, bool editavel)
{
    // Works on a copy of the widget's palette, so only the Base role changes and the other colours
    // stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : QColor(Qt::lightGray));
    w->setPalette(p);
}

// Changes the read-only flag and the colour together so they cannot disagree. Enabling is a
// separate switch, which FormShow handles.
void libera(TDBEdit *e, bool editavel)
{
    e->setReadOnly(!editavel);
    pinta(e, editavel);
}

// The edit is created without a parent and gets one when its layout is installed on a widget, so
// the caller must add it to a layout. Read-only fields also refuse focus, which keeps them out of
// the tab order.
TDBEdit *campo(db::Query &q, const QString &nome, const char *dataField, bool somenteLeitura)
{
    auto *e = new TDBEdit;
    e->setObjectName(nome);
    e->setDataField(q, QLatin1String(dataField));
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

} // namespace

TF_IdentificacaoCreditoPagarDetalheTitulo::TF_IdentificacaoCreditoPagarDetalheTitulo(db::Query &pagamentos,
                                                                                     db::Query &creditos,
                                                                                     QWidget *parent)
    : TF_DetailGrid2(parent), pagamentos_(pagamentos), creditos_(creditos)
{
    setObjectName("F_IdentificacaoCreditoPagarDetalheTitulo");
    setWindowTitle("Detalhes Pagamento");
    (new QVBoxLayout(body()))->addWidget(criaCampos());
    FirstTabField = DBEdit1;
    // Set here as well as in FormShow, because a payment settled without showing the form never
    // passes through FormShow.
    OnCommit = [this](bool exclusao) { aoGravar(exclusao); };
    ligaEventos();
}

QWidget *TF_IdentificacaoCreditoPagarDetalheTitulo::criaCampos()
{
    auto *painel = new QWidget;
    auto *g = new QGridLayout(painel);
    int linha = 0;
    // Adds one row: the label in column 0, then each field followed by its text, where an empty
    // text adds no label. For "Título" that puts CODIGO_ESPECIE in column 1, "-" in column 2 and
    // NUMERO_TITULO in column 3.
    auto mostra = [&](const QString &rotulo, std::initializer_list<std::pair<const char *, const char *>> campos) {
        g->addWidget(new QLabel(rotulo), linha, 0);
        int coluna = 1;
        for (const auto &[dataField, depois] : campos) {
            g->addWidget(campo(pagamentos_, QStringLiteral("lb_") + QLatin1String(dataField), dataField, true), linha,
                         coluna++);
            if (*depois)
                g->addWidget(new QLabel(QString::fromUtf8(depois)), linha, coluna++);
        }
        ++linha;
    };
    mostra("Título", {{"CODIGO_ESPECIE", "-"}, {"NUMERO_TITULO", ""}});
    mostra("Vencimento", {{"DATA_VENCIMENTO", ""}});
    mostra("Valor", {{"VALOR", ""}});
    mostra("Valor em Aberto", {{"VALOR_ABERTO", "em"}, {"DATA_BASE", ""}});
    mostra("", {{"VALOR_ABERTO_DIA", "em"}, {"DATA_DIA", ""}});
    g->addWidget(new QLabel("Bruto"), linha, 0);
    DBEdit1 = campo(pagamentos_, QStringLiteral("DBEdit1"), "VALOR_BRUTO", false);
    g->addWidget(DBEdit1, linha++, 1);
    const char *const rotulos[] = {"Acréscimo 1", "Acréscimo 2", "Desconto 1", "Desconto 2"};
    // The labels, button names and widget names must follow the order of pares(). With i = 2 the
    // row is "Desconto 1", made of DBEdit9, DBEdit13 and b_cd1, bound to the fields of pares()[2].
    for (int i = 0; i < 4; ++i) {
        const purchasing::TitlePaymentData::Par &par = purchasing::TitlePaymentData::pares()[size_t(i)];
        valores[size_t(i)] = campo(pagamentos_, QStringLiteral("DBEdit%1").arg(7 + i), par.valor, false);
        contas[size_t(i)] = campo(pagamentos_, QStringLiteral("DBEdit%1").arg(11 + i), par.conta, false);
        descricoes[size_t(i)] = campo(pagamentos_, QStringLiteral("lb_%1").arg(par.descricao), par.descricao, true);
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("b_%1").arg(QStringList{"ca1", "ca2", "cd1", "cd2"}[i]));
        b->setText("...");
        botoesConta[size_t(i)] = b;
        g->addWidget(new QLabel(QString::fromUtf8(rotulos[i])), linha, 0);
        g->addWidget(valores[size_t(i)], linha, 1);
        g->addWidget(contas[size_t(i)], linha, 2);
        g->addWidget(b, linha, 3);
        g->addWidget(descricoes[size_t(i)], linha++, 4);
    }
    g->addWidget(new QLabel("Líquido"), linha, 0);
    edLiquido = campo(pagamentos_, QStringLiteral("lb_VALOR_LIQUIDO"), "VALOR_LIQUIDO", true);
    g->addWidget(edLiquido, linha, 1);
    return painel;
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::ligaEventos()
{
    // Must come before anything asks dados_ for the company, which it reads from the credits
    // query.
    dados_.ligaPagamentos(pagamentos_, creditos_);
    DBEdit1->OnExit = [this](QObject *) { Atualiza_Valor(); };
    for (int i = 0; i < 4; ++i) {
        valores[size_t(i)]->OnExit = [this](QObject *) { Atualiza_Valor(); };
        // The index is captured by value, since the loop variable is gone by the time the handler
        // runs.
        contas[size_t(i)]->OnExit = [this, i](QObject *) { SaiConta(i); };
        contas[size_t(i)]->installEventFilter(this);
        ui::onSignal(botoesConta[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { PesquisaConta(i); });
    }
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::liberaValores(bool liberar)
{
    libera(DBEdit1, liberar);
    for (TDBEdit *e : valores)
        libera(e, liberar);
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::FormShow()
{
    OnCommit = [this](bool exclusao) { aoGravar(exclusao); };
    TF_DetailGrid2::FormShow();
    // Done after the base FormShow, so nothing it does to these buttons can undo it.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    const bool novo = modo_ == Modo::Novo;
    DBEdit1->setEnabled(novo);
    pinta(DBEdit1, novo);
    // Reloaded at each show because the current credit, and with it the company, may have changed.
    // The permission tests below read this row.
    dados_.abreParametros(dados_.empresa());
    for (size_t i = 0; i < 4; ++i) {
        const purchasing::TitlePaymentData::Par &par = purchasing::TitlePaymentData::pares()[i];
        // A missing permission locks the field in every mode, but a granted one unlocks it only
        // for a new payment. The widgets live on between shows, so a lock from an earlier company
        // has to be lifted explicitly.
        if (!dados_.permiteConta(par)) {
            contas[i]->setEnabled(false);
            botoesConta[i]->setEnabled(false);
            pinta(contas[i], false);
        } else if (novo) {
            contas[i]->setEnabled(true);
            botoesConta[i]->setEnabled(true);
            pinta(contas[i], true);
        }
        if (!dados_.permiteValor(par)) {
            valores[i]->setEnabled(false);
            pinta(valores[i], false);
        } else if (novo) {
            valores[i]->setEnabled(true);
            // Also lifts a read-only flag left by an earlier liberaValores(false).
            libera(valores[i], true);
        }
    }
}

// The net value from its parts; an amount brings its default account, and
// an amount of 0 takes its account away.
void TF_IdentificacaoCreditoPagarDetalheTitulo::Atualiza_Valor()
{
    // FormClose calls this even when no row is being edited; there is then nothing to recompute.
    if (pagamentos_.state() == db::Query::State::Browse)
        return;
    purchasing::TitlePaymentData::calculaLiquido(pagamentos_);
    for (size_t i = 0; i < 4; ++i) {
        const purchasing::TitlePaymentData::Par &par = purchasing::TitlePaymentData::pares()[i];
        db::Field &conta = pagamentos_.fieldByName(QLatin1String(par.conta));
        if (purchasing::TitlePaymentData::centavosDe(pagamentos_, par.valor) == 0) {
            conta.clear();
            pagamentos_.fieldByName(QLatin1String(par.descricao)).clear();
        } else if (conta.isNull() || conta.asString().isEmpty()) {
            // Reached only for an amount with a blank account, so an account the user typed is
            // kept. Without a default the number becomes 0, which is no longer blank and is later
            // stored as no account. SaiConta is called directly to bring the description along.
            conta.setValue(dados_.contaPadrao(par));
            SaiConta(int(i));
        }
    }
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::SaiConta(int par)
{
    if (pagamentos_.state() == db::Query::State::Browse)
        return;
    const purchasing::TitlePaymentData::Par &p = purchasing::TitlePaymentData::pares()[size_t(par)];
    const db::Value numero = pagamentos_.fieldByName(QLatin1String(p.conta)).value();
    // An unknown number is not refused here: its description just becomes null, and the refusal
    // waits for validaContas when the row is posted.
    const QString descricao = purchasing::TitlePaymentData::descricaoConta(numero, dados_.empresa());
    pagamentos_.fieldByName(QLatin1String(p.descricao))
        .setValue(descricao.isEmpty() ? db::Value() : db::Value(descricao));
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::PesquisaConta(int par)
{
    contas[size_t(par)]->setFocus();
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.sql().setText(purchasing::TitlePaymentData::sqlPesquisaContas());
    pesquisa.Query.paramByName(QStringLiteral("empresa")).setValue(db::DataType::Integer, dados_.empresa());
    // The second column of the search is the account number, which is what the conta field holds,
    // not the account's internal code.
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const db::Value numero = pesquisa.Open();
    // Nothing chosen: return before edit(), so the row is left untouched.
    if (numero.isNull())
        return;
    // Needed before the write, and also because SaiConta does nothing in Browse state.
    pagamentos_.edit();
    pagamentos_.fieldByName(QLatin1String(purchasing::TitlePaymentData::pares()[size_t(par)].conta)).setValue(numero);
    SaiConta(par);
}

bool TF_IdentificacaoCreditoPagarDetalheTitulo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3)
        for (size_t i = 0; i < 4; ++i)
            if (watched == contas[i]) {
                // With the button disabled F3 is still consumed but opens no search, so the key
                // cannot get round a locked account.
                if (botoesConta[i]->isEnabled())
                    botoesConta[i]->click();
                return true;
            }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Inside the save or delete transaction: the payment tied to its credit,
// then the credit editor does its part.
void TF_IdentificacaoCreditoPagarDetalheTitulo::aoGravar(bool exclusao)
{
    // Novo and Direto both count as new payments here. The link is written first, so the credit
    // editor's hook already finds it in place.
    dados_.IdentificaCreditoTitulo(exclusao, modo_ == Modo::Alteracao);
    // The hook is optional, and calling an empty std::function would throw.
    if (aposGravar)
        aposGravar(exclusao);
}

bool TF_IdentificacaoCreditoPagarDetalheTitulo::FormClose()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    // Still needed after the focus is cleared: leaving an account field runs only SaiConta, and
    // there may have been no focused field at all.
    Atualiza_Valor();
    return TF_DetailGrid2::FormClose();
}
