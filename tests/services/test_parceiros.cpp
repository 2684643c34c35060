// The freight-payment unit, the declared-only interfaces of the application
// server and of the outside providers, the provider hosts read from the
// settings, and a round trip of every class of the partner units.

#include "parceiros_teste.h"
#include "services/documents/InvoiceCareServices1.h"
#include "services/documents/Provedores.h"
#include "services/documents/U_AverbacaoSeguroATM.h"
#include "services/documents/U_RoterizacaoVisilogWS.h"
#include "services/documents/WSIntegracaoRavex.h"
#include "services/documents/WSIntegracaoSafeTrace.h"
#include "services/documents/WS_CEP.h"
#include "services/documents/WS_MDE.h"
#include "services/documents/WS_PamCard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace teste;
namespace documents = tavolin::documents;

namespace {

// Every field of every class goes out under its own name, in order, and
// comes back to the same XML.
TEST(Parceiros, CadaClasseVaiEVoltaComTodosOsCampos)
{
    int classes = 0;
    for (const Unidade *unidade : {&documents::WS_CEP, &documents::WSIntegracaoRavex, &documents::WSIntegracaoSafeTrace,
                                   &documents::WS_PamCard, &documents::InvoiceCareServices1,
                                   &documents::U_RoterizacaoVisilogWS, &documents::U_AverbacaoSeguroATM,
                                   &documents::WS_MDE}) {
        Registrada r(*unidade);
        for (const auto &tipo : unidade->tipos()) {
            const auto *classe = dynamic_cast<const Classe *>(tipo.get());
            if (!classe)
                continue;
            ++classes;
            const std::string nome = classe->nome().toStdString();
            auto registro = TRemotable::cria(*classe);
            preenche(*registro);
            const QByteArray escrito = EscreveRegistro(*registro, r.registros());
            const auto lido = LeRegistro(escrito, *classe, r.registros());
            EXPECT_EQ(&lido->classe(), classe) << nome;
            EXPECT_EQ(EscreveRegistro(*lido, r.registros()), escrito) << nome;
            QStringList noFio;
            for (const QString &linha : elementos(escrito))
                if (linha.startsWith(u"  ") && !linha.startsWith(u"   "))
                    noFio << linha.trimmed().section(u' ', 0, 0).section(u'=', 0, 0).section(u':', -1);
            noFio.removeDuplicates();  // an unbounded field repeats its element
            QStringList campos;
            // A field that takes any element goes under its document's root name.
            for (const CampoClasse &campo : classe->campos()) {
                if (!campo.ocorrencia.tem(qualquer)) {
                    campos << campo.nome;
                    continue;
                }
                const Documento documento = registro->documento(campo.nome);
                if (!documento) {
                    ADD_FAILURE() << nome << ": no document in " << campo.nome.toStdString();
                    continue;
                }
                campos << documento->raiz.nome;
            }
            campos.removeDuplicates();
            EXPECT_EQ(noFio, campos) << nome;
        }
    }
    EXPECT_EQ(classes, 35 + 2 + 1 + 1);
}

class PamCard : public ::testing::Test {
protected:
    Registrada r{documents::WS_PamCard};

    QStringList linhas(const QByteArray &xml)
    {
        return elementos(xml, {{documents::nsPamCard(), QStringLiteral("c")}});
    }

    std::unique_ptr<TRemotable> pedido(std::initializer_list<std::pair<const char *, const char *>> pares)
    {
        auto pedido = r.cria("requestTO");
        pedido->setTexto(u"context", QStringLiteral("frete"));
        Objetos campos;
        for (const auto &[chave, valor] : pares) {
            campos.push_back(r.cria("fieldTO"));
            campos.back()->setTexto(u"key", QString::fromUtf8(chave));
            campos.back()->setTexto(u"value", QString::fromUtf8(valor));
        }
        if (pares.size())
            pedido->setObjetos(u"fields", std::move(campos));
        return pedido;
    }

    QStringList requisicao(std::unique_ptr<TRemotable> pedido)
    {
        std::vector<Valor> argumentos;
        argumentos.emplace_back(std::move(pedido));
        const Requisicao escrita =
            EscreveRequisicao(r.interface("WSTransacional"), u"execute", argumentos, r.registros());
        EXPECT_EQ(escrita.acaoSoap, QString());
        return linhas(escrita.envelope).mid(2);
    }

    Objetos resposta(const QByteArray &retorno)
    {
        const QByteArray envelope =
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
            "<ns2:executeResponse xmlns:ns2=\"" + documents::nsPamCard().toUtf8() + "\">" + retorno
            + "</ns2:executeResponse></soap:Body></soap:Envelope>";
        return std::get<Objetos>(LeResposta(r.interface("WSTransacional"), u"execute", envelope, r.registros()));
    }
};

TEST_F(PamCard, UmaOperacaoComRetornoReturnENenhumaCodificacao)
{
    const InfoInterface info = r.info("WSTransacional");
    EXPECT_EQ(info.ns, documents::nsPamCard());
    EXPECT_EQ(info.codificacao, QString());
    EXPECT_EQ(info.acaoSoapPadrao, QString());
    EXPECT_EQ(info.opcoes, opcaoInvocacao(ioDocument) | opcaoInvocacao(ioHasNamespace)
                               | opcaoInvocacao(ioHasDefaultSOAPAction));
    QStringList registros;
    for (const InfoMetodo &m : info.metodos) {
        registros << QStringLiteral("%1 %2 %3").arg(m.nome, m.opcoes).arg(m.bits);
        for (const InfoParametro &p : m.parametros)
            registros << QStringLiteral("  %1 %2 %3").arg(p.nome, p.opcoes).arg(p.bits);
    }
    EXPECT_EQ(registros, (QStringList{"execute [ReturnName=\"return\"] 9", "  arg0  8",
                                      "  return [ArrayItemName=\"fields\"] 8"}));
    QStringList tipos;
    for (const InfoTipo &e : r.tipos.entradas()) {
        EXPECT_EQ(e.ns, documents::nsPamCard());
        tipos << e.nomeInterno;
        for (const auto &p : e.propriedades)
            tipos.last() += u' ' + p.interno + u'=' + p.externo;
    }
    EXPECT_EQ(tipos, (QStringList{"responseTO", "requestTO fields=[ArrayItemName=\"fields\"]", "fieldTO"}));
}

TEST_F(PamCard, ParesSemNamespaceERespostaSemReturn)
{
    EXPECT_EQ(requisicao(pedido({{"a", "1"}, {"b", "2"}, {"c", "3"}})),
              (QStringList{"    c:execute", "      arg0", "        context=frete", "        fields", "          key=a",
                           "          value=1", "        fields", "          key=b", "          value=2",
                           "        fields", "          key=c", "          value=3"}));
    EXPECT_EQ(requisicao(pedido({})), (QStringList{"    c:execute", "      arg0", "        context=frete"}));

    const Objetos pares = resposta("<return><fields><key>STATUS</key><value>0</value></fields>"
                                   "<fields><key>MSG</key><value>ok</value></fields></return>");
    ASSERT_EQ(pares.size(), 2u);
    EXPECT_EQ(pares[1]->texto(u"key"), u"MSG");
    EXPECT_EQ(pares[1]->texto(u"value"), u"ok");
    EXPECT_TRUE(resposta({}).empty());
    esperaErro<ErroSoap>([&] { resposta("<c:return xmlns:c=\"" + documents::nsPamCard().toUtf8() + "\"/>"); },
                         "unexpected element");
}

struct Declarada {
    const Unidade *unidade;
    const char *interface;
    QString ns;
    const char *codificacao;
    const char *operacao;
    QString acao;  // of that operation
    bool documento;
    std::size_t operacoes;
    QStringList tipos;
};

TEST(DeclaradasSo, RegistroDasSeisInterfaces)
{
    const QString tempuri = QStringLiteral("http://tempuri.org/");
    const std::vector<Declarada> casos = {
        {&documents::WS_CEP, "IKVRCep", "urn:U_KVR-IKVRCep", "utf-8", "ConsultaCep", "urn:U_KVR-IKVRCep#ConsultaCep",
         false, 9, {"CepStruct urn:ActionWebService", "CepStructArray urn:ActionWebService"}},
        {&documents::WS_MDE, "IKVR", "urn:U_KVR-IKVR", "utf-8", "XmlArmazenado", "urn:U_KVR-IKVR#XmlArmazenado", false,
         9, {"NFeStruct urn:U_KVR", "NFeStructArray urn:U_KVR"}},
        {&documents::InvoiceCareServices1, "InvoiceCareServicesSoap", tempuri, "utf-8", "ObterDadosNFe",
         tempuri + "ObterDadosNFe", true, 2,
         {"ObterDadosNFeResult " + tempuri, "ObterListagemNFeResult " + tempuri}},
        {&documents::U_RoterizacaoVisilogWS, "VisiLog_Rotas_PRO_WSSoap", tempuri, "utf-8", "getRotas",
         tempuri + "getRotas", true, 3, {}},
        {&documents::U_AverbacaoSeguroATM, "ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "averbaCTe",
         "urn:ATMWebSvr#averbaCTe", false, 7, {}},
        {&documents::WSIntegracaoSafeTrace, "LeitorCarnesWS", documents::nsSafeTrace(), "UTF-8", "xml", QString(), true,
         1, {}},
    };
    for (const Declarada &caso : casos) {
        Registrada r(*caso.unidade);
        ASSERT_EQ(r.interfaces.quantidade(), 1) << caso.interface;
        const InfoInterface info = r.info(caso.interface);
        EXPECT_EQ(info.unidade, caso.unidade->nome());
        EXPECT_EQ(info.ns, caso.ns) << caso.interface;
        EXPECT_EQ(info.codificacao, QString::fromLatin1(caso.codificacao)) << caso.interface;
        EXPECT_EQ(expandeAcaoSoap(info.acaoSoapPadrao, QString::fromLatin1(caso.operacao)), caso.acao)
            << caso.interface;
        EXPECT_EQ(info.tem(ioDocument), caso.documento) << caso.interface;
        EXPECT_TRUE(info.metodos.empty()) << caso.interface;
        EXPECT_EQ(r.interface(caso.interface).operacoes().size(), caso.operacoes) << caso.interface;
        QStringList tipos;
        for (const InfoTipo &e : r.tipos.entradas())
            tipos << e.nomeInterno + u' ' + e.ns;
        EXPECT_EQ(tipos, caso.tipos) << caso.interface;
    }
    EXPECT_TRUE(documents::nsSafeTrace().endsWith(u'/'));
}

TEST(DeclaradasSo, OperacoesDoServidorDeAplicacaoEDoSeguro)
{
    const InterfaceSoap &cep = documents::WS_CEP.interface(u"IKVRCep");
    const InterfaceSoap &mde = documents::WS_MDE.interface(u"IKVR");
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(assinatura(cep.operacoes()[i]), assinatura(mde.operacoes()[i]));
    EXPECT_EQ(assinatura(cep.operacoes()[0]),
              (QStringList{"ProviderName:string", "Delta:anyType", "MaxErrors:int", "OwnerData:anyType var",
                           "ErrorCount:int out", "-> anyType"}));
    EXPECT_EQ(assinatura(*cep.operacao(u"AS_GetProviderNames")), QStringList{"-> anyType"});
    EXPECT_EQ(assinatura(*cep.operacao(u"AS_Execute")).last(), u"-> none");
    EXPECT_EQ(assinatura(*cep.operacao(u"ConsultaCep")),
              (QStringList{"pHashAut:string", "cep:string", "pInfo:string", "-> CepStructArray"}));
    EXPECT_EQ(assinatura(*mde.operacao(u"XmlArmazenado")),
              (QStringList{"grupo:string", "chave:string", "-> unsignedByte"}));
    EXPECT_EQ(mde.operacao(u"XmlArmazenado")->resultado.genero, Genero::Inteiro8SemSinal);

    const InterfaceSoap &atm = documents::U_AverbacaoSeguroATM.interface(u"ATMWebSvrPortType");
    for (const OperacaoSoap &op : atm.operacoes()) {
        const QStringList partes = assinatura(op);
        EXPECT_EQ(partes.mid(0, 3), (QStringList{"usuario:string", "senha:string", "codatm:string"}))
            << op.nome.toStdString();
        EXPECT_EQ(partes.last(), u"-> string");
        EXPECT_EQ(partes.filter(u":string").size(), partes.size() - 1);
    }
    const QStringList averba = assinatura(*atm.operacao(u"averbaATM"));
    EXPECT_EQ(averba.size(), 3 + 46 + 1);
    EXPECT_EQ(averba[3], u"Serie:string");
    EXPECT_EQ(averba[48], u"TipoDeViagem:string");
    EXPECT_EQ(assinatura(*atm.operacao(u"listaErros")).size(), 4);
}

TEST(DeclaradasSo, SoOEstiloDocumentoEEscritoELido)
{
    Registrada cep(documents::WS_CEP);
    std::vector<Valor> consulta;
    for (const char *texto : {"hash", "01001000", ""})
        consulta.emplace_back(QString::fromLatin1(texto));
    esperaErro<ErroSoap>(
        [&] { EscreveRequisicao(cep.interface("IKVRCep"), u"ConsultaCep", consulta, cep.registros()); },
                         "the interface IKVRCep is not document style: only document/literal messages are written");
    Registrada atm(documents::U_AverbacaoSeguroATM);
    esperaErro<ErroSoap>(
        [&] { LeResposta(atm.interface("ATMWebSvrPortType"), u"listaErros", "<x/>", atm.registros()); },
        "the interface ATMWebSvrPortType is not document style");

    Registrada invoice(documents::InvoiceCareServices1);
    const InterfaceSoap &dados = invoice.interface("InvoiceCareServicesSoap");
    std::vector<Valor> chave;
    for (const char *texto : {"usuario", "senha", "3524"})
        chave.emplace_back(QString::fromLatin1(texto));
    EXPECT_EQ(EscreveRequisicao(dados, u"ObterDadosNFe", chave, invoice.registros()).acaoSoap,
              u"http://tempuri.org/ObterDadosNFe");
    const QByteArray resposta = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<ObterDadosNFeResponse xmlns=\"http://tempuri.org/\"><ObterDadosNFeResult>&lt;nfe/&gt;"
                                "</ObterDadosNFeResult></ObterDadosNFeResponse></s:Body></s:Envelope>";
    EXPECT_EQ(std::get<QString>(LeResposta(dados, u"ObterDadosNFe", resposta, invoice.registros())), u"<nfe/>");

    // The traceability service: UTF-8 out; an answer in another declared encoding is read as declared.
    Registrada safeTrace(documents::WSIntegracaoSafeTrace);
    const InterfaceSoap &leitor = safeTrace.interface("LeitorCarnesWS");
    std::vector<Valor> xml;
    for (const char *texto : {"<carne>Açougue</carne>", "12", "s"})
        xml.emplace_back(QString::fromUtf8(texto));
    const Requisicao requisicao = EscreveRequisicao(leitor, u"xml", xml, safeTrace.registros());
    EXPECT_TRUE(requisicao.envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(requisicao.envelope.contains("&lt;carne&gt;A\xc3\xa7ougue&lt;/carne&gt;"));
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                              "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                              "<xmlResponse xmlns=\"" + documents::nsSafeTrace().toUtf8()
                              + "\"><xmlResult>recebido: a\xe7ougue</xmlResult></xmlResponse></s:Body></s:Envelope>";
    EXPECT_EQ(std::get<QString>(LeResposta(leitor, u"xml", latin1, safeTrace.registros())), u"recebido: açougue");
}

// These services register nothing of their operations, so each result is
// required: a response without it is refused, whatever the result's type
// (a text, a record, an array); the same response with it is read.
TEST(DeclaradasSo, RespostaSemOResultadoObrigatorioERecusada)
{
    struct Caso {
        const Unidade *unidade;
        const char *interface;
        const char *operacao;
        QString ns;
        QByteArray resultado;  // the result element, which is read
        const char *erro;      // without it
    };
    const QString tempuri = QStringLiteral("http://tempuri.org/");
    const std::vector<Caso> casos = {
        {&documents::InvoiceCareServices1, "InvoiceCareServicesSoap", "ObterDadosNFe", tempuri,
         "<ObterDadosNFeResult>x</ObterDadosNFeResult>", "the response to ObterDadosNFe has no ObterDadosNFeResult"},
        {&documents::U_RoterizacaoVisilogWS, "VisiLog_Rotas_PRO_WSSoap", "getRotas", tempuri,
         "<getRotasResult>x</getRotasResult>", "the response to getRotas has no getRotasResult"},
        {&documents::WSIntegracaoSafeTrace, "LeitorCarnesWS", "xml", documents::nsSafeTrace(),
         "<xmlResult>x</xmlResult>", "the response to xml has no xmlResult"},
        {&documents::WSIntegracaoRavex, "SiviraFullWebServiceSoap", "sgrImportarProgramacao", documents::nsRavex(),
         "<sgrImportarProgramacaoResult><ReturnID>3</ReturnID></sgrImportarProgramacaoResult>",
         "the response to sgrImportarProgramacao has no sgrImportarProgramacaoResult"},
        {&documents::WSIntegracaoRavex, "SiviraFullWebServiceSoap", "RetornarAnomalias", documents::nsRavex(),
         "<RetornarAnomaliasResult/>", "the response to RetornarAnomalias has no RetornarAnomaliasResult"},
    };
    for (const Caso &caso : casos) {
        Registrada r(*caso.unidade);
        const QByteArray resposta = QByteArray(caso.operacao) + "Response";
        auto le = [&](const QByteArray &dentro) {
            return LeResposta(r.interface(caso.interface), QString::fromLatin1(caso.operacao),
                              "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + resposta
                                  + " xmlns=\"" + caso.ns.toUtf8() + "\">" + dentro + "</" + resposta
                                  + "></s:Body></s:Envelope>",
                              r.registros());
        };
        esperaErro<ErroSoap>([&] { le({}); }, caso.erro);
        EXPECT_NO_THROW(le(caso.resultado)) << caso.operacao;
    }
}

TEST(HostsProvedores, DoAmbienteDoArquivoOuOsMarcadores)
{
    const documents::HostsProvedores marcadores = documents::LeHostsProvedores(QProcessEnvironment());
    EXPECT_EQ(marcadores.ravex, u"ravex.example");
    EXPECT_EQ(marcadores.pamCard, u"pamcard.example");
    EXPECT_EQ(marcadores.safeTrace, u"safetrace.example");

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("tavolin.ini"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("[provedores]\nravex_host=monitor.transportes.test\npamcard_host=arquivo.test\n");
    arquivo.close();
    QProcessEnvironment ambiente;
    ambiente.insert(QStringLiteral("TAVOLIN_CONFIG"), caminho);
    ambiente.insert(QStringLiteral("TAVOLIN_PAMCARD_HOST"), QStringLiteral(" cartao.test "));
    const documents::HostsProvedores lidos = documents::LeHostsProvedores(ambiente);
    EXPECT_EQ(lidos.ravex, u"monitor.transportes.test");
    EXPECT_EQ(lidos.pamCard, u"cartao.test");  // the environment before the file
    EXPECT_EQ(lidos.safeTrace, u"safetrace.example");

    const documents::HostsProvedores &hosts = documents::hostsProvedores();
    EXPECT_EQ(documents::nsPamCard(), QStringLiteral("http://") + hosts.pamCard);
    EXPECT_EQ(documents::nsSafeTrace(), QStringLiteral("http://") + hosts.safeTrace + u'/');
    EXPECT_EQ(documents::nsRavex(),
              QStringLiteral("http://") + hosts.ravex + QStringLiteral("/sivirafull/Service.asmx"));
}

} // namespace
