// Bad input never yields a cut or garbled barcode: it is refused with a
// message that names the field.
#include <functional>
#include <limits>

#include <gmock/gmock.h>

#include "boleto_teste.h"

namespace dedadide::teste {
namespace {

void Banco(TgbTitulo &t, const char *codigo)
{
    t.Cedente.ContaBancaria.Banco.SetCodigo(codigo);
}

struct Caso {
    const char *descricao;
    std::function<void(TgbTitulo &)> alterar;
    const char *mensagem;
};

const Caso kCasos[] = {
    {"letra no nosso número", [](TgbTitulo &t) { t.NossoNumero = "1234O678"; }, "NossoNumero"},
    {"nosso número longo", [](TgbTitulo &t) { t.NossoNumero = "123456789"; }, "NossoNumero"},
    {"agência longa", [](TgbTitulo &t) { t.Cedente.ContaBancaria.CodigoAgencia = "12345"; }, "CodigoAgencia"},
    {"conta com letra", [](TgbTitulo &t) { t.Cedente.ContaBancaria.NumeroConta = "12A45"; }, "NumeroConta"},
    {"carteira longa", [](TgbTitulo &t) { t.Carteira = "1090"; }, "Carteira"},
    {"valor acima de 10 dígitos", [](TgbTitulo &t) { t.ValorDocumento = Moeda::DeCentavos(10'000'000'000); },
     "ValorDocumento"},
    {"valor negativo", [](TgbTitulo &t) { t.ValorDocumento = Moeda::DeCentavos(-1); }, "ValorDocumento"},
    {"valor no limite do tipo",
     [](TgbTitulo &t) { t.ValorDocumento = Moeda::DeDezMilesimos(std::numeric_limits<std::int64_t>::max()); },
     "ValorDocumento excede"},
    {"valor negativo no limite do tipo",
     [](TgbTitulo &t) { t.ValorDocumento = Moeda::DeDezMilesimos(std::numeric_limits<std::int64_t>::min()); },
     "ValorDocumento não pode ser negativo"},
    {"vencimento antes da base", [](TgbTitulo &t) { t.DataVencimento = Dia(1997, 10, 6); }, "DataVencimento"},
    {"banco desconhecido", [](TgbTitulo &t) { Banco(t, "999"); }, "Os boletos para o banco 999 não estão disponíveis"},
    {"banco 229, que emite como 237", [](TgbTitulo &t) { Banco(t, "229"); },
     "Os boletos para o banco 237 não estão disponíveis"},
    {"sem banco", [](TgbTitulo &t) { Banco(t, ""); }, "Os boletos para o banco 000 não estão disponíveis"},
    {"código do banco com letra", [](TgbTitulo &t) { Banco(t, "34A"); }, "Codigo do banco"},
    {"código do banco longo", [](TgbTitulo &t) { Banco(t, "1341"); }, "Codigo do banco"},
    {"data juliana longa",
     [](TgbTitulo &t) {
         Banco(t, "399");
         t.CobrancaRegistrada = 0;
         t.DataJuliana = "12345";
     },
     "DataJuliana"},
    {"parcela com letra",
     [](TgbTitulo &t) {
         Banco(t, "756");
         t.Carteira = "1";
         t.NossoNumero = "1";
         t.Parcela = "A1";
     },
     "Parcela"},
    {"convênio longo",
     [](TgbTitulo &t) {
         Banco(t, "212");
         t.Cedente.CodigoConvenio = "12345678";
     },
     "CodigoConvenio"},
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.descricao;
}

class Erros : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite() { RegistraBancos(); }
};

TEST_P(Erros, RecusaNomeandoOCampo)
{
    TgbTitulo titulo = TituloItau();
    const std::string mensagem = MensagemDeErro([&] {
        GetParam().alterar(titulo);
        titulo.CodigoBarra();
    });
    EXPECT_THAT(mensagem, ::testing::HasSubstr(GetParam().mensagem)) << GetParam().descricao;
}

INSTANTIATE_TEST_SUITE_P(Tabela, Erros, ::testing::ValuesIn(kCasos));

TEST(Erros, ValorMaximoAceito)
{
    RegistraBancos();
    TgbTitulo titulo = TituloItau();
    titulo.ValorDocumento = Moeda::DeCentavos(9'999'999'999);
    EXPECT_EQ(titulo.CodigoBarra().Codigo().substr(9, 10), "9999999999");
}

TEST(Erros, DigitoDoBanco229ComoBradesco)
{
    RegistraBancos();
    TgbTitulo titulo = TituloItau();
    Banco(titulo, "229");
    EXPECT_EQ(MensagemDeErro([&] { titulo.DigitoNossoNumero(); }), "Os boletos para o banco 237 não estão disponíveis");
}

TEST(Erros, NomeDeBancoDesconhecido)
{
    TgbBanco banco;
    banco.SetCodigo("999");
    EXPECT_EQ(MensagemDeErro([&] { banco.Nome(); }), "O banco 999 não está disponível");
}

TEST(Erros, CodigoDeBarrasSoCom44Digitos)
{
    EXPECT_THAT(MensagemDeErro([] { TgbCobCodBar("3419995910000012345109123456780005712345700"); }),
                ::testing::HasSubstr("44 dígitos"));
    EXPECT_THAT(MensagemDeErro([] { PadraoBarras("12a"); }), ::testing::HasSubstr("12a"));
}

} // namespace
} // namespace dedadide::teste
