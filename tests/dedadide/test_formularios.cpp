// The four slip forms as designed: which form a title takes, the parts'
// places on the page, and the names the fills rely on.
#include "titulos_boleto.h"

#include <QSet>

#include <cmath>
#include <optional>

#include "deDadideDesenho.h"
#include "deDadideImpressao.h"

namespace dedadide::teste {
namespace {

class Formularios : public ComBancos {};

TEST_F(Formularios, EscolhaDoFormularioPeloBancoEPelaCobranca)
{
    struct Caso {
        const char *banco;
        int registrada;
        TModeloBoleto modelo;
    };
    const Caso casos[] = {
        {"399", 0, TModeloBoleto::BoletoSemRegistro},
        {"399", 1, TModeloBoleto::Boleto},
        {"399", 2, TModeloBoleto::Boleto},
        {"104", 0, TModeloBoleto::Boleto104},
        {"104", 1, TModeloBoleto::Boleto104},
        {"021", 1, TModeloBoleto::Boleto021},
        // The code is stored with three digits, so "21" is bank 021.
        {"21", 1, TModeloBoleto::Boleto021},
        {"341", 0, TModeloBoleto::Boleto},
        {"237", 1, TModeloBoleto::Boleto},
        {"", 1, TModeloBoleto::Boleto},
    };
    for (const Caso &c : casos) {
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.SetCodigo(c.banco);
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(ModeloBoleto(t), c.modelo) << c.banco << " " << c.registrada;
    }
}

// The fills address elements by name: a name given twice in one form would
// fill one box and leave the other with its design text.
TEST_F(Formularios, NomesUnicosEmCadaFormulario)
{
    for (const auto modelo : {TModeloBoleto::Boleto, TModeloBoleto::Boleto104, TModeloBoleto::Boleto021,
                              TModeloBoleto::BoletoSemRegistro}) {
        const TFormBoleto form(modelo);
        QSet<QString> nomes;
        for (const TBandaBoleto &banda : form.Bandas)
            for (const TElementoBoleto &e : banda.Elementos) {
                if (e.Nome.isEmpty())
                    continue;
                EXPECT_FALSE(nomes.contains(e.Nome)) << form.Classe().toStdString() << ": " << e.Nome.toStdString();
                nomes.insert(e.Nome);
            }
    }
}

TEST_F(Formularios, BandasNasPosicoesDoDesenho)
{
    struct Caso {
        TModeloBoleto modelo;
        std::array<QRect, kPartesBoleto> bandas;
    };
    const Caso casos[] = {
        {TModeloBoleto::Boleto,
         {QRect(38, 19, 718, 187), QRect(38, 206, 718, 367), QRect(38, 573, 718, 339), QRect(38, 912, 718, 378)}},
        {TModeloBoleto::Boleto021,
         {QRect(38, 19, 718, 187), QRect(38, 206, 718, 367), QRect(38, 573, 718, 339), QRect(38, 912, 718, 378)}},
        {TModeloBoleto::Boleto104,
         {QRect(38, 19, 718, 187), QRect(38, 206, 718, 390), QRect(38, 596, 718, 339), QRect(38, 935, 718, 380)}},
        {TModeloBoleto::BoletoSemRegistro,
         {QRect(38, 19, 718, 187), QRect(38, 206, 718, 388), QRect(38, 594, 718, 339), QRect(38, 933, 718, 378)}},
    };
    for (const Caso &c : casos) {
        const TFormBoleto form(c.modelo);
        for (int parte = 0; parte < kPartesBoleto; ++parte)
            EXPECT_EQ(form.Bandas[parte].Retangulo, c.bandas[parte]) << form.Classe().toStdString() << " " << parte;
        EXPECT_EQ(form.Bandas[pbEntrega].Nome, "QRBandComprovanteEntrega");
        EXPECT_EQ(form.Bandas[pbCompensacao].Nome, "bandDetalhe");
    }
}

// Every logo the fills put back stands in the general form's part.
TEST_F(Formularios, LogosDeCadaBancoNasPartesDoBoletoGeral)
{
    const TFormBoleto form(TModeloBoleto::Boleto);
    for (const desenho::LogoBanco &logo : desenho::kLogos)
        for (int parte = 0; parte < kPartesBoleto; ++parte) {
            if (!logo.elementos[parte])
                continue;
            const auto &elementos = form.Bandas[parte].Elementos;
            EXPECT_TRUE(std::any_of(elementos.begin(), elementos.end(), [&](const TElementoBoleto &e) {
                return e.Nome == QLatin1String(logo.elementos[parte]) && e.Tipo == TTipoElemento::Logo;
            })) << logo.elementos[parte];
        }
}

// Parts printed one under the other from 5 mm below the top of the page
// (19 units), each skipped part moving the rest up; a part that does not fit
// the 1104 units of the page begins the next one.
TEST_F(Formularios, PaginacaoDasPartes)
{
    using Topo = std::optional<std::pair<int, int>>; // page, top
    using Topos = std::array<Topo, kPartesBoleto>;
    struct Caso {
        TModeloBoleto modelo;
        bool entrega, ficha;
        Topos topos;
        int paginas;
    };
    const Caso casos[] = {
        {TModeloBoleto::Boleto, false, false, Topos{Topo(), Topo({1, 19}), Topo(), Topo({1, 386})}, 1},
        {TModeloBoleto::Boleto, true, false, Topos{Topo({1, 19}), Topo({1, 206}), Topo(), Topo({1, 573})}, 1},
        {TModeloBoleto::Boleto, false, true, Topos{Topo(), Topo({1, 19}), Topo({1, 386}), Topo({1, 725})}, 1},
        {TModeloBoleto::Boleto, true, true, Topos{Topo({1, 19}), Topo({1, 206}), Topo({1, 573}), Topo({2, 19})}, 2},
        // 390 + 339 + 380 and 388 + 339 + 378 units pass the page by a little.
        {TModeloBoleto::Boleto104, false, true, Topos{Topo(), Topo({1, 19}), Topo({1, 409}), Topo({2, 19})}, 2},
        {TModeloBoleto::BoletoSemRegistro, false, true, Topos{Topo(), Topo({1, 19}), Topo({1, 407}), Topo({2, 19})}, 2},
        {TModeloBoleto::Boleto104, true, false, Topos{Topo({1, 19}), Topo({1, 206}), Topo(), Topo({1, 596})}, 1},
    };
    for (const Caso &c : casos) {
        TFormBoleto form(c.modelo);
        form.Bandas[pbEntrega].Imprimir = c.entrega;
        form.Bandas[pbFichaRegistro].Imprimir = c.ficha;
        TRelatorioBoleto relatorio(std::move(form));
        const auto paginas = relatorio.Paginas();
        const std::string caso =
            relatorio.Form().Classe().toStdString() + (c.entrega ? " entrega" : "") + (c.ficha ? " ficha" : "");
        EXPECT_EQ(int(paginas.size()), c.paginas) << caso;
        for (int parte = 0; parte < kPartesBoleto; ++parte) {
            const TPosicaoParte p = relatorio.Posicao(TParteBoleto(parte));
            const Topo obtido = p.pagina ? Topo({p.pagina, int(std::lround(p.canto.y()))}) : Topo();
            EXPECT_EQ(obtido, c.topos[parte]) << caso << ", parte " << parte;
            if (p.pagina) {
                EXPECT_EQ(std::lround(p.canto.x()), 38) << caso;
            }
        }
    }
}

} // namespace
} // namespace dedadide::teste
