// The cargo unit's contracts on the wire: every contract filled, written,
// read back and written again; enumerations by their own lists; 64-bit
// protocols and variants; same XML names told apart by namespace; like-named
// fields of different types; ownership down nested records and trailers.

#include "cargas_teste.h"
#include "preenche.h"

#include <functional>
#include <limits>

using namespace teste;

namespace {

Ambiente &a()
{
    return cargas();
}

std::unique_ptr<TRemotable> cria(const char *classe)
{
    return a().cria(classe);
}

std::unique_ptr<TRemotable> le(const QByteArray &xml, const char *classe)
{
    return LeRegistro(xml, a().classe(classe), a().registros());
}

QByteArray escreve(const TRemotable &r)
{
    return EscreveRegistro(r, a().registros());
}

TEST(WSCargasFio, TodoContratoPreenchidoEscritoLidoEEscritoDeNovoDaOMesmoXml)
{
    const int vivosAntes = TRemotable::vivos();
    Preenche preenche;
    int classes = 0;
    for (const auto &tipo : a().unidade.tipos()) {
        const auto *classe = dynamic_cast<const Classe *>(tipo.get());
        if (!classe)
            continue;
        ++classes;
        const std::string nome = classe->nome().toStdString();
        // Every field is optional but in the booking records (below): a
        // record just built is its element alone.
        if (!ehReserva(*classe)) {
            EXPECT_EQ(linhasCargas(*TRemotable::cria(*classe)).size(), 1) << nome;
        }

        const auto r = preenche.registro(*classe, 2);
        const QByteArray primeiro = escreve(*r);
        const QStringList linhas = linhasCargas(primeiro);
        const auto filhos = std::count_if(linhas.begin(), linhas.end(),
                                          [](const QString &l) { return l.startsWith(u"  ") && l[2] != u' '; });
        EXPECT_EQ(filhos, qsizetype(classe->campos().size())) << nome;
        const auto lido = LeRegistro(primeiro, *classe, a().registros());
        EXPECT_EQ(escreve(*lido), primeiro) << nome;
    }
    EXPECT_EQ(classes, 468);
    EXPECT_EQ(classes, 2 * int(classesDeTipo().size()));
    EXPECT_EQ(TRemotable::vivos(), vivosAntes);
}

TEST(WSCargasFio, FormasNoFio)
{
    struct Caso {
        const char *classe;
        std::function<void(TRemotable &)> prepara;
        QStringList esperadas;
    };
    const std::vector<Caso> casos = {
        {"Doca2", [](TRemotable &) {}, {"Embarcador.Carga:Doca"}},
        {"Carregamento3", [](TRemotable &) {}, {"Embarcador.Carga:Carregamento"}},
        {"Container2", [](TRemotable &r) { r.setInteiro(u"Tara", 0); },
         {"Embarcador.Carga:Container", "  Embarcador.Carga:Tara=0"}},
        {"Motorista6", [](TRemotable &r) { r.setLogico(u"Ativo", false); },
         {"Embarcador.Carga:Motorista", "  Embarcador.Carga:Ativo=false"}},
        {"DivisaoCapacidadeModeloVeicular2", [](TRemotable &r) { r.setInteiro(u"Coluna", 0); },
         {"Embarcador.Carga:DivisaoCapacidadeModeloVeicular", "  Embarcador.Carga:Coluna=0"}},
        {"Navio2", [](TRemotable &r) { r.setOrdinal(u"TipoEmbarcacao", 50); },
         {"Embarcador.Carga:Navio", "  Embarcador.Carga:TipoEmbarcacao=LançamentoDeLinhas"}},
        {"DadosBancarios2", [](TRemotable &r) { r.setEnumeracao(u"TipoContaBanco", u"Poupança"); },
         {"Embarcador.Pessoas:DadosBancarios", "  Embarcador.Pessoas:TipoContaBanco=Poupança"}},
        {"UnidadeDeMedida2", [](TRemotable &r) { r.setOrdinal(u"UnidadeMedida", 6); },
         {"Embarcador.Carga:UnidadeDeMedida", "  Embarcador.Carga:UnidadeMedida=M3_ST"}},
        {"FreteRota2", [](TRemotable &r) { r.setTexto(u"Codigo", QStringLiteral("7")); },
         {"Embarcador.Frete:FreteRota", "  Embarcador.Frete:Codigo=7"}},
        {"FreteRota2", [](TRemotable &r) { r.setOrdinal(u"situacao", 1); },
         {"Embarcador.Frete:FreteRota", "  Embarcador.Frete:situacao=FreteValido"}},
        {"Stage2", [](TRemotable &r) { r.setOrdinal(u"TipoPercurso", 1); },
         {"WebService.Rest.Trelvast:Stage", "  WebService.Rest.Trelvast:TipoPercurso=Ida"}},
        {"DocumentoTransporte2",
         [](TRemotable &r) {
             r.setLista(u"Lacres", {QStringLiteral("L1"), QStringLiteral("L2")});
             Objetos pedidos;
             pedidos.push_back(cria("Pedido5"));
             r.setObjetos(u"Pedido", std::move(pedidos));
         },
         {"WebService.Rest:DocumentoTransporte", "  WebService.Rest:Lacres", "    a:string=L1", "    a:string=L2",
          "  WebService.Rest:Pedido", "    WebService.Rest.Trelvast:Pedido"}},
        {"Produto3",
         [](TRemotable &r) {
             Objetos filiais, lotes, divisoes;
             filiais.push_back(cria("Filiais2"));
             lotes.push_back(cria("Lote2"));
             divisoes.push_back(cria("ProdutoDivisaoCapacidade2"));
             r.setObjetos(u"Filiais", std::move(filiais));
             r.setObjetos(u"ProdutoDivisoesCapacidade", std::move(divisoes));
             r.setObjetos(u"ProdutoLotes", std::move(lotes));
             r.setTexto(u"UnidadeMedida", QStringLiteral("CX"));
         },
         {"Embarcador.Pedido:Produto", "  Embarcador.Pedido:Filiais", "    WebService.Pedido:Filiais",
          "  Embarcador.Pedido:ProdutoDivisoesCapacidade", "    Embarcador.Pedido:ProdutoDivisaoCapacidade",
          "  Embarcador.Pedido:ProdutoLotes", "    Embarcador.NFe:Lote", "  Embarcador.Pedido:UnidadeMedida=CX"}},
        {"BlocosPedidosCarregamento2",
         [](TRemotable &r) {
             Objetos blocos;
             blocos.push_back(cria("BlocoCarregamento3"));
             blocos.back()->setTexto(u"Bloco", QStringLiteral("B1"));
             r.setObjetos(u"BlocosCarregamento", std::move(blocos));
         },
         {"Embarcador.Pedido:BlocosPedidosCarregamento", "  Embarcador.Pedido:BlocosCarregamento",
          "    Embarcador.Carga.MontagemCarga:BlocoCarregamento", "      Embarcador.Carga.MontagemCarga:Bloco=B1"}},
        {"GrupoPessoa2",
         [](TRemotable &r) {
             Objetos tipos;
             tipos.push_back(cria("TipoOperacao2"));
             r.setObjetos(u"TiposOperacaoes", std::move(tipos));
         },
         {"Embarcador.Pessoas:GrupoPessoa", "  Embarcador.Pessoas:TiposOperacaoes",
          "    Embarcador.Carga:TipoOperacao"}},
        {"NotaFiscal5", [](TRemotable &r) { r.setTexto(u"DataHoraCriacaoEmbrcador", QStringLiteral("x")); },
         {"Embarcador.NFe:NotaFiscal", "  Embarcador.NFe:DataHoraCriacaoEmbrcador=x"}},
        {"RateioFreteProdutoComponentes2",
         [](TRemotable &r) {
             r.setDecimal(u"ValorRateadoComponete", std::make_unique<TXSDecimal>(QStringLiteral("1.50")));
         },
         {"Embarcador.Pedido:RateioFreteProdutoComponentes", "  Embarcador.Pedido:ValorRateadoComponete=1.50"}},
        {"Justificativa2", [](TRemotable &r) { r.setTexto(u"CodigoIntegradao", QStringLiteral("J")); },
         {"Embarcador.Financeiro:Justificativa", "  Embarcador.Financeiro:CodigoIntegradao=J"}},
        {"Veiculo2", [](TRemotable &r) { r.setObjeto(u"Proprietario", nullptr); },
         {"Embarcador.Frota:Veiculo", "  Embarcador.Frota:Proprietario nil"}},
        {"Filial2", [](TRemotable &r) { r.setOrdinal(u"TipoFilial", 2); },
         {"Embarcador.Filial:Filial", "  Embarcador.Filial:TipoFilial=Agencia"}},
        // A booking record writes every element, in the service's order.
        {"Booking2", [](TRemotable &) {},
         {"WebService.Carga:Booking", "  WebService.Carga:ProtocolReferenceIntegration",
          "  WebService.Carga:ClientReference", "  WebService.Carga:Reference", "  WebService.Carga:ModeOfTransport=0",
          "  WebService.Carga:TypeOfTransport=0", "  WebService.Carga:Status nil", "  WebService.Carga:Portage nil",
          "  WebService.Carga:Container nil"}},
        {"BookingStatus2",
         [](TRemotable &r) {
             auto maritimo = cria("BookingStatusMaritme2");
             maritimo->setDataHora(u"StatusDateTime", std::make_unique<TXSDateTime>());
             r.setObjeto(u"StatusMaritme", std::move(maritimo));
         },
         {"WebService.Carga:BookingStatus", "  WebService.Carga:ShipmentStatus=0", "  WebService.Carga:StatusMaritme",
          "    WebService.Carga:StatusCode", "    WebService.Carga:StatusDateTime=0001-01-01T00:00:00",
          "    WebService.Carga:UTCTimeDifference", "    WebService.Carga:StatusLocation",
          "    WebService.Carga:StatusRemarks", "  WebService.Carga:StatusAir nil"}},
        {"Protocolos4",
         [](TRemotable &r) {
             r.setInteiro(u"protocoloIntegracaoPedido", 8);
             r.setObjeto(u"Remetente", nullptr);
             r.setInteiro(u"protocoloIntegracaoCarga", 7);
         },
         {"WebService.Carga:Protocolos", "  WebService.Carga:Remetente nil",
          "  WebService.Carga:protocoloIntegracaoCarga=7", "  WebService.Carga:protocoloIntegracaoPedido=8"}},
        {"CTe3",
         [](TRemotable &r) {
             r.setTexto(u"NaturezaOP", QStringLiteral("N"));
             r.setTexto(u"ChaveCTeComplementado", QStringLiteral("C"));
             r.setTexto(u"ChaveCTEReferenciado", QStringLiteral("R"));
             Objetos nfes;
             nfes.push_back(cria("NFe2"));
             r.setObjetos(u"NFEs", std::move(nfes));
             r.setOrdinal(u"TipoCTE", 1);
         },
         {"Embarcador.CTe:CTe", "  Embarcador.CTe:ChaveCTEReferenciado=R", "  Embarcador.CTe:ChaveCTeComplementado=C",
          "  Embarcador.CTe:NFEs", "    Embarcador.CTe:NFe", "  Embarcador.CTe:NaturezaOP=N",
          "  Embarcador.CTe:TipoCTE=Normal"}},
        {"CTe4", [](TRemotable &r) { r.setInteiro(u"Serie", 1); },
         {"WebService.CTe:CTe", "  WebService.CTe:Serie=1"}},
        {"DocumentosCTe2", [](TRemotable &r) { r.setTexto(u"Serie", QStringLiteral("A1")); },
         {"WebService.CTe:DocumentosCTe", "  WebService.CTe:Serie=A1"}},
        {"CargaDocumentos2",
         [](TRemotable &r) {
             Objetos ctes;
             ctes.push_back(cria("CTe4"));
             r.setObjetos(u"Conhecimentos", std::move(ctes));
         },
         {"WebService.Carga:CargaDocumentos", "  WebService.Carga:Conhecimentos", "    WebService.CTe:CTe"}},
        {"CargaIntegracao2",
         [](TRemotable &r) {
             Objetos ctes, notas;
             ctes.push_back(cria("CTe3"));
             notas.push_back(cria("NotaFiscal5"));
             r.setObjetos(u"CTes", std::move(ctes));
             r.setObjetos(u"NotasFiscais", std::move(notas));
             r.setLogico(u"ExecaoCab", true);
             r.setLista(u"DiasRestricaoEntrega", {qint64(0), qint64(6)});
         },
         {"WebService.Carga:CargaIntegracao", "  WebService.Carga:CTes", "    Embarcador.CTe:CTe",
          "  WebService.Carga:DiasRestricaoEntrega", "    Embarcador.Enumeradores:DiaSemana=Domingo",
          "    Embarcador.Enumeradores:DiaSemana=Sabado", "  WebService.Carga:ExecaoCab=true",
          "  WebService.Carga:NotasFiscais", "    Embarcador.NFe:NotaFiscal"}},
        {"PedidoAgrupamento2",
         [](TRemotable &r) {
             Objetos notas;
             notas.push_back(cria("NotaFiscal5"));
             r.setObjetos(u"NotasFiscal", std::move(notas));
         },
         {"WebService.Carga.Agrupamento:PedidoAgrupamento", "  WebService.Carga.Agrupamento:NotasFiscal",
          "    Embarcador.NFe:NotaFiscal"}},
        {"ModalAereo2", [](TRemotable &r) { r.setInteiro(u"NumeroMinuta", 4294967296); },
         {"Embarcador.CTe:ModalAereo", "  Embarcador.CTe:NumeroMinuta=4294967296"}},
    };
    for (const Caso &caso : casos) {
        auto r = cria(caso.classe);
        caso.prepara(*r);
        const QByteArray xml = escreve(*r);
        EXPECT_EQ(linhasCargas(xml), caso.esperadas) << caso.classe;
        EXPECT_EQ(escreve(*le(xml, caso.classe)), xml) << caso.classe;
    }
}

// A booking record has no specified flag: every element is written, in the
// service's order; a date is an object, so one never set cannot be written.
TEST(WSCargasFio, ReservasEscrevemTodoElementoNaOrdemDoServico)
{
    struct Caso {
        const char *classe;
        const char *recusa;  // nullptr: written, one element per field
    };
    const std::vector<Caso> casos = {
        {"Booking2", nullptr},
        {"BookingPortage2", nullptr},
        {"BookingPortageCargoDetails2", nullptr},
        {"BookingPortageFreight2", "BookingPortageFreight.BookingDate is required and cannot be nil"},
        {"BookingContainerDetails2", "BookingContainerDetails.EmptyGate is required and cannot be nil"},
        {"BookingPortageRoutingInformation2", "BookingPortageRoutingInformation.PortOfLoading is required"},
    };
    for (const Caso &caso : casos) {
        auto r = cria(caso.classe);
        if (caso.recusa)
            esperaErro<ErroSoap>([&] { escreve(*r); }, caso.recusa);
        else
            EXPECT_EQ(linhasCargas(*r).size(), 1 + qsizetype(r->classe().campos().size())) << caso.classe;
    }

    // Filled, each element stands in its field's place; names as declared.
    const QStringList esperados[] = {
        {"BookingDate", "BookingNumber", "Despachante", "PortOfLoading", "PortOfLoadingETS", "PortOfDischargeETA",
         "RevisionOfDeparture", "Departure", "RevisionArrival", "FinalArrival", "GateOutDestination",
         "ShippingLineSCACCode", "OceanBLNo", "VoyageNo", "VesselName", "ShipmentMovement", "CargoDeadline",
         "DraftDeadline"},
        {"RoutingCode", "VoyageNo", "VesselName", "PortOfoadingLocation", "PortOfLoading", "PortOfDischargLocation",
         "PortOfDischarge"},
    };
    const char *classes[] = {"BookingPortageFreight2", "BookingPortageRoutingInformation2"};
    Preenche preenche;
    for (int i = 0; i < 2; ++i) {
        const auto r = preenche.registro(a().classe(classes[i]), 0);
        QStringList nomes;
        for (const QString &linha : linhasCargas(*r).mid(1))
            nomes << linha.section(u':', 1).section(u'=', 0, 0);
        EXPECT_EQ(nomes, esperados[i]) << classes[i];
    }
}

// A message of one record: its root element with the given children, in
// the record's namespace.
QByteArray mensagem(const char *ns, const char *raiz, const QString &filhos)
{
    return QStringLiteral(R"(<p:%1 xmlns:p="%2" xmlns:xsi="%3">%4</p:%1>)")
        .arg(QString::fromLatin1(raiz), nsCargas(ns), QString::fromLatin1(ns::xsi), filhos)
        .toUtf8();
}

TEST(WSCargasFio, LeituraDeNilEDeNomesSoComoDeclarados)
{
    struct Caso {
        const char *ns;
        const char *classe;
        const char *raiz;
        const char *filhos;
        const char *erro;  // nullptr: accepted
    };
    const char *nfe = "Dominio.ObjetosDeValor.Embarcador.NFe";
    const char *raiz = "Dominio.ObjetosDeValor";
    const char *carga = "Dominio.ObjetosDeValor.WebService.Carga";
    const char *cte = "Dominio.ObjetosDeValor.Embarcador.CTe";
    const std::vector<Caso> casos = {
        {nfe, "NotaFiscal5", "NotaFiscal", R"(<p:ClassificacaoNFe xsi:nil="true"/>)", nullptr},
        {nfe, "NotaFiscal5", "NotaFiscal", R"(<p:ModalidadeFrete xsi:nil="true"/>)",
         "NotaFiscal.ModalidadeFrete cannot be nil"},
        {nfe, "NotaFiscal5", "NotaFiscal", R"(<p:SituacaoNFeSefaz xsi:nil="true"/>)", "cannot be nil"},
        {nfe, "NotaFiscal5", "NotaFiscal", R"(<p:TipoOperacaoNotaFiscal xsi:nil="true"/>)", "cannot be nil"},
        {nfe, "NotaFiscal5", "NotaFiscal", "<p:DataHoraCriacaoEmbarcador>x</p:DataHoraCriacaoEmbarcador>",
         "unexpected element"},
        {raiz, "Empresa4", "Empresa", R"(<p:OptanteSimplesNacional xsi:nil="true"/>)", nullptr},
        {raiz, "Empresa4", "Empresa", R"(<p:StatusEmail xsi:nil="true"/>)", "Empresa.StatusEmail cannot be nil"},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", "FreteRota2", "FreteRota", R"(<p:situacao xsi:nil="true"/>)",
         "FreteRota.situacao cannot be nil"},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios2", "DadosBancarios",
         "<p:TipoContaBanco>PoupanÃ§a</p:TipoContaBanco>", "TipoContaBanco"},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "DadosBancarios2", "DadosBancarios",
         "<p:TipoContaBanco>Poupança</p:TipoContaBanco>", nullptr},
        // ExecaoCab of the load-integration request, ExecaoCap of the order
        {carga, "CargaIntegracao2", "CargaIntegracao", R"(<p:ExecaoCab xsi:nil="true"/>)", nullptr},
        {carga, "CargaIntegracao2", "CargaIntegracao", "<p:ExecaoCap>true</p:ExecaoCap>", "unexpected element"},
        {carga, "Pedido7", "Pedido", R"(<p:ExecaoCap xsi:nil="true"/>)", nullptr},
        {carga, "Pedido7", "Pedido", "<p:ExecaoCab>true</p:ExecaoCab>", "unexpected element"},
        {carga, "CargaIntegracao2", "CargaIntegracao", R"(<p:TipoRateioProdutos xsi:nil="true"/>)",
         "CargaIntegracao.TipoRateioProdutos cannot be nil"},
        {carga, "Pedido7", "Pedido", R"(<p:FormaAverbacaoCTE xsi:nil="true"/>)",
         "Pedido.FormaAverbacaoCTE cannot be nil"},
        {carga, "CargaIntegracao2", "CargaIntegracao", R"(<p:FormaAverbacaoCTE xsi:nil="true"/>)", nullptr},
        {carga, "BookingStatusAir2", "BookingStatusAir", R"(<p:StatusDateTime xsi:nil="true"/>)",
         "BookingStatusAir.StatusDateTime cannot be nil"},
        {carga, "BookingStatusAir2", "BookingStatusAir",
         R"(<p:StatusCode xsi:nil="true"/><p:StatusDateTime>2024-01-01T00:00:00</p:StatusDateTime>)"
         R"(<p:UTCTimeDifference xsi:nil="true"/><p:StatusLocation xsi:nil="true"/>)",
         nullptr},
        // element names as declared, letter for letter
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe4", "CTe",
         "<p:FlagIsendoContribuicoes>true</p:FlagIsendoContribuicoes>"
         "<p:InticativoRetencaoIss>true</p:InticativoRetencaoIss>",
         nullptr},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe4", "CTe",
         "<p:FlagIsentoContribuicoes>true</p:FlagIsentoContribuicoes>", "unexpected element"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "BookingStatus2", "BookingStatus", "", "unexpected element"},
        {cte, "ModalAereo2", "ModalAereo", R"(<p:NumeroMinuta xsi:nil="true"/>)", nullptr},
        {cte, "NFe2", "NFe", R"(<p:Numero xsi:nil="true"/>)", "NFe.Numero cannot be nil"},
        {cte, "CTe3", "CTe", "<p:NFEs><p:NFe><p:Numero>1</p:Numero></p:NFe></p:NFEs>", nullptr},
        {cte, "CTe3", "CTe", "<p:NFEs><p:NFE/></p:NFEs>", "unexpected element"},
    };
    for (const Caso &caso : casos) {
        const QByteArray xml = mensagem(caso.ns, caso.raiz, QString::fromUtf8(caso.filhos));
        if (caso.erro)
            esperaErro<ErroSoap>([&] { le(xml, caso.classe); }, caso.erro);
        else
            EXPECT_NO_THROW(le(xml, caso.classe)) << caso.filhos;
    }
}

TEST(WSCargasFio, EnumeracoesConvertemPelaPropriaLista)
{
    struct Caso {
        const char *enumeracao;  // the unit's own name
        const char *valor;
        int ordinal;
    };
    const std::vector<Caso> casos = {
        {"TipoCTE", "Todos", 0},          {"OpcaoSimNao", "Todos", 2},        {"StatusAverbacaoCTe", "Todos", 7},
        {"OrgaoEmissorRG", "Nenhum", 0},  {"TipoIntegracao", "NaoInformada", 0}, {"TipoModal", "Todos", 0},
        {"TipoIntegracao", "Deca", 116},  {"TipoEmbarcacao", "LançamentoDeLinhas", 50},
        {"TipoContaBanco", "Poupança", 2}, {"UnidadeMedida2", "M3_ST", 6}, {"TipoPagamento", "A_Pagar", 1},
        {"TipoSeguro", "Emitente_CTE", 4}, {"TipoComponenteFrete", "TODOS", 0}, {"ParametroRateioFormula", "todos", 0},
    };
    for (const Caso &caso : casos) {
        const auto *e = dynamic_cast<const TipoEnumeracao *>(a().unidade.tipo(QString::fromUtf8(caso.enumeracao)));
        ASSERT_TRUE(e) << caso.enumeracao;
        EXPECT_EQ(e->ordinal(QString::fromUtf8(caso.valor)), caso.ordinal) << caso.enumeracao << ' ' << caso.valor;
    }
    // A record just built holds the first value of each enumeration and
    // writes none of them.
    const auto motorista = cria("Motorista6");
    EXPECT_EQ(motorista->enumeracao(u"OrgaoEmissorRG"), u"Nenhum");
    EXPECT_FALSE(motorista->especificado(u"OrgaoEmissorRG"));
    EXPECT_EQ(cria("Stage2")->enumeracao(u"TipoModal"), u"Todos");
}

TEST(WSCargasFio, UnidadeMedida2VaiNoFioComoUnidadeMedida)
{
    const auto *enumeracao = a().unidade.tipo(u"UnidadeMedida2");
    ASSERT_TRUE(enumeracao);
    const std::optional<InfoTipo> info = a().tipos.info(*enumeracao);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->nomeInterno, u"UnidadeMedida2");
    EXPECT_EQ(info->nomeExterno, u"UnidadeMedida");
    EXPECT_EQ(info->ns, nsCargas("Dominio.Enumeradores"));
    // Every other enumeration is registered under its own name alone.
    for (const InfoTipo &outra : a().tipos.entradas())
        if (dynamic_cast<const TipoEnumeracao *>(outra.tipo) && outra.tipo != enumeracao) {
            EXPECT_TRUE(outra.nomeExterno.isEmpty()) << outra.nomeInterno.toStdString();
        }
}

TEST(WSCargasFio, NumerosGrandesVoltamComoForam)
{
    struct Caso {
        const char *classe;
        const char *campo;
        QVariant valor;
    };
    const std::vector<Caso> casos = {
        {"Protocolos3", "Protocolo", qint64(2147483648)},
        {"Protocolos3", "Protocolo", std::numeric_limits<qint64>::max()},
        {"Documentacao2", "Protocolo", std::numeric_limits<qint64>::min()},
        {"Cliente2", "Codigo", 4294967296.0 + 0.5},
        {"Cliente2", "Latitude", -23.5},
        {"SubareaCliente2", "CodigoCliente", 12345678901234.0},
        {"CargaIntegracao2", "ProtocoloCotacao", qint64(4294967296)},
        {"ModalAereo2", "NumeroMinuta", qint64(4294967296)},
        {"ModalAereo2", "NumeroOperacionalConhecimentoAereo", std::numeric_limits<qint64>::min()},
        {"CTeSubstituicao2", "Emitente", 12345678000195.0},
        {"ModalFerroviarioFerrovia2", "Ferrovia", 4294967296.0 + 0.25},
    };
    for (const Caso &caso : casos) {
        auto r = cria(caso.classe);
        const QString campo = QString::fromUtf8(caso.campo);
        if (caso.valor.typeId() == QMetaType::Double)
            r->setReal(campo, caso.valor.toDouble());
        else
            r->setInteiro(campo, caso.valor.toLongLong());
        const auto lido = le(escreve(*r), caso.classe);
        EXPECT_TRUE(lido->especificado(campo)) << caso.classe << '.' << caso.campo;
        if (caso.valor.typeId() == QMetaType::Double)
            EXPECT_EQ(lido->real(campo), caso.valor.toDouble()) << caso.classe << '.' << caso.campo;
        else
            EXPECT_EQ(lido->inteiro(campo), caso.valor.toLongLong()) << caso.classe << '.' << caso.campo;
    }
}

TEST(WSCargasFio, CamposAnyTypeGuardamQualquerEscalar)
{
    auto rota = cria("FreteRota2");
    EXPECT_FALSE(rota->variante(u"rotaSemFrete").isValid());
    EXPECT_EQ(linhasCargas(*rota), QStringList{"Embarcador.Frete:FreteRota"});
    const QVariantList valores = {QVariant(qint64(-5)), QStringLiteral("sem frete"), false, 2.25,
                                  QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc())};
    for (const QVariant &valor : valores) {
        rota->setVariante(u"rotaSemFrete", valor);
        rota->setVariante(u"tabelas", {});
        const auto lida = le(escreve(*rota), "FreteRota2");
        EXPECT_EQ(lida->variante(u"rotaSemFrete"), valor) << valor.toString().toStdString();
        EXPECT_TRUE(lida->especificado(u"tabelas"));
        EXPECT_FALSE(lida->variante(u"tabelas").isValid());
    }
    auto cliente = cria("Cliente2");
    cliente->setLista(u"Cidades", {QVariant(qint64(3550308)), QStringLiteral("São Paulo")});
    EXPECT_EQ(le(escreve(*cliente), "Cliente2")->lista(u"Cidades"),
              (QVariantList{QVariant(qint64(3550308)), QStringLiteral("São Paulo")}));
}

TEST(WSCargasFio, PessoaDadosBancariosPortadorContaEUmaArvoreDeDonos)
{
    const int antes = TRemotable::vivos();
    {
        auto pessoa = cria("Pessoa2");
        auto dados = cria("DadosBancarios2");
        dados->setObjeto(u"Banco", cria("Banco2"));
        auto portador = cria("Pessoa");
        portador->setObjeto(u"DadosBancarios", cria("DadosBancarios"));
        TRemotable *portadorVivo = portador.get();
        dados->setObjeto(u"PortadorConta", std::move(portador));
        TRemotable *dadosVivos = dados.get();
        pessoa->setObjeto(u"DadosBancarios", std::move(dados));
        EXPECT_EQ(TRemotable::vivos(), antes + 5);
        EXPECT_EQ(portadorVivo->dono(), dadosVivos);
        EXPECT_EQ(dadosVivos->dono(), pessoa.get());

        // The account holder is never one of the records that enclose the account.
        TRemotable *raiz = pessoa.get();
        esperaErro<ErroCampo>([&] { dadosVivos->setObjeto(u"PortadorConta", std::move(pessoa)); },
                              "a record cannot hold itself or a record that holds it");
        ASSERT_EQ(pessoa.get(), raiz);

        // A holder replaced is handed back, not freed.
        auto antigo = dadosVivos->setObjeto(u"PortadorConta", cria("Pessoa2"));
        EXPECT_EQ(antigo.get(), portadorVivo);
        EXPECT_EQ(antigo->dono(), nullptr);
        EXPECT_EQ(TRemotable::vivos(), antes + 6);
    }
    EXPECT_EQ(TRemotable::vivos(), antes);
}

TEST(WSCargasFio, ReboquesDeReboquesEmQualquerProfundidade)
{
    struct Caso {
        const char *classe;
        const char *ns;
    };
    for (const Caso &caso : {Caso{"Veiculo4", "Embarcador.Frota"}, Caso{"Veiculo3", "WebService.Rest"}}) {
        constexpr int niveis = 20;
        const int antes = TRemotable::vivos();
        auto veiculo = cria(caso.classe);
        TRemotable *ultimo = veiculo.get();
        for (int i = 1; i <= niveis; ++i) {
            Objetos reboques;
            reboques.push_back(cria(caso.classe));
            reboques.back()->setTexto(u"Placa", QStringLiteral("REB%1").arg(i));
            TRemotable *proximo = reboques.back().get();
            ultimo->setObjetos(u"Reboques", std::move(reboques));
            ultimo = proximo;
        }
        const QByteArray xml = escreve(*veiculo);
        const QStringList linhas = linhasCargas(xml);
        const QString placa = QString(2 * (2 * niveis + 1), u' ') + QString::fromLatin1(caso.ns)
                              + QStringLiteral(":Placa=REB%1").arg(niveis);
        EXPECT_TRUE(linhas.contains(placa)) << caso.classe << '\n' << linhas.join(u'\n').toStdString();
        auto lido = le(xml, caso.classe);
        EXPECT_EQ(escreve(*lido), xml) << caso.classe;
        EXPECT_EQ(&lido->objetos(u"Reboques").front()->classe(), &a().classe(caso.classe));
        lido.reset();
        EXPECT_EQ(TRemotable::vivos(), antes + niveis + 1);
        veiculo.reset();
        EXPECT_EQ(TRemotable::vivos(), antes) << caso.classe;
    }
}

// One XML name, several namespaces: a look-up takes both and finds the unit's
// type class of that namespace, and each array holds its own namespace's items.
TEST(WSCargasFio, MesmoNomeXmlEmNamespacesDiferentes)
{
    struct Caso {
        const char *ns;
        const char *nomeXml;
        const char *tipo;      // the unit's type (for a contract, its type class)
        const char *elemento;  // its element class, or nullptr
    };
    const std::vector<Caso> casos = {
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "BlocoCarregamento", "BlocoCarregamento4", "BlocoCarregamento2"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento", "BlocoCarregamento3",
         "BlocoCarregamento"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfBlocoCarregamento", "ArrayOfBlocoCarregamento2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "ArrayOfBlocoCarregamento",
         "ArrayOfBlocoCarregamento", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", "Motorista6", "Motorista3"},
        {"Dominio.ObjetosDeValor", "Motorista", "Motorista5", "Motorista2"},
        {"Dominio.ObjetosDeValor.WebService.Rest", "Motorista", "Motorista4", "Motorista"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotorista", "ArrayOfMotorista2", nullptr},
        {"Dominio.ObjetosDeValor", "ArrayOfMotorista", "ArrayOfMotorista", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Rest", "ArrayOfMotorista", "ArrayOfMotorista3", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", "Veiculo4", "Veiculo2"},
        {"Dominio.ObjetosDeValor.WebService.Rest", "Veiculo", "Veiculo3", "Veiculo"},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "ArrayOfVeiculo", "ArrayOfVeiculo2", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Rest", "ArrayOfVeiculo", "ArrayOfVeiculo", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", "Empresa3", "Empresa"},
        {"Dominio.ObjetosDeValor", "Empresa", "Empresa4", "Empresa2"},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", "Filial", "Filial4", "Filial2"},
        {"Dominio.ObjetosDeValor", "Filial", "Filial3", "Filial"},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", "CentroResultado3", "CentroResultado"},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado", "CentroResultado4",
         "CentroResultado2"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Carregamento", "Carregamento3", "Carregamento2"},
        {"Dominio.ObjetosDeValor.WebService.Rest.Trelvast", "Pedido", "Pedido5", "Pedido"},
        {"Dominio.ObjetosDeValor.WebService.Rest.Trelvast", "ArrayOfPedido", "ArrayOfPedido2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", "NotaFiscal5", "NotaFiscal2"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", "NotaFiscal4", "NotaFiscal"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal", "NotaFiscal6", "NotaFiscal3"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", "ArrayOfNotaFiscal", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfNotaFiscal", "ArrayOfNotaFiscal2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfNotaFiscal", "ArrayOfNotaFiscal3", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Pedido", "Pedido7", "Pedido3"},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido", "Pedido6", "Pedido2"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido", "Pedido8", "Pedido4"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfPedido", "ArrayOfPedido", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "ArrayOfPedido", "ArrayOfPedido3", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "ArrayOfPedido", "ArrayOfPedido4", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Carga", "Carga4", "Carga2"},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", "Carga3", "Carga"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Produto", "Produto4", "Produto2"},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto", "Produto3", "Produto"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "ArrayOfProduto", "ArrayOfProduto2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", "ArrayOfProduto", "ArrayOfProduto", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", "Protocolos4", "Protocolos2"},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos", "Protocolos3", "Protocolos"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", "ArrayOfProtocolos2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", "ArrayOfProtocolos", "ArrayOfProtocolos", nullptr},
        {"Dominio.ObjetosDeValor.WebService.Carga", "CargaCancelamento", "CargaCancelamento4", "CargaCancelamento2"},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento", "CargaCancelamento3",
         "CargaCancelamento"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Carregamento", "Carregamento4",
         "Carregamento"},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe", "CTe4", "CTe"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", "CTe3", "CTe2"},
        {"Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe", "ArrayOfCTe2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe", "ArrayOfCTe", nullptr},
        {"Dominio.ObjetosDeValor.CTe", "Observacao", "Observacao4", "Observacao"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao", "Observacao3", "Observacao2"},
        {"Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao", "ArrayOfObservacao", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfObservacao", "ArrayOfObservacao2", nullptr},
        {"Dominio.Enumeradores", "UnidadeMedida", "UnidadeMedida2", nullptr},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", "UnidadeMedida3", "UnidadeMedida"},
        {"ZOZ.WebService", "RetornoOfCargaVQbIXuKl", "RetornoOfCargaVQbIXuKl2", "RetornoOfCargaVQbIXuKl"},
        {"ZOZ.WebService", "RetornoOfCargapqvO6z3K", "RetornoOfCargapqvO6z3K2", "RetornoOfCargapqvO6z3K"},
    };
    for (const Caso &caso : casos) {
        const Tipo *tipo = a().unidade.tipo(QString::fromUtf8(caso.tipo));
        ASSERT_TRUE(tipo) << caso.tipo;
        const std::optional<InfoTipo> info = a().tipos.info(*tipo);
        ASSERT_TRUE(info) << caso.tipo;
        EXPECT_EQ(std::pair(info->ns, info->nomeXml()), std::pair(nsCargas(caso.ns), QString::fromUtf8(caso.nomeXml)))
            << caso.tipo;
        if (!caso.elemento)
            continue;
        EXPECT_EQ(a().tipos.URIToClass(nsCargas(caso.ns), QString::fromUtf8(caso.nomeXml)), tipo) << caso.tipo;
        const Classe &elemento = a().classe(caso.elemento);
        EXPECT_EQ(elemento.base(), tipo) << caso.elemento;
    }
}

// What a field holds is the table's type, not what its name suggests.
TEST(WSCargasFio, CamposHomonimosDeTiposDiferentes)
{
    struct Caso {
        const char *classe;
        const char *campo;
        const char *tipo;  // the unit's type, or the XML Schema name of a built-in one
    };
    std::vector<Caso> casos = {
        {"Container2", "Tara", "int"},
        {"TipoContainer2", "Tara", "decimal"},
        {"Porto2", "Localidade", "Endereco2"},
        {"Fronteira2", "Localidade", "Localidade2"},
        {"TerminalPorto2", "Terminal", "Pessoa2"},
        {"Transbordo2", "Terminal", "TerminalPorto2"},
        {"Carregamento3", "Reboque1", "Veiculo4"},
        {"Veiculo4", "Motoristas", "ArrayOfMotorista2"},
        {"Veiculo4", "Reboques", "ArrayOfVeiculo2"},
        {"Veiculo3", "Reboques", "ArrayOfVeiculo"},
        {"DocumentoTransporte2", "Motoristas", "ArrayOfMotorista3"},
        {"DocumentoTransporte2", "Filial", "Filial3"},
        {"CanalEntrega2", "Filial", "Filial4"},
        {"Veiculo4", "Modelo", "Modelo2"},
        {"Equipamento2", "Modelo", "string"},
        {"Equipamento2", "Marca", "string"},
        {"Modelo2", "Marca", "Marca2"},
        {"Produto3", "UnidadeMedida", "string"},
        {"ProdutoDivisaoCapacidade2", "UnidadeDeMedida", "UnidadeDeMedida2"},
        {"UnidadeDeMedida2", "UnidadeMedida", "UnidadeMedida2"},
        {"Stage2", "TipoPercurso", "Vazio"},
        {"Cliente2", "Localidade", "int"},
        {"Cliente2", "Codigo", "double"},
        {"SubareaCliente2", "CodigoCliente", "double"},
        {"Proprietario2", "TipoTACVeiculo", "TipoProprietarioVeiculo"},
        {"Veiculo4", "TipoTagValePedagio", "ModoCompraValePedagioTarget"},
        {"NotaFiscal5", "ModalidadeFrete", "ModalidadePagamentoFrete"},
        {"NotaFiscal5", "Numero", "int"},
        {"EnderecoProduto2", "Filial", "Filial4"},
        {"Protocolos3", "Protocolo", "long"},
        {"Empresa3", "Emails", "string"},
        {"PerfilAcesso2", "HorarioInicioAcesso", "string"},
        {"Certificado2", "DataFim", "dateTime"},
        {"Lote2", "DataValidade", "dateTime"},
        // the web-service transport document and the CT-e record
        {"CTe4", "Serie", "int"},
        {"CTe4", "Numero", "int"},
        {"CTe4", "StatusMDFeVinculado", "StatusMDFe"},
        {"CTe4", "TipoOperacao", "TipoOperacao2"},
        {"CTe4", "Motoristas", "ArrayOfMotorista2"},
        {"CTe4", "ObservacoesContribuinte", "ArrayOfObservacao"},
        {"DocumentosCTe2", "Serie", "string"},
        {"DocumentosCTe2", "Numero", "string"},
        {"CTeAnterior2", "Numero", "int"},
        {"CTeAnteriorNota2", "Numero", "string"},
        {"CTe3", "Emitente", "Empresa3"},
        {"CTe3", "CFOP", "int"},
        {"CTe3", "Numero", "int"},
        {"CTe3", "ObservacoesContribuinte", "ArrayOfObservacao2"},
        {"CTe3", "ObservacoesFisco", "ArrayOfObservacao2"},
        {"CTe3", "ObservacoesGeral", "Observacao3"},
        {"CTe3", "NotasFiscais", "ArrayOfNotaFiscal3"},
        {"DocumentoAnterior2", "Emitente", "Pessoa2"},
        {"DocumentoAnteriorPapel2", "Emitente", "Pessoa2"},
        {"CTeSubstituicao2", "Emitente", "double"},
        {"ModalFerroviarioFerrovia2", "Ferrovia", "double"},
        {"NFe2", "CFOP", "string"},
        {"NFe2", "Numero", "int"},
        {"NotaFiscal6", "Numero", "string"},
        {"OutroDocumento2", "Numero", "string"},
        {"ModalAquaviarioContainer2", "Container", "int"},
        {"ModalMultimodalContainer2", "Container", "int"},
        {"InformacaoCarga2", "Container", "string"},
        {"ModalRodoviario2", "DataEntrega", "string"},
        {"ModalRodoviario2", "Motoristas", "ArrayOfMotorista"},
        {"ModalRodoviario2", "Veiculos", "ArrayOfVeiculo2"},
        {"ModalAereo2", "NumeroMinuta", "long"},
        {"ProdutoPerigoso2", "Quantidade", "string"},
        {"ProdutoPerigoso2", "QuantidadeTotal", "decimal"},
        {"QuantidadeCarga2", "Unidade", "UnidadeMedida2"},
        {"QuantidadeCarga2", "UnidadeMedida", "UnidadeMedida3"},
        // the load records and the load-integration request
        {"CargaIntegracao2", "Transbordo", "ArrayOfTransbordo"},
        {"DadosTransporteMaritimo2", "Transbordo", "string"},
        {"CargaIntegracao2", "NotasFiscais", "ArrayOfNotaFiscal"},
        {"CargaIntegracao2", "CTes", "ArrayOfCTe"},
        {"CargaIntegracao2", "ProtocoloCotacao", "long"},
        {"CargaIntegracao2", "ProtocoloCarga", "int"},
        {"CargaIntegracao2", "DiasRestricaoEntrega", "ArrayOfDiaSemana"},
        {"CargaIntegracao2", "TransportadoraEmitente", "Empresa3"},
        {"CargaDocumentos2", "Conhecimentos", "ArrayOfCTe2"},
        {"Pedido7", "NotasFiscais", "ArrayOfNotaFiscal2"},
        {"Pedido7", "EmpresaResponsavel", "Empresa4"},
        {"Pedido7", "TransportadoraEmitente", "Empresa4"},
        {"Pedido7", "TransportadoraEmitentePedido", "Empresa3"},
        {"Pedido7", "Produtos", "ArrayOfCargaPedidoProduto"},
        {"Pedido7", "ProdutosPedido", "ArrayOfProduto"},
        {"Carga4", "Pedidos", "ArrayOfPedido"},
        {"Carga3", "Pedidos", "ArrayOfPedido3"},
        {"Carregamento4", "Pedidos", "ArrayOfPedido4"},
        {"Pedido8", "Produtos", "ArrayOfProduto2"},
        {"Pedido8", "CodigoIntegracao", "int"},
        {"Produto4", "CodigoIntegracao", "string"},
        {"PedidoAgrupamento2", "NotasFiscal", "ArrayOfNotaFiscal"},
        {"NotaFiscal4", "DataEmissao", "dateTime"},
        {"RetornoBooking2", "CodigoMensagem", "int"},
        {"Documento2", "CodigoMensagem", "string"},
        {"BookingPortageFreight2", "VoyageNo", "string"},
        {"BookingPortageRoutingInformation2", "VoyageNo", "int"},
        {"BookingStatus2", "StatusMaritme", "BookingStatusMaritme2"},
        {"CargaRotaFrete2", "TipoUltimoPontoRoteirizacao", "TipoUltimoPontoRoteirizacao"},
        {"ValePedagio2", "TipoIntegradora", "TipoIntegracao"},
        {"CargaIntegracaoCompleta2", "FecharCargaAutomaticamente", "boolean"},
        // the envelopes
        {"RetornoOfCargaVQbIXuKl2", "Objeto", "Carga4"},
        {"RetornoOfCargapqvO6z3K2", "Objeto", "Carga3"},
        {"RetornoOfArrayOfProtocolosVQbIXuKl2", "Objeto", "ArrayOfProtocolos2"},
        {"PaginacaoOfProtocolosoGuvdyq52", "Itens", "ArrayOfProtocolos"},
        {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", "Objeto", "RetornoSolicitacaoCancelamento"},
        {"RetornoOfPaginacaoOfint51p1vPsU2", "Objeto", "PaginacaoOfint2"},
        {"PaginacaoOfint2", "Itens", "ArrayOfint"},
    };
    // CodigoIntegracao is an int in eight load contracts and a text in the others.
    const std::set<QString> codigoInteiro = {"Container2", "Navio2", "Porto2", "PropostaComercial2",
                                             "TerminalPorto2", "TipoContainer2", "Transbordo2", "Viagem2"};
    const std::set<QString> carga = {nsCargas("Dominio.ObjetosDeValor.Embarcador.Carga"),
                                     nsCargas("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"),
                                     nsCargas("Dominio.ObjetosDeValor.Embarcador.Logistica"),
                                     nsCargas("Dominio.ObjetosDeValor.Embarcador.Produtos")};
    std::vector<std::string> nomes;  // keeps the texts of the cases below alive
    for (const Classe *classe : classesDeTipo())
        if (carga.contains(classe->ns()) && classe->indice(u"CodigoIntegracao") >= 0)
            nomes.push_back(classe->nome().toStdString());
    for (const std::string &nome : nomes)
        casos.push_back({nome.c_str(), "CodigoIntegracao",
                         codigoInteiro.contains(QString::fromStdString(nome)) ? "int" : "string"});
    EXPECT_EQ(nomes.size(), 21u);

    for (const Caso &caso : casos) {
        const Classe &classe = a().classe(caso.classe);
        const int i = classe.indice(QString::fromUtf8(caso.campo));
        ASSERT_GE(i, 0) << caso.classe << '.' << caso.campo;
        EXPECT_EQ(classe.campos()[i].tipo.descricao(), QString::fromUtf8(caso.tipo))
            << caso.classe << '.' << caso.campo;
    }
}

} // namespace
