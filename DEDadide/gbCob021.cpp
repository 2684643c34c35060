#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// The ASBACE key: nosso número, account with its digit, collection kind 4 and
// the bank, then a modulo-10 digit moved on until the modulo-11 remainder
// is not 1, then the modulo-11 digit.
Juntos ChaveAsbace(const TgbTitulo &t)
{
    const std::string conta = Trim(CC(t).valor) + Trim(DCC(t).valor);
    std::string chave = Juntar({Num(NN(t), 8), Num({conta, "NumeroConta + DigitoConta"}, 11), "4", "021"});
    chave += Digito(Modulo10(chave));
    int resto = Modulo11Resto(chave, 7);
    while (resto == 1) {
        chave.back() = chave.back() == '9' ? '0' : static_cast<char>(chave.back() + 1);
        resto = Modulo11Resto(chave, 7);
    }
    return Juntos({chave, Digito(resto == 0 ? 0 : 11 - resto)});
}

class TgbBanco021 final : public TgbPluginBanco {
public:
    TgbBanco021() : TgbPluginBanco("021", "BANESTES") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        std::string nn(Num(NN(t), 8));
        const std::string d1 = Digito(Modulo11(nn, 9));
        nn += d1;
        return d1 + Digito(Modulo11(nn, 10));
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override { return ChaveAsbace(t); }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), 11), "-", DCED(t).valor});
        textos.NossoNumero = Juntar({Fmt(NN(t), 8), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 2);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco021()
{
    return std::make_unique<TgbBanco021>();
}

} // namespace dedadide::bancos
