/*
 * Makes the plugin for bank 457 from TgbBancoFamiliaB, overriding nothing but the texts printed on
 * the slip.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco457 final : public TgbBancoFamiliaB {
public:
    TgbBanco457() : TgbBancoFamiliaB("457", "UY3") {}

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        // The beneficiary code has no fixed width here: LarguraCedente gives it for each title.
        textos.AgenciaCodigoCedente =
            Juntar({Fmt(AG(t), 4), "-", DAG(t).valor, "/", Fmt(CED(t), LarguraCedente(t)), "-", DCED(t).valor});
        // The digit comes from the inherited calculation, so a change in the base shows on this
        // slip.
        textos.NossoNumero = Juntar({Fmt(CART(t), 2), "/", Fmt(NN(t), 11), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 2);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = t.Cedente.ContaBancaria.UsoBanco;
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco457()
{
    return std::make_unique<TgbBanco457>();
}

} // namespace dedadide::bancos
