/*
 * Builds the check digit, barcode free field and slip texts for bank 453. Contrato feeds both the
 * digit and the free field, so its layout cannot change for one without the other.
 */
#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

std::string Contrato(const TgbTitulo &t)
{
    // Always asks for 2 + 7 + 1 = 10 digits.
    return Juntar({Num(TC(t), 2), Num(NC(t), 7), Num(DC(t), 1)});
}

class TgbBanco453 final : public TgbPluginBanco {
public:
    TgbBanco453() : TgbPluginBanco("453", "BANCO RURAL") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        const int r = Modulo10Pesos(Juntos({Num(AG(t), 4), Contrato(t), Num(NN(t), 7)}));
        // The digit is what the remainder lacks to reach ten: 3 gives 7. A remainder of 0 is set
        // apart because 10 - 0 would not fit in one digit.
        return Digito(r == 0 ? 0 : 10 - r);
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // 1 + 3 + 10 + 7 + 1 + 3 = 25 digits. The agency takes three places here but four in the
        // check digit's calculation.
        return Juntos({"0", Num(AG(t), 3), Contrato(t), Num(NN(t), 7), CalcularDigitoNossoNumero(t), "000"});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
        textos.AgenciaCodigoCedente =
            Juntar({Fmt(AG(t), 4), " ", Fmt(conta.TipoConta, 2), ".", Fmt(CC(t), 7), "-", DCC(t).valor});
        textos.NossoNumero = Juntar({Fmt(NN(t), 7), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = "CV";
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Fmt(conta.UsoBanco, 10);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco453()
{
    return std::make_unique<TgbBanco453>();
}

} // namespace dedadide::bancos
