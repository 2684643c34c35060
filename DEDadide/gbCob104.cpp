#include "gbCobArquivo.h"

namespace dedadide::bancos {
namespace {

std::string EspecieCaixa(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro:
        return "AP";
    case edCheque:
        return "CH";
    case edDuplicataMercantil:
        return "DM";
    case edDuplicataMercantialIndicacao:
        return "DMI";
    case edDuplicataRural:
        return "DR";
    case edDuplicataServico:
        return "DS";
    case edDuplicataServicoIndicacao:
        return "DSI";
    case edFatura:
        return "FAT";
    case edLetraCambio:
        return "LC";
    case edMensalidadeEscolar:
        return "ME";
    case edNotaCreditoComercial:
        return "NCC";
    case edNotaCreditoExportacao:
        return "NCE";
    case edNotaCreditoIndustrial:
        return "NCI";
    case edNotaCreditoRural:
        return "NCR";
    case edNotaDebito:
        return "ND";
    case edNotaPromissoria:
        return "NP";
    case edNotaPromissoriaRural:
        return "NPR";
    case edNotaSeguro:
        return "NS";
    case edParcelaConsorcio:
        return "PC";
    case edRecibo:
        return "RC";
    case edTriplicataMercantil:
        return "TM";
    case edTriplicataServico:
        return "TS";
    default:
        return "";
    }
}

class TgbBanco104 final : public TgbPluginBanco {
public:
    TgbBanco104() : TgbPluginBanco("104", "Caixa Econ. Federal") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &t) const override
    {
        return Digito(Modulo11(Num(NN(t), 17), 9));
    }

    // Beneficiary code, then the 17-digit nosso número shuffled as the bank
    // lays it out: 3-5, 1, 6-8, 2, 9-17; then modulo 11 of the 24 digits.
    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &t) const override
    {
        const std::string cedente =
            t.Cedente.Cedente7posicoes ? std::string(Num(CED(t), 7)) : Juntar({Num(CED(t), 6), Num(DCED(t), 1)});
        const Digitos nossoNumero = Num(NN(t), 17);
        const std::string_view n = nossoNumero;
        const Juntos livre({cedente, n.substr(2, 3), n.substr(0, 1), n.substr(5, 3), n.substr(1, 1), n.substr(8, 9)});
        return Juntos({livre, Digito(Modulo11(livre, 9))});
    }

    void FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const override
    {
        const std::size_t larguraCedente = t.Cedente.Cedente7posicoes ? 7 : 6;
        textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 4), "/", Fmt(CED(t), larguraCedente), "-", DCED(t).valor});
        textos.NossoNumero = Juntar({Fmt(NN(t), 17), "-", CalcularDigitoNossoNumero(t)});
        textos.Carteira = Esq(CART(t), 2);
        textos.EspecieDocumento = EspecieCaixa(t.EspecieDocumento);
        textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
    }

    bool GerarRemessa(const TgbCobranca &cobranca, std::vector<std::string> &remessa) const override
    {
        return GerarRemessaCaixa(cobranca, remessa, *this);
    }

    bool LerRegistrosRetorno(TgbCobranca &cobranca, const std::vector<std::string_view> &retorno) const override
    {
        return LerRetornoCaixa(cobranca, retorno, *this);
    }
};

} // namespace

std::unique_ptr<TgbPluginBanco> NovoBanco104()
{
    return std::make_unique<TgbBanco104>();
}

} // namespace dedadide::bancos
