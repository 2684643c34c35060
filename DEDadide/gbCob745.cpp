/*
 * Builds the check digit, barcode free field and slip texts for bank 745. The digit comes from
 * DigitoDe for both barcode and slip. The convenio, not the beneficiary code, identifies the
 * client in both.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco745 final : public TgbPluginBanco {
public:
    TgbBanco745() : TgbPluginBanco("745", "CITIBANK") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return DigitoDe(Num(NN(t), 11)); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        const Digitos carteira = Num(CART(t), 3), convenio = Num(CONV(t), 9), nossoNumero = Num(NN(t), 11);
        // 1 + 3 + 9 + 11 + 1 = 25 digits, the last being the digit of the 11 before it.
        return Juntos({"3", carteira, convenio, nossoNumero, DigitoDe(nossoNumero)});
    }

private:
    // The digit of the nosso número's 11 digits, which the free field
    // carries next to them: the field is checked once.
    static std::string DigitoDe(std::string_view nossoNumero) { return Digito(Modulo11(nossoNumero, 9)); }

public:
    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(Trim(CONV(t).valor), 9)});
        // The number is formatted to 10 here, but its digit is still computed from 11 digits, as
        // in the barcode.
        textos.NossoNumero = Juntar({Fmt(NN(t), 10), "-", CalcularDigitoNossoNumero(t)});
        // Two species have a text; for any other, textos keeps what the caller put there.
        if (t.EspecieDocumento == edDuplicataMercantil)
            textos.EspecieDocumento = "DM";
        if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
            textos.EspecieDocumento = "DMI";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco745()
{
    return std::make_unique<TgbBanco745>();
}

} // namespace dedadide::bancos
