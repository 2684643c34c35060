#include <chrono>

#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

std::string Correspondente(const TgbTitulo &t)
{
    return Trim(t.Cedente.ContaBancaria.BancoCorrespondente);
}

// Titles placed through Safra (422) carry the year of issue in the nosso
// número. The issue date fixes it, so that a slip printed again in another
// year keeps its barcode; only a title without one takes the clock's year.
std::string AnoEmissao(const TgbTitulo &t)
{
    using namespace std::chrono;
    const year ano = t.DataDocumento.Vazia() ? year_month_day(floor<days>(system_clock::now())).year()
                                             : t.DataDocumento.Ymd().year();
    const int aa = static_cast<int>(ano) % 100;
    return {static_cast<char>('0' + aa / 10), static_cast<char>('0' + aa % 10)};
}

std::string DigitoSafra(const TgbTitulo &t)
{
    return Digito(Modulo11Alternativo(Num(NN(t), 8), 9));
}

// Year, nosso número and Safra's digit: the 11 digits that stand for the
// nosso número of a title placed through bank 422.
std::string NossoNumeroSafra(const TgbTitulo &t)
{
    return Juntar({AnoEmissao(t), Num(NN(t), 8), DigitoSafra(t)});
}

class TgbBanco237 final : public TgbPluginBanco {
public:
    TgbBanco237() : TgbPluginBanco("237", "BRADESCO S.A.", TSemArquivos::Recusa) {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        const std::string bc = Correspondente(t);
        if (bc == "320")
            return DigitoBradesco(Juntos({Num(CART(t), 2), Num(CAG(t), 2), Num(NN(t), 9)}));
        if (bc == "422")
            return DigitoBradesco(Juntos({Num(CART(t), 2), NossoNumeroSafra(t)}));
        return DigitoBradesco(Juntos({Num(CART(t), 2), Num(NN(t), 11)}));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        const std::string bc = Correspondente(t);
        const std::string nossoNumero = bc == "422" ? NossoNumeroSafra(t) : std::string(Num(NN(t), 11));
        const Digitos conta = bc == "229" || bc == "707" ? Num(CED(t), 7) : Num(CC(t), 7);
        return Juntos({Num(AG(t), 4), Num(CART(t), 2), nossoNumero, conta, "0"});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        const std::string bc = Correspondente(t);
        const std::string &ub = t.Cedente.ContaBancaria.UsoBanco;
        textos.AgenciaCodigoCedente =
            Juntar({Fmt(AG(t), 4), "-", DAG(t).valor, "/", Fmt(CED(t), LarguraCedente(t)), "-", DCED(t).valor});
        textos.EspecieDocumento = "DM";
        const std::string dv = CalcularDigitoNossoNumero(t);
        if (bc.empty() && t.Cedente.ContaBancaria.NossoNumeroRegraPadrao == 1) {
            textos.NossoNumero =
                Juntar({Fmt(CART(t), 3), "/", Fmt(Trecho(NN(t).valor, 0, 4), 4), "/", Fmt(NN(t), 7), "-", dv});
            textos.Carteira = Fmt(CART(t), 3);
            UsoBancoSePreenchido(t, textos, 7);
            return;
        }
        textos.Carteira = Fmt(CART(t), 2);
        if (bc == "422") {
            textos.NossoNumero = Juntar({textos.Carteira, "/", NossoNumeroSafra(t), "-", dv});
            textos.UsoBanco = Trim(ub).empty() ? "CIP130" : Trim(ub);
        } else {
            textos.NossoNumero = Juntar({textos.Carteira, "/", Fmt(NN(t), 11), "-", dv});
            textos.UsoBanco = ub;
        }
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco237()
{
    return std::make_unique<TgbBanco237>();
}

} // namespace dedadide::bancos
