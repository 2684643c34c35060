/*
 * Makes the plugin for bank 329 from TgbBancoFamiliaB, overriding nothing but the texts printed on
 * the slip.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco329 final : public TgbBancoFamiliaB {
public:
    TgbBanco329() : TgbBancoFamiliaB("329", "QI SCD") {}

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), LarguraCedente(t)), "-", DCED(t).valor});
        // Prints at most the first 11 characters of the nosso número, while the digit is computed
        // from the title itself, not from this cut text.
        textos.NossoNumero = Juntar({Fmt(Trecho(NN(t).valor, 0, 11), 11), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 3);
        textos.EspecieDocumento = "DM";
        UsoBancoSePreenchido(t, textos, 7);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco329()
{
    return std::make_unique<TgbBanco329>();
}

} // namespace dedadide::bancos
