// The document/literal writer and reader: wire forms, round trips, requests
// and responses of registered operations, and hostile input.

#include "ambiente_teste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/resource.h>

#include <functional>
#include <limits>

using namespace teste;

namespace {

class Mensagens : public ::testing::Test {
protected:
    Ambiente a;

    QStringList linhas(const TRemotable &r) { return elementos(EscreveRegistro(r, a.registros())); }

    std::unique_ptr<TRemotable> pessoaCompleta()
    {
        auto p = a.cria("Pessoa2");
        p->setLista(u"Apelidos", {QStringLiteral("Zé"), QString()});
        p->setTexto(u"CPFCNPJ", QStringLiteral("12.345.678/0001-90 <&>"));
        auto certificado = a.cria("Certificado");
        certificado->setLogico(u"CertificadoAtivo", true);
        certificado->setDataHora(u"DataFim", std::make_unique<TXSDateTime>(QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59), QTimeZone::utc())));
        p->setObjeto(u"Certificado", std::move(certificado));
        p->setInteiro(u"Codigo", std::numeric_limits<qint32>::max());
        p->setLista(u"Cotas", {1, -2});
        auto dados = a.cria("DadosBancarios2");
        dados->setTexto(u"Agencia", QStringLiteral("0001"));
        auto banco = a.cria("Banco2");
        banco->setTexto(u"CodigoBanco", QStringLiteral("341"));
        dados->setObjeto(u"Banco", std::move(banco));
        auto portador = a.cria("Pessoa");
        portador->setInteiro(u"Codigo", 7);
        portador->setDecimal(u"Limite", std::make_unique<TXSDecimal>(QStringLiteral("0.00")));
        dados->setObjeto(u"PortadorConta", std::move(portador));
        dados->setEnumeracao(u"TipoContaBanco", u"Poupança");
        p->setObjeto(u"DadosBancarios", std::move(dados));
        p->setBytes(u"Foto", QByteArray("\0\xff" "abc", 5));
        p->setInteiro(u"Idade", 255);
        p->setDecimal(u"Limite", std::make_unique<TXSDecimal>(QStringLiteral("-12345678901234567890.125")));
        p->setReal(u"Nota", 0.1);
        p->setVariante(u"Observacao", QVariant(qint64(9007199254740993)));
        p->setInteiro(u"Protocolo", std::numeric_limits<qint64>::max());
        p->setEnumeracao(u"Tipo", u"Juridica");
        p->setLista(u"TiposAceitos", {QStringLiteral("Fisica"), QStringLiteral("Juridica")});
        return p;
    }
};

TEST_F(Mensagens, RegistroNovoEscreveSoOsElementosObrigatorios)
{
    EXPECT_EQ(linhas(*a.cria("Pessoa2")), (QStringList{"p:Pessoa", "  p:Codigo=0", "  p:Limite nil"}));
    EXPECT_EQ(linhas(*a.cria("RetornoOfPessoa")), QStringList{"w:RetornoOfPessoa"});
}

TEST_F(Mensagens, FormasNoFio)
{
    struct Caso {
        const char *nome;
        std::function<void(TRemotable &)> prepara;
        QStringList esperadas;
    };
    const std::vector<Caso> casos = {
        {"texto vazio especificado", [](TRemotable &p) { p.setTexto(u"CPFCNPJ", {}); }, {"  p:CPFCNPJ"}},
        {"objeto nulo e nillable", [](TRemotable &p) { p.setObjeto(u"DadosBancarios", nullptr); }, {"  p:DadosBancarios nil"}},
        {"enumeracao pelo nome",
         [this](TRemotable &p) {
             auto d = a.cria("DadosBancarios2");
             d->setOrdinal(u"TipoContaBanco", 1);
             p.setObjeto(u"DadosBancarios", std::move(d));
         },
         {"  p:DadosBancarios", "    p:TipoContaBanco=Poupança"}},
        {"itens de texto no namespace dos arranjos",
         [](TRemotable &p) { p.setLista(u"Apelidos", {QStringLiteral("a"), QStringLiteral("b")}); },
         {"  p:Apelidos", "    a:string=a", "    a:string=b"}},
        {"arranjo vazio e nillable", [](TRemotable &p) { p.setLista(u"Apelidos", {}); }, {"  p:Apelidos"}},
        {"arranjo nulo", [](TRemotable &p) { p.setNulo(u"Apelidos"); }, {"  p:Apelidos nil"}},
        {"texto nulo", [](TRemotable &p) { p.setNulo(u"CPFCNPJ"); }, {"  p:CPFCNPJ nil"}},
        {"item de texto nulo", [](TRemotable &p) { p.setLista(u"Apelidos", {QVariant()}); },
         {"  p:Apelidos", "    a:string nil"}},
        {"arranjo vazio nao nillable", [](TRemotable &p) { p.setLista(u"Cotas", {}); }, {"  p:Cotas"}},
        {"nome de item registrado", [](TRemotable &p) { p.setLista(u"TiposAceitos", {1}); },
         {"  p:TiposAceitos", "    e:Tipo=Juridica"}},
        {"bytes em base64", [](TRemotable &p) { p.setBytes(u"Foto", "abc"); }, {"  p:Foto=YWJj"}},
        {"64 bits", [](TRemotable &p) { p.setInteiro(u"Protocolo", std::numeric_limits<qint64>::min()); },
         {"  p:Protocolo=-9223372036854775808"}},
        {"real mais curto", [](TRemotable &p) { p.setReal(u"Nota", 1e300); }, {"  p:Nota=1e+300"}},
        {"variante", [](TRemotable &p) { p.setVariante(u"Observacao", true); }, {"  p:Observacao=true"}},
        {"variante nula e nillable", [](TRemotable &p) { p.setVariante(u"Observacao", {}); }, {"  p:Observacao nil"}},
    };
    for (const Caso &caso : casos) {
        auto p = a.cria("Pessoa2");
        caso.prepara(*p);
        const QStringList escritas = linhas(*p);
        for (const QString &linha : caso.esperadas)
            EXPECT_TRUE(escritas.contains(linha)) << caso.nome << ": " << escritas.join(u'\n').toStdString();
    }
}

TEST_F(Mensagens, ObrigatorioNaoNillableNuloERecusadoComContratoECampo)
{
    esperaErro<ErroSoap>([&] { EscreveRegistro(*a.cria("Agencia2"), a.registros()); },
                         "Agencia.Gerente is required and cannot be nil, but holds nothing");
}

TEST_F(Mensagens, EscreverLerEEscreverDeNovoDaOMesmoXml)
{
    std::vector<std::unique_ptr<TRemotable>> registros;
    registros.push_back(pessoaCompleta());
    auto agencia = a.cria("Agencia");
    Objetos bancos;
    bancos.push_back(a.cria("Banco2"));
    bancos.push_back(nullptr);
    bancos.push_back(a.cria("Banco"));
    bancos.back()->setTexto(u"NomeBanco", QStringLiteral("Itaú"));
    agencia->setObjetos(u"Bancos", std::move(bancos));
    agencia->setObjeto(u"Gerente", pessoaCompleta());
    registros.push_back(std::move(agencia));
    auto pedido = a.cria("requestTO");
    pedido->setTexto(u"context", QStringLiteral("ctx"));
    Objetos campos;
    for (const char *chave : {"a", "b", "c"}) {
        campos.push_back(a.cria("fieldTO"));
        campos.back()->setTexto(u"key", QString::fromLatin1(chave));
    }
    campos.push_back(nullptr);
    pedido->setObjetos(u"fields", std::move(campos));
    registros.push_back(std::move(pedido));

    for (const auto &r : registros) {
        const QByteArray primeiro = EscreveRegistro(*r, a.registros());
        const auto lido = LeRegistro(primeiro, r->classe(), a.registros());
        EXPECT_EQ(EscreveRegistro(*lido, a.registros()), primeiro) << r->classe().nome().toStdString();
    }
    const auto lida = LeRegistro(EscreveRegistro(*registros[0], a.registros()), a.classe("Pessoa2"), a.registros());
    EXPECT_EQ(lida->inteiro(u"Protocolo"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(lida->texto(u"CPFCNPJ"), u"12.345.678/0001-90 <&>");
    EXPECT_EQ(lida->objeto(u"DadosBancarios")->enumeracao(u"TipoContaBanco"), u"Poupança");
    EXPECT_EQ(&lida->objeto(u"DadosBancarios")->objeto(u"PortadorConta")->classe(), &a.classe("Pessoa2"));
    EXPECT_EQ(lida->bytes(u"Foto"), QByteArray("\0\xff" "abc", 5));
    EXPECT_EQ(lida->variante(u"Observacao"), QVariant(qint64(9007199254740993)));
    EXPECT_EQ(lida->real(u"Nota"), 0.1);
    EXPECT_FALSE(lida->objeto(u"Certificado")->especificado(u"DataInicio"));
    const auto leituraPedido = LeRegistro(EscreveRegistro(*registros[2], a.registros()), a.classe("requestTO"), a.registros());
    EXPECT_EQ(leituraPedido->objetos(u"fields").size(), 4u);
    EXPECT_EQ(leituraPedido->objetos(u"fields")[3], nullptr);
}

TEST_F(Mensagens, ORegistroDeEsquemaGuardaODocumentoInteiro)
{
    const QByteArray xml = "<v:Esquema xmlns:v=\"http://provedor.teste/ws\">"
                           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                           "<xs:element name=\"Table\" type=\"xs:string\"/>texto</xs:schema></v:Esquema>";
    auto esquema = LeRegistro(xml, a.classe("Esquema"), a.registros());
    Documento documento = esquema->documento(u"schema");
    ASSERT_TRUE(documento);
    EXPECT_EQ(documento->raiz.nome, u"schema");
    ASSERT_EQ(documento->raiz.filhos.size(), 2u);
    EXPECT_EQ(documento->raiz.filhos[0].atributos.value(QStringLiteral("type")), u"xs:string");
    const QByteArray escrito = EscreveRegistro(*esquema, a.registros());
    EXPECT_EQ(EscreveRegistro(*LeRegistro(escrito, a.classe("Esquema"), a.registros()), a.registros()), escrito);
    EXPECT_TRUE(escrito.contains("type=\"xs:string\""));
    EXPECT_EQ(documento.use_count(), 2);
    esquema.reset();
    EXPECT_EQ(documento.use_count(), 1);

    // A prefix declared outside the document goes with it.
    const QByteArray fora = "<v:Esquema xmlns:v=\"http://provedor.teste/ws\" xmlns:s=\"http://www.w3.org/2001/XMLSchema\">"
                            "<s:schema><s:element type=\"s:string\"/></s:schema></v:Esquema>";
    const Documento proprio = LeRegistro(fora, a.classe("Esquema"), a.registros())->documento(u"schema");
    ASSERT_EQ(proprio->raiz.declaracoes.size(), 1);
    EXPECT_EQ(proprio->raiz.declaracoes[0].prefix(), u"s");
}

TEST_F(Mensagens, RequisicoesDasOperacoes)
{
    const InterfaceSoap &cadastro = a.interface("ICadastro");
    auto requisicao = [&](const char *operacao, std::vector<Valor> argumentos) {
        return EscreveRequisicao(cadastro, QString::fromLatin1(operacao), argumentos, a.registros());
    };
    std::vector<Valor> busca;
    busca.emplace_back(qint64(5));
    busca.emplace_back(std::monostate{});
    const Requisicao buscar = requisicao("BuscarPessoa", std::move(busca));
    EXPECT_EQ(buscar.acaoSoap, u"http://tempuri.org/ICadastro/BuscarPessoa");
    EXPECT_EQ(elementos(buscar.envelope), (QStringList{"soap:Envelope", "  soap:Body", "    t:BuscarPessoa",
                                                       "      t:codigo=5", "      t:filtro nil"}));

    std::vector<Valor> salva;
    salva.emplace_back(a.cria("Pessoa2"));
    EXPECT_EQ(elementos(requisicao("SalvarPessoa", std::move(salva)).envelope).mid(2),
              (QStringList{"    t:SalvarPessoa", "      t:pessoa", "        p:Codigo=0", "        p:Limite nil"}));

    std::vector<Valor> agrupa;
    agrupa.emplace_back(QVariantList{1, 2});
    EXPECT_EQ(elementos(requisicao("AgruparCodigos", std::move(agrupa)).envelope).mid(3),
              (QStringList{"      t:ProtocoloCargas", "        a:int=1", "        a:int=2"}));

    std::vector<Valor> arquivo;
    arquivo.emplace_back(QByteArray("abc"));
    EXPECT_EQ(elementos(requisicao("EnviarArquivo", std::move(arquivo)).envelope).mid(3),
              (QStringList{"      t:arquivo=YWJj"}));

    std::vector<Valor> classifica;
    classifica.emplace_back(qint64(1));
    classifica.emplace_back(std::make_unique<TXSDecimal>(QStringLiteral("1.5")));
    EXPECT_EQ(elementos(requisicao("ClassificarPessoa", std::move(classifica)).envelope).mid(3),
              (QStringList{"      t:tipo=Juridica", "      t:limite=1.5"}));

    std::vector<Valor> conta;  // the out parameter is not sent
    conta.emplace_back(QStringLiteral("Zé"));
    EXPECT_EQ(elementos(requisicao("ContarPessoas", std::move(conta)).envelope).mid(3),
              (QStringList{"      t:filtro=Zé"}));

    auto pedido = a.cria("requestTO");
    pedido->setTexto(u"context", QStringLiteral("ctx"));
    Objetos campos;
    for (const char *chave : {"a", "b", "c"}) {
        campos.push_back(a.cria("fieldTO"));
        campos.back()->setTexto(u"key", QString::fromLatin1(chave));
    }
    pedido->setObjetos(u"fields", std::move(campos));
    std::vector<Valor> executa;
    executa.emplace_back(std::move(pedido));
    const Requisicao execute = EscreveRequisicao(a.interface("IExecuta"), u"execute", executa, a.registros());
    EXPECT_EQ(execute.acaoSoap, QString());
    EXPECT_EQ(elementos(execute.envelope).mid(2),
              (QStringList{"    v:execute", "      arg0", "        context=ctx", "        fields", "          key=a",
                           "        fields", "          key=b", "        fields", "          key=c"}));
}

TEST_F(Mensagens, RequisicoesRecusadas)
{
    const InterfaceSoap &cadastro = a.interface("ICadastro");
    struct Caso {
        const InterfaceSoap *interface;
        const char *operacao;
        std::function<std::vector<Valor>()> argumentos;
        const char *mensagem;
    };
    const std::vector<Caso> casos = {
        {&cadastro, "ClassificarPessoa",
         [] {
             std::vector<Valor> v;
             v.emplace_back(qint64(0));
             v.emplace_back(std::unique_ptr<TXSDecimal>());
             return v;
         },
         "ICadastro.ClassificarPessoa.limite is required and cannot be nil"},
        {&cadastro, "BuscarPessoa",
         [] {
             std::vector<Valor> v;
             v.emplace_back(qint64(1));
             return v;
         },
         "ICadastro.BuscarPessoa.filtro has no argument"},
        {&cadastro, "BuscarPessoa",
         [] {
             std::vector<Valor> v;
             v.emplace_back(QStringLiteral("5"));
             v.emplace_back(QString());
             return v;
         },
         "ICadastro.BuscarPessoa.codigo takes a int"},
        {&cadastro, "Inexistente", [] { return std::vector<Valor>(); }, "ICadastro has no operation Inexistente"},
        {&a.interface("IRpc"), "Consultar",
         [] {
             std::vector<Valor> v;
             v.emplace_back(QStringLiteral("01001000"));
             return v;
         },
         "the interface IRpc is not document style"},
    };
    for (const Caso &caso : casos)
        esperaErro<ErroSoap>(
            [&] { EscreveRequisicao(*caso.interface, QString::fromLatin1(caso.operacao), caso.argumentos(), a.registros()); },
            caso.mensagem);
    TInvokableClassRegistry vazio;
    TRemotableTypeRegistry semTipos;
    EXPECT_THROW(EscreveRegistro(*a.cria("Banco2"), {vazio, semTipos}), ErroSoap);
}

const char kRespostaBusca[] = R"(<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
  <s:Header><Rastro xmlns="urn:x">1</Rastro></s:Header>
  <s:Body>
    <BuscarPessoaResponse xmlns="http://tempuri.org/">
      <BuscarPessoaResult xmlns:a="http://schemas.datacontract.org/2004/07/ZOZ.WebService"
                          xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <a:CodigoMensagem>200</a:CodigoMensagem>
        <a:DataRetorno>29/02/2024 10:00</a:DataRetorno>
        <a:Mensagem i:nil="true"/>
        <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Teste.Pessoas">
          <b:Apelidos xmlns:c="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
            <c:string>Zé</c:string><c:string i:nil="true"/>
          </b:Apelidos>
          <b:Codigo>42</b:Codigo>
          <b:Limite>10.00</b:Limite>
          <b:Tipo>Juridica</b:Tipo>
        </a:Objeto>
        <a:Status>true</a:Status>
      </BuscarPessoaResult>
    </BuscarPessoaResponse>
  </s:Body>
</s:Envelope>)";

TEST_F(Mensagens, RespostasDasOperacoes)
{
    const Valor valor = LeResposta(a.interface("ICadastro"), u"BuscarPessoa", kRespostaBusca, a.registros());
    const auto &retorno = std::get<std::unique_ptr<TRemotable>>(valor);
    ASSERT_TRUE(retorno);
    EXPECT_EQ(&retorno->classe(), &a.classe("RetornoOfPessoa2"));
    EXPECT_EQ(retorno->inteiro(u"CodigoMensagem"), 200);
    EXPECT_TRUE(retorno->especificado(u"Mensagem"));
    EXPECT_TRUE(retorno->logico(u"Status"));
    const TRemotable *pessoa = retorno->objeto(u"Objeto");
    ASSERT_TRUE(pessoa);
    EXPECT_EQ(pessoa->inteiro(u"Codigo"), 42);
    EXPECT_EQ(pessoa->lista(u"Apelidos"), (QVariantList{QStringLiteral("Zé"), QVariant()}));
    EXPECT_EQ(pessoa->decimal(u"Limite")->DecimalString(), u"10.00");
    EXPECT_EQ(pessoa->enumeracao(u"Tipo"), u"Juridica");
    EXPECT_FALSE(pessoa->especificado(u"DadosBancarios"));

    const QByteArray texto = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
        <ContarPessoasResponse xmlns="http://tempuri.org/"><ContarPessoasResult>3 pessoas</ContarPessoasResult>
        </ContarPessoasResponse></s:Body></s:Envelope>)";
    EXPECT_EQ(std::get<QString>(LeResposta(a.interface("ICadastro"), u"ContarPessoas", texto, a.registros())),
              u"3 pessoas");

    const InterfaceSoap &executa = a.interface("IExecuta");
    const QByteArray pares = R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>
        <ns2:executeResponse xmlns:ns2="http://provedor.teste/ws"><return>
        <fields><key>a</key><value>1</value></fields><fields><key>b</key></fields>
        </return></ns2:executeResponse></soap:Body></soap:Envelope>)";
    const Valor lidos = LeResposta(executa, u"execute", pares, a.registros());
    const Objetos &campos = std::get<Objetos>(lidos);
    ASSERT_EQ(campos.size(), 2u);
    EXPECT_EQ(campos[0]->texto(u"value"), u"1");
    EXPECT_FALSE(campos[1]->especificado(u"value"));

    const QByteArray semRetorno = R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>
        <ns2:executeResponse xmlns:ns2="http://provedor.teste/ws"/></soap:Body></soap:Envelope>)";
    EXPECT_TRUE(std::get<Objetos>(LeResposta(executa, u"execute", semRetorno, a.registros())).empty());

    const QByteArray falha = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>
        <faultcode>s:Client</faultcode><faultstring xml:lang="pt-BR">Protocolo inválido</faultstring>
        <detail><Erro xmlns="urn:x">12</Erro></detail></s:Fault></s:Body></s:Envelope>)";
    try {
        LeResposta(a.interface("ICadastro"), u"BuscarPessoa", falha, a.registros());
        FAIL();
    } catch (const FalhaSoap &f) {
        EXPECT_EQ(f.codigo(), u"s:Client");
        EXPECT_EQ(f.texto(), u"Protocolo inválido");
    }
}

QByteArray pessoa(const QByteArray &campos, const QByteArray &antes = {})
{
    return antes + "<p:Pessoa xmlns:p=\"http://schemas.datacontract.org/2004/07/Teste.Pessoas\" "
                   "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
           + campos + "</p:Pessoa>";
}

// A person holding bank data holding a person ..., each with its required fields.
QByteArray aninhado(int niveis)
{
    auto comDados = [](const QByteArray &dados) {
        return "<p:Codigo>1</p:Codigo><p:DadosBancarios>" + dados + "</p:DadosBancarios><p:Limite i:nil=\"true\"/>";
    };
    QByteArray xml = "<p:Codigo>1</p:Codigo><p:Limite i:nil=\"true\"/>";
    for (int i = 0; i < niveis; ++i)
        xml = i % 2 ? comDados(xml) : "<p:PortadorConta>" + xml + "</p:PortadorConta>";
    return comDados(xml);
}

TEST_F(Mensagens, EntradasHostisSaoRecusadasComMotivo)
{
    const std::vector<std::pair<QByteArray, const char *>> casos = {
        {pessoa("<p:Codigo>&a;</p:Codigo>", "<!DOCTYPE p:Pessoa [<!ENTITY a \"1\">]>"), "document type declaration"},
        {pessoa("<p:Codigo>1</p:Codigo>", "<!DOCTYPE p:Pessoa SYSTEM \"file:///etc/passwd\">"), "document type declaration"},
        {pessoa("<p:Codigo>&xxe;</p:Codigo>"), "malformed XML"},
        {pessoa(aninhado(71)), "nest deeper than 64"},
        {pessoa("<p:Tipo>Outra</p:Tipo>"), "Pessoa.Tipo: \"Outra\" is not a value of TipoPessoa"},
        {pessoa("<p:Codigo>12a</p:Codigo>"), "Pessoa.Codigo: \"12a\" is not a int"},
        {pessoa("<p:Codigo>2147483648</p:Codigo>"), "Pessoa.Codigo: \"2147483648\" is not a int"},
        {pessoa("<p:Idade>256</p:Idade>"), "Pessoa.Idade: \"256\" is not a unsignedByte"},
        {pessoa("<p:Nota>1,5</p:Nota>"), "Pessoa.Nota: \"1,5\" is not a double"},
        {pessoa("<p:Limite>1e3</p:Limite>"), "Pessoa.Limite: \"1e3\" is not a decimal"},
        {pessoa("<p:Certificado><p:CertificadoAtivo>sim</p:CertificadoAtivo></p:Certificado>"),
         "Certificado.CertificadoAtivo: \"sim\" is not a boolean"},
        {pessoa("<p:Certificado><p:DataFim>2024-02-30T00:00:00</p:DataFim></p:Certificado>"),
         "Certificado.DataFim: \"2024-02-30T00:00:00\" is not a dateTime"},
        {pessoa("<p:Nome>x</p:Nome>"), "unexpected element {http://schemas.datacontract.org/2004/07/Teste.Pessoas}Nome in Pessoa"},
        {pessoa("<Codigo>1</Codigo>"), "unexpected element {}Codigo in Pessoa"},
        {pessoa("solto<p:Codigo>1</p:Codigo>"), "unexpected text \"solto\" in Pessoa"},
        {pessoa("<p:Codigo i:nil=\"true\"/>"), "Pessoa.Codigo cannot be nil"},
        {pessoa("<p:Codigo>1</p:Codigo><p:Codigo>2</p:Codigo>"), "Pessoa.Codigo stands twice"},
        {pessoa("<p:Codigo><p:Codigo/></p:Codigo>"), "inside a value"},
        {pessoa("<p:Foto>@@@</p:Foto>"), "Pessoa.Foto is not base64"},
        {pessoa("<p:Apelidos><p:string>x</p:string></p:Apelidos>"), "where the items string of Pessoa.Apelidos belong"},
        {pessoa("<p:Cotas><a:int xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\" i:nil=\"true\"/></p:Cotas>"),
         "Pessoa.Cotas: an item of int cannot be nil"},
        {pessoa("<p:Codigo>1</p:Codigo"), "malformed XML"},
        {"", "malformed XML"},
        {"<p:Banco xmlns:p=\"http://schemas.datacontract.org/2004/07/Teste.Pessoas\"/>", "unexpected element"},
    };
    for (const auto &[xml, mensagem] : casos)
        esperaErro<ErroSoap>([&] { LeRegistro(xml, a.classe("Pessoa2"), a.registros()); }, mensagem);
    EXPECT_NO_THROW(LeRegistro(pessoa(aninhado(51)), a.classe("Pessoa2"), a.registros()));
}

TEST_F(Mensagens, EnvelopesMalFormados)
{
    const QByteArray inicio = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)";
    const QByteArray resposta = R"(<BuscarPessoaResponse xmlns="http://tempuri.org/"/>)";
    const std::vector<std::pair<QByteArray, const char *>> casos = {
        {inicio + "</s:Envelope>", "the envelope has no body"},
        {inicio + "<s:Body/></s:Envelope>", "no single body"},
        {inicio + "<s:Body>" + resposta + "</s:Body><s:Body/></s:Envelope>", "no single body"},
        {inicio + "<s:Body><Outra xmlns=\"http://tempuri.org/\"/></s:Body></s:Envelope>", "unexpected element"},
        {inicio + "<s:Body>" + resposta + resposta + "</s:Body></s:Envelope>", "after the response"},
        {"<Envelope/>", "unexpected element {}Envelope"},
    };
    for (const auto &[xml, mensagem] : casos)
        esperaErro<ErroSoap>([&] { LeResposta(a.interface("ICadastro"), u"BuscarPessoa", xml, a.registros()); }, mensagem);
}

} // namespace

namespace {

// The raw text of what the writer sends: every namespace declared once, on the
// root, with its prefix; nil as xsi:nil="true"; an empty array as an empty
// element.
TEST_F(Mensagens, TextoCruDoQueEEscrito)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const QByteArray prefixosXs = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                                  R"( xmlns:xs="http://www.w3.org/2001/XMLSchema")";
    const QByteArray pessoas = R"( xmlns:a="http://schemas.datacontract.org/2004/07/Teste.Pessoas")";

    auto banco = a.cria("Banco2");
    banco->setNulo(u"CodigoBanco");
    banco->setTexto(u"NomeBanco", QStringLiteral("Itaú & <Cia>"));
    auto texto = [](const QByteArray &xml) { return xml.toStdString(); };
    EXPECT_EQ(texto(EscreveRegistro(*banco, a.registros())),
              (xml + "<a:Banco" + prefixosXs + pessoas
               + R"(><a:CodigoBanco xsi:nil="true"/><a:NomeBanco>Itaú &amp; &lt;Cia&gt;</a:NomeBanco></a:Banco>)" "\n")
                  .toStdString());

    auto pessoa = a.cria("Pessoa2");
    pessoa->setLista(u"Apelidos", {QStringLiteral("x"), QVariant()});
    pessoa->setLista(u"Cotas", {});
    auto dados = a.cria("DadosBancarios2");
    dados->setObjeto(u"PortadorConta", a.cria("Pessoa"));
    dados->setOrdinal(u"TipoContaBanco", 1);
    pessoa->setObjeto(u"DadosBancarios", std::move(dados));
    pessoa->setLista(u"TiposAceitos", {0});
    EXPECT_EQ(texto(EscreveRegistro(*pessoa, a.registros())),
              (xml + "<a:Pessoa" + prefixosXs + pessoas
                  + R"( xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays")"
                    R"( xmlns:c="http://schemas.datacontract.org/2004/07/Teste.Enumeradores">)"
                    R"(<a:Apelidos><b:string>x</b:string><b:string xsi:nil="true"/></a:Apelidos>)"
                    R"(<a:Codigo>0</a:Codigo><a:Cotas/>)"
                    R"(<a:DadosBancarios><a:PortadorConta><a:Codigo>0</a:Codigo><a:Limite xsi:nil="true"/>)"
                    R"(</a:PortadorConta><a:TipoContaBanco>Poupança</a:TipoContaBanco></a:DadosBancarios>)"
                    R"(<a:Limite xsi:nil="true"/><a:TiposAceitos><c:Tipo>Fisica</c:Tipo></a:TiposAceitos></a:Pessoa>)" "\n")
                  .toStdString());

    std::vector<Valor> busca;
    busca.emplace_back(qint64(5));
    busca.emplace_back(std::monostate{});
    EXPECT_EQ(texto(EscreveRequisicao(a.interface("ICadastro"), u"BuscarPessoa", busca, a.registros()).envelope),
              (xml + R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")" + prefixosXs
               + R"( xmlns:a="http://tempuri.org/"><soap:Body><a:BuscarPessoa><a:codigo>5</a:codigo>)"
                 R"(<a:filtro xsi:nil="true"/></a:BuscarPessoa></soap:Body></soap:Envelope>)" "\n")
                  .toStdString());
}

// An anyType value goes out with its XML Schema type as xsi:type, under the
// prefix the root declares for that namespace ("xs"), byte for byte.
TEST_F(Mensagens, TipoDeUmaVarianteComOPrefixoDeclarado)
{
    const QByteArray inicio = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                              R"(<a:Pessoa xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                              R"( xmlns:xs="http://www.w3.org/2001/XMLSchema")"
                              R"( xmlns:a="http://schemas.datacontract.org/2004/07/Teste.Pessoas">)"
                              R"(<a:Codigo>0</a:Codigo><a:Limite xsi:nil="true"/>)";
    const QByteArray fim = "</a:Pessoa>\n";
    const std::vector<std::pair<QVariant, QByteArray>> casos = {
        {QVariant(true), R"(<a:Observacao xsi:type="xs:boolean">true</a:Observacao>)"},
        {QVariant(-7), R"(<a:Observacao xsi:type="xs:int">-7</a:Observacao>)"},
        {QVariant(qint64(9007199254740993)), R"(<a:Observacao xsi:type="xs:long">9007199254740993</a:Observacao>)"},
        {QVariant(0.5), R"(<a:Observacao xsi:type="xs:double">0.5</a:Observacao>)"},
        {QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), QTimeZone::utc())),
         R"(<a:Observacao xsi:type="xs:dateTime">2024-02-29T23:59:58Z</a:Observacao>)"},
        {QVariant(QStringLiteral("Zé <&>")), R"(<a:Observacao xsi:type="xs:string">Zé &lt;&amp;&gt;</a:Observacao>)"},
    };
    for (const auto &[valor, elemento] : casos) {
        auto p = a.cria("Pessoa2");
        p->setVariante(u"Observacao", valor);
        EXPECT_EQ(EscreveRegistro(*p, a.registros()).toStdString(), (inicio + elemento + fim).toStdString());
    }
}

// What is read nil stays nil and goes out nil; an empty array stays empty.
TEST_F(Mensagens, NilLidoEEscritoDeVoltaNil)
{
    struct Caso {
        const char *nome;
        QByteArray campos;  // of a Pessoa
        const char *campo;
        bool nulo;
        QByteArray escrito;  // in what is written back
    };
    const QByteArray codigo = "<p:Codigo>1</p:Codigo>";
    const QByteArray limite = R"(<p:Limite i:nil="true"/>)";
    const QByteArray item = R"(<s:string xmlns:s="http://schemas.microsoft.com/2003/10/Serialization/Arrays" i:nil="1"/>)";
    const std::vector<Caso> casos = {
        {"texto nil true", R"(<p:CPFCNPJ i:nil="true"/>)" + codigo + limite, "CPFCNPJ", true,
         R"(<a:CPFCNPJ xsi:nil="true"/>)"},
        {"texto nil 1", R"(<p:CPFCNPJ i:nil="1"/>)" + codigo + limite, "CPFCNPJ", true, R"(<a:CPFCNPJ xsi:nil="true"/>)"},
        {"texto nil false", R"(<p:CPFCNPJ i:nil="false">x</p:CPFCNPJ>)" + codigo + limite, "CPFCNPJ", false,
         "<a:CPFCNPJ>x</a:CPFCNPJ>"},
        {"texto nil 0", R"(<p:CPFCNPJ i:nil="0"></p:CPFCNPJ>)" + codigo + limite, "CPFCNPJ", false,
         "<a:CPFCNPJ></a:CPFCNPJ>"},
        {"arranjo nil", R"(<p:Apelidos i:nil="1"/>)" + codigo + limite, "Apelidos", true, R"(<a:Apelidos xsi:nil="true"/>)"},
        {"arranjo vazio", "<p:Apelidos/>" + codigo + limite, "Apelidos", false, "<a:Apelidos/>"},
        {"item nil", "<p:Apelidos>" + item + "</p:Apelidos>" + codigo + limite, "Apelidos", false,
         R"(<a:Apelidos><b:string xsi:nil="true"/></a:Apelidos>)"},
        {"registro nil", codigo + R"(<p:DadosBancarios i:nil="1"/>)" + limite, "DadosBancarios", true,
         R"(<a:DadosBancarios xsi:nil="true"/>)"},
        {"variante nil", codigo + limite + R"(<p:Observacao i:nil="true"/>)", "Observacao", true,
         R"(<a:Observacao xsi:nil="true"/>)"},
    };
    for (const Caso &caso : casos) {
        std::unique_ptr<TRemotable> lida;
        try {
            lida = LeRegistro(pessoa(caso.campos), a.classe("Pessoa2"), a.registros());
        } catch (const std::exception &erro) {
            ADD_FAILURE() << caso.nome << ": " << erro.what();
            continue;
        }
        const QString campo = QString::fromLatin1(caso.campo);
        EXPECT_EQ(lida->nulo(campo), caso.nulo) << caso.nome;
        EXPECT_TRUE(lida->especificado(campo)) << caso.nome;
        const QByteArray escrito = EscreveRegistro(*lida, a.registros());
        EXPECT_TRUE(escrito.contains(caso.escrito)) << caso.nome << ": " << escrito.toStdString();
    }
    // A nil text read gives an empty text to the getter, and nil again to a round trip.
    const auto lida = LeRegistro(pessoa(R"(<p:CPFCNPJ i:nil="true"/><p:Codigo>1</p:Codigo><p:Limite i:nil="1"/>)"),
                                 a.classe("Pessoa2"), a.registros());
    EXPECT_EQ(lida->texto(u"CPFCNPJ"), QString());
    EXPECT_EQ(lida->decimal(u"Limite"), nullptr);
    EXPECT_TRUE(LeRegistro(EscreveRegistro(*lida, a.registros()), a.classe("Pessoa2"), a.registros())->nulo(u"CPFCNPJ"));
    // Only a nillable field takes nil.
    esperaErro<ErroCampo>([&] { a.cria("Pessoa2")->setNulo(u"Codigo"); }, "Pessoa2.Codigo: cannot be nil");
    esperaErro<ErroCampo>([&] { a.cria("Pessoa2")->setNulo(u"Cotas"); }, "Pessoa2.Cotas: cannot be nil");
    // A fresh record's nillable array is null until assigned.
    auto nova = a.cria("Pessoa2");
    EXPECT_TRUE(nova->nulo(u"Apelidos"));
    EXPECT_TRUE(nova->lista(u"Apelidos").isEmpty());
    nova->setLista(u"Apelidos", {});
    EXPECT_FALSE(nova->nulo(u"Apelidos"));
}

// Elements stand in their declared order, each required one present; the
// field is named.
TEST_F(Mensagens, ObrigatoriosEOrdemDosElementos)
{
    const QByteArray codigo = "<p:Codigo>1</p:Codigo>";
    const QByteArray limite = R"(<p:Limite i:nil="true"/>)";
    const std::vector<std::pair<QByteArray, const char *>> recusados = {
        {limite, "Pessoa.Codigo is required but missing"},
        {codigo, "Pessoa.Limite is required but missing"},
        {limite + codigo, "Pessoa.Codigo stands out of its order, after Pessoa.Limite"},
        {codigo + "<p:Tipo>Fisica</p:Tipo>" + limite, "Pessoa.Limite stands out of its order, after Pessoa.Tipo"},
        {"<p:CPFCNPJ>1</p:CPFCNPJ><p:Apelidos/>" + codigo + limite,
         "Pessoa.Apelidos stands out of its order, after Pessoa.CPFCNPJ"},
        {codigo + "<p:Nota>1</p:Nota><p:Idade>1</p:Idade>" + limite, "Pessoa.Idade stands out of its order, after Pessoa.Nota"},
        {codigo + "<p:DadosBancarios><p:TipoContaBanco>Corrente</p:TipoContaBanco><p:Agencia>1</p:Agencia>"
                  "</p:DadosBancarios>" + limite,
         "DadosBancarios.Agencia stands out of its order, after DadosBancarios.TipoContaBanco"},
        {codigo + "<p:DadosBancarios><p:PortadorConta>" + codigo + "</p:PortadorConta></p:DadosBancarios>" + limite,
         "Pessoa.Limite is required but missing"},
    };
    for (const auto &[campos, mensagem] : recusados)
        esperaErro<ErroSoap>([&] { LeRegistro(pessoa(campos), a.classe("Pessoa2"), a.registros()); }, mensagem);
    EXPECT_NO_THROW(LeRegistro(pessoa(codigo + limite), a.classe("Pessoa2"), a.registros()));
    EXPECT_NO_THROW(LeRegistro(pessoa("<p:CPFCNPJ>1</p:CPFCNPJ>" + codigo + "<p:Idade>1</p:Idade>" + limite
                                      + "<p:Nota>1</p:Nota><p:Tipo>Fisica</p:Tipo>"),
                               a.classe("Pessoa2"), a.registros()));

    // A repeated element repeats in one run; none of it at all is no item.
    const QByteArray pedido = R"(<v:requestTO xmlns:v="http://provedor.teste/ws">)";
    const std::vector<std::pair<QByteArray, const char *>> repetidos = {
        {"<fields/><context>c</context>", "requestTO.context stands out of its order, after requestTO.fields"},
        {"<fields/><context>c</context><fields/>", "requestTO.context stands out of its order"},
        {"<context>c</context><fields/><context>d</context>", "requestTO.context stands twice"},
    };
    for (const auto &[campos, mensagem] : repetidos)
        esperaErro<ErroSoap>([&] { LeRegistro(pedido + campos + "</v:requestTO>", a.classe("requestTO"), a.registros()); },
                             mensagem);
    EXPECT_EQ(LeRegistro(pedido + "<context>c</context><fields/><fields/></v:requestTO>", a.classe("requestTO"),
                         a.registros())
                  ->objetos(u"fields")
                  .size(),
              2u);
    EXPECT_TRUE(LeRegistro(pedido + "</v:requestTO>", a.classe("requestTO"), a.registros())->objetos(u"fields").empty());
}

} // namespace

namespace {

long picoDeMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

QByteArray envelope(const QByteArray &cabecalho, const QByteArray &resultado)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Header>)" + cabecalho
           + R"(</s:Header><s:Body><ContarPessoasResponse xmlns="http://tempuri.org/"><ContarPessoasResult>)"
           + resultado + "</ContarPessoasResult></ContarPessoasResponse></s:Body></s:Envelope>";
}

// A message or one text in it larger than its limit is refused before the
// parser builds it; one exactly at the limit is read.
TEST_F(Mensagens, LimitesDoDocumentoEDeCadaTexto)
{
    const qint64 k = 1024;
    const QByteArray grande(64 * k + 1, 'x');
    const QByteArray justo(64 * k, 'x');
    struct Caso {
        const char *nome;
        QByteArray xml;
        const char *erro;  // nullptr: read
    };
    const std::vector<Caso> casos = {
        {"valor no limite", envelope({}, justo), nullptr},
        {"valor acima", envelope({}, grande), "a text of the message at byte 165 is larger than the limit of 65536 bytes"},
        {"cabecalho pulado", envelope("<x>" + grande + "</x>", "1"), "at byte 77 is larger than the limit of 65536 bytes"},
        {"comentario", envelope("<!--" + grande + "-->", "1"), "at byte 74 is larger"},
        {"CDATA", envelope({}, "<![CDATA[" + grande + "]]>"), "at byte 165 is larger"},
        {"atributo", envelope("<x a=\"" + grande + "\"/>", "1"), "at byte 75 is larger"},
        {"atributo com >", envelope("<x a=\">" + grande + "\"/>", "1"), "is larger than the limit of 65536 bytes"},
        {"valor em pedacos", envelope({}, justo + "<!---->x"), "a text of the message is larger than the limit of 65536 bytes"},
        {"documento acima", envelope({}, QByteArray(1024 * k, 'x')), "the message is larger than the limit of 1 MB"},
    };
    const LimitesLeitura limites{1 << 20, 64 * k};
    for (const Caso &caso : casos) {
        auto le = [&] { return LeResposta(a.interface("ICadastro"), u"ContarPessoas", caso.xml, a.registros(), limites); };
        if (caso.erro)
            esperaErro<ErroSoap>(le, caso.erro);
        else
            EXPECT_EQ(std::get<QString>(le()).size(), 64 * k) << caso.nome;
    }
    EXPECT_NO_THROW(LeRegistro(pessoa("<p:Codigo>1</p:Codigo><p:Limite i:nil=\"1\"/>"), a.classe("Pessoa2"), a.registros(),
                               LimitesLeitura{180, 1000}));
    esperaErro<ErroSoap>([&] {
        LeRegistro(pessoa("<p:Codigo>1</p:Codigo><p:Limite i:nil=\"1\"/>"), a.classe("Pessoa2"), a.registros(),
                   LimitesLeitura{179, 1000});
    }, "the message is larger than the limit of 179 bytes");
}

QByteArray atributos(int quantos)
{
    QByteArray texto;
    for (int i = 0; i < quantos; ++i)
        texto += " a" + QByteArray::number(i) + "=\"\"";
    return texto;
}

// Each tag's bytes, attributes and the namespace declarations in scope at it
// are counted from the bytes, before the parser sees them (it compares each
// attribute with every other and looks each prefix up among all those
// declarations). The envelope's own tag is 64 bytes and declares one prefix;
// the header's first tag stands at byte 74.
TEST_F(Mensagens, MarcasAlemDosLimitesSaoRecusadasAntesDoParser)
{
    struct Caso {
        const char *nome;
        QByteArray xml;
        const char *erro;  // nullptr: read
    };
    const std::vector<Caso> casos = {
        {"no limite", envelope(R"(<x xmlns:a="u" xmlns:b="u" a:c="1" d="2" e="3"><y/></x>)", "1"), nullptr},
        {"aspas", envelope(R"(<x a="a=b=c" b='x="y"' c="3"/>)", "1"), nullptr},
        {"atributos acima", envelope(R"(<x a=">" b="2" c="3" d="4"/>)", "1"),
         "a tag of the message at byte 74 has more than 3 attributes"},
        {"declaracoes acima", envelope(R"(<x xmlns:a="u"><y xmlns:b="u" xmlns:c="u"/></x>)", "1"),
         "a tag of the message at byte 89 has more than 3 namespace declarations in scope"},
        {"declaracao padrao", envelope(R"(<x xmlns="u" xmlns:a="u" xmlns:b="u"/>)", "1"),
         "a tag of the message at byte 74 has more than 3 namespace declarations in scope"},
        {"escopo fechado",
         envelope(R"(<x xmlns:a="u" xmlns:b="u"></x><y xmlns:c="u" xmlns:d="u"/><z xmlns:e="u" xmlns:f="u"/>)", "1"),
         nullptr},
        {"marca acima", envelope(R"(<x a="1234567890123456789012345678901234567890123456789012345678"/>)", "1"),
         "a tag of the message at byte 74 is larger than the limit of 64 bytes"},
    };
    const LimitesLeitura limites{1 << 20, 1 << 20, 64, 3, 3};
    for (const Caso &caso : casos) {
        auto le = [&] { return LeResposta(a.interface("ICadastro"), u"ContarPessoas", caso.xml, a.registros(), limites); };
        if (caso.erro)
            esperaErro<ErroSoap>(le, caso.erro);
        else
            EXPECT_EQ(std::get<QString>(le()), u"1") << caso.nome;
    }

    // The shapes that kept the parser busy for seconds, under the default limits.
    esperaErro<ErroSoap>(
        [&] { LeResposta(a.interface("ICadastro"), u"ContarPessoas", envelope("<x" + atributos(80'000) + "/>", "1"),
                         a.registros()); },
        "a tag of the message at byte 74 has more than 64 attributes");
    const QByteArray envelopeCheio = QByteArray(envelope({}, "1")).replace("<s:Envelope", "<s:Envelope" + atributos(40'000));
    esperaErro<ErroSoap>(
        [&] { LeResposta(a.interface("ICadastro"), u"ContarPessoas", envelopeCheio, a.registros()); },
        "a tag of the message at byte 0 has more than 64 attributes");
}

// A document kept whole counts its elements, attributes, namespace
// declarations and texts: this one has 7.
TEST_F(Mensagens, DocumentoAlemDosNosERecusado)
{
    const QByteArray xml = "<v:Esquema xmlns:v=\"http://provedor.teste/ws\">"
                           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                           "<xs:element name=\"Table\" type=\"xs:string\"/>texto</xs:schema></v:Esquema>";
    LimitesLeitura limites;
    limites.nos = 7;
    const std::unique_ptr<TRemotable> lido = LeRegistro(xml, a.classe("Esquema"), a.registros(), limites);
    ASSERT_NE(lido, nullptr);
    const Documento esquema = lido->documento(u"schema");
    ASSERT_NE(esquema, nullptr);
    EXPECT_EQ(esquema->raiz.filhos.size(), 2u);
    limites.nos = 6;
    esperaErro<ErroSoap>([&] { LeRegistro(xml, a.classe("Esquema"), a.registros(), limites); },
                         "Esquema.schema: the XML documents of the message have more than 6 nodes");

    QByteArray pequenos;
    for (int i = 0; i < 100'000; ++i)
        pequenos += "<a/>";
    esperaErro<ErroSoap>(
        [&] {
            LeRegistro("<v:Esquema xmlns:v=\"http://provedor.teste/ws\"><schema>" + pequenos + "</schema></v:Esquema>",
                       a.classe("Esquema"), a.registros());
        },
        "Esquema.schema: the XML documents of the message have more than 100000 nodes");
}

// 48 MB of text in a header that the reader skips: refused before the parser
// holds it (it would take twice that as UTF-16).
TEST_F(Mensagens, UmTextoGrandeERecusadoSemOcuparMemoria)
{
    QByteArray xml = envelope("<x>" + QByteArray(48 << 20, 'x') + "</x>", "1");
    const long antes = picoDeMemoriaKb();
    esperaErro<ErroSoap>(
        [&] { LeResposta(a.interface("ICadastro"), u"ContarPessoas", xml, a.registros(), LimitesLeitura{64 << 20, 1 << 20}); },
        "is larger than the limit of 1 MB");
    EXPECT_LT(picoDeMemoriaKb() - antes, 16 * 1024);
}

TEST(LimitesLeituraConfigurados, DoAmbienteDoArquivoOuPadrao)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("tavolin.ini"));
    QFile ini(arquivo);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[soap]\ndocumento_max_mb=10\ntexto_max_mb=2\nmarca_max_kb=8\natributos_max=16\ndeclaracoes_max=12\n"
              "nos_max=5000\n");
    ini.close();
    struct Caso {
        std::vector<std::pair<const char *, const char *>> variaveis;
        qint64 documento;
        qint64 texto;
        qint64 marca = 65'536;
        qint64 atributos = 64;
        qint64 declaracoes = 64;
        qint64 nos = 100'000;
    };
    const std::vector<Caso> casos = {
        {{}, 64 << 20, 16 << 20},
        {{{"TAVOLIN_CONFIG", "arquivo"}}, 10 << 20, 2 << 20, 8192, 16, 12, 5000},
        {{{"TAVOLIN_CONFIG", "arquivo"}, {"TAVOLIN_SOAP_TEXTO_MAX_MB", "3"}, {"TAVOLIN_SOAP_NOS_MAX", "7"}},
         10 << 20, 3 << 20, 8192, 16, 12, 7},
        {{{"TAVOLIN_SOAP_DOCUMENTO_MAX_MB", "128"}}, 128 << 20, 16 << 20},
        {{{"TAVOLIN_SOAP_MARCA_MAX_KB", "1"}, {"TAVOLIN_SOAP_ATRIBUTOS_MAX", "8"}, {"TAVOLIN_SOAP_DECLARACOES_MAX", "4"}},
         64 << 20, 16 << 20, 1024, 8, 4},
        {{{"TAVOLIN_SOAP_DOCUMENTO_MAX_MB", "muito"}, {"TAVOLIN_SOAP_TEXTO_MAX_MB", "-1"},
          {"TAVOLIN_SOAP_ATRIBUTOS_MAX", "0"}, {"TAVOLIN_SOAP_NOS_MAX", "2000000"}},
         64 << 20, 16 << 20},
    };
    for (const Caso &caso : casos) {
        QProcessEnvironment ambiente;
        for (const auto &[nome, valor] : caso.variaveis)
            ambiente.insert(QString::fromLatin1(nome), qstrcmp(valor, "arquivo") == 0 ? arquivo : QString::fromLatin1(valor));
        const LimitesLeitura lidos = LeLimitesLeitura(ambiente);
        EXPECT_EQ(lidos.documento, caso.documento) << caso.variaveis.size();
        EXPECT_EQ(lidos.texto, caso.texto) << caso.variaveis.size();
        EXPECT_EQ(lidos.marca, caso.marca) << caso.variaveis.size();
        EXPECT_EQ(lidos.atributos, caso.atributos) << caso.variaveis.size();
        EXPECT_EQ(lidos.declaracoes, caso.declaracoes) << caso.variaveis.size();
        EXPECT_EQ(lidos.nos, caso.nos) << caso.variaveis.size();
    }
}

} // namespace
