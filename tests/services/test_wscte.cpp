// The CT-e service: its two transport documents told apart by the envelope
// that carries them, the elements of a request in order, the registration of
// every parameter by its type, and its own contracts' names and values on
// the wire.

#include "documentos_teste.h"
#include "operacoes_teste.h"

#include <set>

using namespace teste;

namespace {

Registrada &r()
{
    return cte();
}

std::unique_ptr<TRemotable> cria(const char *classe)
{
    return r().cria(classe);
}

const QString kEnvelopes = nsCargas("ZOZ.WebService");

// An answer of one operation, its payload's elements in the given namespace.
QByteArray resposta(const char *operacao, const char *ns, const char *objeto)
{
    return QStringLiteral(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
                          R"(<%1Response xmlns="http://tempuri.org/"><%1Result xmlns:a="%2">)"
                          R"(<a:Objeto xmlns:b="%3">%4</a:Objeto><a:Status>true</a:Status>)"
                          R"(</%1Result></%1Response></s:Body></s:Envelope>)")
        .arg(QString::fromLatin1(operacao), kEnvelopes, nsCargas(ns), QString::fromLatin1(objeto))
        .toUtf8();
}

// The CT-e of WebService.CTe comes in RetornoOfCTepIzbOyUQ, that of
// Embarcador.CTe in RetornoOfCTe_S2VakUsz: the envelope fixes the payload's
// type, whatever the elements inside.
TEST(WSCTe, RetornoOfCTepIzbOyUQEOutroQueRetornoOfCTe_S2VakUsz)
{
    const Classe *webservice = r().tipos.URIToClass(kEnvelopes, QStringLiteral("RetornoOfCTepIzbOyUQ"));
    const Classe *embarcador = r().tipos.URIToClass(kEnvelopes, QStringLiteral("RetornoOfCTe_S2VakUsz"));
    ASSERT_TRUE(webservice && embarcador);
    EXPECT_NE(webservice, embarcador);
    const Classe &cteWebService = *webservice->campos()[3].tipo.classe();
    const Classe &cteEmbarcador = *embarcador->campos()[3].tipo.classe();
    EXPECT_EQ(std::pair(cteWebService.ns(), cteWebService.nomeXml()),
              std::pair(nsCargas("Dominio.ObjetosDeValor.WebService.CTe"), QStringLiteral("CTe")));
    EXPECT_EQ(std::pair(cteEmbarcador.ns(), cteEmbarcador.nomeXml()),
              std::pair(nsCargas("Dominio.ObjetosDeValor.Embarcador.CTe"), QStringLiteral("CTe")));

    const InterfaceSoap &i = r().interface("ICTe");
    const char *webserviceNs = "Dominio.ObjetosDeValor.WebService.CTe";
    const char *embarcadorNs = "Dominio.ObjetosDeValor.Embarcador.CTe";
    for (const char *operacao : {"BuscarCTePorProtocolo", "BuscarCTeCanceladoPorProtocolo"}) {
        const Valor lido = LeResposta(i, QString::fromLatin1(operacao),
                                      resposta(operacao, webserviceNs, "<b:Serie>1</b:Serie>"), r().registros());
        const auto &retorno = std::get<std::unique_ptr<TRemotable>>(lido);
        EXPECT_EQ(&retorno->classe(), webservice) << operacao;
        EXPECT_EQ(&retorno->objeto(u"Objeto")->classe(), &cteWebService) << operacao;
        EXPECT_EQ(retorno->objeto(u"Objeto")->inteiro(u"Serie"), 1) << operacao;
    }
    const Valor lido =
        LeResposta(i, u"BuscarCTePorChave",
                   resposta("BuscarCTePorChave", embarcadorNs, "<b:NaturezaOP>N</b:NaturezaOP>"), r().registros());
    const auto &retorno = std::get<std::unique_ptr<TRemotable>>(lido);
    EXPECT_EQ(&retorno->classe(), embarcador);
    EXPECT_EQ(&retorno->objeto(u"Objeto")->classe(), &cteEmbarcador);
    EXPECT_EQ(retorno->objeto(u"Objeto")->texto(u"NaturezaOP"), u"N");

    // The other CT-e's elements do not belong in the payload.
    esperaErro<ErroSoap>(
        [&] {
            LeResposta(i, u"BuscarCTePorChave", resposta("BuscarCTePorChave", webserviceNs, "<b:Serie>1</b:Serie>"),
                       r().registros());
        },
        "unexpected element");
    esperaErro<ErroSoap>(
        [&] {
            LeResposta(i, u"BuscarCTePorProtocolo",
                       resposta("BuscarCTePorProtocolo", embarcadorNs, "<b:NaturezaOP>N</b:NaturezaOP>"),
                       r().registros());
        },
        "unexpected element");
}

// Seven elements in the table's order: the texts may be nil, the choice of
// documents is written by name and never nil, nor are the paging numbers.
TEST(WSCTe, BuscarCTesPorPeriodoLevaSeteFilhosEmOrdem)
{
    auto periodo = [](Valor tipo, Valor inicio) {
        std::vector<Valor> v;
        v.emplace_back(QStringLiteral("2024-01-01"));
        v.emplace_back(std::monostate{});
        v.push_back(std::move(tipo));
        v.push_back(std::move(inicio));
        v.emplace_back(qint64(50));
        v.emplace_back(std::monostate{});
        v.emplace_back(QStringLiteral("Autorizado"));
        return v;
    };
    EXPECT_EQ(requisicao(r(), "ICTe", "BuscarCTesPorPeriodo", periodo(qint64(2), qint64(0))),
              (QStringList{"t:BuscarCTesPorPeriodo", "  t:dataInicial=2024-01-01", "  t:dataFinal nil",
                           "  t:tipoDocumentoRetorno=XML", "  t:inicio=0", "  t:limite=50",
                           "  t:codigoTipoOperacao nil", "  t:situacao=Autorizado"}));
    esperaErro<ErroSoap>([&] { requisicao(r(), "ICTe", "BuscarCTesPorPeriodo", periodo(std::monostate{}, qint64(0))); },
                         "ICTe.BuscarCTesPorPeriodo.tipoDocumentoRetorno is required and cannot be nil");
    esperaErro<ErroSoap>([&] { requisicao(r(), "ICTe", "BuscarCTesPorPeriodo", periodo(qint64(2), std::monostate{})); },
                         "ICTe.BuscarCTesPorPeriodo.inicio is required and cannot be nil");
    // The token of the variant goes last.
    const InterfaceSoap &i = r().interface("ICTe");
    QStringList nomes;
    for (const ParametroSoap &p : i.operacao(u"BuscarCTesPorPeriodoTk")->parametros)
        nomes << p.nome;
    EXPECT_EQ(nomes, (QStringList{"dataInicial", "dataFinal", "tipoDocumentoRetorno", "inicio", "limite",
                                  "codigoTipoOperacao", "situacao", "token"}));
}

// Each parameter's registration follows from its type: a contract nillable
// with its namespace, a text nillable, the choice of documents with its
// enumeration's namespace and no flag, numbers and decimals none, arrays
// nillable with their namespace and item name, the streamed body with the
// message namespace and no flag.
TEST(WSCTe, RegistroDeCadaParametroPeloSeuTipo)
{
    const QString arrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    const QString mensagem = QStringLiteral("http://schemas.microsoft.com/Message");
    const InfoInterface info = r().info("ICTe");
    const InterfaceSoap &i = r().interface("ICTe");
    int registrados = 0, semRegistro = 0;
    for (const OperacaoSoap &op : i.operacoes()) {
        const InfoMetodo *m = info.metodo(op.nome);
        ASSERT_TRUE(m);
        for (const ParametroSoap &p : op.parametros) {
            const std::string onde = (op.nome + u'.' + p.nome).toStdString();
            const InfoParametro *registro = m->parametro(p.nome);
            const Genero g = p.tipo.genero;
            if (g == Genero::Inteiro32 || g == Genero::Decimal) {
                EXPECT_FALSE(registro) << onde;
                ++semRegistro;
                continue;
            }
            ASSERT_TRUE(registro) << onde;
            ++registrados;
            EXPECT_EQ(registro->nome, p.nome) << onde;
            QString opcoes;
            int bits = req_nil.bits;
            if (g == Genero::Registro) {
                opcoes = textoOpcoes({{QStringLiteral("Namespace"), p.tipo.tipo->ns()}});
            } else if (g == Genero::Enumeracao) {
                EXPECT_EQ(p.nome, u"tipoDocumentoRetorno") << onde;
                opcoes = textoOpcoes(
                    {{QStringLiteral("Namespace"), nsCargas("Dominio.ObjetosDeValor.Embarcador.Enumeradores")}});
                bits = 0;
            } else if (g == Genero::Arranjo && p.tipo.arranjo()->item().genero == Genero::Inteiro8SemSinal) {
                opcoes = textoOpcoes({{QStringLiteral("Namespace"), mensagem}});
                bits = 0;
            } else if (g == Genero::Arranjo) {
                const TipoValor &item = p.tipo.arranjo()->item();
                const QString nomeItem = item.tipo ? item.tipo->nomeXml() : QString::fromLatin1(item.escalar->nome);
                opcoes = textoOpcoes({{QStringLiteral("Namespace"), item.tipo ? p.tipo.tipo->ns() : arrays},
                                      {QStringLiteral("ArrayItemName"), nomeItem}});
                EXPECT_EQ(p.tipo.tipo->ns(), item.tipo ? item.tipo->ns() : arrays) << onde;
            } else {
                EXPECT_EQ(g, Genero::Texto) << onde;
            }
            EXPECT_EQ(registro->opcoes, opcoes) << onde;
            EXPECT_EQ(registro->bits, bits) << onde;
        }
        EXPECT_EQ(m->parametros.size(),
                  1 + std::count_if(op.parametros.begin(), op.parametros.end(),
                                    [&](const ParametroSoap &p) { return m->parametro(p.nome); }));
    }
    EXPECT_EQ(registrados + int(i.operacoes().size()), 110);
    EXPECT_GT(semRegistro, 0);
    const InfoMetodo *anteriores = info.metodo(QStringLiteral("IntegrarCTesAnteriores"));
    EXPECT_EQ(anteriores->parametros[1].nome, u"TokensXMLCtes");
    EXPECT_EQ(info.metodo(QStringLiteral("IntegrarDadosCTesAnteriores"))->parametros[1].nome, u"Ctes");
    EXPECT_NE(info.metodo(QStringLiteral("IntegrarDadosCTeAnteriores")),
              info.metodo(QStringLiteral("IntegrarDadosCTesAnteriores")));
}

TEST(WSCTe, DecimaisSimplesEChavesComoItensString)
{
    std::vector<Valor> quita;
    quita.emplace_back(qint64(9));
    quita.emplace_back(QStringLiteral("2024-02-29"));
    quita.emplace_back(std::monostate{});
    quita.emplace_back(std::make_unique<TXSDecimal>(QStringLiteral("0.10")));
    quita.emplace_back(std::make_unique<TXSDecimal>(QStringLiteral("0")));
    EXPECT_EQ(requisicao(r(), "ICTe", "QuitarTituloCTe", quita),
              (QStringList{"t:QuitarTituloCTe", "  t:codigoTitulo=9", "  t:dataPagamento=2024-02-29",
                           "  t:observacao nil", "  t:valorAcrescimo=0.10", "  t:valorDesconto=0"}));
    quita[4] = std::unique_ptr<TXSDecimal>();
    esperaErro<ErroSoap>([&] { requisicao(r(), "ICTe", "QuitarTituloCTe", quita); },
                         "ICTe.QuitarTituloCTe.valorDesconto is required and cannot be nil");

    std::vector<Valor> chaves;
    chaves.emplace_back(QVariantList{QStringLiteral("K1"), QStringLiteral("K2")});
    EXPECT_EQ(requisicao(r(), "ICTe", "VerificarSituacaoCTe", chaves),
              (QStringList{"t:VerificarSituacaoCTe", "  t:chavesCTe", "    a:string=K1", "    a:string=K2"}));

    std::vector<Valor> arquivo;
    arquivo.emplace_back(QByteArray("<CTe/>"));
    EXPECT_EQ(requisicao(r(), "ICTe", "EnviarArquivoXMLCTe", arquivo),
              (QStringList{"t:EnviarArquivoXMLCTe", "  t:arquivo=PENUZS8+"}));
}

// ArrayOfCTe of two namespaces: the page of WebService.CTe, the previous
// documents of Embarcador.CTe.
TEST(WSCTe, ArrayOfCTeDeDoisNamespaces)
{
    auto pagina = cria("PaginacaoOfCTepIzbOyUQ2");
    Objetos ctes;
    ctes.push_back(cria("CTe3"));
    pagina->setObjetos(u"Itens", std::move(ctes));
    EXPECT_EQ(linhas(r(), *pagina), (QStringList{"w:PaginacaoOfCTepIzbOyUQ", "  w:Itens", "    WebService.CTe:CTe"}));

    auto dados = cria("DadosCTes2");
    Objetos anteriores;
    anteriores.push_back(cria("CTe4"));
    dados->setObjetos(u"ListaCte", std::move(anteriores));
    EXPECT_EQ(linhas(r(), *dados),
              (QStringList{"WebService.CTe:DadosCTes", "  WebService.CTe:ListaCte", "    Embarcador.CTe:CTe"}));

    std::vector<Valor> argumentos;
    argumentos.emplace_back(cria("Protocolos2"));
    Objetos outros;
    outros.push_back(cria("CTe4"));
    argumentos.emplace_back(std::move(outros));
    EXPECT_EQ(requisicao(r(), "ICTe", "IntegrarDadosCTesAnteriores", argumentos),
              (QStringList{"t:IntegrarDadosCTesAnteriores", "  t:protocolo", "  t:Ctes", "    Embarcador.CTe:CTe"}));
}

// Names and values as the service spells them; the two insurers' lists differ
// in their third value; an invoice's state may be nil, and a decimal only
// where the tables say.
TEST(WSCTe, NomesValoresEOcorrenciasDosContratosProprios)
{
    auto averbacao = cria("DadosAverbacao2");
    averbacao->setTexto(u"NummeroBooking", QStringLiteral("B"));
    averbacao->setInteiro(u"tentativasIntegracao", 2);
    averbacao->setOrdinal(u"SeguradoraAverbacao", 2);
    averbacao->setDecimal(u"Percentual", nullptr);
    EXPECT_EQ(linhas(r(), *averbacao),
              (QStringList{"Embarcador.CTe:DadosAverbacao", "  Embarcador.CTe:NummeroBooking=B",
                           "  Embarcador.CTe:Percentual nil", "  Embarcador.CTe:SeguradoraAverbacao=Quorum",
                           "  Embarcador.CTe:tentativasIntegracao=2"}));
    auto apolice = cria("ApoliceSeguro2");
    apolice->setOrdinal(u"SeguradoraAverbacao", 2);
    EXPECT_EQ(linhas(r(), *apolice).last(), u"  Embarcador.CTe:SeguradoraAverbacao=Bradesco");

    auto pagamento = cria("RetornoIntegracaoPagamento2");
    pagamento->setInteiro(u"ProtolocoIntegracao", 3);
    EXPECT_EQ(linhas(r(), *pagamento), (QStringList{"Embarcador.Escrituracao:RetornoIntegracaoPagamento",
                                                    "  Embarcador.Escrituracao:ProtolocoIntegracao=3"}));

    auto fatura = cria("CTeFatura2");
    fatura->setOrdinal(u"SituacaoFatura", 0);
    auto titulo = cria("Titulo2");
    titulo->setOrdinal(u"StatusPagamento", 2);
    EXPECT_EQ(linhas(r(), *fatura).last(), u"  WebService.CTe:SituacaoFatura=EmAntamento");
    EXPECT_EQ(linhas(r(), *titulo).last(), u"  WebService.CTe:StatusPagamento=Atrazada");

    auto ocorrencia = cria("Ocorrencia2");
    Objetos pedidos;
    pedidos.push_back(cria("Pedido2"));
    ocorrencia->setObjetos(u"Pedidos", std::move(pedidos));
    EXPECT_EQ(linhas(r(), *ocorrencia),
              (QStringList{"WebService.Ocorrencia:Ocorrencia", "  WebService.Ocorrencia:Pedidos",
                           "    WebService.Ocorrencia:Pedido"}));

    // Occurrence of the enumeration, decimal and date-time fields of the own
    // contracts: optional, and nillable only where named here.
    const std::set<QString> nillable = {
        "Faturas2.SituacaoFatura",         "CTeFatura2.SituacaoFatura",    "DadosAverbacao2.Percentual",
        "ApoliceSeguro2.DataUltimoAlerta", "DadosAverbacao2.DataRetorno",  "CCe2.DataEmissao",
        "CCe2.DataRetornoSefaz",           "CTeFatura2.DataEmissaoFatura", "Faturas2.DataEmissaoFatura"};
    std::set<QString> vistos;
    for (const char *nome : {"CCe2",
                             "CTeAverbacao2",
                             "CTeComplementar3",
                             "CTeFatura2",
                             "CampoCCe2",
                             "CamposCCe2",
                             "DadosCTes2",
                             "DadosDoMercante2",
                             "Faturas2",
                             "FaturasCTe2",
                             "RequestAnulacaoGerencial2",
                             "SituacaoCTe2",
                             "Titulo2",
                             "ApoliceSeguro2",
                             "DadosAverbacao2",
                             "Seguradora2",
                             "TokenCte2",
                             "RetornoIntegracaoPagamento2",
                             "Ocorrencia2",
                             "Pedido2"}) {
        for (const CampoClasse &campo : r().classe(nome).campos()) {
            const Genero g = campo.tipo.genero;
            if (g != Genero::Enumeracao && g != Genero::Decimal && g != Genero::DataHora)
                continue;
            const QString onde = QString::fromLatin1(nome) + u'.' + campo.nome;
            if (nillable.contains(onde))
                vistos.insert(onde);
            EXPECT_EQ(campo.ocorrencia, nillable.contains(onde) ? opt_nil : opt) << onde.toStdString();
        }
    }
    EXPECT_EQ(vistos, nillable);
}

} // namespace
