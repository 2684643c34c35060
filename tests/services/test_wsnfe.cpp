// The NF-e service: its address written as the cargo service's, the streamed
// body as base64, the registration of its parameters, its string lists and
// its own contracts on the wire.

#include "documentos_teste.h"

using namespace teste;

namespace {

Registrada &r()
{
    return nfe();
}

std::unique_ptr<TRemotable> cria(const char *classe)
{
    return r().cria(classe);
}

// The same address built in the NF-e unit and in the cargo unit writes the
// same XML: one shape, two classes.
TEST(WSNFe, EnderecoEscreveOMesmoXmlQueODaCarga)
{
    Registrada carga(tavolin::cargo::WSCargas);
    auto monta = [](Registrada &unidade) {
        auto endereco = unidade.cria("Endereco2");
        endereco->setTexto(u"Logradouro", QStringLiteral("Rua Ação, 10"));
        endereco->setTexto(u"CEP", QString());
        auto cidade = unidade.cria("Localidade2");
        cidade->setInteiro(u"IBGE", 4106902);
        endereco->setObjeto(u"Cidade", std::move(cidade));
        endereco->setObjeto(u"DadosComplementares", nullptr);
        return endereco;
    };
    const auto daNFe = monta(r());
    const auto daCarga = monta(carga);
    EXPECT_NE(&daNFe->classe(), &daCarga->classe());
    const QByteArray xml = EscreveRegistro(*daNFe, r().registros());
    EXPECT_EQ(xml, EscreveRegistro(*daCarga, carga.registros()));
    EXPECT_EQ(
        linhasCargas(xml),
        (QStringList{"Embarcador.Localidade:Endereco", "  Embarcador.Localidade:CEP", "  Embarcador.Localidade:Cidade",
                     "    Dominio.ObjetosDeValor:IBGE=4106902", "  Embarcador.Localidade:DadosComplementares nil",
                     "  Embarcador.Localidade:Logradouro=Rua Ação, 10"}));
}

// A file or image goes whole as one element in base64; the element is never
// nil, and its parameter is registered with the message namespace.
TEST(WSNFe, StreamBodyEmBase64)
{
    const std::optional<InfoTipo> stream = r().tipos.info(*r().unidade.tipo(u"StreamBody"));
    ASSERT_TRUE(stream);
    EXPECT_FALSE(stream->classe);
    EXPECT_EQ(stream->ns, u"http://schemas.microsoft.com/Message");
    EXPECT_EQ(stream->nomeXml(), u"StreamBody");

    const InfoInterface info = r().info("INFe");
    for (const auto &[operacao, parametro] : {std::pair{"EnviarStreamImagemCanhoto", "imagem"},
                                              {"EnviarArquivoXMLNFe", "arquivo"},
                                              {"EnviarStreamImagemOcorrencia", "imagem"},
                                              {"EnviarXMLNotaFiscal", "arquivo"}}) {
        const InfoParametro *p = info.metodo(QString::fromLatin1(operacao))->parametro(QString::fromLatin1(parametro));
        ASSERT_TRUE(p) << operacao;
        EXPECT_EQ(p->bits, 0) << operacao;
        EXPECT_EQ(p->opcoes, u"[Namespace=\"http://schemas.microsoft.com/Message\"]") << operacao;

        std::vector<Valor> bytes;
        bytes.emplace_back(QByteArray("\0\x01\xff<?", 5));
        EXPECT_EQ(requisicao(r(), "INFe", operacao, bytes),
                  (QStringList{QStringLiteral("t:") + QString::fromLatin1(operacao),
                               QStringLiteral("  t:") + QString::fromLatin1(parametro) + QStringLiteral("=AAH/PD8=")}));
        std::vector<Valor> nada;
        nada.emplace_back(std::monostate{});
        esperaErro<ErroSoap>([&] { requisicao(r(), "INFe", operacao, nada); }, "is required and cannot be nil");
    }
}

// A parameter is registered where it is nillable or has options, with the
// name as written (mixed case); the decimal of EnvioNFeColeta is not.
TEST(WSNFe, RegistroDosParametros)
{
    struct Caso {
        const char *operacao;
        const char *parametro;
        int bits; // -1: no registration
        const char *opcoes;
    };
    const std::vector<Caso> casos = {
        {"BuscarNotasFiscaisVinculadas", "protocoloCarga", -1, ""},
        {"BuscarNotasFiscaisVinculadas", "chaveCTe", 4, ""},
        {"EnviarImagemCanhoto", "dataEntregaNotaCliente", 4, ""},
        {"EnviarImagemCanhoto", "numeroNota", -1, ""},
        {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "protocolo", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\"]"},
        {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\", "
         "ArrayItemName=\"TokenNF\"]"},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\"]"},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe\"]"},
        {"IntegrarNotaFiscalPorPedido", "Pedido", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\"]"},
        {"IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\"]"},
        {"InformarNotasFiscaisPorNumeroControle", "NumeroControle", 4, ""},
        {"InformarNotasFiscaisPorNumeroControle", "notasFiscais", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\", "
         "ArrayItemName=\"NotaFiscal\"]"},
        {"EnvioNFeColeta", "taraContainer", -1, ""},
        {"EnvioNFeColeta", "listaLacres", 4,
         "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"string\"]"},
        {"BuscarNotasPorNumeroCarga", "numerosCarga", 4,
         "[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", ArrayItemName=\"string\"]"},
        {"VincularNotaFiscal", "listaNotasFiscaisChaves", 4,
         "[Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\", "
         "ArrayItemName=\"NotaFiscalChave\"]"},
    };
    const InfoInterface info = r().info("INFe");
    for (const Caso &caso : casos) {
        const std::string onde = std::string(caso.operacao) + '.' + caso.parametro;
        const InfoParametro *p =
            info.metodo(QString::fromLatin1(caso.operacao))->parametro(QString::fromLatin1(caso.parametro));
        if (caso.bits < 0) {
            EXPECT_FALSE(p) << onde;
            continue;
        }
        ASSERT_TRUE(p) << onde;
        EXPECT_EQ(p->nome, QString::fromLatin1(caso.parametro)) << onde;
        EXPECT_EQ(p->bits, caso.bits) << onde;
        EXPECT_EQ(p->opcoes, QString::fromLatin1(caso.opcoes)) << onde;
    }
}

// Lists of keys and seals go as items named string in the serialization-arrays
// namespace; the container's tare is a plain decimal that cannot be nil.
TEST(WSNFe, ListasDeTextoEDecimalSemRegistro)
{
    std::vector<Valor> coleta;
    coleta.emplace_back(QStringLiteral("OS-1"));
    coleta.emplace_back(std::monostate{});
    coleta.emplace_back(std::make_unique<TXSDecimal>(QStringLiteral("2200.5")));
    coleta.emplace_back(QVariantList{QStringLiteral("L1"), QStringLiteral("L2")});
    coleta.emplace_back(std::monostate{});
    EXPECT_EQ(
        requisicao(r(), "INFe", "EnvioNFeColeta", coleta),
        (QStringList{"t:EnvioNFeColeta", "  t:numeroOS=OS-1", "  t:numeroContainer nil", "  t:taraContainer=2200.5",
                     "  t:listaLacres", "    a:string=L1", "    a:string=L2", "  t:listaChaves nil"}));
    coleta[2] = std::unique_ptr<TXSDecimal>();
    esperaErro<ErroSoap>([&] { requisicao(r(), "INFe", "EnvioNFeColeta", coleta); },
                         "INFe.EnvioNFeColeta.taraContainer is required and cannot be nil");
}

TEST(WSNFe, ContratosPropriosNoFio)
{
    auto token = cria("TokenNF2");
    token->setTexto(u"Token", QStringLiteral("tk"));
    token->setEnumeracao(u"TipoNotaFiscalIntegrada", u"RemessaPallet");
    token->setObjeto(u"AverbacaoNF", cria("Averbacao2"));
    EXPECT_EQ(linhas(r(), *token),
              (QStringList{"Embarcador.NFe:TokenNF", "  Embarcador.NFe:AverbacaoNF",
                           "  Embarcador.NFe:TipoNotaFiscalIntegrada=RemessaPallet", "  Embarcador.NFe:Token=tk"}));

    auto chave = cria("NotaFiscalChave2");
    chave->setOrdinal(u"Status", 1);
    EXPECT_EQ(linhas(r(), *chave),
              (QStringList{"Embarcador.NFe:NotaFiscalChave", "  Embarcador.NFe:Status=Cancelado"}));

    auto avulso = cria("CanhotoAvulso2");
    avulso->setObjeto(u"Destinatario", cria("Pessoa2"));
    avulso->setOrdinal(u"SituacaoCanhoto", 0);
    const QStringList linhasAvulso = linhas(r(), *avulso);
    ASSERT_EQ(linhasAvulso.size(), 3);
    EXPECT_EQ(linhasAvulso[1], u"  Embarcador.NFe:Destinatario");
    EXPECT_TRUE(linhasAvulso[2].startsWith(u"  Embarcador.NFe:SituacaoCanhoto="));

    auto dados = cria("DadosNotaFiscal2");
    dados->setInteiro(u"Numero", 12);
    EXPECT_EQ(linhas(r(), *dados), (QStringList{"WebService.NFe:DadosNotaFiscal", "  WebService.NFe:Numero=12"}));

    // The toll voucher of the manifests, not the cargo service's: its kind of
    // purchase by name, its value a decimal.
    auto vale = cria("ValePedagio2");
    vale->setEnumeracao(u"TipoCompra", u"Tag");
    vale->setDecimal(u"ValorValePedagio", std::make_unique<TXSDecimal>(QStringLiteral("12.30")));
    EXPECT_EQ(linhas(r(), *vale),
              (QStringList{"MDFe:ValePedagio", "  MDFe:TipoCompra=Tag", "  MDFe:ValorValePedagio=12.30"}));

    // A page of invoices inside its result, the envelope names whole.
    auto pagina = cria("PaginacaoOfNotaFiscal6G1AQy_Sx2");
    Objetos notas;
    notas.push_back(cria("NotaFiscal3"));
    pagina->setObjetos(u"Itens", std::move(notas));
    pagina->setInteiro(u"NumeroTotalDeRegistro", 1);
    auto retorno = cria("RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2");
    retorno->setObjeto(u"Objeto", std::move(pagina));
    retorno->setLogico(u"Status", true);
    EXPECT_EQ(linhas(r(), *retorno),
              (QStringList{"w:RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", "  w:Objeto", "    w:Itens",
                           "      Embarcador.NFe:NotaFiscal", "    w:NumeroTotalDeRegistro=1", "  w:Status=true"}));
}

} // namespace
