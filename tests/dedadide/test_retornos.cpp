// Return files as the banks send them, and what the readers refuse.
#include <gmock/gmock.h>

#include "arquivos_teste.h"
#include "gbCobBanco.h"

namespace dedadide::teste {
namespace {

class Retornos : public ComBancos {
protected:
    static TgbCobranca Ler(const char *banco, const std::vector<std::string> &linhas)
    {
        TgbCobranca c;
        c.NomeArquivo = "retorno.ret";
        EXPECT_TRUE(ProcurarClasseBanco(std::string("TgbBanco") + banco)->LerRetorno(c, linhas));
        return c;
    }
};

TEST_F(Retornos, Itau400)
{
    const TgbCobranca c = Ler("341", Retorno("itau400.ret"));
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo.Dia, Dia(2024, 3, 15));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TgbTitulo &pago = c.Titulos[0], &recusado = c.Titulos[1], &tarifa = c.Titulos[2];
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero, "12345678");
    EXPECT_EQ(pago.SeuNumero, "PEDIDO-1");
    EXPECT_EQ(pago.Carteira, "109");
    EXPECT_EQ(pago.ValorDocumento, Moeda::DeCentavos(12345));
    EXPECT_EQ(pago.ValorDespesaCobranca, Moeda::DeCentavos(250));
    EXPECT_EQ(pago.ValorDesconto, Moeda::DeCentavos(100));
    EXPECT_EQ(pago.ValorMoraJuros, Moeda::DeCentavos(33));
    EXPECT_EQ(pago.DataCredito, Dia(2024, 3, 14));
    EXPECT_EQ(pago.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.Nome, "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(pago.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(pago.Sacado.Nome, "JOSE DA SILVA");
    EXPECT_EQ(pago.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.NossoNumero, "99");
    EXPECT_EQ(recusado.EspecieDocumento, edOutros);
    EXPECT_TRUE(recusado.DataCredito.Vazia());
    EXPECT_EQ(tarifa.TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_TRUE(tarifa.DataCredito.Vazia());
    EXPECT_EQ(tarifa.ValorDocumento, Moeda());
}

TEST_F(Retornos, Caixa400)
{
    const TgbCobranca c = Ler("104", Retorno("caixa400.ret"));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 7);
    EXPECT_EQ(c.DataArquivo.Dia, Dia(2069, 7, 1));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TgbTitulo &pago = c.Titulos[0], &recusado = c.Titulos[1], &tarifa = c.Titulos[2];
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero, "1400000001");
    EXPECT_EQ(pago.MotivoRejeicaoComando, "021");
    EXPECT_EQ(pago.ValorDocumento, Moeda::DeCentavos(100000));
    EXPECT_EQ(pago.ValorOutrosCreditos, Moeda::DeCentavos(5));
    EXPECT_EQ(pago.DataCredito, Dia(2069, 7, 2));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, "00000123456");
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando, "099");
    EXPECT_TRUE(recusado.DataCredito.Vazia());
    EXPECT_EQ(tarifa.TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_EQ(tarifa.NossoNumero, "");
    EXPECT_EQ(tarifa.Cedente.TipoInscricao, tiOutro);
    EXPECT_TRUE(tarifa.DataCredito.Vazia());
}

TEST_F(Retornos, Caixa240)
{
    const TgbCobranca c = Ler("104", Retorno("caixa240.ret"));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 9);
    EXPECT_EQ(c.DataArquivo.Dia, Dia(2024, 3, 15));
    ASSERT_EQ(c.Titulos.Count(), 2);
    const TgbTitulo &pago = c.Titulos[0], &recusado = c.Titulos[1];
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero, "9876543210");
    EXPECT_EQ(pago.SeuNumero, "PEDIDO-9");
    EXPECT_EQ(pago.DataVencimento, Dia(2024, 3, 10));
    EXPECT_EQ(pago.ValorDocumento, Moeda::DeCentavos(12345));
    EXPECT_EQ(pago.ValorDespesaCobranca, Moeda::DeCentavos(180));
    EXPECT_EQ(pago.ValorMoraJuros, Moeda::DeCentavos(50));
    EXPECT_EQ(pago.ValorDesconto, Moeda::DeCentavos(20));
    EXPECT_EQ(pago.ValorOutrosCreditos, Moeda::DeCentavos(30));
    EXPECT_EQ(pago.DataCredito, Dia(2024, 3, 14));
    EXPECT_EQ(pago.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(pago.Sacado.Nome, "CARLOS LIMA");
    EXPECT_EQ(pago.Cedente.CodigoCedente, "0000000000123456");
    EXPECT_EQ(pago.Cedente.Nome, "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando, "A1B2C3");
    EXPECT_TRUE(recusado.DataVencimento.Vazia());
    EXPECT_TRUE(recusado.DataCredito.Vazia());
    EXPECT_EQ(recusado.ValorMoraJuros, Moeda());
}

// The "_campos" files hold one title with every field the reader maps set,
// as wide as its field and with a value of its own, so that a field read
// one column off, or into another field, reads something else.
const std::string kCedenteCheio = "EMPRESA DE RETORNO COMPLETO SA";
const std::string kSacadoCheio = "JOSE DA SILVA SAURO PEREIRA XY";
const std::string kSeuNumeroCheio = "SEU-NUMERO-ABCDEFGHIJKLMN";

// Banks 341 and 104 share the columns from 38 on but for the nosso número's
// width, the occurrence and the portfolio; each adds fields of its own.
TEST_F(Retornos, Cnab400TodosOsCampos)
{
    struct {
        const char *banco, *arquivo;
        int numeroArquivo;
        TTipoInscricao inscricao;
        const char *cpfCnpj, *agencia, *conta, *digito, *nossoNumero, *carteira;
    } const casos[] = {
        {"341", "itau400_campos.ret", 12345, tiPessoaJuridica, "12345678000190", "1234", "98765", "4", "87654321", "175"},
        {"104", "caixa400_campos.ret", 54321, tiPessoaFisica, "98765432100012", "4321", "12345678901", "7",
         "9876543210", "14"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const TgbCobranca c = Ler(caso.banco, Retorno(caso.arquivo));
        EXPECT_EQ(c.NumeroArquivo, caso.numeroArquivo);
        EXPECT_EQ(c.DataArquivo.Dia, Dia(2024, 3, 15));
        ASSERT_EQ(c.Titulos.Count(), 1);
        const TgbTitulo &t = c.Titulos[0];
        const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
        EXPECT_EQ(t.Cedente.TipoInscricao, caso.inscricao);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, caso.cpfCnpj);
        EXPECT_EQ(t.Cedente.Nome, kCedenteCheio);
        EXPECT_EQ(conta.CodigoAgencia, caso.agencia);
        EXPECT_EQ(conta.NumeroConta, caso.conta);
        EXPECT_EQ(conta.DigitoConta, caso.digito);
        EXPECT_EQ(conta.Banco.Codigo(), caso.banco);
        EXPECT_EQ(t.SeuNumero, kSeuNumeroCheio);
        EXPECT_EQ(t.NossoNumero, caso.nossoNumero);
        EXPECT_EQ(t.Carteira, caso.carteira);
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(t.ValorDocumento, Moeda::DeCentavos(1234567890123));
        EXPECT_EQ(t.ValorDespesaCobranca, Moeda::DeCentavos(2345678901234));
        EXPECT_EQ(t.ValorIOF, Moeda::DeCentavos(3456789012345));
        EXPECT_EQ(t.ValorAbatimento, Moeda::DeCentavos(4567890123456));
        EXPECT_EQ(t.ValorDesconto, Moeda::DeCentavos(5678901234567));
        EXPECT_EQ(t.ValorMoraJuros, Moeda::DeCentavos(6789012345678));
        EXPECT_EQ(t.ValorOutrosCreditos, Moeda::DeCentavos(7890123456789));
        EXPECT_EQ(t.DataCredito, Dia(2024, 3, 14));
        EXPECT_EQ(t.Sacado.Nome, kSacadoCheio);
        if (std::string_view(caso.banco) == "341") {
            EXPECT_EQ(t.Cedente.CodigoCedente, caso.conta);
            EXPECT_EQ(t.Cedente.DigitoCodigoCedente, caso.digito);
            EXPECT_EQ(t.EspecieDocumento, edDuplicataServico);
            EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
        } else {
            EXPECT_EQ(t.MotivoRejeicaoComando, "021");
        }
    }
}

TEST_F(Retornos, Caixa240TodosOsCampos)
{
    const TgbCobranca c = Ler("104", Retorno("caixa240_campos.ret"));
    EXPECT_EQ(c.NumeroArquivo, 87654321);
    EXPECT_EQ(c.DataArquivo.Dia, Dia(2024, 3, 15));
    ASSERT_EQ(c.Titulos.Count(), 1);
    const TgbTitulo &t = c.Titulos[0];
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    // The file header's beneficiary and account.
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "12345678000190");
    EXPECT_EQ(t.Cedente.CodigoCedente, "1234567890123456");
    EXPECT_EQ(conta.CodigoAgencia, "12345");
    EXPECT_EQ(conta.DigitoAgencia, "6");
    EXPECT_EQ(conta.NumeroConta, "123456789012");
    EXPECT_EQ(conta.DigitoConta, "3");
    EXPECT_EQ(t.Cedente.Nome, kCedenteCheio);
    EXPECT_EQ(conta.Banco.Codigo(), "104");
    // Segment T.
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, "9876543210");
    EXPECT_EQ(t.SeuNumero, "PEDIDO-1234");
    EXPECT_EQ(t.DataVencimento, Dia(2024, 3, 10));
    EXPECT_EQ(t.ValorDocumento, Moeda::DeCentavos(123456789012345));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "123456789012345");
    EXPECT_EQ(t.Sacado.Nome, "CARLOS ALBERTO DE SOUZA LIMA E OLIVEIRAS");
    EXPECT_EQ(t.ValorDespesaCobranca, Moeda::DeCentavos(234567890123456));
    EXPECT_EQ(t.MotivoRejeicaoComando, "A1B2C3D4E5");
    // Segment U.
    EXPECT_EQ(t.ValorMoraJuros, Moeda::DeCentavos(345678901234567));
    EXPECT_EQ(t.ValorDesconto, Moeda::DeCentavos(456789012345678));
    EXPECT_EQ(t.ValorAbatimento, Moeda::DeCentavos(567890123456789));
    EXPECT_EQ(t.ValorIOF, Moeda::DeCentavos(678901234567890));
    EXPECT_EQ(t.ValorOutrasDespesas, Moeda::DeCentavos(789012345678901));
    EXPECT_EQ(t.ValorOutrosCreditos, Moeda::DeCentavos(890123456789012));
    EXPECT_EQ(t.DataCredito, Dia(2024, 3, 14));
}

// A segment T without its U, and a line of no known segment, between titles.
TEST_F(Retornos, Caixa240SemSegmentoU)
{
    std::vector<std::string> linhas = Retorno("caixa240.ret");
    linhas.erase(linhas.begin() + 3);
    linhas.insert(linhas.begin() + 3, std::string(13, '0') + "Y" + std::string(226, ' '));
    const TgbCobranca c = Ler("104", linhas);
    ASSERT_EQ(c.Titulos.Count(), 2);
    EXPECT_EQ(c.Titulos[0].ValorMoraJuros, Moeda());
    EXPECT_TRUE(c.Titulos[0].DataCredito.Vazia());
}

struct Defeito {
    const char *descricao;
    const char *banco;
    const char *arquivo;
    std::function<void(std::vector<std::string> &)> estragar;
    const char *mensagem;
};

void PrintTo(const Defeito &d, std::ostream *os)
{
    *os << d.descricao;
}

void Cortar(std::vector<std::string> &l, std::size_t linha, std::size_t tamanho)
{
    l[linha - 1].resize(tamanho);
}
void Trocar(std::vector<std::string> &l, std::size_t linha, std::size_t posicao, const char *texto)
{
    l[linha - 1].replace(posicao - 1, std::string_view(texto).size(), texto);
}

const Defeito kDefeitos[] = {
    {"linha curta no Itaú", "341", "itau400.ret", [](auto &l) { Cortar(l, 3, 120); }, "Linha 3 do arquivo retorno"},
    {"cabeçalho errado no Itaú", "341", "itau400.ret", [](auto &l) { Trocar(l, 1, 1, "01REMESSA"); },
     "retorno.ret não é um arquivo de retorno de cobrança"},
    {"retorno do Itaú lido pelo 653", "653", "itau400.ret", [](auto &) {},
     "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"},
    {"valor com letra", "341", "itau400.ret", [](auto &l) { Trocar(l, 2, 160, "X"); },
     "Linha 2 do arquivo retorno: o campo ValorDocumento (posições 153 a 165)"},
    {"data impossível", "341", "itau400.ret", [](auto &l) { Trocar(l, 2, 296, "310224"); }, "DataCredito"},
    {"ocorrência em branco", "104", "caixa400.ret", [](auto &l) { Trocar(l, 3, 80, "   "); },
     "Linha 3 do arquivo retorno: o campo TipoOcorrencia"},
    {"linha curta na Caixa 400", "104", "caixa400.ret", [](auto &l) { Cortar(l, 2, 399); }, "Linha 2"},
    {"cabeçalho de outro banco na Caixa 400", "104", "caixa400.ret", [](auto &l) { Trocar(l, 1, 77, "341"); },
     "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
    {"segmento curto na Caixa 240", "104", "caixa240.ret", [](auto &l) { Cortar(l, 4, 150); }, "Linha 4"},
    {"lote que não é de cobrança", "104", "caixa240.ret", [](auto &l) { Trocar(l, 2, 9, "R01"); },
     "Este não é um lote de retorno de cobrança"},
    {"cabeçalho de remessa na Caixa 240", "104", "caixa240.ret", [](auto &l) { Trocar(l, 1, 143, "1"); },
     "não é um arquivo de retorno de cobrança com layout CNAB240"},
    {"registro que não é cabeçalho", "104", "caixa240.ret", [](auto &l) { Trocar(l, 1, 8, "1"); },
     "Este não é um registro HEADER válido"},
    {"só o cabeçalho na Caixa 240", "104", "caixa240.ret", [](auto &l) { l.resize(1); }, "Linha 1"},
    {"tamanho estranho", "104", "caixa400.ret", [](auto &l) { Cortar(l, 1, 399); },
     "Tamanho de registro inválido: 399"},
    {"retorno vazio", "341", "itau400.ret", [](auto &l) { l.clear(); },
     "O retorno está vazio. Não há dados para processar"},
};

class Defeitos : public ::testing::TestWithParam<Defeito> {
protected:
    static void SetUpTestSuite() { RegistraBancos(); }
};

TEST_P(Defeitos, RecusadosComALinha)
{
    const Defeito &d = GetParam();
    std::vector<std::string> linhas = Retorno(d.arquivo);
    d.estragar(linhas);
    TgbCobranca c;
    c.NomeArquivo = "retorno.ret";
    EXPECT_THAT(MensagemDeErro([&] { ProcurarClasseBanco(std::string("TgbBanco") + d.banco)->LerRetorno(c, linhas); }),
                ::testing::HasSubstr(d.mensagem));
}

INSTANTIATE_TEST_SUITE_P(Tabela, Defeitos, ::testing::ValuesIn(kDefeitos));

std::string Arquivo(std::initializer_list<std::string> linhas, const char *fim = "\r\n")
{
    std::string bytes;
    for (const std::string &l : linhas)
        bytes += l + fim;
    return bytes;
}

// A collection read again holds only what the new file says: nothing of a
// title of the previous read stays in the titles of the next one.
TEST_F(Retornos, ReleituraNaMesmaCobranca)
{
    const TgbCobranca nova = Ler("341", Retorno("itau400.ret"));
    TgbCobranca c;
    for (const auto &[banco, arquivo] : {std::pair{"104", "caixa240_campos.ret"}, {"104", "caixa400_campos.ret"}}) {
        SCOPED_TRACE(arquivo);
        c.NomeArquivo = "retorno.ret";
        ASSERT_TRUE(ProcurarClasseBanco(std::string("TgbBanco") + banco)->LerRetorno(c, Retorno(arquivo)));
        // The bank 341 reader leaves the collection's layout as it found it.
        c.LayoutArquivo = nova.LayoutArquivo;
        ASSERT_TRUE(ProcurarClasseBanco("TgbBanco341")->LerRetorno(c, Retorno("itau400.ret")));
        ASSERT_EQ(c.Titulos.Count(), 3);
        EXPECT_EQ(c.GerarRelatorio(), nova.GerarRelatorio());
        for (int i = 0; i < 3; ++i) {
            const TgbTitulo &t = c.Titulos[i];
            EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
            EXPECT_EQ(t.NossoNumero, nova.Titulos[i].NossoNumero);
            EXPECT_EQ(t.MotivoRejeicaoComando, nova.Titulos[i].MotivoRejeicaoComando);
            EXPECT_EQ(t.ValorIOF, nova.Titulos[i].ValorIOF);
            EXPECT_EQ(t.ValorOutrosCreditos, nova.Titulos[i].ValorOutrosCreditos);
            EXPECT_EQ(t.DataOcorrencia, nova.Titulos[i].DataOcorrencia);
            EXPECT_EQ(t.Sacado.Nome, nova.Titulos[i].Sacado.Nome);
            EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, nova.Titulos[i].Cedente.ContaBancaria.CodigoAgencia);
            EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
        }
    }
    // A read that fails keeps the titles read before the failing record,
    // and none of the previous file's.
    std::vector<std::string> defeituoso = Retorno("itau400.ret");
    defeituoso[2].replace(62, 10, "ABCDEFGHIJ");
    EXPECT_THROW(ProcurarClasseBanco("TgbBanco341")->LerRetorno(c, defeituoso), EgbCobranca);
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0].NossoNumero, nova.Titulos[0].NossoNumero);
}

TEST_F(Retornos, DriverDoRetorno)
{
    const ArquivoTemporario arquivo("retorno");
    TgbCobranca c;
    c.NomeArquivo = arquivo.Nome();
    EXPECT_EQ(MensagemDeErro([&] { c.LerRetorno(); }), "O arquivo " + arquivo.Nome() + " não foi localizado");
    // A folder chosen in place of the file is no file either.
    c.NomeArquivo = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(MensagemDeErro([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado");
    c.NomeArquivo = arquivo.Nome();

    const std::string itau = LerBytes(std::filesystem::path(TAVOLIN_RETORNOS_DIR) / "itau400.ret");
    const std::vector<std::string> linhas = Registros(itau);
    arquivo.Gravar(Arquivo({linhas[0], linhas[4]}));
    c.LayoutArquivo = laCNAB240;
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);

    // LF line ends and a UTF-8 mark read as well as CR LF.
    arquivo.Gravar("\xEF\xBB\xBF" + Arquivo({linhas[0], linhas[1], linhas[4]}, "\n"));
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);

    arquivo.Gravar(Arquivo({linhas[0].substr(1), linhas[1], linhas[4]}));
    EXPECT_THAT(MensagemDeErro([&] { c.LerRetorno(); }),
                ::testing::HasSubstr("não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    EXPECT_EQ(c.LayoutArquivo, laOutro);

    // UTF-16 with its mark, and a Latin-1 name as the banks write it.
    std::string latin1 = linhas[1];
    latin1.replace(324, 14, "JOS\xC9 CONCEI\xC7\xC3O");
    std::string utf16 = "\xFF\xFE";
    for (const char byte : Arquivo({linhas[0], latin1, linhas[4]}))
        utf16 += std::string{byte, '\0'};
    arquivo.Gravar(utf16);
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos[0].Sacado.Nome, "JOSÉ CONCEIÇÃO");

    std::string desconhecido = linhas[0];
    desconhecido.replace(76, 3, "999");
    arquivo.Gravar(Arquivo({desconhecido, linhas[1], linhas[4]}));
    EXPECT_EQ(MensagemDeErro([&] { c.LerRetorno(); }),
              "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");

    // A bank that declines return files: the collection says so.
    std::string bradesco = linhas[0];
    bradesco.replace(76, 3, "237");
    arquivo.Gravar(Arquivo({bradesco, linhas[1], linhas[4]}));
    EXPECT_FALSE(c.LerRetorno());
}

TEST_F(Retornos, Relatorio)
{
    TgbCobranca c;
    EXPECT_EQ(c.GerarRelatorio().size(), 9u);
    TgbTitulo t = TituloCompleto("341", 0);
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.ValorDocumento = Moeda::DeCentavos(123456789);
    t.DataCredito = Dia(2025, 4, 2);
    c.Titulos.Add(t);
    c.DataArquivo = {Dia(2025, 3, 15), std::chrono::hours(10)};
    const std::vector<std::string> linhas = c.GerarRelatorio();
    using ::testing::Contains;
    EXPECT_THAT(linhas, Contains("Data do arquivo  : 15/03/2025 10:00:00"));
    EXPECT_THAT(linhas, Contains("Nosso número     : 1000-" + t.DigitoNossoNumero()));
    EXPECT_THAT(linhas, Contains("Valor documento  : 1.234.567,89"));
    EXPECT_THAT(linhas, Contains("Valor do crédito : 1.234.567,89"));
    EXPECT_THAT(linhas, Contains(" Nome / CNPJ     : Empresa Exemplo Ltda / 12.345.678/0001-90"));
    EXPECT_THAT(linhas, Contains(" Nome / CPF      : Sacado Número 0 / 123.456.789-09"));
    EXPECT_THAT(linhas, Contains(" Endereço        : Rua das Flores 10  - Centro - São Paulo - SP - 01001-000"));
    EXPECT_THAT(linhas, Contains(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 12345-6"));
    EXPECT_EQ(c.Relatorio(), linhas);

    // The instructions are one entry, however many lines they hold.
    c.Titulos[0].Instrucoes = {"Não receber após o vencimento", "", "Multa de 2%"};
    const std::vector<std::string> comInstrucoes = c.Relatorio();
    const auto rotulo = std::find(comInstrucoes.begin(), comInstrucoes.end(), "<INSTRUÇÕES>     :");
    ASSERT_NE(rotulo, comInstrucoes.end());
    EXPECT_EQ(*(rotulo + 1), "Não receber após o vencimento\n\nMulta de 2%");
    EXPECT_EQ(*(rotulo + 2), "");
    EXPECT_EQ(comInstrucoes.size(), linhas.size());
    c.Titulos[0].Instrucoes = {" ", ""};
    EXPECT_THAT(c.Relatorio(), ::testing::Not(Contains("<INSTRUÇÕES>     :")));
}

} // namespace
} // namespace dedadide::teste
