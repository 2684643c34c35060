#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

class TgbBanco004 final : public TgbPluginBanco {
public:
    TgbBanco004() : TgbPluginBanco("004", "BANCO DO NORDESTE") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override { return DigitoDe(Num(NN(t), 7)); }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        const Digitos agencia = Num(AG(t), 4), conta = Num(CC(t), 7), digitoConta = Num(DCC(t), 1),
                      nossoNumero = Num(NN(t), 7);
        return Juntos({agencia, conta, digitoConta, nossoNumero, DigitoDe(nossoNumero), Num(CART(t), 2), "000"});
    }

private:
    // The digit of the nosso número's 7 digits, which the free field
    // carries next to them: the field is checked once.
    static std::string DigitoDe(std::string_view nossoNumero) { return Digito(Modulo11(nossoNumero, 9)); }

public:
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
