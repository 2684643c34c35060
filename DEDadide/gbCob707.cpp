/*
 * Makes the plugin for bank 707 from TgbBancoFamiliaA, overriding nothing but the texts printed on
 * the slip.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco707 final : public TgbBancoFamiliaA {
public:
    TgbBanco707() : TgbBancoFamiliaA("707", "DAYCOVAL", TSemArquivos::Recusa) {}

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente =
            Juntar({Fmt(AG(t), 4), "-", DAG(t).valor, "/", Fmt(CED(t), 7), "-", DCED(t).valor});
        // Agency and digit run together here, unlike in the line printed above, which parts them
        // with a hyphen.
        FormatarNossoNumero(t, textos, Juntar({Fmt(AG(t), 4), DAG(t).valor}), "-");
        textos.UsoBanco = t.Cedente.ContaBancaria.UsoBanco;
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco707()
{
    return std::make_unique<TgbBanco707>();
}

} // namespace dedadide::bancos
