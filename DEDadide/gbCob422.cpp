/*
 * Builds the check digit, barcode free field and slip texts for bank 422. Slip and barcode get the
 * nosso número's digit from the same DigitoDe, so they agree for the same title.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco422 final : public TgbPluginBanco {
public:
    TgbBanco422() : TgbPluginBanco("422", "Banco Safra") {}

    // DigitoSafra, used by bank 237 for titles placed through 422, makes the same calculation on
    // the same 8 digits; a change to one calls for the other.
    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return DigitoDe(Num(NN(t), 8)); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        const Digitos agencia = Num(AG(t), 5), conta = Num(CC(t), 8), digitoCedente = Num(DCED(t), 1),
                      nossoNumero = Num(NN(t), 8);
        // 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25 digits, with a fixed 7 in front and a fixed 2 at the end.
        return Juntos({"7", agencia, conta, digitoCedente, nossoNumero, DigitoDe(nossoNumero), "2"});
    }

private:
    // The digit of the nosso número's 8 digits, which the free field
    // carries next to them: the field is checked once.
    static std::string DigitoDe(std::string_view nossoNumero) { return Digito(Modulo11Alternativo(nossoNumero, 9)); }

public:
    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 5), "/", Fmt(CED(t), 8), "-", Fmt(DCED(t), 1)});
        textos.NossoNumero = Juntar({Fmt(NN(t), 8), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 2);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco422()
{
    return std::make_unique<TgbBanco422>();
}

} // namespace dedadide::bancos
