/*
 * Makes the plugin for bank 224 from TgbBancoFamiliaA, overriding nothing but the texts printed on
 * the slip.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco224 final : public TgbBancoFamiliaA {
public:
    TgbBanco224() : TgbBancoFamiliaA("224", "BANCO FIBRA", TSemArquivos::Recusa) {}

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), 9), DCED(t).valor});
        // The agency goes in without its check digit here, while banks 604 and 707 append theirs.
        FormatarNossoNumero(t, textos, Fmt(AG(t), 4), "-");
        textos.UsoBanco = t.Cedente.ContaBancaria.UsoBanco;
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco224()
{
    return std::make_unique<TgbBanco224>();
}

} // namespace dedadide::bancos
