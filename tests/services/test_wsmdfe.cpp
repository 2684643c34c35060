// The MDF-e service: its enumeration parameters, the lists and dates of a
// manifest, its toll voucher written as the NF-e service's, and the two
// arrays of toll vouchers told apart by namespace.

#include "documentos_teste.h"

#include <set>

using namespace teste;

namespace {

Registrada &r()
{
    return mdfe();
}

std::unique_ptr<TRemotable> cria(const char *classe)
{
    return r().cria(classe);
}

// The choice of documents and the manifest's state go by name, in their
// enumeration's namespace, and are never nil.
TEST(WSMDFe, ParametrosEnumeracaoNuncaNil)
{
    const InfoInterface info = r().info("IMDFe");
    struct Caso {
        const char *operacao;
        const char *parametro;
        const char *ns;
    };
    const char *embarcador = "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    for (const Caso &caso :
         std::vector<Caso>{{"BuscarMDFes", "tipoDocumentoRetorno", embarcador},
                           {"BuscarMDFesPorCarga", "tipoDocumentoRetorno", embarcador},
                           {"BuscarMDFesPorPeriodo", "tipoDocumentoRetorno", embarcador},
                           {"BuscarMDFePorProtocolo", "tipoDocumentoRetorno", embarcador},
                           {"BuscarMDFesPorMDFeManual", "tipoDocumentoRetorno", embarcador},
                           {"AtualizarSituacaoMDFeAquaviario", "statusMDFe", "Dominio.Enumeradores"}}) {
        const InfoParametro *p =
            info.metodo(QString::fromLatin1(caso.operacao))->parametro(QString::fromLatin1(caso.parametro));
        ASSERT_TRUE(p) << caso.operacao;
        EXPECT_EQ(p->bits, 0) << caso.operacao;
        EXPECT_EQ(p->opcoes, textoOpcoes({{QStringLiteral("Namespace"), nsCargas(caso.ns)}})) << caso.operacao;
    }
    EXPECT_FALSE(
        info.metodo(QStringLiteral("AtualizarSituacaoMDFeAquaviario"))->parametro(QStringLiteral("dataEvento")));

    std::vector<Valor> busca;
    busca.emplace_back(qint64(7));
    busca.emplace_back(qint64(1));
    EXPECT_EQ(requisicao(r(), "IMDFe", "BuscarMDFePorProtocolo", busca),
              (QStringList{"t:BuscarMDFePorProtocolo", "  t:protocoloMDFe=7", "  t:tipoDocumentoRetorno=PDF"}));
    busca[1] = std::monostate{};
    esperaErro<ErroSoap>([&] { requisicao(r(), "IMDFe", "BuscarMDFePorProtocolo", busca); },
                         "IMDFe.BuscarMDFePorProtocolo.tipoDocumentoRetorno is required and cannot be nil");

    std::vector<Valor> situacao;
    situacao.emplace_back(QStringLiteral("K"));
    situacao.emplace_back(qint64(6));
    situacao.emplace_back(std::monostate{});
    situacao.emplace_back(std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone::utc())));
    situacao.emplace_back(std::monostate{});
    situacao.emplace_back(QStringLiteral("fim"));
    const QStringList linhas = requisicao(r(), "IMDFe", "AtualizarSituacaoMDFeAquaviario", situacao);
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_EQ(linhas[2], u"  t:statusMDFe=Encerrado");
    EXPECT_TRUE(linhas[4].startsWith(u"  t:dataEvento=2024-03-01T08:00:00")) << linhas[4].toStdString();
    situacao[3] = std::unique_ptr<TXSDateTime>();
    esperaErro<ErroSoap>([&] { requisicao(r(), "IMDFe", "AtualizarSituacaoMDFeAquaviario", situacao); },
                         "dataEvento is required and cannot be nil");
}

// Keys and protocols of transport documents as plain items of the
// serialization-arrays namespace; the authorisation date left out until set,
// never nil; the protocol field with its small letter.
TEST(WSMDFe, ListasEDatasDoManifesto)
{
    auto manifesto = cria("MDFe2");
    manifesto->setLista(u"ChavesDeCTe", {QStringLiteral("C1")});
    manifesto->setLista(u"ProtocolosDeCTe", {qint64(5), qint64(6)});
    EXPECT_EQ(linhas(r(), *manifesto),
              (QStringList{"WebService.MDFe:MDFe", "  WebService.MDFe:ChavesDeCTe", "    a:string=C1",
                           "  WebService.MDFe:ProtocolosDeCTe", "    a:int=5", "    a:int=6"}));
    manifesto->setDataHora(u"DataAutorizacao",
                           std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone::utc())));
    EXPECT_TRUE(linhas(r(), *manifesto)[3].startsWith(u"  WebService.MDFe:DataAutorizacao=2024-03-01T08:00:00"));
    manifesto->setDataHora(u"DataAutorizacao", nullptr);
    EXPECT_EQ(linhas(r(), *manifesto).size(), 6);

    auto manual = cria("MDFeManual2");
    manual->setLista(u"ProtocolosDasCargas", {qint64(1)});
    Objetos vales;
    vales.push_back(cria("ValePedagio2"));
    manual->setObjetos(u"ListaValePedagio", std::move(vales));
    EXPECT_EQ(linhas(r(), *manual),
              (QStringList{"WebService.MDFe:MDFeManual", "  WebService.MDFe:ListaValePedagio", "    MDFe:ValePedagio",
                           "  WebService.MDFe:ProtocolosDasCargas", "    a:int=1"}));

    auto protocolo = cria("ProtocoloMDFeManual2");
    protocolo->setInteiro(u"protocoloMDFeManual", 3);
    EXPECT_EQ(linhas(r(), *protocolo),
              (QStringList{"WebService.MDFe:ProtocoloMDFeManual", "  WebService.MDFe:protocoloMDFeManual=3"}));

    auto status = cria("RetornoOfStatusMDFeCgwIm_SdB2");
    status->setEnumeracao(u"Objeto", u"Autorizado");
    EXPECT_EQ(linhas(r(), *status), (QStringList{"w:RetornoOfStatusMDFeCgwIm_SdB", "  w:Objeto=Autorizado"}));

    // The two carriers of a waterway manifest are of different namespaces.
    auto aquaviario = cria("MDFeAquaviario2");
    aquaviario->setObjeto(u"TransportadoraEmitente", cria("Empresa3"));
    auto manifestoDoAquaviario = cria("MDFe2");
    manifestoDoAquaviario->setObjeto(u"TransportadoraEmitente", cria("Empresa4"));
    aquaviario->setObjeto(u"MDFe", std::move(manifestoDoAquaviario));
    EXPECT_EQ(linhas(r(), *aquaviario),
              (QStringList{"WebService.MDFe:MDFeAquaviario", "  WebService.MDFe:MDFe",
                           "    WebService.MDFe:TransportadoraEmitente", "  WebService.MDFe:TransportadoraEmitente"}));
    EXPECT_EQ(r().classe("Empresa3").ns(), nsCargas("Dominio.ObjetosDeValor"));
    EXPECT_EQ(r().classe("Empresa4").ns(), nsCargas("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
}

// A toll voucher built for the NF-e service and one built for this service
// write the same XML for the same values.
TEST(WSMDFe, ValePedagioEscreveOMesmoXmlQueODaNFe)
{
    auto monta = [](Registrada &unidade) {
        auto vale = unidade.cria("ValePedagio2");
        vale->setTexto(u"CNPJFornecedor", QStringLiteral("00.000.000/0001-91"));
        vale->setInteiro(u"QuantidadeEixos", 3);
        vale->setOrdinal(u"TipoCompra", 3);
        vale->setDecimal(u"ValorValePedagio", std::make_unique<TXSDecimal>(QStringLiteral("45.90")));
        return vale;
    };
    const auto daqui = monta(r());
    const auto daNFe = monta(nfe());
    EXPECT_NE(&daqui->classe(), &daNFe->classe());
    const QByteArray xml = EscreveRegistro(*daqui, r().registros());
    EXPECT_EQ(xml, EscreveRegistro(*daNFe, nfe().registros()));
    EXPECT_EQ(linhasCargas(xml),
              (QStringList{"MDFe:ValePedagio", "  MDFe:CNPJFornecedor=00.000.000/0001-91", "  MDFe:QuantidadeEixos=3",
                           "  MDFe:TipoCompra=Cupom", "  MDFe:ValorValePedagio=45.90"}));
}

// ArrayOfValePedagio of the manifests and the cargo service's are two arrays
// of one XML name: only the namespace tells them apart.
TEST(WSMDFe, DoisArrayOfValePedagio)
{
    Registrada carga(tavolin::cargo::WSCargas);
    auto arranjo = [](Registrada &unidade) -> std::pair<QString, QString> {
        for (const InfoTipo &t : unidade.tipos.entradas())
            if (!t.classe && t.nomeXml() == u"ArrayOfValePedagio") {
                const auto *item = dynamic_cast<const TipoArranjo *>(t.tipo);
                return {t.ns, item ? item->item().tipo->ns() : QString()};
            }
        return {};
    };
    const QString manifestos = nsCargas("Dominio.ObjetosDeValor.MDFe");
    const QString cargas = nsCargas("Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_EQ(arranjo(r()), std::pair(manifestos, manifestos));
    EXPECT_EQ(arranjo(carga), std::pair(cargas, cargas));
}

} // namespace
