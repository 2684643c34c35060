// The cargo unit's declaration tables held against the rules they follow:
// every field's type registered (or pending until its table is declared),
// fields in the ordinal order of their names, every array field with its
// item name, the occurrence rules, and the counts of contracts, fields,
// arrays, enumerations and item names that each group of namespaces holds.

#include "cargas_teste.h"
#include "services/UnidadesServico.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

using namespace teste;

namespace {

const Ambiente &a()
{
    return cargas();
}

QString nomeDe(const Campo &campo)
{
    return QString::fromUtf8(campo.nome);
}

bool pendente(const Classe &classe, const QString &campo)
{
    for (const Pendencia &p : a().unidade.pendentes())
        if (p.classe == classe.nome() && p.campo == campo)
            return true;
    return false;
}

// The wire type a declared field names: its namespace and XML name.
std::pair<QString, QString> nomeDeclarado(const TipoRef &ref)
{
    if (const Contrato *c = ref.contrato())
        return {c->ns.uri(), QString::fromUtf8(c->nome)};
    if (const Arranjo *r = ref.arranjo())
        return {r->ns.uri(), QString::fromUtf8(r->nome)};
    if (const Enumeracao *e = ref.enumeracao())
        return {e->ns.uri(), QString::fromUtf8(e->nome)};
    if (const NomeXml *n = ref.adiante())
        return {n->ns->uri(), QString::fromUtf8(n->nome)};
    return {};
}

// Every contract a field names is declared by now: nothing is left pending,
// and the fields that name the root namespace's records hold them.
TEST(WSCargas, NenhumCampoFicaPendente)
{
    EXPECT_TRUE(a().unidade.pendentes().empty());
    struct Caso {
        const char *classe;
        const char *campo;
        const char *tipo;
    };
    const std::vector<Caso> casos = {
        {"Pessoa2", "MesoRegiao", "MesoRegiao2"},
        {"DocumentoTransporte2", "InformacoesAdicionais", "InformacoesAdicionais2"},
        {"DocumentoTransporte2", "TipoDT", "TipoDT2"},
        {"DocumentoTransporte2", "UnidadeNegocio", "UnidadeNegocio2"},
        {"Pedido5", "TipoPercurso", "TipoPercurso2"},
    };
    for (const Caso &caso : casos) {
        const Classe &classe = a().classe(caso.classe);
        const int i = classe.indice(QString::fromUtf8(caso.campo));
        ASSERT_GE(i, 0) << caso.classe << '.' << caso.campo;
        EXPECT_EQ(classe.campos()[i].tipo.descricao(), QString::fromUtf8(caso.tipo)) << caso.classe;
    }
}

TEST(WSCargas, TodoCampoTemOTipoQueNomeiaRegistradoOuEstaPendente)
{
    for (const Classe *classe : classesDeTipo()) {
        for (const Campo &campo : classe->contrato().campos) {
            const QString onde = classe->nome() + u'.' + nomeDe(campo);
            const int i = classe->indice(nomeDe(campo));
            if (i < 0) {
                EXPECT_TRUE(pendente(*classe, nomeDe(campo))) << onde.toStdString() << " is missing";
                continue;
            }
            const TipoValor &tipo = classe->campos()[i].tipo;
            if (!tipo.tipo)
                continue;
            const std::optional<InfoTipo> info = a().tipos.info(*tipo.tipo);
            ASSERT_TRUE(info) << onde.toStdString() << " names a type that is not registered";
            EXPECT_EQ(std::pair(info->ns, info->nomeXml()), nomeDeclarado(campo.tipo)) << onde.toStdString();
            if (const TipoArranjo *arranjo = tipo.arranjo(); arranjo && arranjo->item().tipo) {
                EXPECT_TRUE(a().tipos.info(*arranjo->item().tipo)) << onde.toStdString() << ": item not registered";
            }
        }
    }
}

// The booking records keep the service's own order (test_wscargas_fio.cpp).
TEST(WSCargas, CamposNaOrdemOrdinalDosNomes)
{
    int reservas = 0;
    for (const Classe *classe : classesDeTipo()) {
        if (ehReserva(*classe)) {
            ++reservas;
            continue;
        }
        const char *anterior = "";
        for (const Campo &campo : classe->contrato().campos) {
            EXPECT_LT(std::strcmp(anterior, campo.nome), 0)
                << classe->nome().toStdString() << ": " << campo.nome << " after " << anterior;
            anterior = campo.nome;
        }
    }
    EXPECT_EQ(reservas, 10);
}

TEST(WSCargas, TodoCampoArranjoRegistraONomeDoSeuItem)
{
    int campos = 0;
    for (const Classe *classe : classesDeTipo())
        for (const CampoClasse &campo : classe->campos())
            if (const TipoArranjo *arranjo = campo.tipo.arranjo()) {
                ++campos;
                const TipoValor &item = arranjo->item();
                const QString nomeItem = item.tipo ? item.tipo->nomeXml() : QString::fromUtf8(item.escalar->nome);
                const QString esperado = textoOpcoes({{QStringLiteral("ArrayItemName"), nomeItem}});
                EXPECT_EQ(a().tipos.GetExternalPropName(*classe, campo.nome), esperado)
                    << classe->nome().toStdString() << '.' << campo.nome.toStdString();
            }
    EXPECT_GT(campos, 0);
}

TEST(WSCargas, ClassesDeElementoRegistramONomeXmlDaClasseDeTipo)
{
    int elementos = 0;
    for (const auto &tipo : a().unidade.tipos()) {
        const auto *classe = dynamic_cast<const Classe *>(tipo.get());
        if (!classe || !classe->base())
            continue;
        ++elementos;
        const auto doElemento = a().tipos.info(*classe);
        const auto doTipo = a().tipos.info(*classe->base());
        ASSERT_TRUE(doElemento && doTipo) << classe->nome().toStdString();
        EXPECT_EQ(std::pair(doElemento->ns, doElemento->nomeXml()), std::pair(doTipo->ns, doTipo->nomeXml()))
            << classe->nome().toStdString();
        EXPECT_EQ(a().tipos.URIToClass(doTipo->ns, doTipo->nomeXml()), classe->base()) << classe->nome().toStdString();
    }
    EXPECT_EQ(elementos, int(classesDeTipo().size()));
}

// Every field is optional but in the booking records. Texts, contracts and
// arrays may be nil; every other field may not, but for the few the tables name.
TEST(WSCargas, OcorrenciaDosCampos)
{
    const std::set<QString> escalaresNillable = {
        // drivers, vehicle-model divisions and ports
        "Motorista6.Ativo", "Motorista6.Escolaridade", "Motorista6.EstadoCivil", "Motorista6.OrgaoEmissorRG",
        "DivisaoCapacidadeModeloVeicular2.Coluna", "DivisaoCapacidadeModeloVeicular2.Piso",
        "Porto2.DiasAntesDoPodParaEnvioDaDocumentacao",
        // vehicles
        "Veiculo4.PossuiTagValePedagio", "Veiculo4.TipoTagValePedagio",
        // products
        "Produto3.Imuno", "ProdutoDivisaoCapacidade2.Coluna", "ProdutoDivisaoCapacidade2.Piso",
        // parties
        "Empresa3.Ativo", "Pessoa2.ExigeAgendamento", "Pessoa2.GerarCIOT", "Pessoa2.NaoEObrigatorioInformarNfeNaColeta",
        "Pessoa2.NaoExigePreenchimentoDeChecklistEntrega", "Pessoa2.IndicadorIE", "Pessoa2.TipoFavorecidoCIOT",
        "Pessoa2.TipoPagamentoCIOT",
        // invoices and the root company
        "NotaFiscal5.ClassificacaoNFe", "Empresa4.OptanteSimplesNacional",
        // the dates of a load cancellation
        "EnvioCancelamentoCTe2.DataAnulacao", "EnvioCancelamentoCTe2.DataCancelamento",
        "EnvioCancelamentoCTe2.DataRetornoSefaz", "EnvioCancelamentoCarga2.DataCancelamento",
        "EnvioCancelamentoAverbacaoCTe2.DataRetorno", "CargaCancelamento3.DataCancelamento",
        // the variants of a route's freight
        "FreteRota2.rotaSemFrete", "FreteRota2.tabelas",
        // web-service load records
        "CargaIntegracaoCompleta2.FecharCargaAutomaticamente", "CargaRotaFrete2.TipoUltimoPontoRoteirizacao",
        "Pedido7.ExecaoCap", "Pedido7.TipoServicoCarga",
        // the CT-e record
        "CTe3.DataCancelamento", "CTe3.IndicadorIETomador", "ModalDutoviario2.DataFimPrestacaoServico",
        "ModalDutoviario2.DataInicioPrestacaoServico", "ModalDutoviario2.ValorTarifa", "ModalAereo2.NumeroMinuta",
        "ModalAereo2.NumeroOperacionalConhecimentoAereo", "ModalAereo2.ValorTarifa",
        "ModalAquaviario2.ValorAdicionalAfrmm", "ModalAquaviario2.ValorPrestacaoAfrmm",
        "ModalFerroviario2.FerroviaEmitente", "ModalFerroviario2.ResponsavelFaturamento",
        "ModalMultimodal2.IndicadorNegociavel", "ProdutoPerigoso2.QuantidadeTotal", "ProdutoPerigoso2.UnidadeDeMedida",
        // the load-integration request
        "CargaIntegracao2.AcondicionamentoCarga", "CargaIntegracao2.ExecaoCab", "CargaIntegracao2.FormaAverbacaoCTE",
        "CargaIntegracao2.PagamentoMaritimo", "CargaIntegracao2.StatusEXP", "CargaIntegracao2.StatusPedidoEmbarcador",
        "CargaIntegracao2.TipoCalculoCargaFracionada", "CargaIntegracao2.TipoDocumentoAverbacao",
        "CargaIntegracao2.TipoPedido", "CargaIntegracao2.TipoProbe", "CargaIntegracao2.TipoPropostaFeeder",
        "CargaIntegracao2.TipoServicoCarga"};
    std::set<QString> vistos;
    for (const Classe *classe : classesDeTipo()) {
        if (ehReserva(*classe))
            continue;
        for (const CampoClasse &campo : classe->campos()) {
            const QString onde = classe->nome() + u'.' + campo.nome;
            const Genero genero = campo.tipo.genero;
            const bool sempreNillable =
                genero == Genero::Texto || genero == Genero::Registro || genero == Genero::Arranjo;
            if (!sempreNillable && escalaresNillable.contains(onde))
                vistos.insert(onde);
            const Ocorrencia esperada = sempreNillable || escalaresNillable.contains(onde) ? opt_nil : opt;
            EXPECT_EQ(campo.ocorrencia, esperada) << onde.toStdString();
        }
    }
    EXPECT_EQ(vistos, escalaresNillable);
}

// The booking records have no optional field: texts and records are required
// and nillable, numbers and dates required and never nil.
TEST(WSCargas, OcorrenciaDasReservas)
{
    int nillable = 0, obrigatorios = 0;
    for (const Classe *classe : classesDeTipo()) {
        if (!ehReserva(*classe))
            continue;
        for (const CampoClasse &campo : classe->campos()) {
            const Genero g = campo.tipo.genero;
            const bool textoOuRegistro = g == Genero::Texto || g == Genero::Registro;
            EXPECT_TRUE(textoOuRegistro || g == Genero::Inteiro32 || g == Genero::DataHora)
                << classe->nome().toStdString() << '.' << campo.nome.toStdString();
            EXPECT_EQ(campo.ocorrencia, textoOuRegistro ? req_nil : req)
                << classe->nome().toStdString() << '.' << campo.nome.toStdString();
            ++(textoOuRegistro ? nillable : obrigatorios);
        }
    }
    EXPECT_EQ(nillable, 31);
    EXPECT_EQ(obrigatorios, 25);
}

// The counts each group of namespaces states: contracts (each a type class and
// an element class), arrays, enumerations, fields, contracts that own objects,
// item names; -1 where none is stated.
struct Grupo {
    const char *nome;
    std::vector<const char *> namespaces;
    int contratos;
    int arranjos;
    int enumeracoes;
    int campos;
    int donos;
    int itens;
};

struct Contagem {
    int tipos = 0, elementos = 0, arranjos = 0, enumeracoes = 0, campos = 0, donos = 0, itens = 0;
};

bool ehDono(const Classe &classe)
{
    for (const CampoClasse &campo : classe.campos()) {
        const Genero g = campo.tipo.genero;
        if (g == Genero::Registro || g == Genero::Decimal || g == Genero::DataHora
            || (g == Genero::Arranjo && campo.tipo.arranjo()->item().genero == Genero::Registro))
            return true;
    }
    return false;
}

Contagem conta(const std::vector<const char *> &namespaces)
{
    std::set<QString> uris;
    for (const char *clr : namespaces)
        uris.insert(nsCargas(clr));
    Contagem c;
    for (const InfoTipo &info : a().tipos.entradas()) {
        if (!uris.contains(info.ns))
            continue;
        const auto *classe = dynamic_cast<const Classe *>(info.tipo);
        if (classe && classe->base()) {
            ++c.elementos;
        } else if (classe) {
            ++c.tipos;
            c.campos += int(classe->contrato().campos.size());
            c.donos += ehDono(*classe);
            for (const NomeExternoPropriedade &p : info.propriedades)
                c.itens += !valorOpcao(p.externo, u"ArrayItemName").isEmpty();
        } else if (dynamic_cast<const TipoArranjo *>(info.tipo)) {
            ++c.arranjos;
        } else if (dynamic_cast<const TipoEnumeracao *>(info.tipo)) {
            ++c.enumeracoes;
        }
    }
    return c;
}

TEST(WSCargas, ContagensDeCadaGrupoDeNamespaces)
{
    const std::vector<const char *> carga = {
        "Dominio.ObjetosDeValor.Embarcador.Carga", "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga",
        "Dominio.ObjetosDeValor.Embarcador.Logistica", "Dominio.ObjetosDeValor.Embarcador.Produtos"};
    const std::vector<Grupo> grupos = {
        {"enumerador", {"Dominio.ObjetosDeValor.Enumerador"}, 0, 0, 1, 0, 0, 0},
        {"enumeradores", {"Dominio.Enumeradores"}, 0, 0, 20, 0, 0, 0},
        {"enumeradores do embarcador", {"Dominio.ObjetosDeValor.Embarcador.Enumeradores"}, 0, 1, 70, 0, 0, 0},
        {"pessoas",
         {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Dominio.ObjetosDeValor.Embarcador.Filial",
          "Dominio.ObjetosDeValor.Embarcador.Usuarios", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
         11, 1, 0, -1, 6, -1},
        {"namespaces menores",
         {"Dominio.ObjetosDeValor.Embarcador.Localidade", "Dominio.ObjetosDeValor.Embarcador.Frete",
          "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "Dominio.ObjetosDeValor.WebService.Pedido",
          "Dominio.ObjetosDeValor.Embarcador.ICMS", "Dominio.ObjetosDeValor.WebService.Rest",
          "Dominio.ObjetosDeValor.Embarcador.ISS", "Dominio.ObjetosDeValor.WebService.Rest.Trelvast",
          "Dominio.ObjetosDeValor.Embarcador.Documentos", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
          "Dominio.ObjetosDeValor.CTe"},
         29, 15, 0, 207, -1, -1},
        {"objetos de valor", {"Dominio.ObjetosDeValor"}, 5, 1, 0, 101, 2, -1},
        {"carga", carga, 37, 18, 0, 250, 18, -1},
        {"carga sem os namespaces menores", {"Dominio.ObjetosDeValor.Embarcador.Carga"}, 33, 16, 0, -1, 16, -1},
        {"montagem de carga", {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"}, 1, 1, 0, 2, 0, -1},
        {"logistica", {"Dominio.ObjetosDeValor.Embarcador.Logistica"}, 2, 1, 0, -1, 1, -1},
        {"produtos", {"Dominio.ObjetosDeValor.Embarcador.Produtos"}, 1, 0, 0, 4, 1, -1},
        {"frota", {"Dominio.ObjetosDeValor.Embarcador.Frota"}, 8, 2, 0, -1, 4, -1},
        {"pedido", {"Dominio.ObjetosDeValor.Embarcador.Pedido"}, 12, 5, 0, 106, 9, 6},
        {"nfe", {"Dominio.ObjetosDeValor.Embarcador.NFe"}, 5, 3, 0, 131, 3, -1},
        {"cte do webservice", {"Dominio.ObjetosDeValor.WebService.CTe"}, 4, 4, 0, 156, 2, -1},
        {"carga do webservice e integracao de carga", {"Dominio.ObjetosDeValor.WebService.Carga"}, 40, 12, 0,
         264 + 317, 23, -1},
        {"agrupamento", {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"}, 3, 2, 0, 24, 3, -1},
        {"resumo", {"Dominio.ObjetosDeValor.WebService.Carga.Resumo"}, 3, 2, 0, 12, 2, -1},
        {"encaixe retira", {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"}, 3, 2, 0, 16, 3, -1},
        {"gestao de patio", {"Dominio.ObjetosDeValor.WebService.GestaoPatio"}, 1, 1, 0, 3, 0, -1},
        {"raiz do webservice", {"Dominio.ObjetosDeValor.WebService"}, 5, 0, 0, 9, 0, -1},
        {"cte", {"Dominio.ObjetosDeValor.Embarcador.CTe"}, 30, 17, 0, 249, 23, 19},
        {"envelopes", {"ZOZ.WebService"}, 38, 0, 0, 29 * 5 + 9 * 2, 32, 19},
    };
    for (const Grupo &g : grupos) {
        const Contagem c = conta(g.namespaces);
        EXPECT_EQ(c.tipos, g.contratos) << g.nome;
        EXPECT_EQ(c.elementos, g.contratos) << g.nome;
        EXPECT_EQ(c.arranjos, g.arranjos) << g.nome;
        EXPECT_EQ(c.enumeracoes, g.enumeracoes) << g.nome;
        if (g.campos >= 0) {
            EXPECT_EQ(c.campos, g.campos) << g.nome;
        }
        if (g.donos >= 0) {
            EXPECT_EQ(c.donos, g.donos) << g.nome;
        }
        if (g.itens >= 0) {
            EXPECT_EQ(c.itens, g.itens) << g.nome;
        }
    }
}

// Fields by kind where the tables state them, for a namespace or one class of it.
TEST(WSCargas, CamposPorTipo)
{
    struct Caso {
        const char *ns;
        const char *classe;  // nullptr: every type class of the namespace
        std::map<Genero, int> esperado;
        int total;
    };
    const std::vector<Caso> casos = {
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", nullptr,
         {{Genero::Texto, 46}, {Genero::Inteiro32, 11}, {Genero::Logico, 4}, {Genero::Decimal, 28},
          {Genero::Registro, 11}, {Genero::Arranjo, 6}},
         106},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto3",
         {{Genero::Decimal, 20}, {Genero::Registro, 5}, {Genero::Arranjo, 4}}, 63},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal5",
         {{Genero::Decimal, 29}, {Genero::Registro, 10}, {Genero::Arranjo, 3}}, -1},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo4",
         {{Genero::Arranjo, 4}, {Genero::Registro, 9}, {Genero::Decimal, 2}}, -1},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa2", {{Genero::Logico, 13}, {Genero::Enumeracao, 7}}, -1},
        {"Dominio.ObjetosDeValor", nullptr, {{Genero::Real64, 3}, {Genero::DataHora, 0}}, 101},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", nullptr, {{Genero::Real64, 0}, {Genero::DataHora, 0}}, -1},
        {"Dominio.ObjetosDeValor.Embarcador.Logistica", nullptr, {{Genero::Real64, 1}}, -1},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", nullptr, {{Genero::DataHora, 0}}, -1},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", nullptr, {{Genero::DataHora, 2}}, -1},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, {{Genero::DataHora, 2}}, 131},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe4",
         {{Genero::Decimal, 23}, {Genero::Registro, 14}, {Genero::Arranjo, 7}}, -1},
        {"Dominio.ObjetosDeValor.WebService.CTe", nullptr, {{Genero::DataHora, 0}}, 156},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Pedido7", {}, 88},
        {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal4", {{Genero::DataHora, 1}}, -1},
        {"Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao2",
         {{Genero::Texto, 106}, {Genero::Logico, 29}, {Genero::Inteiro32, 21}, {Genero::Inteiro64, 1},
          {Genero::Decimal, 24}, {Genero::Enumeracao, 16}, {Genero::Registro, 61}, {Genero::Arranjo, 11}},
         269},
        {"Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporteMaritimo2",
         {{Genero::Texto, 31}, {Genero::Enumeracao, 1}}, 32},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", nullptr,
         {{Genero::Texto, 109}, {Genero::Inteiro32, 22}, {Genero::Inteiro64, 2}, {Genero::Real64, 2},
          {Genero::Logico, 3}, {Genero::Decimal, 28}, {Genero::DataHora, 13}, {Genero::Enumeracao, 25},
          {Genero::Registro, 26}, {Genero::Arranjo, 19}},
         249},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe3", {{Genero::Registro, 22}, {Genero::Arranjo, 11}}, 67},
    };
    for (const Caso &caso : casos) {
        std::map<Genero, int> contados;
        int total = 0;
        for (const Classe *classe : classesDeTipo()) {
            if (classe->ns() != nsCargas(caso.ns) || (caso.classe && classe->nome() != QLatin1StringView(caso.classe)))
                continue;
            for (const Campo &campo : classe->contrato().campos) {
                const int i = classe->indice(nomeDe(campo));
                ++contados[i < 0 ? Genero::Registro : classe->campos()[i].tipo.genero];
                ++total;
            }
        }
        const std::string onde = std::string(caso.ns) + ' ' + (caso.classe ? caso.classe : "");
        for (const auto &[genero, quantos] : caso.esperado)
            EXPECT_EQ(contados[genero], quantos) << onde << " kind " << int(genero);
        if (caso.total >= 0) {
            EXPECT_EQ(total, caso.total) << onde;
        }
    }
}

TEST(WSCargas, ACargaDaBibliotecaRegistraAUnidadeUmaVez)
{
    using namespace tavolin;
    // The cargo unit's entries among those of every unit of the library.
    auto daCarga = [] {
        const auto entradas = RemTypeRegistry().entradas();
        return std::size_t(std::count_if(entradas.begin(), entradas.end(), [](const InfoTipo &e) {
            return &e.tipo->unidade() == &cargo::WSCargas;
        }));
    };
    const std::size_t antes = daCarga();
    services::InicializaUnidades();
    const std::size_t depois = daCarga();
    services::InicializaUnidades();
    EXPECT_EQ(daCarga(), depois);
    services::FinalizaUnidades();
    services::FinalizaUnidades();
    EXPECT_EQ(depois - antes, a().tipos.entradas().size());
    const QString pessoas = nsCargas("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    EXPECT_EQ(RemTypeRegistry().URIToClass(pessoas, QStringLiteral("Pessoa")), &cargo::WSCargas.classe(u"Pessoa2"));
}

} // namespace
