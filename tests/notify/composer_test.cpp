// "Notificação" on the demo data: recipients and senders of a process, the
// look-ups, attachments, and what "&Enviar" queues.
#include "../framework2/modal.h"
#include "queue_fixture.h"

#include "framework/TDBGrid.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/notify/TF_Notify.h"
#include "platform/files/files.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace tavolin;
using test::lastOf;
using framework::TAnexo;
using framework::TEntidade;

namespace {

class Compositor : public Fila {
protected:
    TF_Notify f;
    std::vector<std::shared_ptr<TEntidade>> entidades;

    std::shared_ptr<TEntidade> entidade(qint64 id)
    {
        auto e = std::make_shared<TEntidade>();
        e->idEntidade = id;
        e->adicionarTag("<LISTA_ANEXO>", "");
        e->adicionarTag("<RAZAO_SOCIAL_FORNECEDOR>", QStringLiteral("FORNECEDOR %1").arg(id));
        entidades.push_back(e);
        return e;
    }

    void abre(int processo, std::initializer_list<qint64> ids, bool anexos = true)
    {
        for (qint64 id : ids)
            entidade(id);
        f.gerenciarNotificacoes(processo, "NORVA_MAT.PROCESSO_COMPRA", entidades, 1, anexos);
    }

    // Entity id, ticked and e-mail of each recipient row.
    QStringList linhas()
    {
        QStringList l;
        db::Query &q = f.dados().qryDestinatario;
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName("ID_ENTIDADE").asString() + ":" + q.fieldByName("SELECIONADO").asString() + ":" +
                     q.fieldByName("EMAIL").asString();
        q.first();
        return l;
    }

    // Types into a recipient row as the grid does.
    void muda(int linha, const char *campo, const db::Value &valor)
    {
        db::Query &q = f.dados().qryDestinatario;
        q.moveTo(linha);
        q.edit();
        q.fieldByName(campo).setValue(valor);
        q.post();
    }

    void escreve(const QString &assunto, const QString &mensagem)
    {
        f.edtAssunto->setText(assunto);
        f.meMensagens->setPlainText(mensagem);
    }
};

} // namespace

TEST_F(Compositor, OneTickedRowPerEntityWithItsAddressesOfTheProcessType)
{
    test::exec(session, "INSERT INTO norva_ven.entidade_email (id_entidade, tipo_mail, email) VALUES "
                        "(11, NULL, 'sem.tipo@limpabem.example'), (11, 'FI', 'contas@limpabem.example')");
    abre(2, {16, 13, 11});
    EXPECT_EQ(linhas(), (QStringList{"16:1:sales@globalhardware.example;quotes@globalhardware.example",
                                     "13:1:comercial@serraverde.example", "11:1:pedidos@limpabem.example"}));
    EXPECT_EQ(f.grdDestinatario->model()->headerData(2, Qt::Horizontal).toString(), "Razão Social");
    // The process's default sender first, then the buyer's own addresses.
    ASSERT_EQ(f.cmbRemetente->count(), 2);
    EXPECT_EQ(f.cmbRemetente->currentText(), "compras@tavolin.example");
    EXPECT_EQ(f.cmbRemetente->itemText(1), "ana.compras@tavolin.example");

    TF_Notify financeiro;
    financeiro.gerenciarNotificacoes(1, "X", entidades, 1, false);
    db::Query &q = financeiro.dados().qryDestinatario;
    EXPECT_EQ(q.fieldByName("EMAIL").asString(), "") << "no FI address for 16";
    ASSERT_TRUE(q.locate("ID_ENTIDADE", {db::Value(11)}));
    EXPECT_EQ(q.fieldByName("EMAIL").asString(), "contas@limpabem.example");
    EXPECT_EQ(financeiro.cmbRemetente->currentText(), "financeiro@tavolin.example");
}

TEST_F(Compositor, SelectionButtons)
{
    abre(2, {10, 11, 13});
    muda(1, "SELECIONADO", db::Value(0));
    const auto marcas = [&] {
        QString m;
        for (const QString &l : linhas())
            m += l.section(':', 1, 1);
        return m;
    };
    EXPECT_EQ(marcas(), "101");
    f.b_InverterSelecao->click();
    EXPECT_EQ(marcas(), "010");
    f.b_SelecionarTodos->click();
    EXPECT_EQ(marcas(), "111");
    f.b_DesmarcarTodos->click();
    EXPECT_EQ(marcas(), "000");
    // A click on the box ticks the row, as the space bar does.
    f.show();
    const QRect caixa = f.grdDestinatario->visualRect(f.grdDestinatario->model()->index(2, 0));
    QTest::mouseClick(f.grdDestinatario->viewport(), Qt::LeftButton, {}, caixa.center());
    EXPECT_EQ(marcas(), "001");
    f.grdDestinatario->setCurrentIndex(f.grdDestinatario->model()->index(2, 0));
    QTest::keyClick(f.grdDestinatario, Qt::Key_Space);
    EXPECT_EQ(marcas(), "000");
    f.close();
}

TEST_F(Compositor, AnAddressAndATemplatePickedFromTheLookUps)
{
    abre(2, {13});
    noModal([](QDialog *d) {
        auto &p = dynamic_cast<TF_PesquisaGlobal2 &>(*d);
        ASSERT_TRUE(p.Query.locate("Email", {db::Value("financeiro@serraverde.example")}));
        EXPECT_EQ(p.Query.recordCount(), 1) << "only the addresses of the other types";
        d->accept();
    });
    f.btnEmailDestinatario->click();
    EXPECT_EQ(linhas(), QStringList{"13:1:comercial@serraverde.example;financeiro@serraverde.example"});

    f.meMensagens->setPlainText("Bom dia.");
    noModal([](QDialog *d) {
        auto &p = dynamic_cast<TF_PesquisaGlobal2 &>(*d);
        EXPECT_EQ(p.Query.recordCount(), 3) << "the templates of process 2";
        ASSERT_TRUE(p.Query.locate("Código", {db::Value(2)}));
        d->accept();
    });
    f.btnLocalizarAssunto->click();
    EXPECT_EQ(f.edtAssunto->text(), "Ordem de compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>");
    EXPECT_TRUE(f.meMensagens->toPlainText().startsWith("Bom dia.\nPrezado(a) <NOME_VENDEDOR>,"));
}

TEST_F(Compositor, AttachmentsAreUniqueByNameInAnyCase)
{
    abre(2, {10});
    const QString a = arquivo("Proposta.pdf", "pdf");
    EXPECT_TRUE(f.adicionarAnexo({"Proposta.pdf", a, "3 bytes", 0}, 10));
    f.show();
    ASSERT_EQ(f.lvAnexos->topLevelItemCount(), 1) << "attachments added before the window opens are listed";
    EXPECT_EQ(f.lvAnexos->topLevelItem(0)->text(1), "3 bytes");

    prompts->answerFile(arquivo("PROPOSTA.PDF", "outro"));
    f.btnAnexarArquivo->click();
    EXPECT_EQ(lastOf(mensagens()).toStdString(), "ATENÇÃO: O Arquivo \" PROPOSTA.PDF\" já foi anexado. Por favor verifique.");
    EXPECT_EQ(f.lvAnexos->topLevelItemCount(), 1);

    prompts->answerFile(arquivo("planilha.xls", QByteArray(1536, 'x')));
    f.btnAnexarArquivo->click();
    ASSERT_EQ(f.lvAnexos->topLevelItemCount(), 2);
    EXPECT_EQ(f.lvAnexos->topLevelItem(1)->text(1), "1,5 Kb");
    // Double-clicking opens the file with the desktop's program, never a script.
    QStringList abertos;
    files::setOpener([&](const QUrl &url) {
        abertos << url.toLocalFile();
        return true;
    });
    f.lvAnexos->setCurrentItem(f.lvAnexos->topLevelItem(1));
    emit f.lvAnexos->itemDoubleClicked(f.lvAnexos->topLevelItem(1), 0);
    EXPECT_EQ(abertos, QStringList{pasta.filePath("planilha.xls")});
    prompts->answerFile(arquivo("instala.sh", "#!/bin/sh\nrm -rf ~\n"));
    f.btnAnexarArquivo->click();
    f.lvAnexos->setCurrentItem(f.lvAnexos->topLevelItem(2));
    emit f.lvAnexos->itemDoubleClicked(f.lvAnexos->topLevelItem(2), 0);
    files::resetOpener();
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_TRUE(lastOf(mensagens()).startsWith("O arquivo \"instala.sh\" não é aberto")) << lastOf(mensagens()).toStdString();
    f.lvAnexos->setCurrentItem(f.lvAnexos->topLevelItem(0));
    f.btnRemoverAnexo->click();
    ASSERT_EQ(f.dados().listaAnexos.size(), 2u);
    EXPECT_EQ(f.dados().listaAnexos[0]->nomeArquivo, "planilha.xls");
    f.close();
}

TEST_F(Compositor, SendQueuesOneEmailPerTickedRecipientAndRemembersTypedAddresses)
{
    abre(2, {10, 11, 13});
    muda(1, "SELECIONADO", db::Value(0));
    muda(2, "EMAIL", db::Value("comercial@serraverde.example;Novo@SerraVerde.example"));
    f.dados().adicionarAnexo({"geral.txt", arquivo("geral.txt", "para todos"), "", 0}, 0);
    f.dados().adicionarAnexo({"so13.txt", arquivo("so13.txt", "para a 13"), "", 0}, 13);
    f.cmbRemetente->setCurrentIndex(1);
    emit f.cmbRemetente->activated(1);
    escreve("Cotação para <razao_social_fornecedor>", "Anexos: <LISTA_ANEXO>");
    f.show();
    prompts->answer(ui::Answer::Yes);
    f.btnEnviar->click();

    EXPECT_EQ(mensagens(), (QStringList{"Deseja Enviar as Notificações?", "Notificações Geradas com Sucesso!"}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', chave, tabela, remetente, destinatario, assunto, mensagem, "
                    "codigo_empresa, id_processo_notificacao), E'\\n' ORDER BY id_notificacao) FROM norva.notificacao"),
              "10|NORVA_MAT.PROCESSO_COMPRA|ana.compras@tavolin.example|vendas@papelariacentral.example|"
              "Cotação para FORNECEDOR 10|Anexos: geral.txt|1|2\n"
              "13|NORVA_MAT.PROCESSO_COMPRA|ana.compras@tavolin.example|"
              "comercial@serraverde.example;Novo@SerraVerde.example|Cotação para FORNECEDOR 13|"
              "Anexos: geral.txt; so13.txt|1|2");
    EXPECT_EQ(contagem("SELECT count(*) FROM norva.notificacao_anexo"), 3);
    EXPECT_EQ(contagem("SELECT count(*) FROM norva_ven.entidade_email WHERE id_entidade = 13 AND tipo_mail = 'CP' "
                       "AND email = 'novo@serraverde.example'"),
              1);
}

TEST_F(Compositor, RefusalsQueueNothing)
{
    abre(2, {10, 12});
    f.show();
    escreve("Assunto", "Mensagem");

    prompts->answer(ui::Answer::No);
    f.btnEnviar->click();
    f.b_DesmarcarTodos->click();
    prompts->answer(ui::Answer::Yes);
    f.btnEnviar->click();
    EXPECT_EQ(lastOf(mensagens()).toStdString(),
              "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");

    f.b_SelecionarTodos->click();
    muda(1, "EMAIL", db::Value("orcamento@eletricafortaleza.example;"));
    prompts->answer(ui::Answer::Yes);
    f.btnEnviar->click();
    EXPECT_EQ(lastOf(mensagens()).toStdString(),
              "Email Inválido para a Entidade: 12 - ELETRICA FORTALEZA MATERIAIS ELETRICOS LTDA!");
    EXPECT_TRUE(f.isVisible()) << "what was typed stays to be corrected";
    EXPECT_EQ(f.meMensagens->toPlainText(), "Mensagem");
    EXPECT_EQ(contagem("SELECT count(*) FROM norva.notificacao"), 0);
    f.close();
}

TEST_F(Compositor, NoSuccessMessageWhenAnEmailFailed)
{
    abre(2, {10});
    const QString a = arquivo("sumira.txt", "x");
    f.dados().adicionarAnexo({"sumira.txt", a, "", 0}, 0);
    QFile::remove(a);
    escreve("Assunto", "Mensagem");
    prompts->answer(ui::Answer::Yes);
    f.btnEnviar->click();
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join('|').toStdString();
    EXPECT_TRUE(m[1].startsWith("Erro ao gerar Anexo Notificação. Erro: sumira.txt")) << m[1].toStdString();
    EXPECT_EQ(contagem("SELECT count(*) FROM norva.notificacao"), 0);
}
