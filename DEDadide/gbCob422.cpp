#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco422 final : public TgbPluginBanco {
public:
    TgbBanco422() : TgbPluginBanco("422", "Banco Safra") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11Alternativo(Num(NN(t), 8), 9));
    }

    std::string GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        return Juntar(
            {"7", Num(AG(t), 5), Num(CC(t), 8), Num(DCED(t), 1), Num(NN(t), 8), CalcularDigitoNossoNumero(t), "2"});
    }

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
