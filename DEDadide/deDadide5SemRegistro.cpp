// TBoletoSemRegistro, the slip of unregistered collection ("CNR"): the
// general slip in the older vocabulary, with the instalment beside the due
// date and the beneficiary's address on the payer's receipt.
#include "deDadideDesenho.h"

namespace dedadide::desenho {

namespace {

using enum TAlinhamento;

// The parts with boxes and the two rules that bound their first row.
constexpr std::tuple<TParteBoleto, int, int> kPartesComCaixas[] = {
    {pbRecibo, 35, 58}, {pbFichaRegistro, 30, 55}, {pbCompensacao, 36, 59}};

constexpr std::pair<const char *, const char *> kVocabulario[] = {
    {"Beneficiário", "Cedente"},
    {"Agência/Código Beneficiário", "Agência/Código Cedente"},
    {"Agência/Código Beneficiario", "Agência/Código Cedente"},
    {"Pagador", "Sacado"},
    {"CPF/CNPJ do Pagador", "CPF/CNPJ do Sacado"},
    {"Data do Documento", "Data de Emissão"},
    {"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)",
     "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
    {"Recibo do Pagador", "Recibo do Sacado"},
    {"banco pagador.", "banco sacado."},
};

// The captions of the other deductions and additions are plain labels here.
constexpr std::array<std::pair<const char *, const char *>, kPartesBoleto> kRotulosSimples = {{
    {nullptr, nullptr},
    {"QRLabel1", "QRLabel2"},
    {"QRLabel11", "QRLabel13"},
    {"QRLabel3", "QRLabel4"},
}};

bool EhLogo399ou356(const TElementoBoleto &e)
{
    for (const std::string_view banco : {"399", "356"})
        for (const char *nome : LogoDoBanco(banco)->elementos)
            if (nome && e.Nome == QLatin1String(nome))
                return true;
    return false;
}

// The top-right box holds the instalment beside the due date.
void Parcela(TBandaBoleto &banda, TParteBoleto parte, int primeiraLinha, int segundaLinha)
{
    TElementoBoleto &rotulo = Em(banda, Nome("lblDataVencimento", parte));
    TElementoBoleto &valor = Em(banda, Nome("txtDataVencimento", parte));
    const int topoRotulo = rotulo.Retangulo.top();
    const int topoValor = valor.Retangulo.top();
    Mover(banda, rotulo.Nome, 608, 98);
    Mover(banda, valor.Nome, 615, 98);
    valor.Alinhamento = Centro;
    const QString sufixo = Sufixo(parte);
    banda.Elementos.push_back(Elemento(Rotulo{"lblParcela", 516, topoRotulo, 86, "Parcela"}, sufixo));
    banda.Elementos.push_back(
        Elemento(Valor{"txtParcela", 519, topoValor, 78, 15, 8, false, Centro, "Parcela"}, sufixo));
    banda.Elementos.push_back(ReguaVertical({604, primeiraLinha, segundaLinha}));
}

// The beneficiary's caption spans its row and the name sits under it.
void Cedente(TBandaBoleto &banda, TParteBoleto parte, int linha)
{
    TElementoBoleto &rotulo = Em(banda, Nome("lblNomeCedente", parte));
    rotulo.Retangulo = QRect(2, linha + 2, 510, rotulo.Retangulo.height());
    TElementoBoleto &nome = Em(banda, Nome("txtNomeCedente", parte));
    nome.Retangulo = QRect(parte == pbCompensacao ? 6 : 8, linha + 13, 502, nome.Retangulo.height());
}

void Caixas(TBandaBoleto &banda, TParteBoleto parte, int primeiraLinha, int segundaLinha)
{
    SemCIP(banda, parte);
    Remover(banda, {Nome("txtEnderecoCedente", parte)});
    Mover(banda, Nome("lblUsoBanco", parte), 2, 129);
    Mover(banda, Nome("txtUsoBanco", parte), 8, 117);
    const auto &[deducoes, acrescimos] = kRotulosSimples[parte];
    Em(banda, Nome("lblOutrasDeducoes", parte)).Nome = QString::fromLatin1(deducoes);
    Em(banda, Nome("lblOutrosAcrescimos", parte)).Nome = QString::fromLatin1(acrescimos);
    Parcela(banda, parte, primeiraLinha, segundaLinha);
    Cedente(banda, parte, segundaLinha);
}

// The payer's receipt: a taller beneficiary row with the address, and no
// typeable line.
void Recibo(TBandaBoleto &banda)
{
    banda.Retangulo.setHeight(388);
    Remover(banda, {"txtLinhaDigitavel", "lblReciboPagador"});
    constexpr int kFimCedente = 83;
    constexpr int kDescida = 30;
    // What stands on or below the last rule goes one unit further.
    constexpr int kUltimaLinha = 309;
    for (TElementoBoleto &e : banda.Elementos) {
        QRect &r = e.Retangulo;
        const int fim = r.top() + r.height();
        if (r.top() >= kFimCedente)
            r.translate(0, r.top() >= kUltimaLinha ? kDescida + 1 : kDescida);
        else if (e.Tipo == TTipoElemento::Regua && r.width() == 0 && fim > kFimCedente)
            r.setHeight(r.height() + (fim >= kUltimaLinha ? kDescida + 1 : kDescida));
    }
    MoverCorte(banda, 383);
    TElementoBoleto &recibo = Em(banda, "lblReciboSacado");
    recibo.Retangulo = QRect(406, 14, 296, 19);
    recibo.Fonte = 12;
    banda.Elementos.push_back(
        Elemento(Valor{"QRLabel5", 225, 14, 285, 19, 10, true, Esquerda, "CNR - COBRANÇA NÃO REGISTRADA"}));
    banda.Elementos.back().Cortado = false;
    banda.Elementos.push_back(Elemento(
        Valor{"txtCedenteRuaNumeroComplementoBairro", 8, 86, 475, 15, 8, false, Esquerda, "Endereço do Cedente"}));
    banda.Elementos.push_back(
        Elemento(Valor{"txtCedenteCEPEstado", 8, 100, 475, 15, 8, false, Esquerda, "CEP Estado do Cedente"}));
    banda.Elementos.push_back(Elemento(Rotulo{"lbUsoBanco", 516, 86, 190, "Para Uso do Banco"}));
    banda.Elementos.push_back(LogoDesligado(QStringLiteral("imgNomeBanco3"), QRect(2, 3, 131, 30), "399", false));
}

} // namespace

Bandas BoletoSemRegistro()
{
    Bandas bandas = Boleto();
    bandas[pbFichaRegistro].Retangulo.moveTop(594);
    bandas[pbCompensacao].Retangulo.moveTop(933);
    for (TBandaBoleto &banda : bandas)
        Remover(banda, [](const TElementoBoleto &e) { return e.Tipo == TTipoElemento::Logo && !EhLogo399ou356(e); });
    for (const auto &[parte, primeiraLinha, segundaLinha] : kPartesComCaixas)
        Caixas(bandas[parte], parte, primeiraLinha, segundaLinha);
    Recibo(bandas[pbRecibo]);
    Em(bandas[pbCompensacao], "imgCodigoBarras3").Retangulo = QRect(0, 316, 389, 49);
    for (const auto &[de, para] : kVocabulario)
        TrocarTexto(bandas, de, para);
    return bandas;
}

} // namespace dedadide::desenho
