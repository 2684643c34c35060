// The two registries, options text and SOAP actions, the unit's guarded
// registration and its order, and declarations that do not hold together.

#include "ambiente_teste.h"

#include <gtest/gtest.h>

#include <thread>

using namespace teste;

namespace {

TEST(TextoOpcoes, MontaLeEExpande)
{
    EXPECT_EQ(textoOpcoes({{"ReturnName", "GerarEncaixeRetiraResult"}}), u"[ReturnName=\"GerarEncaixeRetiraResult\"]");
    const QString dois = textoOpcoes({{"Namespace", "http://x/y"}, {"ArrayItemName", "PostagemCorreios"}});
    EXPECT_EQ(dois, u"[Namespace=\"http://x/y\", ArrayItemName=\"PostagemCorreios\"]");
    EXPECT_EQ(textoOpcoes({}), QString());
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {dois, "Namespace", "http://x/y"},
        {dois, "ArrayItemName", "PostagemCorreios"},
        {dois, "ReturnName", ""},
        {"[ArrayItemName=\"a, b\"]", "ArrayItemName", "a, b"},
        {"Nome", "ArrayItemName", ""},
        {"[ArrayItemName=\"sem fim]", "ArrayItemName", ""},
    };
    for (const auto &[opcoes, chave, valor] : casos)
        EXPECT_EQ(valorOpcao(opcoes, chave), valor) << opcoes.toStdString();
    EXPECT_EQ(expandeAcaoSoap("http://tempuri.org/ICargas/%operationName%", "AdicionarCarga"),
              u"http://tempuri.org/ICargas/AdicionarCarga");
    EXPECT_EQ(expandeAcaoSoap("", "Autenticar"), QString());
}

class Registro : public ::testing::Test {
protected:
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    Unidade unidade{kUnidadeTeste};
    const InterfaceSoap &cadastro = unidade.interface(u"ICadastro");
};

TEST_F(Registro, InterfaceRegistradaDuasVezesFicaComAPrimeira)
{
    interfaces.RegisterInterface(cadastro, "urn:um", "utf-8", "", "");
    interfaces.RegisterInterface(cadastro, "urn:dois", "ISO-8859-1", "doc", "Outro");
    const auto info = interfaces.interfaceInfo(cadastro);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ns, u"urn:um");
    EXPECT_EQ(info->codificacao, u"utf-8");
    EXPECT_EQ(info->nome, u"ICadastro");
    EXPECT_EQ(info->unidade, u"UnidadeTeste");
    EXPECT_EQ(info->opcoes, opcaoInvocacao(ioHasNamespace));
    EXPECT_EQ(interfaces.quantidade(), 1);
}

TEST_F(Registro, OpcoesSeAcumulamEAcaoPadraoAcrescentaSuaOpcao)
{
    interfaces.RegisterInterface(cadastro, "", "utf-8", "", "");
    interfaces.RegisterInvokeOptions(cadastro, ioDocument);
    interfaces.RegisterInvokeOptions(cadastro, ioLiteral);
    interfaces.RegisterDefaultSOAPAction(cadastro, "");
    const auto info = interfaces.interfaceInfo(cadastro);
    EXPECT_EQ(info->opcoes, opcaoInvocacao(ioDocument) | opcaoInvocacao(ioLiteral) | opcaoInvocacao(ioHasDefaultSOAPAction));
    EXPECT_EQ(info->acaoSoapPadrao, QString());
}

TEST_F(Registro, MetodoEParametroSeAchamSemDistinguirMaiusculas)
{
    interfaces.RegisterInterface(cadastro, "urn:x", "utf-8", "", "");
    interfaces.RegisterMethodInfo(cadastro, "BuscarPessoa", "", "[ReturnName=\"A\"]", 5);
    interfaces.RegisterMethodInfo(cadastro, "buscarpessoa", "Externo", "[ReturnName=\"B\"]", 1);
    interfaces.RegisterParamInfo(cadastro, "BUSCARPESSOA", "filtro", "", "[Namespace=\"urn:a\"]", 4);
    interfaces.RegisterParamInfo(cadastro, "BuscarPessoa", "FILTRO", "", "[Namespace=\"urn:b\"]", 8);
    interfaces.RegisterParamInfo(cadastro, "NovoMetodo", "p", "", "", 1);
    const auto info = interfaces.interfaceInfo(cadastro);
    ASSERT_EQ(info->metodos.size(), 2u);
    const InfoMetodo *m = info->metodo("BUSCARPESSOA");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->nome, u"BuscarPessoa");
    EXPECT_EQ(m->nomeExterno, u"Externo");
    EXPECT_EQ(m->opcoes, u"[ReturnName=\"B\"]");
    EXPECT_EQ(m->bits, 1);
    ASSERT_EQ(m->parametros.size(), 1u);
    EXPECT_EQ(m->parametros[0].bits, 12);
    EXPECT_EQ(m->parametros[0].opcoes, u"[Namespace=\"urn:b\"]");
    EXPECT_TRUE(info->metodo("novometodo"));
}

TEST_F(Registro, ChamadasSobreInterfaceNaoRegistradaNadaFazem)
{
    interfaces.RegisterDefaultSOAPAction(cadastro, "x");
    interfaces.RegisterInvokeOptions(cadastro, ioDocument);
    interfaces.RegisterMethodInfo(cadastro, "BuscarPessoa", "", "", 5);
    interfaces.RegisterParamInfo(cadastro, "BuscarPessoa", "filtro", "", "", 4);
    EXPECT_FALSE(interfaces.interfaceInfo(cadastro));
    EXPECT_EQ(interfaces.quantidade(), 0);
}

TEST_F(Registro, TiposRepetidosENomesExternosAntesDaClasse)
{
    const Classe &pessoa2 = unidade.classe(u"Pessoa2");
    const Classe &pessoa = unidade.classe(u"Pessoa");
    tipos.RegisterExternalPropName(pessoa2, "Apelidos", "[ArrayItemName=\"string\"]");
    tipos.RegisterXSClass(pessoa2, "urn:p", "Pessoa2", "Pessoa", false, ocDefault);
    tipos.RegisterXSClass(pessoa2, "urn:outro", "Pessoa2", "", false, ocDefault);
    tipos.RegisterXSClass(pessoa, "urn:p", "Pessoa", "", false, ocDefault);
    tipos.RegisterXSInfo(*unidade.tipo(u"TipoPessoa"), "urn:e", "TipoPessoa", "");
    tipos.RegisterXSInfo(*unidade.tipo(u"TipoPessoa"), "urn:e", "TipoPessoa", "Outro");
    const auto entradas = tipos.entradas();
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_TRUE(entradas[0].propriedades.empty());
    EXPECT_EQ(entradas[0].ns, u"urn:p");
    EXPECT_EQ(tipos.URIToClass("urn:p", "Pessoa"), &pessoa2);
    EXPECT_EQ(tipos.URIToClass("urn:outro", "Pessoa"), nullptr);
    tipos.RegisterExternalPropName(pessoa2, "Apelidos", "[ArrayItemName=\"string\"]");
    EXPECT_EQ(tipos.GetExternalPropName(pessoa2, "Apelidos"), u"[ArrayItemName=\"string\"]");
    EXPECT_EQ(tipos.GetExternalPropName(pessoa, "Apelidos"), QString());
}

// What the unit registers, in order: interfaces with their operations, then
// types in declaration order, each type class followed by its item names.
TEST(RegistroDaUnidade, RegistraNaOrdemDaDeclaracao)
{
    Ambiente a;
    QStringList vistos;
    for (const InfoTipo &e : a.tipos.entradas()) {
        QString linha = e.nomeInterno + u'|' + e.nomeExterno + u'|' + e.ns.section(u'/', -1);
        for (const auto &p : e.propriedades)
            linha += u'|' + p.interno + u'=' + p.externo;
        EXPECT_FALSE(e.escalar);
        EXPECT_EQ(e.multiRef, ocDefault);
        vistos << linha;
    }
    const QStringList esperados = {
        "TipoPessoa||Teste.Enumeradores",
        "TipoContaBanco2|TipoContaBanco|Teste.Enumeradores",
        "ArrayOfstring||Arrays",
        "ArrayOfint||Arrays",
        "ArrayOfBanco||Teste.Pessoas",
        "ArrayOfTipoPessoa||Teste.Enumeradores",
        "StreamBody||Message",
        "responseTO||ws",
        "TextoLivre||",
        "Certificado2|Certificado|Teste.Pessoas",
        "Certificado||Teste.Pessoas",
        "Banco2|Banco|Teste.Pessoas",
        "Banco||Teste.Pessoas",
        "DadosBancarios2|DadosBancarios|Teste.Pessoas",
        "DadosBancarios||Teste.Pessoas",
        "Pessoa2|Pessoa|Teste.Pessoas|Apelidos=[ArrayItemName=\"string\"]|Cotas=[ArrayItemName=\"int\"]"
        "|Foto=[ArrayItemName=\"unsignedByte\"]|TiposAceitos=[ArrayItemName=\"Tipo\"]",
        "Agencia2|Agencia|Teste.Pessoas|Bancos=[ArrayItemName=\"Banco\"]",
        "Agencia||Teste.Pessoas",
        "Pessoa||Teste.Pessoas",
        "Esquema||ws",
        "RetornoOfPessoa2|RetornoOfPessoa|ZOZ.WebService",
        "RetornoOfPessoa||ZOZ.WebService",
        "RetornoOfboolean2|RetornoOfboolean|ZOZ.WebService",
        "RetornoOfboolean||ZOZ.WebService",
        "fieldTO||ws",
        "requestTO||ws|fields=[ArrayItemName=\"fields\"]",
    };
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(a.tipos.URIToClass(nsPessoas.uri(), "Pessoa"), &a.classe("Pessoa2"));

    const auto cadastro = a.interfaces.interfaceInfo(a.interface("ICadastro"));
    ASSERT_TRUE(cadastro);
    EXPECT_EQ(cadastro->ns, u"http://tempuri.org/");
    EXPECT_EQ(cadastro->acaoSoapPadrao, u"http://tempuri.org/ICadastro/%operationName%");
    EXPECT_EQ(cadastro->opcoes, opcaoInvocacao(ioDocument) | opcaoInvocacao(ioHasNamespace)
                                    | opcaoInvocacao(ioHasDefaultSOAPAction));
    QStringList registros;
    for (const InfoMetodo &m : cadastro->metodos) {
        registros << QStringLiteral("%1 %2 %3").arg(m.nome, m.opcoes).arg(m.bits);
        for (const InfoParametro &p : m.parametros)
            registros << QStringLiteral("  %1 %2 %3").arg(p.nome, QString(p.opcoes).replace(nsWebService.uri(), "ws")).arg(p.bits);
    }
    EXPECT_EQ(registros, (QStringList{
                             "BuscarPessoa [ReturnName=\"BuscarPessoaResult\"] 5",
                             "  filtro  4",
                             "  BuscarPessoaResult [Namespace=\"ws\"] 4",
                             "SalvarPessoa [ReturnName=\"SalvarPessoaResult\"] 5",
                             "  pessoa [Namespace=\"" + nsPessoas.uri() + "\"] 4",
                             "  SalvarPessoaResult [Namespace=\"ws\"] 4",
                             "AgruparCodigos [ReturnName=\"AgruparCodigosResult\"] 5",
                             "  ProtocoloCargas [Namespace=\"" + ns::arrays.uri() + "\", ArrayItemName=\"int\"] 4",
                             "  AgruparCodigosResult [Namespace=\"ws\"] 4",
                             "EnviarArquivo [ReturnName=\"EnviarArquivoResult\"] 5",
                             "  arquivo [Namespace=\"" + ns::mensagem.uri() + "\"] 0",
                             "  EnviarArquivoResult [Namespace=\"ws\"] 4",
                             "ClassificarPessoa [ReturnName=\"ClassificarPessoaResult\"] 5",
                             "  tipo [Namespace=\"" + nsEnumeradores.uri() + "\"] 0",
                             "  ClassificarPessoaResult [Namespace=\"ws\"] 4",
                             "ContarPessoas [ReturnName=\"ContarPessoasResult\"] 5",
                             "  filtro  4",
                             "  ContarPessoasResult [Namespace=\"http://tempuri.org/\"] 4",
                         }));

    const auto executa = a.interfaces.interfaceInfo(a.interface("IExecuta"));
    EXPECT_EQ(executa->codificacao, QString());
    EXPECT_EQ(executa->acaoSoapPadrao, QString());
    ASSERT_EQ(executa->metodos.size(), 1u);
    EXPECT_EQ(executa->metodos[0].opcoes, u"[ReturnName=\"return\"]");
    EXPECT_EQ(executa->metodos[0].bits, 9);
    ASSERT_EQ(executa->metodos[0].parametros.size(), 2u);
    EXPECT_EQ(executa->metodos[0].parametros[0].bits, 8);
    EXPECT_EQ(executa->metodos[0].parametros[1].opcoes, u"[ArrayItemName=\"fields\"]");

    const auto rpc = a.interfaces.interfaceInfo(a.interface("IRpc"));
    EXPECT_EQ(rpc->acaoSoapPadrao, u"urn:Teste-IRpc#%operationName%");
    EXPECT_FALSE(rpc->tem(ioDocument));
    EXPECT_TRUE(rpc->metodos.empty());
}

TEST(RegistroDaUnidade, ASegundaInicializacaoNadaRegistra)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    Unidade unidade{kUnidadeTeste};
    unidade.Inicializa({interfaces, tipos});
    const auto primeira = tipos.entradas().size();
    const auto metodos = interfaces.interfaceInfo(unidade.interface(u"ICadastro"))->metodos.size();
    TInvokableClassRegistry outras;
    TRemotableTypeRegistry outros;
    unidade.Inicializa({outras, outros});
    unidade.Finaliza();
    unidade.Inicializa({outras, outros});
    EXPECT_EQ(outros.entradas().size(), 0u);
    EXPECT_EQ(outras.quantidade(), 0);
    unidade.Registra({interfaces, tipos});  // unguarded: the repeats are ignored
    EXPECT_EQ(tipos.entradas().size(), primeira);
    EXPECT_EQ(interfaces.interfaceInfo(unidade.interface(u"ICadastro"))->metodos.size(), metodos);
}

TEST(RegistroDaUnidade, DuasUnidadesComCopiasDeUmContrato)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    Unidade primeira{kUnidadeTeste};
    Unidade copia{kUnidadeCopia};
    primeira.Inicializa({interfaces, tipos});
    copia.Inicializa({interfaces, tipos});
    int bancos = 0;
    for (const InfoTipo &e : tipos.entradas())
        bancos += e.nomeXml() == u"Banco";
    EXPECT_EQ(bancos, 4);
    EXPECT_EQ(tipos.URIToClass(nsPessoas.uri(), "Banco"), &primeira.classe(u"Banco2"));
    EXPECT_NE(&copia.classe(u"Banco4"), &primeira.classe(u"Banco2"));
    EXPECT_EQ(tipos.info(copia.classe(u"Banco4"))->nomeExterno, u"Banco");
}

// Many threads register their own units' types and look them up at once.
TEST(RegistroDaUnidade, RegistrosELeiturasEmParalelo)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    constexpr int kLinhas = 8;
    std::vector<std::unique_ptr<Unidade>> unidades;
    for (int i = 0; i < kLinhas; ++i)
        unidades.push_back(std::make_unique<Unidade>(i % 2 ? kUnidadeCopia : kUnidadeTeste));
    for (const auto &u : unidades)
        (void)u->tipos();  // built before the threads, as the library builds them at load
    std::atomic<int> falhas{0};
    std::vector<std::thread> linhas;
    for (int i = 0; i < kLinhas; ++i)
        linhas.emplace_back([&, i] {
            for (int vez = 0; vez < 50; ++vez) {
                unidades[i]->Registra({interfaces, tipos});
                const Classe *banco = tipos.URIToClass(nsPessoas.uri(), "Banco");
                if (!banco || banco->nomeXml() != u"Banco" || !tipos.info(*banco))
                    ++falhas;
                (void)tipos.entradas();
            }
        });
    for (auto &linha : linhas)
        linha.join();
    EXPECT_EQ(falhas, 0);
    const std::size_t porUnidade = 26;  // the test unit's types
    EXPECT_EQ(tipos.entradas().size(), porUnidade * 4 + 3 * 4);
    EXPECT_EQ(interfaces.quantidade(), 4 * 3);
}

// A contract declared before the types its fields name, one of them by wire
// name only (a table the unit may not hold).
constinit const Contrato Titular{nsPessoas, "Titular", {{"Nome", xs::string, opt_nil}}};
constinit const Contrato Carteira{nsPessoas, "Carteira", {
    {"Bancos", ArrayOfBanco, opt_nil},
    {"Dono", adiante(nsPessoas, "Titular"), opt_nil},
    {"Sede", adiante(nsPessoas, "Banco"), opt_nil},
}};
constinit const Arranjo ArrayOfTitular{nsPessoas, "ArrayOfTitular", adiante(nsPessoas, "Titular")};
const ListaDeTipos kCarteira = {
    {"Carteira2", Carteira, "Carteira"}, {"ArrayOfBanco", ArrayOfBanco}, {"Banco2", Banco, "Banco"}};
const ListaDeTipos kTitular = {{"Titular2", Titular, "Titular"}};
const DeclaracaoUnidade kSemTitular{"SemTitular", {}, {&kCarteira}};
const DeclaracaoUnidade kComTitular{"ComTitular", {}, {&kCarteira, &kTitular}};

TEST(RegistroDaUnidade, CamposNomeiamTiposDeclaradosDepoisOuFicamPendentes)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    Unidade sem{kSemTitular};
    sem.Registra({interfaces, tipos});
    const Classe &carteira = sem.classe(u"Carteira2");
    EXPECT_EQ(tipos.GetExternalPropName(carteira, QStringLiteral("Bancos")), u"[ArrayItemName=\"Banco\"]");
    ASSERT_EQ(carteira.campos().size(), 2u);
    EXPECT_EQ(carteira.campos()[1].nome, u"Sede");
    EXPECT_EQ(carteira.campos()[1].tipo.classe(), &sem.classe(u"Banco2"));
    ASSERT_EQ(sem.pendentes().size(), 1u);
    const Pendencia &p = sem.pendentes().front();
    EXPECT_EQ(QStringList({p.classe, p.campo, p.ns, p.nome}),
              QStringList({"Carteira2", "Dono", nsPessoas.uri(), "Titular"}));

    Unidade com{kComTitular};
    EXPECT_TRUE(com.pendentes().empty());
    const Classe &completa = com.classe(u"Carteira2");
    ASSERT_EQ(completa.campos().size(), 3u);
    EXPECT_EQ(completa.campos()[1].tipo.classe(), &com.classe(u"Titular2"));
}

const ListaDeTipos kSemBanco = {{"DadosBancarios2", DadosBancarios}};
const DeclaracaoUnidade kFaltaBanco{"FaltaBanco", {}, {&kSemBanco}};
const ListaDeTipos kRepetido = {{"Banco2", Banco, "Banco2"}};
const DeclaracaoUnidade kNomeRepetido{"NomeRepetido", {}, {&kRepetido}};
const ListaDeTipos kBaseAdiante = {derivada("Banco", "Banco2"), {"Banco2", Banco}};
const DeclaracaoUnidade kDerivadaAntes{"DerivadaAntes", {}, {&kBaseAdiante}};
const ListaDeTipos kItemAdiante = {{"ArrayOfTitular", ArrayOfTitular}};
const DeclaracaoUnidade kItemSemTipo{"ItemSemTipo", {}, {&kItemAdiante}};

TEST(RegistroDaUnidade, DeclaracoesQueNaoSeSustentam)
{
    const std::vector<std::pair<const DeclaracaoUnidade *, const char *>> casos = {
        {&kFaltaBanco, "DadosBancarios2.Banco names Banco, which the unit does not declare"},
        {&kNomeRepetido, "the name Banco2 is declared twice"},
        {&kDerivadaAntes, "Banco derives from Banco2, which is not a class declared before it"},
        {&kItemSemTipo, "ArrayOfTitular names Titular, which the unit does not declare"},
    };
    for (const auto &[declaracao, mensagem] : casos) {
        Unidade unidade{*declaracao};
        esperaErro<ErroDeclaracao>([&] { (void)unidade.tipos(); }, mensagem);
    }
}

} // namespace

namespace {

// A record declared before the array its field names.
const ListaDeTipos kArranjoDepois = {{"Agencia2", Agencia}, {"Pessoa2", Pessoa}, {"ArrayOfBanco", ArrayOfBanco},
                                     {"Banco2", Banco},     {"Certificado2", Certificado},
                                     {"DadosBancarios2", DadosBancarios}, {"ArrayOfstring", ArrayOfstring},
                                     {"ArrayOfint", ArrayOfint}, {"StreamBody", StreamBody},
                                     {"TipoPessoa", TipoPessoa}, {"ArrayOfTipoPessoa", ArrayOfTipoPessoa},
                                     {"TipoContaBanco", TipoContaBanco}};
const DeclaracaoUnidade kArranjoDepoisDoRegistro{"ArranjoDepois", {}, {&kArranjoDepois}};

} // namespace

TEST(RegistroDaUnidade, UmArranjoDeclaradoDepoisDoRegistroQueONomeia)
{
    Unidade unidade{kArranjoDepoisDoRegistro};
    const Classe &agencia = unidade.classe(u"Agencia2");
    EXPECT_EQ(agencia.campos()[agencia.indice(u"Bancos")].item, u"Banco");
    const Classe &pessoa = unidade.classe(u"Pessoa2");
    EXPECT_EQ(pessoa.campos()[pessoa.indice(u"Apelidos")].item, u"string");
}
