/*
 * Makes the plugin for bank 643 from TgbBancoFamiliaA, overriding nothing but the texts printed on
 * the slip.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco643 final : public TgbBancoFamiliaA {
public:
    TgbBanco643() : TgbBancoFamiliaA("643", "Banco Pine S/A") {}

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), 7)});
        // The last argument is empty here, where banks 224, 604 and 707 pass a hyphen.
        FormatarNossoNumero(t, textos, Fmt(AG(t), 4), "");
        textos.UsoBanco = t.Cedente.ContaBancaria.UsoBanco;
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco643()
{
    return std::make_unique<TgbBanco643>();
}

} // namespace dedadide::bancos
