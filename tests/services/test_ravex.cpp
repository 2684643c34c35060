// The trip-monitoring unit: its SOAP, HTTP GET and HTTP POST interfaces, its
// records and arrays in the provider's own order, the pairs of classes and
// arrays that share an XML name, the dataset schema document, and messages.

#include "parceiros_teste.h"
#include "services/documents/Provedores.h"
#include "services/documents/WSIntegracaoRavex.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace teste;
using tavolin::documents::nsRavex;
using tavolin::documents::WSIntegracaoRavex;

namespace {

class Ravex : public ::testing::Test {
protected:
    Registrada r{WSIntegracaoRavex};

    QStringList linhas(const QByteArray &xml) { return elementos(xml, {{nsRavex(), QStringLiteral("r")}}); }

    // The registered types as "own name" or "own name as XML name", in order.
    QStringList registrados() const
    {
        QStringList nomes;
        for (const InfoTipo &e : r.tipos.entradas())
            nomes << e.nomeInterno + (e.nomeExterno.isEmpty() ? QString() : QStringLiteral(" as ") + e.nomeExterno);
        return nomes;
    }

    static std::vector<Valor> argumentos(std::initializer_list<const char *> textos)
    {
        std::vector<Valor> valores;
        for (const char *texto : textos)
            valores.emplace_back(QString::fromUtf8(texto));
        return valores;
    }
};

TEST_F(Ravex, TresInterfacesNoNamespaceDoServicoSemInformacaoDeOperacoes)
{
    const OpcoesInvocacao base = opcaoInvocacao(ioHasNamespace) | opcaoInvocacao(ioHasDefaultSOAPAction);
    struct Caso {
        const char *nome;
        std::size_t operacoes;
        QString acao;
        OpcoesInvocacao opcoes;
    };
    const std::vector<Caso> casos = {
        {"SiviraFullWebServiceSoap", 27, nsRavex() + QStringLiteral("/%operationName%"),
         OpcoesInvocacao(base | opcaoInvocacao(ioDocument))},
        {"SiviraFullWebServiceHttpGet", 11, QString(), base},
        {"SiviraFullWebServiceHttpPost", 11, QString(), base},
    };
    const auto entradas = r.interfaces.entradas();
    ASSERT_EQ(entradas.size(), casos.size());
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const InfoInterface &info = entradas[i];
        EXPECT_EQ(info.nome, QString::fromLatin1(casos[i].nome));
        EXPECT_EQ(info.unidade, u"WSIntegracaoRavex");
        EXPECT_EQ(info.ns, nsRavex());
        EXPECT_EQ(info.codificacao, u"utf-8");
        EXPECT_EQ(info.acaoSoapPadrao, casos[i].acao) << casos[i].nome;
        EXPECT_EQ(info.opcoes, casos[i].opcoes) << casos[i].nome;
        EXPECT_TRUE(info.metodos.empty()) << casos[i].nome;
        EXPECT_EQ(r.interface(casos[i].nome).operacoes().size(), casos[i].operacoes);
    }
    EXPECT_TRUE(nsRavex().startsWith(u"http://"));
    EXPECT_TRUE(nsRavex().endsWith(u"/sivirafull/Service.asmx"));
}

TEST_F(Ravex, TrintaECincoClassesDezesseisArranjosESeisNomesDeItem)
{
    int classes = 0;
    int arranjos = 0;
    QStringList itens;
    for (const InfoTipo &e : r.tipos.entradas()) {
        EXPECT_EQ(e.ns, nsRavex()) << e.nomeInterno.toStdString();
        ++(e.classe ? classes : arranjos);
        for (const auto &p : e.propriedades)
            itens << e.nomeInterno + u'.' + p.interno + u' ' + p.externo;
    }
    EXPECT_EQ(classes, 35);
    EXPECT_EQ(arranjos, 16);
    EXPECT_EQ(itens, (QStringList{
                         "Anomalia.ItensDevolvidos [ArrayItemName=\"ItemAnomalia\"]",
                         "RetornoDevolucao.ItensDevolvidos [ArrayItemName=\"ItemDevolucao\"]",
                         "RoteiroViagem.Coordenadas [ArrayItemName=\"CoordenadaRoteiro\"]",
                         "ViagemPlanejada.Entregas [ArrayItemName=\"EntregaPlanejada\"]",
                         "programacao.destinatarios [ArrayItemName=\"DestinatarioProgramacao\"]",
                         "sgrRetornaReservasCliente.Table [ArrayItemName=\"Table1\"]",
                     }));
}

// The first of each pair is registered before its twin, so a look-up by XML
// name finds it.
TEST_F(Ravex, OPrimeiroDeCadaParVemAntesEResponde)
{
    const QStringList nomes = registrados();
    const std::vector<std::pair<const char *, const char *>> pares = {
        {"Retorno2 as Retorno", "Retorno"},
        {"sgrRetornaReservasClienteResult2 as sgrRetornaReservasClienteResult", "sgrRetornaReservasClienteResult"},
        {"sgrCancelaProgramacaoResult2 as sgrCancelaProgramacaoResult", "sgrCancelaProgramacaoResult"},
        {"StatusVeiculo2 as StatusVeiculo", "StatusVeiculo"},
        {"ReturnDataset", "ReturnDataset2 as ReturnDataset"},
        {"ArrayOfAnomalia2 as ArrayOfAnomalia", "ArrayOfAnomalia"},
        {"ArrayOfNotaEntregue2 as ArrayOfNotaEntregue", "ArrayOfNotaEntregue"},
        {"ArrayOfRetornoDevolucao2 as ArrayOfRetornoDevolucao", "ArrayOfRetornoDevolucao"},
    };
    for (const auto &[primeiro, segundo] : pares) {
        const qsizetype i = nomes.indexOf(QString::fromLatin1(primeiro));
        const qsizetype j = nomes.indexOf(QString::fromLatin1(segundo));
        EXPECT_GE(i, 0) << primeiro;
        EXPECT_LT(i, j) << primeiro;
    }
    for (const char *nome :
         {"Retorno", "sgrRetornaReservasClienteResult", "sgrCancelaProgramacaoResult", "StatusVeiculo"})
        EXPECT_EQ(r.tipos.URIToClass(nsRavex(), QString::fromLatin1(nome)),
                  &r.classe((std::string(nome) + "2").c_str()));
    EXPECT_EQ(r.tipos.URIToClass(nsRavex(), "ReturnDataset"), &r.classe("ReturnDataset"));
    EXPECT_EQ(r.classe("Retorno").base(), &r.classe("Retorno2"));
    EXPECT_EQ(r.classe("ReturnDataset2").base(), nullptr);
    const auto entradas = r.tipos.entradas();
    const auto anomalias = std::find_if(entradas.begin(), entradas.end(),
                                        [](const InfoTipo &e) { return e.nomeXml() == u"ArrayOfAnomalia"; });
    EXPECT_EQ(anomalias->nomeInterno, u"ArrayOfAnomalia2");
}

TEST_F(Ravex, AInterfaceSoapDevolveOPrimeiroDoParEAsHttpOSegundo)
{
    const std::vector<std::tuple<const char *, QString, QString>> casos = {
        {"Autenticar", "Retorno2", "Retorno"},
        {"CancelarViagem", "Retorno2", "Retorno"},
        {"CancelarViagemPlanejada", "Retorno2", "Retorno"},
        {"sgrCancelaProgramacao", "sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
        {"sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
        {"RetornarStatusVeiculo", "StatusVeiculo2", "StatusVeiculo"},
        {"ConsultarPlacaDisponivel", "StatusVeiculo2", "StatusVeiculo"},
        {"RetornarViagemDevolucao", "ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"},
        {"RetornarAnomalias", "ArrayOfAnomalia2", "ArrayOfAnomalia"},
        {"RetornarNFsEntregues", "ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
        {"GravarLog", QString(), QString()},
    };
    const InterfaceSoap &soap = r.interface("SiviraFullWebServiceSoap");
    auto resultado = [](const OperacaoSoap &op) { return op.temResultado ? op.resultado.tipo->nome() : QString(); };
    for (const auto &[operacao, primeiro, segundo] : casos) {
        const OperacaoSoap &doSoap = *soap.operacao(QString::fromLatin1(operacao));
        EXPECT_EQ(resultado(doSoap), primeiro) << operacao;
        for (const char *http : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
            const OperacaoSoap *op = r.interface(http).operacao(QString::fromLatin1(operacao));
            ASSERT_TRUE(op) << http << " " << operacao;
            EXPECT_EQ(resultado(*op), segundo) << http << " " << operacao;
            // The same parameters by name and order, each a text.
            ASSERT_EQ(op->parametros.size(), doSoap.parametros.size()) << operacao;
            for (std::size_t i = 0; i < op->parametros.size(); ++i) {
                EXPECT_EQ(op->parametros[i].nome, doSoap.parametros[i].nome);
                EXPECT_EQ(op->parametros[i].tipo.genero, Genero::Texto) << operacao;
            }
        }
    }
    for (const char *nome : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"})
        for (const OperacaoSoap &op : r.interface(nome).operacoes())
            EXPECT_EQ(assinatura(op).mid(0, 2), (QStringList{"Login:string", "Senha:string"})) << op.nome.toStdString();
    EXPECT_EQ(assinatura(*soap.operacao(u"RetornarNFsEntregues")),
              (QStringList{"Login:string", "Senha:string", "CNPJEmissor:string", "viagemFechadas:boolean",
                           "periodoHoras:int", "-> ArrayOfNotaEntregue2"}));
    EXPECT_EQ(soap.operacao(u"sgrRetornaReservasCliente")->parametros[5].tipo.genero, Genero::DataHora);
    EXPECT_EQ(soap.operacao(u"ConsultaIndicadores")->resultado.tipo->nome(), u"ArrayOfIndicadores");
    EXPECT_EQ(soap.operacao(u"sgrImportarProgramacao")->resultado.tipo->nome(), u"sgrAdicionarProgramacaoResult");
}

// Names and types that differ from record to record go as declared.
TEST_F(Ravex, CamposComoOProvedorOsDeclara)
{
    const std::vector<std::tuple<const char *, const char *, Genero, Ocorrencia>> casos = {
        {"CoordenadaRoteiro", "Orderm", Genero::Inteiro32, req},
        {"ItemDevolucao", "CubagemDevolida", Genero::Decimal, req_nil},
        {"programacao", "vlPeso", Genero::Decimal, req_nil},
        {"programacao", "dtPrevIniCarreg", Genero::DataHora, req},
        {"DestinatarioProgramacao", "nrCGCCPFLocalDescarga", Genero::Texto, opt},
        {"Table1", "DTULTPOS", Genero::DataHora, req},
        {"Entrega", "Sequencia", Genero::Inteiro16, req},
        {"NotaFiscal", "Sequencia", Genero::Inteiro16, req},
        {"Item", "Sequencia", Genero::Inteiro8SemSinal, req},
        {"EntregaPlanejada", "Sequencia", Genero::Inteiro32, req},
        {"NotaFiscal", "Serie", Genero::Inteiro32, req_nil},
        {"NotaEntregue", "Serie", Genero::Inteiro32, req},
        {"Cliente", "Latitude", Genero::Decimal, req},
        {"Entrega", "Latitude", Genero::Decimal, req_nil},
        {"ReturnDataset2", "schema", Genero::DocumentoXml, ref},
        {"ReturnDataset2", "any", Genero::DocumentoXml, opt | qualquer},
    };
    for (const auto &[classe, campo, genero, ocorrencia] : casos) {
        const Classe &k = r.classe(classe);
        const int i = k.indice(QString::fromLatin1(campo));
        ASSERT_GE(i, 0) << classe << "." << campo;
        EXPECT_EQ(k.campos()[i].tipo.genero, genero) << classe << "." << campo;
        EXPECT_EQ(k.campos()[i].ocorrencia, ocorrencia) << classe << "." << campo;
    }
}

TEST_F(Ravex, DataHoraObrigatoriaSempreEscritaENillableNil)
{
    auto viagem = r.cria("Viagem");
    esperaErro<ErroSoap>([&] { EscreveRegistro(*viagem, r.registros()); },
                         "Viagem.EstimativaInicio is required and cannot be nil");
    const QDateTime quando(QDate(2024, 3, 1), QTime(6, 0), QTimeZone::utc());
    viagem->setDataHora(u"EstimativaInicio", std::make_unique<TXSDateTime>(quando));
    viagem->setDataHora(u"EstimativaFim", std::make_unique<TXSDateTime>(quando.addDays(1)));
    viagem->setTexto(u"Placa", QStringLiteral("ABC1D23"));
    EXPECT_EQ(linhas(EscreveRegistro(*viagem, r.registros())),
              (QStringList{"r:Viagem",
                           "  r:EstimativaInicio=2024-03-01T06:00:00Z",
                           "  r:EstimativaFim=2024-03-02T06:00:00Z",
                           "  r:IdCliente=0",
                           "  r:IdEmbarcador=0",
                           "  r:IdUnidade=0",
                           "  r:IdCooperativa=0",
                           "  r:IdTransportadora=0",
                           "  r:TemperaturaMinima=0",
                           "  r:TemperaturaMaxima=0",
                           "  r:Placa=ABC1D23",
                           "  r:Peso nil",
                           "  r:Valor nil",
                           "  r:Cubagem nil",
                           "  r:ViagemPrioritaria=0",
                           "  r:QtdCaixas=0",
                           "  r:PossuiOrdemEspecial=false",
                           "  r:InicioCarregamento nil",
                           "  r:FimCarregamento nil",
                           "  r:InicioPreFrio nil"}));
    esperaErro<ErroSoap>(
        [&] {
            LeRegistro("<Viagem xmlns=\"" + nsRavex().toUtf8()
                           + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
                             "<EstimativaInicio i:nil=\"true\"/></Viagem>",
                       r.classe("Viagem"), r.registros());
        },
        "Viagem.EstimativaInicio cannot be nil");
}

TEST_F(Ravex, OEsquemaDoDatasetEUmDocumentoLiberadoComORegistro)
{
    const QByteArray xml = "<r:sgrEditarProgramacaoResult xmlns:r=\"" + nsRavex().toUtf8()
                           + "\"><r:ReturnID>3</r:ReturnID><r:ReturnDataset>"
                             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                             "<xs:element name=\"Table\" type=\"xs:string\"/></xs:schema>"
                             "</r:ReturnDataset></r:sgrEditarProgramacaoResult>";
    auto resultado = LeRegistro(xml, r.classe("sgrEditarProgramacaoResult"), r.registros());
    const TRemotable *dataset = resultado->objeto(u"ReturnDataset");
    ASSERT_TRUE(dataset);
    EXPECT_EQ(&dataset->classe(), &r.classe("ReturnDataset2"));
    Documento esquema = dataset->documento(u"schema");
    ASSERT_TRUE(esquema);
    EXPECT_EQ(esquema->raiz.nome, u"schema");
    EXPECT_EQ(esquema->raiz.atributos.value(QStringLiteral("id")), u"NewDataSet");
    EXPECT_EQ(EscreveRegistro(*LeRegistro(EscreveRegistro(*resultado, r.registros()), resultado->classe(),
                                          r.registros()),
                              r.registros()),
              EscreveRegistro(*resultado, r.registros()));
    EXPECT_EQ(esquema.use_count(), 2);
    resultado.reset();
    EXPECT_EQ(esquema.use_count(), 1);

    auto adiciona = r.cria("sgrAdicionarProgramacaoResult");
    adiciona->setObjeto(u"ReturnDataset", r.cria("ReturnDataset"));
    esperaErro<ErroSoap>([&] { EscreveRegistro(*adiciona, r.registros()); },
                         "ReturnDataset.schema is required and cannot be nil");
    adiciona.reset();  // a dataset without a schema releases nothing more
}

const QByteArray kDiffgram =
    R"(<diffgr:diffgram xmlns:msdata="urn:schemas-microsoft-com:xml-msdata")"
    R"( xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1"><NewDataSet xmlns="">)"
    R"(<Table diffgr:id="Table1" msdata:rowOrder="0"><ID>12</ID><Situacao>Programada</Situacao></Table>)"
    R"(</NewDataSet></diffgr:diffgram>)";

// A schedule's answer: a dataset's schema, then this diffgram.
QByteArray respostaDataset(const QByteArray &diffgram)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<sgrImportarProgramacaoResponse xmlns=\"" + nsRavex().toUtf8() + "\"><sgrImportarProgramacaoResult>"
           "<ReturnID>3</ReturnID><ReturnDataset>"
           R"(<xs:schema id="NewDataSet" xmlns="" xmlns:xs="http://www.w3.org/2001/XMLSchema")"
           R"( xmlns:msdata="urn:schemas-microsoft-com:xml-msdata"><xs:element name="NewDataSet" msdata:IsDataSet="true"/>)"
           R"(</xs:schema>)" + diffgram
           + "</ReturnDataset></sgrImportarProgramacaoResult></sgrImportarProgramacaoResponse></soap:Body></soap:Envelope>";
}

// A .NET DataSet as the provider answers it: the schema, then the diffgram
// with the rows, kept as a document of its own beside the schema.
TEST_F(Ravex, ODatasetComDiffgramGuardaOsDadosAoLadoDoEsquema)
{
    const QByteArray &diffgram = kDiffgram;
    const QByteArray envelope = respostaDataset(diffgram);
    const Valor lido = LeResposta(r.interface("SiviraFullWebServiceSoap"), u"sgrImportarProgramacao", envelope,
                                  r.registros());
    const auto &resultado = std::get<std::unique_ptr<TRemotable>>(lido);
    ASSERT_TRUE(resultado);
    const TRemotable *dataset = resultado->objeto(u"ReturnDataset");
    ASSERT_TRUE(dataset);
    ASSERT_TRUE(dataset->documento(u"schema"));
    EXPECT_EQ(dataset->documento(u"schema")->raiz.nome, u"schema");
    const Documento dados = dataset->documento(u"any");
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->raiz.nome, u"diffgram");
    EXPECT_EQ(dados->raiz.ns, u"urn:schemas-microsoft-com:xml-diffgram-v1");
    ASSERT_EQ(dados->raiz.filhos.size(), 1u);
    ASSERT_EQ(dados->raiz.filhos[0].filhos.size(), 1u);
    const NoXml &linha = dados->raiz.filhos[0].filhos[0];
    EXPECT_EQ(linha.nome, u"Table");
    ASSERT_EQ(linha.filhos.size(), 2u);
    ASSERT_EQ(linha.filhos[0].filhos.size(), 1u);
    EXPECT_EQ(linha.filhos[0].filhos[0].texto, u"12");

    // Written back as it came, after the schema.
    const QByteArray escrito = EscreveRegistro(*resultado, r.registros());
    EXPECT_TRUE(escrito.contains("</xs:schema><diffgr:diffgram")) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(R"(<Table diffgr:id="Table1" msdata:rowOrder="0"><ID>12</ID>)")) << escrito.toStdString();
    EXPECT_EQ(EscreveRegistro(*LeRegistro(escrito, resultado->classe(), r.registros()), r.registros()), escrito);

    // Only one element follows the schema.
    const QByteArray dois = QByteArray(envelope).replace(diffgram, diffgram + diffgram);
    esperaErro<ErroSoap>(
        [&] { LeResposta(r.interface("SiviraFullWebServiceSoap"), u"sgrImportarProgramacao", dois, r.registros()); },
        "ReturnDataset.any stands twice");
}

// The schema and the diffgram count their nodes together (elements,
// attributes, namespace declarations, texts): the schema has 8, the
// diffgram 12.
TEST_F(Ravex, OEsquemaEODiffgramContamSeusNosJuntos)
{
    const std::vector<std::pair<qint64, const char *>> casos = {
        {20, nullptr},
        {19, "ReturnDataset.any: the XML documents of the message have more than 19 nodes"},
        {8, "ReturnDataset.any: the XML documents of the message have more than 8 nodes"},
        {7, "ReturnDataset.schema: the XML documents of the message have more than 7 nodes"},
    };
    for (const auto &[nos, erro] : casos) {
        LimitesLeitura limites;
        limites.nos = nos;
        auto le = [&] {
            return LeResposta(r.interface("SiviraFullWebServiceSoap"), u"sgrImportarProgramacao",
                              respostaDataset(kDiffgram), r.registros(), limites);
        };
        if (erro) {
            esperaErro<ErroSoap>(le, erro);
            continue;
        }
        const Valor lido = le();
        const auto &resultado = std::get<std::unique_ptr<TRemotable>>(lido);
        ASSERT_TRUE(resultado);
        ASSERT_TRUE(resultado->objeto(u"ReturnDataset"));
        EXPECT_TRUE(resultado->objeto(u"ReturnDataset")->documento(u"any"));
    }
}

TEST_F(Ravex, RetornoPelaSoapEPelasHttpEOMesmoTipo)
{
    const InterfaceSoap &soap = r.interface("SiviraFullWebServiceSoap");
    const Requisicao requisicao =
        EscreveRequisicao(soap, u"Autenticar", argumentos({"conta", "segredo"}), r.registros());
    EXPECT_EQ(requisicao.acaoSoap, nsRavex() + QStringLiteral("/Autenticar"));
    EXPECT_EQ(linhas(requisicao.envelope).mid(2),
              (QStringList{"    r:Autenticar", "      r:Login=conta", "      r:Senha=segredo"}));

    const QByteArray campos = "<Id>7</Id><Mensagem>Autenticado</Mensagem><Identificador>A-1</Identificador>";
    const QByteArray envelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                "<AutenticarResponse xmlns=\"" + nsRavex().toUtf8() + "\"><AutenticarResult>" + campos
                                + "</AutenticarResult></AutenticarResponse></soap:Body></soap:Envelope>";
    const Valor pelaSoap = LeResposta(soap, u"Autenticar", envelope, r.registros());
    const TRemotable &retornoSoap = *std::get<std::unique_ptr<TRemotable>>(pelaSoap);
    EXPECT_EQ(&retornoSoap.classe(), &r.classe("Retorno2"));

    // An HTTP binding answers with the result's own element.
    const auto pelaHttp = LeRegistro("<Retorno xmlns=\"" + nsRavex().toUtf8() + "\">" + campos + "</Retorno>",
                                     r.classe("Retorno"), r.registros());
    for (const char *campo : {"Mensagem", "Identificador"})
        EXPECT_EQ(pelaHttp->texto(QString::fromLatin1(campo)), retornoSoap.texto(QString::fromLatin1(campo)));
    EXPECT_EQ(pelaHttp->inteiro(u"Id"), 7);
    EXPECT_EQ(EscreveRegistro(*pelaHttp, r.registros()), EscreveRegistro(retornoSoap, r.registros()));

    for (const char *http : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"})
        esperaErro<ErroSoap>(
            [&] {
                EscreveRequisicao(r.interface(http), u"Autenticar", argumentos({"conta", "segredo"}), r.registros());
            },
            "is not document style: only document/literal messages are written and read");
}

TEST_F(Ravex, ArranjoDeResultadoComItensAninhados)
{
    const QByteArray envelope =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<RetornarAnomaliasResponse xmlns=\"" + nsRavex().toUtf8() + "\"><RetornarAnomaliasResult>"
        "<Anomalia><TipoRetorno>1</TipoRetorno><IdSetor>2</IdSetor><IdArea>3</IdArea><IdUsuario>4</IdUsuario>"
        "<IdOperador>5</IdOperador><IdViagem>6</IdViagem><DevolucaoContabil>true</DevolucaoContabil>"
        "<ItensDevolvidos><ItemAnomalia><Codigo>P1</Codigo><QtdeDevolvida>2.5</QtdeDevolvida>"
        "<PesoBrutoDevolvido xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"
        "<PesoLiquidoDevolvido>1</PesoLiquidoDevolvido><IdSetor>0</IdSetor><IdArea>0</IdArea></ItemAnomalia>"
        "</ItensDevolvidos></Anomalia>"
        "<Anomalia><TipoRetorno>9</TipoRetorno><IdSetor>0</IdSetor><IdArea>0</IdArea><IdUsuario>0</IdUsuario>"
        "<IdOperador>0</IdOperador><IdViagem>0</IdViagem><DevolucaoContabil>false</DevolucaoContabil></Anomalia>"
        "</RetornarAnomaliasResult></RetornarAnomaliasResponse></soap:Body></soap:Envelope>";
    const Valor lido =
        LeResposta(r.interface("SiviraFullWebServiceSoap"), u"RetornarAnomalias", envelope, r.registros());
    const Objetos &anomalias = std::get<Objetos>(lido);
    ASSERT_EQ(anomalias.size(), 2u);
    EXPECT_TRUE(anomalias[0]->logico(u"DevolucaoContabil"));
    const Objetos &itens = anomalias[0]->objetos(u"ItensDevolvidos");
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(&itens[0]->classe(), &r.classe("ItemAnomalia"));
    EXPECT_EQ(itens[0]->decimal(u"QtdeDevolvida")->DecimalString(), u"2.5");
    EXPECT_EQ(itens[0]->decimal(u"PesoBrutoDevolvido"), nullptr);
    EXPECT_FALSE(anomalias[1]->especificado(u"ItensDevolvidos"));
    EXPECT_EQ(anomalias[1]->inteiro(u"TipoRetorno"), 9);
}

} // namespace
