/*
 * Builds the check digit, barcode free field and slip texts of bank 275 from a title. The nosso
 * número's digit is printed beside the number but has no place in the free field, which carries
 * the account's digit instead.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco275 final : public TgbPluginBanco {
public:
    TgbBanco275() : TgbPluginBanco("275", "Banco Real S.A.") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return DigitoBancoReal(t); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // The widths must add up to 25: 4 + 7 + 1 + 13.
        return Juntos({Num(AG(t), 4), Num(CC(t), 7), Num(DCC(t), 1), Num(NN(t), 13)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CC(t), 7), "-", DCC(t).valor});
        textos.NossoNumero = Juntar({Fmt(NN(t), 15), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 1);
        // Cleared so that a species already in textos does not reach this bank's slip.
        textos.EspecieDocumento.clear();
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco275()
{
    return std::make_unique<TgbBanco275>();
}

} // namespace dedadide::bancos
