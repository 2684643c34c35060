// Every column of the remittance records, from a title that fills every
// field the records carry with a value of its own, as wide as its field:
// a field written one column off, or cut or padded on the wrong side,
// changes the record.
#include "arquivos_teste.h"
#include "gbCobBanco.h"

namespace dedadide::teste {
namespace {

using Campos = std::initializer_list<std::pair<std::size_t, std::string>>;

std::string Brancos(std::size_t n)
{
    return std::string(n, ' ');
}
std::string Zeros(std::size_t n)
{
    return std::string(n, '0');
}

// The record the table lays out; the table itself must cover every column
// once, in order, so that it is the whole layout.
std::string Registro(std::size_t tamanho, Campos campos)
{
    std::string linha;
    for (const auto &[posicao, texto] : campos) {
        EXPECT_EQ(posicao, linha.size() + 1) << "a tabela salta ou repete colunas antes de " << posicao;
        linha += texto;
    }
    EXPECT_EQ(linha.size(), tamanho);
    return linha;
}

// Every field the remittances write set, as wide as the widest field that
// takes it; the account, portfolio and nosso número fit the bank's fields.
TgbCobranca CobrancaCheia(const std::string &banco, TLayoutArquivo layout)
{
    const bool caixa = banco == "104";
    TgbTitulo t;
    TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.NumeroConta = caixa ? "12345678901" : "98765";
    conta.DigitoConta = "4";
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000190";
    t.Cedente.Nome = "Empresa Exemplo de Cobrança Completa Ltda";
    t.Cedente.CodigoCedente = "1234567890123456";
    t.TipoOcorrencia = toRemessaProtestar;
    t.SeuNumero = "SEU-NUMERO-ABCDEFGHIJKLMN";
    t.NossoNumero = caixa ? "14000001234567890" : "87654321";
    t.Carteira = caixa ? "14" : "175";
    t.NumeroDocumento = "NF-1234567";
    t.EspecieDocumento = edDuplicataServico;
    t.AceiteDocumento = adSim;
    t.EmissaoBoleto = ebBancoEmite;
    t.DataDocumento = Dia(2025, 3, 1);
    t.DataVencimento = Dia(2025, 3, 28);
    t.DataMoraJuros = Dia(2025, 3, 29);
    t.DataDesconto = Dia(2025, 3, 15);
    t.DataProtesto = Dia(2025, 4, 2);
    t.DataBaixa = Dia(2025, 4, 27);
    t.ValorDocumento = Moeda::DeCentavos(1234567890123);
    t.ValorMoraJuros = Moeda::DeCentavos(2345678901234);
    t.ValorDesconto = Moeda::DeCentavos(3456789012345);
    t.ValorIOF = Moeda::DeCentavos(4567890123456);
    t.ValorAbatimento = Moeda::DeCentavos(5678901234567);
    t.Instrucoes = {"Protestar após 5 dias", "Juros de 1%"};
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Nome = "Sacado com Nome Bem Comprido Demais";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "1234";
    t.Sacado.Endereco.Complemento = "Bloco B Apto 56";
    t.Sacado.Endereco.Bairro = "Vila Mariana Sul";
    t.Sacado.Endereco.CEP = "041013";
    t.Sacado.Endereco.Cidade = "São José dos Campos";
    t.Sacado.Endereco.Estado = "S";

    TgbCobranca c;
    c.LayoutArquivo = layout;
    c.NumeroArquivo = 12345;
    c.TipoMovimento = tmRemessaTeste;
    c.DataArquivo = {Dia(2025, 3, 15), std::chrono::hours(10) + std::chrono::minutes(15) + std::chrono::seconds(30)};
    c.Titulos.Add(t);
    return c;
}

std::vector<std::string> Escrever(const TgbCobranca &c)
{
    std::vector<std::string> linhas;
    EXPECT_TRUE(ProcurarClasseBanco("TgbBanco" + c.Titulos[0].CodigoBanco())->GerarRemessa(c, linhas));
    return linhas;
}

const std::string kCedente = "EMPRESA EXEMPLO DE COBRANCA CO";
const std::string kSeuNumero = "SEU-NUMERO-ABCDEFGHIJKLMN";
const std::string kEndereco = "RUA DAS FLORES 1234 BLOCO B APTO 56     ";
const std::string kBairro = "VILA MARIANA";
const std::string kCep = "04101300";
const std::string kCidade = "SAO JOSE DOS CA";

class ColunasDaRemessa : public ComBancos {};

// Banks 341 and 653 write the same records but for their code and name.
TEST_F(ColunasDaRemessa, Cnab400Itau)
{
    for (const auto &[banco, nome] : {std::pair{"341", "BANCO ITAU S.A."}, std::pair{"653", "BANCO INDUSVAL "}}) {
        const std::vector<std::string> linhas = Escrever(CobrancaCheia(banco, laCNAB400));
        ASSERT_EQ(linhas.size(), 3u);
        EXPECT_EQ(linhas[0], Registro(400, {{1, "01REMESSA01"},
                                            {12, "COBRANCA       "},
                                            {27, "1234"},
                                            {31, "00"},
                                            {33, "98765"},
                                            {38, "4"},
                                            {39, Brancos(8)},
                                            {47, kCedente},
                                            {77, banco},
                                            {80, nome},
                                            {95, "150325"},
                                            {101, Brancos(294)},
                                            {395, "000001"}}))
            << banco;
        EXPECT_EQ(linhas[1], Registro(400, {{1, "1"},
                                            {2, "02"},
                                            {4, "12345678000190"},
                                            {18, "1234"},
                                            {22, "00"},
                                            {24, "98765"},
                                            {29, "4"},
                                            {30, Brancos(8)},
                                            {38, kSeuNumero},
                                            {63, "87654321"},
                                            {71, Zeros(13)},
                                            {84, "175"},
                                            {87, Brancos(21)},
                                            {108, "I"},
                                            {109, "09"},
                                            {111, "NF-1234567"},
                                            {121, "280325"},
                                            {127, "1234567890123"},
                                            {140, banco},
                                            {143, "00000"},
                                            {148, "08"},
                                            {150, "A"},
                                            {151, "010325"},
                                            {157, Brancos(4)},
                                            {161, "2345678901234"},
                                            {174, "150325"},
                                            {180, "3456789012345"},
                                            {193, "4567890123456"},
                                            {206, "5678901234567"},
                                            {219, "01"},
                                            {221, "00012345678909"},
                                            {235, "SACADO COM NOME BEM COMPRIDO D"},
                                            {265, Brancos(10)},
                                            {275, kEndereco},
                                            {315, kBairro},
                                            {327, "04101300"},
                                            {335, kCidade},
                                            {350, " S"},
                                            {352, Brancos(43)},
                                            {395, "000002"}}))
            << banco;
        EXPECT_EQ(linhas[2], Registro(400, {{1, "9"}, {2, Brancos(393)}, {395, "000003"}})) << banco;
    }
}

TEST_F(ColunasDaRemessa, Cnab400Caixa)
{
    const std::vector<std::string> linhas = Escrever(CobrancaCheia("104", laCNAB400));
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], Registro(400, {{1, "01REMESSA01"},
                                        {12, "COBRANCA       "},
                                        {27, "1234"},
                                        {31, "12345678901"},
                                        {42, "4"},
                                        {43, Brancos(4)},
                                        {47, kCedente},
                                        {77, "104"},
                                        {80, "C ECON FEDERAL "},
                                        {95, "150325"},
                                        {101, Brancos(289)},
                                        {390, "12345"},
                                        {395, "000001"}}));
    // The nosso número's digit is modulo 11 of all its 17 digits.
    EXPECT_EQ(linhas[1], Registro(400, {{1, "1"},
                                        {2, "02"},
                                        {4, "12345678000190"},
                                        {18, "1234"},
                                        {22, "12345678901"},
                                        {33, "4"},
                                        {34, Brancos(2)},
                                        {36, "00"},
                                        {38, kSeuNumero},
                                        {63, "1234567890"},
                                        {73, "6"},
                                        {74, Brancos(3)},
                                        {77, "PROTESTAR APOS 5 DIAS  JUROS D"},
                                        {107, "14"},
                                        {109, "01"},
                                        {111, "SEU-NUMERO"},
                                        {121, "280325"},
                                        {127, "1234567890123"},
                                        {140, "104"},
                                        {143, "00000"},
                                        {148, "09"},
                                        {150, "N"},
                                        {151, "010325"},
                                        {157, Brancos(4)},
                                        {161, Zeros(58)},
                                        {219, "01"},
                                        {221, "00012345678909"},
                                        {235, "SACADO COM NOME BEM COMPRIDO DEMAIS     "},
                                        {275, kEndereco},
                                        {315, kBairro},
                                        {327, kCep},
                                        {335, kCidade},
                                        {350, " S"},
                                        {352, Zeros(16)},
                                        {368, Brancos(22)},
                                        {390, "0000"},
                                        {394, "1"},
                                        {395, "000002"}}));
    EXPECT_EQ(linhas[2], Registro(400, {{1, "9"}, {2, Brancos(393)}, {395, "000003"}}));
}

TEST_F(ColunasDaRemessa, Cnab240Caixa)
{
    const std::vector<std::string> linhas = Escrever(CobrancaCheia("104", laCNAB240));
    ASSERT_EQ(linhas.size(), 6u);
    // Branch, its digit, account, its digit, and modulo 11 of branch and account.
    const std::string conta = "012345012345678901" "4" "6";
    EXPECT_EQ(linhas[0], Registro(240, {{1, "104"},
                                        {4, "0000"},
                                        {8, "0"},
                                        {9, Brancos(9)},
                                        {18, "2"},
                                        {19, "12345678000190"},
                                        {33, "1234567890123456"},
                                        {49, Brancos(4)},
                                        {53, conta},
                                        {73, kCedente},
                                        {103, "CAIXA ECONOMICA FEDERAL       "},
                                        {133, Brancos(10)},
                                        {143, "1"},
                                        {144, "15032025"},
                                        {152, "101530"},
                                        {158, "012345"},
                                        {164, "030"},
                                        {167, "00000"},
                                        {172, Brancos(20)},
                                        {192, "REMESSA-TESTE       "},
                                        {212, Brancos(29)}}));
    EXPECT_EQ(linhas[1], Registro(240, {{1, "104"},
                                        {4, "0001"},
                                        {8, "1"},
                                        {9, "R"},
                                        {10, "01"},
                                        {12, "00"},
                                        {14, "020"},
                                        {17, " "},
                                        {18, "2"},
                                        {19, "012345678000190"},
                                        {34, "1234567890123456"},
                                        {50, Brancos(4)},
                                        {54, conta},
                                        {74, kCedente},
                                        {104, Brancos(80)},
                                        {184, "00012345"},
                                        {192, "15032025"},
                                        {200, Brancos(41)}}));
    EXPECT_EQ(linhas[2], Registro(240, {{1, "104"},
                                        {4, "0001"},
                                        {8, "3"},
                                        {9, "00001"},
                                        {14, "P"},
                                        {15, " "},
                                        {16, "09"},
                                        {18, conta},
                                        {38, Brancos(9)},
                                        {47, "01234567890"},
                                        {58, "111"},
                                        {61, "11"},
                                        {63, "DEFGHIJKLMN"},
                                        {74, Brancos(4)},
                                        {78, "28032025"},
                                        {86, "001234567890123"},
                                        {101, "00000"},
                                        {106, " "},
                                        {107, "04"},
                                        {109, "A"},
                                        {110, "01032025"},
                                        {118, "1"},
                                        {119, "29032025"},
                                        {127, "002345678901234"},
                                        {142, "1"},
                                        {143, "15032025"},
                                        {151, "003456789012345"},
                                        {166, "004567890123456"},
                                        {181, "005678901234567"},
                                        {196, kSeuNumero},
                                        {221, "105"},
                                        {224, "1030"},
                                        {228, "09"},
                                        {230, Brancos(11)}}));
    EXPECT_EQ(linhas[3], Registro(240, {{1, "104"},
                                        {4, "0001"},
                                        {8, "3"},
                                        {9, "00002"},
                                        {14, "Q"},
                                        {15, " "},
                                        {16, "09"},
                                        {18, "1"},
                                        {19, "000012345678909"},
                                        {34, "SACADO COM NOME BEM COMPRIDO DEMAIS     "},
                                        {74, kEndereco},
                                        {114, "VILA MARIANA SU"},
                                        {129, kCep},
                                        {137, kCidade},
                                        {152, " S"},
                                        {154, "0"},
                                        {155, Zeros(15)},
                                        {170, Brancos(71)}}));
    EXPECT_EQ(linhas[4], Registro(240, {{1, "104"},
                                        {4, "0001"},
                                        {8, "5"},
                                        {9, Brancos(9)},
                                        {18, "000004"},
                                        {24, Zeros(23)},
                                        {47, Brancos(23)},
                                        {70, Zeros(23)},
                                        {93, Brancos(148)}}));
    EXPECT_EQ(linhas[5], Registro(240, {{1, "104"},
                                        {4, "9999"},
                                        {8, "9"},
                                        {9, Brancos(9)},
                                        {18, "000001"},
                                        {24, "000006"},
                                        {30, Brancos(211)}}));
}

} // namespace
} // namespace dedadide::teste
