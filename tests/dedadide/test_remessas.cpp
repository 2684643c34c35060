// Remittance files as written, and their way back through the bank's return.
#include <gmock/gmock.h>

#include "arquivos_teste.h"
#include "gbCobBanco.h"

namespace dedadide::teste {
namespace {

struct Layout {
    const char *banco;
    TLayoutArquivo layout;
    std::size_t tamanho;
};

void PrintTo(const Layout &l, std::ostream *os)
{
    *os << l.banco << " CNAB" << l.tamanho;
}

std::string Campo(const std::string &linha, std::size_t posicao, std::size_t largura)
{
    return linha.substr(posicao - 1, largura);
}

std::string Seis(std::size_t n)
{
    std::string s = std::to_string(n);
    return std::string(6 - s.size(), '0') + s;
}

// Lays fields of the remittance (from, width, to) over a blank record.
std::string Compor(std::size_t tamanho, const std::vector<std::pair<std::size_t, std::string>> &campos)
{
    std::string linha(tamanho, ' ');
    for (const auto &[posicao, texto] : campos)
        linha.replace(posicao - 1, texto.size(), texto);
    return linha;
}

// What the bank sends back for a remittance of 400 columns when it has paid
// every title on its due date. The return puts several fields in other
// columns than the remittance: the amount (127 to 153), the payer's name
// (235 to 325), and for bank 341 the portfolio (84 to 83).
std::vector<std::string> Retorno400(const std::vector<std::string> &remessa, bool itau)
{
    const std::string &h = remessa.front();
    std::vector<std::string> retorno{Compor(400, {{1, "02RETORNO01COBRANCA"},
                                                  {47, Campo(h, 47, 30)},
                                                  {77, Campo(h, 77, 3)},
                                                  {95, Campo(h, 95, 6)},
                                                  {itau ? 109u : 390u, "00007"}})};
    for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
        const std::string &d = remessa[i];
        std::vector<std::pair<std::size_t, std::string>> campos{
            {1, Campo(d, 1, 37)}, {38, Campo(d, 38, 25)}, {153, Campo(d, 127, 13)}, {325, Campo(d, 235, 30)}};
        if (itau) {
            campos.insert(campos.end(), {{63, Campo(d, 63, 8)},
                                         {83, Campo(d, 84, 3)},
                                         {109, "06"},
                                         {174, Campo(d, 148, 2)},
                                         {296, Campo(d, 121, 6)}});
        } else {
            campos.insert(campos.end(),
                          {{63, Campo(d, 63, 10)}, {80, "021"}, {107, Campo(d, 107, 2)}, {294, Campo(d, 121, 6)}});
        }
        retorno.push_back(Compor(400, campos));
    }
    retorno.push_back(Compor(400, {{1, "9"}}));
    return retorno;
}

// The same for 240 columns: segments P and Q come back as T and U.
std::vector<std::string> Retorno240(const std::vector<std::string> &remessa)
{
    std::string cabecalho = remessa[0], lote = remessa[1];
    cabecalho[142] = '2';
    lote.replace(8, 3, "T01");
    std::vector<std::string> retorno{cabecalho, lote};
    for (std::size_t i = 2; i + 2 < remessa.size(); i += 2) {
        const std::string &p = remessa[i], &q = remessa[i + 1];
        retorno.push_back(Compor(240, {{1, Campo(p, 1, 13)},
                                       {14, "T"},
                                       {16, "06"},
                                       {47, Campo(p, 48, 10)},
                                       {59, Campo(p, 63, 11)},
                                       {74, Campo(p, 78, 8)},
                                       {82, Campo(p, 86, 15)},
                                       {133, Campo(q, 18, 16)},
                                       {149, Campo(q, 34, 40)}}));
        retorno.push_back(Compor(240, {{1, Campo(q, 1, 13)},
                                       {14, "U"},
                                       {18, Campo(p, 127, 15)},
                                       {33, Campo(p, 151, 15)},
                                       {48, Campo(p, 181, 15)},
                                       {63, Campo(p, 166, 15)},
                                       {146, Campo(p, 78, 8)}}));
    }
    retorno.insert(retorno.end(), remessa.end() - 2, remessa.end());
    return retorno;
}

class Remessas : public ::testing::TestWithParam<Layout> {
protected:
    static void SetUpTestSuite() { RegistraBancos(); }
};

TEST_P(Remessas, RegistrosSequenciasETotais)
{
    const Layout &l = GetParam();
    TgbCobranca cobranca = Cobranca(l.banco, l.layout, 3);
    const ArquivoTemporario arquivo("remessa");
    cobranca.NomeArquivo = arquivo.Nome();
    ASSERT_TRUE(cobranca.GerarRemessa());
    const std::vector<std::string> linhas = Registros(LerBytes(arquivo.Nome()));
    for (const std::string &linha : linhas)
        EXPECT_EQ(linha.size(), l.tamanho);
    if (l.tamanho == 400) {
        ASSERT_EQ(linhas.size(), 5u);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(Campo(linhas[i], 395, 6), Seis(i + 1));
        EXPECT_EQ(linhas.back()[0], '9');
    } else {
        ASSERT_EQ(linhas.size(), 10u);
        for (std::size_t i = 2; i < 8; ++i)
            EXPECT_EQ(Campo(linhas[i], 9, 5), Seis(i - 1).substr(1));
        EXPECT_EQ(Campo(linhas[8], 18, 6), "000008");
        EXPECT_EQ(Campo(linhas[9], 24, 6), "000010");
    }
}

TEST_P(Remessas, VoltamPeloRetornoDoBanco)
{
    const Layout &l = GetParam();
    const TgbCobranca enviada = Cobranca(l.banco, l.layout, 3);
    const TgbPluginBanco &banco = *ProcurarClasseBanco(std::string("TgbBanco") + l.banco);
    std::vector<std::string> remessa;
    ASSERT_TRUE(banco.GerarRemessa(enviada, remessa));
    const std::vector<std::string> retorno =
        l.tamanho == 240 ? Retorno240(remessa) : Retorno400(remessa, std::string(l.banco) != "104");
    TgbCobranca lida;
    ASSERT_TRUE(banco.LerRetorno(lida, retorno));
    ASSERT_EQ(lida.Titulos.Count(), enviada.Titulos.Count());
    for (int i = 0; i < enviada.Titulos.Count(); ++i) {
        const TgbTitulo &e = enviada.Titulos[i], &r = lida.Titulos[i];
        EXPECT_EQ(r.NossoNumero, e.NossoNumero);
        EXPECT_EQ(r.SeuNumero, e.SeuNumero);
        EXPECT_EQ(r.ValorDocumento, e.ValorDocumento);
        EXPECT_EQ(r.DataCredito, e.DataVencimento);
        EXPECT_EQ(r.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(r.Sacado.Nome, "SACADO NUMERO " + std::to_string(i));
        EXPECT_EQ(r.Cedente.NumeroCPFCGC, e.Cedente.NumeroCPFCGC);
        EXPECT_EQ(r.Cedente.ContaBancaria.Banco.Codigo(), l.banco);
    }
    if (l.tamanho == 240) {
        EXPECT_EQ(lida.Titulos[1].ValorMoraJuros, enviada.Titulos[1].ValorMoraJuros);
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, Remessas,
                         ::testing::Values(Layout{"341", laCNAB400, 400}, Layout{"653", laCNAB400, 400},
                                           Layout{"104", laCNAB400, 400}, Layout{"104", laCNAB240, 240}));

class RemessaCampos : public ComBancos {};

std::vector<std::string> Escrever(TgbCobranca &cobranca)
{
    std::vector<std::string> linhas;
    ProcurarClasseBanco("TgbBanco" + cobranca.Titulos[0].CodigoBanco())->GerarRemessa(cobranca, linhas);
    return linhas;
}

TEST_F(RemessaCampos, Itau)
{
    TgbCobranca c = Cobranca("341", laCNAB400, 1);
    const std::vector<std::string> linhas = Escrever(c);
    EXPECT_EQ(Campo(linhas[0], 80, 15), "BANCO ITAU S.A.");
    EXPECT_EQ(Campo(linhas[1], 63, 8), "00001000");
    EXPECT_EQ(Campo(linhas[1], 174, 6), "000000");
    EXPECT_EQ(Campo(linhas[1], 327, 8), "01001000");
    EXPECT_EQ(Campo(linhas[1], 335, 15), "SAO PAULO      ");
}

TEST_F(RemessaCampos, Caixa240)
{
    TgbCobranca c = Cobranca("104", laCNAB240, 2);
    c.TipoMovimento = tmRemessaTeste;
    c.Titulos[1].DataProtesto = Dia(2025, 4, 12);
    c.Titulos[1].TipoOcorrencia = toRemessaAlterarVencimento;
    const std::vector<std::string> linhas = Escrever(c);
    EXPECT_EQ(Campo(linhas[0], 192, 20), "REMESSA-TESTE       ");
    EXPECT_EQ(Campo(linhas[0], 144, 14), "15032025101500");
    EXPECT_EQ(Campo(linhas[2], 118, 24), "4" + std::string(23, '0'));
    EXPECT_EQ(Campo(linhas[2], 142, 24), "0" + std::string(23, '0'));
    EXPECT_EQ(Campo(linhas[2], 221, 7), "3002000");
    EXPECT_EQ(Campo(linhas[4], 16, 2), "06");
    EXPECT_EQ(Campo(linhas[4], 118, 9), "102042025");
    EXPECT_EQ(Campo(linhas[4], 221, 3), "110");
}

TEST_F(RemessaCampos, Caixa400)
{
    TgbCobranca c = Cobranca("104", laCNAB400, 1);
    c.Titulos[0].TipoOcorrencia = toRemessaBaixar;
    const std::vector<std::string> linhas = Escrever(c);
    EXPECT_EQ(Campo(linhas[1], 63, 11), "0000001000" + c.Titulos[0].DigitoNossoNumero());
    EXPECT_EQ(Campo(linhas[1], 109, 2), "01");
    EXPECT_EQ(Campo(linhas[1], 77, 30), FormatarCampo("Não receber após o vencimento\r\n", 30, true, ' '));
}

// The bank's own 17-digit numbers: the modality and zeros may fall off the
// files' shorter fields, a significant digit may not.
TEST_F(RemessaCampos, NossoNumeroDaCaixaComModalidade)
{
    struct {
        const char *nossoNumero;
        const char *campo240; // positions 47-57, or the error's start
        const char *campo400; // positions 63-72
    } const casos[] = {
        {"14000000000012345", "00000012345", "0000012345"},
        {"24000001234567890", "01234567890", "1234567890"},
        {"00000000000012345", "00000012345", "0000012345"},
        {"014000000000012345", "00000012345", "0000012345"},
        {"14000012345678901", "12345678901", "O campo NossoNumero \"14000012345678901\" não cabe nas 10 posições"},
        {"14100000000012345", "O campo NossoNumero \"14100000000012345\" não cabe nas 11 posições",
         "O campo NossoNumero \"14100000000012345\" não cabe nas 10 posições"},
        {"123456789012", "O campo NossoNumero \"123456789012\" não cabe nas 11 posições",
         "O campo NossoNumero \"123456789012\" não cabe"},
        {"1400000000001234", "O campo NossoNumero \"1400000000001234\" não cabe",
         "O campo NossoNumero \"1400000000001234\" não cabe"},
    };
    for (const auto &c : casos) {
        // Layout, the title's first record, its field and what it holds.
        for (const auto &[layout, registro, posicao, largura, esperado] :
             {std::tuple{laCNAB240, 2u, 47u, 11u, c.campo240}, std::tuple{laCNAB400, 1u, 63u, 10u, c.campo400}}) {
            TgbCobranca cobranca = Cobranca("104", layout, 1);
            cobranca.Titulos[0].NossoNumero = c.nossoNumero;
            const std::string erro = MensagemDeErro([&] { Escrever(cobranca); });
            if (std::string_view(esperado).starts_with("O campo")) {
                EXPECT_THAT(erro, ::testing::StartsWith(esperado)) << c.nossoNumero;
                continue;
            }
            ASSERT_EQ(erro, "") << c.nossoNumero;
            const std::vector<std::string> linhas = Escrever(cobranca);
            EXPECT_EQ(Campo(linhas[registro], posicao, largura), esperado) << c.nossoNumero;
            // The check digit stays the one of all 17 digits.
            if (layout == laCNAB400) {
                EXPECT_EQ(Campo(linhas[1], 73, 1), cobranca.Titulos[0].DigitoNossoNumero()) << c.nossoNumero;
            }
        }
    }
}

struct Recusa {
    const char *descricao;
    const char *banco;
    TLayoutArquivo layout;
    std::function<void(TgbCobranca &)> alterar;
    const char *mensagem;
};

void PrintTo(const Recusa &r, std::ostream *os)
{
    *os << r.descricao;
}

const Recusa kRecusas[] = {
    {"desconto sem código no Itaú", "341", laCNAB400,
     [](TgbCobranca &c) { c.Titulos[0].TipoOcorrencia = toRemessaConcederDesconto; },
     "Ocorrência inválida em remessa - Nosso número: 1000 / Seu número: PEDIDO10000"},
    {"título de outro banco", "341", laCNAB400, [](TgbCobranca &c) { c.Titulos.Add(TituloCompleto("104", 1)); },
     "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
    {"débito em conta na Caixa", "104", laCNAB240,
     [](TgbCobranca &c) { c.Titulos[0].TipoOcorrencia = toRemessaDebitarEmConta; }, "Ocorrência inválida"},
    {"título de outro banco no 240", "104", laCNAB240, [](TgbCobranca &c) { c.Titulos.Add(TituloCompleto("341", 1)); },
     "O título (Nosso Número: 1001) não pertence ao banco 104 (Caixa Econ. Federal)"},
    {"protesto a mais de 99 dias", "104", laCNAB240,
     [](TgbCobranca &c) { c.Titulos[0].DataProtesto = Dia(2025, 12, 1); }, "DataProtesto"},
    {"valor maior que o campo", "104", laCNAB400,
     [](TgbCobranca &c) { c.Titulos[0].ValorDocumento = Moeda::DeCentavos(10'000'000'000'000); }, "ValorDocumento"},
    {"nosso número longo", "653", laCNAB400, [](TgbCobranca &c) { c.Titulos[0].NossoNumero = "123456789"; },
     "NossoNumero"},
    {"CPF com pontuação", "341", laCNAB400, [](TgbCobranca &c) { c.Titulos[0].Sacado.NumeroCPFCGC = "123.456.789-09"; },
     "Sacado.NumeroCPFCGC"},
};

class Recusas : public ::testing::TestWithParam<Recusa> {
protected:
    static void SetUpTestSuite() { RegistraBancos(); }
};

TEST_P(Recusas, NaoGravamArquivo)
{
    const Recusa &r = GetParam();
    TgbCobranca c = Cobranca(r.banco, r.layout, 1);
    r.alterar(c);
    const ArquivoTemporario arquivo("recusa");
    c.NomeArquivo = arquivo.Nome();
    EXPECT_THAT(MensagemDeErro([&] { c.GerarRemessa(); }), ::testing::HasSubstr(r.mensagem));
    EXPECT_FALSE(std::filesystem::exists(arquivo.Nome()));
}

INSTANTIATE_TEST_SUITE_P(Tabela, Recusas, ::testing::ValuesIn(kRecusas));

TEST_F(RemessaCampos, DriverDaRemessa)
{
    TgbCobranca vazia;
    EXPECT_EQ(MensagemDeErro([&] { vazia.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    const ArquivoTemporario arquivo("driver");
    TgbCobranca bradesco = Cobranca("237", laCNAB400, 1);
    bradesco.NomeArquivo = arquivo.Nome();
    bradesco.TipoMovimento = tmRetornoTeste;
    EXPECT_FALSE(bradesco.GerarRemessa());
    EXPECT_EQ(bradesco.TipoMovimento, tmRemessa);
    EXPECT_FALSE(std::filesystem::exists(arquivo.Nome()));
    TgbCobranca caixa = Cobranca("104", laOutro, 1);
    caixa.NomeArquivo = arquivo.Nome();
    EXPECT_FALSE(caixa.GerarRemessa());
    TgbCobranca real = Cobranca("275", laCNAB400, 1);
    EXPECT_EQ(MensagemDeErro([&] { real.GerarRemessa(); }),
              "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.");
}

} // namespace
} // namespace dedadide::teste
