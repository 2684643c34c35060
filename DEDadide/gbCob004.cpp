#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco004 final : public TgbPluginBanco {
public:
    TgbBanco004() : TgbPluginBanco("004", "BANCO DO NORDESTE") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Num(NN(t), 7), 9));
    }

    std::string GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        return Juntar({Num(AG(t), 4), Num(CC(t), 7), Num(DCC(t), 1), Num(NN(t), 7), CalcularDigitoNossoNumero(t),
                       Num(CART(t), 2), "000"});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente =
            Juntar({Fmt(AG(t), 4), "-", DAG(t).valor, "/", Fmt(CED(t), 7), "-", DCED(t).valor});
        textos.NossoNumero = Juntar({Fmt(NN(t), 7), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 2);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco004()
{
    return std::make_unique<TgbBanco004>();
}

} // namespace dedadide::bancos
