/*
 * Computes the nosso número's check digit, the barcode free field and the slip texts for bank 341.
 * One helper gives the digit to both the public method and the free field, so barcode and slip
 * agree for the same title. The rest of the plugin comes from TgbBancoCnab400Itau, the base it
 * shares with bank 653.
 */
#include "gbCobArquivo.h"

namespace dedadide::bancos {
namespace {

// The nosso número's digit, from fields already checked.
std::string DigitoNossoNumero(std::string_view agencia, std::string_view conta, std::string_view carteira,
                              std::string_view nossoNumero)
{
    // The digit covers one run of 4 + 5 + 3 + 8 = 20 digits with the agency first, although the
    // free field puts carteira and nosso número ahead of the agency.
    return Digito(Modulo10(Juntos({agencia, conta, carteira, nossoNumero})));
}

class TgbBanco341 final : public TgbBancoCnab400Itau {
public:
    TgbBanco341() : TgbBancoCnab400Itau("341", "Banco Itaú S.A.") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        const Digitos agencia = Num(AG(t), 4), conta = Num(CC(t), 5), carteira = Num(CART(t), 3),
                      nossoNumero = Num(NN(t), 8);
        return DigitoNossoNumero(agencia, conta, carteira, nossoNumero);
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // The nosso número's digit from the fields the free field holds, each checked once.
        const Digitos carteira = Num(CART(t), 3), nossoNumero = Num(NN(t), 8), agencia = Num(AG(t), 4),
                      conta = Num(CC(t), 5);
        const Juntos agenciaConta({agencia, conta});
        // Adds up to 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25 digits. The second digit covers agency and
        // account alone and is computed here, not read from the title.
        return Juntos({carteira, nossoNumero, DigitoNossoNumero(agencia, conta, carteira, nossoNumero), agenciaConta,
                       Digito(Modulo10(agenciaConta)), "000"});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        // The slip shows the beneficiary code, whereas the barcode and the check digits use the
        // account.
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), 5), "-", DCED(t).valor});
        textos.NossoNumero = Juntar({Fmt(CART(t), 3), "/", Fmt(NN(t), 8), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 3);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco341()
{
    return std::make_unique<TgbBanco341>();
}

} // namespace dedadide::bancos
