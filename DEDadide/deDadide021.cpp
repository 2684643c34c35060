// TBoleto021, the slip of bank 021: the general slip with the bank's own logo
// in place of the bank name, and its ASBACE key under the instructions.
#include "deDadideDesenho.h"

namespace dedadide::desenho {

Bandas Boleto021()
{
    Bandas bandas = Boleto();
    static constexpr std::pair<const char *, QRect> kLogos021[] = {
        {"imgNomeBancoEntregaBanestes", QRect(2, 3, 136, 32)},
        {"imgNomeBancoBanestes1", QRect(2, 2, 131, 32)},
        {"imgNomeBancoBanestes2", QRect(1, 0, 132, 28)},
        {"imgNomeBancoBanestes3", QRect(4, 5, 128, 26)},
    };
    for (int parte = 0; parte < kPartesBoleto; ++parte) {
        TBandaBoleto &banda = bandas[static_cast<std::size_t>(parte)];
        Remover(banda, [](const TElementoBoleto &e) {
            return e.Tipo == TTipoElemento::Logo || e.Nome.startsWith(QLatin1String("txtNomeBanco"));
        });
        const auto &[nome, lugar] = kLogos021[parte];
        banda.Elementos.push_back(Logo(QString::fromLatin1(nome), lugar, "021"));
    }
    TBandaBoleto &compensacao = bandas[pbCompensacao];
    compensacao.Elementos.push_back(Logo(QStringLiteral("imgNomebancoFibra2"), QRect(4, 5, 128, 26), ""));

    static constexpr std::tuple<TParteBoleto, const char *, int, int> kChaves[] = {
        {pbRecibo, "txtChaveASBACE1", 240, 96},
        {pbFichaRegistro, "txtChaveASBACE2", 236, 96},
        {pbCompensacao, "txtChaveASBACE3", 239, 95},
    };
    for (const auto &[parte, nome, topo, alturaInstrucoes] : kChaves) {
        TBandaBoleto &banda = bandas[parte];
        Em(banda, Nome("txtInstrucoes", parte)).Retangulo.setHeight(alturaInstrucoes);
        banda.Elementos.push_back(
            Elemento(Valor{nome, 5, topo, 504, 12, 6, true, TAlinhamento::Esquerda, "CHAVE ASBACE"}));
    }
    return bandas;
}

} // namespace dedadide::desenho
