#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// Leading zeros weigh nothing in modulo 11, so the 7- and 12-digit forms of
// the nosso número give the same digit and the same free field; only the
// printed form tells them apart.
class TgbBanco033 final : public TgbPluginBanco {
public:
    TgbBanco033() : TgbPluginBanco("033", "Santander") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return DigitoDe(Num(NN(t), 12)); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        const Digitos cedente = Num(CED(t), 7), nossoNumero = Num(NN(t), 12);
        return Juntos({"9", cedente, nossoNumero, DigitoDe(nossoNumero), "0", Num(CART(t), 3)});
    }

private:
    // The digit of the nosso número's 12 digits, which the free field
    // carries next to them: the field is checked once.
    static std::string DigitoDe(std::string_view nossoNumero) { return Digito(Modulo11(nossoNumero, 9)); }

public:
    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        const std::size_t larguraCedente = Trim(CED(t).valor).size() > 7 ? 9 : 7;
        const std::size_t larguraNossoNumero = Trim(NN(t).valor).size() > 7 ? 12 : 7;
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), larguraCedente)});
        textos.NossoNumero = Juntar({Fmt(NN(t), larguraNossoNumero), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Fmt(CART(t), 3);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco033()
{
    return std::make_unique<TgbBanco033>();
}

} // namespace dedadide::bancos
