// Supplier credits on the demo data: the list by situation, supplier,
// period and permitted company; the report's sums per currency; a credit
// used to pay titles at once and through the payment dialog, each payment
// written with its link and the credit's identification in one
// transaction; the look-up refusals; the accounts; the closing check; the
// read-only ways in (a participant's credits, a user without the change
// right).
#include "../framework2/modal.h"
#include "framework/ReportViewer.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "form_controls.h"
#include "platform/db/query.h"
#include "purchasing/credit_identification/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "purchasing/credit_title_payment/TF_IdentificacaoCreditoPagarDetalheTitulo.h"
#include "purchasing/participant_credits/TF_CotacaoCompraDetalheCredito.h"
#include "purchasing/supplier_credits/TF_IdentificacaoCreditoPagar.h"
#include "screen_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

// Drives the supplier-credit screens as a user would, setting their controls and clicking their
// buttons, then checks the outcome in the screen's datasets and in the tables. Steps for a modal
// dialog are queued before the click that opens it, because that click returns only once the
// dialog has closed. Table checks go through the separate admin session, which sees only what the
// screen's session has committed. Messages are collected by the scripted prompts and unexpected
// errors in erros. PrintTo sits in Qt's own namespace so that googletest finds it by argument
// lookup and prints text instead of a list of characters.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << s.toStdString();
}
QT_END_NAMESPACE

using namespace tavolin;
using tavolin::test::control;

namespace {

// Like noModal, for a dialog whose construction lets events through before
// it runs: waits for a modal dialog other than the one already active.
void quandoModal(std::function<void(QDialog *)> passos)
{
    // Taken when the steps are queued, not when the timer fires, so a call made from inside one
    // dialog ignores that dialog and waits for the next one.
    QWidget *anterior = QApplication::activeModalWidget();
    auto *relogio = new QTimer;
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, [relogio, anterior, passos] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo || dialogo == anterior || !dialogo->isVisible())
            return;
        // Stopped before the steps run, since they may open a further dialog whose event loop
        // would fire this timer again. The deferred deletion waits for control to return to the
        // present loop, so the lambda and its captured steps outlive such nested loops.
        relogio->stop();
        relogio->deleteLater();
        passos(dialogo);
        // Steps that leave the dialog open would otherwise keep its modal loop, and the test,
        // waiting for ever.
        if (dialogo->isVisible())
            dialogo->done(QDialog::Rejected);
    });
    relogio->start();
}

// The base class is built first, so the database session and the library are ready when the list
// form is created. Destruction runs the other way: the form goes before the base closes the
// datasets and detaches the connection.
class SupplierCredits : public test::ScreenTest {
protected:
    std::unique_ptr<TF_IdentificacaoCreditoPagar> lista = std::make_unique<TF_IdentificacaoCreditoPagar>();

    // Both accessors go through the fixture's own list, and the tests call them only from steps
    // running inside the open dialogs.
    TF_IdentificacaoCreditoPagarDetalhe &editor() { return *lista->editor(); }
    TF_IdentificacaoCreditoPagarDetalheTitulo &dialogo() { return *editor().titulo(); }

    // Shows the list and runs the search from 60 days ago, by default with both situations ticked.
    // The end date is left as the form sets it, which the report test expects to be today.
    void abre(bool pendentes = true, bool identificados = true)
    {
        lista->show();
        control<QDateEdit>(*lista, "AdrockDateTimeEdit1")->setDate(QDate::currentDate().addDays(-60));
        control<QCheckBox>(*lista, "CheckBox1")->setChecked(pendentes);
        control<QCheckBox>(*lista, "CheckBox2")->setChecked(identificados);
        control<QToolButton>(*lista, "b_executa")->click();
    }
    // Credit ids of the list, in its order.
    QString creditos()
    {
        QStringList ids;
        // This is the form's live dataset, not a copy. The walk moves its current row and ends by
        // going back to the first, so a field read after creditos() belongs to the first credit
        // listed. An empty list gives an empty string.
        db::Query &q = lista->Q_Credito();
        for (q.first(); !q.eof(); q.next())
            ids << q.fieldByName("ID_CREDITO_PAGAR").asString();
        q.first();
        return ids.join(',');
    }
    std::string titulo(const std::string &numero)
    {
        // Gives the title's sequence number as text, ready to be typed as search criterion 0 or
        // joined to another query.
        return sql("select sequencial_titulo_pagar from norva_fin.titulo_pagar where numero_titulo = '" + numero + "'");
    }
    // The credit's identification as "date user", and its payments' net values.
    std::string identificacao(int credito)
    {
        // The cast to text makes the date test read "true" or "false", where a bare boolean comes
        // back as "t" or "f". A null date or user makes the whole concatenation null, which
        // coalesce turns into 'pendente'.
        return sql("select coalesce((data_identificacao::date = current_date)::text || ' ' || usuario_identificacao, "
                   "'pendente') from norva_fin.credito_pagar where id_credito_pagar = " +
                   std::to_string(credito));
    }
    std::string pagamentos(int credito)
    {
        // The values are joined in order of payment id, so two payments would read like "100.00
        // 50.00". Over no rows string_agg yields null, shown here as "-".
        return sql("select coalesce(string_agg(p.valor_liquido::text, ' ' order by p.id_pagamento_fatura), '-') "
                   "from norva_fin.credito_pagar_identificado ci join norva_fin.pagamento_fatura p "
                   "using (id_pagamento_fatura) where ci.id_credito_pagar = " +
                   std::to_string(credito));
    }
    std::string pagamentosSemVinculo()
    {
        // Counts payments of type 2 that no credit is linked to. Zero after a test means no
        // payment was left behind without its link.
        return sql("select count(*) from norva_fin.pagamento_fatura p where p.codigo_tipo_baixa = 2 and not exists "
                   "(select 1 from norva_fin.credito_pagar_identificado ci "
                   "where ci.id_pagamento_fatura = p.id_pagamento_fatura)");
    }
    // Opens the editor on the credit and runs the steps in it.
    void noEditor(int credito, std::function<void(QDialog *)> passos)
    {
        // A list already shown by the test keeps the filters the test gave it.
        if (!lista->isVisible())
            abre();
        // The editor opens on the list's current row, so the credit has to be located first. If it
        // is not listed, the failed assertion leaves this helper before any steps are queued, but
        // the calling test goes on.
        ASSERT_TRUE(lista->Q_Credito().locate("ID_CREDITO_PAGAR", {db::Value(credito)}));
        noModal(std::move(passos));
        lista->B_Altera->click();
    }
    void pesquisa(int criterio, const QString &texto)
    {
        // Criterion 0 searches by the title's sequence number, 1 by its printed number and 2 by
        // its bank number. The text goes in last, as it is what enables the settle button.
        control<QComboBox>(editor(), "ComboBox1")->setCurrentIndex(criterio);
        control<QLineEdit>(editor(), "edPesquisa")->setText(texto);
    }
};

} // namespace

TEST_F(SupplierCredits, ListedBySituationSupplierPeriodAndPermittedCompany)
{
    abre(true, false);
    EXPECT_EQ(lista->windowTitle(), "Identificação Crédito Fornecedor");
    EXPECT_EQ(creditos(), "3,1,4") << "by supplier name: GLOBAL, SERRA VERDE, PAPELARIA";
    control<QCheckBox>(*lista, "CheckBox1")->setChecked(false);
    // The handler is called after the box has changed, as it would be after a real click, and
    // works from the new state. With both boxes now clear it ticks the other one and runs the list
    // again, which is why credit 2 appears without the search button.
    lista->CheckBoxClick(control<QCheckBox>(*lista, "CheckBox1"));
    EXPECT_TRUE(control<QCheckBox>(*lista, "CheckBox2")->isChecked()) << "one situation always stays ticked";
    EXPECT_EQ(creditos(), "2");
    control<QCheckBox>(*lista, "CheckBox1")->setChecked(true);
    lista->CheckBoxClick(control<QCheckBox>(*lista, "CheckBox1"));
    // Credit 2 belongs to LIMPA BEM, which sorts between GLOBAL and MADEIREIRA SERRA VERDE.
    // creditos() leaves the cursor on credit 3, so the 420.00 checked next is that credit's.
    EXPECT_EQ(creditos(), "3,2,1,4");
    EXPECT_EQ(lista->Q_Credito().fieldByName("VALOR_PENDENTE").asString(), "420.00") << "no payment yet";

    control<TNumEdit>(*lista, "EdFornecedor")->setValue(11);
    // Setting the value in code moves no focus, so the exit handler that looks up the supplier's
    // name is called by hand.
    lista->EdFornecedorExit();
    EXPECT_EQ(control<QLabel>(*lista, "lbRazaoFornecedor")->text(), "LIMPA BEM DISTRIBUIDORA LTDA");
    control<QToolButton>(*lista, "b_executa")->click();
    EXPECT_EQ(creditos(), "2");
    EXPECT_EQ(lista->Q_Credito().fieldByName("VALOR_PENDENTE").asString(), "120.00") << "500 less 380 paid";
    EXPECT_EQ(lista->Q_Credito().fieldByName("DATA_USUARIO_IDENTIFICACAO").asString(),
              QDate::currentDate().addDays(-8).toString("dd/MM/yyyy") + " - COMPRADOR");
    // Zero stands for no supplier filter. Clearing it here also ensures that the empty list below
    // comes from the period alone.
    control<TNumEdit>(*lista, "EdFornecedor")->setValue(0);
    lista->EdFornecedorExit();
    EXPECT_EQ(control<QLabel>(*lista, "lbRazaoFornecedor")->text(), "< Todos >");

    control<QDateEdit>(*lista, "AdrockDateTimeEdit1")->setDate(QDate::currentDate());
    control<QDateEdit>(*lista, "AdrockDateTimeEdit2")->setDate(QDate::currentDate().addDays(-1));
    control<QToolButton>(*lista, "b_executa")->click();
    EXPECT_EQ(creditos(), "") << "a period that starts after it ends";

    // Taken away while the form is open: the next search must already leave out credit 4, so the
    // permission cannot be something remembered from when the form was created.
    sqlExec("delete from norva.usuario_empresa where username = 'COMPRADOR' and codigo_empresa = 2");
    control<QDateEdit>(*lista, "AdrockDateTimeEdit1")->setDate(QDate::currentDate().addDays(-60));
    control<QDateEdit>(*lista, "AdrockDateTimeEdit2")->setDate(QDate::currentDate());
    control<QToolButton>(*lista, "b_executa")->click();
    EXPECT_EQ(creditos(), "3,2,1") << "company 2's credit is not the user's";
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(SupplierCredits, ReportSumsPerSupplierCurrencyAndPerCurrencySymbol)
{
    // A second index with the real's symbol: the summary adds it to R$.
    sqlExec("insert into norva_fin.indice values (9, 'REAL TESTE', 'R$'); "
            "insert into norva_mat.nota_saida values (9, 7009, 1, 9, current_date - 2); "
            "insert into norva_mat.nota_devolucao values (9, 9, 7009); "
            "insert into norva_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, codigo_tipo_baixa, "
            "id_nota_devolucao, data, valor) values (9, 13, 2, 9, current_date - 1, 99.99)");
    abre();
    std::vector<QStringList> paginas;
    // The page texts are copied out while the preview is still open and are compared after it has
    // closed.
    noModal([&](QDialog *d) {
        for (const auto &p : static_cast<TF_Preview *>(d)->ppViewer1->pages())
            paginas.push_back(p.texts());
    });
    lista->B_Print->click();
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList &t = paginas[0];
    EXPECT_TRUE(t.contains("Identificação Crédito Fornecedor"));
    EXPECT_TRUE(t.contains("Período: " + QDate::currentDate().addDays(-60).toString("dd/MM/yyyy") + " a " +
                           QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_TRUE(t.contains("Situação: Pendente, Identificado"));
    const QString serraVerde = "MADEIREIRA SERRA VERDE S/A";
    // Supplier 13 has two currency groups: 1.250,00 (index 1) and 99,99 (index 9).
    const qsizetype grupo = t.indexOf(serraVerde);
    ASSERT_GE(grupo, 0);
    EXPECT_TRUE(t.mid(grupo).contains("1.250,00"));
    EXPECT_TRUE(t.mid(grupo).contains("99,99"));
    // The last "Total" is used because the supplier groups come before the summary. The six texts
    // after it are two rows of symbol, credit total and pending total.
    const qsizetype total = t.lastIndexOf("Total");
    ASSERT_GE(total, 0);
    // In R$ the credits are 1.250,00, 500,00, 99,99 and 310,00 for credit 4, together 2.159,99.
    // Taking off the 380,00 already paid on credit 2 leaves 1.779,99. Credit 3 is the only one in
    // US$ and has no payment, so both its figures are 420,00.
    EXPECT_EQ(t.mid(total + 1, 6), (QStringList{"R$", "2.159,99", "1.779,99", "US$", "420,00", "420,00"}))
        << t.mid(total).join(" | ").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(SupplierCredits, SettledAtOnceTheCreditIsIdentifiedAndDeletingThePaymentClearsIt)
{
    const std::string t = titulo("88135/1");
    noEditor(1, [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Detalhes Crédito Fornecedor");
        EXPECT_FALSE(control<QToolButton>(editor(), "b_baixar")->isEnabled());
        pesquisa(0, QString::fromStdString(t));
        EXPECT_TRUE(control<QToolButton>(editor(), "b_baixar")->isEnabled());
        control<QToolButton>(editor(), "b_baixar")->click();
        // Read by the other session, so the payment is already committed when the click returns.
        // It uses up the whole 1.250,00 of the credit, which is what marks the credit as
        // identified.
        EXPECT_EQ(pagamentos(1), "1250.00");
        EXPECT_EQ(identificacao(1), "true COMPRADOR");
        EXPECT_EQ(lista->Q_Credito().fieldByName("VALOR_PENDENTE").asString(), "0.00");
        EXPECT_EQ(control<QLabel>(editor(), "lbTotal")->text(), "1.250,00");
        EXPECT_TRUE(control<QLineEdit>(editor(), "edPesquisa")->text().isEmpty());
        EXPECT_EQ(sql("select data_baixa is not null from norva_fin.titulo_pagar where sequencial_titulo_pagar = " + t),
                  "t");

        // The answer must be in place before the click, because the deletion asks for confirmation
        // while the click is still running.
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(editor(), "b_exclui")->click();
        EXPECT_EQ(pagamentos(1), "-");
        EXPECT_EQ(identificacao(1), "pendente");
        EXPECT_EQ(lista->Q_Credito().fieldByName("VALOR_PENDENTE").asString(), "1250.00");
        EXPECT_EQ(sql("select count(*) from norva_fin.credito_pagar_identificado where id_credito_pagar = 1"), "0");

        // Settling the same title a second time also shows that the deletion really reopened it.
        pesquisa(2, "34191099000881350001");
        control<QToolButton>(editor(), "b_baixar")->click();
        EXPECT_EQ(pagamentos(1), "1250.00") << "found by its bank number";
        EXPECT_EQ(identificacao(1), "true COMPRADOR");
        editor().B_Sair->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(pagamentosSemVinculo(), "0");
    EXPECT_EQ(lista->Q_Credito().fieldByName("DATA_IDENTIFICACAO").asDate(), QDate::currentDate())
        << "the list's row read again";
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Another buyer changed the payment meanwhile: deleting it here is refused
// with the stale-row error, and the payment, its link and the other buyer's
// change stay.
TEST_F(SupplierCredits, APaymentAnotherBuyerChangedIsNotDeleted)
{
    const std::string t = titulo("88135/1");
    // The account is null until the other buyer's change, and would then read "-". The value
    // itself does not matter, only that it is still there after the refused deletion.
    const std::string contas = "select coalesce(conta_desconto1::text, '-') from norva_fin.pagamento_fatura p join "
                               "norva_fin.credito_pagar_identificado ci using (id_pagamento_fatura) "
                               "where ci.id_credito_pagar = 1";
    noEditor(1, [&](QDialog *d) {
        pesquisa(0, QString::fromStdString(t));
        control<QToolButton>(editor(), "b_baixar")->click();
        ASSERT_EQ(pagamentos(1), "1250.00");
        const std::string conta = sql("select min(codigo_conta_contabil) from norva_fis.conta_contabil");
        // Written through the admin session after the editor has loaded the payment, so the editor
        // now holds an outdated row.
        sqlExec("update norva_fin.pagamento_fatura p set conta_desconto1 = " + conta +
                " from norva_fin.credito_pagar_identificado ci where ci.id_pagamento_fatura = p.id_pagamento_fatura "
                "and ci.id_credito_pagar = 1");
        // The question is answered with Yes so that only the stale row can stop the deletion.
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(editor(), "b_exclui")->click();
        EXPECT_EQ(pagamentos(1), "1250.00");
        EXPECT_EQ(sql(contas), conta);
        EXPECT_EQ(identificacao(1), "true COMPRADOR");
        EXPECT_EQ(control<QLabel>(editor(), "lbTotal")->text(), "1.250,00");
        d->done(QDialog::Rejected);
    });
    // The error is raised inside a button's handler and reaches the fixture's exception handler,
    // not the test. The assertion is fatal because the next line reads the first element.
    ASSERT_EQ(erros.size(), 1) << erros.join('|').toStdString();
    EXPECT_TRUE(erros[0].contains("changed or deleted by another user")) << erros[0].toStdString();
}

TEST_F(SupplierCredits, TitlesTheCreditCannotPayAreRefusedAndNothingIsWritten)
{
    noEditor(1, [&](QDialog *) {
        const struct {
            int criterio;
            QString texto, mensagem;
        } casos[] = {
            {1, "1207", "Título pagar inexistente nesta empresa!"},
            {1, "INV-7781", "Título pagar de moeda diferente do crédito !"},
            {1, "5547", "Este título não pertence ao fornecedor do crédito !"},
            {0, "abc", "\"abc\" não é um número válido."},
            {0, "999999", "Título pagar inexistente nesta empresa!"},
            {1, "88120/2",
             "O valor líquido do título ultrapassa o valor pendente do crédito! "
             "Use \"Baixar(Detalhes)\" para informar o valor a baixar."},
        };
        for (const auto &c : casos) {
            // Earlier messages are dropped so that each case is compared with its own message
            // alone. All the cases share one editor session, so a refusal must also leave the
            // editor usable for the next title.
            prompts->clear();
            pesquisa(c.criterio, c.texto);
            control<QToolButton>(editor(), "b_baixar")->click();
            EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.texto.toStdString();
            EXPECT_EQ(editor().dados().pagamentos().recordCount(), 0) << c.texto.toStdString();
        }
        // This local name hides the pesquisa() helper for the rest of the steps. A refusal may
        // clear the search text or leave it, so what remains is either nothing or the last case's
        // number.
        const QString pesquisa = control<QLineEdit>(editor(), "edPesquisa")->text();
        EXPECT_TRUE(pesquisa.isEmpty() || pesquisa == "88120/2");
    });
    EXPECT_EQ(pagamentos(1), "-");
    EXPECT_EQ(identificacao(1), "pendente");
    // The one payment counted is the demo data's own, so none of the refused titles added another.
    EXPECT_EQ(sql("select count(*) from norva_fin.pagamento_fatura where codigo_tipo_baixa = 2"), "1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(SupplierCredits, ThroughThePaymentDialogWithAccountsChecked)
{
    const std::string t = titulo("INV-7781");
    noEditor(3, [&](QDialog *) {
        pesquisa(0, QString::fromStdString(t));
        // Queued inside the editor's steps, and run only when the details button is clicked
        // further down.
        noModal([&](QDialog *d) {
            db::Query &p = editor().dados().pagamentos();
            EXPECT_EQ(d->windowTitle(), "Detalhes Pagamento");
            EXPECT_EQ(p.fieldByName("VALOR_BRUTO").asString(), "2150.00");
            EXPECT_FALSE(control<TDBEdit>(dialogo(), "DBEdit1")->isReadOnly());
            EXPECT_FALSE(control<TDBEdit>(dialogo(), "DBEdit12")->isEnabled())
                << "surcharge 2's account is not the user's to change";
            // The dialog proposes the title's full 2150.00, far above the 420.00 credit. A gross
            // value of 400.00 plus a surcharge of 20.00 brings the net to exactly the credit's
            // value.
            p.fieldByName("VALOR_BRUTO").setValue(db::Value::numeric("400.00"));
            p.fieldByName("ACRESCIMO1").setValue(db::Value::numeric("20.00"));
            // Values written straight to the fields do not pass through the dialog's edits, so the
            // recalculation is called explicitly.
            dialogo().Atualiza_Valor();
            EXPECT_EQ(p.fieldByName("VALOR_LIQUIDO").asString(), "420.00");
            EXPECT_EQ(p.fieldByName("CONTA_CA1").asString(), "3201") << "the parameter's default account";
            EXPECT_EQ(p.fieldByName("DESCRICAO_CONTA_CA1").asString(), "JUROS PAGOS");
            // Each surcharge and discount alone on 400,00, then all four.
            const struct {
                const char *a1, *a2, *d1, *d2, *liquido;
            } partes[] = {{"0.35", "0", "0", "0", "400.35"},  {"0", "7.10", "0", "0", "407.10"},
                          {"0", "0", "0.35", "0", "399.65"},  {"0", "0", "0", "7.10", "392.90"},
                          {"1.01", "2.02", "0.40", "0.08", "402.55"}};
            // Each round sets all four fields, zeros included, so nothing carries over from the
            // round before. In the last one 400.00 + 1.01 + 2.02 - 0.40 - 0.08 gives 402.55.
            for (const auto &c : partes) {
                for (const auto &[campo, valor] : {std::pair{"ACRESCIMO1", c.a1}, std::pair{"ACRESCIMO2", c.a2},
                                                   std::pair{"DESCONTO1", c.d1}, std::pair{"DESCONTO2", c.d2}})
                    p.fieldByName(campo).setValue(db::Value::numeric(valor));
                dialogo().Atualiza_Valor();
                EXPECT_EQ(p.fieldByName("VALOR_LIQUIDO").asString(), c.liquido);
            }
            // Puts the net back to 420.00, so that the save below settles the credit in full.
            p.fieldByName("ACRESCIMO2").setValue(db::Value::numeric("0"));
            p.fieldByName("DESCONTO1").setValue(db::Value::numeric("0"));
            p.fieldByName("DESCONTO2").setValue(db::Value::numeric("0"));
            p.fieldByName("ACRESCIMO1").setValue(db::Value::numeric("20.00"));
            dialogo().Atualiza_Valor();

            const struct {
                const char *conta;
                QString mensagem;
            } recusas[] = {{"32", "A conta acréscimo 1 não é do último nível !"},
                           {"9999", "A conta acréscimo 1 não existe nesta empresa !"}};
            // A refused account must keep the dialog open with nothing written, which lets the
            // next account be tried on the same payment.
            for (const auto &r : recusas) {
                prompts->clear();
                p.fieldByName("CONTA_CA1").setValue(db::Value(r.conta));
                dialogo().B_Grava->click();
                EXPECT_EQ(mensagens(), QStringList{r.mensagem});
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(pagamentos(3), "-");
            }
            p.fieldByName("CONTA_CA1").setValue(db::Value("3202"));
            dialogo().B_Grava->click();
            EXPECT_FALSE(d->isVisible());
        });
        control<QToolButton>(editor(), "b_baixardetalhe")->click();
        EXPECT_EQ(pagamentos(3), "420.00");
        // The dialog takes the account's visible code, while the payment stores its key: 3202 is
        // kept as 13, and 3201 as 12 after the change below.
        EXPECT_EQ(sql("select conta_acrescimo1 from norva_fin.pagamento_fatura p join "
                      "norva_fin.credito_pagar_identificado ci using (id_pagamento_fatura) where id_credito_pagar = 3"),
                  "13");
        EXPECT_EQ(identificacao(3), "true COMPRADOR");

        // Changing a payment changes its accounts only.
        noModal([&](QDialog *) {
            db::Query &p = editor().dados().pagamentos();
            TDBEdit *bruto = control<TDBEdit>(dialogo(), "DBEdit1");
            EXPECT_TRUE(bruto->isReadOnly() || !bruto->isEnabled());
            EXPECT_TRUE(control<TDBEdit>(dialogo(), "DBEdit7")->isReadOnly());
            // Only the account is altered here. The query after it reads the key and the net value
            // together, showing that the 420.00 stayed as it was.
            p.fieldByName("CONTA_CA1").setValue(db::Value("3201"));
            dialogo().B_Grava->click();
        });
        control<QToolButton>(editor(), "b_modifica")->click();
        EXPECT_EQ(sql("select conta_acrescimo1 || ' ' || valor_liquido from norva_fin.pagamento_fatura p join "
                      "norva_fin.credito_pagar_identificado ci using (id_pagamento_fatura) where id_credito_pagar = 3"),
                  "12 420.00");
    });
    EXPECT_EQ(pagamentosSemVinculo(), "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(SupplierCredits, ClosingWithPaymentsAboveTheCreditIsRefused)
{
    // The screen refuses such a payment, so it is inserted directly: 500 against a credit of
    // 420.00. Payment and link go in with one statement, the link taking the new id from the first
    // insert.
    sqlExec("with p as (insert into norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, "
            "valor_bruto, valor_liquido) select sequencial_titulo_pagar, 2, current_date, 500, 500 "
            "from norva_fin.titulo_pagar where numero_titulo = 'INV-7781' returning id_pagamento_fatura) "
            "insert into norva_fin.credito_pagar_identificado (id_credito_pagar, id_pagamento_fatura) "
            "select 3, id_pagamento_fatura from p");
    noEditor(3, [&](QDialog *d) {
        editor().B_Sair->click();
        EXPECT_EQ(mensagens(), QStringList{"ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !"});
        EXPECT_TRUE(d->isVisible());
        // Deleting the excess payment is the way out: the first attempt to close is refused, and
        // the same button closes the editor once the total fits the credit again.
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(editor(), "b_exclui")->click();
        editor().B_Sair->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(pagamentos(3), "-");
}

TEST_F(SupplierCredits, AParticipantsCreditsOpenReadOnly)
{
    // Kept outside the steps and compared at the end, so the test fails if the inner dialog never
    // opened.
    QString editorTitulo;
    quandoModal([&](QDialog *d) {
        auto &dialogo = *static_cast<TF_CotacaoCompraDetalheCredito *>(d);
        EXPECT_EQ(d->windowTitle(), "Detalhes Créditos");
        EXPECT_EQ(dialogo.dados().Q_Credito.recordCount(), 1);
        EXPECT_EQ(dialogo.dados().Q_Credito.fieldByName("VALOR_PENDENTE").asString(), "1250.00");
        // Called while the credits dialog is active, so it waits for the editor that the details
        // button opens on top of it.
        quandoModal([&](QDialog *e) {
            // This editor belongs to a list made just for the details, so it is reached through
            // the dialog itself. The fixture's editor() would lead to a different form.
            auto &ed = *static_cast<TF_IdentificacaoCreditoPagarDetalhe *>(e);
            editorTitulo = e->windowTitle();
            EXPECT_EQ(ed.MainTable->recordCount(), 1);
            EXPECT_EQ(ed.MainTable->fieldByName("ID_CREDITO_PAGAR").asString(), "1");
            EXPECT_TRUE(control<QLineEdit>(ed, "edPesquisa")->isReadOnly());
            for (const char *botao : {"b_baixar", "b_exclui", "b_titulos"})
                EXPECT_FALSE(control<QToolButton>(ed, botao)->isEnabled()) << botao;
            EXPECT_TRUE(ed.B_Sair->isEnabled());
            EXPECT_FALSE(ed.Grava1->isVisible());
            ed.B_Sair->click();
        });
        control<QToolButton>(dialogo, "b_detalhes")->click();
        EXPECT_EQ(F_IdentificacaoCreditoPagar, nullptr) << "the list made for the details is gone";
    });
    // Returns only when the credits dialog closes. The steps never close it themselves, so the
    // rejection at the end of quandoModal does.
    MostraCreditosFornecedor(nullptr, db::Value(13));
    EXPECT_EQ(editorTitulo, "Detalhes Crédito Fornecedor");
    EXPECT_EQ(F_CotacaoCompraDetalheCredito, nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(SupplierCredits, WithoutTheChangeRightNoPaymentIsSettledOrDeleted)
{
    // Set on the host session, the one the screens work with, and before the list is shown, whose
    // button text already depends on it.
    test::exec(host.get(), "select pkg_norva.set_direitos(0, 1, 0)");
    abre();
    EXPECT_EQ(lista->B_Altera->text(), "&Visualiza");
    noEditor(2, [&](QDialog *) {
        EXPECT_TRUE(control<QLineEdit>(editor(), "edPesquisa")->isReadOnly());
        EXPECT_FALSE(control<QToolButton>(editor(), "b_exclui")->isEnabled());
        EXPECT_FALSE(control<QToolButton>(editor(), "b_modifica")->isEnabled());
        // A read-only edit blocks typing but not setText, so the box does hold a title that
        // exists. The settle button must stay disabled even so, unlike in an editor with the right
        // to change.
        control<QLineEdit>(editor(), "edPesquisa")->setText(QString::fromStdString(titulo("5547")));
        EXPECT_FALSE(control<QToolButton>(editor(), "b_baixar")->isEnabled());
        // Qt ignores click() on a disabled button, so the handler does not run and credit 2 keeps
        // its single payment of 380.00.
        control<QToolButton>(editor(), "b_baixar")->click();
    });
    EXPECT_EQ(pagamentos(2), "380.00");
}

// A typed criterion that would write (it passes the filter's "1 = 0" test,
// which never evaluates it) is refused wherever it goes: the list, the list
// run again, and the printed report's summary; the sequence stays as it was.
TEST_F(SupplierCredits, ACriterionThatWritesIsRefusedInTheListAndTheReportSummary)
{
    abre();
    // Both columns are needed: the first nextval on an unused sequence may leave last_value as it
    // is and change only is_called. PostgreSQL does not roll sequences back, so even a failed
    // query that had advanced it would show here.
    const std::string sequencia = "select last_value || ' ' || is_called from norva.sq_notificacao";
    const std::string antes = sql(sequencia);
    // The order matters. The first path enters the criterion in the filter, and the other two run
    // with it still in place.
    const struct {
        const char *caminho;
        std::function<void()> passo;
    } caminhos[] = {
        {"filtro",
         [&] {
             noModal([](QDialog *d) {
                 auto *f = static_cast<TF_FiltroGlobal *>(d);
                 f->MemoWhere->setPlainText("nextval('norva.sq_notificacao') > 0");
                 f->B_OK->click();
             });
             lista->B_Filtro->click();
         }},
        {"lista", [&] { control<QToolButton>(*lista, "b_executa")->click(); }},
        {"relatório",
         [&] {
             // A preview shown means the summary ran: closed, so the test goes on to fail.
             QTimer fecha;
             QObject::connect(&fecha, &QTimer::timeout, [] {
                 if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                     d->done(QDialog::Rejected);
             });
             fecha.start(5);
             lista->B_Print->click();
         }},
    };
    for (const auto &c : caminhos) {
        // Emptied before each path, so that one path's refusal is not counted for the next.
        erros.clear();
        c.passo();
        EXPECT_EQ(erros.size(), 1) << c.caminho;
        // value(0) gives an empty string when no error was collected, so a path that was not
        // refused fails the check without reading past the end.
        EXPECT_TRUE(erros.value(0).contains("read-only transaction")) << c.caminho << ": " << erros.join('\n').toStdString();
        EXPECT_EQ(sql(sequencia), antes) << c.caminho;
    }
    EXPECT_EQ(lista->GetCriterioFiltro().shown(), "nextval('norva.sq_notificacao') > 0");
}

// A failure in the last step of a settlement, tying the payment to its credit,
// after the payment and the title's write-off were written: nothing of the
// three stays, and the credit is still pending.
TEST_F(SupplierCredits, ALinkRefusedAfterThePaymentLeavesNothing)
{
    // The trigger raises its error before the link row is inserted, when the payment and the
    // write-off have already been sent in the same transaction.
    sqlExec("CREATE FUNCTION public.recusa_vinculo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'vinculo recusado'; END $$");
    sqlExec("CREATE TRIGGER recusa BEFORE INSERT ON norva_fin.credito_pagar_identificado "
            "FOR EACH ROW EXECUTE FUNCTION public.recusa_vinculo()");
    const std::string t = titulo("88135/1");
    // Compared as a total over the whole table, so a leftover payment is noticed whatever its type
    // or link.
    const std::string pagos = sql("select count(*) from norva_fin.pagamento_fatura");
    noEditor(1, [&](QDialog *) {
        pesquisa(0, QString::fromStdString(t));
        control<QToolButton>(editor(), "b_baixar")->click();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.value(0).contains("vinculo recusado")) << erros.join('|').toStdString();
        EXPECT_EQ(sql("select count(*) from norva_fin.pagamento_fatura"), pagos);
        EXPECT_EQ(sql("select data_baixa is null from norva_fin.titulo_pagar where sequencial_titulo_pagar = " + t),
                  "t");
        EXPECT_EQ(identificacao(1), "pendente");
    });
    EXPECT_EQ(pagamentosSemVinculo(), "0");
}
