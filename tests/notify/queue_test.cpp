// The e-mail queue: address and size rules, the checks before queuing, and
// what notificar and GravaEmailsEntidade write on the real server.
#include "queue_fixture.h"

#include "framework/notify/U_Notify.h"

#include <QCryptographicHash>
#include <QFileInfo>

using namespace tavolin::framework;

namespace {

std::shared_ptr<TNotificacoes> email(const QString &chave, const QString &destinatario = "vendas@papel.example")
{
    auto n = std::make_shared<TNotificacoes>();
    n->chave = chave;
    n->tabela = "NORVA_MAT.ORDEM_COMPRA";
    n->remetente = "compras@tavolin.example";
    n->destinatario = destinatario;
    n->assunto = "Ordem <NUMERO>";
    n->mensagem = "Segue a ordem <numero>.";
    n->nome = "PAPELARIA";
    n->codigoEmpresa = 1;
    n->idProcesso = 2;
    return n;
}

std::shared_ptr<const TAnexo> anexo(const QString &caminho, qint64 idEntidade = 0)
{
    return std::make_shared<const TAnexo>(TAnexo{QFileInfo(caminho).fileName(), caminho, "", idEntidade});
}

} // namespace

TEST(ValidaEmail, Table)
{
    const struct {
        const char *email;
        bool valido;
    } casos[] = {
        {"a@b.c.de", true},      // 8 characters
        {"a@bc.de", false},      // 7 characters
        {"joao silva@empresa.com", true}, // blanks are allowed
        {"vendas@papel.example", true},
        {"vendaspapel.example", false},       // no "@"
        {"vendas@papel@x.example", false},    // two
        {"vendas@papelexample", false},       // no "."
        {".vendas@papel.example", false},     // starts with "."
        {"vendas@papel.example.", false},     // ends with "."
        {"@vendas@papel.example", false},     // starts with "@"
        {"vendas.@papel.example", false},     // "." before "@"
        {"vendas@.papel.example", false},     // "." after "@"
        {"vendas@papel.example\r\nBcc: x@y.zz", false}, // a line break would be a mail header
        {"conceição@papel.example", false},
        {"VENDAS@PAPÉL.EXAMPLE", false},
        {"vendas;x@papel.example", false},
        {"ven(das)@papel.example", false},
        {"vendas+oc@papel.example", false},
        {"vendas˜@papel.example", false}, // spacing tilde U+02DC
        {"vendasˆ@papel.example", false}, // modifier circumflex U+02C6
        {"vendas²@papel.example", false},
        {"vendas_oc-1@papel.example", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valido) << c.email;
}

TEST(FormataTamanhoArquivo, Table)
{
    constexpr qint64 kb = 1024, mb = kb * kb, gb = mb * kb;
    const struct {
        qint64 bytes;
        const char *texto;
    } casos[] = {
        {-1, "-1 bytes"},  {0, " bytes"},        {1, "1 bytes"},          {1024, "1024 bytes"},
        {1025, "1 Kb"},    {1536, "1,5 Kb"},     {1234, "1,21 Kb"},       {mb, "1024 Kb"},
        {mb + 1, "1 Mb"},  {mb * 9 / 4, "2,25 Mb"}, {gb, "1024 Mb"},     {gb + 1, "1 Gb"},
        {gb * 5, "5 Gb"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormataTamanhoArquivo(c.bytes).toStdString(), c.texto) << c.bytes;
}

TEST(SubstituiVariavelMensagem, TagsIgnoreCaseAndApplyInOrder)
{
    const std::vector<TTag> tags{{"<A>", "x <B> y"}, {"<b>", "2"}, {"<AUSENTE>", "nada"}};
    EXPECT_EQ(SubstituiVariavelMensagem(tags, "<a>|<A>|<B>"), "x 2 y|x 2 y|2");
}

TEST_F(Fila, ValidarListaDeEmailStopsAtTheFirstFailureWithItsText)
{
    const struct {
        void (*muda)(TNotificacoes &);
        const char *mensagem;
    } casos[] = {
        {[](TNotificacoes &n) { n.mensagem = "  "; }, "É Necessário Informar uma Mensagem para a Entidade: 10 - PAPELARIA!"},
        {[](TNotificacoes &n) { n.remetente = ""; }, "É Necessário Informar o Remetente para a Entidade: 10 - PAPELARIA!"},
        {[](TNotificacoes &n) { n.assunto = " "; }, "É Necessário Informar o Assunto para a Entidade: 10 - PAPELARIA!"},
        {[](TNotificacoes &n) { n.destinatario = ""; }, "É Necessário informar o Email para a Entidade: 10 - PAPELARIA!"},
        {[](TNotificacoes &n) { n.destinatario = "vendas@papel.example;"; }, "Email Inválido para a Entidade: 10 - PAPELARIA!"},
        {[](TNotificacoes &n) { n.destinatario = "vendas@papel.example;\nx@papel.example"; },
         "Email Inválido para a Entidade: 10 - PAPELARIA!"},
        {[](TNotificacoes &n) { n.destinatario = "vendas@papel.example; compras@papel.example"; }, nullptr},
    };
    for (const auto &c : casos) {
        prompts->clear();
        auto n = email("10");
        c.muda(*n);
        EXPECT_FALSE(validarListaDeEmail({email("9"), n, email("11", "")}));
        const QStringList esperado = c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)}
                                                : QStringList{"É Necessário informar o Email para a Entidade: 11 - PAPELARIA!"};
        EXPECT_EQ(mensagens(), esperado);
    }
}

TEST_F(Fila, NotificarWritesEachEmailWithTagsAndAttachmentsByteForByte)
{
    QByteArray binario(70000, '\0');
    for (int i = 0; i < binario.size(); ++i)
        binario[i] = char(i * 7);
    const QString pdf = arquivo("ORDEM_COMPRA.PDF", binario);
    const QString desenho = arquivo("desenho.txt", "linha 1\r\nlinha 2\n");
    const QString outro = arquivo("so_para_11.txt", "outro fornecedor");

    auto n = email("20261234");
    n->Entidade->idEntidade = 10;
    n->Entidade->adicionarTag("<LISTA_ANEXO>", "ORDEM_COMPRA.PDF");
    n->Entidade->adicionarTag("<numero>", "2026/1234 de <FORNECEDOR>");
    n->Entidade->adicionarTag("<FORNECEDOR>", "PAPELARIA");
    n->assunto = "Ordem <NUMERO>";
    n->mensagem = "Anexos: <lista_anexo>. Ordem <Numero>.";
    n->ListaAnexos = {anexo(pdf), anexo(desenho, 10), anexo(outro, 11)};

    EXPECT_TRUE(notificar({n}));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('|').toStdString();

    EXPECT_EQ(contagem("SELECT count(*) FROM norva.notificacao"), 1);
    EXPECT_EQ(valor("SELECT id_notificacao = nextval('norva.sq_notificacao') - 1 FROM norva.notificacao"), "t");
    EXPECT_EQ(valor("SELECT concat_ws('|', id_processo_notificacao, usuario_criacao, tipo, remetente, destinatario, "
                    "assunto, mensagem, enviado, tabela, chave, codigo_empresa, "
                    "abs(extract(epoch FROM data_criacao - localtimestamp)) < 60) "
                    "FROM norva.notificacao"),
              "2|COMPRADOR|E|compras@tavolin.example|vendas@papel.example|Ordem 2026/1234 de PAPELARIA|"
              "Anexos: ORDEM_COMPRA.PDF; desenho.txt. Ordem 2026/1234 de PAPELARIA.|0|NORVA_MAT.ORDEM_COMPRA|"
              "20261234|1|t");
    EXPECT_EQ(valor("SELECT string_agg(nome_arquivo || ':' || md5(anexo), ',' ORDER BY id_notificacao_anexo) "
                    "FROM norva.notificacao_anexo a JOIN norva.notificacao USING (id_notificacao)"),
              "ORDEM_COMPRA.PDF:" + QCryptographicHash::hash(binario, QCryptographicHash::Md5).toHex().toStdString() +
                  ",desenho.txt:" +
                  QCryptographicHash::hash("linha 1\r\nlinha 2\n", QCryptographicHash::Md5).toHex().toStdString());
}

TEST_F(Fila, AFailedEmailLeavesNothingOfItAndTheLoopGoesOn)
{
    const QString bom = arquivo("bom.txt", "ok");
    auto semArquivo = email("1", "um@papel.example");
    semArquivo->ListaAnexos = {anexo(bom), anexo(pasta.filePath("sumiu.pdf"))};
    auto processoInexistente = email("2", "dois@papel.example");
    processoInexistente->idProcesso = 99;
    auto nomeLongo = email("3", "tres@papel.example");
    nomeLongo->ListaAnexos = {anexo(bom), std::make_shared<const TAnexo>(TAnexo{QString(300, 'x'), bom, "", 0})};
    auto certo = email("4", "quatro@papel.example");
    certo->ListaAnexos = {anexo(bom)};

    EXPECT_FALSE(notificar({semArquivo, processoInexistente, nomeLongo, certo}));

    EXPECT_EQ(valor("SELECT string_agg(chave || ':' || (SELECT count(*) FROM norva.notificacao_anexo a "
                    "WHERE a.id_notificacao = n.id_notificacao), ',') FROM norva.notificacao n"),
              "4:1");
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join('|').toStdString();
    EXPECT_TRUE(m[0].startsWith("Erro ao gerar Anexo Notificação. Erro: sumiu.pdf")) << m[0].toStdString();
    EXPECT_TRUE(m[1].startsWith("Erro ao gerar Notificação. Erro: ")) << m[1].toStdString();
    EXPECT_TRUE(m[1].contains("notificacao")) << m[1].toStdString();
    EXPECT_TRUE(m[2].startsWith("Erro ao gerar Anexo Notificação. Erro: ")) << m[2].toStdString();
    for (const auto &a : prompts->asked())
        EXPECT_EQ(a.kind, tavolin::ui::MessageKind::Error);
    EXPECT_FALSE(connection.inTransaction());
}

TEST_F(Fila, TheResultIsTrueOnlyWhenEveryEmailWasWritten)
{
    EXPECT_FALSE(notificar({}));
    EXPECT_TRUE(notificar({email("1"), email("2")}));
    auto invalido = email("3", "um@papel.example\nBcc: todos@papel.example");
    EXPECT_FALSE(notificar({email("4"), invalido}));
    EXPECT_EQ(valor("SELECT string_agg(chave, ',' ORDER BY id_notificacao) FROM norva.notificacao"), "1,2,4");
}

TEST_F(Fila, GravaEmailsEntidadeRemembersNewAddressesUnderTheProcessType)
{
    const auto enderecos = [this](int entidade) {
        return valor("SELECT string_agg(tipo_mail || ':' || email, ',' ORDER BY id_entidade_email) "
                     "FROM norva_ven.entidade_email WHERE id_entidade = " + std::to_string(entidade));
    };
    const std::string antes = enderecos(10);
    auto compras = email("10", " Vendas@PapelariaCentral.example;NOVO@papel.example\r\n; ;outro@papel.example ;");
    auto financeiro = email("10", "contas@papel.example");
    financeiro->idProcesso = 1;
    auto outroProcesso = email("10", "geral@papel.example");
    outroProcesso->idProcesso = 7;
    auto semEntidade = email("2026/15", "x@papel.example");

    GravaEmailsEntidade({compras, financeiro, outroProcesso, semEntidade});
    GravaEmailsEntidade({compras});

    EXPECT_EQ(enderecos(10), antes + ",CP:novo@papel.example,CP:outro@papel.example,FI:contas@papel.example,"
                                     "PE:geral@papel.example");
}
