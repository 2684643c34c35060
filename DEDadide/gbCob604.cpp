/*
 * Makes the plugin for bank 604 from TgbBancoFamiliaA, overriding nothing but the texts printed on
 * the slip.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco604 final : public TgbBancoFamiliaA {
public:
    TgbBanco604() : TgbBancoFamiliaA("604", "BANCO INDUSTRIAL DO BRASIL") {}

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        // Agency and digit are joined once without a separator, because the nosso número below
        // takes the same text.
        const std::string agencia = Juntar({Fmt(AG(t), 4), Fmt(DAG(t), 1)});
        textos.AgenciaCodigoCedente = Juntar({agencia, "/", Fmt(CED(t), 8), Fmt(DCED(t), 1)});
        FormatarNossoNumero(t, textos, agencia, "-");
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco604()
{
    return std::make_unique<TgbBanco604>();
}

} // namespace dedadide::bancos
