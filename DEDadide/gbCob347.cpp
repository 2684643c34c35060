/*
 * Builds the barcode free field and slip texts for bank 347. Both carry the digit from
 * DigitoCedente, which ties nosso número, agency and beneficiary code together, so a change there
 * alters barcode and slip alike. The nosso número's own digit is a separate calculation that
 * neither of them shows.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

std::string DigitoCedente(const TgbTitulo &t)
{
    // The run is 13 + 4 + 7 = 24 digits with the nosso número first, not in the order of the free
    // field.
    return Digito(Modulo10(Juntos({Num(NN(t), 13), Num(AG(t), 4), Num(CED(t), 7)})));
}

// Maps the title's species to the two-digit code printed on the slip; a species without a case
// gives an empty text.
std::string EspecieSudameris(TEspecieDocumento especie)
{
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
        return "01";
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return "08";
    case edNotaSeguro:
        return "03";
    case edRecibo:
        return "05";
    default:
        return "";
    }
}

class TgbBanco347 final : public TgbPluginBanco {
public:
    TgbBanco347() : TgbPluginBanco("347", "SUDAMERIS") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Juntos({Num(CART(t), 2), Num(NN(t), 6)}), 9));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // 4 + 7 + 1 + 13 = 25 digits, the single one being the digit over the other three fields.
        return Juntos({Num(AG(t), 4), Num(CED(t), 7), DigitoCedente(t), Num(NN(t), 13)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), ".", Fmt(CED(t), 7), ".", DigitoCedente(t)});
        textos.NossoNumero = Fmt(NN(t), 13);
        textos.Carteira = Esq(CART(t), 2);
        textos.EspecieDocumento = EspecieSudameris(t.EspecieDocumento);
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco347()
{
    return std::make_unique<TgbBanco347>();
}

} // namespace dedadide::bancos
