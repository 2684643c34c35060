// TBoleto, the general slip: the delivery receipt, the payer's receipt, the
// registration slip and the compensation slip.
#include "deDadideDesenho.h"

#include <span>

namespace dedadide::desenho {

namespace {

using enum TAlinhamento;

// The boxes of the payer's receipt, the registration slip and the
// compensation slip, where the compensation slip has them; the other two
// parts keep each row's place against their own ruling lines.
constexpr Caixa kCaixas[] = {
    {{"lblLocalPagamento", 2, 37, 510,
      "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
     {"txtLocalPagamento", 8, 47, 502, 15, 8, false, Esquerda, "Local de Pagamento"}},
    {{"lblDataVencimento", 516, 37, 190, "Vencimento"},
     {"txtDataVencimento", 510, 46, 179, 16, 9, true, Direita, "Data Vencimento"}},
    {{"lblNomeCedente", 2, 65, 43, "Beneficiário"},
     {"txtNomeCedente", 48, 63, 457, 15, 8, false, Esquerda, "Nome do Beneficiário"}},
    {{}, {"txtEnderecoCedente", 2, 76, 503, 8, 5, false, Esquerda, "Endereço do Beneficiário"}},
    {{"lblAgenciaCodigoCedente", 516, 61, 190, "Agência/Código Beneficiário"},
     {"txtAgenciaCodigoCedente", 510, 72, 179, 15, 8, false, Direita, "Agência/Código"}},
    {{"lblDataDocumento", 2, 85, 129, "Data do Documento"},
     {"txtDataDocumento", 8, 96, 117, 15, 8, false, Centro, "Data Documento"}},
    {{"lblNumeroDocumento", 132, 85, 95, "Número do Documento"},
     {"txtNumeroDocumento", 128, 96, 103, 15, 8, false, Centro, "Nº Documento"}},
    {{"lblEspecieDocumento", 234, 85, 69, "Espécie Doc."},
     {"txtEspecieDocumento", 230, 96, 79, 15, 8, false, Centro, "Espécie Doc"}},
    {{"lblAceite", 314, 85, 61, "Aceite"}, {"txtAceite", 310, 96, 71, 15, 8, false, Centro, "Aceite"}},
    {{"lblDataProcessamento", 386, 85, 117, "Data do Processamento"},
     {"txtDataProcessamento", 381, 96, 128, 15, 8, false, Centro, "Data Processamento"}},
    {{"lblNossoNumero", 516, 85, 190, "Nosso Número"},
     {"txtNossoNumero", 510, 96, 179, 15, 8, false, Direita, "Nosso Número"}},
    {{"lblUsoBanco", 2, 109, 91, "Uso do Banco"}, {"txtUsoBanco", 2, 120, 91, 15, 8, false, Centro, "Uso Banco"}},
    {{"lblCIP", 99, 109, 22, "CIP"}, {"txtCIP", 99, 120, 25, 15, 8, false, Centro, "CIP"}},
    {{"lblCarteira", 132, 109, 45, "Carteira"}, {"txtCarteira", 128, 120, 53, 15, 8, false, Centro, "Carteira"}},
    {{"lblEspecieMoeda", 184, 109, 47, "Espécie"},
     {"txtEspecieMoeda", 179, 120, 52, 15, 8, false, Centro, "Espécie Moeda"}},
    {{"lblQuantidadeMoeda", 234, 109, 143, "Quantidade"},
     {"txtQuantidadeMoeda", 230, 120, 153, 15, 8, false, Centro, "Quantidade Moeda"}},
    {{"lblValorMoeda", 386, 109, 117, "Valor"}, {"txtValorMoeda", 381, 120, 128, 15, 8, false, Centro, "Valor Moeda"}},
    {{"lblValorDocumento", 516, 109, 190, "(=) Valor do Documento"},
     {"txtValorDocumento", 510, 119, 179, 16, 9, true, Direita, "Valor Documento"}},
    {{"lblInstrucoes", 2, 134, 510,
      "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"},
     {}},
    {{"lblValorDescontoAbatimento", 516, 133, 190, "(-) Desconto/Abatimento"},
     {"txtValorDescontoAbatimento", 510, 144, 179, 15, 8, false, Direita, "Desconto/Abatimento"}},
    {{"lblOutrasDeducoes", 516, 159, 190, "(-) Outras Deduções"},
     {"txtValorDescontoAbatimentoB", 510, 168, 179, 15, 8, false, Direita, "Outras Deduções"}},
    {{"lblMoraMulta", 516, 181, 190, "(+) Mora/Multa"},
     {"txtValorMoraMulta", 510, 191, 179, 15, 8, false, Direita, "Mora/Multa"}},
    {{"lblOutrosAcrescimos", 516, 206, 190, "(+) Outros Acréscimos"},
     {"txtValorMoraMultaB", 510, 216, 179, 15, 8, false, Direita, "Outros Acréscimos"}},
    {{"lblValorCobrado", 516, 229, 190, "(=) Valor Cobrado"},
     {"txtValorCobrado", 510, 240, 179, 15, 8, false, Direita, "Valor Cobrado"}},
    {{"lblSacado", 1, 258, 510, "Pagador"}, {"txtSacadoNome", 32, 256, 475, 15, 8, false, Esquerda, "Nome do Pagador"}},
    {{}, {"txtSacadoRuaNumeroComplemento", 32, 270, 475, 15, 8, false, Esquerda, "Endereço do Pagador"}},
    {{}, {"txtSacadoCEPBairroCidadeEstado", 32, 284, 475, 16, 8, false, Esquerda, "CEP Bairro Cidade Estado"}},
    {{"lblSacadoCPFCGC", 516, 253, 190, "CPF/CNPJ do Pagador"},
     {"txtSacadoCPFCGC", 528, 264, 181, 25, 8, false, Esquerda, "CPF/CNPJ"}},
    {{"lblCodigoBaixa", 516, 282, 190, "Código de Baixa"},
     {"txtCodigoBaixa", 528, 294, 181, 16, 8, false, Esquerda, "Código de Baixa"}},
    {{"lblSacadoAvalista", 2, 298, 510, "Sacador / Avalista "},
     {"txtSacadoAvalistaNome", 70, 298, 306, 11, 6, true, Esquerda, "Nome do Sacador/Avalista"}},
    {{}, {"txtSacadoAvalistaCPFCGC", 381, 298, 121, 11, 6, true, Esquerda, "CNPJ do Sacador/Avalista"}},
    {{"lblAutenticacaoMecanica", 516, 311, 190, "Autenticação mecânica"}, {}},
};

constexpr QRect kInstrucoes(8, 145, 502, 105);
constexpr qreal kFonteInstrucoes = 7;

// The horizontal rules, from the header line down to the line above the
// barcode: the rows of the boxes above.
constexpr int kLinhas = 11;
using Linhas = std::array<int, kLinhas>;
constexpr Linhas kLinhasCompensacao = {36, 59, 84, 108, 132, 156, 180, 204, 228, 252, 309};
constexpr Linhas kLinhasRecibo = {35, 58, 83, 108, 132, 156, 180, 204, 228, 252, 309};
constexpr Linhas kLinhasFicha = {30, 55, 80, 104, 128, 153, 176, 200, 224, 248, 304};
constexpr std::pair<int, int> kExtensoes[kLinhas] = {{0, 717},   {0, 716},   {0, 716},   {0, 716}, {0, 716}, {512, 717},
                                                     {512, 717}, {512, 717}, {512, 717}, {0, 716}, {0, 716}};

constexpr Regua kVerticaisCompensacao[] = {{1, 37, 310},    {97, 109, 134}, {126, 85, 133},
                                           {181, 109, 133}, {230, 85, 132}, {310, 85, 109},
                                           {382, 85, 133},  {513, 37, 253}, {717, 37, 310}};
constexpr Regua kVerticaisRecibo[] = {{1, 36, 309},   {97, 109, 134}, {126, 84, 132}, {181, 109, 133}, {230, 84, 132},
                                      {310, 84, 108}, {382, 84, 132}, {513, 36, 252}, {717, 36, 309}};
constexpr Regua kVerticaisFicha[] = {{1, 31, 304},   {97, 105, 130}, {127, 81, 129}, {181, 105, 129}, {230, 81, 129},
                                     {310, 81, 105}, {382, 81, 129}, {513, 31, 248}, {717, 31, 304}};

// Where a box of the compensation slip stands in a part with other rows.
int NaLinha(int topo, const Linhas &linhas)
{
    int linha = 0;
    while (linha + 1 < kLinhas && kLinhasCompensacao[static_cast<std::size_t>(linha + 1)] <= topo)
        ++linha;
    const auto i = static_cast<std::size_t>(linha);
    return topo + linhas[i] - kLinhasCompensacao[i];
}

QStringList LinhasDesenho()
{
    QStringList linhas;
    for (int i = 1; i <= 9; ++i)
        linhas << QStringLiteral("Linha %1").arg(i);
    return linhas;
}

// The boxes, rules and instruction memo of a part, at its rows.
void Caixas(TBandaBoleto &banda, TParteBoleto parte, const Linhas &linhas, std::span<const Regua> verticais)
{
    const QString sufixo = Sufixo(parte);
    auto &elementos = banda.Elementos;
    for (const Caixa &caixa : kCaixas) {
        if (caixa.rotulo.nome) {
            elementos.push_back(Elemento(caixa.rotulo, sufixo));
            elementos.back().Retangulo.moveTop(NaLinha(caixa.rotulo.t, linhas));
        }
        if (caixa.valor.nome) {
            elementos.push_back(Elemento(caixa.valor, sufixo));
            elementos.back().Retangulo.moveTop(NaLinha(caixa.valor.t, linhas));
        }
    }
    TElementoBoleto instrucoes =
        Memo(QStringLiteral("txtInstrucoes") + sufixo, kInstrucoes, kFonteInstrucoes, LinhasDesenho());
    instrucoes.Retangulo.moveTop(NaLinha(kInstrucoes.top(), linhas));
    instrucoes.Justificado = parte != pbFichaRegistro;
    elementos.push_back(std::move(instrucoes));
    for (std::size_t i = 0; i < kLinhas; ++i)
        elementos.push_back(ReguaHorizontal({linhas[i], kExtensoes[i].first, kExtensoes[i].second}));
    for (const Regua &regua : verticais)
        elementos.push_back(ReguaVertical(regua));
}

// Every bank's logo of the part, stacked over the bank name.
void Logos(TBandaBoleto &banda, TParteBoleto parte, QRect lugar)
{
    for (const LogoBanco &logo : kLogos)
        if (const char *nome = logo.elementos[parte])
            banda.Elementos.push_back(Logo(QString::fromLatin1(nome), lugar, logo.banco, logo.esticado));
}

TElementoBoleto CodigoDoBanco(QRect lugar, qreal fonte, TParteBoleto parte)
{
    TElementoBoleto e = Elemento(
        Valor{"txtCodigoBanco", lugar.x(), lugar.y(), lugar.width(), lugar.height(), fonte, true, Centro, "000-0"},
        Sufixo(parte));
    e.MolduraLateral = true;
    return e;
}

// The beneficiary's name, address and caption, where the part has them
// with an address.
void LugarCedente(TBandaBoleto &banda, TParteBoleto parte, int nome, int endereco, int rotulo)
{
    Em(banda, Nome("txtNomeCedente", parte)).Retangulo.moveTop(nome);
    Em(banda, Nome("txtEnderecoCedente", parte)).Retangulo.moveTop(endereco);
    Em(banda, Nome("lblNomeCedente", parte)).Retangulo.moveTop(rotulo);
}

TBandaBoleto Entrega()
{
    TBandaBoleto banda{
        QStringLiteral("QRBandComprovanteEntrega"), TTipoBanda::Titulo, QRect(38, 19, 718, 187), true, {}};
    static constexpr Rotulo kRotulos[] = {
        {"lblNomeCedente", 3, 39, 294, "Beneficiário"},
        {"lblAgenciaCodigoCedente", 304, 39, 135, "Agência/Código Beneficiário"},
        {"lblSacado", 3, 63, 291, "Pagador"},
        {"lblNossoNumero", 304, 63, 89, "Nosso Número"},
        {"lblDataVencimento", 3, 87, 80, "Vencimento"},
        {"lblNumeroDocumento", 87, 87, 113, "N. do Documento"},
        {"lblEspecieMoeda", 206, 87, 87, "Espécie Moeda"},
        {"lblValorDocumento", 304, 87, 134, "Valor do Documento"},
        {"lblRecebimento", 3, 112, 138, "Recebi(emos) o bloqueto"},
        {"lblDataRecebimento", 145, 112, 86, "Data"},
        {"lblAssinatura", 234, 112, 202, "Assinatura"},
        {"lblDataEntrega", 442, 112, 86, "Data"},
        {"lblEntregador", 532, 112, 184, "Entregador"},
        {"lblLocalPagamento", 3, 137, 613, "Local de Pagamento"},
        {"lblDataProcessamento", 619, 136, 86, "Data Processamento"},
        {"lblMudouSe", 445, 63, 76, "(  ) Mudou-se"},
        {"lblRecusado", 445, 78, 76, "(  ) Recusado"},
        {"lblDesconhecido", 445, 93, 76, "(  ) Desconhecido"},
        {"lblAusente", 521, 64, 95, "(  ) Ausente"},
        {"lblNaoProcurado", 521, 79, 95, "(  ) Não Procurado"},
        {"lblEnderecoInsuficiente", 521, 93, 95, "(  ) Endereço insuficiente"},
        {"lblNaoExisteNumero", 616, 65, 100, "(  ) Não existe n. indicado"},
        {"lblFalecido", 616, 79, 100, "(  ) Falecido"},
        {"lblOutros", 616, 93, 100, "(  ) Outros(anotar no verso)"},
    };
    static constexpr Valor kValores[] = {
        {"txtNomeBanco", 3, 15, 137, 16, 9, true, Centro, "Nome do Banco"},
        {"lblComprovante", 226, 15, 481, 19, 11, false, Direita, "Comprovante de Entrega"},
        {"txtNomeCedente", 3, 49, 294, 13, 7, false, Esquerda, "Nome do Beneficiário"},
        {"txtAgenciaCodigoCedente", 304, 49, 135, 14, 7, false, Esquerda, "Agência/Código"},
        {"txtSacadoNome", 3, 71, 291, 15, 7, false, Esquerda, "Nome do Pagador"},
        {"txtNossoNumero", 304, 73, 137, 14, 7, false, Esquerda, "Nosso Número"},
        {"txtDataVencimento", 3, 98, 80, 13, 7, false, Esquerda, "Data Vencimento"},
        {"txtNumeroDocumento", 87, 98, 113, 13, 7, false, Esquerda, "Nº Documento"},
        {"txtEspecieMoeda", 206, 98, 63, 14, 7, false, Centro, "Espécie Moeda"},
        {"txtValorDocumento", 304, 98, 134, 14, 7, false, Esquerda, "Valor Documento"},
        {"txtLocalPagamento", 3, 148, 613, 13, 7, false, Esquerda, "Local de Pagamento"},
        {"txtDataProcessamento", 619, 148, 90, 15, 7, false, Esquerda, "Data Processamento"},
    };
    static constexpr Regua kHorizontais[] = {{0, 0, 716},   {37, 0, 716},  {61, 0, 441}, {84, 0, 441},
                                             {109, 0, 716}, {134, 0, 716}, {160, 1, 717}};
    static constexpr Regua kVerticais[] = {{1, 0, 161},     {86, 85, 110},  {144, 110, 135}, {204, 85, 110},
                                           {233, 110, 135}, {301, 37, 110}, {441, 38, 135},  {530, 110, 135},
                                           {618, 134, 160}, {717, 0, 160}};
    const QString sufixo = Sufixo(pbEntrega);
    for (const Valor &valor : kValores)
        banda.Elementos.push_back(Elemento(valor, sufixo));
    // A static title, printed whole.
    Em(banda, "lblComprovanteEntrega").Cortado = false;
    banda.Elementos.push_back(Elemento(
        Rotulo{"lblMotivosNaoEntrega", 443, 39, 270, "Motivos de não entrega(para uso da empresa entregadora)"},
        sufixo));
    banda.Elementos.back().Alinhamento = Centro;
    for (const Rotulo &rotulo : kRotulos)
        banda.Elementos.push_back(Elemento(rotulo, sufixo));
    banda.Elementos.push_back(CodigoDoBanco(QRect(141, 7, 84, 30), 16, pbEntrega));
    for (const Regua &regua : kHorizontais)
        banda.Elementos.push_back(ReguaHorizontal(regua));
    for (const Regua &regua : kVerticais)
        banda.Elementos.push_back(ReguaVertical(regua));
    banda.Elementos.push_back(Corte(QRect(1, 173, 721, 2)));
    Logos(banda, pbEntrega, QRect(4, 4, 132, 30));
    return banda;
}

TBandaBoleto Recibo()
{
    TBandaBoleto banda{QStringLiteral("QRSubDetail1"), TTipoBanda::SubDetalhe, QRect(38, 206, 718, 367), true, {}};
    static constexpr Valor kCabecalho[] = {
        {"txtNomeBanco", 5, 8, 128, 25, 10, true, Centro, "Nome do Banco"},
        {"lblReciboSacado", 225, 12, 481, 19, 11, false, Direita, "Recibo do Pagador"},
        {"txtLinhaDigitavel", 224, 17, 481, 18, 11, false, Direita,
         "00000.00000 00000.000000 00000.000000 0 00000000000000"},
        {"lblReciboPagador", 224, 0, 481, 19, 10, false, Direita},
    };
    static constexpr Rotulo kCheque[] = {
        {"lblCheque1", 8, 310, 233, "Recebimento através do cheque núm.                             do banco"},
        {"lblCheque2", 8, 319, 233, "Esta quitação só terá validade após o pagamento do cheque pelo"},
        {"lblCheque3", 8, 328, 233, "banco pagador."},
    };
    for (const Valor &valor : kCabecalho)
        banda.Elementos.push_back(Elemento(valor));
    Em(banda, "lblReciboSacado").Cortado = false;
    banda.Elementos.push_back(CodigoDoBanco(QRect(136, 5, 84, 30), 18, pbRecibo));
    Caixas(banda, pbRecibo, kLinhasRecibo, kVerticaisRecibo);
    Em(banda, "lblAgenciaCodigoCedente").Texto = QStringLiteral("Agência/Código Beneficiario");
    LugarCedente(banda, pbRecibo, 61, 74, 63);
    for (const Rotulo &rotulo : kCheque)
        banda.Elementos.push_back(Elemento(rotulo));
    banda.Elementos.push_back(Corte(QRect(1, 343, 721, 2)));
    Logos(banda, pbRecibo, QRect(2, 3, 131, 30));
    return banda;
}

TBandaBoleto FichaRegistro()
{
    TBandaBoleto banda{QStringLiteral("QRFichaRegistro"), TTipoBanda::SubDetalhe, QRect(38, 573, 718, 339), true, {}};
    const QString sufixo = Sufixo(pbFichaRegistro);
    banda.Elementos.push_back(
        Elemento(Valor{"txtNomeBanco", 0, 1, 136, 30, 10, true, Centro, "Nome do Banco"}, sufixo));
    banda.Elementos.push_back(
        Elemento(Valor{"lblFichaCaixa", 224, 13, 481, 19, 12, false, Direita, "Ficha de Registro"}));
    banda.Elementos.back().Cortado = false;
    banda.Elementos.push_back(CodigoDoBanco(QRect(136, 1, 84, 30), 18, pbFichaRegistro));
    Caixas(banda, pbFichaRegistro, kLinhasFicha, kVerticaisFicha);
    Remover(banda, {"lblSacadoAvalista2", "txtSacadoAvalistaNome2", "txtSacadoAvalistaCPFCGC2"});
    LugarCedente(banda, pbFichaRegistro, 59, 72, 61);
    banda.Elementos.push_back(Corte(QRect(-1, 333, 721, 2)));
    Logos(banda, pbFichaRegistro, QRect(1, 0, 132, 30));
    return banda;
}

TBandaBoleto Compensacao()
{
    TBandaBoleto banda{QStringLiteral("bandDetalhe"), TTipoBanda::Sumario, QRect(38, 912, 718, 378), true, {}};
    const QString sufixo = Sufixo(pbCompensacao);
    banda.Elementos.push_back(
        Elemento(Valor{"txtNomeBanco", -1, 6, 136, 30, 10, true, Centro, "Nome do Banco"}, sufixo));
    banda.Elementos.back().FundoBranco = true;
    banda.Elementos.push_back(CodigoDoBanco(QRect(136, 6, 84, 30), 18, pbCompensacao));
    banda.Elementos.push_back(Elemento(Valor{"txtLinhaDigitavel", 225, 16, 481, 19, 12, false, Centro,
                                             "00000.00000 00000.000000 00000.000000 0 00000000000000"},
                                       sufixo));
    Caixas(banda, pbCompensacao, kLinhasCompensacao, kVerticaisCompensacao);
    Em(banda, "lblCIP3").Nome = QStringLiteral("QRLabel3");
    Em(banda, "lblAutenticacaoMecanica3").Texto = QStringLiteral("Autenticação mecânica - Ficha de Compensação");
    banda.Elementos.push_back(CodigoBarras(QStringLiteral("imgCodigoBarras3"), QRect(0, 316, 415, 49)));
    Logos(banda, pbCompensacao, QRect(2, 5, 130, 28));
    return banda;
}

} // namespace

Bandas Boleto()
{
    return {Entrega(), Recibo(), FichaRegistro(), Compensacao()};
}

} // namespace dedadide::desenho
