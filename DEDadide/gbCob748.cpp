/*
 * Builds the check digit, barcode free field and slip texts for bank 748. The nosso número's digit
 * is computed first, enters the free field beside the number, and is then covered by a second
 * digit that closes the field. Both calculations take the beneficiary through Cedente, so they use
 * the same code or account.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// The beneficiary code, or the account when the beneficiary has none.
Digitos Cedente(const TgbTitulo &t)
{
    const Digitos ced = Num(CED(t), 5);
    // The test works on the five digits already formed, so a code of 0 counts as none.
    return std::string_view(ced) == "00000" ? Num(CC(t), 5) : ced;
}

class TgbBanco748 final : public TgbPluginBanco {
public:
    TgbBanco748() : TgbPluginBanco("748", "SICREDI", TSemArquivos::Recusa) {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        // The digit covers 4 + 2 + 5 + 8 = 19 digits, not the nosso número alone.
        return Digito(Modulo11(Juntos({Num(AG(t), 4), Num(PA(t), 2), Cedente(t), Num(NN(t), 8)}), 9));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // Eight digits and their check digit fill the 9 places asked for below.
        const std::string nossoNumero = Trim(NN(t).valor) + CalcularDigitoNossoNumero(t);
        const Juntos livre({t.CobrancaRegistrada == 1 ? "1" : "3", Num(CART(t), 1), Num({nossoNumero, "NossoNumero"}, 9),
                    Num(AG(t), 4), Num(PA(t), 2), Cedente(t), "10"});
        // The closing digit covers the 24 digits already joined, 1 + 1 + 9 + 4 + 2 + 5 + 2, and
        // brings the field to 25.
        return Juntos({livre, Digito(Modulo11(livre, 9))});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), ".", PA(t).valor, ".", Fmt(CED(t), 5)});
        const std::string_view nn = NN(t).valor;
        // Split as 2 + 6: 24200001 is printed as 24/200001, followed by a hyphen and the digit.
        textos.NossoNumero =
            Juntar({Fmt(Trecho(nn, 0, 2), 2), "/", Fmt(Trecho(nn, 2, 6), 6), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 3);
        textos.EspecieDocumento = "DM";
        UsoBancoSePreenchido(t, textos, 7);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco748()
{
    return std::make_unique<TgbBanco748>();
}

} // namespace dedadide::bancos
