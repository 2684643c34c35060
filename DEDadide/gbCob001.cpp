#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// Agreements of seven digits carry a 17-digit nosso número.
bool Convenio7(const TgbTitulo &t)
{
    return Trim(t.Cedente.CodigoConvenio).size() == 7;
}
std::size_t LarguraNossoNumero(const TgbTitulo &t)
{
    return Convenio7(t) ? 17 : 11;
}

class TgbBanco001 final : public TgbPluginBanco {
public:
    TgbBanco001() : TgbPluginBanco("001", "Banco do Brasil SA") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Num(NN(t), LarguraNossoNumero(t)), 9));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        if (Convenio7(t))
            return Juntos({"000000", Num(NN(t), 17), Num(CART(t), 2)});
        return Juntos({Num(NN(t), 11), Num(AG(t), 4), Num(CED(t), 8), Num(CART(t), 2)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente =
            Juntar({Fmt(AG(t), 4), "-", DAG(t).valor, "/", Fmt(CED(t), 8), "-", DCED(t).valor});
        textos.NossoNumero = ComDigitoSeImpresso(t, Fmt(NN(t), LarguraNossoNumero(t)), *this);
        textos.Carteira = Fmt(CART(t), 2);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco001()
{
    return std::make_unique<TgbBanco001>();
}

} // namespace dedadide::bancos
