/*
 * Builds the check digit, barcode free field and slip texts for bank 653 on top of
 * TgbBancoCnab400Itau, the base it shares with bank 341. The nosso número's digit covers the
 * number alone and appears in neither barcode nor slip.
 */
#include "gbCobArquivo.h"

namespace dedadide::bancos {
namespace {

class TgbBanco653 final : public TgbBancoCnab400Itau {
public:
    TgbBanco653() : TgbBancoCnab400Itau("653", "Banco Indusval S. A. - Voiter") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return Digito(Modulo10(Num(NN(t), 8))); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        // 5 + 8 + 8 + 4 = 25 digits; the fixed groups at both ends are part of that length.
        return Juntos({"30000", Num(NN(t), 8), Num(EMP(t), 8), "0000"});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), 9), "-", DCED(t).valor});
        textos.NossoNumero = Fmt(NN(t), 8);
        textos.Carteira = Fmt(CART(t), 3);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco653()
{
    return std::make_unique<TgbBanco653>();
}

} // namespace dedadide::bancos
