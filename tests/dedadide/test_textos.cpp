// What the slip prints in the boxes each bank formats its own way.
#include <functional>

#include "boleto_teste.h"
#include "gbCobBanco.h"

namespace dedadide::teste {
namespace {

struct Caso {
    const char *descricao;
    std::function<void(TgbTitulo &)> preparar;
    TgbTextosBoleto esperado;
};

TgbContaBancaria &Conta(TgbTitulo &t)
{
    return t.Cedente.ContaBancaria;
}

const Caso kCasos[] = {
    {"Itaú",
     [](TgbTitulo &t) {
         t.Cedente.CodigoCedente = "1234";
         t.Cedente.DigitoCodigoCedente = "5";
         Conta(t).UsoBanco = " X ";
     },
     {"0057/01234-5", "109/12345678-0", "109", "DM", "X"}},
    {"Bradesco pela regra padrão",
     [](TgbTitulo &t) {
         Conta(t).Banco.SetCodigo("237");
         Conta(t).CodigoAgencia = "1234";
         Conta(t).DigitoAgencia = "5";
         Conta(t).NossoNumeroRegraPadrao = 1;
         Conta(t).UsoBanco = "7";
         t.Cedente.CodigoCedente = "1111";
         t.Cedente.DigitoCodigoCedente = "2";
         t.Carteira = "09";
         t.NossoNumero = "1";
     },
     {"1234-5/0001111-2", "009/0001/0000001-1", "009", "DM", "0000007"}},
    {"HSBC sem registro muda só a espécie",
     [](TgbTitulo &t) {
         Conta(t).Banco.SetCodigo("399");
         t.CobrancaRegistrada = 0;
     },
     {"ag", "nn", "cart", "", "ub"}},
    {"Citibank mantém espécie e carteira",
     [](TgbTitulo &t) {
         Conta(t).Banco.SetCodigo("745");
         t.Cedente.CodigoConvenio = " 42 ";
         t.EspecieDocumento = edNotaPromissoria;
         t.NossoNumero = "1";
     },
     {"0057/000000042", "0000000001-9", "cart", "esp", ""}},
    {"Caixa com espécie fatura",
     [](TgbTitulo &t) {
         Conta(t).Banco.SetCodigo("104");
         Conta(t).CodigoAgencia = "1234";
         t.Cedente.CodigoCedente = "123456";
         t.Cedente.DigitoCodigoCedente = "7";
         t.Carteira = "1";
         t.NossoNumero = "14000000000012345";
         t.EspecieDocumento = edFatura;
     },
     {"1234/123456-7", "14000000000012345-0", "1 ", "FAT", ""}},
    {"Rural com tipo de conta",
     [](TgbTitulo &t) {
         Conta(t).Banco.SetCodigo("453");
         Conta(t).CodigoAgencia = "123";
         Conta(t).TipoConta = "3";
         Conta(t).DigitoConta = "9";
         Conta(t).TipoContrato = "12";
         Conta(t).NumeroContrato = "1234567";
         Conta(t).DigitoContrato = "8";
         Conta(t).UsoBanco = "ab";
         t.NossoNumero = "1234567";
     },
     {"0123 03.0012345-9", "1234567-9", "CV", "DM", "00000000AB"}},
    {"Unibanco",
     [](TgbTitulo &t) {
         Conta(t).Banco.SetCodigo("409");
         Conta(t).CodigoAgencia = "22";
         Conta(t).DigitoAgencia = "0";
         t.Cedente.CodigoCedente = "77";
         t.NossoNumero = "7";
     },
     {"  22-0/000077-0", "1/00000000078/2", "109", "DM", ""}},
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.descricao;
}

class Textos : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite() { RegistraBancos(); }
};

TEST_P(Textos, DoBanco)
{
    TgbTitulo titulo = TituloItau();
    GetParam().preparar(titulo);
    TgbTextosBoleto textos{"ag", "nn", "cart", "esp", "ub"};
    ProcurarClasseBanco("TgbBanco" + titulo.CodigoBanco())->FormatarBoleto(titulo, textos);
    const TgbTextosBoleto &e = GetParam().esperado;
    EXPECT_EQ(textos.AgenciaCodigoCedente, e.AgenciaCodigoCedente);
    EXPECT_EQ(textos.NossoNumero, e.NossoNumero);
    EXPECT_EQ(textos.Carteira, e.Carteira);
    EXPECT_EQ(textos.EspecieDocumento, e.EspecieDocumento);
    EXPECT_EQ(textos.UsoBanco, e.UsoBanco);
}

INSTANTIATE_TEST_SUITE_P(Tabela, Textos, ::testing::ValuesIn(kCasos));

} // namespace
} // namespace dedadide::teste
