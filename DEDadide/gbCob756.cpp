#include <algorithm>

#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

// The instalment's first three characters, filled with zeros on the right.
std::string Parcela(const TgbTitulo &t)
{
    const std::string parcela = Trim(t.Parcela).substr(0, 3);
    if (!std::all_of(parcela.begin(), parcela.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw EgbCobranca(Mensagem("O campo Parcela deve conter apenas dígitos: \"%s\"", {t.Parcela}));
    return parcela + std::string(3 - parcela.size(), '0');
}

class TgbBanco756 final : public TgbPluginBanco {
public:
    TgbBanco756() : TgbPluginBanco("756", "SICOOB", TSemArquivos::Recusa) {}

    // Weights 3, 1, 9, 7 from the left over branch, beneficiary and nosso número.
    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        static constexpr int kPesos[] = {3, 1, 9, 7};
        const std::string base = Juntar({Num(AG(t), 4), Num(CED(t), 9), Num(DCED(t), 1), Num(NN(t), 7)});
        int soma = 0;
        for (std::size_t i = 0; i < base.size(); ++i)
            soma += (base[i] - '0') * kPesos[i % 4];
        const int r = soma % 11;
        return Digito(r > 1 ? 11 - r : 0);
    }

    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        return Juntos({Num(CART(t), 1), Num(AG(t), 4), Num(CART(t), 2), Num(CED(t), 6), Num(DCED(t), 1), Num(NN(t), 7),
                       CalcularDigitoNossoNumero(t), Parcela(t)});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), 6), DCED(t).valor});
        textos.NossoNumero = ComDigitoSeImpresso(t, Fmt(NN(t), 7), *this);
        textos.Carteira = Fmt(CART(t), 1);
        textos.EspecieDocumento = "DM";
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco756()
{
    return std::make_unique<TgbBanco756>();
}

} // namespace dedadide::bancos
