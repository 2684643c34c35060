/*
 * Builds the check digit, barcode free field and slip texts for bank 356. DigitoConta supplies the
 * digit that follows the account in both barcode and slip, while the nosso número's digit comes
 * from DigitoBancoReal, as for bank 275, and appears in neither.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// The width is a parameter because the barcode carries the nosso número in 13 digits and the slip
// in 7; each caller passes the width it writes.
std::string DigitoConta(const TgbTitulo &t, std::size_t larguraNossoNumero)
{
    return Digito(Modulo10(Juntos({Num(NN(t), larguraNossoNumero), Num(AG(t), 4), Num(CC(t), 7)})));
}

class TgbBanco356 final : public TgbPluginBanco {
public:
    TgbBanco356() : TgbPluginBanco("356", "Banco Real ABN AMRO") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return DigitoBancoReal(t); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // 4 + 7 + 1 + 13 = 25 digits.
        return Juntos({Num(AG(t), 4), Num(CC(t), 7), DigitoConta(t, 13), Num(NN(t), 13)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CC(t), 7), "-", DigitoConta(t, 7)});
        textos.NossoNumero = Fmt(NN(t), 7);
        textos.Carteira = Fmt(CART(t), 2);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco356()
{
    return std::make_unique<TgbBanco356>();
}

} // namespace dedadide::bancos
