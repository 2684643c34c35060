/*
 * Builds the check digit, barcode free field and slip texts for bank 479. Barcode and slip both
 * place the digit from CalcularDigitoNossoNumero right after the nosso número.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco479 final : public TgbPluginBanco {
public:
    TgbBanco479() : TgbPluginBanco("479", "Bank Boston") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Num(NN(t), 8), 9));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // 9 + 14 + 1 + 1 = 25 digits. The nosso número takes 14 places here, while its digit is
        // computed from it at 8.
        return Juntos({Num(CED(t), 9), Num(NN(t), 14), CalcularDigitoNossoNumero(t), "8"});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        // Agency and beneficiary code are printed as the title holds them, with no width applied.
        textos.AgenciaCodigoCedente = Juntar({AG(t).valor, "/", CED(t).valor});
        textos.NossoNumero = Juntar({Branco(NN(t).valor, 14), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Esq(CART(t), 3);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco479()
{
    return std::make_unique<TgbBanco479>();
}

} // namespace dedadide::bancos
