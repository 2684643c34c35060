// "Condições Pagamento" and its editor on the demo data: the groups, a new
// condition with and without instalments, the percentage rules, the date
// that only some payment forms allow, the delete policy and the supplier
// checks.
#include "../framework2/modal.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "form_controls.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/payment_condition_editor/TF_CondicaoPagamentoCompraDetalhe.h"
#include "purchasing/payment_conditions/TF_CondicaoPagamentoCompra.h"
#include "screen_test.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tavolin;
using tavolin::test::control;

namespace {

// Drives the payment-condition list and its modal editor as a user would and checks the outcome in
// the controls, the prompts and the database. The list opens with the fixture; a test hands
// noModal a callback and then clicks the button that opens the editor, so the steps in the
// callback run while the dialog is up and the click returns once it has closed. Answers to
// questions are queued before the action that asks them. The column numbers here address cells of
// the instalment grid, where moving the current cell is what triggers saving.
enum Coluna { cForma, cDescricao, cPercentual, cData };

class PaymentConditions : public tavolin::test::ScreenTest {
protected:
    std::unique_ptr<TF_CondicaoPagamentoCompra> lista = std::make_unique<TF_CondicaoPagamentoCompra>();

    PaymentConditions() { lista->show(); }

    // Dereferences the list's current editor, so this and the helpers built on it belong inside a
    // noModal callback, while the dialog is open.
    TF_CondicaoPagamentoCompraDetalhe &editor() { return *lista->editor(); }
    db::Query &parcelas() { return editor().dados().parcelas(); }
    TDBGrid *gradeParcelas() { return control<TDBGrid>(editor(), "DBGrid1"); }
    QStringList descricoes()
    {
        QStringList d;
        db::Query &q = lista->MainTable;
        // Walks the list's own dataset and leaves its cursor at the end, so a test that needs a
        // particular condition must locate it after calling this.
        for (q.first(); !q.eof(); q.next())
            d << q.fieldByName("DESCRICAO").asString();
        return d;
    }
    void escolheGrupo(const QString &nome)
    {
        QComboBox *grupos = control<QComboBox>(*lista, "DBLookupComboBox1");
        grupos->setCurrentIndex(grupos->findText(nome));
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by
        // hand to make the list react.
        emit grupos->activated(grupos->currentIndex());
    }
    // Types an instalment as a user does: a new row, its payment form, its
    // share, and "Percentual" left for the next column.
    void digitaParcela(int forma, const QString &percentual)
    {
        control<QToolButton>(editor(), "B_Adiciona")->click();
        parcelas().fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(db::Value(forma));
        // Goes in as display text, so the decimal comma is parsed as it would be when typed.
        parcelas().fieldByName("PERCENTUAL_PAGAMENTO").setDisplayText(percentual);
        QAbstractItemModel *m = gradeParcelas()->model();
        ASSERT_NE(m, nullptr);
        // Taken before the cell moves, since leaving the share can save this row and start
        // another.
        const int linha = parcelas().currentRow();
        // Two moves are needed: the first enters "Percentual", the second leaves it, and leaving
        // is what checks and saves the row.
        gradeParcelas()->setCurrentIndex(m->index(linha, cPercentual));
        gradeParcelas()->setCurrentIndex(m->index(linha, cData));
    }
    std::string percentuais(const std::string &condicao)
    {
        // Ordered by key, hence in the order of entry. The cast to text keeps the column's four
        // decimals, so 33,33 reads back as "33.3300".
        return sql("select string_agg(percentual_pagamento::text, ' ' order by id_condicao_pagamento_compra_i) "
                   "from norva_mat.condicao_pagamento_compra_item where id_condicao_pagamento_compra = " +
                   condicao);
    }
    std::string novaCondicao(const QString &descricao)
    {
        // Registered before the click on "Novo", because that click does not return until the
        // editor has closed.
        noModal([&](QDialog *) {
            editor().MainTable->fieldByName("DESCRICAO").setValue(db::Value(descricao));
            editor().B_Grava->click();
        });
        lista->B_Novo->click();
        // After the editor closes, the list stands on the new condition, so its key can be read
        // from there; tests that click "Altera" next rely on the same position.
        return lista->MainTable.fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").asString().toStdString();
    }
};

} // namespace

TEST_F(PaymentConditions, GlobalConditionsFirstThenASuppliersAndFindKeepsTheGroup)
{
    EXPECT_EQ(lista->windowTitle(), "Condições Pagamento");
    EXPECT_EQ(control<QComboBox>(*lista, "DBLookupComboBox1")->currentText(), "Globais");
    EXPECT_EQ(descricoes(), (QStringList{"A VISTA", "30 DIAS", "30/60/90 DIAS", "50% ANTECIPADO + 50% 30 DIAS"}));
    escolheGrupo("GLOBAL HARDWARE SUPPLY INC");
    EXPECT_EQ(descricoes(), QStringList{"28 DIAS (GLOBAL HARDWARE)"});

    // Changes the groups behind the screen's back: supplier 17 gains its first condition, supplier
    // 16 a second one, and condition 6 moves to supplier 0.
    sqlExec(
        "insert into norva_mat.condicao_pagamento_compra (descricao, codigo_fornecedor) "
        "values ('90 DIAS (OFFICE WORLD)', 17), ('45 DIAS (HARDWARE)', 16); "
        "update norva_mat.condicao_pagamento_compra set codigo_fornecedor = 0 where id_condicao_pagamento_compra = 6");
    lista->B_Localiza->click();
    // Reading again must not fall back to "Globais"; the group chosen before stays selected and
    // shows the added condition.
    EXPECT_EQ(control<QComboBox>(*lista, "DBLookupComboBox1")->currentText(), "GLOBAL HARDWARE SUPPLY INC");
    EXPECT_EQ(descricoes(), (QStringList{"28 DIAS (GLOBAL HARDWARE)", "45 DIAS (HARDWARE)"}));
    QComboBox *grupos = control<QComboBox>(*lista, "DBLookupComboBox1");
    EXPECT_GE(grupos->findText("OFFICE WORLD COMERCIO DE SUPRIMENTOS LTDA"), 0);
    EXPECT_EQ(grupos->findText("MADEIREIRA SERRA VERDE S/A"), -1)
        << "a supplier left without conditions leaves the groups";
    escolheGrupo("Globais");
    EXPECT_TRUE(descricoes().contains("30/60 DIAS (SERRA VERDE)")) << "supplier 0 is global";
}

TEST_F(PaymentConditions, ANewConditionWithoutInstalmentsSavesAndCloses)
{
    const std::string id = novaCondicao("SEM PARCELAS");
    // A NULL supplier is what marks the condition as global here, and the discount left untouched
    // is stored as zero.
    EXPECT_EQ(sql("select descricao || ' ' || desconto || ' ' || coalesce(codigo_fornecedor::text, 'global') "
                  "from norva_mat.condicao_pagamento_compra where id_condicao_pagamento_compra = " +
                  id),
              "SEM PARCELAS 0.0000 global");
    EXPECT_GT(std::stoi(id), 100) << "the key comes from the sequence";
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PaymentConditions, TheFirstInstalmentSavesTheConditionAndTheSharesMustReachExactly100)
{
    std::string id;
    noModal([&](QDialog *d) {
        editor().MainTable->fieldByName("DESCRICAO").setValue(db::Value("TRES PARCELAS"));
        // Adding the instalment forces the condition itself to be saved first, since the
        // instalment row refers to its key.
        digitaParcela(3, "33,33");
        id = editor().MainTable->fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").asString().toStdString();
        EXPECT_EQ(
            sql("select descricao from norva_mat.condicao_pagamento_compra where id_condicao_pagamento_compra = " + id),
            "TRES PARCELAS")
            << "saved before its first instalment";
        // The condition goes back to editing after that early save, so its fields can still be
        // changed.
        EXPECT_EQ(editor().MainTable->state(), db::Query::State::Edit);
        digitaParcela(4, "33,33");
        digitaParcela(5, "33,33");
        EXPECT_EQ(percentuais(id), "33.3300 33.3300 33.3300");
        // Three shares of 33.33 make 99.99, so leaving is refused and the dialog stays open.
        editor().B_Sair->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(mensagens(), QStringList{"Soma do percentual das parcelas não atingiu 100%"});

        prompts->clear();
        parcelas().last();
        parcelas().edit();
        // 66.66 from the other two plus 33.35 is 100.01, one hundredth too much; the 33,34 tried
        // next gives exactly 100.00 and is accepted.
        parcelas().fieldByName("PERCENTUAL_PAGAMENTO").setDisplayText("33,35");
        // The refused post leaves the row in editing, which is why the corrected share can be set
        // without calling edit() again.
        EXPECT_FALSE(ui::guarded([&] { parcelas().post(); }));
        EXPECT_EQ(mensagens(), QStringList{"Soma do percentual não deve ultrapassar 100%"});
        parcelas().fieldByName("PERCENTUAL_PAGAMENTO").setDisplayText("33,34");
        parcelas().post();
        prompts->clear();
        editor().B_Sair->click();
        EXPECT_FALSE(d->isVisible());
    });
    lista->B_Novo->click();
    EXPECT_EQ(percentuais(id), "33.3300 33.3300 33.3400");
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A description typed and not yet left counts when "Adiciona" saves the
// new condition first, as with "Grava".
TEST_F(PaymentConditions, TheFirstInstalmentSavesTheDescriptionStillBeingTyped)
{
    std::string id;
    noModal([&](QDialog *) {
        TDBEdit *descricao = control<TDBEdit>(editor(), "DBEdit1");
        ASSERT_NE(descricao, nullptr);
        descricao->setFocus();
        descricao->setText("QUINZE DIAS"); // typed: the edit still has it, the record not yet
        // setText on a Qt line edit clears the modified flag, so it is set again to make the text
        // count as typed by the user.
        descricao->setModified(true);
        control<QToolButton>(editor(), "B_Adiciona")->click();
        id = editor().MainTable->fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").asString().toStdString();
        // Drops the instalment that "Adiciona" started; the condition's own save is what matters
        // here.
        editor().dados().parcelas().cancel();
        prompts->clear();
        editor().B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
    // Fatal because an empty key would leave the query below without its last operand.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(
        sql("select descricao from norva_mat.condicao_pagamento_compra where id_condicao_pagamento_compra = " + id),
        "QUINZE DIAS");
}

TEST_F(PaymentConditions, AShareAbove100IsRefusedWhereItIsTypedAndStaysForCorrection)
{
    // Saved without instalments; the list stays on it, so "Altera" further down opens this same
    // condition.
    const std::string id = novaCondicao("CEM");
    noModal([&](QDialog *d) {
        digitaParcela(2, "100,01");
        EXPECT_EQ(mensagens(), QStringList{"Soma do percentual não deve ultrapassar 100%"});
        // The refusal neither saves nor discards the row: it is still being inserted, holds the
        // typed 100.01, and the grid is back on the share.
        EXPECT_EQ(parcelas().state(), db::Query::State::Insert);
        EXPECT_EQ(parcelas().fieldByName("PERCENTUAL_PAGAMENTO").asString(), "100.01");
        EXPECT_EQ(gradeParcelas()->currentIndex().column(), cPercentual);
        parcelas().fieldByName("PERCENTUAL_PAGAMENTO").setDisplayText("100");
        QAbstractItemModel *m = gradeParcelas()->model();
        ASSERT_NE(m, nullptr);
        // Leaving the share again repeats the check, this time with a value that fits.
        gradeParcelas()->setCurrentIndex(m->index(parcelas().currentRow(), cData));
        EXPECT_EQ(percentuais(id), "100.0000") << "accepted at exactly 100";
        // The state is Insert once more, but for a new row: the database already holds the
        // previous one, as the line above proves.
        EXPECT_EQ(parcelas().state(), db::Query::State::Insert) << "and the next one started";
        prompts->clear();
        editor().B_Sair->click();
        EXPECT_FALSE(d->isVisible()) << "the empty next row is dropped";
    });
    lista->B_Altera->click();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('\n').toStdString();
}

TEST_F(PaymentConditions, OnlyAPaymentFormWithAFixedDateKeepsADate)
{
    const std::string id = novaCondicao("DATA FIXA");
    noModal([&](QDialog *) {
        control<QToolButton>(editor(), "B_Adiciona")->click();
        db::Query &p = parcelas();
        // Setting the form's code fills in its description at once and decides whether a date is
        // allowed; form 7 allows one and form 3 does not.
        p.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(db::Value(7));
        EXPECT_EQ(p.fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString(), "DATA FIXA");
        EXPECT_TRUE(editor().dados().dataFixa());
        p.fieldByName("DATA").setDisplayText("15/03/2030");
        p.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(db::Value(3));
        EXPECT_TRUE(p.fieldByName("DATA").isNull()) << "a form without a date clears the typed one";
        EXPECT_FALSE(editor().dados().dataFixa());
        QAbstractItemModel *m = gradeParcelas()->model();
        ASSERT_NE(m, nullptr);
        gradeParcelas()->setCurrentIndex(m->index(p.currentRow(), cData));
        // Asks the column's delegate for an editor, as the grid does when a cell is opened for
        // typing. A null result means the cell is locked; otherwise the unique_ptr frees the
        // widget.
        auto podeDigitar = [&] {
            std::unique_ptr<QWidget> e(gradeParcelas()->itemDelegateForColumn(cData)->createEditor(
                gradeParcelas()->viewport(), QStyleOptionViewItem(), gradeParcelas()->currentIndex()));
            return e != nullptr;
        };
        EXPECT_FALSE(podeDigitar()) << "the date column stays locked";
        // The current cell has not moved, so the lock must follow the form's value at the moment
        // of asking and not one remembered from entering the cell.
        p.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(db::Value(7));
        EXPECT_TRUE(podeDigitar());
        // Entered a second time because switching to form 3 emptied the date.
        p.fieldByName("DATA").setDisplayText("15/03/2030");
        p.fieldByName("PERCENTUAL_PAGAMENTO").setDisplayText("100");
        // Same move as in digitaParcela, yet here a full share does not save the row, because a
        // fixed-date form still has its date column to visit. The explicit post below does the
        // saving.
        gradeParcelas()->setCurrentIndex(m->index(p.currentRow(), cPercentual));
        gradeParcelas()->setCurrentIndex(m->index(p.currentRow(), cForma));
        EXPECT_EQ(p.state(), db::Query::State::Insert) << "a fixed-date form goes on to its date, unsaved";
        p.post();
    });
    lista->B_Altera->click();
    EXPECT_EQ(sql("select codigo_forma_pagamento || ' ' || data from norva_mat.condicao_pagamento_compra_item "
                  "where id_condicao_pagamento_compra = " +
                  id),
              "7 2030-03-15");
}

TEST_F(PaymentConditions, DeletingTakesTheInstalmentsAlongOrIsRefusedWhileInUse)
{
    lista->MainTable.locate("ID_CONDICAO_PAGAMENTO_COMPRA", {db::Value(3)});
    // Queued first, since the question is asked during the click.
    prompts->answer(ui::Answer::Yes);
    lista->B_Exclui->click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("A condição de pagamento \"30/60/90 DIAS\" não pode ser excluída: está em uso em "
                                  "cotações, condições aceitas por participantes"))
        << erros[0].toStdString();
    // The refusal covers the whole deletion: the three instalments of condition 3 are still there,
    // so they were not removed ahead of the condition.
    EXPECT_EQ(percentuais("3"), "33.3300 33.3300 33.3400");
    EXPECT_TRUE(descricoes().contains("30/60/90 DIAS")) << "the row stays in the list";

    sqlExec("insert into norva_mat.condicao_pagamento_compra_item "
            "(id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento) "
            "select id_condicao_pagamento_compra, 3, 100 from norva_mat.condicao_pagamento_compra "
            "where descricao = 'SEM USO'");
    sqlExec("insert into norva_mat.condicao_pagamento_compra (descricao) values ('SEM USO'); "
            "insert into norva_mat.condicao_pagamento_compra_item "
            "(id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento) "
            "select id_condicao_pagamento_compra, 3, 100 from norva_mat.condicao_pagamento_compra "
            "where descricao = 'SEM USO'");
    // The condition was inserted directly in the database, so the list has to read again before it
    // can be located.
    lista->B_Localiza->click();
    lista->MainTable.locate("DESCRICAO", {db::Value("SEM USO")});
    prompts->answer(ui::Answer::Yes);
    lista->B_Exclui->click();
    // Counts instalments whose condition no longer exists; zero means they went together with it.
    EXPECT_EQ(sql("select count(*) from norva_mat.condicao_pagamento_compra_item i "
                  "where not exists (select 1 from norva_mat.condicao_pagamento_compra c "
                  "where c.id_condicao_pagamento_compra = i.id_condicao_pagamento_compra)"),
              "0");
    EXPECT_EQ(sql("select count(*) from norva_mat.condicao_pagamento_compra where descricao = 'SEM USO'"), "0");
    EXPECT_FALSE(descricoes().contains("SEM USO"));
}

TEST_F(PaymentConditions, TheSupplierMustExistBeActiveAndHaveAnActiveEntity)
{
    // Supplier 14 itself stays in place; it is the entity behind it that becomes inactive, a case
    // with its own message.
    sqlExec("update norva_ven.entidade set ativa = 0 where id_entidade = 14");
    noModal([&](QDialog *d) {
        db::Query &c = *editor().MainTable;
        c.fieldByName("DESCRICAO").setValue(db::Value("POR FORNECEDOR"));
        control<TDBEdit>(editor(), "DBEdit3")->setFocus();
        // An unknown supplier is handled on leaving the field: the code is emptied and a message
        // shown, with the dialog still usable.
        c.fieldByName("CODIGO_FORNECEDOR").setValue(db::Value(999));
        editor().DBEdit3Exit();
        EXPECT_TRUE(c.fieldByName("CODIGO_FORNECEDOR").isNull());
        EXPECT_EQ(mensagens(), QStringList{"Fornecedor inexistente ou inativo!"});

        prompts->clear();
        c.fieldByName("CODIGO_FORNECEDOR").setValue(db::Value(14));
        // Unlike the unknown code, this one stays in the field with the supplier's name beside it,
        // so the check on leaving cannot be the last barrier.
        EXPECT_FALSE(ui::guarded([&] { editor().DBEdit3Exit(); }));
        EXPECT_EQ(c.fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString(), "FERRAGENS UNIAO INDUSTRIA E COMERCIO LTDA");
        prompts->clear();
        // "Grava" repeats the entity check, and the refusal keeps the dialog open so that another
        // supplier can be chosen.
        editor().B_Grava->click();
        EXPECT_EQ(mensagens(), QStringList{"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                           "Cadastro de Entidades! "});
        EXPECT_TRUE(d->isVisible());
        c.fieldByName("CODIGO_FORNECEDOR").setValue(db::Value(16));
        editor().DBEdit3Exit();
        editor().B_Grava->click();
        EXPECT_FALSE(d->isVisible());
    });
    lista->B_Novo->click();
    EXPECT_EQ(
        sql("select codigo_fornecedor from norva_mat.condicao_pagamento_compra where descricao = 'POR FORNECEDOR'"),
        "16");
}

TEST_F(PaymentConditions, ASaveNeverUndoesAnotherUsersChange)
{
    lista->MainTable.locate("ID_CONDICAO_PAGAMENTO_COMPRA", {db::Value(2)});
    // Runs after the list has read condition 2, so the editor's save works from an outdated
    // version of the row.
    sqlExec("update norva_mat.condicao_pagamento_compra set desconto = 1 where id_condicao_pagamento_compra = 2");
    noModal([&](QDialog *) {
        editor().MainTable->fieldByName("DESCRICAO").setValue(db::Value("30 DIAS LIQUIDO"));
        editor().B_Grava->click();
        prompts->answer(ui::Answer::No);
    });
    lista->B_Altera->click();
    EXPECT_EQ(erros.size(), 1);
    // The other user's discount survives and the typed description does not reach the table: the
    // save is refused whole, not merged.
    EXPECT_EQ(sql("select descricao || ' ' || desconto from norva_mat.condicao_pagamento_compra "
                  "where id_condicao_pagamento_compra = 2"),
              "30 DIAS 1.0000");
}

// Another buyer changed the instalments meanwhile: changing or deleting them
// here is refused with the stale-row error, the other buyer's change stays,
// and what was typed stays in the grid to be typed again after reading.
TEST_F(PaymentConditions, AnInstalmentSaveNeverUndoesAnotherUsersChange)
{
    lista->MainTable.locate("ID_CONDICAO_PAGAMENTO_COMPRA", {db::Value(3)});
    const std::string itens = "select string_agg(codigo_forma_pagamento || ':' || percentual_pagamento::float8, ' ' "
                              "order by id_condicao_pagamento_compra_i) from norva_mat.condicao_pagamento_compra_item "
                              "where id_condicao_pagamento_compra = 3";
    noModal([&](QDialog *d) {
        // Made inside the callback, after the editor has read its instalments. Rows 3 and 5 change
        // and row 4 does not, so one serves the edit and the other the deletion.
        sqlExec("update norva_mat.condicao_pagamento_compra_item set codigo_forma_pagamento = 2 "
                "where id_condicao_pagamento_compra_i in (3, 5)");
        ASSERT_TRUE(parcelas().locate("ID_CONDICAO_PAGAMENTO_COMPRA_I", {db::Value(3)}));
        parcelas().edit();
        parcelas().fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(db::Value(1));
        EXPECT_FALSE(ui::guarded([&] { parcelas().post(); }));
        EXPECT_EQ(parcelas().fieldByName("CODIGO_FORMA_PAGAMENTO").asInteger(), 1) << "what was typed stays";

        ASSERT_TRUE(parcelas().locate("ID_CONDICAO_PAGAMENTO_COMPRA_I", {db::Value(5)}));
        // Calls the deletion directly, without the button's question, so the refusal can come just
        // from the outdated row.
        EXPECT_FALSE(ui::guarded([&] { editor().dados().excluiParcela(); }));
        EXPECT_TRUE(parcelas().locate("ID_CONDICAO_PAGAMENTO_COMPRA_I", {db::Value(5)})) << "still listed";
        // Forms 2, 4 and 2 are the other buyer's values; the form 1 typed here was not written and
        // row 5 was not removed.
        EXPECT_EQ(sql(itens), "2:33.33 4:33.33 2:33.34");
        prompts->answer(ui::Answer::No);
        d->done(QDialog::Rejected);
    });
    lista->B_Altera->click();
    // One error for the refused change and one for the refused deletion.
    ASSERT_EQ(erros.size(), 2) << erros.join('|').toStdString();
    for (const QString &e : erros)
        EXPECT_TRUE(e.contains("changed or deleted by another user")) << e.toStdString();
    // Checked again after closing, in case leaving the dialog wrote the pending edit.
    EXPECT_EQ(sql(itens), "2:33.33 4:33.33 2:33.34");
}

// Deleting a condition from the list and an instalment in its editor ask the
// same question, in the session's language.
TEST_F(PaymentConditions, BothDeleteQuestionsReadTheSameInEachLanguage)
{
    const struct {
        ui::Language idioma;
        const char *pergunta;
    } casos[] = {{ui::Language::Portuguese, "Deseja excluir registro?"},
                 {ui::Language::Spanish, "Desea borrar el registro?"},
                 {ui::Language::English, "Do you delete record?"}};
    lista->MainTable.locate("ID_CONDICAO_PAGAMENTO_COMPRA", {db::Value(3)});
    for (const auto &c : casos) {
        // Set before either question is asked, so the list and the open editor both take their
        // text from the same language.
        ui::TranslationDispatcher::instance().setLanguage(c.idioma);
        prompts->clear();
        prompts->answer(ui::Answer::No);
        lista->B_Exclui->click();
        noModal([&](QDialog *) {
            prompts->answer(ui::Answer::No);
            control<QToolButton>(editor(), "B_Exclui")->click();
            editor().B_Sair->click();
        });
        lista->B_Altera->click();
        // Exactly two prompts in each round, one from the list and one from the editor, with
        // identical wording.
        EXPECT_EQ(prompts->texts(), QStringList({c.pergunta, c.pergunta})) << c.pergunta;
    }
    // The dispatcher is shared by the whole process, so Portuguese is restored for the tests that
    // compare messages in it.
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese);
    EXPECT_EQ(percentuais("3"), "33.3300 33.3300 33.3400") << "nothing deleted";
}
