/*
 * Builds the check digits, barcode free field and slip texts for bank 409. The nosso número gets
 * two digits, the second depending on the first; NossoNumeroComDigitos joins them, and free field
 * and slip both take its result, so they agree. The free field also carries the due date.
 */
#include <cstdio>

#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// yymmdd; a title without due date writes zeros, not the date of day 0.
std::string VencimentoAAMMDD(const TgbTitulo &t)
{
    if (t.DataVencimento.Vazia())
        return "000000";
    const auto d = t.DataVencimento.Ymd();
    char texto[16];
    // The year is cut to two digits and each part is filled with zeros, so 05/03/2024 gives
    // 240305.
    std::snprintf(texto, sizeof texto, "%02d%02u%02u", static_cast<int>(d.year()) % 100,
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return texto;
}

class TgbBanco409 final : public TgbPluginBanco {
public:
    TgbBanco409() : TgbPluginBanco("409", "UNIBANCO") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Num(NN(t), 10), 9));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // 2 + 6 + 4 + 1 + 12 = 25 digits.
        return Juntos({"04", VencimentoAAMMDD(t), Num(AG(t), 4), Num(DAG(t), 1), NossoNumeroComDigitos(t)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente =
            Juntar({Branco(AG(t).valor, 4), "-", Fmt(DAG(t), 1), "/", Fmt(CED(t), 6), "-", Fmt(DCED(t), 1)});
        const std::string nn = NossoNumeroComDigitos(t);
        // Splits the 12 digits after the eleventh, setting the second check digit apart. The
        // printed 1 is the same one that enters that digit's calculation.
        textos.NossoNumero = Juntar({"1/", std::string_view(nn).substr(0, 11), "/", std::string_view(nn).substr(11)});
        textos.Carteira = Esq(CART(t), 3);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }

private:
    // NN(10), its digit, and the digit of "1" + both.
    std::string NossoNumeroComDigitos(const TgbTitulo &t) const
    {
        // The first digit must be in place before the second is computed, since the second covers
        // 1 + 10 + 1 = 12 digits. The leading 1 counts in the sum but is not returned.
        const std::string nn = Juntar({Num(NN(t), 10), CalcularDigitoNossoNumero(t)});
        return nn + Digito(Modulo11("1" + nn, 9));
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco409()
{
    return std::make_unique<TgbBanco409>();
}

} // namespace dedadide::bancos
