// The cargo service's interface and the envelopes of its answers: the
// registration of ICargas with every operation, parameter and result; a
// request for every operation with its SOAP action; every answer read back;
// the envelopes' names after their payloads.

#include "cargas_teste.h"
#include "operacoes_teste.h"
#include "services/cargo/ICargas.h"

#include <map>
#include <set>

using namespace teste;

namespace {

Ambiente &a()
{
    return cargas();
}

const InterfaceSoap &cargasSoap()
{
    return a().interface("ICargas");
}

InfoInterface info()
{
    const std::optional<InfoInterface> registrada = a().interfaces.interfaceInfo(cargasSoap());
    if (!registrada)
        throw std::logic_error("ICargas is not registered");
    return *registrada;
}

TEST(WSCargasOperacoes, RegistroDaInterface)
{
    const InfoInterface i = info();
    EXPECT_STREQ(tavolin::cargo::ICargas.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");

    // 101 methods in declaration order, each with its result registered last.
    const std::size_t registros = confereRegistroWcf(i, cargasSoap());
    ASSERT_EQ(i.metodos.size(), 101u);
    EXPECT_EQ(i.metodos.front().nome, u"GerarEncaixeRetira");
    EXPECT_EQ(i.metodos[49].nome, u"BloquearCancelamentoCarga");
    EXPECT_EQ(i.metodos.back().nome, u"AtualizarPrevisaoEntrega");
    std::size_t parametros = 0;
    for (const OperacaoSoap &op : cargasSoap().operacoes())
        parametros += op.parametros.size();
    EXPECT_EQ(registros, 187u);
    EXPECT_EQ(parametros, 157u);
    // The registry finds methods and parameters whatever their case.
    ASSERT_TRUE(i.metodo(QStringLiteral("encerrarcarga")));
    EXPECT_TRUE(i.metodo(QStringLiteral("encerrarcarga"))->parametro(QStringLiteral("observacaoencerramento")));
}

// Four operations take nothing: their registration is the method and its result.
TEST(WSCargasOperacoes, OperacoesSemParametros)
{
    std::set<QString> semParametros;
    for (const OperacaoSoap &op : cargasSoap().operacoes())
        if (op.parametros.empty())
            semParametros.insert(op.nome);
    EXPECT_EQ(semParametros, (std::set<QString>{"BuscarCargasPorTransportador",
                                                "BuscarCargasAgrupadasAguardandoIntegracao",
                                                "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}));
    const InfoInterface i = info();
    for (const QString &nome : semParametros) {
        ASSERT_EQ(i.metodo(nome)->parametros.size(), 1u) << nome.toStdString();
        EXPECT_EQ(i.metodo(nome)->parametros.front().nome, nome + QStringLiteral("Result"));
    }
}

// How each kind of parameter is registered: contracts and arrays nillable with
// their type's namespace (arrays with their item name), texts nillable, the
// enumeration `forma` with its namespace but no bit, numbers not at all, and
// the few Booleans and decimals the operations register as nillable.
TEST(WSCargasOperacoes, RegistroDosParametros)
{
    struct Caso {
        const char *operacao;
        const char *parametro;
        int bits;             // -1: not registered
        QString opcoes;
    };
    const QString carga = nsCargas("Dominio.ObjetosDeValor.WebService.Carga");
    const QString arrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    auto ns = [](const QString &uri) { return QStringLiteral("[Namespace=\"") + uri + QStringLiteral("\"]"); };
    auto arranjo = [](const QString &uri, const char *item) {
        return QStringLiteral("[Namespace=\"") + uri + QStringLiteral("\", ArrayItemName=\"") + QString::fromLatin1(item) + QStringLiteral("\"]");
    };
    const std::vector<Caso> casos = {
        {"AverbarCarga", "forma", 0, ns(nsCargas("Dominio.Enumeradores"))},
        {"AverbarCarga", "novoValorMercadoria", -1, {}},
        {"AverbarCarga", "codigoBooking", -1, {}},
        {"AverbarCarga", "numeroOrgemServico", 4, {}},
        {"InformarSinitroAvariaCarga", "chaveCTe", 4, {}},
        {"CriarFaixaTemperatura", "faixaInicial", -1, {}},
        {"CriarFaixaTemperatura", "faixaFinal", -1, {}},
        {"AtualizarFaixaTemperatura", "faixaInicial", 4, {}},
        {"AtualizarFaixaTemperatura", "faixaFinal", 4, {}},
        {"CriarFaixaTemperatura", "descricao", 4, {}},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", 4, {}},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", -1, {}},
        {"InformarSeparacaoMercadoria", "protocolo", -1, {}},
        {"ConfirmarFrete", "protocolo", 4, ns(carga)},
        {"BuscarDocumentacao", "protocolo", 4, ns(nsCargas("Dominio.ObjetosDeValor.Embarcador.Documentos"))},
        {"AtualizarValorFrete", "valorFrete", 4, ns(nsCargas("Dominio.ObjetosDeValor.Embarcador.Frete"))},
        {"GerarEncaixeRetira", "carregamentoIntegracao", 4,
         ns(nsCargas("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"))},
        {"GerarCarregamento", "carregamento", 4, ns(nsCargas("Dominio.ObjetosDeValor.Embarcador.Carga"))},
        {"AdicionarAgrupamentoDeCargas", "Agrupador", 4,
         ns(nsCargas("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"))},
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", 4, arranjo(carga, "PostagemCorreios")},
        {"VincularCargas", "protocolos", 4, arranjo(carga, "Protocolos")},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "pedidos", 4, arranjo(carga, "Pedido")},
        {"AtualizarStatusPreCarga", "etapas", 4,
         arranjo(nsCargas("Dominio.ObjetosDeValor.WebService.GestaoPatio"), "AtualizacaoStatusEtapa")},
        {"AgruparCargas", "ProtocoloCargas", 4, arranjo(arrays, "int")},
        {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", 4, arranjo(arrays, "int")},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido", 4, arranjo(arrays, "int")},
        {"EncerrarCarga", "ObservacaoEncerramento", 4, {}},
        {"BuscarEDINotfisCargas", "dataHoraInicio", 4, {}},
        {"IniciarViagem", "dataInicioViagem", 4, {}},
    };
    const InfoInterface i = info();
    for (const Caso &caso : casos) {
        const std::string onde = std::string(caso.operacao) + '.' + caso.parametro;
        const InfoMetodo *m = i.metodo(QString::fromLatin1(caso.operacao));
        ASSERT_TRUE(m) << onde;
        ASSERT_TRUE(cargasSoap().operacao(QString::fromLatin1(caso.operacao)));
        const InfoParametro *p = m->parametro(QString::fromLatin1(caso.parametro));
        if (caso.bits < 0) {
            EXPECT_FALSE(p) << onde;
            continue;
        }
        ASSERT_TRUE(p) << onde;
        EXPECT_EQ(p->nome, QString::fromLatin1(caso.parametro)) << onde;  // letter for letter
        EXPECT_TRUE(p->nomeExterno.isEmpty()) << onde;
        EXPECT_EQ(p->bits, caso.bits) << onde;
        EXPECT_EQ(p->opcoes, caso.opcoes) << onde;
    }
}

TEST(WSCargasOperacoes, RequisicaoDeCadaOperacaoComSuaAcaoSoap)
{
    EXPECT_EQ(confereRequisicoes(cargasSoap(), a().registros()), 101);

    const std::vector<Valor> nada;
    const Requisicao semParametros =
        EscreveRequisicao(cargasSoap(), u"BuscarCargaPedidoDestinado", nada, a().registros());
    EXPECT_EQ(semParametros.acaoSoap, u"http://tempuri.org/ICargas/BuscarCargaPedidoDestinado");
    EXPECT_EQ(elementos(semParametros.envelope),
              (QStringList{"soap:Envelope", "  soap:Body", "    t:BuscarCargaPedidoDestinado"}));
}

// What a parameter may hold: nil where it is registered nillable, refused
// where it is required; an enumeration by its value's name.
TEST(WSCargasOperacoes, ParametrosNulosEEnumeracao)
{
    auto decimais = [](const char *inicial) {
        std::vector<Valor> v;
        v.emplace_back(QStringLiteral("F1"));
        v.emplace_back(std::monostate{});
        if (inicial)
            v.emplace_back(std::make_unique<TXSDecimal>(QString::fromLatin1(inicial)));
        else
            v.emplace_back(std::unique_ptr<TXSDecimal>());
        v.emplace_back(std::make_unique<TXSDecimal>(QStringLiteral("8")));
        return v;
    };
    EXPECT_EQ(elementos(EscreveRequisicao(cargasSoap(), u"AtualizarFaixaTemperatura", decimais(nullptr),
                                          a().registros())
                            .envelope)
                  .mid(3),
              (QStringList{"      t:codigoIntegracao=F1", "      t:descricao nil", "      t:faixaInicial nil",
                           "      t:faixaFinal=8"}));
    esperaErro<ErroSoap>(
        [&] { EscreveRequisicao(cargasSoap(), u"CriarFaixaTemperatura", decimais(nullptr), a().registros()); },
        "ICargas.CriarFaixaTemperatura.faixaInicial is required and cannot be nil");
    EXPECT_EQ(elementos(EscreveRequisicao(cargasSoap(), u"CriarFaixaTemperatura", decimais("-2.5"), a().registros())
                            .envelope)
                  .mid(5, 1),
              QStringList{"      t:faixaInicial=-2.5"});

    std::vector<Valor> averba;
    for (qint64 n : {1, 2})
        averba.emplace_back(n);
    averba.emplace_back(std::monostate{});
    averba.emplace_back(qint64(3));
    averba.emplace_back(QStringLiteral("OS-9"));
    const auto *forma = dynamic_cast<const TipoEnumeracao *>(a().unidade.tipo(u"FormaAverbacaoCTE"));
    ASSERT_TRUE(forma);
    averba.emplace_back(qint64(forma->quantidade() - 1));
    averba.emplace_back(std::make_unique<TXSDecimal>(QStringLiteral("1000.10")));
    const QStringList linhas =
        elementos(EscreveRequisicao(cargasSoap(), u"AverbarCarga", averba, a().registros()).envelope).mid(3);
    EXPECT_EQ(linhas, (QStringList{"      t:protocoloIntegracaoCarga=1", "      t:codigoBooking=2",
                                   "      t:numeroBooking nil", "      t:codigoOrdemServico=3",
                                   "      t:numeroOrgemServico=OS-9",
                                   "      t:forma=" + forma->valor(forma->quantidade() - 1),
                                   "      t:novoValorMercadoria=1000.10"}));
}

TEST(WSCargasOperacoes, RespostaDeCadaOperacaoLidaComoFoiEscrita)
{
    confereRespostas(cargasSoap(), a().registros());
}

// The summary of a load holds the summary orders, never the 88-field order.
TEST(WSCargasOperacoes, ResumoDaCargaTrazOsPedidosDoResumo)
{
    const QByteArray xml = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
        <BuscarResumoCargaPorCodigosIntegracaoResponse xmlns="http://tempuri.org/">
        <BuscarResumoCargaPorCodigosIntegracaoResult xmlns:a="http://schemas.datacontract.org/2004/07/ZOZ.WebService"
            xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
          <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo">
            <b:NumeroCarga>C-1</b:NumeroCarga>
            <b:Pedidos><b:Pedido><b:CTe><b:Documento><b:Status>Autorizado</b:Status></b:Documento></b:CTe>
              <b:NumeroPedidoEmbarcador>P-7</b:NumeroPedidoEmbarcador><b:Protocolo>7</b:Protocolo></b:Pedido>
            </b:Pedidos>
          </a:Objeto>
          <a:Status>true</a:Status>
        </BuscarResumoCargaPorCodigosIntegracaoResult></BuscarResumoCargaPorCodigosIntegracaoResponse>
        </s:Body></s:Envelope>)";
    const Valor lido = LeResposta(cargasSoap(), u"BuscarResumoCargaPorCodigosIntegracao", xml, a().registros());
    const auto &retorno = std::get<std::unique_ptr<TRemotable>>(lido);
    EXPECT_EQ(&retorno->classe(), &a().classe("RetornoOfCargapqvO6z3K2"));
    const TRemotable *carga = retorno->objeto(u"Objeto");
    ASSERT_TRUE(carga);
    EXPECT_EQ(&carga->classe(), &a().classe("Carga3"));
    ASSERT_EQ(carga->objetos(u"Pedidos").size(), 1u);
    const TRemotable &pedido = *carga->objetos(u"Pedidos").front();
    EXPECT_EQ(&pedido.classe(), &a().classe("Pedido6"));
    EXPECT_EQ(pedido.classe().campos().size(), 4u);
    EXPECT_EQ(pedido.inteiro(u"Protocolo"), 7);
    EXPECT_EQ(pedido.objetos(u"CTe").front()->texto(u"Status"), u"Autorizado");

    // The same elements in the load of WebService.Carga are not summary ones.
    const QByteArray outra = QByteArray(xml).replace("WebService.Carga.Resumo", "WebService.Carga");
    esperaErro<ErroSoap>(
        [&] { LeResposta(cargasSoap(), u"BuscarResumoCargaPorCodigosIntegracao", outra, a().registros()); },
        "unexpected element");
}

// A member's name: the family's prefix, its payload's (or items') XML name and
// the suffix of that type's namespace.
TEST(WSCargasOperacoes, NomesDosEnvelopesSeguemSeuConteudo)
{
    const std::map<QString, QString> sufixos = {
        {nsCargas("Dominio.ObjetosDeValor.WebService.Carga"), "VQbIXuKl"},
        {nsCargas("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "pqvO6z3K"},
        {nsCargas("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), "g6I2ue_Sm"},
        {nsCargas("Dominio.ObjetosDeValor.WebService.Pedido"), "R2jBdO9H"},
        {nsCargas("Dominio.ObjetosDeValor.Embarcador.Carga"), "YCIsJlsP"},
        {nsCargas("Dominio.ObjetosDeValor.Embarcador.Documentos"), "oGuvdyq5"},
        {nsCargas("Dominio.ObjetosDeValor.Embarcador.Pedido"), "knUzgH84"},
        {nsCargas("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "TRAZTvlX"},
        {QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"), "uHEDJ7Dj"},
        {nsCargas("ZOZ.WebService"), "51p1vPsU"},
    };
    auto nome = [&](const TipoValor &tipo) {
        if (!tipo.tipo)
            return QString::fromLatin1(tipo.escalar->nome);
        const auto sufixo = sufixos.find(tipo.tipo->ns());
        return tipo.tipo->nomeXml() + (sufixo == sufixos.end() ? QStringLiteral("?") : sufixo->second);
    };
    int retornos = 0, paginas = 0;
    for (const Classe *classe : classesDeTipo()) {
        if (classe->ns() != nsCargas("ZOZ.WebService"))
            continue;
        const auto &campos = classe->campos();
        if (campos.size() == 5) {
            ++retornos;
            EXPECT_EQ(classe->nomeXml(), QStringLiteral("RetornoOf") + nome(campos[3].tipo));
        } else {
            ++paginas;
            ASSERT_EQ(campos.size(), 2u) << classe->nome().toStdString();
            EXPECT_EQ(classe->nomeXml(), QStringLiteral("PaginacaoOf") + nome(campos[0].tipo.arranjo()->item()));
        }
        EXPECT_EQ(classe->nome(), classe->nomeXml() + u'2');
    }
    EXPECT_EQ(retornos, 29);
    EXPECT_EQ(paginas, 9);

    // Two loads, two envelopes.
    const Classe *completa = a().tipos.URIToClass(nsCargas("ZOZ.WebService"), QStringLiteral("RetornoOfCargaVQbIXuKl"));
    const Classe *resumo = a().tipos.URIToClass(nsCargas("ZOZ.WebService"), QStringLiteral("RetornoOfCargapqvO6z3K"));
    ASSERT_TRUE(completa && resumo);
    EXPECT_NE(completa, resumo);
    EXPECT_EQ(completa->campos()[3].tipo.descricao(), u"Carga4");
    EXPECT_EQ(resumo->campos()[3].tipo.descricao(), u"Carga3");
}

} // namespace
