#include <QImage>

#include <numeric>

#include "boleto_teste.h"
#include "gbCob399.h"

namespace dedadide::teste {
namespace {

using Rotinas = ComBancos;

TEST(FormatarCampo, LimpaCortaEPreenche)
{
    struct {
        const char *texto;
        std::size_t largura;
        bool esquerda;
        char preenchimento;
        const char *esperado;
    } const casos[] = {
        {"São Paulo - Ação", 20, true, ' ', "SAO PAULO - ACAO    "},
        {"abc?", 6, true, '*', "ABC   "},
        {"123456", 4, false, '0', "3456"},
        {"", 5, false, '0', "00000"},
        {"12?", 5, false, '0', "0012 "},
        {" \tçñü\r\n", 4, true, 'x', "CNUX"},
        {"ÅÆ×Ø", 4, false, '0', "    "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.largura, c.esquerda, c.preenchimento), c.esperado) << c.texto;
}

TEST(Modulos, CasosConhecidos)
{
    EXPECT_EQ(Modulo10("123"), 0);
    EXPECT_EQ(Modulo10("0019373700"), 4);
    EXPECT_EQ(Modulo11Resto("5", 9), 10);
    EXPECT_EQ(Modulo11("5", 9), 1);
    EXPECT_EQ(Modulo11Alternativo("5", 9), 1);
}

TEST(FatorVencimento, RegraFebrabanDe2025)
{
    struct {
        Data vencimento;
        const char *fator;
    } const casos[] = {
        {Data(), "0000"},           {Dia(1997, 10, 7), "0000"},  {Dia(2000, 7, 3), "1000"},
        {Dia(2025, 2, 21), "9999"}, {Dia(2025, 2, 22), "1000"},  {Dia(2025, 2, 23), "1001"},
        {Dia(2049, 6, 15), "9879"}, {Dia(2049, 10, 14), "1000"}, {Dia(2049, 12, 1), "1048"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.vencimento), c.fator) << c.fator;
}

TEST_F(Rotinas, ExemploDoItau)
{
    TgbTitulo t = TituloItau();
    const TgbCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo(), "34199959100000123451091234567800057123457000");
    EXPECT_EQ(codigo.LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 9 95910000012345");
}

TEST_F(Rotinas, CodigoEDigitoDoBanco)
{
    struct {
        const char *escrito;
        const char *codigo;
        const char *digito;
    } const casos[] = {{"341", "341", "7"}, {"237", "237", "2"},   {"1", "001", "9"},  {"104", "104", "0"},
                       {"33", "033", "7"},  {"756", "756", "0"},   {"41", "041", "8"}, {"000", "", ""},
                       {"0", "", ""},       {" 0341 ", "341", "7"}};
    for (const auto &c : casos) {
        TgbBanco banco;
        banco.SetCodigo(c.escrito);
        EXPECT_EQ(banco.Codigo(), c.codigo) << c.escrito;
        EXPECT_EQ(banco.Digito(), c.digito) << c.escrito;
    }
}

TEST_F(Rotinas, ClassesDosBancosPorNomeSemCaixa)
{
    ASSERT_NE(ProcurarClasseBanco("tgbbanco341"), nullptr);
    EXPECT_EQ(ProcurarClasseBanco("TGBBANCO341")->GetNomeBanco(), "Banco Itaú S.A.");
    EXPECT_EQ(ProcurarClasseBanco("TgbBanco212")->GetNomeBanco(), " Banco Original S/A");
    EXPECT_EQ(ProcurarClasseBanco("TgbBanco229"), nullptr);
    TgbBanco banco;
    banco.SetCodigo("104");
    EXPECT_EQ(banco.Nome(), "Caixa Econ. Federal");
}

TEST_F(Rotinas, BancosSemArquivos)
{
    TgbCobranca cobranca;
    std::vector<std::string> linhas;
    EXPECT_FALSE(ProcurarClasseBanco("TgbBanco237")->GerarRemessa(cobranca, linhas));
    EXPECT_FALSE(ProcurarClasseBanco("TgbBanco756")->LerRetorno(cobranca, linhas));
    EXPECT_EQ(MensagemDeErro([&] { ProcurarClasseBanco("TgbBanco275")->GerarRemessa(cobranca, linhas); }),
              "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.");
    EXPECT_EQ(MensagemDeErro([&] { ProcurarClasseBanco("TgbBanco001")->LerRetorno(cobranca, linhas); }),
              "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA");
}

TEST(Barras, IntercaladoDoisDeCinco)
{
    const std::vector<std::uint8_t> umDigito{1, 1, 1, 1, 1, 3, 1, 1, 3, 1, 3, 1, 1, 3, 3, 1, 1};
    EXPECT_EQ(PadraoBarras("1"), umDigito);
    const auto barras = TgbCobCodBar("34199959100000123451091234567800057123457000").Barras();
    EXPECT_EQ(barras.size(), 227u);
    EXPECT_EQ(std::accumulate(barras.begin(), barras.end(), 0), 405);
}

// Every column of the picture is one element's colour: the widths of the
// elements laid side by side, bars black, spaces white, the same on all rows.
TEST(Barras, ImagemDasLarguras)
{
    const TgbCobCodBar codigo("34199959100000123451091234567800057123457000");
    const QImage imagem = codigo.Imagem();
    ASSERT_EQ(imagem.size(), QSize(405, 50));
    EXPECT_EQ(imagem.depth(), 1);
    std::vector<bool> esperado;
    const std::vector<std::uint8_t> barras = codigo.Barras();
    for (std::size_t j = 0; j < barras.size(); ++j)
        esperado.insert(esperado.end(), barras[j], j % 2 == 0);
    for (int y : {0, 25, 49})
        for (int x = 0; x < imagem.width(); ++x)
            ASSERT_EQ(imagem.pixel(x, y) == qRgb(0, 0, 0), esperado[static_cast<std::size_t>(x)]) << x << "," << y;
}

TEST(FormatarMascara, LiteraisInseridos)
{
    struct {
        const char *mascara;
        const char *texto;
        const char *esperado;
    } const casos[] = {
        {"99999-999", "01001000", "01001-000"},
        {"999.999.999-99", "12345678909", "123.456.789-09"},
        {"99.999.999/9999-99", "12345678000190", "12.345.678/0001-90"},
        {"!000\\.000\\.000\\-00;0; ", "12345678909", "123.456.789-09"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000190", "12.345.678/0001-90"},
        {"00000-000;0; ", "01001000", "01001-000"},
        {"\\9-99", "12", "9-12"},
        {"LL-LL", "ÁbCd", "Áb-Cd"},
        // Any other length is shown as it stands: nothing dropped or misplaced.
        {"999.999.999-99", "1234567890", "1234567890"},
        {"999.999.999-99", "123.456.789-09", "123.456.789-09"},
        {"99999-999", "", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarMascara(c.mascara, c.texto), c.esperado) << c.mascara << " " << c.texto;
}

TEST_F(Rotinas, DataJulianoDoHsbc)
{
    // The registered class of bank 399 is the one that offers it.
    EXPECT_NE(dynamic_cast<const bancos::TgbBanco399 *>(ProcurarClasseBanco("TgbBanco399")), nullptr);
    struct {
        Data dia;
        int juliano;
    } const casos[] = {
        {Dia(2024, 1, 10), 104}, {Dia(2024, 12, 31), 3664}, {Dia(2025, 12, 31), 3655},
        {Dia(2030, 1, 1), 10},   {Dia(2025, 3, 1), 605},    {Data(), 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(bancos::TgbBanco399::DataJuliano(c.dia), c.juliano) << c.juliano;
}

TEST(ListaDeTitulos, CopiasEOsProprios)
{
    TgbTituloList lista;
    TgbTitulo meu;
    meu.NossoNumero = "1";
    EXPECT_EQ(lista.Add(meu), 0);
    meu.NossoNumero = "2";
    EXPECT_EQ(lista.Add(meu), 1);
    meu.NossoNumero = "3";
    EXPECT_EQ(lista[0].NossoNumero, "1");
    EXPECT_EQ(lista[1].NossoNumero, "2");
    // A copy is not the caller's title, even with equal fields.
    EXPECT_EQ(lista.IndexOf(&meu), -1);
    EXPECT_EQ(lista.Remove(&meu), -1);

    // Inserted and written titles are stored themselves; the titles already
    // in the list keep their identity when others come before them.
    const TgbTitulo &primeiro = lista[0];
    auto inserido = std::make_unique<TgbTitulo>();
    const TgbTitulo *proprio = inserido.get();
    lista.Insert(0, std::move(inserido));
    EXPECT_EQ(&lista[0], proprio);
    EXPECT_EQ(lista.IndexOf(proprio), 0);
    EXPECT_EQ(lista.IndexOf(&primeiro), 1);
    auto escrito = std::make_unique<TgbTitulo>();
    escrito->NossoNumero = "9";
    const TgbTitulo *substituto = escrito.get();
    lista.SetItems(2, std::move(escrito));
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.IndexOf(substituto), 2);
    EXPECT_EQ(lista[2].NossoNumero, "9");
    lista.Insert(3, std::make_unique<TgbTitulo>());
    EXPECT_EQ(lista.Count(), 4);

    EXPECT_EQ(lista.Remove(&primeiro), 1);
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.IndexOf(substituto), 1);

    EXPECT_EQ(MensagemDeErro([&] { lista.Insert(5, std::make_unique<TgbTitulo>()); }),
              "Índice de título fora da lista: 5");
    EXPECT_EQ(MensagemDeErro([&] { lista.SetItems(3, std::make_unique<TgbTitulo>()); }),
              "Índice de título fora da lista: 3");
    EXPECT_EQ(MensagemDeErro([&] { (void)lista[-1]; }), "Índice de título fora da lista: -1");
    EXPECT_EQ(MensagemDeErro([&] { lista.Insert(0, nullptr); }), "A lista de títulos não guarda um título vazio");
    EXPECT_EQ(lista.Count(), 3);
}

TEST(TextosCurtos, CortadosAoGuardar)
{
    TgbEndereco endereco;
    endereco.Estado = "SPX";
    endereco.CEP = "012345678";
    EXPECT_EQ(endereco.Estado.str(), "SP");
    EXPECT_EQ(endereco.CEP.str(), "01234567");
    endereco.Estado = "ÉÉÉ";
    EXPECT_EQ(endereco.Estado.str(), "ÉÉ");
}

} // namespace
} // namespace dedadide::teste
