#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco745 final : public TgbPluginBanco {
public:
    TgbBanco745() : TgbPluginBanco("745", "CITIBANK") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Num(NN(t), 11), 9));
    }

    std::string GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        return Juntar({"3", Num(CART(t), 3), Num(CONV(t), 9), Num(NN(t), 11), CalcularDigitoNossoNumero(t)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(Trim(CONV(t).valor), 9)});
        textos.NossoNumero = Juntar({Fmt(NN(t), 10), "-", CalcularDigitoNossoNumero(t)});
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
