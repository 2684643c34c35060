// The NF-e, CT-e and MDF-e units together: the registry calls each makes,
// counted on registries of its own; its interface and operations as
// registered; every class written, read back and written again; a request for
// every operation with its SOAP action and every answer read back; and the
// copies of the cargo service's contracts, each an entry of its own unit that
// writes what the cargo unit's writes, a look-up yielding the cargo unit's.

#include "documentos_teste.h"
#include "operacoes_teste.h"
#include "services/cargo/WSCargas.h"

#include <bit>
#include <ostream>

using namespace teste;
namespace documents = tavolin::documents;

namespace {

// The registry calls of a unit's registration, by operation.
struct Chamadas {
    int interfaces = 0, acoes = 0, opcoes = 0, metodos = 0, parametros = 0, arranjosEEnumeracoes = 0, classes = 0,
        itens = 0;

    int total() const
    {
        return interfaces + acoes + opcoes + metodos + parametros + arranjosEEnumeracoes + classes + itens;
    }
    bool operator==(const Chamadas &) const = default;
};

[[maybe_unused]] void PrintTo(const Chamadas &c, std::ostream *os)
{
    *os << "{interfaces " << c.interfaces << ", actions " << c.acoes << ", options " << c.opcoes << ", methods "
        << c.metodos << ", parameters " << c.parametros << ", arrays and enumerations " << c.arranjosEEnumeracoes
        << ", classes " << c.classes << ", item names " << c.itens << "}";
}

// Counted from what a fresh pair of registries holds after the unit alone
// registered: every call of a unit adds an entry or an option (none repeats
// one), but for the two options that the namespace and the SOAP action bring.
Chamadas chamadas(const Unidade &unidade)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    unidade.Registra({interfaces, tipos});
    Chamadas c;
    const OpcoesInvocacao implicitas = opcaoInvocacao(ioHasNamespace) | opcaoInvocacao(ioHasDefaultSOAPAction);
    for (const InfoInterface &i : interfaces.entradas()) {
        ++c.interfaces;
        c.acoes += !i.acaoSoapPadrao.isEmpty();
        c.opcoes += std::popcount(unsigned(i.opcoes & ~implicitas));
        for (const InfoMetodo &m : i.metodos) {
            ++c.metodos;
            c.parametros += int(m.parametros.size());
        }
    }
    for (const InfoTipo &t : tipos.entradas()) {
        ++(t.classe ? c.classes : c.arranjosEEnumeracoes);
        for (const NomeExternoPropriedade &p : t.propriedades)
            c.itens += !valorOpcao(p.externo, u"ArrayItemName").isEmpty();
    }
    return c;
}

struct Servico {
    const char *interface;
    Registrada &(*registrada)();
    Chamadas chamadas;
    int total;
    int copias; // contracts that are the cargo service's
};

const std::vector<Servico> &servicos()
{
    static const std::vector<Servico> lista = {
        {"INFe", nfe, {1, 1, 1, 34, 82, 80, 174, 32}, 405, 72},
        {"ICTe", cte, {1, 1, 1, 42, 110, 111, 238, 53}, 557, 83},
        {"IMDFe", mdfe, {1, 1, 1, 11, 28, 49, 94, 21}, 206, 36},
    };
    return lista;
}

const Unidade &unidadeDe(const Servico &s)
{
    return s.registrada().unidade;
}

TEST(DocumentosFiscais, ChamadasDoRegistroDeCadaUnidade)
{
    for (const Servico &s : servicos()) {
        const Chamadas c = chamadas(unidadeDe(s));
        EXPECT_EQ(c, s.chamadas) << s.interface;
        EXPECT_EQ(c.total(), s.total) << s.interface;
    }
}

// Every field of every class holds the type it names: the units declare all
// that their contracts carry, and each type class has its element class.
TEST(DocumentosFiscais, NadaPendenteECadaClasseDeTipoComSuaClasseDeElemento)
{
    for (const Servico &s : servicos()) {
        const Unidade &u = unidadeDe(s);
        EXPECT_TRUE(u.pendentes().empty()) << s.interface;
        int tipos = 0, elementos = 0;
        for (const auto &tipo : u.tipos())
            if (const auto *classe = dynamic_cast<const Classe *>(tipo.get()))
                ++(classe->base() ? elementos : tipos);
        EXPECT_EQ(tipos, elementos) << s.interface;
        EXPECT_EQ(tipos + elementos, s.chamadas.classes) << s.interface;
    }
}

TEST(DocumentosFiscais, RegistroDasInterfacesEDasOperacoes)
{
    for (const Servico &s : servicos()) {
        Registrada &r = s.registrada();
        const InfoInterface i = r.info(s.interface);
        EXPECT_EQ(i.unidade, r.unidade.nome());
        EXPECT_EQ(confereRegistroWcf(i, r.interface(s.interface)), std::size_t(s.chamadas.parametros)) << s.interface;
        EXPECT_EQ(int(i.metodos.size()), s.chamadas.metodos) << s.interface;
    }
}

TEST(DocumentosFiscais, TodaClasseEscritaLidaEEscritaDeNovoDaOMesmoXml)
{
    const int vivosAntes = TRemotable::vivos();
    for (const Servico &s : servicos()) {
        Registrada &r = s.registrada();
        Preenche preenche;
        int classes = 0;
        for (const auto &tipo : r.unidade.tipos()) {
            const auto *classe = dynamic_cast<const Classe *>(tipo.get());
            if (!classe)
                continue;
            ++classes;
            const std::string nome = classe->nome().toStdString();
            // Every field is optional: a record just built is its element alone.
            EXPECT_EQ(linhas(r, *TRemotable::cria(*classe)).size(), 1) << nome;
            const auto registro = preenche.registro(*classe, 2);
            const QByteArray escrito = EscreveRegistro(*registro, r.registros());
            EXPECT_EQ(filhos(linhasCargas(escrito), 1).size(), qsizetype(classe->campos().size())) << nome;
            const auto lido = LeRegistro(escrito, *classe, r.registros());
            EXPECT_EQ(&lido->classe(), classe) << nome;
            EXPECT_EQ(EscreveRegistro(*lido, r.registros()), escrito) << nome;
        }
        EXPECT_EQ(classes, s.chamadas.classes) << s.interface;
    }
    EXPECT_EQ(TRemotable::vivos(), vivosAntes);
}

TEST(DocumentosFiscais, RequisicaoDeCadaOperacaoComSuaAcaoSoap)
{
    for (const Servico &s : servicos()) {
        Registrada &r = s.registrada();
        EXPECT_EQ(confereRequisicoes(r.interface(s.interface), r.registros()), s.chamadas.metodos) << s.interface;
    }
}

// Every answer read back as written; a response without its result element,
// or with it nil, is valid.
TEST(DocumentosFiscais, RespostaDeCadaOperacaoLidaComoFoiEscrita)
{
    for (const Servico &s : servicos()) {
        Registrada &r = s.registrada();
        const InterfaceSoap &interface = r.interface(s.interface);
        confereRespostas(interface, r.registros());
        const QString operacao = interface.operacoes().front().nome;
        const QString envelope =
            QStringLiteral(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
                           R"(<%1Response xmlns="http://tempuri.org/">%2</%1Response></s:Body></s:Envelope>)");
        const QString nil =
            QStringLiteral(R"(<%1Result xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/>)")
                .arg(operacao);
        for (const QString &corpo : {QString(), nil}) {
            const Valor vazio = LeResposta(interface, operacao, envelope.arg(operacao, corpo).toUtf8(), r.registros());
            EXPECT_FALSE(std::get<std::unique_ptr<TRemotable>>(vazio)) << s.interface;
        }
    }
}

Registrada &carga()
{
    static Registrada r(tavolin::cargo::WSCargas);
    return r;
}

// The cargo unit's type class of a copy's wire type; null for a type of the
// document services' own.
const Classe *classeDaCarga(const Classe &classe)
{
    return carga().tipos.URIToClass(classe.ns(), classe.nomeXml());
}

// A copy and the cargo unit's contract, filled alike, write the same XML,
// down the records they hold.
TEST(DocumentosFiscais, CopiasEscrevemOQueOContratoDaCargaEscreve)
{
    for (const Servico &s : servicos()) {
        Registrada &r = s.registrada();
        int copias = 0;
        for (const auto &tipo : r.unidade.tipos()) {
            const auto *classe = dynamic_cast<const Classe *>(tipo.get());
            const Classe *daCarga = classe && !classe->base() ? classeDaCarga(*classe) : nullptr;
            if (!daCarga)
                continue;
            ++copias;
            Preenche daqui, dali;
            EXPECT_EQ(EscreveRegistro(*daqui.registro(*classe, 2), r.registros()),
                      EscreveRegistro(*dali.registro(*daCarga, 2), carga().registros()))
                << s.interface << ' ' << classe->nome().toStdString();
        }
        EXPECT_EQ(copias, s.copias) << s.interface;
    }
}

// Registered as the library does, each unit's copies are entries of their own
// class, and a look-up by namespace and XML name yields the class of the unit
// that registered first: the cargo unit's, and the NF-e unit's toll voucher of
// the manifests.
TEST(DocumentosFiscais, CopiasSaoEntradasProprias_OLookUpDaACargaPrimeiro)
{
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    const Registros registros{interfaces, tipos};
    const Unidade &cargas = tavolin::cargo::WSCargas;
    cargas.Registra(registros);
    std::size_t entradas = cargas.tipos().size();
    for (const Servico &s : servicos()) {
        const Unidade &u = unidadeDe(s);
        u.Registra(registros);
        entradas += u.tipos().size();
        for (const auto &tipo : u.tipos()) {
            const auto *classe = dynamic_cast<const Classe *>(tipo.get());
            if (!classe)
                continue;
            const std::optional<InfoTipo> propria = tipos.info(*classe);
            ASSERT_TRUE(propria) << classe->nome().toStdString();
            EXPECT_EQ(std::pair(propria->ns, propria->nomeXml()), std::pair(classe->ns(), classe->nomeXml()));
            const Classe *esperada = classeDaCarga(*classe);
            if (!esperada)
                esperada = nfe().tipos.URIToClass(classe->ns(), classe->nomeXml());
            if (!esperada)
                esperada = &classe->tipoClasse();
            EXPECT_EQ(tipos.URIToClass(classe->ns(), classe->nomeXml()), esperada) << classe->nome().toStdString();
        }
    }
    EXPECT_EQ(tipos.entradas().size(), entradas);

    const QString pessoas = nsCargas("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    QStringList donas;
    for (const InfoTipo &t : tipos.entradas())
        if (t.ns == pessoas && t.nomeXml() == u"Pessoa")
            donas << t.tipo->unidade().nome() + u':' + t.nomeInterno;
    EXPECT_EQ(donas, (QStringList{"WSCargas:Pessoa2", "WSCargas:Pessoa", "WSNFe:Pessoa2", "WSNFe:Pessoa",
                                  "WSCTe:Pessoa2", "WSCTe:Pessoa", "WSMDFe:Pessoa2", "WSMDFe:Pessoa"}));
    EXPECT_EQ(tipos.URIToClass(pessoas, QStringLiteral("Pessoa")), &cargas.classe(u"Pessoa2"));
    EXPECT_EQ(tipos.URIToClass(nsCargas("Dominio.ObjetosDeValor.MDFe"), QStringLiteral("ValePedagio")),
              &nfe().unidade.classe(u"ValePedagio2"));
}

} // namespace

namespace {

// Where a unit declares two contracts of one XML name, each class name goes
// with its own namespace: the one registered first bears the plain element
// name, the other the next number, and its element keeps the XML name on the
// wire.
TEST(DocumentosFiscais, DoisContratosDeUmNomeCadaClasseComSeuNamespace)
{
    struct Caso {
        Registrada *unidade;
        const char *classe;
        const char *ns;
        const char *nomeXml;
    };
    const char *pessoas = "Dominio.ObjetosDeValor.Embarcador.Pessoas";
    const char *valores = "Dominio.ObjetosDeValor";
    const char *financeiro = "Dominio.ObjetosDeValor.Embarcador.Financeiro";
    const char *contabil = "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil";
    // In registration order within each unit.
    const std::vector<Caso> casos = {
        {&nfe(), "Empresa3", pessoas, "Empresa"},
        {&nfe(), "Empresa", pessoas, "Empresa"},
        {&nfe(), "Empresa4", valores, "Empresa"},
        {&nfe(), "Empresa2", valores, "Empresa"},
        {&mdfe(), "Empresa3", valores, "Empresa"},
        {&mdfe(), "Empresa", valores, "Empresa"},
        {&mdfe(), "Empresa4", pessoas, "Empresa"},
        {&mdfe(), "Empresa2", pessoas, "Empresa"},
        {&cte(), "CentroResultado3", contabil, "CentroResultado"},
        {&cte(), "CentroResultado", contabil, "CentroResultado"},
        {&cte(), "CentroResultado4", financeiro, "CentroResultado"},
        {&cte(), "CentroResultado2", financeiro, "CentroResultado"},
    };
    const Registrada *anterior = nullptr;
    std::ptrdiff_t posicaoAnterior = -1;
    for (const Caso &caso : casos) {
        const auto entradas = caso.unidade->tipos.entradas();
        const auto it = std::find_if(entradas.begin(), entradas.end(), [&](const InfoTipo &e) {
            return e.nomeInterno == QString::fromLatin1(caso.classe);
        });
        if (it == entradas.end()) {
            ADD_FAILURE() << caso.classe << " is not registered";
            continue;
        }
        EXPECT_EQ(it->ns, nsCargas(caso.ns)) << caso.classe;
        EXPECT_EQ(it->nomeXml(), QString::fromLatin1(caso.nomeXml)) << caso.classe;
        const std::ptrdiff_t posicao = it - entradas.begin();
        if (caso.unidade == anterior) {
            EXPECT_GT(posicao, posicaoAnterior) << caso.classe << " registered out of order";
        }
        anterior = caso.unidade;
        posicaoAnterior = posicao;
    }
}

} // namespace
